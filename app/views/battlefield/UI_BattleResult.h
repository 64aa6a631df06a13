#pragma once
// The two popups that close a battle. The result popup (`UI_BattleResult`, layout
// battle_result_onhook) opens over the battle view at every fight over: the win or lose effect
// and sound, the next-battle text and the countdown, whose end calls the finish action once. The
// award popup (`UI_Battle_Award`, layout battle_award) opens on the notice layer after a won boss
// or city-war fight: its title and its drops in the fixed order of kinds, three to a line.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "app/models/battleData.h"
#include "engine/core/Node.h"

namespace app {

class TimeEffect;
class IconBase;

inline constexpr const char* kBattleResultLayout = "ui_instance/battlefield/battle_result_onhook";
inline constexpr const char* kBattleWinLayout = "ui_instance/battlefield/battleresult_win";
inline constexpr const char* kBattleLoseLayout = "ui_instance/battlefield/battleresult_lose";
inline constexpr const char* kBattleAwardLayout = "ui_instance/battlefield/battle_award";
inline constexpr const char* kAwardGuideKey = "battleover_button_lingqu";

class UI_BattleResult : public engine::Node {
public:
    using FinishCallback = std::function<void(int64_t fightType, const BattleResultData& data)>;
    UI_BattleResult();
    static std::shared_ptr<UI_BattleResult> create() { return std::make_shared<UI_BattleResult>(); }
    std::string_view typeName() const override { return "UI_BattleResult"; }

    void refreshView(const BattleResultData& data);
    void setFinishCallback(FinishCallback fn) { finish_ = std::move(fn); }
    void exit() { removeFromParent(); }

    BattleResultData ShowData;
    engine::NodePtr root;
    engine::Node *shadow = nullptr, *mainLayout = nullptr, *effectnode = nullptr, *timerNode = nullptr;
    std::shared_ptr<TimeEffect> timer;
    engine::NodePtr effect; // the win or lose effect

private:
    FinishCallback finish_;
};

class UI_Battle_Award : public engine::Node {
public:
    static constexpr int ShowInterval_w = 120;
    static constexpr int ShowInterval_H = 150;
    static constexpr int ShowLine = 3;
    static constexpr int dropShow_x = 110;
    static constexpr int dropShow_y = 330;
    static const std::vector<int64_t>& ShowOrder();

    UI_Battle_Award();
    static std::shared_ptr<UI_Battle_Award> create() { return std::make_shared<UI_Battle_Award>(); }
    std::string_view typeName() const override { return "UI_Battle_Award"; }

    void UpdateShowData(const BattleResultData& data);
    void updateGuidePos();
    // Fired once the popup stands in the running scene.
    void announceShown();
    void onClaim();

    struct Shown {
        DropData drop;
        engine::Node* icon = nullptr;
        engine::Node* name = nullptr;
    };
    std::vector<Shown> shown; // in place order
    engine::NodePtr root;
    engine::Node *infolist = nullptr, *title = nullptr, *exitButton = nullptr, *claimButton = nullptr;
    std::string titleText;

private:
    std::vector<std::shared_ptr<IconBase>> icons_;
};

} // namespace app
