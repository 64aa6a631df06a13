#include "app/client/AutoPlayTour.h"

#include <memory>
#include <optional>

#include "app/MyApp.h"
#include "app/commonLib/GlobalEvent.h"
#include "app/components/component_layerManager.h"
#include "app/models/player/model_equipManager.h"
#include "app/models/player/model_user.h"
#include "app/public/EquipmentConfig.h"
#include "app/public/itemsCfg.h"
#include "app/views/ViewBase.h"
#include "app/views/battlefield/battleshowLayer.h"
#include "app/views/dialogs/EquipDialog.h"
#include "app/views/dialogs/GameDialogs.h"
#include "app/views/gameWorld/arena/UI_Arena.h"
#include "app/views/gameWorld/arena/arenaSystem.h"
#include "app/views/gameWorld/backpack/UI_Backpack.h"
#include "app/views/gameWorld/backpack/backpackSystem.h"
#include "app/views/gameWorld/choose/UI_Choose.h"
#include "app/views/gameWorld/choose/chooseSystem.h"
#include "app/views/gameWorld/equip/UI_Equip.h"
#include "app/views/gameWorld/equip/equipSystem.h"
#include "app/views/gameWorld/formation/controler_UILayer/controler_formation_ui_layer.h"
#include "app/views/gameWorld/formation/formationSystem.h"
#include "app/views/gameWorld/friends/friendsSystem.h"
#include "app/views/gameWorld/friends2/UI_Friends.h"
#include "app/views/gameWorld/friends2/friendsSystem.h"
#include "app/views/gameWorld/fuli/UI_Fuli.h"
#include "app/views/gameWorld/fuli/fuliSystem.h"
#include "app/views/gameWorld/goods/UI_Goods.h"
#include "app/views/gameWorld/goods/goodsSystem.h"
#include "app/views/gameWorld/guild/controler_no_guild_main_layer.h"
#include "app/views/gameWorld/guild/guildSystem.h"
#include "app/views/gameWorld/guild/guild_battle/controler_guild_battle_city_info_node.h"
#include "app/views/gameWorld/guild/guild_battle/controler_guild_battle_main_layer.h"
#include "app/views/gameWorld/guild/guild_battle/controler_guild_battle_map_layer.h"
#include "app/views/gameWorld/guild/owner_guild/controler_guild_info_node.h"
#include "app/views/gameWorld/guild/owner_guild/controler_guild_keji_list_node.h"
#include "app/views/gameWorld/guild/owner_guild/controler_guild_member_list_node.h"
#include "app/views/gameWorld/guild/owner_guild/controler_guild_zhengba_node.h"
#include "app/views/gameWorld/guild/owner_guild/controler_owner_guild_main_layer.h"
#include "app/views/gameWorld/guyong/controler_guyong_main_node.h"
#include "app/views/gameWorld/guyong/controler_guyong_system_main_layer.h"
#include "app/views/gameWorld/guyong/guyongSystem.h"
#include "app/views/gameWorld/guyong/yongjun_list/controler_yongjun_list_main_node.h"
#include "app/views/gameWorld/heros/UI_Hero.h"
#include "app/views/gameWorld/heros/heroSystem.h"
#include "app/views/gameWorld/heros/heros_lists.h"
#include "app/views/gameWorld/huodong/UI_Huodong.h"
#include "app/views/gameWorld/huodong/huodongSystem.h"
#include "app/views/gameWorld/huodong2/UI_Huodong.h"
#include "app/views/gameWorld/huodong2/huodongSystem.h"
#include "app/views/gameWorld/juewei/UI_Juewei.h"
#include "app/views/gameWorld/juewei/jueweiSystem.h"
#include "app/views/gameWorld/mail/mailSystem.h"
#include "app/views/gameWorld/mail2/UI_Mail.h"
#include "app/views/gameWorld/mail2/mailSystem.h"
#include "app/views/gameWorld/mainPage/controler_mainpage_select_zhanyi_node.h"
#include "app/views/gameWorld/market/UI_Market.h"
#include "app/views/gameWorld/market/marketSystem.h"
#include "app/views/gameWorld/market2/UI_Market.h"
#include "app/views/gameWorld/market2/charge_view.h"
#include "app/views/gameWorld/market2/marketSystem.h"
#include "app/views/gameWorld/market2/zhaomu_view.h"
#include "app/views/gameWorld/mission/missionSystem.h"
#include "app/views/gameWorld/mission2/UI_Mission.h"
#include "app/views/gameWorld/mission2/missionSystem.h"
#include "app/views/gameWorld/notify/UI_Notify.h"
#include "app/views/gameWorld/notify/notifySystem.h"
#include "app/views/gameWorld/qiyu/UI_Qiyu.h"
#include "app/views/gameWorld/qiyu/qiyuSystem.h"
#include "app/views/gameWorld/ranking/UI_Ranking.h"
#include "app/views/gameWorld/ranking/rankingSystem.h"
#include "app/views/gameWorld/ronglian/UI_Ronglian.h"
#include "app/views/gameWorld/ronglian/ronglianSystem.h"
#include "app/views/gameWorld/setting/UI_Setting.h"
#include "app/views/gameWorld/setting/settingSystem.h"
#include "app/views/gameWorld/shiji/UI_Shiji.h"
#include "app/views/gameWorld/shiji/shijiSystem.h"
#include "app/views/gameWorld/team2/controler_team2_main_layer.h"
#include "app/views/gameWorld/team2/formation/controler_team2_formation_main_node.h"
#include "app/views/gameWorld/team2/team/controler_team2_team_node.h"
#include "app/views/gameWorld/team2/teamSystem2.h"
#include "app/views/gameWorld/wujiang/UI_Wujiang.h"
#include "app/views/gameWorld/wujiang/wujiangSystem.h"
#include "app/views/gameWorld/wujiangup/UI_Wujiangup.h"
#include "app/views/gameWorld/wujiangup/wujiangupSystem.h"
#include "app/views/gameWorld/zhanyi/zhanyiSystem.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace app {

