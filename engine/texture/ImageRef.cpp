/*
 * Turns an image name and type into a texture and a rectangle in it: sheet frames are looked up by
 * name, other images give their whole texture.
 */
#include "engine/texture/ImageRef.h"

#include "engine/texture/TextureCache.h"

namespace engine {

ImageRef takeImage(std::string name, TextureResType type) {
    ImageRef ref{std::move(name), type, nullptr};
    // `name` is already moved from here, so only `ref.name` is usable.
    if (type == TextureResType::PLIST && !ref.empty())
        ref.frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(ref.name);
    return ref;
}

ResolvedImage resolveImage(const ImageRef& ref) {
    if (ref.empty())
        return {};
    if (ref.type == TextureResType::PLIST) {
        auto* frames = SpriteFrameCache::getInstance();
        // Retried on each call until found, then kept in the const `ref`.
        if (!ref.frame)
            ref.frame = frames->getSpriteFrameByName(ref.name);
        // A placeholder is not held: the sheet may come later.
        auto frame = ref.frame ? ref.frame : frames->getSpriteFrameOrPlaceholder(ref.name);
        return {frame->getTexture(), frame->getRect()};
    }
    auto texture = TextureCache::getInstance()->addImage(ref.name);
    return {texture, Rect(0, 0, float(texture->getPixelsWide()), float(texture->getPixelsHigh()))};
}

Size imageSize(const ImageRef& ref) {
    // Measuring resolves the image, so it may also fill `ref.frame`.
    return resolveImage(ref).rect.size;
}

} // namespace engine
