#pragma once
// A colour layer: a panel filled with one colour over its whole box, drawn at the colour's own
// alpha times the node's displayed opacity. Its opacity cascades to its children; its colour does
// not (a dark layer does not tint what it holds).
#include "engine/ui/Layout.h"

namespace engine {

class LayerColor;
using LayerColorPtr = std::shared_ptr<LayerColor>;

class LayerColor : public ui::Layout {
public:
    LayerColor() {
        setBackGroundColorType(BackGroundColorType::SOLID);
        setCascadeOpacityEnabled(true);
        setCascadeColorEnabled(false);
    }
    // Colour with its alpha, and the box's size.
    static LayerColorPtr create(const Color3B& colour, uint8_t alpha, const Size& size) {
        auto layer = std::make_shared<LayerColor>();
        layer->setBackGroundColor(colour);
        layer->setOpacity(alpha);
        layer->setContentSize(size);
        return layer;
    }
    std::string_view typeName() const override { return "LayerColor"; }

protected:
    NodePtr createCloneInstance() const override { return std::make_shared<LayerColor>(); }
};

} // namespace engine
