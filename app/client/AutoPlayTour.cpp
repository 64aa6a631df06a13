#include "app/client/AutoPlayTour.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/client/AutoPlayTourScreens.h"
#include "app/commonLib/GlobalEvent.h"
#include "app/models/player/model_user.h"
#include "app/views/battlefield/battleshowLayer.h"
#include "app/views/gameWorld/friends/friendsSystem.h"
#include "app/views/gameWorld/guild/guild_battle/controler_guild_battle_city_info_node.h"
#include "app/views/gameWorld/heros/heros_lists.h"
#include "app/views/gameWorld/mail/mailSystem.h"
#include "app/views/gameWorld/mainPage/controler_mainpage_select_zhanyi_node.h"
#include "app/views/gameWorld/mission/missionSystem.h"
#include "app/views/gameWorld/team2/formation/controler_team2_formation_main_node.h"
#include "app/views/gameWorld/team2/team/controler_team2_team_node.h"

namespace app {

using namespace tour;

namespace {
using Probe = std::function<bool()>;

TourAction tap(std::string path) {
    return TourAction::tap(std::move(path));
}
TourAction send(std::string module, std::string event) {
    return TourAction::send(std::move(module), std::move(event));
}
// Nothing opens the screen: the row before left it on show.
TourAction alreadyOpen() {
    return {};
}

// The usual row: a screen opened by `open`, pictured once it has settled (a second), looked at a
// second and a half more, then closed by `close` (its exit) or, with no close, left to the next row.
TourStep pictured(std::string name, TourAction open, std::string screen, Probe shown, std::string picture,
                  TourAction close = {}, Probe closed = {}) {
    return {.name = std::move(name),
            .open = std::move(open),
            .screen = std::move(screen),
            .shown = std::move(shown),
            .screenshot = std::move(picture),
            .close = std::move(close),
            .closed = std::move(closed)};
}
// A tab or dialog pictured after a short look: half a second's settling, 0.6 s more.
TourStep glanced(std::string name, TourAction open, std::string screen, Probe shown, std::string picture,
                 TourAction close = {}, Probe closed = {}) {
    return pictured(std::move(name), std::move(open), std::move(screen), std::move(shown), std::move(picture),
                    std::move(close), std::move(closed))
        .timed(0.5, 0.6);
}
// A screen on the way, not pictured: 0.3 s of settling and 0.3 s more, then closed by `close` or
// left to the next row.
TourStep passing(std::string name, TourAction open, std::string screen, Probe shown, TourAction close = {},
                 Probe closed = {}) {
    return pictured(std::move(name), std::move(open), std::move(screen), std::move(shown), {}, std::move(close),
                    std::move(closed))
        .timed(0.3, 0.3);
}
} // namespace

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
        passing("limited market's list", alreadyOpen(), "limited-purchase market, or the wait for it",
                limitedMarketOrPatienceSpent)
            .timed(0.1, 0.1),
        pictured(
            "limited market", alreadyOpen(), "limited-purchase market", [] { return openLimitedMarket() != nullptr; },
            "limited_market.png", tap("shiji_layer/button_exit"), [] { return openLimitedMarket() == nullptr; })
            .onlyWhen([] { return openLimitedMarket() != nullptr; },
                      "no limited-purchase list came (the market is held back on a new account)"),
        pictured(
            "team tab", tap("btn_duiwu"), "team screen",
            [] {
                controler_team2_main_layer* layer = teamScreen();
                return layer && layer->teamNode() && tabShown(layer->teamNode()->getView());
            },
            "team_tab.png"),
        pictured(
            "formation tab", tap("tabList/tab2"), "team screen's formation tab",
            [] {
                controler_team2_main_layer* layer = teamScreen();
                return layer && layer->formationNode() && tabShown(layer->formationNode()->getView());
            },
            "formation_tab.png", tap("formation/btn_close"), [] { return teamScreen() == nullptr; }),
        // The older formation screen by its open event on the bus (nothing in the game fires it),
        // closed by its close button.
        pictured(
            "older formation screen",
            TourAction::run("btn_zhenxingTouchEvent on the bus",
                            [] { dispatchGlobaleEvent("controler_team_ui_layer", "btn_zhenxingTouchEvent"); }),
            "older formation screen", [] { return olderFormation() != nullptr; }, "legacy_formation.png",
            tap("formation_ui_layer/btn_close"), [] { return olderFormation() == nullptr; }),
        // The arena by entry 3 of the main page, on show before the idle battle comes to the
        // front; played from the entry's level. Its challenge tab, then its exit.
        pictured(
            "arena", tap("layer_zhanyi3/Button_1"), "arena screen's challenge tab",
            [] {
                UI_Arena* arena = openArena();
                return arena && arena->isVisible() && tabShown(arena->challengeTab().getView());
            },
            "arena.png", tap("arena_layer/Button_1_0_0_0"), [] { return openArena() == nullptr; })
            .onlyWhen([] { return MAIN_PLAYER().getBaseAttr().getLv() >= kArenaEntryLevel; },
                      "the role is below the arena's entry level"),
        // The guild list, from the guild button while the main page is in front (a role in a guild,
        // or below the button's level, passes it); closed by applying to the first guild, the open
        // one, whose admission push brings the own-guild layer in its place.
        pictured("guild list", tap("btn_juntuan"), "guild list's rows", guildRowsShown, "guild_list.png",
                 tap("no_guild_main_layer/ListView/btn_join"),
                 [] { return guildList() == nullptr && ownGuild() != nullptr; })
            .onlyWhen(
                [] {
                    return !MAIN_PLAYER().getGuild().isInGuild() &&
                           MAIN_PLAYER().getBaseAttr().getLv() >= kGuildButtonLevel;
                },
                "the role is in a guild already, or below the guild button's level"),
        // The own-guild layer on "信息" (there already after an admission, else by the guild
        // button's event), then "成员", then its exit.
        pictured("guild info", send("mainpage_popup_buttons2", "juntuan_touched"), "own-guild layer's info tab",
                 guildInfoShown, "guild_info.png")
            .onlyWhen(inGuildAtButtonLevel, kNoGuild),
        pictured("guild members", tap("owner_guild_main_layer/tabs/tab2"), "own-guild layer's member rows",
                 guildMembersShown, "guild_members.png", tap("owner_guild_main_layer/button_exit"),
                 [] { return ownGuild() == nullptr; })
            .onlyWhen(inGuildAtButtonLevel, kNoGuild),
        // The city war: the own-guild layer again, its "争霸" tab, the battle button; the map is
        // pictured once its reply has drawn it, then the layer's exit.
        passing("guild war tab", send("mainpage_popup_buttons2", "juntuan_touched"), "own-guild layer", guildInfoShown,
                tap("owner_guild_main_layer/tabs/tab4"), guildWarTabShown)
            .timed(0.5, 1.0)
            .onlyWhen(inGuildAtButtonLevel, kNoGuild),
        pictured("city war", tap("guild_zhengba_node/Panel2/btn_battle"), "city-war map", cityWarMapShown,
                 "city_war.png", tap("guild_battle_main_layer/button_exit"), [] { return cityWar() == nullptr; })
            .onlyWhen(inGuildAtButtonLevel, kNoGuild),
        // The running idle battle, brought to the front by the first campaign entry; its entrance
        // takes a few seconds before the picture.
        pictured(
            "idle battle", tap("layer_zhanyi1/Button_1"), "idle battle in front",
            [] { return battleShowManager().isShow(); }, "idle_battle.png")
            .timed(3, 3),
        // The bag over the battle, by the bag button's event (the battle view hides the button),
        // then the dialog of its first piece, then the bag closed by its exit.
        pictured(
            "bag", send("mainpage_popup_buttons2", "zhuangbei_touched"), "bag screen",
            [] { return openBag() != nullptr; }, "bag.png"),
        pictured("piece's dialog", tap("slot_1/button_item"), "equipment dialog", equipDialogShown,
                 "equipment_dialog.png", tap("backpack_equip_dialog/button_exit"), [] { return !equipDialogShown(); }),
        passing(
            "bag closing", alreadyOpen(), "bag screen", [] { return openBag() != nullptr; },
            tap("backpack_layer/button_exit"), [] { return openBag() == nullptr; })
            .timed(0.2, 0.5),
        // The shop by its button's event, on the recruit tab; then its recharge tab, where the
        // yuanbao pack of key 105 is bought (the server stands in for the store): the pack's
        // double badge goes when the purchase is answered.
        passing("shop", send("mainpage_popup_buttons2", "shangcheng_touched"), "shop screen",
                [] { return shopOn(UI_Market::kRecruit); })
            .timed(0.5, 0.5),
        pictured(
            "recharge tab", tap("market_layer/tab_3"), "shop's recharge tab", [] { return shopOn(UI_Market::kCharge); },
            "recharge.png"),
        passing("recharge of key 105", tap("charge_105/button_buy"), "answered recharge of key 105",
                [] { return chargeBadgeGone(105); })
            .timed(0.5, 0.5),
        // Back on recruit: a draw (paid when the day's free one is gone, from the pack just
        // bought), its five cards turned for the picture, the third card picked and confirmed;
        // the pick's items-obtained popup closed, then the shop.
        passing("recruit tab", tap("market_layer/tab_1"), "shop's recruit tab, its draw buttons ready",
                [] { return shopOn(UI_Market::kRecruit) && drawReady(); })
            .timed(0.2, 0.2),
        pictured("draw", tap("panel_zhaomu/button_draw"), "five turned cards", cardsTurned, "recruit_cards.png"),
        passing("pick", tap("panel_zhaomu/card_3"), "third card picked",
                [] { return picked() == std::optional<int>(3); })
            .timed(0.2, 0.3),
        passing(
            "pick's confirm", tap("panel_zhaomu/button_ok"), "granted pick, the cards turned back",
            [] { return drawReady() && noticeShows("goods_get"); }, tap("goods_get/button_exit"),
            [] { return !noticeShows("goods_get"); })
            .timed(0.5, 1),
        passing(
            "shop closing", alreadyOpen(), "shop screen", [] { return openShop() != nullptr; },
            tap("market_layer/button_exit"), [] { return openShop() == nullptr; })
            .timed(0.2, 0.3),
        // The older item screen through its door, closed by its exit button.
        pictured(
            "older item screen", TourAction::run("goodsSystem open()", [] { tourGoods().open(); }), "older item screen",
            [] { return tourGoods().openScreen() != nullptr; }, "legacy_items.png", tap("goods_layer/button_exit"),
            [] { return tourGoods().openScreen() == nullptr; }),
        // The older equipment screen by its open event on the first piece, closed by its exit button.
        pictured(
            "older equipment screen",
            TourAction::run("openequip {target, guid} on the bus",
                            [] { dispatchGlobaleEvent("model_equipManager", "openequip", firstPieceOnList()); }),
            "older equipment screen", [] { return openEquip() != nullptr; }, "legacy_equipment.png",
            tap("equip_layer/button_exit"), [] { return openEquip() == nullptr; }),
        // The older shop through a system of the tour's own, closed by its exit; the system let go.
        pictured(
            "older shop",
            TourAction::run("legacy marketSystem open()",
                            [] {
                                tourOlderShopSlot() = std::make_unique<legacy::marketSystem>();
                                tourOlderShopSlot()->open();
                            }),
            "older shop", [] { return olderShop() != nullptr; }, "legacy_shop.png", tap("market_layer/button_exit"),
            [] {
                if (olderShop())
                    return false;
                tourOlderShopSlot().reset();
                return true;
            }),
        // The main page again, the battle view put back behind it: the activity and missions buttons
        // ask for their screens' data, whose replies open them.
        passing("main page", send("battleshowlayer", "event_hide"), "main page without the battle view",
                [] { return !battleShowManager().isShow(); })
            .timed(0.2, 0.5),
        pictured(
            "sign-in", tap("btn_huodong"), "activity screen", [] { return openActivity() != nullptr; }, "signin.png",
            tap("huodong_layer/button_exit"), [] { return openActivity() == nullptr; }),
        // The older activity screen: an older system of the tour's own made before the activity
        // button, whose listener opens the older screen over the live one on the same reply; both
        // closed by their exits, then the older system let go.
        passing("older activity system",
                TourAction::run("legacy huodongSystem made",
                                [] { tourOlderActivitySlot() = std::make_unique<legacy::huodongSystem>(); }),
                "older activity system", [] { return tourOlderActivitySlot() != nullptr; })
            .timed(0.2, 0.2),
        pictured(
            "older activity screen", tap("btn_huodong"), "older activity screen over the live one",
            [] { return olderActivity() != nullptr && openActivity() != nullptr; }, "legacy_activity.png",
            tap("legacy_huodong_layer/button_exit"), [] { return olderActivity() == nullptr; }),
        passing(
            "activity screen under the older one", alreadyOpen(), "activity screen",
            [] { return openActivity() != nullptr; }, tap("huodong_layer/button_exit"),
            [] {
                if (openActivity())
                    return false;
                tourOlderActivitySlot().reset();
                return true;
            })
            .timed(0.2, 0.2),
        pictured(
            "missions", tap("btn_renwu"), "mission screen", [] { return openMissions() != nullptr; }, "missions.png",
            tap("mission_layer/button_exit"), [] { return openMissions() == nullptr; }),
        // The welfare screen from its button while the main page is in front, closed by its exit.
        pictured(
            "welfare", tap("btn_fuli"), "welfare screen", [] { return openWelfare() != nullptr; }, "welfare.png",
            tap("fuli_layer/button_exit"), [] { return openWelfare() == nullptr; }),
        // The hero collection by the hero button (its fragment reply opens it), on its heroes tab;
        // then the first hero's view button, which leaves it for the hero upgrade screen, closed
        // by its exit.
        pictured(
            "hero collection", tap("btn_wujiang"), "hero collection's heroes tab",
            [] {
                UI_Wujiang* screen = openCollection();
                return screen && screen->displayMode() == UI_Wujiang::kHeroes && screen->pageCount() > 0;
            },
            "hero_collection.png"),
        pictured(
            "hero upgrade", tap("wujiang_layer/pageview/btn_ck"), "hero upgrade screen",
            [] { return openUpgrade() != nullptr && openCollection() == nullptr; }, "hero_upgrade.png"),
        // Its awakening tab, then the exit.
        pictured(
            "hero awakening", tap("wujiangup_layer/tab_juexing"), "hero upgrade's awakening page",
            [] { return openUpgrade() != nullptr && openUpgrade()->shownPage() == 2; }, "hero_awaken.png",
            tap("wujiangup_layer/button_exit"), [] { return openUpgrade() == nullptr; }),
        // The smelting screen: its one-key heroes fill the slots (the smelting guide has smelted
        // the spare pieces of a new role), then tab 3 asks for the exchange shop, whose reply
        // shows it.
        passing("smelting", tap("btn_ronglian"), "smelting screen", [] { return openSmelting() != nullptr; })
            .timed(0.5, 1.0),
        pictured(
            "smelting one-key heroes", tap("ronglian_layer/Button_1"), "smelting slots filled",
            [] { return openSmelting() && openSmelting()->ronglian()->mode() == ronglian_view::kHeroes; },
            "smelting.png"),
        // A slot opens the picker; its hero tab shows the slots' heroes ticked; one entry is
        // tapped, then the exit.
        passing("picker", tap("ronglian_layer/icon_node_0/Panel_1"), "picker", [] { return openPicker() != nullptr; }),
        pictured(
            "picker hero tab", tap("choose_layer/tab_2"), "picker's hero tab",
            [] { return openPicker() && openPicker()->displayMode() == choose::kHeroTab; }, "picker.png"),
        passing(
            "picker choice", tap("choose_layer/PageView_1/main_layout/main_layout"), // a hero page's first entry
            "picker's first entry changed",
            [] { return openPicker() && !openPicker()->checkData().empty() && openPicker()->checkData()[0] == 0; },
            tap("choose_layer/button_exit"), [] { return openPicker() == nullptr; }),
        pictured(
            "exchange shop", tap("ronglian_layer/tab_chongzhu"), "exchange shop",
            [] { return openSmelting() && openSmelting()->currentTab() == 3; }, "exchange_shop.png",
            tap("ronglian_layer/button_exit"), [] { return openSmelting() == nullptr; }),
        // The hiring screen by the main page's hire button, on its own hire panel; then its
        // hireling list's first page, closed by the list's close button.
        passing("hiring", tap("btn_guyong"), "hiring screen",
                [] { return openHiring() != nullptr && openHiring()->current() == 1; })
            .timed(0.5, 0.5),
        pictured("hireling list", tap("guyong_system_main_layer/tab2"), "hireling list with its first page",
                 hirelingsShown, "hiring.png", tap("yongjun_list/btn_close"), [] { return openHiring() == nullptr; }),
        // The rankings by the main page's ranking entry, on the power board.
        pictured("rankings", send("controler_mainpage_zhanyi2_layer", "zhanyi_touched"),
                 "rankings screen with the power board", boardShown, "rankings.png",
                 tap("rank_system_main_layer/btn_close"), [] { return openRankings() == nullptr; }),
        // The peerage screen by the main page's title button.
        pictured(
            "peerage", send("mainpage_popup_buttons2", "juewei_touched"), "peerage screen",
            [] { return openPeerage() != nullptr; }, "peerage.png", tap("juewei_layer/button_exit"),
            [] { return openPeerage() == nullptr; }),
        pictured(
            "mail", tap("btn_youjian"), "mail screen", [] { return openMail() != nullptr; }, "mail.png",
            tap("mail_layer/button_exit"), [] { return openMail() == nullptr; }),
        // The settings looked at and closed by their exit button, never logging out.
        pictured(
            "settings", tap("btn_shezhi"), "settings screen", [] { return openSettings() != nullptr; }, "settings.png",
            tap("setting_layer/button_exit"), [] { return openSettings() == nullptr; }),
        pictured(
            "friends", tap("btn_haoyou"), "friends screen", [] { return openFriends() != nullptr; }, "friends.png",
            tap("friends_layer/button_exit"), [] { return openFriends() == nullptr; }),
        pictured(
            "encounters", tap("btn_zhuXian"), "encounter screen", [] { return openEncounters() != nullptr; },
            "encounter.png", tap("qiyu_layer/button_exit"), [] { return openEncounters() == nullptr; }),
        pictured(
            "reports", tap("btn_zhanbao"), "event-report list", [] { return openReports() != nullptr; }, "reports.png",
            tap("notify_layer/button_exit"), [] { return openReports() == nullptr; }),
        // The older hero screen by the level-up shortcut's event on the first hero, on its
        // level-up tab; then its list on all factions, closed by its exit button.
        passing("older hero screen",
                TourAction::run("btn_wuJiang_shengjiTouchEvent {heroGUID} on the bus",
                                [] {
                                    dispatchGlobaleEvent("controler_team_heroinfo_node",
                                                         "btn_wuJiang_shengjiTouchEvent", firstHeroShortcut());
                                }),
                "older hero screen on its level-up tab",
                [] { return openHeroes() != nullptr && openHeroes()->target() == "武将升级"; })
            .timed(0.2, 0.5),
        pictured(
            "older hero screen, all factions", tap("heros_main_layer/country_5"),
            "older hero screen's level-up tab over all factions",
            [] { return openHeroes() != nullptr && openHeroes()->conventional()->country() == 5; }, "legacy_heroes.png",
            tap("heros_main_layer/button_exit"), [] { return openHeroes() == nullptr; }),
        // The older friends, mail and mission screens through their doors (the main page's buttons
        // brought their state above), each closed by its exit button.
        pictured(
            "older friends screen",
            TourAction::run("older friendsSystem open()", [] { tourDoor<legacy::friendsSystem>().open(); }),
            "older friends screen", [] { return tourDoorShown<legacy::friendsSystem>(); }, "legacy_friends.png",
            tap("friends_layer/button_exit"), [] { return tourDoorClosed<legacy::friendsSystem>(); }),
        pictured(
            "older mail screen",
            TourAction::run("youjian_touched to an older mailSystem",
                            [] {
                                tourDoor<legacy::mailSystem>();
                                dispatchGlobaleEvent("mainpage_popup_buttons2", "youjian_touched");
                            }),
            "older mail screen", [] { return tourDoorShown<legacy::mailSystem>(); }, "legacy_mail.png",
            tap("mail_layer/button_exit"), [] { return tourDoorClosed<legacy::mailSystem>(); }),
        pictured(
            "older mission screen",
            TourAction::run("older missionSystem open()", [] { tourDoor<legacy::missionSystem>().open(); }),
            "older mission screen", [] { return tourDoorShown<legacy::missionSystem>(); }, "legacy_missions.png",
            tap("mission_layer/button_exit"), [] { return tourDoorClosed<legacy::missionSystem>(); }),
        // The older campaign map through its door, closed by its exit (the main page's layers back).
        pictured(
            "older campaign map", TourAction::run("zhanyiSystem event_create", [] { openTourCampaign(); }),
            "older campaign map", [] { return tourCampaignSlot() && tourCampaignSlot()->map() != nullptr; },
            "legacy_campaign.png", tap("ui_zhanyi/exit"), tourCampaignClosed),
        // The dialogs and tabs the rows above leave unpictured, each opened as a player opens it and
        // closed again, each looked at briefly. The shop's goods and VIP tabs.
        passing("shop again", send("mainpage_popup_buttons2", "shangcheng_touched"), "shop screen",
                [] { return openShop() != nullptr; }),
        glanced(
            "shop's goods tab", tap("market_layer/tab_2"), "shop's goods tab", [] { return shopOn(UI_Market::kGoods); },
            "shop_goods.png"),
        glanced(
            "shop's VIP tab", tap("market_layer/tab_4"), "shop's VIP tab", [] { return shopOn(UI_Market::kVip); },
            "shop_vip.png", tap("market_layer/button_exit"), [] { return openShop() == nullptr; }),
        // The bag's item and fragment tabs and its filter dialog; then the equipment dialog of the
        // first piece on its strengthen and wash views, and of the first red piece on its rank-up
        // view.
        passing("bag again", send("mainpage_popup_buttons2", "zhuangbei_touched"), "bag screen",
                [] { return openBag() != nullptr; }),
        glanced(
            "bag's item tab", tap("backpack_layer/tab_daoju"), "bag's item tab",
            [] { return bagOn(UI_Backpack::kGoods); }, "bag_items.png"),
        glanced(
            "bag's fragment tab", tap("backpack_layer/tab_shenqi"), "bag's fragment tab",
            [] { return bagOn(UI_Backpack::kFragment); }, "bag_fragments.png"),
        passing("bag's equipment tab", tap("backpack_layer/tab_zhuangbei"), "bag's equipment tab",
                [] { return bagOn(UI_Backpack::kEquip); }),
        glanced(
            "filter dialog", tap("backpack_layer/button_screen"), "equipment filter dialog",
            [] { return noticeShows("equip_screen"); }, "bag_filter.png", tap("equip_screen/Button_10"),
            [] { return !noticeShows("equip_screen"); }),
        passing("piece's dialog again", tap("slot_1/button_item"), "equipment dialog",
                [] { return equipDialogOn(backpack_equip_dialog::View::Main); }),
        glanced(
            "strengthen view", tap("backpack_equip_dialog/button_qianghua"), "equipment dialog's strengthen view",
            [] { return equipDialogOn(backpack_equip_dialog::View::Strengthen); }, "equipment_strengthen.png",
            tap("backpack_equip_dialog/button_back"), [] { return equipDialogOn(backpack_equip_dialog::View::Main); }),
        glanced(
            "wash view", tap("backpack_equip_dialog/button_xilian"), "equipment dialog's wash view",
            [] { return equipDialogOn(backpack_equip_dialog::View::Wash); }, "equipment_wash.png",
            tap("backpack_equip_dialog/button_exit"), [] { return !equipDialogShown(); }),
        // The rank-up view of the first red piece (its button shows for a red piece only).
        passing("red piece's dialog", TourAction::tapFound("the slot of the first red piece", redPieceSlot),
                "equipment dialog of a red piece", redPieceDialogShown)
            .onlyWhen([] { return !redPieceSlot().empty(); }, kNoRedPiece),
        glanced(
            "rank-up view", tap("backpack_equip_dialog/button_shengjie"), "equipment dialog's rank-up view",
            [] { return equipDialogOn(backpack_equip_dialog::View::Upgrade); }, "equipment_rankup.png",
            tap("backpack_equip_dialog/button_exit"), [] { return !equipDialogShown(); })
            .onlyWhen(redPieceDialogShown, kNoRedPiece),
        passing(
            "bag closing again", alreadyOpen(), "bag screen", [] { return openBag() != nullptr; },
            tap("backpack_layer/button_exit"), [] { return openBag() == nullptr; })
            .timed(0.2, 0.3),
        // The welfare screen's monthly-card and supply tabs.
        passing("welfare again", tap("btn_fuli"), "welfare screen", [] { return openWelfare() != nullptr; }),
        glanced(
            "monthly-card tab", tap("fuli_layer/tab_2"), "welfare screen's monthly-card tab",
            [] { return openWelfareOn(UI_Fuli::kMonthly) != nullptr; }, "welfare_monthly.png"),
        glanced(
            "supply tab", tap("fuli_layer/tab_3"), "welfare screen's supply tab",
            [] { return openWelfareOn(UI_Fuli::kBuji) != nullptr; }, "welfare_supply.png",
            tap("fuli_layer/button_exit"), [] { return openWelfare() == nullptr; }),
        // The rankings' level and silver boards.
        passing("rankings again", send("controler_mainpage_zhanyi2_layer", "zhanyi_touched"),
                "rankings screen with the power board", [] { return boardOn(1); }),
        pictured(
            "level board", tap("rank_system_main_layer/tabList/tab2"), "rankings' level board",
            [] { return boardOn(2); }, "rankings_level.png")
            .timed(0.5, 1.0),
        pictured(
            "silver board", tap("rank_system_main_layer/tabList/tab3"), "rankings' silver board",
            [] { return boardOn(3); }, "rankings_silver.png", tap("rank_system_main_layer/btn_close"),
            [] { return openRankings() == nullptr; })
            .timed(0.5, 1.0),
        // The own guild's tech tab.
        passing("guild again", send("mainpage_popup_buttons2", "juntuan_touched"), "own-guild layer's info tab",
                guildInfoShown)
            .onlyWhen(inGuildAtButtonLevel, kNoGuild),
        glanced("guild tech tab", tap("owner_guild_main_layer/tabs/tab3"), "own-guild layer's tech rows",
                guildTechShown, "guild_tech.png", tap("owner_guild_main_layer/button_exit"),
                [] { return ownGuild() == nullptr; })
            .onlyWhen(inGuildAtButtonLevel, kNoGuild),
        // The bag's item dialog on the first sellable item, then its sale dialog; the item dialog
        // again on the first usable item, then its use dialog; each closed by its exit, selling and
        // using nothing. Then the equipment dialog's wash view, where the swap button trades the
        // first piece's two attack bonuses, pictured once the reply has redrawn them.
        passing("bag for its dialogs", send("mainpage_popup_buttons2", "zhuangbei_touched"), "bag screen",
                [] { return openBag() != nullptr; }),
        passing("bag's item tab for its dialogs", tap("backpack_layer/tab_daoju"), "bag's item tab",
                [] { return bagOn(UI_Backpack::kGoods); }),
        glanced(
            "item dialog",
            TourAction::tapFound("the slot of the first sellable item", [] { return itemSlot(sellable); }),
            "item dialog", [] { return dialogOpen("backpack_goods_dialog"); }, "bag_item_dialog.png"),
        glanced(
            "sale dialog", tap("backpack_goods_dialog/button_sale"), "sale dialog",
            [] { return dialogOpen("backpack_goods_sale_dialog") && !noticeShows("backpack_goods_dialog"); },
            "bag_sale_dialog.png", tap("backpack_goods_sale_dialog/button_exit"),
            [] { return !noticeShows("backpack_goods_sale_dialog"); }),
        passing("item dialog of a usable item",
                TourAction::tapFound("the slot of the first usable item", [] { return itemSlot(usable); }),
                "item dialog", [] { return dialogOpen("backpack_goods_dialog"); }),
        glanced(
            "use dialog", tap("backpack_goods_dialog/button_use"), "use dialog",
            [] { return dialogOpen("backpack_goods_use_dialog") && !noticeShows("backpack_goods_dialog"); },
            "bag_use_dialog.png", tap("backpack_goods_use_dialog/button_exit"),
            [] { return !noticeShows("backpack_goods_use_dialog"); }),
        passing("bag's equipment tab for the swap", tap("backpack_layer/tab_zhuangbei"), "bag's equipment tab",
                [] { return bagOn(UI_Backpack::kEquip); }),
        passing("piece's dialog for the swap", tap("slot_1/button_item"), "equipment dialog",
                [] { return equipDialogOn(backpack_equip_dialog::View::Main); }),
        passing("wash view for the swap", tap("backpack_equip_dialog/button_xilian"), "equipment dialog's wash view",
                [] { return equipDialogOn(backpack_equip_dialog::View::Wash); }),
        glanced("attack swap", tap("backpack_equip_dialog/button_swap"),
                "equipment dialog with its attack bonuses swapped", bonusesSwapped, "equipment_swap.png",
                tap("backpack_equip_dialog/button_exit"), [] { return !equipDialogShown(); })
            .onlyWhen(noteBonusesBeforeSwap),
        passing(
            "bag closing after its dialogs", alreadyOpen(), "bag screen", [] { return openBag() != nullptr; },
            tap("backpack_layer/button_exit"), [] { return openBag() == nullptr; })
            .timed(0.2, 0.3),
        // The friends screen's first friend: the friend dialog, then its mail button's
        // mail-to-player dialog, each closed by its exit, sending nothing; then the screen's exit.
        passing("friends for the friend dialog", tap("btn_haoyou"), "friends screen",
                [] { return openFriends() != nullptr; })
            .timed(0.5, 0.5),
        glanced(
            "friend dialog", tap("friends_layer/button_ck"), "friend dialog",
            [] { return dialogOpen("friends_dialog"); }, "friend_dialog.png"),
        glanced(
            "mail-to-player dialog", tap("friends_dialog/button_mail"), "mail-to-player dialog",
            [] { return dialogOpen("friends_send_mail"); }, "mail_to_player.png", tap("friends_send_mail/button_exit"),
            [] { return !noticeShows("friends_send_mail"); }),
        passing(
            "friend dialog closing", alreadyOpen(), "friend dialog", [] { return dialogOpen("friends_dialog"); },
            tap("friends_dialog/button_exit"), [] { return !noticeShows("friends_dialog"); })
            .timed(0.2, 0.2),
        passing(
            "friends closing after the friend dialog", alreadyOpen(), "friends screen",
            [] { return openFriends() != nullptr; }, tap("friends_layer/button_exit"),
            [] { return openFriends() == nullptr; })
            .timed(0.2, 0.2),
        // The event-report list with the role's reports.
        glanced("event reports", tap("btn_zhanbao"), "event-report list with its rows", reportRowsShown,
                "report_rows.png", tap("notify_layer/button_exit"), [] { return openReports() == nullptr; })
            .onlyWhen([] { return !MAIN_PLAYER().notifyManager.data.empty(); }, kNoReport),
        // The own guild's "争霸" tab, its city-war map, the city popup of 洛阳 and the seat popup of
        // its first seat; each popup closed by its exit, then the map's exit.
        passing("guild for the war tab", send("mainpage_popup_buttons2", "juntuan_touched"),
                "own-guild layer's info tab", guildInfoShown)
            .onlyWhen(inGuildAtButtonLevel, kNoGuild),
        glanced("city-war tab", tap("owner_guild_main_layer/tabs/tab4"), "own-guild layer's city-war tab",
                guildWarTabShown, "guild_war_tab.png")
            .onlyWhen(inGuildAtButtonLevel, kNoGuild),
        passing("city-war map for its popups", tap("guild_zhengba_node/Panel2/btn_battle"), "city-war map",
                cityWarMapShown)
            .timed(0.5, 0.5)
            .onlyWhen(inGuildAtButtonLevel, kNoGuild),
        pictured("city popup", tap("cityLayer/city2/btn_icon"), "city popup of 洛阳 with its seats", cityPopupShown,
                 "city_popup.png")
            .timed(0.6, 0.6)
            .onlyWhen(inGuildAtButtonLevel, kNoGuild),
        pictured("seat popup", tap("guild_battle_city_info_node/playerList/btn_look"), "seat popup of the first seat",
                 seatPopupShown, "seat_popup.png", tap("guild_battle_look_pos_info_node/button_exit"),
                 [] { return !seatPopupShown(); })
            .timed(0.6, 0.6)
            .onlyWhen(inGuildAtButtonLevel, kNoGuild),
        passing("city popup closing", alreadyOpen(), "city popup", cityPopupShown,
                tap("guild_battle_city_info_node/button_exit"),
                [] { return cityWar() && cityWar()->cityInfo() == nullptr; })
            .timed(0.2, 0.2)
            .onlyWhen(inGuildAtButtonLevel, kNoGuild),
        passing("city war closing", alreadyOpen(), "city-war map", cityWarMapShown,
                tap("guild_battle_main_layer/button_exit"), [] { return cityWar() == nullptr; })
            .timed(0.2, 0.2)
            .onlyWhen(inGuildAtButtonLevel, kNoGuild),
        // The idle battle in front again, where the tour found it.
        passing("idle battle again", send("battleshowlayer", "event_show"), "idle battle in front",
                [] { return battleShowManager().isShow(); })
            .timed(0.2, 0.5),
    };
    return steps;
}

} // namespace app
