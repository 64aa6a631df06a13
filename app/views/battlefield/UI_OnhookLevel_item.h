#pragma once
// One idle level's card in the idle bar's level list (`UI_OnhookLevel_item`, layout levelitem):
// the level's name, its boss reward, the button that makes it the idle level (or the mark that it
// is), the boss challenge or the sweep, and the award box while the level's pass reward waits.
// The card's tag is its level key.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/public/WarCfg.h"
#include "app/views/battlefield/OnhookPopups.h"
#include "engine/core/Node.h"

namespace engine::ui {
class Button;
class Text;
} // namespace engine::ui

namespace app {

class IconBase;

inline constexpr const char* kLevelItemLayout = "ui_instance/battlefield/levelitem";
inline constexpr const char* kAwardBoxSheet = "ui_image/battle/battle_ui.plist";
inline constexpr const char* kAwardBoxFrame = "ui_image/battle/battle_ui/awardbox_get.png";
inline constexpr const char* kChallengeTitle = "挑战BOSS";
inline constexpr const char* kSweepTitle = "扫 荡";
inline constexpr const char* kNoChallengeLeft = "挑战次数用尽";

class UI_OnhookLevel_item : public engine::Node, public OnhookLevelCard {
public:
    UI_OnhookLevel_item();
    static std::shared_ptr<UI_OnhookLevel_item> create() { return std::make_shared<UI_OnhookLevel_item>(); }
    std::string_view typeName() const override { return "UI_OnhookLevel_item"; }

    // The first fill from the level's row; `refresh` fills again after a change.
    void UpdateShowData(const WarLevelRow& row);
    void refresh() override;
    int64_t levelKey() const override { return showData.Key; }
    void refreshChallengeType();
    // The boss challenge (0) or the sweep (1) as the challenge mode says.
    void msgHandleLogic();
    // World position of "challenge", "baoxiang" (only while the award box waits on the card) or
    // "onhook"; none for another name.
    std::optional<engine::Vec2> getGuidePos(const std::string& which) const;

    // The card's buttons as a press reaches them.
    void onOnhookPressed();
    void onChallengePressed();
    void onAwardBoxPressed();

    engine::Node* awardBox() const { return awardBox_.get(); }

    WarLevelRow showData;
    int ChallengeOperateType = 0;
    float width = 0, height = 0;
    engine::NodePtr root;
    engine::ui::Text* levelname = nullptr;
    engine::ui::Button *onhook = nullptr, *challenge = nullptr;
    engine::Node *onhookprompt = nullptr, *dropoutnode = nullptr;
    engine::ui::Text *dropName = nullptr, *challengeName = nullptr;

private:
    void fill(bool first);
    bool hasReward() const { return !showData.boss_combat.Rewards.empty(); }
    engine::NodePtr awardBox_;
    std::shared_ptr<IconBase> dropIcon_;
};

} // namespace app
