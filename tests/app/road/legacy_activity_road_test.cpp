// The older activity screen over real sockets on the manual clock, through its door: an older
// huodongSystem of the test's own made before the main page's activity button is tapped opens the
// older screen over the live one on the same sign-in state reply. The pushed days go eight a row,
// shaded up to the sign-ins made; a sign-in shades one more day with "签到成功", a second one the
// same day is refused with its code's toast and changes nothing; with missed days a make-up lowers
// "可补签:". A logout with the screen open, then the button again: a new older screen. Once the
// object is let go its listener goes with it and the button opens only the live screen. The grid
// for other tables (30 days: 8, 8, 8, 6) and its pages.
#include "ActivityRoadFixture.h"

#include "app/config/ErrorDescribe.h"
#include "app/public/info_code.h"
#include "app/public/qiandaoConfig.h"
#include "app/views/gameWorld/huodong/UI_Huodong.h"
#include "app/views/gameWorld/huodong/huodongSystem.h"
#include "engine/texture/SpriteFrameCache.h"

namespace {

using namespace activitytest;
using app::legacy::huodong_scrollview;

std::vector<size_t> rowsOf(const huodong_scrollview& v) {
    std::vector<std::pair<float, size_t>> rows;
    for (size_t i = 0; i < v.cellCount(); ++i) {
        const float y = v.cell(i)->getResourceNode()->getPosition().y;
        if (rows.empty() || rows.back().first != y)
            rows.push_back({y, 0});
        ++rows.back().second;
    }
    std::vector<size_t> out;
    for (const auto& r : rows)
        out.push_back(r.second);
    return out;
}

size_t shadedCount(const huodong_scrollview& v) {
    size_t n = 0;
    for (size_t i = 0; i < v.cellCount(); ++i) {
        const bool s = v.cell(i)->shaded();
        n += s;
        if (s && i > 0 && !v.cell(i - 1)->shaded())
            ADD_FAILURE() << "day " << i + 1 << " shaded after an unshaded one";
    }
    return n;
}

class LegacyActivityRoad : public ActivityRoad {
protected:
    app::legacy::UI_Huodong* older() const { return door ? door->openScreen() : nullptr; }
    // The main page's activity button with the older system made: both screens, the older on top.
    app::legacy::UI_Huodong* openBoth() {
        if (!open("btn_huodong", &ActivityRoad::activity))
            return nullptr;
        app::legacy::UI_Huodong* o = older();
        if (!o)
            return nullptr;
        const auto& popups = layer(app::LAYER_ID_POPUP)->getChildren();
        size_t live = popups.size(), mine = popups.size();
        for (size_t i = 0; i < popups.size(); ++i) {
            if (popups[i].get() == activity())
                live = i;
            if (popups[i].get() == o)
                mine = i;
        }
        EXPECT_LT(live, mine) << "the older screen lies over the live one";
        return o;
    }
    static std::string ctrl(app::legacy::UI_Huodong* s, const char* name) { return text(s->page()->controls(), name); }
    void press(app::legacy::UI_Huodong* s, const char* button) {
        testsupport::clearShownPrompts();
        tap(s->page()->controls()->getChildByName(button));
    }
    // Made once the role is in the game world, before the button is tapped.
    std::unique_ptr<app::legacy::huodongSystem> door;
};

TEST_F(LegacyActivityRoad, OpensOverTheLiveScreenSignsInAndMakesUp) {
    ASSERT_TRUE(enterGameWorld());
    engine::LogCapture log(engine::LogLevel::Warn);
    door = std::make_unique<app::legacy::huodongSystem>();
    app::legacy::UI_Huodong* screen = openBoth();
    ASSERT_NE(screen, nullptr);
    huodong_scrollview& page = *screen->page();
    ASSERT_EQ(app::qiandao_rewardCfg().size(), 28u) << "the server's list";
    ASSERT_EQ(page.cellCount(), 28u);
    EXPECT_EQ(rowsOf(page), (std::vector<size_t>{8, 8, 8, 4}));
    EXPECT_EQ(page.cell(0)->getResourceNode()->getPosition(), engine::Vec2(10, 10 + 110 * 3.19f));
    EXPECT_EQ(page.cell(7)->getResourceNode()->getPosition(), engine::Vec2(10 + 110 * 7, 10 + 110 * 3.19f));
    auto* count = dynamic_cast<engine::ui::Text*>(page.cell(0)->getResourceNode()->getChildByName("count"));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->getString(), "x" + std::to_string(app::qiandao_rewardCfg()[0].front().obj_num));
    EXPECT_EQ(shadedCount(page), 0u);
    EXPECT_EQ(ctrl(screen, "count1"), "已签到:0次");
    EXPECT_EQ(ctrl(screen, "count2"), "可补签:" + std::to_string(devserver::kSeededMakeUps) + "次");

    // The sign-in: one day shaded, the toast.
    press(screen, "button_qd");
    ASSERT_TRUE(runUntil([&] { return onNotice("goods_get") != nullptr; }));
    EXPECT_EQ(lastToast(), "签到成功");
    EXPECT_EQ(shadedCount(page), 1u);
    EXPECT_EQ(ctrl(screen, "count1"), "已签到:1次");
    closeGains();

    // Again the same day: the server's refusal, nothing changed.
    press(screen, "button_qd");
    ASSERT_TRUE(runUntil([] { return !testsupport::shownPrompts().empty(); }));
    EXPECT_EQ(lastToast(), app::getErrorDescribe(app::eRI_QiandaoFalse));
    EXPECT_EQ(shadedCount(page), 1u);
    EXPECT_EQ(ctrl(screen, "count1"), "已签到:1次");
    EXPECT_EQ(loginGame->accounts().find(user())->role.social.signIns, 1);

