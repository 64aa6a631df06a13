// The mission screen over real sockets on the manual clock, with progress set in the server's
// store: the missions button brings the list and the screen on its daily tab, the dot off at
// once, the guide's positions and "create" once the pop-out ends; completed records first, in
// their order, at every redraw; a completed main mission claimed leaves and its follow-up comes
// in; a claim on tab 2 then a tap on tab 1 before the reply, and two quick claims, take out the
// missions claimed; an incomplete claim is refused with its toast; a mission the server no longer
// holds brings a second screen, and a later claim is applied once with both open. A logout with
// the screen open.
#include "ActivityRoadFixture.h"

#include "app/config/ErrorDescribe.h"
#include "app/effect/newbieguide/NewbieGuideManager.h"
#include "app/public/info_code.h"
#include "engine/texture/SpriteFrameCache.h"
#include "engine/ui/ListView.h"

namespace {

using namespace activitytest;

class MissionRoad : public ActivityRoad {
protected:
    // Three awakenings complete main missions 1 to 3, one arena win mission 4; 11 (idle wins)
    // and 14 (an arena rank, none held) are not.
    bool enter() {
        return enterGameWorld([](devserver::Role& r) {
            r.social.awakenings = 3;
            r.social.arenaWins = 1;
        });
    }
    static std::vector<int64_t> rowIds(app::UI_Mission* screen) {
        std::vector<int64_t> out;
        for (size_t i = 0; i < screen->list()->rowCount(); ++i)
            out.push_back(screen->list()->row(i)->missionId());
        return out;
    }
    static std::vector<int64_t> ids(const std::vector<app::reward>& list) {
        std::vector<int64_t> out;
        for (const app::reward& r : list)
            out.push_back(r.rewardID);
        return out;
    }
    static engine::Node* rowOf(app::UI_Mission* screen, int64_t id) {
        for (size_t i = 0; i < screen->list()->rowCount(); ++i)
            if (screen->list()->row(i)->missionId() == id)
                return screen->list()->row(i)->view();
        return nullptr;
    }
    // Drags the list, as a finger over its rows does, until the row stands inside it.
    void showRow(app::UI_Mission* screen, int64_t id) {
        engine::ui::ListView* list = screen->list()->list();
        for (int drag = 0; drag < 8; ++drag) {
            engine::Node* row = rowOf(screen, id);
            ASSERT_NE(row, nullptr) << id;
            const float y = engine::worldCenterOf(*row).y;
            const float bottom = list->convertToWorldSpace({0, 0}).y;
            const float top = bottom + list->getContentSize().height;
            if (y >= bottom + 55 && y <= top - 55)
                return;
            const engine::Vec2 from = engine::worldCenterOf(*list);
            engine::injectDrag(from, {from.x, from.y + (y < bottom + 55 ? 100.f : -100.f)}, 6);
            advance(1.0);
        }
        FAIL() << "row " << id << " does not come into the list";
    }
    void tapRow(app::UI_Mission* screen, int64_t id) {
        showRow(screen, id);
        tap(rowOf(screen, id));
    }
    // A touch on the row without a frame after it: the reply cannot come before the next touch.
    void touchOnly(app::UI_Mission* screen, int64_t id) {
        showRow(screen, id);
        engine::injectTouch(engine::worldCenterOf(*rowOf(screen, id)));
    }
    app::model_missionManager& manager() { return app::MAIN_PLAYER().missionManager; }
    int64_t lastRecordId() const {
        for (auto it = heard.rbegin(); it != heard.rend(); ++it)
            if (it->name == "model_missionManager_recordID")
                return it->payload.get("recordID").asInt();
        return 0;
    }
};

} // namespace

