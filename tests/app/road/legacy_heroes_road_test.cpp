// The older hero screen on the development server over real sockets, on the manual clock: a role
// of level 40 with four heroes of three factions (two of faction 1), a fragment kind of an owned
// type and a mergeable one, the silver and hero soul an awakening and a strengthening cost, and a
// waiting draw offer of five. The main page's hero event opens "武将列表" on the first hero; the
// level-up tab's buttons reach the server with {guid, 1} and {guid, cap}, and the hero replies
// redraw rows and panels; the level-up shortcut stacks a second screen on its hero; awakening,
// profession, skill and rebirth each redraw their panel from their event; the split panel hides
// once its hero has left; the merge redraws the fragment list; the atlas shows faction 2; the
// recruit tab's dialog sends the fifth candidate, and the new hero is listed. A screen open at a
// logout goes with the game world and opens again after the next login.
#include "PictureChecks.h"
#include "ScreenRoadFixture.h"
#include "tests/support/OffscreenDrawing.h"

#include "app/components/component_layerManager.h"
#include "app/config/ClientConstants.h"
#include "app/models/player/model_user.h"
#include "app/net/SocketTcp.h"
#include "app/public/cardLvUpNeedExpConfig.h"
#include "app/public/global_def.h"
#include "app/public/heroConfig.h"
#include "app/public/msg_c2s.h"
#include "app/views/gameWorld/heros/UI_Hero.h"
#include "app/views/gameWorld/heros/heroSystem.h"
#include "app/views/gameWorld/heros/hero_info/hero_panels.h"
#include "app/views/gameWorld/heros/heros_lists.h"
#include "app/views/gameWorld/heros/heros_zhaomu.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SdlRenderer.h"
#include "engine/texture/SpriteFrameCache.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "server/BattleSim.h"
#include "server/ItemStore.h"
#include "server/OnhookRoutes.h"

