// The older equipment screen on the development server over real sockets, on the manual clock: a
// role with five pieces (the third worn) and two fragment kinds (one short of a piece). The
// open event shows the first piece in the info panel; a second open event on the strengthen tab
// for the second piece builds a second screen; its tenfold strengthen reaches the server with its
// fields; the decompose of rows 1 and 3 removes the unworn one only and the grid comes back
// unticked; the full fragment kind composes, the short one is refused with its code's text; the
// upper screen's exit leaves the sheet to the lower one, whose tabs and buttons keep drawing their
// pictures (a tap on a tab too), and the last exit releases it after the pop-back. A screen open at
// a logout goes with the game world and opens again after the next login.
#include "PictureChecks.h"
#include "ScreenRoadFixture.h"

#include "app/components/component_layerManager.h"
#include "app/config/ClientConstants.h"
#include "app/config/ErrorDescribe.h"
#include "app/models/player/model_user.h"
#include "app/public/info_code.h"
#include "app/public/init.h"
#include "app/views/GameWorldScene.h"
#include "app/views/gameWorld/equip/UI_Equip.h"
#include "app/views/gameWorld/equip/equipSystem.h"
#include "app/views/gameWorld/equip/equip_conventional_view.h"
#include "app/views/gameWorld/equip/equip_grids.h"
#include "app/views/gameWorld/equip/equip_panels.h"
#include "app/views/loginview/LoginScene.h"
#include "engine/core/TouchTesting.h"
#include "engine/texture/SpriteFrameCache.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "server/BattleSim.h"
#include "server/OnhookRoutes.h"

namespace {

using picturetest::ownShare;

constexpr const char* kLeader = "{B0000000-0000-4000-8000-000000000001}";
constexpr int kFullKind = 120011;  // 20 to a piece, 25 held
constexpr int kShortKind = 130012; // 30 to a piece, 3 held
constexpr const char* kButtonFrame = "ui_image/equip/zhuangbei012.png";

std::string pieceGuid(int k) {
    return "{B0000000-0000-4000-8000-0000000002" + std::to_string(10 + k) + "}";
}

class LegacyEquipRoad : public roadtest::ScreenRoad {
protected:
    void SetUp() override {
        ScreenRoad::SetUp();
        routeIdleUnanswered();
    }
    void TearDown() override {
        drawing.stop();
        ScreenRoad::TearDown();
    }
    picturetest::OffscreenDrawing drawing;
    static devserver::Role role() {
        devserver::Role r;
        r.created = true;
        r.name = "刘备";
        r.level = 30;
        r.gold = 123'456;
        r.yuanBao = 789;
        r.equCaps = 100;
        r.numId = 7008;
        r.guid = "{B0000000-0000-4000-8000-0000000000AB}";
        r.heroTemplateId = 100002;
        devserver::ServerHero h;
        h.guid = kLeader;
        h.templateId = 100002;
        r.holdings.heroes.push_back(h);
        const int64_t templates[] = {10011, 10012, 10011, 10013, 10014};
        for (int k = 1; k <= 5; ++k) {
            devserver::ServerEquip p;
            p.guid = pieceGuid(k);
            p.id = templates[k - 1];
            p.mainlevel = k == 2 ? 2 : 0;
            r.equipment.pieces.push_back(p);
        }
        devserver::ServerTeamPos& leader = r.equipment.teams[0].positions[0];
        leader.hero = kLeader;
        leader.warPlace = 1;
        leader.equips[0] = pieceGuid(3);
        r.equipment.fragments[kFullKind] = 25;
        r.equipment.fragments[kShortKind] = 3;
        return r;
    }
    bool enterGameWorld() { return enterWithRole(role()) && equips().getCount() == 5 && equips().fragment.size() == 2; }
    // A row's own text (its icon repeats some of the row's names).
    static std::string own(engine::Node* row, const std::string& name) {
        auto* t = row ? dynamic_cast<engine::ui::Text*>(row->getChildByName(name)) : nullptr;
        return t ? t->getString() : "<none>";
    }
    static app::UI_Equip* shown() {
        app::equipSystem* s = app::equipSystemOfRegistry();
        return s ? s->openScreen() : nullptr;
    }
    static size_t screensOnPopup() {
        size_t n = 0;
        for (auto& c : layer(app::LAYER_ID_POPUP)->getChildren())
            n += dynamic_cast<app::UI_Equip*>(c.get()) != nullptr;
        return n;
    }
    static bool sheetLoaded() {
        return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(kButtonFrame) != nullptr;
    }
    void open(app::Value payload) {
        app::dispatchGlobaleEvent("model_equipManager", "openequip", std::move(payload));
        advance(0.5);
    }
    static std::vector<std::string> shownGrid(const app::equip_fenjie_view& v) {
        std::vector<std::string> out;
        for (size_t i = 0; i < v.madeRows(); ++i)
            if (v.rowNode(i)->isVisible())
                out.push_back(own(v.rowNode(i), "name"));
        return out;
    }
    app::model_equipManager& equips() { return app::MAIN_PLAYER().getEquipManager(); }
};

TEST_F(LegacyEquipRoad, OpensStrengthensDecomposesComposesAndReleasesItsSheet) {
    ASSERT_TRUE(enterGameWorld());
    listen("model_equipManager", "equiphecheng");
    listen("model_equipManager", "removeEquip");
    const std::vector<std::string> order = {pieceGuid(1), pieceGuid(2), pieceGuid(3), pieceGuid(4), pieceGuid(5)};
    std::vector<std::string> held;
    for (const auto& e : equips().data)
        held.push_back(e->guid);
    ASSERT_EQ(held, order);

    // The plain open event: tab 1 with the first piece in the info panel, tab 1 highlighted.
    open(app::Value::table());
    app::UI_Equip* first = shown();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(sheetLoaded());
    EXPECT_EQ(first->shownTab(), "装备列表");
    EXPECT_EQ(first->bar()->selectedTabs(), std::vector<int>{1});
    app::equip_panel* info = first->conventional()->panel();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->guid(), pieceGuid(1));
    EXPECT_EQ(own(info->mainNode(), "name"), equips().getEquipByGuid(pieceGuid(1))->getName());
    EXPECT_EQ(text(first->getResourceNode(), "yinliang_count"), "123456");
    EXPECT_EQ(text(first->getResourceNode(), "yuanbao_count"), "789");