TEST_F(MissionRoad, ClaimsLeaveTheirListsOnceAndTheRowsKeepTheirOrder) {
    ASSERT_TRUE(enter());
    // Three arena wins today complete the dailies 103 and 104 (their share counts from the login).
    loginGame->accounts().updateRole(user(), [](devserver::Role& r) { r.social.arenaWins += 3; });
    engine::LogCapture log(engine::LogLevel::Warn);
    listen("newbieguide", "reaction");
    listen("model_missionManager", "recordID");
    app::GAME_MODEL().getTipManager().setTipState("rw_wc", 1);

    ASSERT_TRUE(engine::tapNodeByName("btn_renwu"));
    ASSERT_TRUE(runUntil([] { return missions() != nullptr; }));
    EXPECT_EQ(app::GAME_MODEL().getTipManager().getTipState("rw_wc"), 0) << "at once";
    EXPECT_EQ(reactions("create"), 0u) << "not before the pop-out ends";
    advance(0.5);
    app::UI_Mission* screen = missions();
    EXPECT_EQ(reactions("create"), 1u);
    EXPECT_EQ(screen->currentTab(), app::UI_Mission::kDaily);
    EXPECT_EQ(rowIds(screen), (std::vector<int64_t>{103, 104, 101, 102})) << "completed first, in their order";
    struct Guide {
        const char* key;
        engine::Node* control;
        engine::Vec2 offset;
    };
    for (const Guide& g : {Guide{"renwu_item_1", screen->list()->row(0)->view(), {500, 60}},
                           Guide{"renwu_choose_renwu", screen->part("tab_2"), {27, 52}},
                           Guide{"renwu_exit", screen->part("button_exit"), {27, 30}}}) {
        SCOPED_TRACE(g.key);
        const auto rect = app::NewbieGuideManager().ControlPos.find(g.key);
        ASSERT_NE(rect, app::NewbieGuideManager().ControlPos.end());
        const engine::Vec2 corner = g.control->convertToWorldSpace({0, 0});
        EXPECT_NEAR(rect->second.pos_x, corner.x + g.offset.x, 1e-3);
        EXPECT_NEAR(rect->second.pos_y, corner.y + g.offset.y, 1e-3);
        EXPECT_EQ(rect->second.w, 50);
        EXPECT_EQ(rect->second.h, 100);
    }
    advance(0.6); // the button's touch lock
    tap(screen->part("tab_1"));
    EXPECT_EQ(rowIds(screen), (std::vector<int64_t>{103, 104, 101, 102})) << "a second redraw keeps the order";
    EXPECT_EQ(reactions("choose_renwu"), 0u);

    // Tab 2, twice: the main missions, completed first, the same order each time.
    for (int redraw = 1; redraw <= 2; ++redraw) {
        tap(screen->part("tab_2"));
        EXPECT_EQ(rowIds(screen), (std::vector<int64_t>{1, 2, 3, 4, 11, 14})) << redraw;
        EXPECT_EQ(reactions("choose_renwu"), size_t(redraw));
    }

    // Mission 4 claimed: out, its follow-up 5 in (4 wins of 10).
    tapRow(screen, 4);
    EXPECT_EQ(lastRecordId(), 4);
    EXPECT_EQ(screen->claimedId(), 4);
    EXPECT_EQ(reactions("click_item_1"), 1u);
    ASSERT_TRUE(runUntil([&] { return rowOf(screen, 5) != nullptr; }));
    closeGains();
    EXPECT_EQ(rowIds(screen), (std::vector<int64_t>{1, 2, 3, 11, 14, 5}));
    EXPECT_EQ(text(rowOf(screen, 5), "Text_progress"), "4/10");

    // A claim of mission 1 on tab 2, then tab 1 before the reply: mission 1 leaves, the dailies stay.
    touchOnly(screen, 1);
    tap(screen->part("tab_1"));
    ASSERT_TRUE(runUntil([&] { return manager().claimsWaiting() == 0; }));
    closeGains();
    EXPECT_EQ(ids(manager().missions), (std::vector<int64_t>{2, 3, 11, 14, 5}));
    EXPECT_EQ(rowIds(screen), (std::vector<int64_t>{103, 104, 101, 102}));

    // Two quick claims: both leave.
    showRow(screen, 104);
    touchOnly(screen, 103);
    tap(rowOf(screen, 104));
    ASSERT_TRUE(runUntil([&] { return manager().claimsWaiting() == 0 && rowIds(screen).size() == 2; }));
    closeGains();
    EXPECT_EQ(rowIds(screen), (std::vector<int64_t>{101, 102}));
    EXPECT_EQ(ids(manager().missions), (std::vector<int64_t>{2, 3, 11, 14, 5}));

    // An incomplete claim: the server's refusal, nothing moved.
    testsupport::clearShownPrompts();
    tapRow(screen, 101);
    ASSERT_TRUE(runUntil([] { return !testsupport::shownPrompts().empty(); }));
    EXPECT_EQ(lastToast(), app::getErrorDescribe(app::eMISSION_False));
    EXPECT_EQ(rowIds(screen), (std::vector<int64_t>{101, 102}));

    // Mission 102 gone at the server and ten arena wins: its claim brings the list again and a
    // second screen; mission 5 claimed there leaves once and its follow-up 6 comes in once.
    loginGame->accounts().updateRole(user(), [](devserver::Role& r) {
        std::erase_if(r.social.missions, [](const devserver::SeededMission& m) { return m.id == 102; });
        r.social.arenaWins = 10;
    });
    app::UI_Mission* first = screen;
    tapRow(first, 102);
    ASSERT_TRUE(runUntil([&] { return missions() != first && missions() != nullptr; }));
    advance(0.5);
    app::UI_Mission* second = missions();
    EXPECT_EQ(onPopup<app::UI_Mission>(), 2u);
    EXPECT_EQ(second->currentTab(), app::UI_Mission::kDaily);
    EXPECT_EQ(rowIds(second), (std::vector<int64_t>{101}));
    tap(second->part("tab_2"));
    EXPECT_EQ(rowIds(second), (std::vector<int64_t>{2, 3, 5, 11, 14}));
    tapRow(second, 5);
    ASSERT_TRUE(runUntil([&] { return rowOf(second, 6) != nullptr; }));
    closeGains();
    EXPECT_EQ(ids(manager().missions), (std::vector<int64_t>{2, 3, 11, 14, 6}));
    EXPECT_EQ(rowIds(second), (std::vector<int64_t>{2, 3, 11, 14, 6}));
    EXPECT_EQ(rowIds(first), (std::vector<int64_t>{101})) << "the screen below redrew its daily tab";
    EXPECT_EQ(first->claimedId(), 5) << "every screen hears the row's id";

    // Both exits: the guide's last reaction, the sheet released with the last screen.
    tap(second->part("button_exit"));
    advance(0.5);
    EXPECT_EQ(reactions("click_exit"), 1u);
    EXPECT_EQ(onPopup<app::UI_Mission>(), 1u);
    EXPECT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("mission_row.png"), nullptr)
        << "the screen below still draws from it";
    tap(first->part("button_exit"));
    advance(0.5);
    EXPECT_EQ(onPopup<app::UI_Mission>(), 0u);
    EXPECT_EQ(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("mission_row.png"), nullptr);
    for (const auto& line : log.lines())
        ADD_FAILURE() << "logged: " << line.tag << ": " << line.text;
}

