#pragma once
// The battle HUD `Control_BattleUI` (class control_zhandouui): the description at the top left,
// the bout number at the top centre, the next-battle strip, the exit button (bottom right) and
// the skip button (bottom centre), all on the battle view's UI layer. At fight over it opens the
// result popup, whose countdown asks for the next battle, and routes the end to the battle's
// mode. A second fight over of one battle replaces the held popup and routes no second end.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "app/models/battleData.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Node.h"

namespace app {

class UI_BattleResult;

inline constexpr const char* kHudInfoLayout = "ui_instance/battlefield/battle_ui_info";
inline constexpr const char* kHudBoutLayout = "ui_instance/battlefield/battle_ui_bout";
inline constexpr const char* kHudCutLayout = "ui_instance/battlefield/battle_onhookcut_info";
inline constexpr const char* kHudCloseLayout = "ui_instance/battlefield/battle_ui_close";
inline constexpr const char* kHudSkipLayout = "ui_instance/battlefield/battle_ui_skip";

class control_zhandouui {
public:
    control_zhandouui();
    ~control_zhandouui();
    control_zhandouui(const control_zhandouui&) = delete;
    control_zhandouui& operator=(const control_zhandouui&) = delete;

    engine::NodePtr CreateBattleUI_exit(std::function<void()> action);
    void CreateBattleUI_Skip(int64_t battleType);
    void CloseBattleUI_eixt();
    void battleResultLogic(int64_t battleType, const BattleResultData& data);

    void onSkip();
    void onInitialize();
    void onCreateResult(int64_t battleType, BattleResultData* data);
    void onExit();

    engine::NodePtr ui_fightInfo, ui_fightBout, UI_CutView, UI_CloseButton, button_skip;
    engine::Node *info_des = nullptr, *info_bout = nullptr, *cutInfo = nullptr;
    std::function<void()> Button_ExitLogic;
    std::shared_ptr<UI_BattleResult> zhandouResult;

private:
    std::vector<engine::ListenerId> listeners_;
    bool routed_ = false; // the end of the battle on the field has been routed
};

control_zhandouui& Control_BattleUI();
bool isBattleUILoaded();
void loadBattleUI();
void resetBattleUI();

} // namespace app
