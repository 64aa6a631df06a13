#pragma once
// The idle battle's bottom bar (`UI_BattleOnhook_Bottom`, layout battle_ui_bottom): the exit,
// info (with the idle win rate), quick-combat and level buttons, and the level list that slides
// out with one card per open idle level, its slider and the boss challenges left. The idle
// controller builds it, adds the cards and relays its buttons' events; the bar itself listens to
// nothing on the bus.
#include <memory>
#include <string>

#include "app/public/WarCfg.h"
#include "app/views/battlefield/OnhookPopups.h"
#include "engine/core/Node.h"
#include "engine/layout/Timeline.h"

namespace engine::ui {
class Button;
class ScrollView;
class Slider;
class Text;
} // namespace engine::ui

namespace app {

class UI_OnhookLevel_item;

inline constexpr const char* kOnhookBottomLayout = "ui_instance/battlefield/battle_ui_bottom";

class UI_BattleOnhook_Bottom : public engine::Node, public OnhookBottomBar {
public:
    static constexpr float interval = 10;

    UI_BattleOnhook_Bottom();
    static std::shared_ptr<UI_BattleOnhook_Bottom> create() { return std::make_shared<UI_BattleOnhook_Bottom>(); }
    std::string_view typeName() const override { return "UI_BattleOnhook_Bottom"; }

    engine::NodePtr view() override { return shared_from_this(); }
    // A new card for the level, placed after the last one and tagged with its key.
    OnhookLevelCardPtr addLevelItem(const WarLevelRow& row) override;
    // Sizes the list to its cards; mark "start" scrolls to the idle card, "add" to the right end.
    void resetLevelListShowInfo(OnhookLevelCard* onhookCard, const std::string& mark) override;
    void setShowLevelPercent(float percent);
    void jumpToOnhookLevel(UI_OnhookLevel_item* card);
    void setWinFficiency(int64_t percent) override;
    void setBossChallenge(int64_t left) override;
    void setRevertTime(int64_t) {}
    void Effect_ShowLevelList() override;
    void Effect_HideLevelList() override;
    void updateGuidePos() override;
    void exit() { removeFromParent(); }

    // The card of a level key in the list, or null.
    UI_OnhookLevel_item* cardOf(int64_t key) const;

    void onEnterTransitionDidFinish() override;

    float innerWidth = 0, innerHeight = 0, itemunit_w = 0;
    float current_x = 0, current_y = 0;
    float Container_w = 0;
    engine::NodePtr root;
    engine::ui::Button *close = nullptr, *info = nullptr, *quickcombat = nullptr, *level = nullptr;
    engine::ui::Text *infoText = nullptr, *bossvaluse = nullptr;
    engine::Node* levellistnode = nullptr;
    engine::ui::Slider* level_slider = nullptr;
    engine::ui::ScrollView* level_list = nullptr;
    engine::TimelinePtr timeline;

private:
    void wireButtons();
};

} // namespace app
