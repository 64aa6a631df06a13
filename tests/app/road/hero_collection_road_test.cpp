// The hero collection and the hero upgrade screen over real sockets on the manual clock, with the
// role set in the server's store: nine heroes (two in team 1) and fragments of an owned type, of an
// unowned one at 5/30 and of one at 30/30. The hero button brings the collection on its heroes tab
// (members first, pages built one ahead); a filter; the fragments tab in the manager's order; a
// merge at 30/30 and one at 5/30; a decompose of 5 and one of 0; the atlas dialog; the view button
// to the upgrade screen (its list order, a pick, a filter, its close); the team screen's strengthen
// button; a logout with the collection open, and the collection opened again.
#include "ActivityRoadFixture.h"

#include "app/config/ErrorDescribe.h"
#include "app/config/ResFrameConfig.h"
#include "app/net/HeroMsgs.h"
#include "app/views/gameWorld/market2/UI_Market.h"
#include "app/views/gameWorld/market2/marketSystem.h"
#include "app/views/gameWorld/team2/teamSystem2.h"
#include "app/views/gameWorld/wujiang/UI_Wujiang.h"
#include "app/views/gameWorld/wujiang/wujiangSystem.h"
#include "app/views/gameWorld/wujiang/wujiang_dialogs.h"
#include "app/views/gameWorld/wujiangup/UI_Wujiangup.h"
#include "app/views/gameWorld/wujiangup/wujiangupSystem.h"
#include "engine/ui/PageView.h"