namespace {

struct RowCase {
    const char* what;
    int64_t schedule, target;
    bool complete;
    int num;
    const char* progress; // shown, or null when hidden
    const char* count;    // shown, or null when hidden
};

} // namespace

// A row's progress or completed label and its reward's count, filled from records as the
// manager holds them.
TEST_F(MissionRoad, ARowShowsProgressOrItsCompletionAndACountAboveOne) {
    ASSERT_TRUE(enter());
    app::UI_Mission* screen = open("btn_renwu", &ActivityRoad::missions);
    ASSERT_NE(screen, nullptr);
    const RowCase cases[] = {
        {"an unranked arena rank", 5000, 10, false, 20, "5000/10", "x20"},
        {"a count short of its target", 3, 10, false, 1, "3/10", nullptr},
        {"a completed mission", 10, 10, true, 2, nullptr, "x2"},
    };
    std::vector<app::reward> records;
    for (const RowCase& c : cases) {
        app::reward r;
        r.rewardID = 1;
        r.schedule = c.schedule;
        r.isComplete = c.complete;
        r.fixProperty = *app::Mission_Row(1);
        r.fixProperty.CPara1 = int(c.target);
        r.fixProperty.RewardsPara.obj_num = c.num;
        records.push_back(r);
    }
    screen->list()->update(records);
    ASSERT_EQ(screen->list()->rowCount(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const RowCase& c = cases[i];
        SCOPED_TRACE(c.what);
        engine::Node* row = screen->list()->row(i)->view();
        EXPECT_EQ(text(row, "Text_name"), app::Mission_Row(1)->Caption);
        EXPECT_EQ(row->findByName("Text_progress")->isVisible(), c.progress != nullptr);
        EXPECT_EQ(row->findByName("Text_progress_label")->isVisible(), c.progress != nullptr);
        EXPECT_EQ(row->findByName("Image_complete")->isVisible(), c.progress == nullptr);
        if (c.progress) {
            EXPECT_EQ(text(row, "Text_progress"), c.progress);
        }
        EXPECT_EQ(row->findByName("Text_count")->isVisible(), c.count != nullptr);
        if (c.count) {
            EXPECT_EQ(text(row, "Text_count"), c.count);
        }
        engine::Node* panel = row->findByName("Panel_reward");
        ASSERT_EQ(panel->getChildren().size(), 1u) << "one icon";
        EXPECT_EQ(panel->getChildren().front()->getPosition(), (engine::Vec2{43, 43}));
    }
    // Shorter lists take rows away, from the end.
    screen->list()->update({records[2]});
    EXPECT_EQ(screen->list()->rowCount(), 1u);
    EXPECT_EQ(screen->list()->list()->getItems().size(), 1u);
    EXPECT_FALSE(screen->list()->row(0)->view()->findByName("Text_progress")->isVisible());
}

// The mission screen open at a logout goes with the game world; after the next login the button
// opens it again, as often as it is pressed.
TEST_F(MissionRoad, TheMissionScreenOpenAtALogoutOpensAgainAfterTheNextLogin) {
    ASSERT_TRUE(enter());
    ASSERT_NE(open("btn_renwu", &ActivityRoad::missions), nullptr);
    ASSERT_TRUE(logout());
    ASSERT_TRUE(reenter());
    EXPECT_EQ(missions(), nullptr) << "the screen went with the game world";
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        app::UI_Mission* screen = open("btn_renwu", &ActivityRoad::missions);
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(screen->isRunning());
        EXPECT_EQ(rowIds(screen).size(), manager().dailys.size());
        EXPECT_FALSE(rowIds(screen).empty());
        tap(screen->part("button_exit"));
        advance(0.5);
        EXPECT_EQ(missions(), nullptr);
    }
}

