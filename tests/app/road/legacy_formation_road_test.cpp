// The older formation screen over real sockets on the manual clock, a role of three starters
// (places 1 to 3) and two substitutes (places 7 and 8) in the server's store, opened through its
// door (the open event on the bus, as nothing in the game fires it): figures on formation 1's open
// cells, order slots 1 and 2 filled; a second event changes nothing; formation 3 sends {1, 3, the
// places unchanged} and the reply moves the figures; a starter dropped on empty slot 3 sends its
// exchange and takes place 9 at once, the reply redraws; a substitute dropped on an open cell sends
// its exchange; a drop outside sends nothing and the figure comes back; the close releases the
// sheet. A logout with the screen open, then the event again: a new screen.
#include "ScreenRoadFixture.h"

#include "app/actors/BattleUnit.h"
#include "app/models/player/model_user.h"
#include "app/models/player/team/model_teamManager.h"
#include "app/net/SendArgs.h"
#include "app/net/TeamMsgs.h"
#include "app/public/msg_c2s.h"
#include "app/public/msg_s2c.h"
#include "app/views/GameWorldScene.h"
#include "app/views/gameWorld/formation/controler_UILayer/controler_formation_ui_layer.h"
#include "app/views/gameWorld/formation/formationSystem.h"
#include "engine/base/Log.h"
#include "engine/core/EventDispatcher.h"
#include "engine/texture/SpriteFrameCache.h"

