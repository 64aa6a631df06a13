// The animation (armature) reader: an animation file's bytes read into armatures, bones and
// movements, or are refused with a reason.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/animation/ArmatureData.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::quiet();
    (void)engine::readArmatureData(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
