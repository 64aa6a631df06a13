/*
 * Creates canvases whose content size matches their pixel size, and copies their state to clones.
 */
#include "engine/ui/RenderTexture.h"

#include <algorithm>

namespace engine {

RenderTexturePtr RenderTexture::create(int width, int height) {
    auto canvas = std::make_shared<RenderTexture>();
    canvas->width_ = std::max(0, width);
    canvas->height_ = std::max(0, height);
    canvas->setContentSize({float(canvas->width_), float(canvas->height_)});
    return canvas;
}

void RenderTexture::copyPropertiesFrom(const Node& source) {
    Node::copyPropertiesFrom(source);
    const auto& s = static_cast<const RenderTexture&>(source);
    width_ = s.width_;
    height_ = s.height_;
    // Labels are copied by value, so drawing on or clearing one canvas leaves the other unchanged.
    labels_ = s.labels_;
    smooth_ = s.smooth_;
}

} // namespace engine
