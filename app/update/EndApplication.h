#pragma once
// Ending the application at the player's request (the update prompts' "关闭", "取消", "退出").
// The frame loop's owner stops after the frame in which it was asked.
namespace app {

void endApplication();
bool applicationEndRequested();
// A fresh process state (tests).
void resetApplicationEnd();

} // namespace app