namespace {

constexpr const char* kSima = "{C0000000-0000-4000-8000-000000000001}";   // 100006, faction 1, the leader
constexpr const char* kZhouyu = "{C0000000-0000-4000-8000-000000000002}"; // 100005, faction 3
constexpr const char* kCaocao = "{C0000000-0000-4000-8000-000000000003}"; // 100101, faction 1
constexpr const char* kWeiyan = "{C0000000-0000-4000-8000-000000000004}"; // 100107, faction 2
constexpr int kOwnedKind = 100101;                                        // Cao Cao's type: held, 15 pieces
constexpr int kMergeKind = 100102;                                        // 20 to a hero, 20 held
constexpr int kPicked = 100118;                                           // the fifth candidate of the offer
constexpr const char* kButtonFrame = "ui_image/heros/buttons/wujiang27.png";

class LegacyHeroesRoad : public roadtest::ScreenRoad {
protected:
    void SetUp() override {
        ScreenRoad::SetUp();
        routeIdleUnanswered();
    }
    static devserver::Role role() {
        devserver::Role r;
        r.created = true;
        r.name = "曹丕";
        r.level = 40;
        r.gold = 2'000'000;
        r.yuanBao = 321;
        r.jianghun = 1000;
        r.numId = 7009;
        r.guid = "{C0000000-0000-4000-8000-0000000000AB}";
        r.heroTemplateId = 100006;
        const std::pair<const char*, int64_t> heroes[] = {
            {kSima, 100006}, {kZhouyu, 100005}, {kCaocao, 100101}, {kWeiyan, 100107}};
        for (const auto& [guid, id] : heroes) {
            devserver::ServerHero h;
            h.guid = guid;
            h.templateId = id;
            r.holdings.heroes.push_back(h);
        }
        devserver::ServerTeamPos& leader = r.equipment.teams[0].positions[0];
        leader.hero = kSima;
        leader.warPlace = 1;
        r.holdings.fragments = {{kOwnedKind, 15}, {kMergeKind, 20}};
        // What the awakening, the profession strength and the skill levels take besides silver.
        for (const auto& [item, count] : {std::pair<int64_t, int64_t>{90001, 50}, {90011, 5}, {10001, 30}})
            devserver::giveItems(r, item, count);
        for (int64_t id : {int64_t(100109), int64_t(100112), int64_t(100114), int64_t(100117), int64_t(kPicked)})
            r.draws.push_back({app::eDT_Card, id, 1, 1});
        return r;
    }
    bool enterGameWorld() { return enterWithRole(role()) && heroes().heros.size() == 4; }
    static app::model_heroManager& heroes() { return app::MAIN_PLAYER().getHeroManager(); }
    static app::UI_Hero* shown() {
        app::heroSystem* s = app::heroSystemOfRegistry();
        return s ? s->openScreen() : nullptr;
    }
    static size_t screensOnPopup() {
        size_t n = 0;
        for (auto& c : layer(app::LAYER_ID_POPUP)->getChildren())
            n += dynamic_cast<app::UI_Hero*>(c.get()) != nullptr;
        return n;
    }
    static bool sheetLoaded() {
        return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(kButtonFrame) != nullptr;
    }
    // A row's own text (its icon repeats some of the row's names).
    static std::string own(engine::Node* parent, const std::string& name) {
        auto* t = parent ? dynamic_cast<engine::ui::Text*>(parent->getChildByName(name)) : nullptr;
        return t ? t->getString() : "<none>";
    }
    static std::string at(app::hero_panel* p, const std::string& path) {
        auto* t = p ? dynamic_cast<engine::ui::Text*>(p->at(path)) : nullptr;
        return t ? t->getString() : "<none>";
    }
    // The fields of the newest request of that name the server had, as its transcript writes them.
    std::string lastRequest(const std::string& name) const {
        std::string out = "<none>";
        for (const devserver::TranscriptEntry& e : server.transcript())
            if (e.direction == devserver::TranscriptEntry::Direction::In && e.name == name) {
                const std::string line = e.text();
                out = line.substr(line.find(" {") + 1);
            }
        return out;
    }
    size_t requests(const std::string& name) const {
        size_t n = 0;
        for (const devserver::TranscriptEntry& e : server.transcript())
            n += e.direction == devserver::TranscriptEntry::Direction::In && e.name == name;
        return n;
    }
    static engine::Node* onNoticeNamed(std::string_view name) {
        for (auto& c : notice()->getChildren())
            if (c->getName() == name)
                return c.get();
        return nullptr;
    }
    static std::string str(const std::string& s) { return "str \"" + s + "\""; }
    // A tab of the bar, its list first scrolled so that the tab shows (ten tabs are wider than it).
    static void tapTab(app::UI_Hero* screen, int k) {
        engine::ui::ListView* bar = screen->bar()->listView();
        ASSERT_NE(bar, nullptr);
        const float overflow = bar->getInnerContainerSize().width - bar->getContentSize().width;
        bar->setInnerContainerPosition({k <= 5 ? 0.0f : -overflow, 0});
        tap(screen->bar()->tab(k));
    }
    // Taps a button and waits for the hero-manager event its reply brings (counted from before
    // the tap: the reply may come within the tap's frame).
    void tapAndWait(engine::Node* button, const std::string& event) {
        const size_t before = heardCount("model_heroManager_" + event);
        tap(button);
        ASSERT_TRUE(runUntil([&] { return heardCount("model_heroManager_" + event) > before; })) << event;
        advance(0.1);
    }
    // The level a row of the list shows for the hero of that name; "<none>" without such a row.
    static std::string levelOf(app::heros_conventional_view* list, const std::string& name) {
        for (size_t i = 0; i < list->madeRows(); ++i)
            if (list->rowNode(i)->isVisible() && own(list->rowNode(i), "name") == name)
                return own(list->rowNode(i), "lv");
        return "<none>";
    }
    static size_t indexOf(app::heros_fragments_view* v, int id) {
        for (size_t i = 0; i < v->entries().size(); ++i)
            if (v->entries()[i].id == id)
                return i;
        return v->entries().size();
    }
    void hearHeroEvents() {
        for (const char* e : {"shengji", "juexing", "zhiye", "skill", "chongsheng", "suihua", "hecheng"})
            listen("model_heroManager", e);
    }
};

TEST_F(LegacyHeroesRoad, EveryTabActsThroughTheServerAndRedrawsFromTheHeroReplies) {
    ASSERT_TRUE(enterGameWorld());
    hearHeroEvents();
    // The fragments come with the live collection's request (its reply opens that screen, which
    // stays under the older screens).
    app::gameTcp().SendMessage(app::MSG_C2MS_PIECE_HERO_GET);
    ASSERT_TRUE(runUntil([] { return heroes().fragments.size() == 2; }));
    advance(0.5);

    // The main page's hero event, whatever its payload: "武将列表" on the first hero of faction 1.
    app::dispatchGlobaleEvent("mainpage_popup_buttons2", "wujiang_touched", app::Value::record({{"x", 1}}));
    advance(0.5);
    app::UI_Hero* first = shown();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(sheetLoaded());
    EXPECT_EQ(first->target(), "武将列表");
    EXPECT_EQ(first->bar()->selectedTabs(), std::vector<int>{1});
    EXPECT_EQ(text(first->getResourceNode(), "yinliang_count"), "2000000");
    EXPECT_EQ(text(first->getResourceNode(), "yuanbao_count"), "321");
    EXPECT_EQ(text(first->getResourceNode(), "jianghun_count"), "1000");
    app::heros_conventional_view* list = first->conventional();
    EXPECT_EQ(list->filtered(), (std::vector<std::string>{kSima, kCaocao}));
    app::hero_panel* info = list->panel();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->kind().className, std::string("heros_info_view"));
    EXPECT_EQ(at(info, "name"), "司马懿");
    EXPECT_EQ(at(info, "attr_layout/attr_node/baoji/count"), "5%");
    EXPECT_EQ(at(info, "attr_layout/attr_node/mingzhong/count"), "95%");
    EXPECT_EQ(at(info, "attr_layout/attr_node/baoshang/count"), "150%");
    EXPECT_EQ(at(info, "attr_layout/attr_node/shanbi/count"), "0%");

