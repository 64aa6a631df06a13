#pragma once
// How the self-playing player's tour (AutoPlayTour.cpp) finds what its rows wait for: each
// screen system's open screen, whether a screen, tab or dialog is on show as the player sees it,
// the bag slot a tap goes to, and the tour's own doors to the older screens that nothing in the
// game opens (each kept here until its screen has closed; resetTourScreens() lets them go).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/commonLib/Value.h"
#include "app/public/itemsCfg.h"
#include "app/views/dialogs/EquipDialog.h"
#include "app/views/gameWorld/arena/UI_Arena.h"
#include "app/views/gameWorld/backpack/UI_Backpack.h"
#include "app/views/gameWorld/choose/UI_Choose.h"
#include "app/views/gameWorld/equip/UI_Equip.h"
#include "app/views/gameWorld/formation/controler_UILayer/controler_formation_ui_layer.h"
#include "app/views/gameWorld/friends2/UI_Friends.h"
#include "app/views/gameWorld/fuli/UI_Fuli.h"
#include "app/views/gameWorld/goods/goodsSystem.h"
#include "app/views/gameWorld/guild/controler_no_guild_main_layer.h"
#include "app/views/gameWorld/guild/guild_battle/controler_guild_battle_main_layer.h"
#include "app/views/gameWorld/guild/owner_guild/controler_owner_guild_main_layer.h"
#include "app/views/gameWorld/guyong/controler_guyong_system_main_layer.h"
#include "app/views/gameWorld/heros/UI_Hero.h"
#include "app/views/gameWorld/huodong/UI_Huodong.h"
#include "app/views/gameWorld/huodong/huodongSystem.h"
#include "app/views/gameWorld/huodong2/UI_Huodong.h"
#include "app/views/gameWorld/juewei/UI_Juewei.h"
#include "app/views/gameWorld/mail2/UI_Mail.h"
#include "app/views/gameWorld/market/UI_Market.h"
#include "app/views/gameWorld/market/marketSystem.h"
#include "app/views/gameWorld/market2/UI_Market.h"
#include "app/views/gameWorld/mission2/UI_Mission.h"
#include "app/views/gameWorld/notify/UI_Notify.h"
#include "app/views/gameWorld/qiyu/UI_Qiyu.h"
#include "app/views/gameWorld/ranking/UI_Ranking.h"
#include "app/views/gameWorld/ronglian/UI_Ronglian.h"
#include "app/views/gameWorld/setting/UI_Setting.h"
#include "app/views/gameWorld/shiji/UI_Shiji.h"
#include "app/views/gameWorld/team2/controler_team2_main_layer.h"
#include "app/views/gameWorld/wujiang/UI_Wujiang.h"
#include "app/views/gameWorld/wujiangup/UI_Wujiangup.h"
#include "app/views/gameWorld/zhanyi/zhanyiSystem.h"

namespace engine {
class Node;
}

