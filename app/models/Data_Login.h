#pragma once
// The login data: who the player is, where they log in, and their local save.
#include <cstdint>

namespace app {

struct LoginData {
    // Calendar seconds of the player's last touch that reached the touch blocker.
    int64_t record_operate = 0;
};

LoginData& Data_Login();
// A fresh login data (a clean process state for tests).
void resetDataLogin();

} // namespace app