namespace {

using Places = std::vector<int64_t>;

constexpr const char* kHeroes[] = {"{B0000000-0000-4000-8000-000000000011}", "{B0000000-0000-4000-8000-000000000012}",
                                   "{B0000000-0000-4000-8000-000000000013}", "{B0000000-0000-4000-8000-000000000014}",
                                   "{B0000000-0000-4000-8000-000000000015}"};
constexpr int kTemplates[] = {100002, 100001, 100003, 100004, 100006};
constexpr int64_t kPlaces[] = {1, 2, 3, 7, 8};

class LegacyFormationRoad : public roadtest::ScreenRoad {
protected:
    void SetUp() override {
        ScreenRoad::SetUp();
        routeIdleUnanswered();
    }
    static devserver::Role role() {
        devserver::Role r;
        r.created = true;
        r.name = "刘备";
        r.level = 30;
        r.numId = 7009;
        r.guid = "{B0000000-0000-4000-8000-0000000000AC}";
        r.heroTemplateId = 100002;
        devserver::ServerTeam& t = r.equipment.teams[0];
        t.formation = 1;
        for (size_t i = 0; i < 5; ++i) {
            devserver::ServerHero h;
            h.guid = kHeroes[i];
            h.templateId = kTemplates[i];
            r.holdings.heroes.push_back(h);
            t.positions[i].hero = kHeroes[i];
            t.positions[i].warPlace = kPlaces[i];
        }
        return r;
    }
    static app::model_team& team() { return *app::MAIN_PLAYER().getTeamManager().getTeam(1); }
    bool enter() {
        return enterWithRole(role()) &&
               runUntil([] { return team().getBattleHeroManager().getPos(5)->getPosOnWar() == 8; });
    }
    static app::controler_formation_ui_layer* screen() {
        app::formationSystem* s = app::FormationSystemInstance();
        return s ? s->screen() : nullptr;
    }
    void openByEvent() {
        app::dispatchGlobaleEvent("controler_team_ui_layer", "btn_zhenxingTouchEvent");
        advance(0.5);
    }
    std::vector<Places> requests() const {
        std::vector<Places> out;
        for (const devserver::TranscriptEntry& e : server.transcript())
            if (e.direction == devserver::TranscriptEntry::Direction::In && e.name == "MSG_C2MS_TEAM_SET_BPOS") {
                out.emplace_back();
                for (const devserver::Field& f : e.fields)
                    out.back().push_back(f.integer);
            }
        return out;
    }
    // The grid cells whose figure shows, in cell order.
    static std::vector<int> figures() {
        std::vector<int> out;
        for (int c = 1; c <= 9; ++c)
            if (app::figureShown(screen()->cells()->cell(c)->getActorView()))
                out.push_back(c);
        return out;
    }
    static std::vector<int> icons() {
        std::vector<int> out;
        for (int s = 1; s <= int(screen()->slots()->count()); ++s)
            if (screen()->slots()->slot(s)->getHeroIconView()->isVisible())
                out.push_back(s);
        return out;
    }
    // A drag from the centre of `from` to `to` with one move, lifted there; no frame runs after the
    // lift, so no answer to what it sent has come yet.
    static void drag(engine::Node* from, engine::Vec2 to) {
        auto* d = engine::Director::getInstance()->getEventDispatcher();
        d->handleTouch(engine::TouchPhase::Began, engine::worldCenterOf(*from));
        engine::Director::getInstance()->advance(roadtest::kFrame);
        d->handleTouch(engine::TouchPhase::Moved, to);
        engine::Director::getInstance()->advance(roadtest::kFrame);
        d->handleTouch(engine::TouchPhase::Ended, to);
    }
    static engine::Node* cellBottom(int c) {
        return screen()->cells()->cell(c)->getView()->getChildByName("img_bottom");
    }
    static engine::Node* slotButton(int s) { return screen()->slots()->slot(s)->getView()->getChildByName("btn"); }
    // Waits for the n-th position update since the listen.
    bool updates(size_t n) {
        return runUntil([&] { return heardCount("net_" + std::to_string(app::MSG_MS2C_TEAM_UPDATE_BPOS)) >= n; });
    }
};

TEST_F(LegacyFormationRoad, ChangesFormationsAndMovesHeroesByDragAndDropOverTheServer) {
    ASSERT_TRUE(enter());
    engine::LogCapture log(engine::LogLevel::Warn);
    listen("net", std::to_string(app::MSG_MS2C_TEAM_UPDATE_BPOS));
    openByEvent();
    app::controler_formation_ui_layer* root = screen();
    ASSERT_NE(root, nullptr);
    // Formation 1 opens cells 2, 4, 6, 7, 8, 9: places 1 to 3 stand on 2, 4 and 6.
    EXPECT_EQ(figures(), (std::vector<int>{2, 4, 6}));
    EXPECT_EQ(icons(), (std::vector<int>{1, 2}));
    EXPECT_FALSE(root->cells()->cell(1)->isEnable());
    EXPECT_EQ(text(root->cells()->cell(1)->getView(), "text_name"), "前排") << "a closed cell keeps its label";
    EXPECT_EQ(text(root->cells()->cell(5)->getView(), "text_name"), "中排");
    EXPECT_EQ(text(root->cells()->cell(9)->getView(), "text_name"), "后排");
    EXPECT_EQ(text(root->slots()->slot(3)->getView(), "name"), "顺序3");
    EXPECT_EQ(root->formations()->getCurSelectedIdx(), 1);
    EXPECT_EQ(root->cells()->cell(1)->getView()->getLocalZOrder(), 31);
    EXPECT_EQ(root->cells()->cell(2)->getView()->getLocalZOrder(), 21);
    EXPECT_EQ(root->cells()->cell(9)->getView()->getLocalZOrder(), 13);
    EXPECT_FALSE(app::figureShown(root->dragFigure()));

    // A second event: the same screen, nothing new.
    openByEvent();
    EXPECT_EQ(screen(), root);
    EXPECT_TRUE(requests().empty());

    // The view-side button changes nothing; the power follows its own team only.
    tap(root->getView()->findByName("btn_change_shijiao"));
    EXPECT_EQ(figures(), (std::vector<int>{2, 4, 6}));
    const std::string power = root->powerText();
    app::dispatchGlobaleEvent("model_team", "powerValueChange",
                              app::Value::record({{"sender", 2}, {"curPower", 4321}}));
    EXPECT_EQ(root->powerText(), power);
    app::dispatchGlobaleEvent("model_team", "powerValueChange",
                              app::Value::record({{"sender", 1}, {"curPower", 4321}}));
    EXPECT_EQ(root->powerText(), "4321");

    // Formation 3 (cells 1, 3, 5, 7, 8, 9): the places unchanged, the figures moved by the reply;
    // the selection moves only then.
    engine::injectTouch(engine::worldCenterOf(*root->formations()->button(3)->touchControl()));
    EXPECT_EQ(root->formations()->getCurSelectedIdx(), 1);
    ASSERT_TRUE(updates(1));
    advance(0.2);
    ASSERT_EQ(requests().size(), 1u);
    EXPECT_EQ(requests()[0], (Places{1, 3, 1, 2, 3, 7, 8, -1, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(team().getFormationID(), 3);
    EXPECT_EQ(root->formations()->getCurSelectedIdx(), 3);
    EXPECT_EQ(figures(), (std::vector<int>{1, 3, 5}));

    // The starter on cell 5 (place 3) dropped on empty slot 3: place 9 at once, then the redraw.
    drag(cellBottom(5), engine::worldCenterOf(*slotButton(3)));
    ASSERT_EQ(heardCount("net_" + std::to_string(app::MSG_MS2C_TEAM_UPDATE_BPOS)), 1u);
    EXPECT_EQ(team().getBattleHeroManager().getPos(3)->getPosOnWar(), 9) << "the model changed at once";
    EXPECT_FALSE(app::figureShown(root->cells()->cell(5)->getActorView()));
    EXPECT_FALSE(app::figureShown(root->dragFigure()));
    ASSERT_TRUE(runUntil([&] { return requests().size() == 2; }));
    EXPECT_EQ(requests()[1], (Places{1, 3, 1, 2, 9, 7, 8, -1, -1, -1, -1, -1, -1, -1}));
    ASSERT_TRUE(updates(2));
    advance(0.2);
    EXPECT_EQ(figures(), (std::vector<int>{1, 3}));
    EXPECT_EQ(icons(), (std::vector<int>{1, 2, 3}));

    // Substitute 1 (place 7) dropped on open cell 5 (place 3, held by nobody): only its place.
    drag(slotButton(1), engine::worldCenterOf(*cellBottom(5)));
    ASSERT_TRUE(runUntil([&] { return requests().size() == 3; }));
    EXPECT_EQ(requests()[2], (Places{1, 3, 1, 2, 9, 3, 8, -1, -1, -1, -1, -1, -1, -1}));
    EXPECT_FALSE(root->slots()->slot(1)->getHeroIconView()->isVisible()) << "hidden until the redraw";
    ASSERT_TRUE(updates(3));
    advance(0.2);
    EXPECT_EQ(figures(), (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(icons(), (std::vector<int>{2, 3}));

    // A drop outside every cell and slot: nothing sent, the figure back.
    drag(cellBottom(1), {1100, 660});
    advance(0.5);
    EXPECT_EQ(requests().size(), 3u);
    EXPECT_TRUE(app::figureShown(root->cells()->cell(1)->getActorView()));
    EXPECT_FALSE(root->dragging());

    // The shown formation tapped again: sent all the same, the places as they stand.
    tap(root->formations()->button(3)->touchControl());
    ASSERT_TRUE(runUntil([&] { return requests().size() == 4; }));
    EXPECT_EQ(requests()[3], (Places{1, 3, 1, 2, 9, 3, 8, -1, -1, -1, -1, -1, -1, -1}));
    ASSERT_TRUE(updates(4));

    // The close: the pop-back, then the screen released with its sheet.
    ASSERT_NE(
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("ui_image/formation/widget/formation_cell.png"),
        nullptr);
    tap(root->getView()->findByName("btn_close"));
    advance(0.5);
    EXPECT_EQ(screen(), nullptr);
    EXPECT_EQ(
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("ui_image/formation/widget/formation_cell.png"),
        nullptr);
    for (const auto& line : log.lines())
        ADD_FAILURE() << "logged: " << line.tag << ": " << line.text;
}

TEST_F(LegacyFormationRoad, AScreenOpenAtALogoutGoesAndTheEventOpensANewOneAfterTheNextLogin) {
    ASSERT_TRUE(enter());
    openByEvent();
    ASSERT_NE(screen(), nullptr);
    ASSERT_TRUE(logout());
    ASSERT_TRUE(runUntil([this] {
        engine::Scene* running = director()->getRunningScene();
        return running && running->getName() != "GameWorldScene" && !director()->isInTransition();
    }));
    EXPECT_EQ(screen(), nullptr) << "gone with the game world";
    ASSERT_TRUE(connectAndLoad());
    ASSERT_TRUE(runUntil([] { return dynamic_cast<app::GameWorldScene*>(app::APP->getCurScene()) != nullptr; },
                         std::chrono::milliseconds(30000)));
    advance(3.0);
    openByEvent();
    ASSERT_NE(screen(), nullptr);
    EXPECT_TRUE(screen()->getView()->isRunning());
    EXPECT_EQ(figures(), (std::vector<int>{2, 4, 6}));
    // The view-team button closes it as close does.
    tap(screen()->getView()->findByName("btn_lookTeam"));
    advance(0.5);
    EXPECT_EQ(screen(), nullptr);
}

} // namespace

namespace {

// The drag outcomes, each from the seeded team (formation 1: places 1, 2 and 3 on cells 2, 4 and 6,
// cells 1, 3 and 5 closed; substitutes 7 and 8 in slots 1 and 2): what goes out, what the model
// holds at once, whether the dragged hero shows again at once. The team is put back over the
// server after each.
TEST_F(LegacyFormationRoad, EachDragEndsAsItsOutcomeRowSays) {
    ASSERT_TRUE(enter());
    engine::LogCapture log(engine::LogLevel::Warn);
    listen("net", std::to_string(app::MSG_MS2C_TEAM_UPDATE_BPOS));
    openByEvent();
    ASSERT_NE(screen(), nullptr);
    enum class End { Cell, Slot, Outside };
    struct Case {
        const char* what;
        bool fromCell;
        int from;
        End end;
        int to;
        Places sent;     // empty: nothing
        Places modelNow; // the five seeded slots' places right after the drop
        bool shownAgain;
    };
    const Places seeded = {1, 2, 3, 7, 8};
    auto bpos = [](Places five) {
        Places p = {1, 1};
        p.insert(p.end(), five.begin(), five.end());
        p.resize(14, -1);
        return p;
    };
    const Case cases[] = {
        {"cell on itself", true, 2, End::Cell, 2, {}, seeded, true},
        {"cell on another open cell", true, 2, End::Cell, 4, bpos({2, 1, 3, 7, 8}), seeded, false},
        {"cell on a closed cell", true, 2, End::Cell, 1, {}, seeded, true},
        {"cell on an empty slot", true, 4, End::Slot, 3, bpos({1, 9, 3, 7, 8}), {1, 9, 3, 7, 8}, false},
        {"cell on an occupied slot", true, 4, End::Slot, 1, bpos({1, 7, 3, 2, 8}), {1, 7, 3, 2, 8}, false},
        {"cell on nothing", true, 2, End::Outside, 0, {}, seeded, true},
        {"slot on itself", false, 1, End::Slot, 1, {}, seeded, true},
        {"slot on another slot", false, 1, End::Slot, 2, bpos({1, 2, 3, 8, 7}), seeded, false},
        {"slot on an open cell", false, 1, End::Cell, 8, bpos({1, 2, 3, 5, 8}), seeded, false},
        {"slot on a closed cell", false, 1, End::Cell, 5, {}, seeded, true},
        {"slot on nothing", false, 2, End::Outside, 0, {}, seeded, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app::controler_formation_ui_layer* root = screen();
        ASSERT_NE(root, nullptr);
        const size_t before = requests().size(),
                     heardBefore = heardCount("net_" + std::to_string(app::MSG_MS2C_TEAM_UPDATE_BPOS));
        engine::Node* from = c.fromCell ? cellBottom(c.from) : slotButton(c.from);
        const engine::Vec2 to = c.end == End::Cell   ? engine::worldCenterOf(*cellBottom(c.to))
                                : c.end == End::Slot ? engine::worldCenterOf(*slotButton(c.to))
                                                     : engine::Vec2{1100, 660};
        drag(from, to);
        Places model;
        for (int i = 1; i <= 5; ++i)
            model.push_back(team().getBattleHeroManager().getPos(i)->getPosOnWar());
        EXPECT_EQ(model, c.modelNow);
        const bool shown = c.fromCell ? app::figureShown(root->cells()->cell(c.from)->getActorView())
                                      : root->slots()->slot(c.from)->getHeroIconView()->isVisible();
        EXPECT_EQ(shown, c.shownAgain);
        EXPECT_FALSE(app::figureShown(root->dragFigure()));
        if (c.sent.empty()) {
            advance(0.5);
            EXPECT_EQ(requests().size(), before);
            continue;
        }
        ASSERT_TRUE(runUntil([&] { return requests().size() == before + 1; }));
        EXPECT_EQ(requests().back(), c.sent);
        ASSERT_TRUE(updates(heardBefore + 1));
        // Put back: the seeded places, answered.
        app::msgwire::TeamBposWire back;
        back.team = 1;
        back.formation = 1;
        back.places.fill(-1);
        for (size_t i = 0; i < seeded.size(); ++i)
            back.places[i] = seeded[i];
        app::msgwire::sendRequest(app::MSG_C2MS_TEAM_SET_BPOS, back);
        ASSERT_TRUE(updates(heardBefore + 2));
        advance(0.2);
        EXPECT_EQ(figures(), (std::vector<int>{2, 4, 6})) << "the redraw shows every hero again";
        EXPECT_EQ(icons(), (std::vector<int>{1, 2}));
    }
    // A touch on a closed cell selects nothing and starts nothing.
    const int selected = screen()->cells()->getCurSelectedPos()->getIdx();
    drag(cellBottom(1), engine::worldCenterOf(*cellBottom(1)));
    EXPECT_EQ(screen()->cells()->getCurSelectedPos()->getIdx(), selected);
    EXPECT_FALSE(screen()->dragging());
    for (const auto& line : log.lines())
        ADD_FAILURE() << "logged: " << line.tag << ": " << line.text;
}

} // namespace
