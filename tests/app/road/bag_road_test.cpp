// A role with 23 pieces (two worn), items and fragments on the development server over real
// sockets, on the manual clock: the main page's bag button opens the bag on its equipment tab,
// worn first, page 2 built; the first piece's dialog strengthens, washes with a lock and ranks
// up the authored artifact; chests open with their keys (one popup) and a use without enough
// boxes is refused; a sale refits the items tab; a combine, a capacity purchase and the smelting
// button; the goods sheet stays after the close.
#include "PictureChecks.h"
#include "ScreenRoadFixture.h"

#include "app/components/component_layerManager.h"
#include "app/models/GameModel.h"
#include "app/models/player/model_user.h"
#include "app/net/ItemRequests.h"
#include "app/public/init.h"
#include "app/public/itemsCfg.h"
#include "app/public/msg_s2c.h"
#include "app/views/GameWorldScene.h"
#include "app/views/dialogs/EquipDialog.h"
#include "app/views/dialogs/GoodsDialogs.h"
#include "app/views/gameWorld/backpack/UI_Backpack.h"
#include "app/views/gameWorld/backpack/backpackSystem.h"
#include "engine/core/TouchTesting.h"
#include "engine/texture/SpriteFrameCache.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"
#include "server/BattleSim.h"
#include "server/OnhookRoutes.h"

namespace {

constexpr const char* kLeader = "{B0000000-0000-4000-8000-000000000001}";
constexpr const char* kArtifact = "{B0000000-0000-4000-8000-0000000000A1}";
constexpr const char* kHelmet = "{B0000000-0000-4000-8000-0000000000A2}";
constexpr int kFragment = 120011; // 20 to a piece

class BagRoad : public roadtest::ScreenRoad {
protected:
    void SetUp() override {
        ScreenRoad::SetUp();
        routeIdleUnanswered(); // the idle routes hold the item list
    }
    static devserver::Role role() {
        devserver::Role r;
        r.created = true;
        r.name = "刘备";
        r.level = 30;
        r.gold = 10'000'000;
        r.yuanBao = 10'000;
        r.equCaps = 100;
        r.numId = 7007;
        r.guid = "{B0000000-0000-4000-8000-0000000000AA}";
        r.heroTemplateId = 100002;
        devserver::ServerHero h;
        h.guid = kLeader;
        h.templateId = 100002;
        r.holdings.heroes.push_back(h);
        devserver::ServerEquip artifact;
        artifact.guid = kArtifact;
        artifact.id = 60011;
        artifact.off = {0, 35, 0, 20, 12};
        r.equipment.pieces.push_back(artifact);
        devserver::ServerEquip helmet;
        helmet.guid = kHelmet;
        helmet.id = 10012;
        r.equipment.pieces.push_back(helmet);
        for (int k = 0; k < 21; ++k) {
            devserver::ServerEquip p;
            p.guid = "{B0000000-0000-4000-8000-0000000001" + std::to_string(10 + k) + "}";
            p.id = 10011;
            p.off = {5, 0, 0, 0, 0};
            r.equipment.pieces.push_back(p);
        }
        devserver::ServerTeamPos& leader = r.equipment.teams[0].positions[0];
        leader.hero = kLeader;
        leader.warPlace = 1;
        leader.equips[0] = kArtifact;
        leader.equips[1] = kHelmet;
        r.equipment.fragments[kFragment] = 25;
        r.items = {{90002, 500}, {90003, 20}, {81003, 5}, {81013, 6}, {10001, 1}};
        return r;
    }