    // Tab 2: the level-up costs of a level-1 hero with no experience to level 2 and to the cap 40.
    tapTab(first, 2);
    ASSERT_EQ(first->target(), "武将升级");
    app::hero_panel* up = list->panel();
    ASSERT_EQ(up->heroGuid(), kSima);
    const int64_t toNext = *app::cardLvUpNeedExpConfig_LvUpNeedExp(1);
    const int64_t toCap = *app::cardLvDownExpConfig_zongExp(40) - *app::cardLvDownExpConfig_zongExp(1);
    EXPECT_EQ(at(up, "ctrl_layout/jingyan1"), std::to_string(toNext));
    EXPECT_EQ(at(up, "ctrl_layout/yinliang1"), std::to_string(toNext));
    EXPECT_EQ(at(up, "ctrl_layout/jingyan10"), std::to_string(toCap));
    // The columns sit under attr_layout, none under ctrl_layout (looked up by hand: the panel's
    // own lookup would log the node it misses).
    engine::Node* controls = up->at("ctrl_layout");
    ASSERT_NE(controls, nullptr);
    EXPECT_EQ(controls->getChildByName("after"), nullptr);
    EXPECT_EQ(at(up, "attr_layout/after/level"), "2");

    // One level: {guid, 1} reaches the server; the reply's event redraws the row and the panel.
    tapAndWait(up->at("ctrl_layout/button_upgrade1"), "shengji");
    EXPECT_EQ(lastRequest("MSG_C2MS_SEND_HERO_LEVELUP"), "{" + str(kSima) + ", int 1}");
    EXPECT_EQ(levelOf(list, "司马懿"), "2");
    EXPECT_EQ(at(list->panel(), "attr_layout/befor/level"), "2");
    EXPECT_EQ(list->panel(), up) << "the panel is redrawn, not replaced";

