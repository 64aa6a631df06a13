#include "app/effect/newbieguide/NewbieGuideManager.h"

namespace app {

namespace {
NewbieGuideState g_guide;
}

NewbieGuideState& NewbieGuideManager() {
    return g_guide;
}
void resetNewbieGuideManager() {
    g_guide = NewbieGuideState{};
}

} // namespace app
