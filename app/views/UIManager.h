#pragma once
// The prompt factory: the one place through which any part of the client raises a prompt.
// It keeps nothing itself; every prompt is a view of its own that owns its parameter record.
//
//   UIManager::CreatePrompt_Bar("...");                      // a toast
//   UIManager::CreatePrompt_NetMsgErrorDescribe(code);       // a result code's text
//   WaitParams wait;                                         // fields left out keep their defaults
//   wait.mark = "loginwait";
//   wait.content = "...";
//   UIManager::CreatePrompt_Wait(std::move(wait));
//   dispatchGlobaleEvent("prompt", "wait_close", Value::record({{"markType", "loginwait"}}));
//   OperateParams ask;
//   ask.content = "...";
//   ask.listenButton = [](int result) { if (result == 1) ... };
//   UIManager::CreatePrompt_Operate_1(std::move(ask));
//
// The prompts made for a layer go to the centre of that layer of the current scene with z order
// 0 (a later prompt draws above an earlier one) and belong to that scene: replacing it removes
// them with their listeners and timers. Without a current scene the view is made, logged and
// returned unplaced. The notice layer lies above the game-world screens and below the touch
// lock; the reconnect layer lies above everything and keeps its touches during a lock.
#include <memory>
#include <string>

#include "app/public/info_code.h"
#include "app/views/prompt/PromptParams.h"
#include "app/views/prompt/UI_Prompt_Bar.h"
#include "app/views/prompt/UI_Prompt_Operate.h"
#include "app/views/prompt/UI_Prompt_Wait.h"

namespace app::UIManager {

inline constexpr const char* kBattleResLoadMark = "loadbattleres";
inline constexpr const char* kBattleResLoadText = "请稍等战场切换正在拼命载入资源...";
inline constexpr const char* kResumeConnectMark = "ResumeConnect";
inline constexpr const char* kResumeConnectText = "请稍等正在拼命连接服务器";

// A modal wait prompt on the notice layer, closed by ("prompt", "wait_close", {markType = mark})
// or by its time-out (counted from the end of its opening), calling fininshCallBack once.
std::shared_ptr<UI_Prompt_Wait> CreatePrompt_Wait(WaitParams params);
// The wait panel on the reconnect layer, driven by its callbacks; its caller removes it.
std::shared_ptr<UI_Prompt_Wait_0> CreatePrompt_Wait_0(Wait0Params params);
// A two-button question on the notice layer; the answer through the bus (event form).
std::shared_ptr<UI_Prompt_Operate> CreatePrompt_Operate(OperateParams params);
// The same question answered by a direct call of listenButton.
std::shared_ptr<UI_Prompt_Operate_1> CreatePrompt_Operate_1(OperateParams params);
// A toast on the notice layer; it removes itself.
std::shared_ptr<UI_Prompt_Bar> CreatePrompt_Bar(BarParams params);
std::shared_ptr<UI_Prompt_Bar> CreatePrompt_Bar(const std::string& content);
void CreateSamplePrompt(const std::string& text);
// A toast with the text of a result code ("未知的描述信息" and the code for one without a text).
void CreatePrompt_NetMsgErrorDescribe(ResultCode code);
// The guide bubble, positioned at (x, y) and added nowhere: its owner adds it.
std::shared_ptr<UI_Prompt_Guide> CreatePrompt_Guide(const GuideParams& params);
// The notice board, filled from the server-info notice text, on the notice layer.
std::shared_ptr<UI_Gonggao> CreateGameGonggao();
// The battle-switch wait panel at (-640, -360), added nowhere: the battle loader places and
// removes it.
std::shared_ptr<UI_Prompt_BattleRes_Load> CreatePrompt_BattleResLoad();
std::shared_ptr<UI_Prompt_BattleRes_Load> CreatePrompt_BattleConnect();
// A wait prompt on the notice layer marked "ResumeConnect" whose touches go to the reconnect
// logic (the reconnect flow itself uses CreatePrompt_Wait_0).
std::shared_ptr<UI_Prompt_Wait> CreatePrompt_ResumeConnect();
// The two-button test screen, at the notice layer's origin.
std::shared_ptr<UI_Prompt_Operate_test> CreatePrompt_Operatetest();

} // namespace app::UIManager
