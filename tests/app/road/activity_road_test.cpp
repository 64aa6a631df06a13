// The activity screen over real sockets on the manual clock: the main page's activity button
// brings the sign-in state and the screen with a cell a day of the pushed list, the dot taken
// off; a sign-in shades the first cell and counts it, its reward's popup comes; a second one the
// same day is refused and changes nothing; two server days on a make-up moves both counts, and
// one without the fee is refused; the first recharge asks for the shop's recharge tab and leaves
// no activity screen behind. The grid's shape for other tables; a logout with the screen open.
#include "ActivityRoadFixture.h"

#include "app/config/ErrorDescribe.h"
#include "app/public/info_code.h"
#include "app/public/qiandaoConfig.h"
#include "engine/texture/SpriteFrameCache.h"

namespace {

using namespace activitytest;

// The cells' rows as the grid shows them: the cell count at each height, top row first.
std::vector<size_t> rowsOf(const app::qiandao_view& v) {
    std::vector<std::pair<float, size_t>> rows;
    for (size_t n = 1; n <= v.cellCount(); ++n) {
        const float y = v.cell(n)->view()->getPosition().y;
        if (rows.empty() || rows.back().first != y)
            rows.push_back({y, 0});
        ++rows.back().second;
    }
    std::vector<size_t> out;
    for (const auto& r : rows)
        out.push_back(r.second);
    return out;
}

std::vector<bool> shades(const app::qiandao_view& v) {
    std::vector<bool> out;
    for (size_t n = 1; n <= v.cellCount(); ++n)
        out.push_back(v.cell(n)->shaded());
    return out;
}

std::vector<bool> firstShaded(size_t n, size_t of) {
    std::vector<bool> out(of, false);
    std::fill(out.begin(), out.begin() + std::min(n, of), true);
    return out;
}

} // namespace

TEST_F(ActivityRoad, TheSignInGridSignsInMakesUpAndLeadsToTheRecharge) {
    ASSERT_TRUE(enterGameWorld());
    engine::LogCapture log(engine::LogLevel::Warn);
    listen("mainpage_popup_buttons2", "shangcheng_touched");
    engine::Node* ui = app::MainPageSystemInstance()->uiLayer()->getView();
    ASSERT_TRUE(runUntil([&] { return ui->findByName("btn_huodong")->getChildByName("tip") != nullptr; }))
        << "a sign-in is possible";

    app::UI_Huodong* screen = open("btn_huodong", &ActivityRoad::activity);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(app::GAME_MODEL().getTipManager().getTipState("hd_qd"), 0);
    EXPECT_EQ(ui->findByName("btn_huodong")->getChildByName("tip"), nullptr);
    app::qiandao_view& grid = *screen->signInView();
    const auto& days = app::qiandao_rewardCfg();
    ASSERT_EQ(days.size(), 28u) << "the server's list replaced the built-in one";
    ASSERT_EQ(grid.cellCount(), 28u);
    EXPECT_EQ(rowsOf(grid), (std::vector<size_t>{9, 9, 9, 1}));
    struct Place {
        size_t day;
        engine::Vec2 at;
    };
    for (const Place& p : {Place{1, {50, 320}}, Place{9, {770, 320}}, Place{10, {50, 230}}, Place{28, {50, 50}}}) {
        SCOPED_TRACE(p.day);
        EXPECT_EQ(grid.cell(p.day)->view()->getPosition(), p.at);
        EXPECT_FLOAT_EQ(grid.cell(p.day)->view()->getScale(), 0.8f);
    }
    for (size_t n = 1; n <= days.size(); ++n)
        EXPECT_EQ(grid.cell(n)->countText(), "x" + std::to_string(days[n - 1].front().obj_num)) << n;
    EXPECT_EQ(shades(grid), firstShaded(0, 28));
    engine::Node* root = screen->getResourceNode();
    EXPECT_EQ(text(root, "Text_leiji"), "已签到次数:0");
    EXPECT_EQ(text(root, "Text_kebuqian"), std::to_string(devserver::kSeededMakeUps));

    // The sign-in: cell 1 shaded, the count, the toast, the reward's popup.
    testsupport::clearShownPrompts();
    tap(screen->part("button_qiandao"));
    ASSERT_TRUE(runUntil([&] { return onNotice("goods_get") != nullptr; }));
    EXPECT_EQ(lastToast(), "签到成功");
    EXPECT_EQ(shades(grid), firstShaded(1, 28));
    EXPECT_EQ(text(root, "Text_leiji"), "已签到次数:1");
    advance(0.5);
    tap(onNotice("goods_get")->layoutNode("button_exit"));
    advance(0.5);

    // Again the same day: the server's refusal, the grid as it was.
    testsupport::clearShownPrompts();
    tap(screen->part("button_qiandao"));
    ASSERT_TRUE(runUntil([] { return !testsupport::shownPrompts().empty(); }));
    EXPECT_EQ(lastToast(), app::getErrorDescribe(app::eRI_QiandaoFalse));
    EXPECT_EQ(shades(grid), firstShaded(1, 28));
    EXPECT_EQ(text(root, "Text_leiji"), "已签到次数:1");

    // Three server days on, two begun days were missed: a make-up for the fee, then none without it.
    serverClock += 3 * 86400;
    testsupport::clearShownPrompts();
    tap(screen->part("button_buqian"));
    ASSERT_TRUE(runUntil([&] { return onNotice("goods_get") != nullptr; }));
    EXPECT_EQ(lastToast(), "签到成功");
    EXPECT_EQ(shades(grid), firstShaded(2, 28));
    EXPECT_EQ(text(root, "Text_leiji"), "已签到次数:2");
    EXPECT_EQ(text(root, "Text_kebuqian"), std::to_string(devserver::kSeededMakeUps - 1));
    advance(0.5);
    tap(onNotice("goods_get")->layoutNode("button_exit"));
    advance(0.5);
    testsupport::clearShownPrompts();
    tap(screen->part("button_buqian"));
    ASSERT_TRUE(runUntil([] { return !testsupport::shownPrompts().empty(); }));
    EXPECT_EQ(lastToast(), app::getErrorDescribe(app::eRI_BuQIan_NoYuanBao));
    EXPECT_EQ(text(root, "Text_kebuqian"), std::to_string(devserver::kSeededMakeUps - 1));
    EXPECT_EQ(shades(grid), firstShaded(2, 28));

    // A redraw while the first recharge is shown leaves it; the sign-in tab shows the counts again.
    tap(screen->part("tab_2"));
    EXPECT_FALSE(screen->signInView()->view()->isVisible());
    EXPECT_TRUE(screen->part("shouchong_view")->isVisible());
    EXPECT_TRUE(shown(screen->part("tab_2"), "Image_select"));
    EXPECT_FALSE(shown(screen->part("tab_1"), "Image_select"));
    app::MAIN_PLAYER().qiandaoManager.leiji = 3;
    app::dispatchGlobaleEvent("huodong_ctrl", "refreshlist");
    EXPECT_FALSE(screen->signInView()->view()->isVisible());
    EXPECT_EQ(text(root, "Text_leiji"), "已签到次数:2");
    tap(screen->part("tab_1"));
    EXPECT_EQ(text(root, "Text_leiji"), "已签到次数:3");
    app::MAIN_PLAYER().qiandaoManager.leiji = 2;

    // The first recharge: the shop asked for on its recharge tab, the activity screen gone.
    tap(screen->part("tab_2"));
    tap(screen->part("button_chongzhi"));
    ASSERT_EQ(heardCount("mainpage_popup_buttons2_shangcheng_touched"), 1u);
    EXPECT_EQ(heard.back().payload.get("index").asInt(), 3);
    advance(0.5);
    EXPECT_EQ(activity(), nullptr);
    EXPECT_EQ(onPopup<app::UI_Huodong>(), 0u);
    EXPECT_EQ(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("qiandao_cell.png"), nullptr)
        << "the sheet went with the screen";
    const devserver::Role held = loginGame->accounts().find(user())->role;
    EXPECT_EQ(held.social.signIns, 2);
    EXPECT_EQ(held.yuanBao, 0);
    for (const auto& line : log.lines())
        ADD_FAILURE() << "logged: " << line.tag << ": " << line.text;
}

