/*
 * Looks up the tour's screens in the live game when called and keeps no pointers to them. The
 * lookups go from a system to its open screen, then to a tab, list or label, and a null on the way
 * reads as "not shown", so a step can ask again until its screen is ready. A few checks also
 * change state held in function-local statics: the start of the limited-market wait, the bonuses
 * noted before a swap, and the systems the tour owns itself. noteBonusesBeforeSwap() has to run
 * before bonusesSwapped() can answer true, and resetTourScreens() empties all those statics.
 */
#include "app/client/AutoPlayTourScreens.h"

#include "app/client/AutoPlayTour.h"
#include <memory>
#include <optional>

#include "app/MyApp.h"
#include "app/commonLib/GlobalEvent.h"
#include "app/components/component_layerManager.h"
#include "app/models/player/model_equipManager.h"
#include "app/models/player/model_user.h"
#include "app/public/EquipmentConfig.h"
#include "app/views/ViewBase.h"
#include "app/views/dialogs/GameDialogs.h"
#include "app/views/gameWorld/arena/arenaSystem.h"
#include "app/views/gameWorld/backpack/backpackSystem.h"
#include "app/views/gameWorld/choose/chooseSystem.h"
#include "app/views/gameWorld/equip/equipSystem.h"
#include "app/views/gameWorld/formation/formationSystem.h"
#include "app/views/gameWorld/friends/friendsSystem.h"
#include "app/views/gameWorld/friends2/friendsSystem.h"
#include "app/views/gameWorld/fuli/fuliSystem.h"
#include "app/views/gameWorld/guild/guildSystem.h"
#include "app/views/gameWorld/guild/guild_battle/controler_guild_battle_city_info_node.h"
#include "app/views/gameWorld/guild/guild_battle/controler_guild_battle_map_layer.h"
#include "app/views/gameWorld/guild/owner_guild/controler_guild_info_node.h"
#include "app/views/gameWorld/guild/owner_guild/controler_guild_keji_list_node.h"
#include "app/views/gameWorld/guild/owner_guild/controler_guild_member_list_node.h"
#include "app/views/gameWorld/guild/owner_guild/controler_guild_zhengba_node.h"
#include "app/views/gameWorld/guyong/controler_guyong_main_node.h"
#include "app/views/gameWorld/guyong/guyongSystem.h"
#include "app/views/gameWorld/guyong/yongjun_list/controler_yongjun_list_main_node.h"
#include "app/views/gameWorld/heros/heroSystem.h"
#include "app/views/gameWorld/huodong2/huodongSystem.h"
#include "app/views/gameWorld/juewei/jueweiSystem.h"
#include "app/views/gameWorld/mail/mailSystem.h"
#include "app/views/gameWorld/mail2/mailSystem.h"
#include "app/views/gameWorld/market2/charge_view.h"
#include "app/views/gameWorld/market2/marketSystem.h"
#include "app/views/gameWorld/market2/zhaomu_view.h"
#include "app/views/gameWorld/mission/missionSystem.h"
#include "app/views/gameWorld/mission2/missionSystem.h"
#include "app/views/gameWorld/notify/notifySystem.h"
#include "app/views/gameWorld/qiyu/qiyuSystem.h"
#include "app/views/gameWorld/ranking/rankingSystem.h"
#include "app/views/gameWorld/ronglian/ronglianSystem.h"
#include "app/views/gameWorld/setting/settingSystem.h"
#include "app/views/gameWorld/shiji/shijiSystem.h"
#include "app/views/gameWorld/team2/teamSystem2.h"
#include "app/views/gameWorld/wujiang/wujiangSystem.h"
#include "app/views/gameWorld/wujiangup/wujiangupSystem.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace app {