// A role whose missions are all gone: both tabs empty, and no "create", so that the guide's
// steps wait for an opening with a row; the first row's key of an earlier opening goes.
TEST_F(MissionRoad, AnEmptyListPublishesNoGuidePositionAndNoCreate) {
    ASSERT_TRUE(enterGameWorld());
    listen("newbieguide", "reaction");
    app::UI_Mission* screen = open("btn_renwu", &ActivityRoad::missions);
    ASSERT_NE(screen, nullptr);
    ASSERT_GT(screen->list()->rowCount(), 0u);
    EXPECT_EQ(app::NewbieGuideManager().ControlPos.count("renwu_item_1"), 1u) << "published with a row";
    tap(screen->part("button_exit"));
    advance(0.5);
    ASSERT_EQ(missions(), nullptr);
    heard.clear();
    loginGame->accounts().updateRole(user(), [](devserver::Role& r) {
        r.social.missions.clear();
        r.social.newMissionNumber = int64_t(app::Mission_Bown().size()); // every batch had
    });
    screen = open("btn_renwu", &ActivityRoad::missions);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->list()->rowCount(), 0u);
    EXPECT_EQ(reactions("create"), 0u);
    EXPECT_EQ(app::NewbieGuideManager().ControlPos.count("renwu_item_1"), 0u) << "the old row's key stays";
    tap(screen->part("tab_2"));
    EXPECT_EQ(screen->list()->rowCount(), 0u);
    EXPECT_EQ(reactions("choose_renwu"), 1u);
    tap(screen->part("button_exit"));
    advance(0.5);
    EXPECT_EQ(missions(), nullptr);
    EXPECT_EQ(reactions("click_exit"), 1u);
}