namespace {
controler_team2_main_layer* teamScreen() {
    teamSystem2* team = teamSystem2Instance();
    return team && team->isOpen() ? team->mainLayer() : nullptr;
}

bool tabShown(engine::Node* view) {
    return view && view->isVisibleInTree();
}

UI_Equip* openEquip() {
    equipSystem* s = equipSystemOfRegistry();
    return s ? s->openScreen() : nullptr;
}

// The older equipment screen's door: its list tab on the player's first piece.
Value firstPieceOnList() {
    const auto& pieces = MAIN_PLAYER().getEquipManager().data;
    return Value::record({{"target", "装备列表"}, {"guid", pieces.empty() ? std::string() : pieces.front()->guid}});
}

UI_Hero* openHeroes() {
    heroSystem* s = heroSystemOfRegistry();
    return s ? s->openScreen() : nullptr;
}

// The older hero screen's door: the level-up shortcut's payload for the first held hero.
Value firstHeroShortcut() {
    const auto& heroes = MAIN_PLAYER().getHeroManager().heros;
    return Value::record({{"heroGUID", heroes.empty() ? std::string() : heroes.begin()->first}});
}

UI_Backpack* openBag() {
    backpackSystem* bag = backpackSystemOfRegistry();
    return bag ? bag->openBag() : nullptr;
}

UI_Market* openShop() {
    marketSystem* shop = marketSystemOfRegistry();
    return shop ? shop->openShop() : nullptr;
}

bool shopOn(int tab) {
    UI_Market* shop = openShop();
    return shop && shop->current() == tab;
}

// The recharge row of product `key` without its double badge: its first purchase was answered.
bool chargeBadgeGone(int key) {
    UI_Market* shop = openShop();
    engine::Node* row =
        shop && shop->charge() ? shop->getResourceNode()->findByName("charge_" + std::to_string(key)) : nullptr;
    engine::Node* badge = row ? row->getChildByName("image_double") : nullptr;
    return badge && !badge->isVisible();
}

// The main page's guild button answers from this level on (below it, a toast).
constexpr int64_t kGuildButtonLevel = 25;
constexpr const char* kNoGuild = "the role is in no guild, or below the guild button's level";
// The second run's server is a new one: the first run's reports went with the server that kept them.
constexpr const char* kNoReport = "the role holds no event report (the server keeps its reports while it runs)";
// The rank-up view opens for a red piece only; the server gives one at the login of a role whose
// guides are through (tools/run's devserver --red-piece), so a new account's run has none left.
constexpr const char* kNoRedPiece =
    "the role holds no red piece (the server gives one at the login of a role past its guides)";
constexpr int kRedQuality = 6;

// The guild list's layer with its first rows.
controler_no_guild_main_layer* guildList() {
    guildSystem* guild = guildSystemInstance();
    return guild ? dynamic_cast<controler_no_guild_main_layer*>(guild->guildLayer()) : nullptr;
}
bool guildRowsShown() {
    controler_no_guild_main_layer* layer = guildList();
    return layer && layer->guildList() && layer->guildList()->pages() && layer->guildList()->pages()->rowCount() > 0 &&
           layer->getView()->isVisibleInTree();
}

controler_owner_guild_main_layer* ownGuild() {
    guildSystem* guild = guildSystemInstance();
    return guild ? dynamic_cast<controler_owner_guild_main_layer*>(guild->guildLayer()) : nullptr;
}
bool inGuildAtButtonLevel() {
    return MAIN_PLAYER().getGuild().isInGuild() && MAIN_PLAYER().getBaseAttr().getLv() >= kGuildButtonLevel;
}
// The info tab drawn from an info reply (its member count written).
bool guildInfoShown() {
    controler_owner_guild_main_layer* layer = ownGuild();
    controler_guild_info_node* info = layer ? layer->infoPanel() : nullptr;
    if (!info || !info->getView()->isVisibleInTree())
        return false;
    auto* count = info->getView()->findByNameAs<engine::ui::Text>("memberNum_value");
    return count && !count->getString().empty();
}
// The own-guild layer's "争霸" tab in front.
bool guildWarTabShown() {
    controler_owner_guild_main_layer* layer = ownGuild();
    return layer && layer->warTab() && layer->warTab()->getView() && layer->warTab()->getView()->isVisibleInTree();
}
// The city-war layer, its map drawn from the map reply.
controler_guild_battle_main_layer* cityWar() {
    guildSystem* guild = guildSystemInstance();
    return guild ? dynamic_cast<controler_guild_battle_main_layer*>(guild->battleLayer()) : nullptr;
}
bool cityWarMapShown() {
    controler_guild_battle_main_layer* layer = cityWar();
    return layer && !guildSystemInstance()->battleClosing() && layer->map() && layer->map()->mapReplies() > 0;
}

bool guildMembersShown() {
    controler_owner_guild_main_layer* layer = ownGuild();
    controler_guild_member_list_node* members = layer ? layer->memberPanel() : nullptr;
    return members && members->pages() && members->pages()->rowCount() > 0 && members->getView()->isVisibleInTree();
}

UI_Huodong* openActivity() {
    huodongSystem* s = huodongSystemOfRegistry();
    return s ? s->openScreen() : nullptr;
}

UI_Mail* openMail() {
    mailSystem* s = mailSystemOfRegistry();
    return s ? s->openScreen() : nullptr;
}

UI_Setting* openSettings() {
    settingSystem* s = settingSystemOfRegistry();
    return s ? s->openScreen() : nullptr;
}

UI_Friends* openFriends() {
    friendsSystem* s = friendsSystemOfRegistry();
    return s ? s->openScreen() : nullptr;
}

UI_Mission* openMissions() {
    missionSystem* s = missionSystemOfRegistry();
    return s ? s->openScreen() : nullptr;
}

UI_Fuli* openWelfare() {
    fuliSystem* s = fuliSystemOfRegistry();
    return s ? s->openScreen() : nullptr;
}

UI_Shiji* openLimitedMarket() {
    shijiSystem* s = shijiSystemInstance();
    return s ? s->openScreen() : nullptr;
}

// Game seconds the tour waits at its start for the limited-purchase list the server pushes after
// the initial data; the first look at the wait starts them.
constexpr double kLimitedMarketPatience = 5;
std::optional<double>& limitedMarketWaitStart() {
    static std::optional<double> start;
    return start;
}
bool limitedMarketOrPatienceSpent() {
    if (openLimitedMarket())
        return true;
    const double now = engine::Director::getInstance()->getTime();
    std::optional<double>& start = limitedMarketWaitStart();
    if (!start)
        start = now;
    return now - *start >= kLimitedMarketPatience;
}

UI_Wujiang* openCollection() {
    wujiangSystem* s = wujiangSystemOfRegistry();
    return s ? s->openScreen() : nullptr;
}

UI_Wujiangup* openUpgrade() {
    wujiangupSystem* s = wujiangupSystemOfRegistry();
    return s ? s->openScreen() : nullptr;
}

UI_Ronglian* openSmelting() {
    ronglianSystem* s = ronglianSystemOfRegistry();
    return s ? s->openScreen() : nullptr;
}

UI_Choose* openPicker() {
    chooseSystem* s = chooseSystemOfRegistry();
    return s ? s->choose() : nullptr;
}

UI_Ranking* openRankings() {
    rankingSystem* s = rankingSystem::getInstance();
    return s ? s->openScreen() : nullptr;
}
// The rankings screen with its first board's rows on view.
bool boardShown() {
    UI_Ranking* screen = openRankings();
    return screen && screen->list() && screen->list()->isVisible() && screen->list()->showSum() > 0;
}
// The board of tab n with its rows on view.
bool boardOn(int tab) {
    return boardShown() && openRankings()->currentTab() == tab;
}

controler_guyong_system_main_layer* openHiring() {
    guyongSystem* s = guyongSystem::getInstance();
    return s ? s->root() : nullptr;
}
// The hireling list on view with its first page's rows.
bool hirelingsShown() {
    controler_guyong_system_main_layer* root = openHiring();
    return root && root->current() == 2 && root->listPanel()->heroList() &&
           !root->listPanel()->heroList()->rows().empty();
}

UI_Juewei* openPeerage() {
    jueweiSystem* s = jueweiSystemOfRegistry();
    return s ? s->openScreen() : nullptr;
}

UI_Notify* openReports() {
    notifySystem* s = notifySystemOfRegistry();
    return s ? s->openScreen() : nullptr;
}

UI_Qiyu* openEncounters() {
    qiyuSystem* s = qiyuSystemOfRegistry();
    return s ? s->openScreen() : nullptr;
}

// A view of that name on the notice layer of the running scene.
bool noticeShows(const char* name) {
    ViewBase* scene = APP ? APP->getCurScene() : nullptr;
    auto* layers = scene ? scene->getComponentAs<component_layerManager>("layerManager") : nullptr;
    engine::Node* notice = layers ? layers->getLayer(LAYER_ID_NOTICE) : nullptr;
    return notice && notice->getChildByName(name) != nullptr;
}

bool equipDialogShown() {
    return noticeShows("backpack_equip_dialog");
}

// The equipment dialog on the notice layer on that view.
bool equipDialogOn(backpack_equip_dialog::View view) {
    ViewBase* scene = APP ? APP->getCurScene() : nullptr;
    auto* layers = scene ? scene->getComponentAs<component_layerManager>("layerManager") : nullptr;
    engine::Node* notice = layers ? layers->getLayer(LAYER_ID_NOTICE) : nullptr;
    auto* dialog =
        notice ? dynamic_cast<backpack_equip_dialog*>(notice->getChildByName("backpack_equip_dialog")) : nullptr;
    return dialog && !dialog->isClosing() && dialog->view() == view;
}

bool bagOn(UI_Backpack::Mode mode) {
    UI_Backpack* bag = openBag();
    return bag && bag->mode() == mode;
}

UI_Fuli* openWelfareOn(int tab) {
    UI_Fuli* screen = fuliSystemOfRegistry() ? fuliSystemOfRegistry()->openScreen() : nullptr;
    return screen && screen->shownTab() == tab ? screen : nullptr;
}

// A dialog of that name on the notice layer, not closing.
bool dialogOpen(const char* name) {
    ViewBase* scene = APP ? APP->getCurScene() : nullptr;
    auto* layers = scene ? scene->getComponentAs<component_layerManager>("layerManager") : nullptr;
    engine::Node* notice = layers ? layers->getLayer(LAYER_ID_NOTICE) : nullptr;
    auto* dialog = notice ? dynamic_cast<GameDialog*>(notice->getChildByName(name)) : nullptr;
    return dialog && !dialog->isClosing();
}

// The slot of the bag's item tab, on its first page, of the first item held that `fits`
// ("slot_3/button_item"); empty when the tab is not on show or holds no such item there.
std::string itemSlot(bool (*fits)(const ItemRow&)) {
    UI_Backpack* bag = openBag();
    if (!bag || bag->mode() != UI_Backpack::kGoods || bag->currentPage() != 1)
        return {};
    const std::vector<GoodsEntry>& held = MAIN_PLAYER().getGoodsManager().data;
    for (size_t i = 0; i < held.size() && i < size_t(UI_Backpack::kGoodsPageSize); ++i)
        if (const ItemRow* row = GetItemCfg(int(held[i].id)); row && fits(*row))
            return "slot_" + std::to_string(i + 1) + "/button_item";
    return {};
}
bool sellable(const ItemRow& row) {
    return row.price > 0;
}
bool usable(const ItemRow& row) {
    return row.use_fun;
}

// The piece the equipment dialog holds, and its two attack bonuses as they stood when the swap
// row came; the swap has been answered once they have traded places.
backpack_equip_dialog* equipDialog() {
    ViewBase* scene = APP ? APP->getCurScene() : nullptr;
    auto* layers = scene ? scene->getComponentAs<component_layerManager>("layerManager") : nullptr;
    engine::Node* notice = layers ? layers->getLayer(LAYER_ID_NOTICE) : nullptr;
    return notice ? dynamic_cast<backpack_equip_dialog*>(notice->getChildByName("backpack_equip_dialog")) : nullptr;
}
std::optional<std::pair<int64_t, int64_t>>& bonusesBeforeSwap() {
    static std::optional<std::pair<int64_t, int64_t>> before;
    return before;
}
const equipment* dialogPiece() {
    backpack_equip_dialog* dialog = equipDialog();
    return dialog ? MAIN_PLAYER().getEquipManager().getEquipByGuid(dialog->guid()) : nullptr;
}
bool noteBonusesBeforeSwap() {
    const equipment* piece = dialogPiece();
    bonusesBeforeSwap() = piece ? std::optional(std::pair(piece->off_attr_1, piece->off_attr_2)) : std::nullopt;
    return true;
}
bool bonusesSwapped() {
    const equipment* piece = dialogPiece();
    const auto& before = bonusesBeforeSwap();
    return piece && before && equipDialogOn(backpack_equip_dialog::View::Wash) && piece->off_attr_1 == before->second &&
           piece->off_attr_2 == before->first;
}

// The slot of the bag's equipment tab, on its first page, of the first red piece shown
// ("slot_2/button_item"); empty when the tab is not on show or shows no red piece there.
std::string redPieceSlot() {
    UI_Backpack* bag = openBag();
    if (!bag || bag->mode() != UI_Backpack::kEquip || bag->currentPage() != 1)
        return {};
    const std::vector<equipment*> shown = bag->shownEquips();
    for (size_t i = 0; i < shown.size() && i < size_t(UI_Backpack::kEquipPageSize); ++i)
        if (const EquipRow* row = GetEquipTemplate(int(shown[i]->id)); row && row->quality == kRedQuality)
            return "slot_" + std::to_string(i + 1) + "/button_item";
    return {};
}
// The equipment dialog holds a red piece, on its main view.
bool redPieceDialogShown() {
    const equipment* piece = dialogPiece();
    const EquipRow* row = piece ? GetEquipTemplate(int(piece->id)) : nullptr;
    return row && row->quality == kRedQuality && equipDialogOn(backpack_equip_dialog::View::Main);
}

// The city-war layer's city popup with its seat rows, and its seat popup.
bool cityPopupShown() {
    controler_guild_battle_main_layer* layer = cityWar();
    controler_guild_battle_city_info_node* city = layer ? layer->cityInfo() : nullptr;
    auto* list =
        city && city->playerList() ? dynamic_cast<engine::ui::ListView*>(city->playerList()->listView()) : nullptr;
    return list && !list->getItems().empty();
}
bool seatPopupShown() {
    controler_guild_battle_main_layer* layer = cityWar();
    return layer && layer->lookPosInfo() != nullptr;
}

bool reportRowsShown() {
    UI_Notify* screen = openReports();
    return screen && screen->list() && screen->list()->rowCount() > 0;
}

// The own-guild layer's "科技" tab in front with its rows.
bool guildTechShown() {
    controler_owner_guild_main_layer* layer = ownGuild();
    controler_guild_keji_list_node* tech = layer ? layer->techPanel() : nullptr;
    return tech && tech->getView() && tech->getView()->isVisibleInTree() && tech->pages() &&
           tech->pages()->rowCount() > 0;
}

zhaomu_view* recruitTab() {
    UI_Market* shop = openShop();
    return shop ? shop->recruit() : nullptr;
}

std::optional<int> picked() {
    zhaomu_view* tab = recruitTab();
    return tab ? tab->pick() : std::nullopt;
}

// The draw buttons on show and enabled: no result on show, the cards back.
bool drawReady() {
    zhaomu_view* tab = recruitTab();
    auto* draw = tab ? dynamic_cast<engine::ui::Widget*>(tab->part("button_draw")) : nullptr;
    return draw && !tab->pick() && draw->isVisible() && draw->isEnabled();
}

// The five cards of a result face up with their labels.
bool cardsTurned() {
    zhaomu_view* tab = recruitTab();
    if (!tab || tab->pick() != std::optional<int>(0))
        return false;
    for (int n = 1; n <= zhaomu_view::kCards; ++n) {
        engine::Node* label = tab->card(n) ? tab->card(n)->getChildByName("text_name") : nullptr;
        if (!tab->faceUp(n) || !label || !label->isVisible())
            return false;
    }
    return true;
}

UI_Arena* openArena() {
    arenaSystem* arena = arenaSystemInstance();
    return arena ? arena->arena() : nullptr;
}
// The older item screen's system of the tour's own: nothing in the game opens that screen.
std::unique_ptr<goodsSystem>& tourGoodsSlot() {
    static std::unique_ptr<goodsSystem> system;
    return system;
}
goodsSystem& tourGoods() {
    if (!tourGoodsSlot())
        tourGoodsSlot() = std::make_unique<goodsSystem>();
    return *tourGoodsSlot();
}
// The older shop's and the older activity screen's systems of the tour's own, each let go (with
// its listener) once its screen has closed.
std::unique_ptr<legacy::marketSystem>& tourOlderShopSlot() {
    static std::unique_ptr<legacy::marketSystem> system;
    return system;
}
std::unique_ptr<legacy::huodongSystem>& tourOlderActivitySlot() {
    static std::unique_ptr<legacy::huodongSystem> system;
    return system;
}
legacy::UI_Market* olderShop() {
    return tourOlderShopSlot() ? tourOlderShopSlot()->openScreen() : nullptr;
}
legacy::UI_Huodong* olderActivity() {
    return tourOlderActivitySlot() ? tourOlderActivitySlot()->openScreen() : nullptr;
}
controler_formation_ui_layer* olderFormation() {
    formationSystem* s = FormationSystemInstance();
    return s ? s->screen() : nullptr;
}
// The older friends, mail and mission screens' systems of the tour's own, each made at its row's
// opening and let go once its screen has closed: nothing in the game opens those screens.
template <typename System> std::unique_ptr<System>& tourDoorSlot() {
    static std::unique_ptr<System> system;
    return system;
}
template <typename System> System& tourDoor() {
    if (!tourDoorSlot<System>())
        tourDoorSlot<System>() = std::make_unique<System>();
    return *tourDoorSlot<System>();
}
template <typename System> bool tourDoorShown() {
    return tourDoorSlot<System>() && tourDoorSlot<System>()->openScreen() != nullptr;
}
// True once the door's screen has gone; the door is let go then.
template <typename System> bool tourDoorClosed() {
    if (tourDoorShown<System>())
        return false;
    tourDoorSlot<System>().reset();
    return true;
}
// The older campaign map's system of the tour's own, given its five map rows (not the idle
// battle's "zhanyi_touched") and opened by event_create; let go once the map has closed.
std::unique_ptr<zhanyiSystem>& tourCampaignSlot() {
    static std::unique_ptr<zhanyiSystem> system;
    return system;
}
void openTourCampaign() {
    auto& slot = tourCampaignSlot();
    slot = std::make_unique<zhanyiSystem>();
    slot->addExecuteEvent({{"zhanyi_ctrl", "choose_zhanyi"},
                           {"zhanyi_ctrl", "choose_zhanyilevel"},
                           {"zhanyi_ctrl", "challenge"},
                           {"zhanyi_ctrl", "challenge_result"},
                           {"zhanyi_ctrl", "exit"}});
    slot->register_event();
    slot->event_create({});
}
bool tourCampaignClosed() {
    if (tourCampaignSlot() && tourCampaignSlot()->map())
        return false;
    tourCampaignSlot().reset();
    return true;
}
} // namespace