    // The strengthen tab on the second piece: a second screen, tab 2 highlighted on that piece.
    open(app::Value::record({{"target", "装备强化"}, {"guid", pieceGuid(2)}}));
    app::UI_Equip* second = shown();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(screensOnPopup(), 2u);
    EXPECT_EQ(second->bar()->selectedTabs(), std::vector<int>{2});
    app::equip_panel* up = second->conventional()->panel();
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->guid(), pieceGuid(2));
    EXPECT_EQ(text(up->mainNode()->findByName("lv1"), "count"), "2");
    EXPECT_EQ(text(up->mainNode()->findByName("lv2"), "count"), "3");

    // The tenfold strengthen reaches the server with its fields; nothing answers it.
    {
        engine::LogCapture log(engine::LogLevel::Info);
        tap(up->mainNode()->findByName("button_up_10"));
        const std::string line = "MSG_C2MS_EQUIPS_SHENGJI {" + pieceGuid(2) + ", 10}";
        ASSERT_TRUE(runUntil([&] { return log.count(line) == 1; }));
    }
    EXPECT_EQ(equips().getEquipByGuid(pieceGuid(2))->mainlevel, 2);

    // Tab 4: rows 1 and 3 ticked (3 is worn); the removal push brings the grid back unticked.
    tap(second->bar()->tab(4));
    ASSERT_EQ(second->shownTab(), "装备分解");
    app::equip_fenjie_view* grid = second->fenjie();
    EXPECT_TRUE(grid->visible());
    EXPECT_FALSE(second->conventional()->visible());
    tap(grid->rowNode(0)->findByName("bg"));
    tap(grid->rowNode(2)->findByName("bg"));
    ASSERT_EQ(grid->ticks(), (std::vector<int>{1, 0, 1, 0, 0}));
    {
        engine::LogCapture log(engine::LogLevel::Info);
        tap(second->part("button_fenjie"));
        EXPECT_EQ(log.count("发送分解请求消息"), 1u);
        EXPECT_EQ(log.count("装备guid:" + pieceGuid(1)), 1u);
        EXPECT_EQ(log.count("装备guid:" + pieceGuid(3)), 1u);
        ASSERT_TRUE(runUntil([&] { return heardCount("model_equipManager_removeEquip") == 1; }));
        EXPECT_EQ(log.count(pieceGuid(3) + " is worn; skipped"), 1u);
    }
    EXPECT_EQ(equips().getEquipByGuid(pieceGuid(1)), nullptr);
    EXPECT_NE(equips().getEquipByGuid(pieceGuid(3)), nullptr) << "the worn piece is kept";
    EXPECT_EQ(grid->ticks(), (std::vector<int>(4, 0)));
    EXPECT_EQ(shownGrid(*grid).size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_FALSE(grid->row(i)->ticked()) << i;

    // Tab 5: the full kind composes, the short kind gets its code's text.
    tap(second->bar()->tab(5));
    app::equip_fragment_view* fragments = second->fragments();
    ASSERT_TRUE(fragments->visible());
    ASSERT_EQ(fragments->shown().size(), 2u);
    ASSERT_EQ(fragments->shown()[0].id, kFullKind);
    EXPECT_EQ(own(fragments->rowNode(0), "count"), "25/20");
    EXPECT_EQ(own(fragments->rowNode(1), "count"), "3/30");
    tap(fragments->rowNode(0)->findByName("button_hecheng"));
    ASSERT_TRUE(runUntil([&] { return heardCount("model_equipManager_equiphecheng") == 1; }));
    advance(0.1);
    EXPECT_EQ(toasts(), std::vector<std::string>{"合成成功"});
    EXPECT_EQ(own(fragments->rowNode(0), "count"), "5/20") << "the grid is refreshed";
    EXPECT_EQ(equips().getCount(), 5u);
    advance(2.0); // the toast goes
    tap(fragments->rowNode(1)->findByName("button_hecheng"));
    const std::string refusal = app::ErrorDescribe().at(app::eEquip_NoEnoughPiece);
    ASSERT_TRUE(runUntil([&] { return toasts() == std::vector<std::string>{refusal}; }));
    EXPECT_EQ(own(fragments->rowNode(1), "count"), "3/30");

    // The exits: each screen goes after its pop-back; the last one out releases the sheet then.
    tap(second->part("button_exit"));
    EXPECT_EQ(screensOnPopup(), 2u) << "not before the pop-back";
    advance(0.5);
    EXPECT_EQ(screensOnPopup(), 1u);
    EXPECT_TRUE(sheetLoaded()) << "the first screen still draws from it";
    EXPECT_EQ(shown(), nullptr) << "the newest screen went";
    tap(first->part("button_exit"));
    EXPECT_TRUE(sheetLoaded()) << "not before the pop-back";
    advance(0.5);
    EXPECT_EQ(screensOnPopup(), 0u);
    EXPECT_FALSE(sheetLoaded());
}

