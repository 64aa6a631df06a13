#pragma once
// The bag's fixture drawn off screen: the client's first scene with the sheets the loading scene
// loads before the game world (the icon atlases, the bag's and the common sheet), every frame drawn
// by the software renderer into memory. Each case ends with the road's log check (its last frame
// drawn, any warning or error line a failure) and checks its screen with the frame check.
#include <memory>
#include <string>

#include "BagFixture.h"
#include "app/config/ClientConstants.h"
#include "app/views/loadres/event_loadres.h"
#include "engine/texture/SpriteFrameCache.h"
#include "tests/app/road/PictureChecks.h"

namespace bagtest {

class BagPictureTest : public BagTest {
protected:
    void SetUp() override {
        BagTest::SetUp();
        // The sheets the loading scene loads before the game world: the icon atlases, the bag's and
        // the common sheet with the tab frames.
        for (const std::string& atlas : loadResIconAtlases())
            ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
                atlas.substr(0, atlas.size() - 4) + ".json"))
                << atlas;
        drawing = std::make_unique<picturetest::OffscreenDrawing>();
        drawing->start();
        roadLog.start();
    }
    void TearDown() override {
        drawing.reset();
        roadLog.finish();
        BagTest::TearDown();
    }
    engine::FrameImage draw() {
        settle(0.2);
        return drawing->capture();
    }
    std::unique_ptr<picturetest::OffscreenDrawing> drawing;
    testsupport::RoadLogCheck roadLog;
};

} // namespace bagtest
