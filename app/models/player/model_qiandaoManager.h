#pragma once
// The sign-in manager: the daily sign-in state as the server last reported it. Made with the
// player root and kept for the process; the sign-in state reply overwrites all three fields.
#include <cstdint>

namespace app {

class model_qiandaoManager {
public:
    int64_t jinri = 0;     // 1 the player may still sign in today, 2 not; unset (0) before a reply
    int64_t leiji = 8;     // sign-ins made, regular and make-up
    int64_t kebuqian = 10; // make-up sign-ins left
};

} // namespace app
