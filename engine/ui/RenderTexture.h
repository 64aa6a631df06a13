#pragma once
// An off-screen canvas: a node of a given size that keeps what has been drawn into it and shows
// it where it stands. What it holds is a list of drawn labels, in the order drawn (text, font,
// size, colour and the label's lower-left corner in the canvas, y up), which the SDL backend
// paints over the canvas's rectangle; clear() empties it back to transparent. Texture filtering
// (smooth or nearest) is recorded for backends that scale the canvas.
//
//   auto canvas = engine::RenderTexture::create(480, 320);
//   canvas->setSmoothFiltering(true);
//   canvas->drawLabel({"hello", "font/simhei.ttf", 20, {255, 255, 255, 255}, {0, 280}});
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"

namespace engine {

class RenderTexture;
using RenderTexturePtr = std::shared_ptr<RenderTexture>;

class RenderTexture : public Node {
public:
    struct DrawnLabel {
        std::string text;
        std::string font;
        float fontSize = 0;
        Color4B color;
        Vec2 position; // the label's lower-left corner in the canvas
        bool operator==(const DrawnLabel&) const = default;
    };

    RenderTexture() = default;
    // A canvas of w x h (a negative size counts as 0).
    static RenderTexturePtr create(int width, int height);
    std::string_view typeName() const override { return "RenderTexture"; }

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }

    void drawLabel(DrawnLabel label) { labels_.push_back(std::move(label)); }
    const std::vector<DrawnLabel>& getDrawnLabels() const { return labels_; }
    // Empties the canvas to transparent.
    void clear() { labels_.clear(); }

    void setSmoothFiltering(bool smooth) { smooth_ = smooth; }
    bool isSmoothFiltering() const { return smooth_; }

protected:
    NodePtr createCloneInstance() const override { return std::make_shared<RenderTexture>(); }
    void copyPropertiesFrom(const Node& source) override;

private:
    int width_ = 0, height_ = 0;
    std::vector<DrawnLabel> labels_;
    bool smooth_ = false;
};

} // namespace engine
