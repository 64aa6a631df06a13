#pragma once
// How widgets name an image: a file through the texture cache, or a sprite frame by name.
// Widgets keep the reference and resolve it only when they need the pixels or the natural size,
// so building a layout decodes nothing.
#include <string>

#include "engine/base/Geometry.h"
#include "engine/texture/SpriteFrameCache.h"
#include "engine/texture/Texture2D.h"

namespace engine {

enum class TextureResType { LOCAL, PLIST };

struct ImageRef {
    std::string name;
    TextureResType type = TextureResType::LOCAL;
    bool empty() const { return name.empty(); }
    bool operator==(const ImageRef&) const = default;
};

// The texture and the rectangle of it (pixels from the top-left) that an image shows; a missing
// file or frame gives a placeholder. Empty for an empty reference.
struct ResolvedImage {
    TexturePtr texture;
    Rect rect;
};
ResolvedImage resolveImage(const ImageRef& ref);
// The natural size of the image (0 x 0 for an empty reference).
Size imageSize(const ImageRef& ref);

} // namespace engine