namespace {

struct GridCase {
    int days;
    int64_t leiji;
    std::vector<size_t> rows;
    size_t shaded;
};

} // namespace

// The grid for tables of other lengths, cells shaded up to the sign-ins made and all of them at
// or past the table's end.
TEST_F(ActivityRoad, TheGridFollowsTheTablesLengthAndTheSignInsMade) {
    ASSERT_TRUE(enterGameWorld());
    const GridCase cases[] = {
        {30, 0, {9, 9, 9, 3}, 0}, {30, 4, {9, 9, 9, 3}, 4}, {7, 3, {7}, 3},
        {7, 7, {7}, 7},           {7, 12, {7}, 7},          {0, 0, {}, 0},
    };
    for (const GridCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.days) + " days, " + std::to_string(c.leiji) + " made");
        std::vector<app::QiandaoDay> table;
        for (int d = 1; d <= c.days; ++d)
            table.push_back({{app::eDT_Gold, 0, 0, 100 * d}});
        app::setQiandaoRewardCfg(table);
        app::MAIN_PLAYER().qiandaoManager.leiji = c.leiji;
        std::shared_ptr<app::UI_Huodong> screen = app::UI_Huodong::create();
        const app::qiandao_view& grid = *screen->signInView();
        EXPECT_EQ(grid.cellCount(), size_t(c.days));
        EXPECT_EQ(rowsOf(grid), c.rows);
        EXPECT_EQ(shades(grid), firstShaded(c.shaded, size_t(c.days)));
        if (c.days > 0) {
            EXPECT_EQ(grid.cell(size_t(c.days))->countText(), "x" + std::to_string(100 * c.days));
        }
        EXPECT_EQ(text(screen->getResourceNode(), "Text_leiji"), "已签到次数:" + std::to_string(c.leiji));
    }
}

// The activity screen open at a logout goes with the game world; after the next login the button
// opens it again, as often as it is pressed.
TEST_F(ActivityRoad, TheActivityScreenOpenAtALogoutOpensAgainAfterTheNextLogin) {
    ASSERT_TRUE(enterGameWorld());
    ASSERT_NE(open("btn_huodong", &ActivityRoad::activity), nullptr);
    ASSERT_TRUE(logout());
    ASSERT_TRUE(reenter());
    EXPECT_EQ(activity(), nullptr) << "the screen went with the game world";
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        app::UI_Huodong* screen = open("btn_huodong", &ActivityRoad::activity);
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(screen->isRunning());
        EXPECT_EQ(screen->signInView()->cellCount(), 28u);
        EXPECT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("qiandao_cell.png"), nullptr);
        tap(screen->part("button_exit"));
        advance(0.5);
        EXPECT_EQ(activity(), nullptr);
    }
}