namespace {

using namespace activitytest;

constexpr int kOwnedFragment = 100102; // a hero of this type is held
constexpr int kShortFragment = 100003; // 5 of 30, no hero of the type
constexpr int kFullFragment = 100004;  // 30 of 30, no hero of the type

std::string guidOf(int templateId) {
    return "{D0000000-0000-4000-8000-000000" + std::to_string(templateId) + "}";
}

class HeroCollectionRoad : public ActivityRoad {
protected:
    // Heroes: stars 5 (100108, 100101, 100006, 100005, 100002, 100001) and 4 (100107, 100104,
    // 100102); 100005 and 100102 stand in team 1.
    bool enter() {
        listen(app::kHeroManagerModule, "hecheng");
        listen(app::kHeroManagerModule, "fenjie");
        return enterGameWorld([](devserver::Role& r) {
            r.holdings.heroes.clear();
            for (int id : {100001, 100002, 100005, 100006, 100101, 100102, 100104, 100107, 100108}) {
                devserver::ServerHero h;
                h.guid = guidOf(id);
                h.templateId = id;
                r.holdings.heroes.push_back(h);
            }
            for (auto& team : r.equipment.teams)
                for (auto& pos : team.positions)
                    pos.hero = devserver::kNullGuid;
            r.equipment.teams[0].positions[0].hero = guidOf(100005);
            r.equipment.teams[0].positions[0].warPlace = 1;
            r.equipment.teams[0].positions[1].hero = guidOf(100102);
            r.equipment.teams[0].positions[1].warPlace = 2;
            r.holdings.fragments = {{kShortFragment, 5}, {kFullFragment, 30}, {kOwnedFragment, 12}};
        });
    }
    static app::UI_Wujiang* collection() {
        app::wujiangSystem* s = app::wujiangSystemOfRegistry();
        return s ? s->openScreen() : nullptr;
    }
    static app::UI_Wujiangup* upgrade() {
        app::wujiangupSystem* s = app::wujiangupSystemOfRegistry();
        return s ? s->openScreen() : nullptr;
    }
    static std::vector<int> templatesOf(const std::vector<std::string>& guids) {
        std::vector<int> out;
        for (const std::string& g : guids) {
            const app::hero* h = app::MAIN_PLAYER().getHeroManager().getHero(g);
            out.push_back(h ? h->getTempleateID() : -1);
        }
        return out;
    }
    // The ids the slots of page k (from 0) show, empty slots as 0.
    static std::vector<int> slotIds(app::UI_Wujiang* screen, size_t k) {
        std::vector<int> out;
        app::wujiang_page* page = screen->pageAt(k);
        for (size_t i = 0; page && i < page->itemCount(); ++i) {
            app::wujiang_item_base* item = page->item(i);
            if (auto* h = dynamic_cast<app::wujiang_wujiang_item*>(item)) {
                const app::hero* r = app::MAIN_PLAYER().getHeroManager().getHero(h->guid());
                out.push_back(r ? r->getTempleateID() : 0);
            } else if (auto* f = dynamic_cast<app::wujiang_fragment_item*>(item)) {
                out.push_back(f->fragmentId());
            } else if (auto* a = dynamic_cast<app::wujiang_atlas_item*>(item)) {
                out.push_back(a->templateId());
            }
        }
        return out;
    }
    template <typename Item> static Item* itemOf(app::UI_Wujiang* screen, int id) {
        for (size_t k = 0; k < screen->pageCount(); ++k)
            for (size_t i = 0; i < screen->pageAt(k)->itemCount(); ++i) {
                auto* item = dynamic_cast<Item*>(screen->pageAt(k)->item(i));
                if constexpr (std::is_same_v<Item, app::wujiang_fragment_item>) {
                    if (item && item->fragmentId() == id)
                        return item;
                } else if constexpr (std::is_same_v<Item, app::wujiang_atlas_item>) {
                    if (item && item->templateId() == id)
                        return item;
                }
            }
        return nullptr;
    }
    app::UI_Wujiang* openCollection() {
        if (!engine::tapNodeByName("btn_wujiang"))
            return nullptr;
        if (!runUntil([] { return collection() != nullptr; }))
            return nullptr;
        advance(1.0);
        return collection();
    }
    void tapTab(app::UI_Wujiang* screen, const char* tab) {
        tap(screen->part(tab));
        advance(0.3);
    }
    void filter(int value) {
        app::dispatchGlobaleEvent("wujiang_ctrl", "updateScreen", app::Value::record({{"screen", value}}));
        advance(0.3);
    }
    static std::string pageLabel(app::UI_Wujiang* screen) { return text(screen->getResourceNode(), "page"); }
    devserver::Role stored() { return loginGame->accounts().find(user())->role; }
};

TEST_F(HeroCollectionRoad, TheHeroButtonOpensTheCollectionAndThePlayerWorksItsTabs) {
    expectWarning("filter value 9 is not 0 to 7"); // the out-of-range filter below, on purpose
    ASSERT_TRUE(enter());
    app::UI_Wujiang* screen = openCollection();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(onPopup<app::UI_Wujiang>(), 1u);

    // Heroes tab: page 1 of 3, members first in their order, then the others; page 2 built.
    EXPECT_EQ(screen->displayMode(), app::UI_Wujiang::kHeroes);
    EXPECT_EQ(templatesOf(screen->heroGuids()),
              (std::vector<int>{100005, 100102, 100108, 100101, 100006, 100002, 100001, 100107, 100104}));
    EXPECT_EQ(pageLabel(screen), "页数:1/3");
    EXPECT_EQ(screen->pageCount(), 2u);
    EXPECT_EQ(slotIds(screen, 0), (std::vector<int>{100005, 100102, 100108, 100101}));
    EXPECT_TRUE(shown(screen->pageAt(0)->item(0)->getResourceNode(), "Image_2")) << "in-team mark";
    EXPECT_FALSE(shown(screen->pageAt(0)->item(2)->getResourceNode(), "Image_2"));
    screen->pageView()->scrollToPage(1);
    advance(1.0);
    EXPECT_EQ(pageLabel(screen), "页数:2/3");
    ASSERT_EQ(screen->pageCount(), 3u) << "page 3 built after the turn";
    EXPECT_EQ(slotIds(screen, 2), (std::vector<int>{100104, 0, 0, 0}));
    EXPECT_FALSE(shown(screen->pageAt(2)->item(1)->getResourceNode(), "btn_ck")) << "an empty slot";

    // The filter dialog from the screen's button: Wei, the member first.
    tap(screen->part("Button_1_0"));
    advance(0.5);
    app::GameDialog* dialog = onNotice("wujiang_screen");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(text(dialog->getResourceNode(), "Text_5"), "魏x3");
    tap(dialog->layoutNode("Button_1"));
    EXPECT_EQ(onNotice("wujiang_screen"), nullptr) << "closed at once";
    advance(0.3);
    EXPECT_EQ(screen->screen(), std::optional<int>(1));
    EXPECT_EQ(templatesOf(screen->heroGuids()), (std::vector<int>{100102, 100101, 100006}));
    EXPECT_EQ(pageLabel(screen), "页数:1/1");
    filter(9);
    EXPECT_EQ(screen->screen(), std::optional<int>(1)) << "a value out of 0 to 7 changes nothing";

    // Fragments tab: the manager's order, unsorted; the filter 0 sorts.
    tapTab(screen, "tab_suipian");
    EXPECT_EQ(screen->ids(), (std::vector<int>{kShortFragment, kFullFragment, kOwnedFragment}));
    EXPECT_EQ(slotIds(screen, 0), (std::vector<int>{kShortFragment, kFullFragment, kOwnedFragment, 0, 0, 0, 0, 0}));
    auto* owned = itemOf<app::wujiang_fragment_item>(screen, kOwnedFragment);
    auto* shortOne = itemOf<app::wujiang_fragment_item>(screen, kShortFragment);
    ASSERT_NE(owned, nullptr);
    ASSERT_NE(shortOne, nullptr);
    EXPECT_FALSE(shown(owned->getResourceNode(), "btn_hc"));
    EXPECT_TRUE(shown(owned->getResourceNode(), "Image_2"));
    EXPECT_TRUE(shown(shortOne->getResourceNode(), "btn_hc")) << "merge offered whatever the count";
    EXPECT_EQ(text(shortOne->getResourceNode(), "Text_3_0"), "5/30");
    filter(0);
    EXPECT_EQ(screen->ids(), (std::vector<int>{kFullFragment, kShortFragment, kOwnedFragment}));
    tapTab(screen, "tab_suipian");
    EXPECT_EQ(screen->ids(), (std::vector<int>{kShortFragment, kFullFragment, kOwnedFragment})) << "full list";

    // The merge dialog's second button sends nothing.
    tap(itemOf<app::wujiang_fragment_item>(screen, kFullFragment)->getResourceNode()->findByName("btn_hc"));
    advance(0.5);
    ASSERT_TRUE(engine::tapNodeByName("cancel"));
    advance(1.0);
    EXPECT_EQ(stored().holdings.fragments.at(kFullFragment), 30);
    EXPECT_EQ(app::MAIN_PLAYER().getHeroManager().heros.size(), 9u);

    // A merge at 30/30: the pushes, then "hecheng" refills the tab.
    tap(itemOf<app::wujiang_fragment_item>(screen, kFullFragment)->getResourceNode()->findByName("btn_hc"));
    advance(0.5);
    ASSERT_TRUE(engine::tapNodeByName("ok"));
    ASSERT_TRUE(runUntil([&] { return heardCount("model_heroManager_hecheng") == 1; }));
    advance(0.3);
    EXPECT_EQ(app::MAIN_PLAYER().getHeroManager().heros.size(), 10u) << "the new hero came before the reply";
    EXPECT_EQ(itemOf<app::wujiang_fragment_item>(screen, kFullFragment), nullptr);
    EXPECT_EQ(screen->ids(), (std::vector<int>{kShortFragment, kOwnedFragment})) << "the filter 0's sorted list";

    // A merge at 5/30: refused, nothing shown.
    const size_t toasts = testsupport::shownPrompts().size();
    tap(itemOf<app::wujiang_fragment_item>(screen, kShortFragment)->getResourceNode()->findByName("btn_hc"));
    advance(0.5);
    ASSERT_TRUE(engine::tapNodeByName("ok"));
    advance(1.0);
    EXPECT_EQ(heardCount("model_heroManager_hecheng"), 1u);
    EXPECT_EQ(testsupport::shownPrompts().size(), toasts);

    // Decompose 5: the max button, {id, 5}; the tab refills on "fenjie".
    tap(itemOf<app::wujiang_fragment_item>(screen, kShortFragment)->getResourceNode()->findByName("btn_fj"));
    advance(0.5);
    auto* split = dynamic_cast<app::wujiang_fragment_dialog*>(onNotice("wujiang_fragment_dialog"));
    ASSERT_NE(split, nullptr);
    EXPECT_EQ(split->count(), 1);
    tap(split->getResourceNode()->findByName("Button_7_0_0"));
    EXPECT_EQ(split->count(), 5);
    tap(split->getResourceNode()->findByName("Button_6"));
    ASSERT_TRUE(runUntil([&] { return heardCount("model_heroManager_fenjie") == 1; }));
    advance(0.5);
    EXPECT_EQ(onNotice("wujiang_fragment_dialog"), nullptr);
    EXPECT_EQ(itemOf<app::wujiang_fragment_item>(screen, kShortFragment), nullptr);
    EXPECT_EQ(stored().holdings.fragments.count(kShortFragment), 0u);

    // Decompose 0 of the owned type: refused with its toast.
    tap(itemOf<app::wujiang_fragment_item>(screen, kOwnedFragment)->getResourceNode()->findByName("btn_fj"));
    advance(0.5);
    split = dynamic_cast<app::wujiang_fragment_dialog*>(onNotice("wujiang_fragment_dialog"));
    ASSERT_NE(split, nullptr);
    tap(split->getResourceNode()->findByName("Button_7_0_0"));
    tap(split->getResourceNode()->findByName("Button_7_0_0"));
    EXPECT_EQ(split->count(), 0);
    tap(split->getResourceNode()->findByName("Button_6"));
    ASSERT_TRUE(runUntil([&] { return lastToast() == app::getErrorDescribe(app::ePH_PieceNotEnougth); }));
    EXPECT_EQ(heardCount("model_heroManager_fenjie"), 1u);
    advance(0.5);

    // The atlas dialog of 100002.
    tapTab(screen, "tab_tujian");
    app::wujiang_atlas_item* atlasItem = nullptr;
    for (int turn = 0; !atlasItem && turn < screen->maxpage(); ++turn) {
        // Turned page by page until the item is on the page shown.
        atlasItem = itemOf<app::wujiang_atlas_item>(screen, 100002);
        if (atlasItem &&
            screen->pageAt(size_t(screen->page() - 1))->getResourceNode() != atlasItem->getResourceNode()->getParent())
            atlasItem = nullptr;
        if (!atlasItem) {
            screen->pageView()->scrollToPage(screen->page());
            advance(1.0);
        }
    }
    ASSERT_NE(atlasItem, nullptr);
    tap(atlasItem->getResourceNode()->findByName("btn_ck"));
    advance(0.5);
    auto* atlas = dynamic_cast<app::atlas_dialog*>(onNotice("atlas_dialog"));
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->templateId(), 100002);
    EXPECT_EQ(text(atlas->getResourceNode(), "Text_1"), "貂蝉");
    tap(atlas->layoutNode("Button_2"));
    advance(0.5);
    EXPECT_EQ(onNotice("atlas_dialog"), nullptr);