    // The level-up shortcut of Cao Cao (faction 1): a second screen on tab 2, he is row 1.
    app::dispatchGlobaleEvent("controler_team_heroinfo_node", "btn_wuJiang_shengjiTouchEvent",
                              app::Value::record({{"heroGUID", kCaocao}}));
    advance(0.5);
    app::UI_Hero* second = shown();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, first);
    EXPECT_EQ(screensOnPopup(), 2u);
    EXPECT_EQ(second->target(), "武将升级");
    EXPECT_EQ(second->bar()->selectedTabs(), std::vector<int>{2});
    list = second->conventional();
    EXPECT_EQ(list->filtered(), (std::vector<std::string>{kCaocao, kSima}));
    EXPECT_EQ(own(list->rowNode(0), "name"), "曹操");
    up = list->panel();
    ASSERT_EQ(up->heroGuid(), kCaocao);

    // To the cap: {guid, 40}; the server raises him to 40.
    tapAndWait(up->at("ctrl_layout/button_upgrade10"), "shengji");
    EXPECT_EQ(lastRequest("MSG_C2MS_SEND_HERO_LEVELUP"), "{" + str(kCaocao) + ", int 40}");
    EXPECT_EQ(at(list->panel(), "attr_layout/befor/level"), "40");
    EXPECT_EQ(levelOf(list, "曹操"), "40");

    // Awakening: the viewed hero stays across tabs; the event redraws the panel on 101101.
    tapTab(second, 3);
    app::hero_panel* wake = list->panel();
    ASSERT_EQ(wake->heroGuid(), kCaocao);
    EXPECT_EQ(at(wake, "ctrl_layout/descrip"), "觉醒+1需要:");
    EXPECT_EQ(at(wake, "ctrl_layout/yinliang"), "100000");
    EXPECT_EQ(at(wake, "ctrl_layout/jianghun"), "300");
    tapAndWait(wake->at("ctrl_layout/button_juexing"), "juexing");
    EXPECT_EQ(lastRequest("MSG_C2MS_SEND_HERO_EVOLUTION"), "{" + str(kCaocao) + "}");
    EXPECT_EQ(heroes().getHero(kCaocao)->id, 101101);
    EXPECT_EQ(at(wake, "ctrl_layout/descrip"), "觉醒+2需要:");
    EXPECT_EQ(text(second->getResourceNode(), "jianghun_count"), "700");

    // Profession: 0/N, then 1/N.
    tapTab(second, 4);
    app::hero_panel* prof = list->panel();
    const app::OccuRow* occu = app::GetOccuCfg(heroes().getHero(kCaocao)->getProfessionType());
    ASSERT_NE(occu, nullptr);
    const std::string top = std::to_string(occu->upgrade.size() - 1);
    EXPECT_EQ(at(prof, "ctrl_layout/lv"), "0/" + top);
    EXPECT_EQ(at(prof, "ctrl_layout/yinliang"), std::to_string(occu->upgrade[1].gold));
    EXPECT_EQ(at(prof, "ctrl_layout/count"), std::to_string(occu->upgrade[1].item_num) + "/5"); // 5 held
    tapAndWait(prof->at("ctrl_layout/button_zhiye"), "zhiye");
    EXPECT_EQ(at(prof, "ctrl_layout/lv"), "1/" + top);
    EXPECT_EQ(at(prof, "ctrl_layout/yinliang"), std::to_string(occu->upgrade[2].gold));

    // Skill: its level, raised by the reply.
    tapTab(second, 5);
    app::hero_panel* skill = list->panel();
    const std::string before = at(skill, "ctrl_layout/power");
    tapAndWait(skill->at("ctrl_layout/button_upgrade"), "skill");
    EXPECT_EQ(at(skill, "ctrl_layout/power"), std::to_string(std::stoi(before) + 1));

    // Rebirth: back to the first stage and level 1; the panel shows the name.
    tapTab(second, 6);
    app::hero_panel* rebirth = list->panel();
    tapAndWait(rebirth->at("ctrl_layout/button_juexing"), "chongsheng");
    EXPECT_EQ(heroes().getHero(kCaocao)->id, 100101);
    EXPECT_EQ(at(rebirth, "name"), "曹操");
    EXPECT_EQ(levelOf(list, "曹操"), "1");

    // Split: faction 2 shows Wei Yan alone; his split is {guid} alone and hides the panel once
    // the removal has come.
    tapTab(second, 7);
    tap(list->box(2));
    ASSERT_EQ(list->filtered(), std::vector<std::string>{kWeiyan});
    app::hero_panel* split = list->panel();
    ASSERT_EQ(split->heroGuid(), kWeiyan);
    EXPECT_TRUE(split->isVisible());
    tapAndWait(split->at("attr_layout/button"), "suihua");
    EXPECT_EQ(lastRequest("MSG_C2MS_PIECE_HERO_SPLIT"), "{" + str(kWeiyan) + "}");
    EXPECT_EQ(heroes().getHero(kWeiyan), nullptr);
    EXPECT_FALSE(split->isVisible());
    EXPECT_FALSE(list->rowNode(0)->isVisible()) << "the rows no longer show him";

    // Fragments: the owned type has its mark and no merge button; the full kind merges.
    tapTab(second, 8);
    app::heros_fragments_view* pieces = second->fragments();
    ASSERT_TRUE(pieces->visible());
    const size_t owned = indexOf(pieces, kOwnedKind), full = indexOf(pieces, kMergeKind);
    ASSERT_LT(owned, pieces->entries().size());
    ASSERT_LT(full, pieces->entries().size());
    EXPECT_EQ(own(pieces->rowNode(owned), "count"), "5/30") << "ten went to the awakening";
    EXPECT_TRUE(pieces->rowNode(owned)->getChildByName("have")->isVisible());
    EXPECT_FALSE(pieces->rowNode(owned)->getChildByName("button_hecheng")->isVisible());
    EXPECT_TRUE(pieces->rowNode(owned)->getChildByName("button_fenjie")->isVisible());
    EXPECT_EQ(own(pieces->rowNode(full), "count"), "20/20");
    EXPECT_FALSE(pieces->rowNode(full)->getChildByName("have")->isVisible());
    const int draws = pieces->draws();
    tapAndWait(pieces->rowNode(full)->getChildByName("button_hecheng"), "hecheng");
    EXPECT_EQ(lastRequest("MSG_C2MS_PIECE_HERO_MERGE"), "{int " + std::to_string(kMergeKind) + "}");
    EXPECT_EQ(pieces->draws(), draws + 1);
    EXPECT_TRUE(heroes().isHave(kMergeKind));
    for (const app::FragmentEntry& f : pieces->entries())
        EXPECT_NE(f.id, kMergeKind) << "the merged kind is gone from the list";

    // The owned type's pieces to hero soul: the id alone, all five go; the list is not redrawn
    // (only a merge redraws it) while the hero soul amount is.
    const size_t ownedRow = indexOf(pieces, kOwnedKind);
    const int drawn = pieces->draws();
    const int64_t soul = app::MAIN_PLAYER().getBaseAttr().getJianghun();
    tap(pieces->rowNode(ownedRow)->getChildByName("button_fenjie"));
    ASSERT_TRUE(
        runUntil([&] { return app::MAIN_PLAYER().getBaseAttr().getJianghun() == soul + 5 * app::PIECE_TO_SOUL; }));
    advance(0.1);
    EXPECT_EQ(lastRequest("MSG_C2MS_PIECE_TO_SOUL"), "{int " + std::to_string(kOwnedKind) + "}");
    EXPECT_EQ(heroes().getCountOfFragments(kOwnedKind), 0);
    EXPECT_EQ(pieces->draws(), drawn);
    EXPECT_EQ(own(pieces->rowNode(ownedRow), "count"), "5/30") << "kept until the next display";
    EXPECT_EQ(text(second->getResourceNode(), "jianghun_count"), std::to_string(soul + 5 * app::PIECE_TO_SOUL));
    // A merge of a type already owned is refused by its code and changes nothing.
    const size_t heroCount = heroes().heros.size();
    const size_t merges = requests("MSG_C2MS_PIECE_HERO_MERGE");
    pieces->merge(ownedRow);
    ASSERT_TRUE(runUntil([&] { return requests("MSG_C2MS_PIECE_HERO_MERGE") == merges + 1; }));
    advance(0.5);
    EXPECT_EQ(heroes().heros.size(), heroCount);
    EXPECT_EQ(pieces->draws(), drawn);

    // Atlas: faction 1 first, then faction 2 on its button.
    tapTab(second, 10);
    app::heros_atlas* atlas = second->atlas();
    ASSERT_TRUE(atlas->visible());
    EXPECT_EQ(atlas->shownCountry(), 1);
    tap(atlas->area()->getParent()->getChildByName("button_country_2"));
    EXPECT_EQ(atlas->shownCountry(), 2);
    EXPECT_EQ(atlas->items().size(), heroes().country[2].size());

    // Recruit: the offer's five; slot 3, then 5; the confirm sends {5, 0} and closes.
    tapTab(second, 9);
    ASSERT_TRUE(second->zhaomu()->visible());
    tap(second->getResourceNode()->findByName("Button_2"));
    auto* dialog = onNotice<app::heros_zhaomu_dialog>("heros_zhaomu_dialog");
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->candidates().size(), 5u);
    EXPECT_EQ(own(dialog->slot(5), "Text_1"), "曹仁");
    tap(dialog->slot(3));
    tap(dialog->slot(5));
    EXPECT_EQ(dialog->chosen(), 5);
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(dialog->slot(i)->getChildByName("choose")->isVisible(), i == 5) << i;
    const size_t heldBefore = heroes().heros.size();
    tap(dialog->getResourceNode()->findByName("button_double"));
    ASSERT_TRUE(runUntil([&] { return heroes().heros.size() == heldBefore + 1; }));
    advance(0.5);
    EXPECT_EQ(lastRequest("MSG_C2MS_DRAW_SELECT"), "{int 5, int 0}");
    EXPECT_EQ(onNotice<app::heros_zhaomu_dialog>("heros_zhaomu_dialog"), nullptr);
    EXPECT_TRUE(app::MAIN_PLAYER().drawcardManager.data.empty()) << "the offer is settled";
    // The granted hero's items-obtained popup, closed by its own button.
    ASSERT_TRUE(runUntil([&] { return onNoticeNamed("goods_get") != nullptr; }));
    tap(onNoticeNamed("goods_get")->findByName("button_exit"));
    advance(0.5);
    ASSERT_EQ(onNoticeNamed("goods_get"), nullptr);

    // The new hero is listed at the next display (faction 1 again).
    tapTab(second, 1);
    tap(list->box(1));
    bool listed = false;
    for (size_t i = 0; i < list->filtered().size(); ++i)
        listed = listed || own(list->rowNode(i), "name") == "曹仁";
    EXPECT_TRUE(listed);

    // The exits: the first screen still draws from the sheets after the second's pop-back; the
    // last one out releases them after its own.
    tap(second->part("button_exit"));
    advance(0.5);
    EXPECT_EQ(screensOnPopup(), 1u);
    EXPECT_TRUE(sheetLoaded()) << "the first screen still draws from them";
    tap(first->part("button_exit"));
    EXPECT_TRUE(sheetLoaded()) << "not before the pop-back";
    advance(0.5);
    EXPECT_EQ(screensOnPopup(), 0u);
    EXPECT_FALSE(sheetLoaded());
}

