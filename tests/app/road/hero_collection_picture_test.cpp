// The hero collection and the hero upgrade screen as the software renderer draws them over the
// game world, the heroes from the development server: each hero slot's portrait, name and power (the
// world chat keeps clear of the screen), the page label; the upgrade screen's rows
// and its portrait panel, its awakening page, and the picker's entries, each drawn with its own
// pixels where it stands on screen.
#include "ActivityRoadFixture.h"
#include "PictureChecks.h"
#include "tests/support/OffscreenDrawing.h"

#include <cmath>

#include "app/config/ClientConstants.h"
#include "app/views/gameWorld/choose/UI_Choose.h"
#include "app/views/gameWorld/choose/chooseSystem.h"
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

// The tests share one way of working: set the role's holdings at entry, start drawing, open a
// screen, then compare a captured frame with the live nodes. TearDown stops the drawing before the
// base fixture is taken down, also after a failed assertion.
class HeroPicture : public ActivityRoad {
protected:
    void TearDown() override {
        drawing.stop();
        ActivityRoad::TearDown();
    }
    void drawFromNowOn() { drawing.start(); }
    // Static, so it can be handed to open as a plain function and polled until the screen exists.
    // Null means either no system or no open screen.
    static app::UI_Wujiang* collection() {
        app::wujiangSystem* s = app::wujiangSystemOfRegistry();
        return s ? s->openScreen() : nullptr;
    }
    // Polled from lambdas without captures, which a static method allows. The pointer is fetched
    // again after the wait.
    static app::UI_Wujiangup* upgrade() {
        app::wujiangupSystem* s = app::wujiangupSystemOfRegistry();
        return s ? s->openScreen() : nullptr;
    }

    testsupport::OffscreenDrawing drawing;
};

} // namespace