void resetTourScreens() {
    tourCampaignSlot().reset();
    tourDoorSlot<legacy::friendsSystem>().reset();
    tourDoorSlot<legacy::mailSystem>().reset();
    tourDoorSlot<legacy::missionSystem>().reset();
    tourGoodsSlot().reset();
    tourOlderShopSlot().reset();
    tourOlderActivitySlot().reset();
    limitedMarketWaitStart().reset();
    bonusesBeforeSwap().reset();
}

std::string tourPictureRow(size_t index, const TourStep& step) {
    return "tour row " + std::to_string(index + 1) + ": the " + step.name + ", picture " + step.screenshot;
}

std::string tourPictureTaken(const TourStep& step) {
    return "picture " + step.screenshot + " of the " + step.name + " taken";
}

std::string tourStepPassedOver(const TourStep& step) {
    const std::string why = step.passedOver.empty() ? "its condition does not hold" : step.passedOver;
    return "step: the " + step.name + " is passed over" +
           (step.screenshot.empty() ? std::string() : " (picture " + step.screenshot + ")") + ": " + why;
}

std::string TourAction::describe() const {
    switch (kind) {
    case Kind::Tap:
        return "the button " + path;
    case Kind::Event:
        return "the event (" + module + ", " + event + ")";
    case Kind::Call:
        return "the door " + path;
    case Kind::Nothing:
        break;
    }
    return "nothing";
}