TEST_F(LegacyHeroesRoad, AScreenOpenAtALogoutOpensAgainAfterTheNextLogin) {
    ASSERT_TRUE(enterGameWorld());
    app::dispatchGlobaleEvent("mainpage_popup_buttons2", "wujiang_touched", app::Value());
    advance(0.5);
    ASSERT_NE(shown(), nullptr);

    ASSERT_TRUE(logout());
    ASSERT_TRUE(reachGameWorld());
    EXPECT_EQ(shown(), nullptr) << "the screen went with the game world";
    for (int opening = 1; opening <= 2; ++opening) {
        app::dispatchGlobaleEvent("mainpage_popup_buttons2", "wujiang_touched", app::Value());
        advance(0.5);
        app::UI_Hero* screen = shown();
        ASSERT_NE(screen, nullptr) << opening;
        EXPECT_TRUE(screen->isRunning()) << opening;
        EXPECT_EQ(screen->conventional()->panel()->heroGuid(), kSima) << opening;
        tap(screen->part("button_exit"));
        advance(0.5);
        EXPECT_EQ(shown(), nullptr) << opening;
    }
}

} // namespace

namespace {

class LegacyHeroesPicture : public LegacyHeroesRoad {
protected:
    void TearDown() override {
        drawing.stop();
        LegacyHeroesRoad::TearDown();
    }
    void drawFromNowOn() { drawing.start(); }
    testsupport::OffscreenDrawing drawing;
};

} // namespace