    // The view button of the first hero: the upgrade screen, the collection gone at once.
    tapTab(screen, "tab_wujiang");
    tap(screen->pageAt(0)->item(0)->getResourceNode()->findByName("btn_ck"));
    advance(1.0);
    EXPECT_EQ(collection(), nullptr);
    EXPECT_EQ(onPopup<app::UI_Wujiang>(), 0u);
    app::UI_Wujiangup* up = upgrade();
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->current(), guidOf(100005));
    EXPECT_EQ(templatesOf(up->list()->shown()),
              (std::vector<int>{100102, 100005, 100108, 100101, 100006, 100004, 100002, 100001, 100107, 100104}));
    EXPECT_TRUE(up->list()->row(1)->chosen());
    EXPECT_FALSE(up->list()->row(0)->chosen());
    EXPECT_TRUE(shown(up->getResourceNode(), "ProjectNode_6"));
    EXPECT_EQ(text(up->getResourceNode(), "Text_3_1"), "周瑜");

    // A pick: the row's hero current, its row alone highlighted.
    tap(up->list()->row(0)->getResourceNode()->findByName("bg"));
    advance(0.3);
    EXPECT_EQ(up->current(), guidOf(100102));
    EXPECT_TRUE(up->list()->row(0)->chosen());
    EXPECT_FALSE(up->list()->row(1)->chosen());
    EXPECT_EQ(text(up->getResourceNode(), "Text_3_1"), "许褚");

    // A filter: Wei, no highlight; the page stays.
    tap(up->part("Button_17"));
    advance(0.5);
    ASSERT_NE(onNotice("wujiang_screen"), nullptr);
    tap(onNotice("wujiang_screen")->layoutNode("Button_1"));
    advance(0.3);
    EXPECT_EQ(templatesOf(up->list()->shown()), (std::vector<int>{100102, 100101, 100006}));
    for (size_t k = 0; k < up->list()->rowCount(); ++k)
        EXPECT_FALSE(up->list()->row(k)->chosen()) << k;
    EXPECT_EQ(up->current(), guidOf(100102));

    // Exit: the pop-back, then the screen removed; the goods frames held.
    tap(up->part("button_exit"));
    EXPECT_NE(upgrade(), nullptr) << "still animating out";
    advance(0.5);
    EXPECT_EQ(upgrade(), nullptr);
    EXPECT_EQ(onPopup<app::UI_Wujiangup>(), 0u);
    EXPECT_TRUE(app::ResConfig().count(app::kWujiangupGoodsRes));
}

