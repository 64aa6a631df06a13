#pragma once
// A UI test engine that draws: the SDL renderer off screen (1280 x 720, black), the bundle's
// fonts along the search paths, and helpers that read the frame back at world points.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/config/ClientConstants.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ui_test_support.h"
#include "tests/support/OffscreenDrawing.h"

namespace rendertest {

using engine::Color4B;
using engine::Rect;
using engine::Vec2;

inline bool isBlack(Color4B c) {
    return c.r == 0 && c.g == 0 && c.b == 0;
}
inline bool sameColor(Color4B a, Color4B b, int tolerance = 0) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}
inline int brightness(Color4B c) {
    return (c.r + c.g + c.b) / 3;
}

class RenderTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The shipped font lives under the bundle's res/ (the resource root is the bundle).
        engine::FileUtils::getInstance()->addSearchPath("res/");
        ASSERT_NO_FATAL_FAILURE(drawing.start(app::DEFAULT_FONT));
        renderer = drawing.renderer();
        fonts = drawing.fonts();
    }
    void TearDown() override {
        renderer = nullptr;
        drawing.stop();
        UiTest::TearDown();
        fonts.reset();
    }

    // Draws one frame and reads it back.
    engine::FrameImage draw() {
        frames(1);
        return renderer->capture();
    }
    // The pixel under a world point, by the Director's mapping.
    Color4B at(const engine::FrameImage& f, Vec2 world) const {
        float s = engine::Director::getInstance()->getContentScale();
        return f.at(int(world.x * s), int(float(f.height) - world.y * s));
    }
    // Pixels in a world rectangle that `pred` accepts.
    int count(const engine::FrameImage& f, const Rect& world, const std::function<bool(Color4B)>& pred) const {
        float s = engine::Director::getInstance()->getContentScale();
        int n = 0;
        for (int y = int(float(f.height) - world.getMaxY() * s); y < int(float(f.height) - world.getMinY() * s); ++y)
            for (int x = int(world.getMinX() * s); x < int(world.getMaxX() * s); ++x)
                n += pred(f.at(x, y));
        return n;
    }
    int inkIn(const engine::FrameImage& f, const Rect& world) const {
        return count(f, world, [](Color4B c) { return !isBlack(c); });
    }
    // Non-black pixels of the whole frame outside a world rectangle.
    int inkOutside(const engine::FrameImage& f, const Rect& world) const {
        return inkIn(f, {0, 0, 1280, 720}) - inkIn(f, world);
    }

    engine::ui::LayoutPtr panel(const Rect& box, engine::Color3B color) {
        auto p = engine::ui::Layout::create();
        p->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::SOLID);
        p->setBackGroundColor(color);
        p->setPosition(box.origin);
        p->setContentSize(box.size);
        return p;
    }

    testsupport::OffscreenDrawing drawing;
    std::shared_ptr<engine::FontLibrary> fonts;
    engine::SdlRenderer* renderer = nullptr;
};

} // namespace rendertest
