#pragma once
// What a picture test draws with and reads off a drawn frame: drawing off screen (OffscreenDrawing,
// every frame from its start on, drawStep for one step of a road that
// otherwise runs without drawing), the colour at a point of the scene, how much of an image's box
// (an image view's, a button's) shows the image's own pixels, how far apart two boxes are drawn,
// the ink of a text's glyphs, and the frame check on the screen shown (app/client/FrameCheck.h),
// as the self-playing player runs it at every tour step.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "tests/support/RoadLogCheck.h"

#include "app/client/FrameCheck.h"
#include "engine/core/Director.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SdlRenderer.h"
#include "engine/texture/ImageRef.h"
#include "engine/texture/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

namespace picturetest {

// Drawing off screen: the one helper of the tests (a capture, or every frame from its start on).
using testsupport::OffscreenDrawing;

inline engine::Color4B at(const engine::FrameImage& f, engine::Vec2 world) {
    const float s = engine::Director::getInstance()->getContentScale();
    return f.at(int(world.x * s), int(float(f.height) - world.y * s));
}
// One step drawn: the frame `seconds` after the act, the renderer drawing from just before it, and
// the warning and error lines logged meanwhile (a frame in no loaded sheet among them).
struct DrawnStep {
    engine::FrameImage frame;
    std::vector<std::string> warnings;
};
inline DrawnStep drawStep(const std::function<void()>& act, double seconds) {
    OffscreenDrawing drawing;
    drawing.start();
    DrawnStep step;
    if (!drawing.drawing())
        return step;
    {
        engine::LogCapture log;
        act();
        engine::Director::getInstance()->advance(seconds);
        step.frame = drawing.capture();
        for (const engine::LogCapture::Line& line : log.lines())
            step.warnings.push_back(line.tag + ": " + line.text);
    }
    drawing.stop();
    return step;
}

// The share of 7 x 7 points inside the image's box where the screen shows the image's own
// opaque pixel (one of the texels around it, the picture being scaled).
inline double ownShare(const engine::FrameImage& f, const engine::Node* node) {
    const engine::ImageRef* ref = nullptr;
    if (const auto* view = dynamic_cast<const engine::ui::ImageView*>(node))
        ref = &view->getImage();
    else if (const auto* button = dynamic_cast<const engine::ui::Button*>(node))
        ref = &button->getDisplayedImage();
    if (!ref || ref->empty())
        return 0;
    const engine::ResolvedImage img = engine::resolveImage(*ref);
    if (!img.texture || img.texture->isPlaceholder())
        return 0;
    const engine::Size size = node->getContentSize();
    int shown = 0, counted = 0;
    for (int i = 0; i <= 6; ++i)
        for (int j = 0; j <= 6; ++j) {
            const engine::Vec2 p{0.15f + 0.7f * float(i) / 6, 0.15f + 0.7f * float(j) / 6};
            const int tx = int(img.rect.getMinX() + p.x * img.rect.size.width);
            const int ty = int(img.rect.getMinY() + (1 - p.y) * img.rect.size.height);
            const engine::Color4B got = at(f, node->convertToWorldSpace({p.x * size.width, p.y * size.height}));
            bool opaque = true, same = false;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) {
                    const engine::Color4B want = img.texture->pixelAt(tx + dx, ty + dy);
                    opaque = opaque && want.a == 255;
                    same = same || (std::abs(got.r - want.r) <= 6 && std::abs(got.g - want.g) <= 6 &&
                                    std::abs(got.b - want.b) <= 6);
                }
            counted += opaque;
            shown += opaque && same;
        }
    return counted ? double(shown) / counted : 0;
}
// How far apart two nodes' boxes are drawn (in frame f and frame g): the mean of |dr| + |dg| + |db|
// between the same points of each box, on a 9 x 9 grid over the middle of each (a tab against
// another, a box ticked against one that is not, a tab before and after a tap).
inline double apart(const engine::FrameImage& f, const engine::Node* a, const engine::FrameImage& g,
                    const engine::Node* b) {
    if (!a || !b) {
        ADD_FAILURE() << "a node is missing";
        return 0;
    }
    double sum = 0;
    int n = 0;
    for (int i = 0; i < 9; ++i)
        for (int j = 0; j < 9; ++j) {
            const engine::Vec2 p{0.1f + 0.8f * float(i) / 8, 0.1f + 0.8f * float(j) / 8};
            auto point = [&](const engine::FrameImage& frame, const engine::Node* node) {
                const engine::Size s = node->getContentSize();
                return at(frame, node->convertToWorldSpace({p.x * s.width, p.y * s.height}));
            };
            const engine::Color4B x = point(f, a), y = point(g, b);
            sum += std::abs(x.r - y.r) + std::abs(x.g - y.g) + std::abs(x.b - y.b);
            ++n;
        }
    return sum / n;
}
// The same, of two nodes in one frame.
inline double apart(const engine::FrameImage& f, const engine::Node* a, const engine::Node* b) {
    return apart(f, a, f, b);
}
// Pixels of a text's box that differ from the colour at its box's corner (the ink of its glyphs).
inline int inkOf(const engine::FrameImage& f, engine::Node* label) {
    if (!label) {
        ADD_FAILURE() << "no label";
        return 0;
    }
    const engine::Size size = label->getContentSize();
    const engine::Color4B ground = at(f, label->convertToWorldSpace({0, 0}));
    int ink = 0;
    for (float x = 0; x < size.width; x += 1)
        for (float y = 0; y < size.height; y += 1) {
            const engine::Color4B c = at(f, label->convertToWorldSpace({x, y}));
            ink += std::abs(c.r - ground.r) + std::abs(c.g - ground.g) + std::abs(c.b - ground.b) > 90;
        }
    return ink;
}

// The frame check finds nothing on the screen shown in the game world (or on `screen`, a dialog
// of the notice layer, which the tour's screens do not stand on).
inline void expectFrameClear(const engine::Node* screen = app::framecheck::shownScreen()) {
    if (!screen) {
        ADD_FAILURE() << "no screen shown for the frame check";
        return;
    }
    for (const std::string& finding : app::framecheck::findingLines(*screen))
        ADD_FAILURE() << "frame check: " << finding;
}

} // namespace picturetest