    // Three server days on, days were missed: a make-up lowers the make-ups left.
    serverClock += 3 * 86400;
    press(screen, "button_bq");
    ASSERT_TRUE(runUntil([&] { return onNotice("goods_get") != nullptr; }));
    EXPECT_EQ(lastToast(), "签到成功");
    EXPECT_EQ(ctrl(screen, "count2"), "可补签:" + std::to_string(devserver::kSeededMakeUps - 1) + "次");
    EXPECT_EQ(ctrl(screen, "count1"), "已签到:2次");
    EXPECT_EQ(shadedCount(page), 2u);
    closeGains();

    // Each click sent its request without fields.
    size_t signIns = 0, makeUps = 0;
    for (const devserver::TranscriptEntry& e : server.transcript()) {
        if (e.direction != devserver::TranscriptEntry::Direction::In)
            continue;
        if (e.name == "MSG_C2MS_QIANDAO" || e.name == "MSG_C2MS_BUQIAN") {
            EXPECT_TRUE(e.fields.empty()) << e.name;
            (e.name == "MSG_C2MS_QIANDAO" ? signIns : makeUps) += 1;
        }
    }
    EXPECT_EQ(signIns, 2u);
    EXPECT_EQ(makeUps, 1u);

    // The exit: the older screen goes after its pop-back, with its sheet; the live one stays.
    tap(screen->part("button_exit"));
    advance(0.5);
    EXPECT_EQ(older(), nullptr);
    EXPECT_NE(activity(), nullptr);
    EXPECT_EQ(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("ui_image/huodong/huodong_shadow.png"),
              nullptr);
    for (const auto& line : log.lines())
        ADD_FAILURE() << "logged: " << line.tag << ": " << line.text;
}

TEST_F(LegacyActivityRoad, ALogoutWithTheScreenOpenThenTheButtonAgainAndTheObjectLetGo) {
    ASSERT_TRUE(enterGameWorld());
    door = std::make_unique<app::legacy::huodongSystem>();
    ASSERT_NE(openBoth(), nullptr);
    ASSERT_TRUE(logout());
    ASSERT_TRUE(reenter());
    EXPECT_EQ(older(), nullptr) << "gone with the game world";
    app::legacy::UI_Huodong* screen = openBoth();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->isRunning());
    EXPECT_EQ(screen->page()->cellCount(), 28u);
    tap(screen->part("button_exit"));
    advance(0.5);
    tap(activity()->part("button_exit"));
    advance(0.5);
    ASSERT_EQ(activity(), nullptr);

    // Let go: the button opens the live screen alone.
    door.reset();
    ASSERT_NE(open("btn_huodong", &ActivityRoad::activity), nullptr);
    EXPECT_EQ(onPopup<app::legacy::UI_Huodong>(), 0u);
}

TEST_F(LegacyActivityRoad, TheGridFollowsTheTableAndThePages) {
    ASSERT_TRUE(enterGameWorld());
    struct Case {
        int days;
        int64_t leiji;
        std::vector<size_t> rows;
        size_t shaded;
    };
    const Case cases[] = {
        {30, 0, {8, 8, 8, 6}, 0}, {30, 5, {8, 8, 8, 6}, 5}, {30, 40, {8, 8, 8, 6}, 30}, {8, 8, {8}, 8}, {0, 0, {}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.days) + " days, " + std::to_string(c.leiji) + " made");
        std::vector<app::QiandaoDay> table;
        for (int d = 1; d <= c.days; ++d)
            table.push_back({{app::eDT_Gold, 0, 0, 100 * d}});
        app::setQiandaoRewardCfg(table);
        app::MAIN_PLAYER().qiandaoManager.leiji = c.leiji;
        auto screen = std::make_shared<app::legacy::UI_Huodong>();
        huodong_scrollview& page = *screen->page();
        EXPECT_EQ(page.cellCount(), size_t(c.days));
        EXPECT_EQ(rowsOf(page), c.rows);
        EXPECT_EQ(shadedCount(page), c.shaded);
        EXPECT_FLOAT_EQ(page.contentHeight(), 110 * float((c.days + 7) / 8) + 120);
        EXPECT_EQ(text(page.controls(), "count1"), "已签到:" + std::to_string(c.leiji) + "次");
    }

    std::vector<app::QiandaoDay> eight(8, app::QiandaoDay{{app::eDT_Gold, 0, 0, 100}});
    app::setQiandaoRewardCfg(eight);
    // Pages: 2 hides the controls and empties the grid, a redraw keeps it so, 1 draws it again;
    // the shown page again does nothing.
    auto screen = std::make_shared<app::legacy::UI_Huodong>();
    huodong_scrollview& page = *screen->page();
    ASSERT_EQ(page.cellCount(), 8u);
    page.updateScrollview(2);
    EXPECT_FALSE(page.controls()->isVisible());
    EXPECT_EQ(page.cellCount(), 0u);
    app::dispatchGlobaleEvent("huodong_ctrl", "refreshlist");
    EXPECT_EQ(page.page(), 2);
    EXPECT_EQ(page.cellCount(), 0u);
    page.updateScrollview(1);
    EXPECT_TRUE(page.controls()->isVisible());
    EXPECT_EQ(page.cellCount(), 8u);
    app::legacy::huodong_qiandao_item* first = page.cell(0);
    page.updateScrollview(1);
    EXPECT_EQ(page.cell(0), first) << "the shown page again rebuilds nothing";
}

} // namespace
