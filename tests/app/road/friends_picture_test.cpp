// The friends screen as the software renderer draws them over the game world, the lists from the
// development server: each friend's row with its backdrop and name, the page counter, the friend
// counter, the tabs' captions and the name field, each drawn with its own pixels where it stands
// on screen (the main page's chat beside them).
#include "ActivityRoadFixture.h"

#include <cmath>

#include "app/config/ClientConstants.h"
#include "app/views/gameWorld/friends2/UI_Friends.h"
#include "app/views/gameWorld/friends2/friendsSystem.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SdlRenderer.h"
#include "engine/texture/ImageRef.h"
#include "engine/texture/Texture2D.h"
#include "engine/ui/ImageView.h"

namespace {

using namespace activitytest;

class FriendsPicture : public ActivityRoad {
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

TEST_F(FriendsPicture, TheRowsTheCountersTheTabsAndTheNameFieldAreDrawnUncovered) {
    ASSERT_TRUE(enterGameWorld([](devserver::Role& r) { r.friendsCaps = 20; }));
    drawFromNowOn();
    auto screen = [] {
        app::friendsSystem* s = app::friendsSystemOfRegistry();
        return s ? s->openScreen() : nullptr;
    };
    app::UI_Friends* friends = open("btn_haoyou", +screen);
    ASSERT_NE(friends, nullptr);
    advance(0.2);
    const engine::FrameImage f = renderer->capture();
    app::friends_page* page = friends->page(1);
    ASSERT_NE(page, nullptr);
    size_t rows = 0;
    for (size_t i = 0; i < app::kFriendsPerPage; ++i) {
        app::friends_item* row = page->row(i);
        if (!row->record())
            continue;
        SCOPED_TRACE(row->record()->Name);
        ++rows;
        EXPECT_GE(ownShare(f, row->node()->findByName("Image_row")), 0.4) << "the row's backdrop beside its texts";
        EXPECT_GT(inkOf(f, row->node()->findByName("Text_3")), 40) << "the name";
    }
    EXPECT_EQ(rows, app::MAIN_PLAYER().friendsManager.friendsPool.size());
    EXPECT_GT(inkOf(f, friends->part("guide")->findByName("Text_1")), 40) << "the page counter";
    EXPECT_GT(inkOf(f, friends->part("page_0")), 20) << "the friend counter";
    for (const char* tab : {"tab_1", "tab_2", "tab_3"})
        EXPECT_GT(inkOf(f, friends->part(tab)->findByName("title")), 20) << tab;
    EXPECT_GE(ownShare(f, friends->part("field_bg")), 0.5) << "the name field's ground";
}
