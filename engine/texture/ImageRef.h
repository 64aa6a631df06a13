#pragma once
// How widgets name an image: a file through the texture cache, or a sprite frame by name.
// Widgets keep the reference and resolve a file only when they need the pixels or the natural
// size, so building a layout decodes nothing. A frame is taken when the image is set, as a sprite
// takes it, and held: a sheet released later under a living widget leaves its picture (the frame
// cache's removals leave what nodes show unchanged). A frame not found then is not kept; it is
// looked for again at each use and held once found, so a later load of its sheet still shows it.
#include <string>

#include "engine/base/Geometry.h"
#include "engine/texture/SpriteFrameCache.h"
#include "engine/texture/Texture2D.h"

namespace engine {

enum class TextureResType { LOCAL, PLIST };

struct ImageRef {
    std::string name;
    TextureResType type = TextureResType::LOCAL;
    // The frame of a PLIST reference once found (null before, and for a file).
    mutable SpriteFramePtr frame;
    bool empty() const { return name.empty(); }
    // The same image by name and kind, whatever either holds.
    bool operator==(const ImageRef& o) const { return name == o.name && type == o.type; }
};

// The reference with its frame taken now when a loaded sheet has it.
ImageRef takeImage(std::string name, TextureResType type);

// The texture and the rectangle of it (pixels from the top-left) that an image shows: the held
// frame, else the named one (then held); a missing file or frame gives a placeholder. Empty for an
// empty reference.
struct ResolvedImage {
    TexturePtr texture;
    Rect rect;
};
ResolvedImage resolveImage(const ImageRef& ref);
// The natural size of the image (0 x 0 for an empty reference).
Size imageSize(const ImageRef& ref);

} // namespace engine
