#pragma once
// What the idle battle controller (Control_Onhook) needs of the idle views: the bottom bar with
// its level cards (UI_BattleOnhook_Bottom, UI_OnhookLevel_item) and the four idle popups
// (UI_Onhook_Info, UI_Onhook_offline, UI_Onhook_quickcombat, UI_Onhook_sell).
//
// Each create function builds its view and fills it (UpdateShowData) but neither places it nor
// adds it to a layer: the controller or the battle manager does that, so a popup is filled
// before its enter notification comes. A view that cannot be made gives null (logged); the
// caller then shows nothing.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Node.h"

namespace app {

struct WarLevelRow;
struct IdleResultRecord;

// One level card of the bar's list; its tag is its level key.
class OnhookLevelCard {
public:
    virtual ~OnhookLevelCard() = default;
    virtual int64_t levelKey() const = 0;
    // Reads the idle model again: idle button or prompt, challenge or sweep, award box.
    virtual void refresh() = 0;
};
using OnhookLevelCardPtr = std::shared_ptr<OnhookLevelCard>;

// The idle bottom bar. Its buttons fire ("onhook", "closeonhook" | "create_info" |
// "create_quickcombat" | "ui_operation_level"); its cards fire ("onhook", "getaward", {key}) and
// hand their boss challenges to the request scheduler.
class OnhookBottomBar {
public:
    virtual ~OnhookBottomBar() = default;
    // The display object the controller adds to the battle view's UI layer.
    virtual engine::NodePtr view() = 0;
    // A new card filled from the row, at the right end of the list.
    virtual OnhookLevelCardPtr addLevelItem(const WarLevelRow& row) = 0;
    // mark "start": the list scrolls to the idle card (or stays at its start without one);
    // mark "add": the list grows and scrolls to its right end.
    virtual void resetLevelListShowInfo(OnhookLevelCard* idleCard, const std::string& mark) = 0;
    // The info button's text: "胜率" v "%".
    virtual void setWinFficiency(int64_t percent) = 0;
    // The boss challenges left today.
    virtual void setBossChallenge(int64_t left) = 0;
    virtual void Effect_ShowLevelList() = 0;
    virtual void Effect_HideLevelList() = 0;
    // Publishes the bar's and the first cards' rectangles to the newbie guide.
    virtual void updateGuidePos() = 0;
};
using OnhookBottomBarPtr = std::shared_ptr<OnhookBottomBar>;

// UI_BattleOnhook_Bottom, empty (no cards yet).
OnhookBottomBarPtr createOnhookBottomBar();
// UI_Onhook_Info filled from the idle model.
engine::NodePtr createOnhookInfoPopup();
// UI_Onhook_offline: viewtype 0 the offline summary ("离线战斗信息"), any other the quick-combat
// summary ("快速战斗信息").
engine::NodePtr createOnhookSummaryPopup(int viewtype, const IdleResultRecord& data);
// UI_Onhook_quickcombat for payment type 0 (yuanbao out of the day's allowance) or 1 (a token).
engine::NodePtr createOnhookQuickCombatPopup(int64_t resultType);
// UI_Onhook_sell with the model's four choices ticked.
engine::NodePtr createOnhookSellPopup();

} // namespace app