// Two screens stacked, the upper closed: the lower's tabs and its strengthen buttons draw their
// own pictures, and a tap on one of its tabs shows that tab's selected picture and the others'
// normal ones.
TEST_F(LegacyEquipRoad, TheScreenUnderAClosedOneKeepsItsPictures) {
    ASSERT_TRUE(enterGameWorld());
    drawing.start();
    open(app::Value::record({{"target", "装备强化"}, {"guid", pieceGuid(2)}}));
    app::UI_Equip* lower = shown();
    ASSERT_NE(lower, nullptr);
    open(app::Value::table());
    app::UI_Equip* upper = shown();
    ASSERT_NE(upper, lower);
    tap(upper->part("button_exit"));
    advance(0.5);
    ASSERT_EQ(screensOnPopup(), 1u);

    const auto picturesDrawn = [&](int selected) {
        const engine::FrameImage f = drawing.capture();
        app::legacy::equip_navigation_node* bar = lower->bar();
        ASSERT_GE(bar->tabCount(), 5u);
        for (int i = 1; size_t(i) <= bar->tabCount(); ++i) {
            SCOPED_TRACE("tab " + std::to_string(i));
            EXPECT_EQ(bar->shownPicture(i), bar->list()[size_t(i - 1)].textures[i == selected ? 1 : 0]);
            EXPECT_GT(ownShare(f, bar->tab(i)), 0.6);
        }
    };
    {
        SCOPED_TRACE("after the upper screen's exit");
        picturesDrawn(2);
        // The buttons' placeholder art is a ring open in the middle, which ownShare cannot weigh:
        // what they draw is their own frame, not the engine's labelled box.
        app::equip_panel* up = lower->conventional()->panel();
        ASSERT_NE(up, nullptr);
        for (const char* name : {"button_up_1", "button_up_10"}) {
            auto* button = dynamic_cast<engine::ui::Button*>(up->mainNode()->findByName(name));
            ASSERT_NE(button, nullptr) << name;
            const engine::ResolvedImage shown = engine::resolveImage(button->getDisplayedImage());
            ASSERT_NE(shown.texture, nullptr) << name;
            EXPECT_FALSE(shown.texture->isPlaceholder()) << name;
        }
    }
    tap(lower->bar()->tab(3));
    advance(0.2);
    {
        SCOPED_TRACE("after a tap on tab 3");
        picturesDrawn(3);
    }
}

TEST_F(LegacyEquipRoad, AScreenOpenAtALogoutOpensAgainAfterTheNextLogin) {
    ASSERT_TRUE(enterGameWorld());
    open(app::Value::table());
    ASSERT_NE(shown(), nullptr);

    ASSERT_TRUE(logout());
    ASSERT_TRUE(reachGameWorld());
    EXPECT_EQ(shown(), nullptr) << "the screen went with the game world";
    for (int opening = 1; opening <= 2; ++opening) {
        open(app::Value::table());
        app::UI_Equip* screen = shown();
        ASSERT_NE(screen, nullptr) << opening;
        EXPECT_TRUE(screen->isRunning()) << opening;
        EXPECT_EQ(screen->conventional()->panel()->guid(), equips().data.front()->guid) << opening;
        tap(screen->part("button_exit"));
        advance(0.5);
        EXPECT_EQ(shown(), nullptr) << opening;
    }
}

} // namespace