namespace tour {

// The system can exist with no screen open, so isOpen() is asked before the layer is handed out;
// null means either case.
controler_team2_main_layer* teamScreen() {
    teamSystem2* team = teamSystem2Instance();
    return team && team->isOpen() ? team->mainLayer() : nullptr;
}

bool tabShown(engine::Node* view) {
    return view && view->isVisibleInTree();
}

// Null stands both for a system that is not registered and for one whose screen is closed. The
// other open... lookups follow the same pattern, so one function can serve a step's wait for
// opening and, compared with null, its wait for closing.
UI_Equip* openEquip() {
    equipSystem* s = equipSystemOfRegistry();
    return s ? s->openScreen() : nullptr;
}

// With no piece held the record still carries both keys, the guid being an empty string.
Value firstPieceOnList() {
    const auto& pieces = MAIN_PLAYER().getEquipManager().data;
    return Value::record({{"target", "装备列表"}, {"guid", pieces.empty() ? std::string() : pieces.front()->guid}});
}

UI_Hero* openHeroes() {
    heroSystem* s = heroSystemOfRegistry();
    return s ? s->openScreen() : nullptr;
}

// The guid is the key of the first entry in the container's own order, which need not be the hero
// got first. With no hero held it is an empty string.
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

// A closed shop gives false for every tab, so false alone does not tell that another tab is in
// front.
bool shopOn(int tab) {
    UI_Market* shop = openShop();
    return shop && shop->current() == tab;
}

// True only when the badge was found and is hidden. A missing shop, charge tab, row or badge gives
// false, so a row not built yet is not taken for an answered purchase. For key 3 the row looked
// for is "charge_3".
bool chargeBadgeGone(int key) {
    UI_Market* shop = openShop();
    engine::Node* row =
        shop && shop->charge() ? shop->getResourceNode()->findByName("charge_" + std::to_string(key)) : nullptr;
    engine::Node* badge = row ? row->getChildByName("image_double") : nullptr;
    return badge && !badge->isVisible();
}

// Shared by redPieceSlot() and redPieceDialogShown(), so that the piece chosen for the tap and the
// piece checked in the dialog are judged by the same quality.
constexpr int kRedQuality = 6;

// guildLayer() may hold this layer or the own-guild one, and the cast tells which. Null therefore
// also means that the other kind of layer is open; ownGuild() works the same way.
controler_no_guild_main_layer* guildList() {
    guildSystem* guild = guildSystemInstance();
    return guild ? dynamic_cast<controler_no_guild_main_layer*>(guild->guildLayer()) : nullptr;
}
// The layer, its list and its pages are checked in turn, since each may be there before the next.
// A list with no rows stays "not shown" even when the layer is in view.
bool guildRowsShown() {
    controler_no_guild_main_layer* layer = guildList();
    return layer && layer->guildList() && layer->guildList()->pages() && layer->guildList()->pages()->rowCount() > 0 &&
           layer->getView()->isVisibleInTree();
}

controler_owner_guild_main_layer* ownGuild() {
    guildSystem* guild = guildSystemInstance();
    return guild ? dynamic_cast<controler_owner_guild_main_layer*>(guild->guildLayer()) : nullptr;
}
// The level bound is inclusive: a guild member at level 25 passes, one at 24 does not.
bool inGuildAtButtonLevel() {
    return MAIN_PLAYER().getGuild().isInGuild() && MAIN_PLAYER().getBaseAttr().getLv() >= kGuildButtonLevel;
}
bool guildInfoShown() {
    controler_owner_guild_main_layer* layer = ownGuild();
    controler_guild_info_node* info = layer ? layer->infoPanel() : nullptr;
    if (!info || !info->getView()->isVisibleInTree())
        return false;
    // The panel can be in view with this text still empty, so visibility alone is not enough; the
    // written count is the sign that the panel has its data.
    auto* count = info->getView()->findByNameAs<engine::ui::Text>("memberNum_value");
    return count && !count->getString().empty();
}
bool guildWarTabShown() {
    controler_owner_guild_main_layer* layer = ownGuild();
    return layer && layer->warTab() && layer->warTab()->getView() && layer->warTab()->getView()->isVisibleInTree();
}
controler_guild_battle_main_layer* cityWar() {
    guildSystem* guild = guildSystemInstance();
    return guild ? dynamic_cast<controler_guild_battle_main_layer*>(guild->battleLayer()) : nullptr;
}
// A layer that is closing does not count, though cityWar() still returns it. The system is used
// here without a null check because a non-null layer has already come from it.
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
// Empty means that the wait has not begun. An optional is used rather than a zero start, since
// zero could be a real clock reading.
static std::optional<double>& limitedMarketWaitStart() {
    static std::optional<double> start;
    return start;
}
// An open market answers at once and leaves the clock alone. Otherwise the first call stores the
// time and later calls measure from it: first asked at 12.0, it gives false until 17.0 and true
// from then on. The start stays until resetTourScreens() clears it, so a later wait in the same
// run gets no fresh five seconds.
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
// An open screen is not enough: the list has to be visible and report at least one row, so an
// empty board stays "not shown".
bool boardShown() {
    UI_Ranking* screen = openRankings();
    return screen && screen->list() && screen->list()->isVisible() && screen->list()->showSum() > 0;
}
// boardShown() stands first because it also proves that openRankings() is not null before the tab
// is read.
bool boardOn(int tab) {
    return boardShown() && openRankings()->currentTab() == tab;
}

controler_guyong_system_main_layer* openHiring() {
    guyongSystem* s = guyongSystem::getInstance();
    return s ? s->root() : nullptr;
}
// The tab check comes before listPanel() is used, as the panel itself gets no null check. Keep
// that order.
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

// Tells only that a child of that name is on the layer, so a dialog that is still closing counts
// as shown. dialogOpen() is the stricter question.
bool noticeShows(const char* name) {
    ViewBase* scene = APP ? APP->getCurScene() : nullptr;
    auto* layers = scene ? scene->getComponentAs<component_layerManager>("layerManager") : nullptr;
    engine::Node* notice = layers ? layers->getLayer(LAYER_ID_NOTICE) : nullptr;
    return notice && notice->getChildByName(name) != nullptr;
}

bool equipDialogShown() {
    return noticeShows("backpack_equip_dialog");
}

// Unlike equipDialogShown(), this turns false as soon as the dialog starts closing, and also when
// it is on another view.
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

// Null when the screen is closed and also when another tab is shown, so a caller gets a screen
// only with the wanted tab in front.
UI_Fuli* openWelfareOn(int tab) {
    UI_Fuli* screen = fuliSystemOfRegistry() ? fuliSystemOfRegistry()->openScreen() : nullptr;
    return screen && screen->shownTab() == tab ? screen : nullptr;
}

// A view of that name which is not a GameDialog gives false, because its closing state cannot be
// asked.
bool dialogOpen(const char* name) {
    ViewBase* scene = APP ? APP->getCurScene() : nullptr;
    auto* layers = scene ? scene->getComponentAs<component_layerManager>("layerManager") : nullptr;
    engine::Node* notice = layers ? layers->getLayer(LAYER_ID_NOTICE) : nullptr;
    auto* dialog = notice ? dynamic_cast<GameDialog*>(notice->getChildByName(name)) : nullptr;
    return dialog && !dialog->isClosing();
}

// The answer is a path for a tap, worked out afresh at each call because the goods held can
// change. If the first two goods have price 0 and the third has price 50, sellable() first fits at
// index 2 and the result is "slot_3/button_item".
std::string itemSlot(bool (*fits)(const ItemRow&)) {
    UI_Backpack* bag = openBag();
    if (!bag || bag->mode() != UI_Backpack::kGoods || bag->currentPage() != 1)
        return {};
    // The slot number is the index in the held goods plus one, which relies on the item tab
    // showing them in this same order. The bound by page size keeps the answer within the slots of
    // page one, and goods without a config row are passed over but still take up their slot
    // number.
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
static backpack_equip_dialog* equipDialog() {
    ViewBase* scene = APP ? APP->getCurScene() : nullptr;
    auto* layers = scene ? scene->getComponentAs<component_layerManager>("layerManager") : nullptr;
    engine::Node* notice = layers ? layers->getLayer(LAYER_ID_NOTICE) : nullptr;
    return notice ? dynamic_cast<backpack_equip_dialog*>(notice->getChildByName("backpack_equip_dialog")) : nullptr;
}
// Empty means that no piece was noted, and bonusesSwapped() then stays false.
static std::optional<std::pair<int64_t, int64_t>>& bonusesBeforeSwap() {
    static std::optional<std::pair<int64_t, int64_t>> before;
    return before;
}
// Finds the piece by the dialog's guid at each call, so its current values are read and no pointer
// to it is kept between calls.
static const equipment* dialogPiece() {
    backpack_equip_dialog* dialog = equipDialog();
    return dialog ? MAIN_PLAYER().getEquipManager().getEquipByGuid(dialog->guid()) : nullptr;
}
// With no piece in the dialog the note is cleared rather than left, so that a pair from an earlier
// piece is not compared with a later one.
bool noteBonusesBeforeSwap() {
    const equipment* piece = dialogPiece();
    bonusesBeforeSwap() = piece ? std::optional(std::pair(piece->off_attr_1, piece->off_attr_2)) : std::nullopt;
    return true;
}
// The comparison is crosswise: noted as (120, 45), the piece has to read (45, 120). The dialog
// must also be on its wash view and not closing.
bool bonusesSwapped() {
    const equipment* piece = dialogPiece();
    const auto& before = bonusesBeforeSwap();
    return piece && before && equipDialogOn(backpack_equip_dialog::View::Wash) && piece->off_attr_1 == before->second &&
           piece->off_attr_2 == before->first;
}

// Walks shownEquips(), the tab's own list, and not the manager's data as itemSlot() does, so the
// index matches what the equipment tab shows.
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
// Checks the piece the dialog really holds, so a dialog opened on a piece of another quality does
// not pass.
bool redPieceDialogShown() {
    const equipment* piece = dialogPiece();
    const EquipRow* row = piece ? GetEquipTemplate(int(piece->id)) : nullptr;
    return row && row->quality == kRedQuality && equipDialogOn(backpack_equip_dialog::View::Main);
}

// The popup counts only once its list has items; an open popup with an empty list is still waited
// for.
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

bool guildTechShown() {
    controler_owner_guild_main_layer* layer = ownGuild();
    controler_guild_keji_list_node* tech = layer ? layer->techPanel() : nullptr;
    return tech && tech->getView() && tech->getView()->isVisibleInTree() && tech->pages() &&
           tech->pages()->rowCount() > 0;
}

static zhaomu_view* recruitTab() {
    UI_Market* shop = openShop();
    return shop ? shop->recruit() : nullptr;
}

// Empty covers both "no recruit tab" and "no card picked", so it does not prove that the tab is
// open.
std::optional<int> picked() {
    zhaomu_view* tab = recruitTab();
    return tab ? tab->pick() : std::nullopt;
}

// The test on pick() asks whether a value is present, so a pick of 0 also counts as a result on
// show and holds this at false.
bool drawReady() {
    zhaomu_view* tab = recruitTab();
    auto* draw = tab ? dynamic_cast<engine::ui::Widget*>(tab->part("button_draw")) : nullptr;
    return draw && !tab->pick() && draw->isVisible() && draw->isEnabled();
}

// Needs a pick that is present and equal to 0; an empty pick fails. Cards are numbered from 1, and
// one that is face down, or whose name label is missing or still hidden, makes the whole answer
// false.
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
static std::unique_ptr<goodsSystem>& tourGoodsSlot() {
    static std::unique_ptr<goodsSystem> system;
    return system;
}
// Made at the first call and the same one afterwards, until resetTourScreens() destroys it; do not
// keep the reference beyond that.
goodsSystem& tourGoods() {
    if (!tourGoodsSlot())
        tourGoodsSlot() = std::make_unique<goodsSystem>();
    return *tourGoodsSlot();
}
// Hands out the slot itself, by reference, so that the caller can both fill it and empty it. It
// starts empty, and olderShop() then gives null.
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
std::unique_ptr<zhanyiSystem>& tourCampaignSlot() {
    static std::unique_ptr<zhanyiSystem> system;
    return system;
}
// The new system is built before the assignment destroys any earlier one, so for a moment both
// exist. The event rows are added first, then registered, and event_create() comes last, as it
// opens the map.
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
// More than a question: once the map has gone it also destroys the system, so pointers taken from
// the slot are dead after a true answer. With an empty slot it answers true and does nothing more.
bool tourCampaignClosed() {
    if (tourCampaignSlot() && tourCampaignSlot()->map())
        return false;
    tourCampaignSlot().reset();
    return true;
}

} // namespace tour

// Each system type has its own tourDoorSlot(), so a new kind of door needs a line of its own here
// or its system outlives the reset. Resetting an empty slot does nothing, so this may be called
// whether or not the tour has run.
void resetTourScreens() {
    tour::tourCampaignSlot().reset();
    tour::tourDoorSlot<legacy::friendsSystem>().reset();
    tour::tourDoorSlot<legacy::mailSystem>().reset();
    tour::tourDoorSlot<legacy::missionSystem>().reset();
    tour::tourGoodsSlot().reset();
    tour::tourOlderShopSlot().reset();
    tour::tourOlderActivitySlot().reset();
    // Clearing the start gives the next tour its full wait for the limited-purchase list.
    tour::limitedMarketWaitStart().reset();
    tour::bonusesBeforeSwap().reset();
}

} // namespace app
