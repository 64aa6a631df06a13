#pragma once
// Drawing off screen with the software renderer, as the client draws without a window: from
// start() on every frame the Director runs is drawn and can be read back, the texts in the
// client's default font (or the one given); stop(), or the end of the object, puts the headless
// renderer back, unless the Director is gone or has another renderer by then.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Director.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SdlRenderer.h"

namespace testsupport {

// The client's default font file (kept out of the header: the client's constants clash with a
// screen header some tests include).
std::string defaultFontFile();

class OffscreenDrawing {
public:
    OffscreenDrawing() = default;
    ~OffscreenDrawing() { stop(); }
    OffscreenDrawing(const OffscreenDrawing&) = delete;
    OffscreenDrawing& operator=(const OffscreenDrawing&) = delete;

    // A test that could not start its renderer fails here (ASSERT inside a helper: call it as
    // ASSERT_NO_FATAL_FAILURE(drawing.start()) where the test must stop).
    void start(const std::string& font = defaultFontFile()) {
        fonts_ = std::make_shared<engine::FontLibrary>(font);
        std::string error;
        auto r = engine::SdlRenderer::createOffscreen(1280, 720, fonts_, &error);
        ASSERT_TRUE(r) << "no off-screen renderer: " << error;
        renderer_ = r.get();
        engine::Director::getInstance()->setRenderer(std::move(r));
    }
    void stop() {
        if (!renderer_)
            return;
        if (engine::Director* d = engine::Director::peek(); d && d->getRenderer() == renderer_)
            d->setRenderer(std::make_unique<engine::HeadlessRenderer>());
        renderer_ = nullptr;
    }
    bool drawing() const { return renderer_ != nullptr; }
    engine::SdlRenderer* renderer() const { return renderer_; }
    const std::shared_ptr<engine::FontLibrary>& fonts() const { return fonts_; }
    // The last frame drawn; an empty image when not drawing.
    engine::FrameImage capture() const { return renderer_ ? renderer_->capture() : engine::FrameImage{}; }

private:
    std::shared_ptr<engine::FontLibrary> fonts_;
    engine::SdlRenderer* renderer_ = nullptr;
};

} // namespace testsupport
