// The TMX tile-map reader: any bytes give a map or a reason, never a crash; a map read gives
// every object a finite position and its group back by name.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/tilemap/TMXMap.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::quiet();
    std::string why;
    const std::optional<engine::TMXMapInfo> map =
        engine::parseTMX(std::string_view(reinterpret_cast<const char*>(data), size), &why);
    if (!map) {
        if (why.empty())
            __builtin_trap();
        return 0;
    }
    if (map->width <= 0 || map->height <= 0 || map->tileWidth <= 0 || map->tileHeight <= 0)
        __builtin_trap();
    for (const engine::TMXObjectGroup& g : map->groups) {
        if (map->group(g.name) == nullptr)
            __builtin_trap();
        for (const engine::TMXObject& o : g.objects) {
            if (!std::isfinite(o.x) || !std::isfinite(o.y) || g.object(o.name) == nullptr)
                __builtin_trap();
            (void)o.attribute("type");
        }
    }
    return 0;
}