TEST_F(HeroCollectionRoad, TheTeamScreensStrengthenButtonOpensTheUpgradeScreen) {
    expectWarning("the upgrade screen's opening names no held hero"); // the payload naming nobody, on purpose
    ASSERT_TRUE(enter());
    ASSERT_TRUE(engine::tapNodeByName("btn_duiwu"));
    ASSERT_TRUE(runUntil([] { return app::teamSystem2Instance() && app::teamSystem2Instance()->isOpen(); }));
    advance(1.5);
    ASSERT_TRUE(engine::tapNodeByName("btn_qianghua"));
    ASSERT_TRUE(runUntil([] { return upgrade() != nullptr; }));
    advance(0.5);
    EXPECT_EQ(upgrade()->current(), guidOf(100005)) << "the team's first position";
    // A payload naming no held hero opens nothing.
    app::dispatchGlobaleEvent("wujiangup_ctrl", "open",
                              app::Value::record({{"data", app::Value::record({{"guid", "{nobody}"}})}}));
    advance(0.5);
    EXPECT_EQ(onPopup<app::UI_Wujiangup>(), 1u);
}

TEST_F(HeroCollectionRoad, TheRecruitButtonsLeaveForTheShopsRecruitTab) {
    ASSERT_TRUE(enter());
    auto shopOnRecruit = [] {
        app::UI_Market* shop = app::marketSystemOfRegistry()->openShop();
        return shop && shop->current() == app::UI_Market::kRecruit;
    };
    app::UI_Wujiang* screen = openCollection();
    ASSERT_NE(screen, nullptr);
    tap(screen->part("Button_1"));
    EXPECT_EQ(collection(), nullptr) << "closed at once";
    ASSERT_TRUE(runUntil(shopOnRecruit));
    advance(1.0);
    app::marketSystemOfRegistry()->openShop()->removeFromParent();
    advance(0.3);
    // The upgrade screen's recruit: the pop-back, the shop at once.
    screen = openCollection();
    ASSERT_NE(screen, nullptr);
    tap(screen->pageAt(0)->item(0)->getResourceNode()->findByName("btn_ck"));
    ASSERT_TRUE(runUntil([] { return upgrade() != nullptr; }));
    advance(1.0);
    tap(upgrade()->part("Button_17_0"));
    EXPECT_TRUE(upgrade() && upgrade()->isClosing());
    ASSERT_TRUE(runUntil(shopOnRecruit));
    advance(1.0);
    EXPECT_EQ(upgrade(), nullptr);
}

TEST_F(HeroCollectionRoad, ALogoutWithTheCollectionOpenThenItOpensAgain) {
    ASSERT_TRUE(enter());
    ASSERT_NE(openCollection(), nullptr);
    ASSERT_TRUE(logout());
    ASSERT_TRUE(reenter());
    EXPECT_EQ(collection(), nullptr) << "the screen went with the game world";
    app::UI_Wujiang* again = openCollection();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->displayMode(), app::UI_Wujiang::kHeroes);
    EXPECT_EQ(again->pageCount(), 2u);
    EXPECT_EQ(onPopup<app::UI_Wujiang>(), 1u);
}

} // namespace