const std::vector<TourStep>& tourSteps() {
    static const std::vector<TourStep> steps = {
        // The limited-purchase market the server pushes after the initial data (tools/run starts
        // it with --limited-purchase): waited for a few seconds, then closed by its exit; passed
        // over when no list came.
        {.name = "limited market's list",
         .open = {},
         .screen = "limited-purchase market, or the wait for it",
         .shown = limitedMarketOrPatienceSpent,
         .settle = 0.1,
         .look = 0.1,
         .screenshot = "",
         .close = {},
         .closed = {}},
        {.name = "limited market",
         .open = {},
         .screen = "limited-purchase market",
         .shown = [] { return openLimitedMarket() != nullptr; },
         .screenshot = "limited_market.png",
         .close = TourAction::tap("shiji_layer/button_exit"),
         .closed = [] { return openLimitedMarket() == nullptr; },
         .when = [] { return openLimitedMarket() != nullptr; },
         .passedOver = "no limited-purchase list came (the market is held back on a new account)"},
        {.name = "team tab",
         .open = TourAction::tap("btn_duiwu"),
         .screen = "team screen",
         .shown =
             [] {
                 controler_team2_main_layer* layer = teamScreen();
                 return layer && layer->teamNode() && tabShown(layer->teamNode()->getView());
             },
         .screenshot = "team_tab.png",
         .close = {},
         .closed = {}},
        {.name = "formation tab",
         .open = TourAction::tap("tabList/tab2"),
         .screen = "team screen's formation tab",
         .shown =
             [] {
                 controler_team2_main_layer* layer = teamScreen();
                 return layer && layer->formationNode() && tabShown(layer->formationNode()->getView());
             },
         .screenshot = "formation_tab.png",
         .close = TourAction::tap("formation/btn_close"),
         .closed = [] { return teamScreen() == nullptr; }},
        // The older formation screen by its open event on the bus (nothing in the game fires it),
        // closed by its close button.
        {.name = "older formation screen",
         .open = TourAction::run("btn_zhenxingTouchEvent on the bus",
                                 [] { dispatchGlobaleEvent("controler_team_ui_layer", "btn_zhenxingTouchEvent"); }),
         .screen = "older formation screen",
         .shown = [] { return olderFormation() != nullptr; },
         .screenshot = "legacy_formation.png",
         .close = TourAction::tap("formation_ui_layer/btn_close"),
         .closed = [] { return olderFormation() == nullptr; }},
        // The arena by entry 3 of the main page, on show before the idle battle comes to the
        // front; played from the entry's level. Its challenge tab, then its exit.
        {.name = "arena",
         .open = TourAction::tap("layer_zhanyi3/Button_1"),
         .screen = "arena screen's challenge tab",
         .shown =
             [] {
                 UI_Arena* arena = openArena();
                 return arena && arena->isVisible() && tabShown(arena->challengeTab().getView());
             },
         .screenshot = "arena.png",
         .close = TourAction::tap("arena_layer/Button_1_0_0_0"),
         .closed = [] { return openArena() == nullptr; },
         .when = [] { return MAIN_PLAYER().getBaseAttr().getLv() >= kArenaEntryLevel; },
         .passedOver = "the role is below the arena's entry level"},
        // The guild list, from the guild button while the main page is in front (a role in a guild,
        // or below the button's level, passes it); closed by applying to the first guild, the open
        // one, whose admission push brings the own-guild layer in its place.
        {.name = "guild list",
         .open = TourAction::tap("btn_juntuan"),
         .screen = "guild list's rows",
         .shown = guildRowsShown,
         .screenshot = "guild_list.png",
         .close = TourAction::tap("no_guild_main_layer/ListView/btn_join"),
         .closed = [] { return guildList() == nullptr && ownGuild() != nullptr; },
         .when =
             [] {
                 return !MAIN_PLAYER().getGuild().isInGuild() &&
                        MAIN_PLAYER().getBaseAttr().getLv() >= kGuildButtonLevel;
             },
         .passedOver = "the role is in a guild already, or below the guild button's level"},
        // The own-guild layer on "信息" (there already after an admission, else by the guild
        // button's event), then "成员", then its exit.
        {.name = "guild info",
         .open = TourAction::send("mainpage_popup_buttons2", "juntuan_touched"),
         .screen = "own-guild layer's info tab",
         .shown = guildInfoShown,
         .screenshot = "guild_info.png",
         .close = {},
         .closed = {},
         .when = inGuildAtButtonLevel,
         .passedOver = kNoGuild},
        {.name = "guild members",
         .open = TourAction::tap("owner_guild_main_layer/tabs/tab2"),
         .screen = "own-guild layer's member rows",
         .shown = guildMembersShown,
         .screenshot = "guild_members.png",
         .close = TourAction::tap("owner_guild_main_layer/button_exit"),
         .closed = [] { return ownGuild() == nullptr; },
         .when = inGuildAtButtonLevel,
         .passedOver = kNoGuild},
        // The city war: the own-guild layer again, its "争霸" tab, the battle button; the map is
        // pictured once its reply has drawn it, then the layer's exit.
        {.name = "guild war tab",
         .open = TourAction::send("mainpage_popup_buttons2", "juntuan_touched"),
         .screen = "own-guild layer",
         .shown = guildInfoShown,
         .settle = 0.5,
         .look = 1.0,
         .screenshot = "",
         .close = TourAction::tap("owner_guild_main_layer/tabs/tab4"),
         .closed = guildWarTabShown,
         .when = inGuildAtButtonLevel,
         .passedOver = kNoGuild},
        {.name = "city war",
         .open = TourAction::tap("guild_zhengba_node/Panel2/btn_battle"),
         .screen = "city-war map",
         .shown = cityWarMapShown,
         .screenshot = "city_war.png",
         .close = TourAction::tap("guild_battle_main_layer/button_exit"),
         .closed = [] { return cityWar() == nullptr; },
         .when = inGuildAtButtonLevel,
         .passedOver = kNoGuild},
        // The running idle battle, brought to the front by the first campaign entry; its entrance
        // takes a few seconds before the picture.
        {.name = "idle battle",
         .open = TourAction::tap("layer_zhanyi1/Button_1"),
         .screen = "idle battle in front",
         .shown = [] { return battleShowManager().isShow(); },
         .settle = 3,
         .look = 3,
         .screenshot = "idle_battle.png",
         .close = {},
         .closed = {}},
        // The bag over the battle, by the bag button's event (the battle view hides the button),
        // then the dialog of its first piece, then the bag closed by its exit.
        {.name = "bag",
         .open = TourAction::send("mainpage_popup_buttons2", "zhuangbei_touched"),
         .screen = "bag screen",
         .shown = [] { return openBag() != nullptr; },
         .screenshot = "bag.png",
         .close = {},
         .closed = {}},
        {.name = "piece's dialog",
         .open = TourAction::tap("slot_1/button_item"),
         .screen = "equipment dialog",
         .shown = equipDialogShown,
         .screenshot = "equipment_dialog.png",
         .close = TourAction::tap("backpack_equip_dialog/button_exit"),
         .closed = [] { return !equipDialogShown(); }},
        {.name = "bag closing",
         .open = {},
         .screen = "bag screen",
         .shown = [] { return openBag() != nullptr; },
         .settle = 0.2,
         .look = 0.5,
         .screenshot = "",
         .close = TourAction::tap("backpack_layer/button_exit"),
         .closed = [] { return openBag() == nullptr; }},
        // The shop by its button's event, on the recruit tab; then its recharge tab, where the
        // yuanbao pack of key 105 is bought (the server stands in for the store): the pack's
        // double badge goes when the purchase is answered.
        {.name = "shop",
         .open = TourAction::send("mainpage_popup_buttons2", "shangcheng_touched"),
         .screen = "shop screen",
         .shown = [] { return shopOn(UI_Market::kRecruit); },
         .settle = 0.5,
         .look = 0.5,
         .screenshot = "",
         .close = {},
         .closed = {}},
        {.name = "recharge tab",
         .open = TourAction::tap("market_layer/tab_3"),
         .screen = "shop's recharge tab",
         .shown = [] { return shopOn(UI_Market::kCharge); },
         .screenshot = "recharge.png",
         .close = {},
         .closed = {}},
        {.name = "recharge of key 105",
         .open = TourAction::tap("charge_105/button_buy"),
         .screen = "answered recharge of key 105",
         .shown = [] { return chargeBadgeGone(105); },
         .settle = 0.5,
         .look = 0.5,
         .screenshot = "",
         .close = {},
         .closed = {}},
        // Back on recruit: a draw (paid when the day's free one is gone, from the pack just
        // bought), its five cards turned for the picture, the third card picked and confirmed;
        // the pick's items-obtained popup closed, then the shop.
        {.name = "recruit tab",
         .open = TourAction::tap("market_layer/tab_1"),
         .screen = "shop's recruit tab, its draw buttons ready",
         .shown = [] { return shopOn(UI_Market::kRecruit) && drawReady(); },
         .settle = 0.2,
         .look = 0.2,
         .screenshot = "",
         .close = {},
         .closed = {}},
        {.name = "draw",
         .open = TourAction::tap("panel_zhaomu/button_draw"),
         .screen = "five turned cards",
         .shown = cardsTurned,
         .screenshot = "recruit_cards.png",
         .close = {},
         .closed = {}},
        {.name = "pick",
         .open = TourAction::tap("panel_zhaomu/card_3"),
         .screen = "third card picked",
         .shown = [] { return picked() == std::optional<int>(3); },
         .settle = 0.2,
         .look = 0.3,
         .screenshot = "",
         .close = {},
         .closed = {}},
        {.name = "pick's confirm",
         .open = TourAction::tap("panel_zhaomu/button_ok"),
         .screen = "granted pick, the cards turned back",
         .shown = [] { return drawReady() && noticeShows("goods_get"); },
         .settle = 0.5,
         .look = 1,
         .screenshot = "",
         .close = TourAction::tap("goods_get/button_exit"),
         .closed = [] { return !noticeShows("goods_get"); }},
        {.name = "shop closing",
         .open = {},
         .screen = "shop screen",
         .shown = [] { return openShop() != nullptr; },
         .settle = 0.2,
         .look = 0.3,
         .screenshot = "",
         .close = TourAction::tap("market_layer/button_exit"),
         .closed = [] { return openShop() == nullptr; }},
        // The older item screen through its door, closed by its exit button.
        {.name = "older item screen",
         .open = TourAction::run("goodsSystem open()", [] { tourGoods().open(); }),
         .screen = "older item screen",
         .shown = [] { return tourGoods().openScreen() != nullptr; },
         .screenshot = "legacy_items.png",
         .close = TourAction::tap("goods_layer/button_exit"),
         .closed = [] { return tourGoods().openScreen() == nullptr; }},
        // The older equipment screen by its open event on the first piece, closed by its exit button.
        {.name = "older equipment screen",
         .open = TourAction::run("openequip {target, guid} on the bus",
                                 [] { dispatchGlobaleEvent("model_equipManager", "openequip", firstPieceOnList()); }),
         .screen = "older equipment screen",
         .shown = [] { return openEquip() != nullptr; },
         .screenshot = "legacy_equipment.png",
         .close = TourAction::tap("equip_layer/button_exit"),
         .closed = [] { return openEquip() == nullptr; }},
        // The older shop through a system of the tour's own, closed by its exit; the system let go.
        {.name = "older shop",
         .open = TourAction::run("legacy marketSystem open()",
                                 [] {
                                     tourOlderShopSlot() = std::make_unique<legacy::marketSystem>();
                                     tourOlderShopSlot()->open();
                                 }),
         .screen = "older shop",
         .shown = [] { return olderShop() != nullptr; },
         .screenshot = "legacy_shop.png",
         .close = TourAction::tap("market_layer/button_exit"),
         .closed =
             [] {
                 if (olderShop())
                     return false;
                 tourOlderShopSlot().reset();
                 return true;
             }},
        // The main page again, the battle view put back behind it: the activity and missions buttons
        // ask for their screens' data, whose replies open them.
        {.name = "main page",
         .open = TourAction::send("battleshowlayer", "event_hide"),
         .screen = "main page without the battle view",
         .shown = [] { return !battleShowManager().isShow(); },
         .settle = 0.2,
         .look = 0.5,
         .screenshot = "",
         .close = {},
         .closed = {}},
        {.name = "sign-in",
         .open = TourAction::tap("btn_huodong"),
         .screen = "activity screen",
         .shown = [] { return openActivity() != nullptr; },
         .screenshot = "signin.png",
         .close = TourAction::tap("huodong_layer/button_exit"),
         .closed = [] { return openActivity() == nullptr; }},
        // The older activity screen: an older system of the tour's own made before the activity
        // button, whose listener opens the older screen over the live one on the same reply; both
        // closed by their exits, then the older system let go.
        {.name = "older activity system",
         .open = TourAction::run("legacy huodongSystem made",
                                 [] { tourOlderActivitySlot() = std::make_unique<legacy::huodongSystem>(); }),
         .screen = "older activity system",
         .shown = [] { return tourOlderActivitySlot() != nullptr; },
         .settle = 0.2,
         .look = 0.2,
         .screenshot = "",
         .close = {},
         .closed = {}},
        {.name = "older activity screen",
         .open = TourAction::tap("btn_huodong"),
         .screen = "older activity screen over the live one",
         .shown = [] { return olderActivity() != nullptr && openActivity() != nullptr; },
         .screenshot = "legacy_activity.png",
         .close = TourAction::tap("legacy_huodong_layer/button_exit"),
         .closed = [] { return olderActivity() == nullptr; }},
        {.name = "activity screen under the older one",
         .open = {},
         .screen = "activity screen",
         .shown = [] { return openActivity() != nullptr; },
         .settle = 0.2,
         .look = 0.2,
         .screenshot = "",
         .close = TourAction::tap("huodong_layer/button_exit"),
         .closed =
             [] {
                 if (openActivity())
                     return false;
                 tourOlderActivitySlot().reset();
                 return true;
             }},
        {.name = "missions",
         .open = TourAction::tap("btn_renwu"),
         .screen = "mission screen",
         .shown = [] { return openMissions() != nullptr; },
         .screenshot = "missions.png",
         .close = TourAction::tap("mission_layer/button_exit"),
         .closed = [] { return openMissions() == nullptr; }},
        // The welfare screen from its button while the main page is in front, closed by its exit.
        {.name = "welfare",
         .open = TourAction::tap("btn_fuli"),
         .screen = "welfare screen",
         .shown = [] { return openWelfare() != nullptr; },
         .screenshot = "welfare.png",
         .close = TourAction::tap("fuli_layer/button_exit"),
         .closed = [] { return openWelfare() == nullptr; }},
        // The hero collection by the hero button (its fragment reply opens it), on its heroes tab;
        // then the first hero's view button, which leaves it for the hero upgrade screen, closed
        // by its exit.
        {.name = "hero collection",
         .open = TourAction::tap("btn_wujiang"),
         .screen = "hero collection's heroes tab",
         .shown =
             [] {
                 UI_Wujiang* screen = openCollection();
                 return screen && screen->displayMode() == UI_Wujiang::kHeroes && screen->pageCount() > 0;
             },
         .screenshot = "hero_collection.png",
         .close = {},
         .closed = {}},
        {.name = "hero upgrade",
         .open = TourAction::tap("wujiang_layer/pageview/btn_ck"),
         .screen = "hero upgrade screen",
         .shown = [] { return openUpgrade() != nullptr && openCollection() == nullptr; },
         .screenshot = "hero_upgrade.png",
         .close = {},
         .closed = {}},
        // Its awakening tab, then the exit.
        {.name = "hero awakening",
         .open = TourAction::tap("wujiangup_layer/tab_juexing"),
         .screen = "hero upgrade's awakening page",
         .shown = [] { return openUpgrade() != nullptr && openUpgrade()->shownPage() == 2; },
         .screenshot = "hero_awaken.png",
         .close = TourAction::tap("wujiangup_layer/button_exit"),
         .closed = [] { return openUpgrade() == nullptr; }},
        // The smelting screen: its one-key heroes fill the slots (the smelting guide has smelted
        // the spare pieces of a new role), then tab 3 asks for the exchange shop, whose reply
        // shows it.
        {.name = "smelting",
         .open = TourAction::tap("btn_ronglian"),
         .screen = "smelting screen",
         .shown = [] { return openSmelting() != nullptr; },
         .settle = 0.5,
         .look = 1.0,
         .screenshot = "",
         .close = {},
         .closed = {}},
        {.name = "smelting one-key heroes",
         .open = TourAction::tap("ronglian_layer/Button_1"),
         .screen = "smelting slots filled",
         .shown = [] { return openSmelting() && openSmelting()->ronglian()->mode() == ronglian_view::kHeroes; },
         .screenshot = "smelting.png",
         .close = {},
         .closed = {}},
        // A slot opens the picker; its hero tab shows the slots' heroes ticked; one entry is
        // tapped, then the exit.
        {.name = "picker",
         .open = TourAction::tap("ronglian_layer/icon_node_0/Panel_1"),
         .screen = "picker",
         .shown = [] { return openPicker() != nullptr; },
         .settle = 0.3,
         .look = 0.3,
         .screenshot = "",
         .close = {},
         .closed = {}},
        {.name = "picker hero tab",
         .open = TourAction::tap("choose_layer/tab_2"),
         .screen = "picker's hero tab",
         .shown = [] { return openPicker() && openPicker()->displayMode() == choose::kHeroTab; },
         .screenshot = "picker.png",
         .close = {},
         .closed = {}},
        {.name = "picker choice",
         .open = TourAction::tap("choose_layer/PageView_1/main_layout/main_layout"), // a hero page's first entry
         .screen = "picker's first entry changed",
         .shown =
             [] { return openPicker() && !openPicker()->checkData().empty() && openPicker()->checkData()[0] == 0; },
         .settle = 0.3,
         .look = 0.3,
         .screenshot = "",
         .close = TourAction::tap("choose_layer/button_exit"),
         .closed = [] { return openPicker() == nullptr; }},
        {.name = "exchange shop",
         .open = TourAction::tap("ronglian_layer/tab_chongzhu"),
         .screen = "exchange shop",
         .shown = [] { return openSmelting() && openSmelting()->currentTab() == 3; },
         .screenshot = "exchange_shop.png",
         .close = TourAction::tap("ronglian_layer/button_exit"),
         .closed = [] { return openSmelting() == nullptr; }},
        // The hiring screen by the main page's hire button, on its own hire panel; then its
        // hireling list's first page, closed by the list's close button.
        {.name = "hiring",
         .open = TourAction::tap("btn_guyong"),
         .screen = "hiring screen",
         .shown = [] { return openHiring() != nullptr && openHiring()->current() == 1; },
         .settle = 0.5,
         .look = 0.5,
         .screenshot = "",
         .close = {},
         .closed = {}},
        {.name = "hireling list",
         .open = TourAction::tap("guyong_system_main_layer/tab2"),
         .screen = "hireling list with its first page",
         .shown = hirelingsShown,
         .screenshot = "hiring.png",
         .close = TourAction::tap("yongjun_list/btn_close"),
         .closed = [] { return openHiring() == nullptr; }},
        // The rankings by the main page's ranking entry, on the power board.
        {.name = "rankings",
         .open = TourAction::send("controler_mainpage_zhanyi2_layer", "zhanyi_touched"),
         .screen = "rankings screen with the power board",
         .shown = boardShown,
         .screenshot = "rankings.png",
         .close = TourAction::tap("rank_system_main_layer/btn_close"),
         .closed = [] { return openRankings() == nullptr; }},
        // The peerage screen by the main page's title button.
        {.name = "peerage",
         .open = TourAction::send("mainpage_popup_buttons2", "juewei_touched"),
         .screen = "peerage screen",
         .shown = [] { return openPeerage() != nullptr; },
         .screenshot = "peerage.png",
         .close = TourAction::tap("juewei_layer/button_exit"),
         .closed = [] { return openPeerage() == nullptr; }},
        {.name = "mail",
         .open = TourAction::tap("btn_youjian"),
         .screen = "mail screen",
         .shown = [] { return openMail() != nullptr; },
         .screenshot = "mail.png",
         .close = TourAction::tap("mail_layer/button_exit"),
         .closed = [] { return openMail() == nullptr; }},
        // The settings looked at and closed by their exit button, never logging out.
        {.name = "settings",
         .open = TourAction::tap("btn_shezhi"),
         .screen = "settings screen",
         .shown = [] { return openSettings() != nullptr; },
         .screenshot = "settings.png",
         .close = TourAction::tap("setting_layer/button_exit"),
         .closed = [] { return openSettings() == nullptr; }},
        {.name = "friends",
         .open = TourAction::tap("btn_haoyou"),
         .screen = "friends screen",
         .shown = [] { return openFriends() != nullptr; },
         .screenshot = "friends.png",
         .close = TourAction::tap("friends_layer/button_exit"),
         .closed = [] { return openFriends() == nullptr; }},
        {.name = "encounters",
         .open = TourAction::tap("btn_zhuXian"),
         .screen = "encounter screen",
         .shown = [] { return openEncounters() != nullptr; },
         .screenshot = "encounter.png",
         .close = TourAction::tap("qiyu_layer/button_exit"),
         .closed = [] { return openEncounters() == nullptr; }},
        {.name = "reports",
         .open = TourAction::tap("btn_zhanbao"),
         .screen = "event-report list",
         .shown = [] { return openReports() != nullptr; },
         .screenshot = "reports.png",
         .close = TourAction::tap("notify_layer/button_exit"),
         .closed = [] { return openReports() == nullptr; }},
        // The older hero screen by the level-up shortcut's event on the first hero, on its
        // level-up tab; then its list on all factions, closed by its exit button.
        {.name = "older hero screen",
         .open = TourAction::run("btn_wuJiang_shengjiTouchEvent {heroGUID} on the bus",
                                 [] {
                                     dispatchGlobaleEvent("controler_team_heroinfo_node",
                                                          "btn_wuJiang_shengjiTouchEvent", firstHeroShortcut());
                                 }),
         .screen = "older hero screen on its level-up tab",
         .shown = [] { return openHeroes() != nullptr && openHeroes()->target() == "武将升级"; },
         .settle = 0.2,
         .look = 0.5,
         .screenshot = "",
         .close = {},
         .closed = {}},
        {.name = "older hero screen, all factions",
         .open = TourAction::tap("heros_main_layer/country_5"),
         .screen = "older hero screen's level-up tab over all factions",
         .shown = [] { return openHeroes() != nullptr && openHeroes()->conventional()->country() == 5; },
         .screenshot = "legacy_heroes.png",
         .close = TourAction::tap("heros_main_layer/button_exit"),
         .closed = [] { return openHeroes() == nullptr; }},
        // The older friends, mail and mission screens through their doors (the main page's buttons
        // brought their state above), each closed by its exit button.
        {.name = "older friends screen",
         .open = TourAction::run("older friendsSystem open()", [] { tourDoor<legacy::friendsSystem>().open(); }),
         .screen = "older friends screen",
         .shown = [] { return tourDoorShown<legacy::friendsSystem>(); },
         .screenshot = "legacy_friends.png",
         .close = TourAction::tap("friends_layer/button_exit"),
         .closed = [] { return tourDoorClosed<legacy::friendsSystem>(); }},
        {.name = "older mail screen",
         .open = TourAction::run("youjian_touched to an older mailSystem",
                                 [] {
                                     tourDoor<legacy::mailSystem>();
                                     dispatchGlobaleEvent("mainpage_popup_buttons2", "youjian_touched");
                                 }),
         .screen = "older mail screen",
         .shown = [] { return tourDoorShown<legacy::mailSystem>(); },
         .screenshot = "legacy_mail.png",
         .close = TourAction::tap("mail_layer/button_exit"),
         .closed = [] { return tourDoorClosed<legacy::mailSystem>(); }},
        {.name = "older mission screen",
         .open = TourAction::run("older missionSystem open()", [] { tourDoor<legacy::missionSystem>().open(); }),
         .screen = "older mission screen",
         .shown = [] { return tourDoorShown<legacy::missionSystem>(); },
         .screenshot = "legacy_missions.png",
         .close = TourAction::tap("mission_layer/button_exit"),
         .closed = [] { return tourDoorClosed<legacy::missionSystem>(); }},
        // The older campaign map through its door, closed by its exit (the main page's layers back).
        {.name = "older campaign map",
         .open = TourAction::run("zhanyiSystem event_create", [] { openTourCampaign(); }),
         .screen = "older campaign map",
         .shown = [] { return tourCampaignSlot() && tourCampaignSlot()->map() != nullptr; },
         .screenshot = "legacy_campaign.png",
         .close = TourAction::tap("ui_zhanyi/exit"),
         .closed = tourCampaignClosed},
        // The dialogs and tabs the rows above leave unpictured, each opened as a player opens it and
        // closed again, each looked at briefly. The shop's goods and VIP tabs.
        {.name = "shop again",
         .open = TourAction::send("mainpage_popup_buttons2", "shangcheng_touched"),
         .screen = "shop screen",
         .shown = [] { return openShop() != nullptr; },
         .settle = 0.3,
         .look = 0.3,
         .screenshot = "",
         .close = {},
         .closed = {}},
        {.name = "shop's goods tab",
         .open = TourAction::tap("market_layer/tab_2"),
         .screen = "shop's goods tab",
         .shown = [] { return shopOn(UI_Market::kGoods); },
         .settle = 0.5,
         .look = 0.6,
         .screenshot = "shop_goods.png",
         .close = {},
         .closed = {}},
        {.name = "shop's VIP tab",
         .open = TourAction::tap("market_layer/tab_4"),
         .screen = "shop's VIP tab",
         .shown = [] { return shopOn(UI_Market::kVip); },
         .settle = 0.5,
         .look = 0.6,
         .screenshot = "shop_vip.png",
         .close = TourAction::tap("market_layer/button_exit"),
         .closed = [] { return openShop() == nullptr; }},
        // The bag's item and fragment tabs and its filter dialog; then the equipment dialog of the
        // first piece on its strengthen and wash views, and of the first red piece on its rank-up
        // view.
        {.name = "bag again",
         .open = TourAction::send("mainpage_popup_buttons2", "zhuangbei_touched"),
         .screen = "bag screen",
         .shown = [] { return openBag() != nullptr; },
         .settle = 0.3,
         .look = 0.3,
         .screenshot = "",
         .close = {},
         .closed = {}},
        {.name = "bag's item tab",
         .open = TourAction::tap("backpack_layer/tab_daoju"),
         .screen = "bag's item tab",
         .shown = [] { return bagOn(UI_Backpack::kGoods); },
         .settle = 0.5,
         .look = 0.6,
         .screenshot = "bag_items.png",
         .close = {},
         .closed = {}},
        {.name = "bag's fragment tab",
         .open = TourAction::tap("backpack_layer/tab_shenqi"),
         .screen = "bag's fragment tab",
         .shown = [] { return bagOn(UI_Backpack::kFragment); },
         .settle = 0.5,
         .look = 0.6,
         .screenshot = "bag_fragments.png",
         .close = {},
         .closed = {}},
        {.name = "bag's equipment tab",
         .open = TourAction::tap("backpack_layer/tab_zhuangbei"),
         .screen = "bag's equipment tab",
         .shown = [] { return bagOn(UI_Backpack::kEquip); },
         .settle = 0.3,
         .look = 0.3,
         .screenshot = "",
         .close = {},
         .closed = {}},
        {.name = "filter dialog",
         .open = TourAction::tap("backpack_layer/button_screen"),
         .screen = "equipment filter dialog",
         .shown = [] { return noticeShows("equip_screen"); },
         .settle = 0.5,
         .look = 0.6,
         .screenshot = "bag_filter.png",
         .close = TourAction::tap("equip_screen/Button_10"),
         .closed = [] { return !noticeShows("equip_screen"); }},
        {.name = "piece's dialog again",
         .open = TourAction::tap("slot_1/button_item"),
         .screen = "equipment dialog",
         .shown = [] { return equipDialogOn(backpack_equip_dialog::View::Main); },
         .settle = 0.3,
         .look = 0.3,
         .screenshot = "",
         .close = {},
         .closed = {}},
        {.name = "strengthen view",
         .open = TourAction::tap("backpack_equip_dialog/button_qianghua"),
         .screen = "equipment dialog's strengthen view",
         .shown = [] { return equipDialogOn(backpack_equip_dialog::View::Strengthen); },
         .settle = 0.5,
         .look = 0.6,
         .screenshot = "equipment_strengthen.png",
         .close = TourAction::tap("backpack_equip_dialog/button_back"),
         .closed = [] { return equipDialogOn(backpack_equip_dialog::View::Main); }},
        {.name = "wash view",
         .open = TourAction::tap("backpack_equip_dialog/button_xilian"),
         .screen = "equipment dialog's wash view",
         .shown = [] { return equipDialogOn(backpack_equip_dialog::View::Wash); },
         .settle = 0.5,
         .look = 0.6,
         .screenshot = "equipment_wash.png",
         .close = TourAction::tap("backpack_equip_dialog/button_exit"),
         .closed = [] { return !equipDialogShown(); }},
        // The rank-up view of the first red piece (its button shows for a red piece only).
        {.name = "red piece's dialog",
         .open = TourAction::tapFound("the slot of the first red piece", redPieceSlot),
         .screen = "equipment dialog of a red piece",
         .shown = redPieceDialogShown,
         .settle = 0.3,
         .look = 0.3,
         .screenshot = "",
         .close = {},
         .closed = {},
         .when = [] { return !redPieceSlot().empty(); },
         .passedOver = kNoRedPiece},
        {.name = "rank-up view",
         .open = TourAction::tap("backpack_equip_dialog/button_shengjie"),
         .screen = "equipment dialog's rank-up view",
         .shown = [] { return equipDialogOn(backpack_equip_dialog::View::Upgrade); },
         .settle = 0.5,
         .look = 0.6,
         .screenshot = "equipment_rankup.png",
         .close = TourAction::tap("backpack_equip_dialog/button_exit"),
         .closed = [] { return !equipDialogShown(); },
         .when = redPieceDialogShown,
         .passedOver = kNoRedPiece},
        {.name = "bag closing again",
         .open = {},
         .screen = "bag screen",
         .shown = [] { return openBag() != nullptr; },
         .settle = 0.2,
         .look = 0.3,
         .screenshot = "",
         .close = TourAction::tap("backpack_layer/button_exit"),
         .closed = [] { return openBag() == nullptr; }},
        // The welfare screen's monthly-card and supply tabs.
        {.name = "welfare again",
         .open = TourAction::tap("btn_fuli"),
         .screen = "welfare screen",
         .shown = [] { return openWelfare() != nullptr; },
         .settle = 0.3,
         .look = 0.3,
         .screenshot = "",
         .close = {},
         .closed = {}},
        {.name = "monthly-card tab",
         .open = TourAction::tap("fuli_layer/tab_2"),
         .screen = "welfare screen's monthly-card tab",
         .shown = [] { return openWelfareOn(UI_Fuli::kMonthly) != nullptr; },
         .settle = 0.5,
         .look = 0.6,
         .screenshot = "welfare_monthly.png",
         .close = {},
         .closed = {}},
        {.name = "supply tab",
         .open = TourAction::tap("fuli_layer/tab_3"),
         .screen = "welfare screen's supply tab",
         .shown = [] { return openWelfareOn(UI_Fuli::kBuji) != nullptr; },
         .settle = 0.5,
         .look = 0.6,
         .screenshot = "welfare_supply.png",
         .close = TourAction::tap("fuli_layer/button_exit"),
         .closed = [] { return openWelfare() == nullptr; }},
        // The rankings' level and silver boards.
        {.name = "rankings again",
         .open = TourAction::send("controler_mainpage_zhanyi2_layer", "zhanyi_touched"),
         .screen = "rankings screen with the power board",
         .shown = [] { return boardOn(1); },
         .settle = 0.3,
         .look = 0.3,
         .screenshot = "",
         .close = {},
         .closed = {}},
        {.name = "level board",
         .open = TourAction::tap("rank_system_main_layer/tabList/tab2"),
         .screen = "rankings' level board",
         .shown = [] { return boardOn(2); },
         .settle = 0.5,
         .look = 1.0,
         .screenshot = "rankings_level.png",
         .close = {},
         .closed = {}},
        {.name = "silver board",
         .open = TourAction::tap("rank_system_main_layer/tabList/tab3"),
         .screen = "rankings' silver board",
         .shown = [] { return boardOn(3); },
         .settle = 0.5,
         .look = 1.0,
         .screenshot = "rankings_silver.png",
         .close = TourAction::tap("rank_system_main_layer/btn_close"),
         .closed = [] { return openRankings() == nullptr; }},
        // The own guild's tech tab.
        {.name = "guild again",
         .open = TourAction::send("mainpage_popup_buttons2", "juntuan_touched"),
         .screen = "own-guild layer's info tab",
         .shown = guildInfoShown,
         .settle = 0.3,
         .look = 0.3,
         .screenshot = "",
         .close = {},
         .closed = {},
         .when = inGuildAtButtonLevel,
         .passedOver = kNoGuild},
        {.name = "guild tech tab",
         .open = TourAction::tap("owner_guild_main_layer/tabs/tab3"),
         .screen = "own-guild layer's tech rows",
         .shown = guildTechShown,
         .settle = 0.5,
         .look = 0.6,
         .screenshot = "guild_tech.png",
         .close = TourAction::tap("owner_guild_main_layer/button_exit"),
         .closed = [] { return ownGuild() == nullptr; },
         .when = inGuildAtButtonLevel,
         .passedOver = kNoGuild},
        // The bag's item dialog on the first sellable item, then its sale dialog; the item dialog
        // again on the first usable item, then its use dialog; each closed by its exit, selling and
        // using nothing. Then the equipment dialog's wash view, where the swap button trades the
        // first piece's two attack bonuses, pictured once the reply has redrawn them.
        {.name = "bag for its dialogs",
         .open = TourAction::send("mainpage_popup_buttons2", "zhuangbei_touched"),
         .screen = "bag screen",
         .shown = [] { return openBag() != nullptr; },
         .settle = 0.3,
         .look = 0.3,
         .screenshot = "",
         .close = {},
         .closed = {}},
        {.name = "bag's item tab for its dialogs",
         .open = TourAction::tap("backpack_layer/tab_daoju"),
         .screen = "bag's item tab",
         .shown = [] { return bagOn(UI_Backpack::kGoods); },
         .settle = 0.3,
         .look = 0.3,
         .screenshot = "",
         .close = {},
         .closed = {}},
        {.name = "item dialog",
         .open = TourAction::tapFound("the slot of the first sellable item", [] { return itemSlot(sellable); }),
         .screen = "item dialog",
         .shown = [] { return dialogOpen("backpack_goods_dialog"); },
         .settle = 0.5,
         .look = 0.6,
         .screenshot = "bag_item_dialog.png",
         .close = {},
         .closed = {}},
        {.name = "sale dialog",
         .open = TourAction::tap("backpack_goods_dialog/button_sale"),
         .screen = "sale dialog",
         .shown = [] { return dialogOpen("backpack_goods_sale_dialog") && !noticeShows("backpack_goods_dialog"); },
         .settle = 0.5,
         .look = 0.6,
         .screenshot = "bag_sale_dialog.png",
         .close = TourAction::tap("backpack_goods_sale_dialog/button_exit"),
         .closed = [] { return !noticeShows("backpack_goods_sale_dialog"); }},
        {.name = "item dialog of a usable item",
         .open = TourAction::tapFound("the slot of the first usable item", [] { return itemSlot(usable); }),
         .screen = "item dialog",
         .shown = [] { return dialogOpen("backpack_goods_dialog"); },
         .settle = 0.3,
         .look = 0.3,
         .screenshot = "",
         .close = {},
         .closed = {}},
        {.name = "use dialog",
         .open = TourAction::tap("backpack_goods_dialog/button_use"),
         .screen = "use dialog",
         .shown = [] { return dialogOpen("backpack_goods_use_dialog") && !noticeShows("backpack_goods_dialog"); },
         .settle = 0.5,
         .look = 0.6,
         .screenshot = "bag_use_dialog.png",
         .close = TourAction::tap("backpack_goods_use_dialog/button_exit"),
         .closed = [] { return !noticeShows("backpack_goods_use_dialog"); }},
        {.name = "bag's equipment tab for the swap",
         .open = TourAction::tap("backpack_layer/tab_zhuangbei"),
         .screen = "bag's equipment tab",
         .shown = [] { return bagOn(UI_Backpack::kEquip); },
         .settle = 0.3,
         .look = 0.3,
         .screenshot = "",
         .close = {},
         .closed = {}},
        {.name = "piece's dialog for the swap",
         .open = TourAction::tap("slot_1/button_item"),
         .screen = "equipment dialog",
         .shown = [] { return equipDialogOn(backpack_equip_dialog::View::Main); },
         .settle = 0.3,
         .look = 0.3,
         .screenshot = "",
         .close = {},
         .closed = {}},
        {.name = "wash view for the swap",
         .open = TourAction::tap("backpack_equip_dialog/button_xilian"),
         .screen = "equipment dialog's wash view",
         .shown = [] { return equipDialogOn(backpack_equip_dialog::View::Wash); },
         .settle = 0.3,
         .look = 0.3,
         .screenshot = "",
         .close = {},
         .closed = {}},
        {.name = "attack swap",
         .open = TourAction::tap("backpack_equip_dialog/button_swap"),
         .screen = "equipment dialog with its attack bonuses swapped",
         .shown = bonusesSwapped,
         .settle = 0.5,
         .look = 0.6,
         .screenshot = "equipment_swap.png",
         .close = TourAction::tap("backpack_equip_dialog/button_exit"),
         .closed = [] { return !equipDialogShown(); },
         .when = noteBonusesBeforeSwap},
        {.name = "bag closing after its dialogs",
         .open = {},
         .screen = "bag screen",
         .shown = [] { return openBag() != nullptr; },
         .settle = 0.2,
         .look = 0.3,
         .screenshot = "",
         .close = TourAction::tap("backpack_layer/button_exit"),
         .closed = [] { return openBag() == nullptr; }},
        // The friends screen's first friend: the friend dialog, then its mail button's
        // mail-to-player dialog, each closed by its exit, sending nothing; then the screen's exit.
        {.name = "friends for the friend dialog",
         .open = TourAction::tap("btn_haoyou"),
         .screen = "friends screen",
         .shown = [] { return openFriends() != nullptr; },
         .settle = 0.5,
         .look = 0.5,
         .screenshot = "",
         .close = {},
         .closed = {}},
        {.name = "friend dialog",
         .open = TourAction::tap("friends_layer/button_ck"),
         .screen = "friend dialog",
         .shown = [] { return dialogOpen("friends_dialog"); },
         .settle = 0.5,
         .look = 0.6,
         .screenshot = "friend_dialog.png",
         .close = {},
         .closed = {}},
        {.name = "mail-to-player dialog",
         .open = TourAction::tap("friends_dialog/button_mail"),
         .screen = "mail-to-player dialog",
         .shown = [] { return dialogOpen("friends_send_mail"); },
         .settle = 0.5,
         .look = 0.6,
         .screenshot = "mail_to_player.png",
         .close = TourAction::tap("friends_send_mail/button_exit"),
         .closed = [] { return !noticeShows("friends_send_mail"); }},
        {.name = "friend dialog closing",
         .open = {},
         .screen = "friend dialog",
         .shown = [] { return dialogOpen("friends_dialog"); },
         .settle = 0.2,
         .look = 0.2,
         .screenshot = "",
         .close = TourAction::tap("friends_dialog/button_exit"),
         .closed = [] { return !noticeShows("friends_dialog"); }},
        {.name = "friends closing after the friend dialog",
         .open = {},
         .screen = "friends screen",
         .shown = [] { return openFriends() != nullptr; },
         .settle = 0.2,
         .look = 0.2,
         .screenshot = "",
         .close = TourAction::tap("friends_layer/button_exit"),
         .closed = [] { return openFriends() == nullptr; }},
        // The event-report list with the role's reports.
        {.name = "event reports",
         .open = TourAction::tap("btn_zhanbao"),
         .screen = "event-report list with its rows",
         .shown = reportRowsShown,
         .settle = 0.5,
         .look = 0.6,
         .screenshot = "report_rows.png",
         .close = TourAction::tap("notify_layer/button_exit"),
         .closed = [] { return openReports() == nullptr; },
         .when = [] { return !MAIN_PLAYER().notifyManager.data.empty(); },
         .passedOver = kNoReport},
        // The own guild's "争霸" tab, its city-war map, the city popup of 洛阳 and the seat popup of
        // its first seat; each popup closed by its exit, then the map's exit.
        {.name = "guild for the war tab",
         .open = TourAction::send("mainpage_popup_buttons2", "juntuan_touched"),
         .screen = "own-guild layer's info tab",
         .shown = guildInfoShown,
         .settle = 0.3,
         .look = 0.3,
         .screenshot = "",
         .close = {},
         .closed = {},
         .when = inGuildAtButtonLevel,
         .passedOver = kNoGuild},
        {.name = "city-war tab",
         .open = TourAction::tap("owner_guild_main_layer/tabs/tab4"),
         .screen = "own-guild layer's city-war tab",
         .shown = guildWarTabShown,
         .settle = 0.5,
         .look = 0.6,
         .screenshot = "guild_war_tab.png",
         .close = {},
         .closed = {},
         .when = inGuildAtButtonLevel,
         .passedOver = kNoGuild},
        {.name = "city-war map for its popups",
         .open = TourAction::tap("guild_zhengba_node/Panel2/btn_battle"),
         .screen = "city-war map",
         .shown = cityWarMapShown,
         .settle = 0.5,
         .look = 0.5,
         .screenshot = "",
         .close = {},
         .closed = {},
         .when = inGuildAtButtonLevel,
         .passedOver = kNoGuild},
        {.name = "city popup",
         .open = TourAction::tap("cityLayer/city2/btn_icon"),
         .screen = "city popup of 洛阳 with its seats",
         .shown = cityPopupShown,
         .settle = 0.6,
         .look = 0.6,
         .screenshot = "city_popup.png",
         .close = {},
         .closed = {},
         .when = inGuildAtButtonLevel,
         .passedOver = kNoGuild},
        {.name = "seat popup",
         .open = TourAction::tap("guild_battle_city_info_node/playerList/btn_look"),
         .screen = "seat popup of the first seat",
         .shown = seatPopupShown,
         .settle = 0.6,
         .look = 0.6,
         .screenshot = "seat_popup.png",
         .close = TourAction::tap("guild_battle_look_pos_info_node/button_exit"),
         .closed = [] { return !seatPopupShown(); },
         .when = inGuildAtButtonLevel,
         .passedOver = kNoGuild},
        {.name = "city popup closing",
         .open = {},
         .screen = "city popup",
         .shown = cityPopupShown,
         .settle = 0.2,
         .look = 0.2,
         .screenshot = "",
         .close = TourAction::tap("guild_battle_city_info_node/button_exit"),
         .closed = [] { return cityWar() && cityWar()->cityInfo() == nullptr; },
         .when = inGuildAtButtonLevel,
         .passedOver = kNoGuild},
        {.name = "city war closing",
         .open = {},
         .screen = "city-war map",
         .shown = cityWarMapShown,
         .settle = 0.2,
         .look = 0.2,
         .screenshot = "",
         .close = TourAction::tap("guild_battle_main_layer/button_exit"),
         .closed = [] { return cityWar() == nullptr; },
         .when = inGuildAtButtonLevel,
         .passedOver = kNoGuild},
        // The idle battle in front again, where the tour found it.
        {.name = "idle battle again",
         .open = TourAction::send("battleshowlayer", "event_show"),
         .screen = "idle battle in front",
         .shown = [] { return battleShowManager().isShow(); },
         .settle = 0.2,
         .look = 0.5,
         .screenshot = "",
         .close = {},
         .closed = {}},
    };
    return steps;
}

} // namespace app
