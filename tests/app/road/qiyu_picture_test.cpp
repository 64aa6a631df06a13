// The encounter screen as the software renderer draws it over the game world, the list from the
// development server: each row's picture, story and both choice labels drawn with their own pixels
// where they stand, uncovered by the main page's chat, and the count beside the list.
#include "ActivityRoadFixture.h"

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

using namespace activitytest;

app::UI_Qiyu* encounters() {
    app::qiyuSystem* s = app::qiyuSystemOfRegistry();
    return s ? s->openScreen() : nullptr;
}

class QiyuPicture : public ActivityRoad {
protected:
    void TearDown() override {
        renderer = nullptr;
        director()->setRenderer(std::make_unique<engine::HeadlessRenderer>());
        ActivityRoad::TearDown();
    }
    void drawFromNowOn() {
        fonts = std::make_shared<engine::FontLibrary>(app::DEFAULT_FONT);
        std::string error;
        auto r = engine::SdlRenderer::createOffscreen(1280, 720, fonts, &error);
        ASSERT_TRUE(r) << error;
        renderer = r.get();
        director()->setRenderer(std::move(r));
    }
    engine::Color4B at(const engine::FrameImage& f, engine::Vec2 world) const {
        const float s = engine::Director::getInstance()->getContentScale();
        return f.at(int(world.x * s), int(float(f.height) - world.y * s));
    }
    // The share of 7 x 7 points inside the image's box where the screen shows the image's own
    // opaque pixel (one of the texels around it, the picture being scaled).
    double ownShare(const engine::FrameImage& f, const engine::Node* node) const {
        const auto* view = dynamic_cast<const engine::ui::ImageView*>(node);
        if (!view || view->getImage().empty())
            return 0;
        const engine::ResolvedImage img = engine::resolveImage(view->getImage());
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
    // Pixels of a text's box that differ from the colour at its box's corner (the ink of its glyphs).
    int inkOf(const engine::FrameImage& f, engine::Node* label) const {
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
    static int brightness(engine::Color4B c) { return (c.r + c.g + c.b) / 3; }

    std::shared_ptr<engine::FontLibrary> fonts;
    engine::SdlRenderer* renderer = nullptr;
};

} // namespace

TEST_F(QiyuPicture, EachRowsPictureStoryAndChoicesAreDrawnUncovered) {
    ASSERT_TRUE(enterGameWorld());
    drawFromNowOn();
    app::UI_Qiyu* screen = open("btn_zhuXian", &encounters);
    ASSERT_NE(screen, nullptr);
    advance(0.2);
    const engine::FrameImage f = renderer->capture();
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
    }
    EXPECT_GT(inkOf(f, screen->part("Text_4_1_0")), 5) << "the count";
}
