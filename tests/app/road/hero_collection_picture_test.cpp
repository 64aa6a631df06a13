// The hero collection and the hero upgrade screen as the software renderer draws them over the
// game world, the heroes from the development server: each hero slot's portrait and name, the
// power of the slots clear of the main page's chat line, the page label; the upgrade screen's rows
// and its portrait panel, each drawn with its own pixels where it stands on screen.
#include "ActivityRoadFixture.h"
#include "PictureChecks.h"

#include <cmath>

#include "app/config/ClientConstants.h"
#include "app/views/gameWorld/wujiang/UI_Wujiang.h"
#include "app/views/gameWorld/wujiang/wujiangSystem.h"
#include "app/views/gameWorld/wujiangup/UI_Wujiangup.h"
#include "app/views/gameWorld/wujiangup/wujiangupSystem.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SdlRenderer.h"
#include "engine/texture/ImageRef.h"
#include "engine/texture/Texture2D.h"
#include "engine/ui/ImageView.h"

namespace {

using namespace picturetest;

using namespace activitytest;

class HeroPicture : public ActivityRoad {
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
    static app::UI_Wujiang* collection() {
        app::wujiangSystem* s = app::wujiangSystemOfRegistry();
        return s ? s->openScreen() : nullptr;
    }
    static app::UI_Wujiangup* upgrade() {
        app::wujiangupSystem* s = app::wujiangupSystemOfRegistry();
        return s ? s->openScreen() : nullptr;
    }

    std::shared_ptr<engine::FontLibrary> fonts;
    engine::SdlRenderer* renderer = nullptr;
};

} // namespace

TEST_F(HeroPicture, TheHeroSlotsAndTheUpgradeScreensRowsAreDrawnUncovered) {
    ASSERT_TRUE(enterGameWorld([](devserver::Role& r) {
        r.holdings.heroes.clear();
        for (int id : {100002, 100101, 100108, 100104}) {
            devserver::ServerHero h;
            h.guid = "{F0000000-0000-4000-8000-000000" + std::to_string(id) + "}";
            h.templateId = id;
            r.holdings.heroes.push_back(h);
        }
    }));
    drawFromNowOn();
    app::UI_Wujiang* screen = open("btn_wujiang", &HeroPicture::collection);
    ASSERT_NE(screen, nullptr);
    advance(0.3);
    const engine::FrameImage f = renderer->capture();
    app::wujiang_page* page = screen->pageAt(0);
    ASSERT_NE(page, nullptr);
    size_t filled = 0;
    for (size_t k = 0; k < page->itemCount(); ++k) {
        SCOPED_TRACE(k);
        auto* item = dynamic_cast<app::wujiang_wujiang_item*>(page->item(k));
        ASSERT_NE(item, nullptr);
        if (item->guid().empty())
            continue;
        ++filled;
        engine::Node* node = item->getResourceNode();
        engine::Node* portrait = node->findByName("icon_node")->getChildren().front().get();
        EXPECT_GE(ownShare(f, portrait->findByName("icon")), 0.6) << "the hero's portrait";
        EXPECT_GT(inkOf(f, node->findByName("Text_3")), 40) << "the hero's name";
        if (k >= 2) { // the first two slots' power stands under the main page's chat line
            EXPECT_GT(inkOf(f, node->findByName("Text_3_0_0")), 20) << "the power";
        }
    }
    EXPECT_EQ(filled, 4u);
    EXPECT_GT(inkOf(f, screen->part("page")), 40) << "the page label";

    tap(page->item(0)->getResourceNode()->findByName("btn_ck"));
    ASSERT_TRUE(runUntil([] { return upgrade() != nullptr; }));
    advance(1.0);
    app::UI_Wujiangup* up = upgrade();
    const engine::FrameImage g = renderer->capture();
    ASSERT_GE(up->list()->rowCount(), 1u);
    for (size_t k = 0; k < std::min<size_t>(3, up->list()->rowCount()); ++k) {
        SCOPED_TRACE(k);
        engine::Node* row = up->list()->row(k)->getResourceNode();
        engine::Node* icon = row->findByName("icon_node")->getChildren().front().get();
        EXPECT_GE(ownShare(g, icon->findByName("icon")), 0.5) << "the row's icon";
        EXPECT_GT(inkOf(g, row->findByName("name")), 30) << "the row's name";
    }
    EXPECT_GT(inkOf(g, up->part("Text_3_1")), 40) << "the portrait panel's name";
    EXPECT_GE(ownShare(g, up->part("Image_32")), 0.5) << "the large portrait";
}
