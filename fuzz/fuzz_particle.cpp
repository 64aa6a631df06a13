// The particle reader: a particle file's bytes read into an emitter's settings or are refused
// with a reason.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/particle/ParticleSystem.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::quiet();
    std::string error;
    const auto config = engine::readParticleConfig(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!config && error.empty())
        __builtin_trap(); // refused without saying why
    return 0;
}
