#include "engine/texture/ImageRef.h"

#include "engine/texture/TextureCache.h"

namespace engine {

ResolvedImage resolveImage(const ImageRef& ref) {
    if (ref.empty())
        return {};
    if (ref.type == TextureResType::PLIST) {
        auto frame = SpriteFrameCache::getInstance()->getSpriteFrameOrPlaceholder(ref.name);
        return {frame->getTexture(), frame->getRect()};
    }
    auto texture = TextureCache::getInstance()->addImage(ref.name);
    return {texture, Rect(0, 0, float(texture->getPixelsWide()), float(texture->getPixelsHigh()))};
}

Size imageSize(const ImageRef& ref) {
    return resolveImage(ref).rect.size;
}

} // namespace engine