    app::UI_Backpack* bag() const {
        app::backpackSystem* s = app::backpackSystemOfRegistry();
        return s ? s->openBag() : nullptr;
    }
    size_t countOnNotice(std::string_view name) const {
        size_t n = 0;
        for (auto& c : notice()->getChildren())
            n += c->getName() == name;
        return n;
    }
    size_t reactions(const std::string& action) const {
        size_t n = 0;
        for (const logintest::Heard& h : heard)
            n += h.name == "newbieguide_reaction" && h.payload.get(2).asText("") == action;
        return n;
    }
    app::model_equipManager& equips() { return app::MAIN_PLAYER().getEquipManager(); }
    app::model_goodsManager& goods() { return app::MAIN_PLAYER().getGoodsManager(); }
    bool enterGameWorld() { return enterWithRole(role()) && equips().getCount() == 23; }
    // The first equipment dialog's piece from slot 1 of page 1.
    app::backpack_equip_dialog* openFirstPiece() {
        engine::Node* slot = bag()->page(1)->slotView(1);
        if (!slot)
            return nullptr;
        tap(slot->findByName("button_item"));
        advance(0.5);
        return onNotice<app::backpack_equip_dialog>("backpack_equip_dialog");
    }
};

TEST_F(BagRoad, TheBagPagesRaisesUsesSellsCombinesExpandsAndSmelts) {
    ASSERT_TRUE(enterGameWorld());
    listen("newbieguide", "reaction");
    listen("mainpage_popup_buttons2", "ronglian_touched");
    listen("model_equipManager", "equiphecheng");

    // The loading scene brought the bag's two sheets.
    ASSERT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("bag_slot.png"), nullptr);
    ASSERT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("ui_image/common/image/tab_0"), nullptr);

    // The bag button: the equipment tab, worn first, two pages, the second built at once.
    tap(app::APP->getCurScene()->findByName("btn_beibao"));
    ASSERT_NE(bag(), nullptr);
    EXPECT_EQ(reactions("create"), 0u) << "not before the pop-out ends";
    advance(0.5);
    EXPECT_EQ(reactions("create"), 1u);
    std::vector<std::string> first;
    for (const app::equipment* e : bag()->shownEquips())
        first.push_back(e->guid);
    ASSERT_EQ(first.size(), 23u);
    EXPECT_EQ(first[0], kArtifact);
    EXPECT_EQ(first[1], kHelmet);
    EXPECT_EQ(text(bag()->getResourceNode(), "text_page"), "当前页:1/2");
    EXPECT_EQ(bag()->builtPages(), 2u);
    EXPECT_EQ(text(bag()->getResourceNode(), "text_capacity"), "23/100");

    // Slot 1: strengthen, redrawn from the reply.
    app::backpack_equip_dialog* d = openFirstPiece();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->guid(), kArtifact);
    // The dialog is the screen on top, as the tour's frame check takes it.
    EXPECT_EQ(app::framecheck::shownScreen(), static_cast<engine::Node*>(d));
    picturetest::expectFrameClear();
    tap(d->layoutNode("button_qianghua"));
    const std::string strengthenEvent = std::to_string(app::MSG_MS2C_EQUIPS_STRENGTHEN);
    listen("netMsg", strengthenEvent);
    tap(d->layoutNode("button_strengthen"));
    ASSERT_TRUE(runUntil([&] { return heardCount("netMsg_" + strengthenEvent) == 1; }));
    const app::equipment* piece = equips().getEquipByGuid(kArtifact);
    ASSERT_NE(piece, nullptr);
    const app::EquipStrengthenRow* next = app::GetEquipStrengthenCfg(piece->mainlevel);
    EXPECT_EQ(text(d->layoutNode("panel_ctrl_strengthen"), "text_stone"),
              std::to_string(goods().getCount(90002)) + "/" + std::to_string(next ? next->num : 0));
    EXPECT_EQ(goods().getCount(90002), 480) << "the step's 20 stones were taken";

    // Wash with row 2 (the 20) locked: it is kept.
    tap(d->layoutNode("button_back"));
    tap(d->layoutNode("button_xilian"));
    tap(d->layoutNode("panel_attr_wash")->findByName("checkbox_lock2"));
    ASSERT_EQ(d->lockedRows(), (std::vector<int64_t>{2}));
    listen("backpack_ctrl", "updatePanel");
    const size_t panelsBefore = heardCount("backpack_ctrl_updatePanel");
    tap(d->layoutNode("button_wash"));
    ASSERT_TRUE(runUntil([&] { return heardCount("backpack_ctrl_updatePanel") > panelsBefore; }));
    EXPECT_EQ(equips().getEquipByGuid(kArtifact)->off_attr_4, 20) << "shown row 2 was locked";
    EXPECT_EQ(d->view(), app::backpack_equip_dialog::View::Wash);
    EXPECT_EQ(d->lockedRows(), (std::vector<int64_t>{2})) << "the lock survives the redraw";

    // Rank-up of the authored artifact.
    tap(d->layoutNode("button_back"));
    tap(d->layoutNode("button_shengjie"));
    EXPECT_EQ(text(d->layoutNode("panel_ctrl_upgrade"), "text_stone"), "20/10");
    advance(0.3);
    picturetest::expectFrameClear(); // the rank-up view as the tour's row sees it
    const std::string upgradeEvent = std::to_string(app::MSG_MS2C_EQUIPS_UPGRADE);
    listen("netMsg", upgradeEvent);
    tap(d->layoutNode("button_upgrade"));
    ASSERT_TRUE(runUntil([&] { return heardCount("netMsg_" + upgradeEvent) == 1; }));
    EXPECT_EQ(equips().getEquipByGuid(kArtifact)->id, 60021);
    EXPECT_EQ(goods().getCount(90003), 10);
    EXPECT_EQ(text(d->layoutNode("panel_ctrl_upgrade"), "text_stone"), "10/0")
        << "the new template has no rank-up of its own";
    tap(d->layoutNode("button_exit"));
    advance(0.5);
    EXPECT_EQ(countOnNotice("backpack_equip_dialog"), 0u);

    // Items: three gold boxes with three keys give one popup.
    tap(bag()->part("tab_daoju"));
    ASSERT_EQ(bag()->mode(), app::UI_Backpack::kGoods);
    app::UIManager::createGoodsUseDialog(app::Value::record({{"id", 81003}}));
    auto* use = onNotice<app::backpack_goods_use_dialog>("backpack_goods_use_dialog");
    ASSERT_NE(use, nullptr);
    EXPECT_EQ(use->available(), 5);
    tap(use->layoutNode("button_plus"));
    tap(use->layoutNode("button_plus"));
    ASSERT_EQ(use->quantity(), 3);
    tap(use->layoutNode("button_ok"));
    ASSERT_TRUE(runUntil([&] { return countOnNotice("goods_get") >= 1; }));
    advance(0.5);
    EXPECT_EQ(countOnNotice("goods_get"), 1u);
    EXPECT_EQ(goods().getCount(81003), 2);
    EXPECT_EQ(goods().getCount(81013), 3);
    tap(onNotice<app::GameDialog>("goods_get")->layoutNode("button_exit"));
    advance(0.5);
    // Three keys with two boxes: refused with a toast, the counts kept.
    app::sendItemsUse(81013, 3);
    ASSERT_TRUE(runUntil([&] { return !toasts().empty(); }));
    advance(0.5);
    EXPECT_EQ(goods().getCount(81003), 2);
    EXPECT_EQ(goods().getCount(81013), 3);

    // A sale of the first slot's item, the whole of it: the page refits.
    tap(bag()->part("tab_daoju"));
    const size_t kinds = goods().data.size();
    ASSERT_EQ(goods().data.front().id, 10001);
    advance(1.5); // the refusal's toast goes
    tap(bag()->page(1)->slotView(1)->findByName("button_item"));
    advance(0.5);
    auto* item = onNotice<app::backpack_goods_dialog>("backpack_goods_dialog");
    ASSERT_NE(item, nullptr);
    tap(item->layoutNode("button_sale"));
    auto* sale = onNotice<app::backpack_goods_sale_dialog>("backpack_goods_sale_dialog");
    ASSERT_NE(sale, nullptr);
    tap(sale->layoutNode("button_max"));
    tap(sale->layoutNode("button_ok"));
    ASSERT_TRUE(runUntil([&] { return goods().data.size() == kinds - 1; }));
    advance(0.5); // the sale dialog's pop-back
    EXPECT_NE(bag()->page(1)->slotView(1) ? text(bag()->page(1)->slotView(1), "text_name") : "", "");
    EXPECT_EQ(text(bag()->getResourceNode(), "text_page"),
              "当前页:1/" + std::to_string(std::max<size_t>(1, (kinds - 1 + 20) / 21)));

    // Combine the fragments.
    tap(bag()->part("tab_shenqi"));
    ASSERT_EQ(bag()->mode(), app::UI_Backpack::kFragment);
    ASSERT_NE(bag()->page(1)->slotView(1), nullptr);
    tap(bag()->page(1)->slotView(1)->findByName("button_hecheng"));
    ASSERT_TRUE(runUntil([&] { return heardCount("model_equipManager_equiphecheng") == 1; }));
    EXPECT_EQ(equips().getCount(), 24u);
    EXPECT_EQ(reactions("click_button_hc"), 1u);

    // Expand: ten more places.
    tap(bag()->part("tab_zhuangbei"));
    tap(bag()->part("button_expand"));
    advance(0.5);
    engine::Node* ask = notice()->findByName("ok");
    ASSERT_NE(ask, nullptr);
    tap(ask);
    ASSERT_TRUE(runUntil([] { return app::MAIN_PLAYER().getBaseAttr().equCaps.value_or(0) == 110; }));
    advance(0.2);
    EXPECT_EQ(text(bag()->getResourceNode(), "text_capacity"), "24/110");

    // The smelting button closes the bag and asks for the smelting screen; the goods sheet stays.
    tap(bag()->part("button_ronglian"));
    EXPECT_EQ(heardCount("mainpage_popup_buttons2_ronglian_touched"), 1u);
    advance(0.5);
    EXPECT_EQ(bag(), nullptr);
    EXPECT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("bag_slot.png"), nullptr);
    EXPECT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("ui_image/common/image/tab_1"), nullptr);
}

