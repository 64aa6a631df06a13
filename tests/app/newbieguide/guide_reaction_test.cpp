// The reaction table as the screens reach it, through the bus ("newbieguide", "reaction") and the
// guide control's handler, on the shipped tables: a table of the edge cases (each a guide value,
// the due step set up by its own reports, the report, the steps created and the due step after),
// the release rows of our own, and reports that are not a list of texts or that no row names.
#include "GuideFixture.h"

#include <fstream>
#include <regex>
#include <set>

#include <nlohmann/json.hpp>

#include "app/effect/newbieguide/NewbieGuideReaction.h"
#include "app/models/player/model_user.h"
#include "build_paths.h"

namespace {

using namespace guidetest;

class GuideReaction : public GuideTest {
protected:
    static void report(std::initializer_list<app::Value> payload) {
        app::dispatchGlobaleEvent("newbieguide", "reaction", app::Value::list(payload));
    }
};

TEST_F(GuideReaction, TheShippedTableHasEveryScreensRowsAndReadsTheirOperations) {
    const app::NewbieGuideReactionTable& t = app::NewbieGuideReaction();
    EXPECT_EQ(t.rows.size(), 71u);
    const std::string des = "BOSS挑战结果";
    const app::ReactionRow* claim = t.find("战斗", "battleresult_button_lingqu", &des);
    ASSERT_NE(claim, nullptr);
    ASSERT_EQ(claim->ops.size(), 3u);
    EXPECT_EQ(claim->ops[0].op, app::GuideAction::Op::UpdatePositions);
    EXPECT_EQ(claim->ops[1].op, app::GuideAction::Op::Finish);
    EXPECT_EQ(claim->ops[1].guide, "bosschanage");
    EXPECT_EQ(claim->ops[1].step, 5);
    const std::string other = "BOSS扫荡结果";
    EXPECT_EQ(t.find("战斗", "battleresult_button_lingqu", &other), nullptr) << "another des has no row";
    EXPECT_EQ(t.find("战斗", "battleresult_button_lingqu", nullptr), nullptr);
}

// A row's operations in words: "finish G n", "create G n", "finishFunction F n", "open F",
// "enter", "updatePositions", "createByDraws G n otherwise m", "log TEXT[ withDes]", "release G n",
// "showAgain G n otherwise m", "pass G n", "passHidden G n",
// "createUnlessIdling G n level L otherwise m[ onField]".
std::string spoken(const app::GuideAction& op) {
    using K = app::GuideAction::Op;
    const std::string gs = op.guide + " " + std::to_string(op.step);
    switch (op.op) {
    case K::Finish:
        return "finish " + gs;
    case K::Create:
        return "create " + gs;
    case K::FinishFunction:
        return "finishFunction " + gs;
    case K::Release:
        return "release " + gs;
    case K::Open:
        return "open " + op.guide;
    case K::Enter:
        return "enter";
    case K::UpdatePositions:
        return "updatePositions";
    case K::CreateByDraws:
        return "createByDraws " + gs + " otherwise " + std::to_string(op.otherwise);
    case K::Log:
        return "log " + op.text + (op.withDes ? " withDes" : "");
    case K::ShowAgain:
        return "showAgain " + gs + " otherwise " + std::to_string(op.otherwise);
    case K::Pass:
        return "pass " + gs;
    case K::PassHidden:
        return "passHidden " + gs;
    case K::CreateUnlessIdling:
        return "createUnlessIdling " + gs + " level " + std::to_string(op.level) + " otherwise " +
               std::to_string(op.otherwise) + (op.onField ? " onField" : "");
    }
    return "?";
}

// What a row of the rows' table (reaction_rows.json) does, in the same words.
std::vector<std::string> spoken(const std::string& does) {
    if (does == "nothing")
        return {};
    if (does == "nothing but the log line \"des\" with the des")
        return {"log des withDes"};
    static const std::regex separator("; |, and ");
    static const std::regex step(R"re((finish|create|finish function) "(\w+)" (\d+))re");
    static const std::regex open(R"re(open "(\w+)")re");
    static const std::regex logLine(R"re(the log line "(.+)")re");
    static const std::regex byDraws(R"re(if the player's hero-draw list is not empty .*: create "(\w+)" (\d+))re");
    static const std::regex otherwise(R"re(otherwise create "(\w+)" (\d+))re");
    std::vector<std::string> out;
    std::smatch m;
    for (std::sregex_token_iterator i(does.begin(), does.end(), separator, -1), end; i != end; ++i) {
        const std::string part = *i;
        if (part == "enter")
            out.push_back("enter");
        else if (part == "update positions")
            out.push_back("updatePositions");
        else if (part == "the log line")
            out.push_back("log des withDes");
        else if (std::regex_match(part, m, step))
            out.push_back((m[1] == "finish function" ? std::string("finishFunction") : std::string(m[1])) + " " +
                          std::string(m[2]) + " " + std::string(m[3]));
        else if (std::regex_match(part, m, open))
            out.push_back("open " + std::string(m[1]));
        else if (std::regex_match(part, m, logLine))
            out.push_back("log " + std::string(m[1]));
        else if (std::regex_match(part, m, byDraws))
            out.push_back("createByDraws " + std::string(m[1]) + " " + std::string(m[2]));
        else if (std::regex_match(part, m, otherwise) && !out.empty())
            out.back() += " otherwise " + std::string(m[2]);
        else
            ADD_FAILURE() << "not an operation: " << part;
    }
    return out;
}

// Every shipped row against the rows' table: its screen, action, des and operations. The rows no
// table row names are our own (three releases, the refused boss start, the chest claimed or
// gone, the draw and the quick combat lost with the link); the table's "any other des" row is
// matched by there being no row without a des for that action. Our one change to the table's
// rows: the idle-level step is created unless the role idles on level 2 already, when it counts
// as done.
TEST_F(GuideReaction, EveryShippedRowIsTheRowsTablesRowOrOneOfOurOwn) {
    const app::NewbieGuideReactionTable& t = app::NewbieGuideReaction();
    std::ifstream in(std::string(CLIENT_TEST_FIXTURES) + "/guide/reaction_rows.json");
    const nlohmann::json table = nlohmann::json::parse(in);
    std::set<const app::ReactionRow*> matched;
    for (const nlohmann::json& r : table) {
        const std::string screen = r["screen"], action = r["action"];
        SCOPED_TRACE(screen + " " + action + " " + r.value("des", std::string()));
        if (r.value("anyOtherDes", false)) {
            for (const app::ReactionRow& row : t.rows)
                EXPECT_FALSE(row.screen == screen && row.action == action && !row.hasDes) << "a row for any des";
            EXPECT_EQ(spoken(r["does"].get<std::string>()), std::vector<std::string>{});
            continue;
        }
        const app::ReactionRow* found = nullptr;
        for (const app::ReactionRow& row : t.rows)
            if (row.screen == screen && row.action == action && row.hasDes == r.contains("des") &&
                (!row.hasDes || row.des == r["des"].get<std::string>())) {
                EXPECT_EQ(found, nullptr) << "two rows";
                found = &row;
            }
        ASSERT_NE(found, nullptr) << "no shipped row";
        matched.insert(found);
        std::vector<std::string> ops;
        for (const app::GuideAction& op : found->ops)
            ops.push_back(spoken(op));
        std::vector<std::string> want = spoken(r["does"].get<std::string>());
        for (std::string& op : want)
            if (op == "create changeonhooklevel 3")
                op = "createUnlessIdling changeonhooklevel 3 level 2 otherwise 4";
        EXPECT_EQ(ops, want);
    }
    std::vector<std::string> ours;
    for (const app::ReactionRow& row : t.rows)
        if (!matched.count(&row)) {
            std::string s = row.screen + " " + row.action + ":";
            for (const app::GuideAction& op : row.ops)
                s += " " + spoken(op);
            ours.push_back(s);
        }
    EXPECT_EQ(ours,
              (std::vector<std::string>{"战斗 challengeboss_failed: release bosschanage 4",
                                        "战斗 challengeboss_refused: showAgain bosschanage 4 otherwise 3",
                                        "战斗 quickfight_lost: showAgain quickfight 5 otherwise 3",
                                        "战斗 quickfight_result_lost: showAgain quickfight 5 otherwise 6",
                                        "战斗 baoxiang_claimed: pass getaward 3",
                                        "战斗 baoxiang_gone: pass getaward 3 passHidden getaward 4 createUnlessIdling "
                                        "changeonhooklevel 3 level 2 otherwise 4 onField",
                                        "商店 zhaomu_button_1_refused: release zhaomu 2",
                                        "商店 zhaomu_button_1_lost: showAgain zhaomu 3 otherwise 2",
                                        "熔炼 ronglian_button_ok_refused: release ronglian 3"}));
}

struct Case {
    const char* what;
    int64_t value;     // the role's guide value
    const char* setup; // the reports before, "screen action[ des]" separated by ";"
    bool draws;        // a recruit offer is open
    std::vector<std::string> report;
    std::vector<std::string> created; // by the report
    int dueAfter;
    int64_t runningAfter;
};

std::vector<std::string> words(const std::string& s) {
    std::vector<std::string> out;
    std::stringstream in(s);
    std::string w;
    while (in >> w)
        out.push_back(w);
    return out;
}

TEST_F(GuideReaction, EdgeCasesOfTheRows) {
    const Case cases[] = {
        {"the shop without draws",
         5,
         "主页 createfinish;主页 button_shop",
         false,
         {"商店", "create"},
         {"zhaomu 2"},
         2,
         5},
        {"the shop with draws", 5, "主页 createfinish;主页 button_shop", true, {"商店", "create"}, {"zhaomu 3"}, 3, 5},
        {"one-key equip at changeanddress 2",
         8,
         "主页 createfinish;主页 button_duiwu;队伍 create",
         false,
         {"队伍", "duiwu_button_yjhz"},
         {"changeanddress 3"},
         3,
         8},
        {"one-key equip at changeanddress 6",
         8,
         "主页 createfinish;主页 button_duiwu;队伍 create;队伍 duiwu_button_yjhz;队伍 duiwu_pos_2;"
         "队伍 duiwu_button_change;队伍 duiwu_choose_view_create;队伍 duiwu_choose_pos_1",
         false,
         {"队伍", "duiwu_button_yjhz"},
         {"changeformation 2"},
         2,
         9},
        {"the second change report at step 5",
         8,
         "主页 createfinish;主页 button_duiwu;队伍 create;队伍 duiwu_button_yjhz;队伍 duiwu_pos_2;"
         "队伍 duiwu_button_change;队伍 duiwu_choose_view_create",
         false,
         {"队伍", "duiwu_button_change"},
         {},
         5,
         8},
        {"another des",
         1,
         "主页 createfinish;主页 zhanyi_touched;战斗 show;战斗 onhookbutton_levellist;"
         "战斗 onhookbutton_levellist_show;战斗 onhookbutton_challengeboss;战斗 challengeboss_over",
         false,
         {"战斗", "battleresult_button_lingqu", "BOSS扫荡结果"},
         {},
         5,
         1},
        {"show creates step 2 again",
         1,
         "主页 createfinish;主页 zhanyi_touched;战斗 show;战斗 onhookbutton_levellist",
         false,
         {"战斗", "show"},
         {"bosschanage 2"},
         2,
         1},
        {"all guides through", 11, "主页 createfinish", false, {"战斗", "show"}, {}, 1, 11},
        {"two elements", 6, "主页 createfinish;主页 button_renwu", false, {"任务", "create"}, {"renwu 2"}, 2, 6},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        app::resetNewbieGuideManager();
        roleLogin(k.value);
        auto& draws = app::MAIN_PLAYER().drawcardManager.data;
        draws.clear();
        if (k.draws)
            draws.push_back({1, 100120, 1, 1});
        std::stringstream steps(k.setup);
        std::string step;
        while (std::getline(steps, step, ';')) {
            std::vector<std::string> w = words(step);
            app::Value payload = app::Value::list({});
            for (const std::string& x : w)
                payload.push(x);
            app::dispatchGlobaleEvent("newbieguide", "reaction", payload);
        }
        heard.clear();
        app::Value payload = app::Value::list({});
        for (const std::string& x : k.report)
            payload.push(x);
        app::dispatchGlobaleEvent("newbieguide", "reaction", payload);
        EXPECT_EQ(created(), k.created);
        EXPECT_EQ(guide().CurrentStepPos, k.dueAfter);
        EXPECT_EQ(guide().EexecuteStepPos, k.runningAfter);
        draws.clear();
    }
}

// The release rows: the refused recruit, the refused smelt and the lost boss fight let go of the
// shown step; the due step and the value stay, nothing is sent; at another step they do nothing.
TEST_F(GuideReaction, ARefusedButtonOrALostBossFightLetsGoOfTheShownStepAndKeepsTheCounters) {
    struct Release {
        int64_t value;
        const char* guide;
        int step;
        std::vector<std::string> report;
    };
    const Release cases[] = {{1, "bosschanage", 4, {"战斗", "challengeboss_failed"}},
                             {5, "zhaomu", 2, {"商店", "zhaomu_button_1_refused"}},
                             {10, "ronglian", 3, {"熔炼", "ronglian_button_ok_refused"}}};
    for (const Release& k : cases) {
        SCOPED_TRACE(k.guide);
        app::resetNewbieGuideManager();
        roleLogin(k.value);
        sentValues();
        guide().CreateNewbieGuide(k.guide, k.step);
        heard.clear();
        app::Value payload = app::Value::list({});
        for (const std::string& x : k.report)
            payload.push(x);
        app::dispatchGlobaleEvent("newbieguide", "reaction", payload);
        EXPECT_EQ(finishes(), 1u);
        EXPECT_EQ(guide().CurrentStepPos, k.step);
        EXPECT_EQ(guide().EexecuteStepPos, k.value);
        EXPECT_TRUE(sentValues().empty());
        // At another step the row does nothing.
        guide().CreateNewbieGuide(k.guide, 1);
        heard.clear();
        app::dispatchGlobaleEvent("newbieguide", "reaction", payload);
        EXPECT_EQ(finishes(), 0u);
        EXPECT_EQ(guide().CurrentStepPos, 1);
    }
}

TEST_F(GuideReaction, AReportThatIsNotAListOfTextsOrThatNoRowNamesChangesNothing) {
    engine::LogCapture log(engine::LogLevel::Info);
    roleLogin(1);
    report({"主页", "createfinish"});
    ASSERT_EQ(created(), std::vector<std::string>{"bosschanage 1"});
    heard.clear();
    const app::Value bad[] = {app::Value(),
                              app::Value("主页"),
                              app::Value::list({"主页"}),
                              app::Value::list({"主页", 3.0}),
                              app::Value::list({1.0, "zhanyi_touched"}),
                              app::Value::list({"主页", "zhanyi_touched", "a", "b"}),
                              app::Value::list({"主页", "zhanyi_touched", 7.0})};
    for (const app::Value& v : bad)
        app::dispatchGlobaleEvent("newbieguide", "reaction", v);
    EXPECT_EQ(log.count("a reaction that is not a list of two or three texts"), std::size(bad));
    report({"主页", "no_such_action"});
    report({"没有", "zhanyi_touched"});
    report({"主页", "zhu_zhuye"});
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(guide().CurrentStepPos, 1);
    EXPECT_TRUE(sentValues().empty());
}

} // namespace
