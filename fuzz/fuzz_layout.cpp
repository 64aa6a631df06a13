// The layout reader: a layout file's bytes build a node tree and its timeline, or are refused
// whole with a logged reason.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/layout/LayoutLoader.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::quiet();
    const engine::LayoutFile file =
        engine::LayoutLoader::parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
    if (file && !file.timeline)
        __builtin_trap(); // a layout that read always has its timeline
    return 0;
}
