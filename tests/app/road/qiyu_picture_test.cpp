// The encounter screen as the software renderer draws it over the game world, the list from the
// development server: each row's picture, story and both choice labels drawn with their own pixels
// where they stand, uncovered by the main page's chat, each choice on its button's plate, and the
// count beside the list.
#include "ActivityRoadFixture.h"
#include "PictureChecks.h"
#include "tests/support/OffscreenDrawing.h"

#include <cmath>

#include "app/config/ClientConstants.h"
#include "app/views/gameWorld/qiyu/UI_Qiyu.h"
#include "app/views/gameWorld/qiyu/qiyuSystem.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SdlRenderer.h"
#include "engine/texture/ImageRef.h"
#include "engine/texture/Texture2D.h"
#include "engine/ui/ImageView.h"

namespace {

using namespace picturetest;

using namespace activitytest;

app::UI_Qiyu* encounters() {
    app::qiyuSystem* s = app::qiyuSystemOfRegistry();
    return s ? s->openScreen() : nullptr;
}

class QiyuPicture : public ActivityRoad {
protected:
    void TearDown() override {
        drawing.stop();
        ActivityRoad::TearDown();
    }
    void drawFromNowOn() { drawing.start(); }
    static int brightness(engine::Color4B c) { return (c.r + c.g + c.b) / 3; }

    testsupport::OffscreenDrawing drawing;
};

} // namespace

TEST_F(QiyuPicture, EachRowsPictureStoryAndChoicesAreDrawnUncovered) {
    ASSERT_TRUE(enterGameWorld());
    drawFromNowOn();
    app::UI_Qiyu* screen = open("btn_zhuXian", &encounters);
    ASSERT_NE(screen, nullptr);
    advance(0.2);
    const engine::FrameImage f = drawing.capture();
    picturetest::expectFrameClear();
    ASSERT_EQ(screen->list()->rowCount(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        engine::Node* row = screen->list()->row(i)->getResourceNode();
        ASSERT_FALSE(row->findByName("Panel_2")->getChildren().empty());
        engine::Node* icon = row->findByName("Panel_2")->getChildren().front().get();
        EXPECT_GE(ownShare(f, icon->findByName("icon")), 0.6) << "the kind's picture";
        EXPECT_GT(inkOf(f, row->findByName("Text_1_0")), 60) << "the story";
        EXPECT_GT(inkOf(f, row->findByName("btn_1")->findByName("name")), 20) << "the first choice";
        EXPECT_GT(inkOf(f, row->findByName("btn_2")->findByName("name")), 20) << "the second choice";
        // Each choice stands on its plate: beside its words the button's box is not the row's ground.
        const engine::Color4B ground = at(f, row->convertToWorldSpace({4, 4}));
        for (const char* choice : {"btn_1", "btn_2"}) {
            engine::Node* button = row->findByName(choice);
            const engine::Color4B plate = at(f, button->convertToWorldSpace({8, button->getContentSize().height / 2}));
            EXPECT_GT(std::abs(plate.r - ground.r) + std::abs(plate.g - ground.g) + std::abs(plate.b - ground.b), 60)
                << choice << " is drawn as a button";
        }
    }
    EXPECT_GT(inkOf(f, screen->part("Text_4_1_0")), 5) << "the count";
}