TEST_F(LegacyHeroesPicture, TheLevelUpTabItsRowsAndItsCostsAreDrawnUncovered) {
    ASSERT_TRUE(enterGameWorld());
    drawFromNowOn();
    app::dispatchGlobaleEvent("controler_team_heroinfo_node", "btn_wuJiang_shengjiTouchEvent",
                              app::Value::record({{"heroGUID", kCaocao}}));
    advance(0.5);
    app::UI_Hero* screen = shown();
    ASSERT_NE(screen, nullptr);
    const engine::FrameImage f = drawing.capture();
    picturetest::expectFrameClear(screen);
    using picturetest::inkOf;
    using picturetest::ownShare;
    EXPECT_GE(ownShare(f, screen->bar()->tab(2)), 0.6) << "the level-up tab, selected";
    app::heros_conventional_view* list = screen->conventional();
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        engine::Node* row = list->rowNode(i);
        EXPECT_GT(inkOf(f, row->getChildByName("name")), 20) << "the hero's name";
        EXPECT_GT(inkOf(f, row->getChildByName("attr1")), 5) << "the attack";
        engine::Node* icon = row->getChildByName("icon_node")->getChildren().front().get();
        EXPECT_GE(ownShare(f, icon->findByName("icon")), 0.5) << "the hero's card";
    }
    app::hero_panel* up = list->panel();
    for (const char* path :
         {"name", "ctrl_layout/jingyan1", "ctrl_layout/yinliang1", "ctrl_layout/jingyan10", "ctrl_layout/yinliang10",
          "attr_layout/befor/level", "attr_layout/after/level", "attr_layout/after/atk"})
        EXPECT_GT(inkOf(f, up->at(path)), 5) << path;
    for (const char* amount : {"yuanbao_count", "yinliang_count", "jingyan_count", "jianghun_count"})
        EXPECT_GT(inkOf(f, screen->part(amount)), 5) << amount;
    // Cao Cao (100101) at level 1 under a player of level 40: the before column his totals, the
    // after column the same totals with what level 2 adds to the formula (attack 97.85 a level,
    // HP 638.6, either defence 18.54), so that no figure falls by rising.
    struct Stat {
        const char* field;
        int before, after;
    };
    for (const Stat& s :
         {Stat{"atk", 4892, 4990}, Stat{"hp", 31930, 32569}, Stat{"wufang", 926, 945}, Stat{"fafang", 926, 945}}) {
        SCOPED_TRACE(s.field);
        const std::string before = at(up, std::string("attr_layout/befor/") + s.field);
        const std::string after = at(up, std::string("attr_layout/after/") + s.field);
        EXPECT_EQ(before, std::to_string(s.before));
        EXPECT_EQ(after, std::to_string(s.after));
        EXPECT_GE(std::atoi(after.c_str()), std::atoi(before.c_str()));
        EXPECT_GT(inkOf(f, up->at(std::string("attr_layout/after/") + s.field)), 5);
    }
}
