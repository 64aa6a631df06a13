// Every icon a row screen makes lies inside the holder its layout keeps for it, so that it never runs
// into the name, description or row beside it: the bag, the shop's goods and recharge tabs, the picker,
// the upgrade list, the welfare's gift packs, the missions, a mail row and the older item list, each opened with rows
// the way it opens, on a client started the way it starts. An icon's box is its drawn box (its size and scale) in the
// screen's points; a holder that holds no icon on a screen with rows is a fault of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../backpack/BagFixture.h"
#include "app/models/player/model_user.h"
#include "app/public/MissionbaseConfig.h"
#include "app/public/info_code.h"
#include "app/views/ViewBase.h"
#include "app/views/gameWorld/backpack/UI_Backpack.h"
#include "app/views/gameWorld/choose/UI_Choose.h"
#include "app/views/gameWorld/fuli/UI_Fuli.h"
#include "app/views/gameWorld/goods/UI_Goods.h"
#include "app/views/gameWorld/mail2/mail_view.h"
#include "app/views/gameWorld/market2/UI_Market.h"
#include "app/views/gameWorld/mission2/UI_Mission.h"
#include "app/views/gameWorld/wujiangup/UI_Wujiangup.h"
#include "engine/core/Scene.h"

namespace {

using namespace app;

engine::Rect worldBox(const engine::Node* n) {
    const engine::Vec2 a = n->convertToWorldSpace({0, 0});
    const engine::Vec2 b = n->convertToWorldSpace({n->getContentSize().width, n->getContentSize().height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

struct Screen {
    const char* name;
    std::set<std::string> holders; // the names of the nodes the screen puts its icons in
    // The older lists place the icon by its corner at a fixed point of an anchor node: it lies inside
    // the anchor's row (its parent) instead.
    bool inRow;
    // Opens the screen with rows on the pop-up layer and returns its root.
    std::function<engine::Node*()> open;
};

class IconsInHolders : public bagtest::BagTest {
protected:
    void SetUp() override {
        BagTest::SetUp();
        MAIN_PLAYER().getHeroManager().clearHeros();
    }
    void TearDown() override {
        MAIN_PLAYER().getHeroManager().clearHeros();
        BagTest::TearDown();
    }
    // The screen on the pop-up layer, popped out, settled.
    template <typename T> engine::Node* onPopup(const std::shared_ptr<T>& screen) {
        layer(LAYER_ID_POPUP)->addChild(screen);
        screen->popOut();
        settle(0.5);
        return screen->getResourceNode();
    }
    std::shared_ptr<UI_Market> shopOn(int tab) {
        auto shop = std::make_shared<UI_Market>();
        layer(LAYER_ID_POPUP)->addChild(shop);
        shop->updateDisplay(tab);
        shop->updateButton(tab);
        shop->popOut();
        settle(0.5);
        return shop;
    }
};

// The icons found: each holder's icon against its holder, the icons counted.
size_t expectIconsInside(const engine::Node& n, const std::set<std::string>& holders, bool inRow = false,
                         const std::string& path = "") {
    size_t icons = 0;
    const std::string here = path + "/" + n.getName();
    if (holders.count(n.getName()) && n.isVisible() && n.getContentSize().width > 0) {
        const engine::Rect box = worldBox(inRow && n.getParent() ? n.getParent() : &n);
        for (const engine::NodePtr& icon : n.getChildren()) {
            if (!icon->isVisible())
                continue;
            ++icons;
            const engine::Rect drawn = worldBox(icon.get());
            EXPECT_TRUE(drawn.getMinX() >= box.getMinX() - 0.5f && drawn.getMinY() >= box.getMinY() - 0.5f &&
                        drawn.getMaxX() <= box.getMaxX() + 0.5f && drawn.getMaxY() <= box.getMaxY() + 0.5f)
                << here << ": its icon spans (" << drawn.getMinX() << ", " << drawn.getMinY() << ") to ("
                << drawn.getMaxX() << ", " << drawn.getMaxY() << "), its holder" << (inRow ? "'s row (" : " (")
                << box.getMinX() << ", " << box.getMinY() << ") to (" << box.getMaxX() << ", " << box.getMaxY() << ")";
        }
        return icons;
    }
    for (const engine::NodePtr& child : n.getChildren())
        if (child->isVisible())
            icons += expectIconsInside(*child, holders, inRow, here);
    return icons;
}

TEST_F(IconsInHolders, EveryRowScreensIconLiesInsideItsHolder) {
    const std::vector<Screen> screens = {
        {"the bag's item tab",
         {"icon"},
         false,
         [this] {
             goods().add(20001, 3);
             goods().add(10001, 1);
             engine::Node* root = onPopup(std::make_shared<UI_Backpack>());
             tap(root->findByName("tab_daoju"));
             return root;
         }},
        {"the bag's equipment tab",
         {"icon"},
         false,
         [this] {
             addPiece("{bag-piece-1}", 10011);
             return onPopup(std::make_shared<UI_Backpack>());
         }},
        {"the shop's goods tab", {"icon"}, false, [this] { return shopOn(UI_Market::kGoods)->getResourceNode(); }},
        {"the shop's recharge tab", {"icon"}, false, [this] { return shopOn(UI_Market::kCharge)->getResourceNode(); }},
        {"the picker",
         {"Panel_2", "icon_node"},
         false,
         [this] {
             addPiece("{P1}", 10011);
             addPiece("{P2}", 20011);
             auto picker = std::make_shared<UI_Choose>();
             picker->setEquipMode(1);
             picker->setMax(8);
             return onPopup(picker);
         }},
        {"the upgrade list",
         {"icon_node"},
         false,
         [this] {
             MAIN_PLAYER().getHeroManager().add({.id = 100005, .GUID = "{E0000000-0000-4000-8000-000000100005}"});
             return onPopup(std::make_shared<UI_Wujiangup>());
         }},
        {"the welfare's gift packs", {"Panel_icon"}, false, [this] { return onPopup(UI_Fuli::create()); }},
        {"the missions",
         {"Panel_reward"},
         false,
         [this] {
             model_missionManager& m = MAIN_PLAYER().missionManager;
             m.clearLists();
             for (const auto& [id, row] : Mission_BaseInfoSetup()) {
                 m.addDaily({id, 0});
                 if (m.dailys.size() >= 3)
                     break;
             }
             return onPopup(UI_Mission::create());
         }},
        {"the older item list",
         {"icon_node"},
         true,
         [this] {
             goods().add(20001, 3);
             goods().add(10001, 1);
             return onPopup(std::make_shared<UI_Goods>());
         }},
    };
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.name);
        engine::Node* root = s.open();
        settle(0.5);
        ASSERT_NE(root, nullptr);
        EXPECT_GT(expectIconsInside(*root, s.holders, s.inRow), 0u) << "no icon in any holder";
        layer(LAYER_ID_POPUP)->removeAllChildren();
        settle();
        goods().clear();
        equips().clearEquips();
        MAIN_PLAYER().getHeroManager().clearHeros();
        MAIN_PLAYER().missionManager.clearLists();
    }
}

// A mail row with an attachment, as the mail list makes it.
TEST_F(IconsInHolders, AMailRowsAttachmentLiesInsideItsHolder) {
    engine::NodePtr layout = loadLayoutNode("ui_instance/mail2/mail_item");
    ASSERT_NE(layout, nullptr);
    mail_item row(layout->getChildByName("Panel_1")->clone());
    layer(LAYER_ID_POPUP)->addChild(row.getResourceNode()->shared_from_this());
    for (int64_t kind : {int64_t(eDT_Equip), int64_t(eDT_Item)}) {
        SCOPED_TRACE(kind);
        mail m;
        m.guid = "{4D41494C-0001-4000-8000-0000000000BB}";
        m.adjunctType = kind;
        m.adjunctID = kind == eDT_Equip ? 10001 : 20001;
        m.adjunctNum = 1;
        row.update(m);
        EXPECT_EQ(expectIconsInside(*row.getResourceNode(), {"Panel_2"}), 1u);
    }
}

} // namespace