// Items of 22 kinds fill page 1 and one slot of page 2. Selling all of page 2's one item empties
// the last page: the bag refits to one page, on show, with its 21 items.
TEST_F(BagRoad, ASaleThatEmptiesTheLastPageShowsThePageBefore) {
    // The item of the last slot, the highest id, one that sells; 21 of lower ids before it.
    int sold = 0;
    for (const auto& [id, row] : app::ItemsConfig())
        if (row.price > 0)
            sold = id;
    devserver::Role r = role();
    r.items.clear();
    r.items[sold] = 3;
    for (const auto& [id, row] : app::ItemsConfig())
        if (id < sold && r.items.size() < 22)
            r.items[id] = 3;
    ASSERT_EQ(r.items.size(), 22u);
    ASSERT_TRUE(enterWithRole(r));
    tap(app::APP->getCurScene()->findByName("btn_beibao"));
    ASSERT_NE(bag(), nullptr);
    advance(0.5);
    tap(bag()->part("tab_daoju"));
    ASSERT_EQ(bag()->mode(), app::UI_Backpack::kGoods);
    ASSERT_EQ(bag()->lastPage(), 2);
    bag()->pageView()->scrollToPage(1);
    advance(0.5);
    ASSERT_EQ(bag()->currentPage(), 2);
    EXPECT_EQ(text(bag()->getResourceNode(), "text_page"), "当前页:2/2");
    ASSERT_NE(bag()->page(2)->slotView(1), nullptr);
    ASSERT_EQ(bag()->page(2)->slotView(2), nullptr);

    tap(bag()->page(2)->slotView(1)->findByName("button_item"));
    advance(0.5);
    auto* item = onNotice<app::backpack_goods_dialog>("backpack_goods_dialog");
    ASSERT_NE(item, nullptr);
    tap(item->layoutNode("button_sale"));
    auto* sale = onNotice<app::backpack_goods_sale_dialog>("backpack_goods_sale_dialog");
    ASSERT_NE(sale, nullptr);
    tap(sale->layoutNode("button_max"));
    tap(sale->layoutNode("button_ok"));
    ASSERT_TRUE(runUntil([&] { return goods().data.size() == 21; }));
    advance(0.5);
    EXPECT_EQ(bag()->lastPage(), 1);
    EXPECT_EQ(bag()->currentPage(), 1);
    EXPECT_EQ(bag()->builtPages(), 1u);
    EXPECT_EQ(text(bag()->getResourceNode(), "text_page"), "当前页:1/1");
    ASSERT_NE(bag()->page(1)->slotView(21), nullptr);
    EXPECT_NE(text(bag()->page(1)->slotView(21), "text_name"), "");
}

} // namespace

namespace {

// The bag open at a logout goes with the game world; after the next login it opens again, on the
// new game world's scene, as often as it is asked for.
TEST_F(BagRoad, TheBagOpenAtALogoutOpensAgainAfterTheNextLogin) {
    ASSERT_TRUE(enterGameWorld());
    ASSERT_TRUE(engine::tapNodeByName("btn_beibao"));
    advance(0.5);
    ASSERT_NE(bag(), nullptr);

    ASSERT_TRUE(logout());
    ASSERT_TRUE(reachGameWorld());
    EXPECT_EQ(bag(), nullptr) << "the bag went with the game world";
    for (int opening = 1; opening <= 2; ++opening) {
        ASSERT_TRUE(engine::tapNodeByName("btn_beibao")) << opening;
        advance(0.5);
        app::UI_Backpack* shown = bag();
        ASSERT_NE(shown, nullptr) << opening;
        EXPECT_TRUE(shown->isRunning()) << opening;
        EXPECT_EQ(text(shown->getResourceNode(), "text_page"), "当前页:1/2") << opening;
        tap(shown->part("button_exit"));
        advance(0.5);
        EXPECT_EQ(bag(), nullptr) << opening;
    }
}

} // namespace