TEST_F(HeroPicture, TheHeroSlotsAndTheUpgradeScreensRowsAreDrawnUncovered) {
    ASSERT_TRUE(enterGameWorld([](devserver::Role& r) {
        // The role's heroes are replaced, not added to, because the count of four below depends on
        // it.
        r.holdings.heroes.clear();
        for (int id : {100002, 100101, 100108, 100104}) {
            devserver::ServerHero h;
            // The id must have six digits to complete the last group of twelve: 100002 gives
            // 000000100002.
            h.guid = "{F0000000-0000-4000-8000-000000" + std::to_string(id) + "}";
            h.templateId = id;
            r.holdings.heroes.push_back(h);
        }
    }));
    drawFromNowOn();
    app::UI_Wujiang* screen = open("btn_wujiang", &HeroPicture::collection);
    ASSERT_NE(screen, nullptr);
    advance(0.3);
    // Node positions are read live, so the clock must stand still from here until the last check
    // against this frame.
    const engine::FrameImage f = drawing.capture();
    picturetest::expectFrameClear();
    app::wujiang_page* page = screen->pageAt(0);
    ASSERT_NE(page, nullptr);
    size_t filled = 0;
    for (size_t k = 0; k < page->itemCount(); ++k) {
        SCOPED_TRACE(k);
        // Slots on a page share a base type. A null cast means the page shows something other than
        // heroes, and the test ends.
        auto* item = dynamic_cast<app::wujiang_wujiang_item*>(page->item(k));
        ASSERT_NE(item, nullptr);
        // An empty guid marks a slot without a hero, which has no portrait or name to measure.
        if (item->guid().empty())
            continue;
        ++filled;
        engine::Node* node = item->getResourceNode();
        // The portrait is a child placed under icon_node. front() needs one to be there, and only
        // filled slots get this far.
        engine::Node* portrait = node->findByName("icon_node")->getChildren().front().get();
        EXPECT_GE(ownShare(f, portrait->findByName("icon")), 0.6) << "the hero's portrait";
        EXPECT_GT(inkOf(f, node->findByName("Text_3")), 40) << "the hero's name";
        EXPECT_GT(inkOf(f, node->findByName("Text_3_0_0")), 20) << "the power";
    }
    // Without this count the loop would pass on a page of empty slots.
    EXPECT_EQ(filled, 4u);
    EXPECT_GT(inkOf(f, screen->part("page")), 40) << "the page label";

    // The view button closes the collection, so neither screen nor page may be used after this
    // tap.
    tap(page->item(0)->getResourceNode()->findByName("btn_ck"));
    ASSERT_TRUE(runUntil([] { return upgrade() != nullptr; }));
    advance(1.0);
    app::UI_Wujiangup* up = upgrade();
    const engine::FrameImage g = drawing.capture();
    picturetest::expectFrameClear();
    ASSERT_GE(up->list()->rowCount(), 1u);
    // At most three rows are checked: four rows give k from 0 to 2, a single row only 0. The
    // explicit size_t lets min compare the literal with the row count.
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

// The awakening page and the picker as drawn: the three material slots' icons, their amounts, the
// names and stats; the picker's entries with their icon, name and score, and a tick
// after a mark.
TEST_F(HeroPicture, TheAwakeningPageAndThePickersEntriesAreDrawnUncovered) {
    ASSERT_TRUE(enterGameWorld([](devserver::Role& r) {
        r.holdings.heroes.clear();
        devserver::ServerHero h;
        h.guid = "{F0000000-0000-4000-8000-000000100002}";
        h.templateId = 100002;
        r.holdings.heroes.push_back(h);
        // Replaces whatever fragments the role had with four of the held hero's own type.
        r.holdings.fragments = {{100002, 4}};
        r.equipment.pieces.clear();
        for (int i = 0; i < 3; ++i) {
            devserver::ServerEquip e;
            // One digit completes the guid here, so i must stay below 10. The three pieces get the
            // ids 10011, 10012 and 10013.
            e.guid = "{E0000000-0000-4000-8000-00000000000" + std::to_string(i) + "}";
            e.id = 10011 + i;
            r.equipment.pieces.push_back(e);
        }
        // The old pieces were cleared above, so a position could still name one that no longer
        // exists. Emptying the positions also leaves the three new pieces unworn.
        for (auto& team : r.equipment.teams)
            for (auto& pos : team.positions)
                for (auto& e : pos.equips)
                    e = devserver::kNullGuid;
    }));
    drawFromNowOn();
    app::UI_Wujiang* screen = open("btn_wujiang", &HeroPicture::collection);
    ASSERT_NE(screen, nullptr);
    tap(screen->pageAt(0)->item(0)->getResourceNode()->findByName("btn_ck"));
    ASSERT_TRUE(runUntil([] { return upgrade() != nullptr; }));
    advance(1.0);
    app::UI_Wujiangup* up = upgrade();
    tap(up->part("tab_juexing"));
    advance(0.3);
    const engine::FrameImage f = drawing.capture();
    picturetest::expectFrameClear();
    engine::Node* wake = up->page(2);
    for (const char* slot : {"Panel_5", "Panel_5_0", "Panel_5_0_0"}) {
        SCOPED_TRACE(slot);
        engine::Node* holder = wake->findByName(slot);
        // Fatal, because front() on an empty child list is undefined.
        ASSERT_FALSE(holder->getChildren().empty());
        EXPECT_GE(ownShare(f, holder->getChildren().front()->findByName("icon")), 0.5) << "the slot's icon";
    }
    for (const char* label : {"Text_34", "Text_34_0", "Text_34_0_0", "Text_34_0_0_0", "Text_15", "Text_15_1",
                              "Text_15_0_3", "Text_15_0_3_0", "Text_15_0_2_0", "Text_15_0_2_0_0"})
        EXPECT_GT(inkOf(f, wake->findByName(label)), 15) << label;
    // The screen animates out after the tap and is still present at first. The wait lets it go
    // before the picker is drawn.
    tap(up->part("button_exit"));
    advance(0.5);

    app::dispatchGlobaleEvent("choose_ctrl", "open", app::Value::record({{"num", 8}, {"mode", 1}}));
    advance(0.5);
    app::chooseSystem* system = app::chooseSystemOfRegistry();
    // A missing system and a picker that did not open both end as null, caught by the next
    // assertion.
    app::UI_Choose* picker = system ? system->choose() : nullptr;
    ASSERT_NE(picker, nullptr);
    // The exact count matters: the loop below indexes entries 0 to 2, one for each piece given
    // above.
    ASSERT_EQ(picker->rightData().size(), 3u);
    // The page owns the entries; this is only a borrowed view of them.
    const std::vector<std::unique_ptr<app::choose_item>>& items = picker->builtPage(0)->items();
    // The middle entry is marked, so an unmarked neighbour on each side shows that the tick
    // belongs to it alone.
    tap(items[1]->getResourceNode());
    advance(0.2);
    const engine::FrameImage g = drawing.capture();
    picturetest::expectFrameClear();
    for (size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        engine::Node* entry = items[k]->getResourceNode();
        EXPECT_GE(ownShare(g, entry->findByName("Panel_2")->getChildren().front()->findByName("icon")), 0.5);
        EXPECT_GT(inkOf(g, entry->findByName("Text_name")), 15) << "the name";
        EXPECT_GT(inkOf(g, entry->findByName("Text_score")), 10) << "the score";
        engine::Node* tick = entry->findByName("Text_tick");
        EXPECT_EQ(tick->isVisible(), k == 1);
        // A hidden tick has no ink to measure, so only the marked entry's is.
        if (k == 1) {
            EXPECT_GT(inkOf(g, tick), 10) << "the tick";
        }
    }
    EXPECT_GT(inkOf(g, picker->part("page")), 30) << "the page label";
}

// The picker's hero tab as drawn: each entry's portrait scaled into its slot, inside its own entry
// (clear of the next one), and a marked hero's tick drawn over the portrait.
TEST_F(HeroPicture, ThePickersHeroEntriesShowTheirPortraitsInTheirSlotsAndAMarkedOnesTick) {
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
    app::dispatchGlobaleEvent("choose_ctrl", "open", app::Value::record({{"num", 8}, {"mode", 1}}));
    advance(0.5);
    app::chooseSystem* system = app::chooseSystemOfRegistry();
    app::UI_Choose* picker = system ? system->choose() : nullptr;
    ASSERT_NE(picker, nullptr);
    // The picker opens on the equipment, so the hero tab must be chosen before its data and first
    // page are read.
    tap(picker->part("tab_2"));
    advance(0.3);
    // Two entries are enough: one to mark and one to stay unmarked.
    ASSERT_GE(picker->rightData().size(), 2u) << "heroes to pick";
    const std::vector<std::unique_ptr<app::choose_item>>& items = picker->builtPage(0)->items();
    tap(items[0]->getResourceNode());
    advance(0.2);
    const engine::FrameImage f = drawing.capture();
    for (size_t k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        engine::Node* entry = items[k]->getResourceNode();
        engine::Node* holder = entry->findByName("icon_node");
        ASSERT_FALSE(holder->getChildren().empty());
        engine::Node* card = holder->getChildren().front().get();
        EXPECT_GE(ownShare(f, card->findByName("icon")), 0.5) << "the hero's portrait";
        // The card's box on screen lies within its entry's.
        const engine::Size cs = card->getContentSize(), es = entry->getContentSize();
        // The content size ignores the card's own scale, so both corners are converted to world
        // space before comparing. A card 100 wide, scaled by 0.5 with its left edge at 20, ends at
        // 70, not 120.
        const engine::Vec2 low = card->convertToWorldSpace({0, 0}),
                           high = card->convertToWorldSpace({cs.width, cs.height});
        const engine::Vec2 eLow = entry->convertToWorldSpace({0, 0}),
                           eHigh = entry->convertToWorldSpace({es.width, es.height});
        // Half a unit of slack absorbs rounding in the conversions. For an entry ending at 300, a
        // card edge at 300.4 passes and one at 300.6 fails.
        EXPECT_GE(low.x, eLow.x - 0.5f);
        EXPECT_GE(low.y, eLow.y - 0.5f);
        EXPECT_LE(high.x, eHigh.x + 0.5f) << "clear of the next entry";
        EXPECT_LE(high.y, eHigh.y + 0.5f);
        EXPECT_GT(inkOf(f, entry->findByName("Text_name")), 15) << "the name";
        engine::Node* tick = entry->findByName("Text_tick");
        // Only the tapped first entry may show a tick; the second proves that marking one leaves
        // the other alone.
        EXPECT_EQ(tick->isVisible(), k == 0);
        if (k == 0) {
            EXPECT_GT(inkOf(f, tick), 10) << "the marked hero's tick";
        }
    }
}