namespace app::tour {

controler_team2_main_layer* teamScreen();
bool tabShown(engine::Node* view);
UI_Equip* openEquip();
// The older equipment screen's door: its list tab on the player's first piece.
Value firstPieceOnList();
UI_Hero* openHeroes();
// The older hero screen's door: the level-up shortcut's payload for the first held hero.
Value firstHeroShortcut();
UI_Backpack* openBag();
UI_Market* openShop();
bool shopOn(int tab);
// The recharge row of product `key` without its double badge: its first purchase was answered.
bool chargeBadgeGone(int key);
// The main page's guild button answers from this level on (below it, a toast).
inline constexpr int64_t kGuildButtonLevel = 25;
inline constexpr const char* kNoGuild = "the role is in no guild, or below the guild button's level";
// The second run's server is a new one: the first run's reports went with the server that kept them.
inline constexpr const char* kNoReport = "the role holds no event report (the server keeps its reports while it runs)";
// The rank-up view opens for a red piece only; the server gives one at the login of a role whose
// guides are through (tools/run's devserver --red-piece), so a new account's run has none left.
inline constexpr const char* kNoRedPiece =
    "the role holds no red piece (the server gives one at the login of a role past its guides)";
// The guild list's layer with its first rows.
controler_no_guild_main_layer* guildList();
bool guildRowsShown();
controler_owner_guild_main_layer* ownGuild();
bool inGuildAtButtonLevel();
// The info tab drawn from an info reply (its member count written).
bool guildInfoShown();
// The own-guild layer's "争霸" tab in front.
bool guildWarTabShown();
// The city-war layer, its map drawn from the map reply.
controler_guild_battle_main_layer* cityWar();
bool cityWarMapShown();
bool guildMembersShown();
UI_Huodong* openActivity();
UI_Mail* openMail();
UI_Setting* openSettings();
UI_Friends* openFriends();
UI_Mission* openMissions();
UI_Fuli* openWelfare();
UI_Shiji* openLimitedMarket();
// The limited-purchase market on show, or the few seconds the tour waits at its start for the
// list the server pushes after the initial data spent (the first look starts them).
bool limitedMarketOrPatienceSpent();
UI_Wujiang* openCollection();
UI_Wujiangup* openUpgrade();
UI_Ronglian* openSmelting();
UI_Choose* openPicker();
UI_Ranking* openRankings();
// The rankings screen with its first board's rows on view.
bool boardShown();
// The board of tab n with its rows on view.
bool boardOn(int tab);
controler_guyong_system_main_layer* openHiring();
// The hireling list on view with its first page's rows.
bool hirelingsShown();
UI_Juewei* openPeerage();
UI_Notify* openReports();
UI_Qiyu* openEncounters();
// A view of that name on the notice layer of the running scene.
bool noticeShows(const char* name);
bool equipDialogShown();
// The equipment dialog on the notice layer on that view.
bool equipDialogOn(backpack_equip_dialog::View view);
bool bagOn(UI_Backpack::Mode mode);
UI_Fuli* openWelfareOn(int tab);
// A dialog of that name on the notice layer, not closing.
bool dialogOpen(const char* name);
// The slot of the bag's item tab, on its first page, of the first item held that `fits`
// ("slot_3/button_item"); empty when the tab is not on show or holds no such item there.
std::string itemSlot(bool (*fits)(const ItemRow&));
bool sellable(const ItemRow& row);
bool usable(const ItemRow& row);
// The attack bonuses of the piece the equipment dialog holds, noted as they stand when the swap
// row comes (always true: the row is played); the swap has been answered once they have traded
// places.
bool noteBonusesBeforeSwap();
bool bonusesSwapped();
// The slot of the bag's equipment tab, on its first page, of the first red piece shown
// ("slot_2/button_item"); empty when the tab is not on show or shows no red piece there.
std::string redPieceSlot();
// The equipment dialog holds a red piece, on its main view.
bool redPieceDialogShown();
// The city-war layer's city popup with its seat rows, and its seat popup.
bool cityPopupShown();
bool seatPopupShown();
bool reportRowsShown();
// The own-guild layer's "科技" tab in front with its rows.
bool guildTechShown();
// The recruit tab's picked card, if any.
std::optional<int> picked();
// The draw buttons on show and enabled: no result on show, the cards back.
bool drawReady();
// The five cards of a result face up with their labels.
bool cardsTurned();
UI_Arena* openArena();
// The older item screen's system of the tour's own: nothing in the game opens that screen.
goodsSystem& tourGoods();
// The older shop's and the older activity screen's systems of the tour's own, each let go (with
// its listener) once its screen has closed.
std::unique_ptr<legacy::marketSystem>& tourOlderShopSlot();
std::unique_ptr<legacy::huodongSystem>& tourOlderActivitySlot();
legacy::UI_Market* olderShop();
legacy::UI_Huodong* olderActivity();
controler_formation_ui_layer* olderFormation();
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
std::unique_ptr<zhanyiSystem>& tourCampaignSlot();
void openTourCampaign();
bool tourCampaignClosed();

} // namespace app::tour
