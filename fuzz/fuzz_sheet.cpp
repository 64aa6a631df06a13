// The sprite-sheet reader: a sheet's bytes add their frames to the cache or add nothing.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/texture/SpriteFrameCache.h"
#include "engine/texture/TextureCache.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::quiet();
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    const bool loaded =
        cache->addSpriteFramesWithData("fuzz/sheet.plist", std::string_view(reinterpret_cast<const char*>(data), size));
    if (loaded != cache->isSpriteFramesWithFileLoaded("fuzz/sheet.plist"))
        __builtin_trap();
    cache->removeSpriteFramesFromFile("fuzz/sheet.plist");
    if (cache->isSpriteFramesWithFileLoaded("fuzz/sheet.plist"))
        __builtin_trap();
    // The images the sheets named (placeholders: none exists) go too, or the cache grows by one
    // per name the fuzzer makes up.
    engine::TextureCache::getInstance()->removeAllTextures();
    return 0;
}
