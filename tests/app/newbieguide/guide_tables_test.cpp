// The guide tables, the guide texts and the tip texts as the client loads them, against the
// tables they were written from (tests/fixtures/guide: the guides, the control positions with
// the steps that point at each, the function guides, the texts with the steps that show each).
// Then copies that do not read in the tables' form: refused whole.
#include <fstream>
#include <map>
#include <regex>
#include <set>

#include <nlohmann/json.hpp>

#include "../player/PlayerFixture.h"
#include "../public_tables/SharedTablesFixture.h"
#include "app/effect/newbieguide/NewbieGuideConfig.h"
#include "app/effect/newbieguide/NewbieGuideManager.h"
#include "app/effect/newbieguide/NewbieGuideReaction.h"
#include "app/public/TextConfig.h"
#include "app/public/systemMsgConfig.h"
#include "build_paths.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"

namespace {

using nlohmann::json;
using StepKey = std::pair<std::string, int>; // guide key, step number

// A file that cannot be opened reads as empty, and json::parse throws on empty input, so a wrong
// name ends the test instead of giving an empty table to compare with.
json fixture(const std::string& name) {
    std::ifstream in(std::string(CLIENT_TEST_FIXTURES) + "/guide/" + name);
    return json::parse(in);
}
// Only the opening quote is looked at; the last character goes with it. A cell that opens with a
// quote must therefore close with one, and a cell without quotes comes back as it is.
std::string unquoted(const std::string& cell) {
    return cell.size() >= 2 && cell.front() == '"' ? cell.substr(1, cell.size() - 2) : cell;
}
// Counts the characters of a UTF-8 text by skipping continuation bytes, those of the form
// 10xxxxxx. "哟！" is six bytes and counts as 2.
size_t codePoints(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        n += (c & 0xC0) != 0x80;
    return n;
}

// '"bosschanage" 1, "getaward" 1', '"changeanddress" 2 and 6', 'step 1 of "a", "b"', 'none'.
std::vector<StepKey> stepsNamed(const std::string& cell) {
    // A cell that names no step, such as 'none', matches neither form and gives an empty list, so
    // its row adds nothing to what a test expects.
    std::vector<StepKey> out;
    std::smatch m;
    static const std::regex stepOf(R"(step (\d+) of (.*))");
    // The re( delimiter is needed here and below: both patterns contain a bracket followed by a
    // quote, which would end a plain raw string early.
    static const std::regex quoted(R"re("(\w+)")re");
    static const std::regex keySteps(R"re("(\w+)" (\d+)(?: and (\d+))?)re");
    // This form puts the number before the keys, where keySteps would find nothing, so it is tried
    // first and on the whole cell. 'step 1 of "a", "b"' gives (a, 1) and (b, 1).
    if (std::regex_match(cell, m, stepOf)) {
        const int n = std::stoi(m[1]);
        // Copied into a named string because the regex iterator points into it and must not
        // outlive it.
        const std::string keys = m[2];
        for (std::sregex_iterator i(keys.begin(), keys.end(), quoted), end; i != end; ++i)
            out.push_back({(*i)[1], n});
        return out;
    }
    // One match for each key, with at most two numbers: '"changeanddress" 2 and 6' gives
    // (changeanddress, 2) and, through the optional third group, (changeanddress, 6).
    for (std::sregex_iterator i(cell.begin(), cell.end(), keySteps), end; i != end; ++i) {
        out.push_back({(*i)[1], std::stoi((*i)[2])});
        if ((*i)[3].matched)
            out.push_back({(*i)[1], std::stoi((*i)[3])});
    }
    return out;
}

// What each step of both tables shows, by show type.
std::map<StepKey, std::string> shownBySteps(const std::string& showType) {
    // The ordered guides and the function guides go into one map, because the tables of positions
    // and texts name the steps of both. The key is guide and step together, so a guide key may not
    // repeat across the two.
    std::map<StepKey, std::string> out;
    for (const app::GuideTable* t : {&app::NewbieGuideConfig(), &app::FunctionGuideConfig()})
        for (const auto& [key, g] : t->guides)
            for (const auto& [n, step] : g.steps)
                for (const app::GuideShowEntry& e : step.showConfig)
                    if (e.showType == showType) {
                        // emplace refuses a key already present, so a step with two entries of the
                        // same show type fails here and the first one stays in the map.
                        EXPECT_TRUE(out.emplace(StepKey{key, n}, e.data).second) << key << " " << n << " twice";
                    }
    return out;
}

class GuideTables : public playertest::PlayerTest {};

TEST_F(GuideTables, TheTenGuidesAreTheTablesRows) {
    const app::GuideTable& t = app::NewbieGuideConfig();
    std::vector<std::string> order;
    // The document needs a name of its own: looping straight over fixture(...)["rows"] would,
    // before C++23, leave a reference into a temporary already destroyed.
    const json table = fixture("ordered_guides.json");
    for (const json& row : table["rows"]) {
        const std::string key = unquoted(row[1]);
        SCOPED_TRACE(key);
        order.push_back(key);
        ASSERT_TRUE(t.guides.count(key));
        const app::GuideRecord& g = t.guides.at(key);
        // The cells are texts, even those with numbers, hence the stoi. The columns are place,
        // quoted key, description, number of steps and finish order.
        EXPECT_EQ(g.OrderKey, std::stoi(row[0].get<std::string>()));
        EXPECT_EQ(g.describe, unquoted(row[2]));
        EXPECT_EQ(g.sumStep, std::stoi(row[3].get<std::string>()));
        EXPECT_EQ(g.finishOrder, std::stoi(row[4].get<std::string>()));
        EXPECT_EQ(g.steps.size(), size_t(g.sumStep));
        // With the size checked above, finding every n from 1 to sumStep means the step numbers
        // have no gap and no extra. Comparing addresses shows that stepAt hands out the stored
        // record itself.
        for (int n = 1; n <= g.sumStep; ++n)
            EXPECT_EQ(g.stepAt(n), &g.steps.at(n)) << "step numbers are record indices";
    }
    // The order of the rows is data too: the guides must run in the order in which the table lists
    // them.
    EXPECT_EQ(t.executeOrder, order);
    EXPECT_EQ(t.guides.size(), 10u);
}

TEST_F(GuideTables, EveryHoleIsTheControlThatThePositionsTableNamesForItsStep) {
    std::map<StepKey, std::string> expected;
    const json table = fixture("control_positions.json");
    // The table goes from a control to its steps, the client's from a step to its control, so the
    // rows are turned round first. The emplace fails if two rows claim the same step.
    for (const json& row : table["rows"])
        for (const StepKey& s : stepsNamed(row.back()))
            EXPECT_TRUE(expected.emplace(s, unquoted(row[0])).second);
    // Pinned as a number because a cell that stepsNamed cannot read yields no steps and no error.
    EXPECT_EQ(expected.size(), 49u) << "every step with a hole in the positions table";
    // Comparing whole maps catches a step without its hole, a hole no row names and a hole on the
    // wrong control alike.
    EXPECT_EQ(shownBySteps("controlpos"), expected);
}

TEST_F(GuideTables, EveryBubbleShowsTheTextWhoseRowNamesItsStepAtItsPlace) {
    std::map<StepKey, std::string> expected;
    const json table = fixture("prompt_texts.json");
    for (const json& row : table["rows"])
        for (const StepKey& s : stepsNamed(row.back()))
            EXPECT_TRUE(expected.emplace(s, unquoted(row[0])).second);
    EXPECT_EQ(shownBySteps("dialog"), expected);

    // Bubbles stand where the table says from the visible centre, in world positions.
    const auto* d = engine::Director::getInstance();
    // The origin counts as well as the size. With an origin of 0, 0 and a visible size of 1000 by
    // 600 the centre is 500, 300, and the bubble of bosschanage 1, at -400, 0 from it, must stand
    // at 100, 300.
    const double cx = d->getVisibleOrigin().x + d->getVisibleSize().width / 2;
    const double cy = d->getVisibleOrigin().y + d->getVisibleSize().height / 2;
    struct Place {
        const app::GuideTable& table;
        std::string guide;
        int step;
        double dx, dy;
    };
    for (const Place& p : {Place{app::NewbieGuideConfig(), "bosschanage", 1, -400, 0},
                           Place{app::NewbieGuideConfig(), "ronglian", 4, 0, 300},
                           Place{app::FunctionGuideConfig(), "guyong", 1, 0, 200},
                           Place{app::FunctionGuideConfig(), "qiyu", 1, 0, -80}}) {
        // A step can show other entries beside its bubble, so the bubble is picked by its show
        // type and not by its index.
        for (const app::GuideShowEntry& e : p.table.guides.at(p.guide).stepAt(p.step)->showConfig)
            if (e.showType == "dialog") {
                EXPECT_DOUBLE_EQ(e.x, cx + p.dx) << p.guide;
                EXPECT_DOUBLE_EQ(e.y, cy + p.dy) << p.guide;
            }
    }
}

// Every step of the ten guides against the steps' list it was written from (step_shows.json): its
// show entries in their order (a bubble's place from the visible centre).
TEST_F(GuideTables, EveryStepShowsItsEntriesInTheListedOrder) {
    const auto& g = app::NewbieGuideConfig().guides;
    const app::GuidePoint centre = app::visibleCentre();
    // Looping over the returned document directly is sound here, since the loop keeps the whole
    // temporary alive; only a reference to a part of it would not.
    for (const json& row : fixture("step_shows.json")) {
        const std::string key = row["guide"];
        const int n = row["step"];
        SCOPED_TRACE(key + " " + std::to_string(n));
        ASSERT_TRUE(g.count(key));
        const app::GuideStep* step = g.at(key).stepAt(n);
        ASSERT_NE(step, nullptr);
        // Has to stop the test on a mismatch: the loop indexes both lists with the same i, and
        // reading a const json array past its end is undefined.
        ASSERT_EQ(step->showConfig.size(), row["shows"].size());
        for (size_t i = 0; i < step->showConfig.size(); ++i) {
            const app::GuideShowEntry& e = step->showConfig[i];
            // An entry is a list of show type and data, followed for a bubble by its x and y
            // offsets, which are read for "dialog" alone.
            const json& want = row["shows"][i];
            EXPECT_EQ(e.showType, want[0].get<std::string>()) << "entry " << i;
            EXPECT_EQ(e.data, want[1].get<std::string>()) << "entry " << i;
            if (e.showType == "dialog") {
                EXPECT_DOUBLE_EQ(e.x, centre.x + want[2].get<double>());
                EXPECT_DOUBLE_EQ(e.y, centre.y + want[3].get<double>());
            }
        }
    }
}

// The steps' switches where the steps' list names them (the boss fight's hold, the two tap steps,
// the recruit choice's hole), the defaults at every other step; every step is in the list.
TEST_F(GuideTables, StepsOutsideTheDefaultsAreAsListed) {
    const auto& g = app::NewbieGuideConfig().guides;
    std::set<StepKey> listed;
    for (const json& row : fixture("step_shows.json")) {
        const std::string key = row["guide"];
        const int n = row["step"];
        SCOPED_TRACE(key + " " + std::to_string(n));
        listed.insert({key, n});
        // Asking count first turns an unknown guide into a null step, which the assertion reports
        // with the key and number, where at() would throw.
        const app::GuideStep* step = g.count(key) ? g.at(key).stepAt(n) : nullptr;
        ASSERT_NE(step, nullptr);
        // A row names only what differs; the second argument of value() is the default. The
        // default of IsContrlTounch is the tap flag itself, so a tap step expects true without
        // naming it, and any other step expects false.
        const bool tap = row.value("tap", false);
        EXPECT_EQ(step->IsShowBlack, row.value("IsShowBlack", true));
        EXPECT_EQ(step->IsContrlTounch, row.value("IsContrlTounch", tap));
        EXPECT_EQ(step->MoveTounchSwitch, row.value("MoveTounchSwitch", true));
        EXPECT_EQ(step->IsDisplayContrl, row.value("IsDisplayContrl", true));
        EXPECT_EQ(!step->clickLogic.empty(), tap) << "a tap action on the tap steps alone";
        for (const app::GuideShowEntry& e : step->showConfig)
            if (e.showType == "controlpos") {
                EXPECT_EQ(e.isCloseEffect, row.value("isCloseEffect", false));
                EXPECT_EQ(e.opacity, row.value("opacity", 0));
            }
    }
    // The loop has shown that each listed step is shipped. This is the other direction: a shipped
    // step that the list leaves out would have had its switches checked by nobody.
    std::set<StepKey> shipped;
    for (const auto& [key, guide] : g)
        for (const auto& [n, s] : guide.steps)
            shipped.insert({key, n});
    EXPECT_EQ(shipped, listed);
}

TEST_F(GuideTables, TheFunctionGuidesAreTheTablesRows) {
    const auto& f = app::FunctionGuideConfig().guides;
    ASSERT_EQ(f.size(), 2u);
    const json table = fixture("function_guides.json");
    for (const json& row : table["rows"]) {
        const std::string key = unquoted(row[0]);
        SCOPED_TRACE(key);
        const app::GuideRecord& g = f.at(key);
        EXPECT_EQ(g.describe, unquoted(row[1]));
        // The cell is running text, so the digit is searched for with its plus sign: a digit of 3
        // needs "+3" somewhere in it.
        EXPECT_NE(row[2].get<std::string>().find("+" + std::to_string(g.digit)), std::string::npos);
        EXPECT_EQ(g.sumStep, 1);
        EXPECT_FALSE(g.isOpen) << "not shown before a role data";
        const app::GuideStep& s = *g.stepAt(1);
        EXPECT_TRUE(s.IsShowBlack && s.MoveTounchSwitch && s.IsDisplayContrl);
        // The cell must begin with "tap step" for a step that takes the touch itself. The next
        // line ties that switch to the tap action: a step has both or neither.
        EXPECT_EQ(s.IsContrlTounch, row[4].get<std::string>().find("tap step") == 0);
        EXPECT_EQ(s.IsContrlTounch, !s.clickLogic.empty());
    }
}

TEST_F(GuideTables, TheTextsHaveTheTablesKeysLabelsAndColours) {
    const auto& texts = app::NewbieGuidePromptConfig();
    std::set<std::string> keys;
    const json table = fixture("prompt_texts.json");
    for (const json& row : table["rows"]) {
        const std::string key = unquoted(row[0]);
        SCOPED_TRACE(key);
        keys.insert(key);
        const app::GuidePromptEntry* e = app::getNewbieGuidePrompt(key);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->describe, unquoted(row[1]));
        std::string pattern, words;
        // Spells the colours of the segments as letters for the table's third column, so white,
        // red, white becomes "W R W", and joins their texts, because the length limit holds for
        // the whole bubble.
        for (const app::GuideTextSegment& s : e->segments) {
            const bool white = s.color.r == 255 && s.color.g == 255 && s.color.b == 255;
            const bool red = s.color.r == 255 && s.color.g == 0 && s.color.b == 0;
            EXPECT_TRUE(white || red);
            pattern += std::string(pattern.empty() ? "" : " ") + (white ? "W" : "R");
            words += s.str;
        }
        EXPECT_EQ(pattern, row[2].get<std::string>());
        EXPECT_EQ(e->size_h.has_value(), key == "newbieguide_drama_22");
        EXPECT_LE(codePoints(words), 65u) << "the 250 x 250 bubble at size 30";
    }
    EXPECT_EQ(keys.size(), 27u);
    // Each key of the table was found above, so equal counts mean that the client has no text
    // without a row.
    EXPECT_EQ(texts.size(), keys.size());
    EXPECT_DOUBLE_EQ(*app::getNewbieGuidePrompt("newbieguide_drama_22")->size_h, 1.2);
    const app::GuidePromptEntry& sample = *app::getNewbieGuidePrompt("newbieguide_drama_3");
    ASSERT_EQ(sample.segments.size(), 3u);
    EXPECT_EQ(sample.segments[0].str, "挑战boss胜利后别忘了领取");
    EXPECT_EQ(sample.segments[1].str, "通关奖励");
    EXPECT_EQ(sample.segments[2].str, "哟！");
}

TEST_F(GuideTables, TheTipsAreLoadedByNoLoaderAndKeepTheirRules) {
    // Has to come before the load below, which fills the table.
    EXPECT_TRUE(app::systemMsgConfig().texts.empty()) << "the client's loaders leave the tips alone";
    app::loadSystemMsgConfig();
    const std::vector<std::string>& tips = app::systemMsgConfig().texts;
    ASSERT_EQ(tips.size(), 34u);
    EXPECT_EQ(tips[3], "不要错过[color=128|255|128]世界BOSS[/]的丰厚奖励");
    // Places counted from 1, like i in the loop and unlike the index: 26 stands for tips[25].
    const std::set<size_t> plainOnes = {26, 29, 31, 33};
    for (size_t i = 1; i <= tips.size(); ++i) {
        const std::string& t = tips[i - 1];
        SCOPED_TRACE(std::to_string(i) + ": " + t);
        size_t runs = 0;
        // Each search starts one past the last hit, so every run head is counted once. A tip has
        // exactly one coloured run unless it is among the plain ones.
        for (size_t at = t.find(app::kTipRunHead); at != std::string::npos; at = t.find(app::kTipRunHead, at + 1))
            ++runs;
        EXPECT_EQ(runs, plainOnes.count(i) ? 0u : 1u);
        std::string plain;
        ASSERT_TRUE(app::stripTipMarkup(t, plain));
        // Measured without the markup, as the player reads it: the fourth tip has 15 characters
        // once its colour tags are gone.
        EXPECT_GE(codePoints(plain), 8u);
        EXPECT_LE(codePoints(plain), 19u);
    }
    // Seeded draws: every tip comes, each as stored.
    for (unsigned seed : {1u, 20260101u}) {
        std::srand(seed);
        std::set<std::string> seen;
        // Stops as soon as all tips were seen. The cap is generous: at equal chances a given one
        // of 34 tips stays undrawn through 2000 draws with a probability of (33/34)^2000, about
        // 1e-26.
        for (int draw = 0; draw < 2000 && seen.size() < tips.size(); ++draw) {
            const std::string t = app::systemMsgConfig().randomMsg();
            EXPECT_NE(std::find(tips.begin(), tips.end(), t), tips.end()) << t;
            seen.insert(t);
        }
        EXPECT_EQ(seen.size(), tips.size()) << "seed " << seed;
    }
}

// ---------------------------------------------------------------- copies that do not read

class GuideFiles : public tabletest::UpdatedTables {
protected:
    // Lays a copy among the updated scripts under the name the loaders search for. The stream is a
    // temporary, so the text is written out and the file closed before the path is returned.
    std::string put(const std::string& searchName, const std::string& text) {
        const std::string path = updateScripts + searchName;
        engine::FileUtils::getInstance()->createDirectory(updateScripts + "config");
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // Reads below the resource root by full path and not through the search paths, so a damaged
    // copy among the updates cannot become the source of the next one.
    static json shippedFile(const std::string& searchName) {
        std::ifstream in(engine::FileUtils::getInstance()->getResourceRoot() + "src/" + searchName);
        return json::parse(in);
    }
};

TEST_F(GuideFiles, ACopyOutOfFormIsRefusedWholeAndTheShippedOneServes) {
    struct Case {
        const char* what;
        const char* file;
        // Takes the document by value, so each case damages its own copy. The lambdas change one
        // field, then use the comma operator to dump the whole document.
        std::function<std::string(json)> damage;
        const char* logged;
    };
    // Indices count from 0 in the file's array. In the guides' file record 0 is not a guide, so
    // r[1] is the first guide: erase(4) takes away its fifth step, and OrderKey 1 on r[2] collides
    // with it.
    const std::vector<Case> cases = {
        {"not JSON", "config/NewbieGuideConfig.json", [](json) { return std::string("[{\"key\": "); }, "not JSON"},
        {"a show type of no name", "config/NewbieGuideConfig.json",
         [](json r) { return (r[1]["steps"][0]["showConfig"][0]["showType"] = "story", r).dump(); }, "showType"},
        {"a guide without its last step", "config/NewbieGuideConfig.json",
         [](json r) { return (r[1]["steps"].erase(4), r).dump(); }, "steps"},
        {"two guides at one place", "config/NewbieGuideConfig.json",
         [](json r) { return (r[2]["OrderKey"] = 1, r).dump(); }, "OrderKey 1"},
        {"a tap action of another word", "config/FunctionGuideConfig.json",
         [](json r) { return (r[0]["steps"][0]["clickLogic"][0]["op"] = "open", r).dump(); }, "op"},
        {"a reaction of no name", "config/NewbieGuideReaction.json",
         [](json r) { return (r[2]["ops"][1]["op"] = "jump", r).dump(); }, "ops[1].op"},
        {"a reaction's step out of range", "config/NewbieGuideReaction.json",
         [](json r) { return (r[2]["ops"][0]["step"] = 0, r).dump(); }, "ops[0].step"},
        {"a reaction row's des not a text", "config/NewbieGuideReaction.json",
         [](json r) { return (r[11]["des"] = 7, r).dump(); }, "des"},
        {"a text with markup", "public/NewbieGuidePromptConfig.json",
         [](json r) { return (r[0]["segments"][0]["str"] = "[color=255|0|0]点击[/]", r).dump(); }, "markup"},
        {"a tip in another colour", "public/systemMsgConfig.json",
         [](json r) { return (r[0]["text"] = "集齐[color=255|0|0]碎片[/]合成英雄", r).dump(); }, "markup"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = put(c.file, c.damage(shippedFile(c.file)));
        engine::LogCapture log(engine::LogLevel::Error);
        // All the loaders run in every case, not only the one whose file is damaged, so the counts
        // below also show that one refused copy leaves the other tables whole.
        app::loadNewbieGuideTables();
        app::TextConfig_load();
        app::loadSystemMsgConfig();
        app::loadNewbieGuideReaction();
        // The refusal is logged once and names the refused file by its full path; the next line
        // wants the faulty field or reason named once too.
        ASSERT_EQ(log.count(path), 1u);
        EXPECT_EQ(log.count(c.logged), 1u);
        // Full counts mean that nothing of the damaged copy was taken and the shipped one was read
        // in its place.
        EXPECT_EQ(app::NewbieGuideConfig().guides.size(), 10u);
        EXPECT_EQ(app::FunctionGuideConfig().guides.size(), 2u);
        EXPECT_EQ(app::NewbieGuidePromptConfig().size(), 27u);
        EXPECT_EQ(app::systemMsgConfig().texts.size(), 34u);
        EXPECT_EQ(app::NewbieGuideReaction().rows.size(), 71u);
        // Without this the copy would be refused again in the next case. The last two cases both
        // expect "markup" once, and would then find it twice.
        engine::FileUtils::getInstance()->removeFile(path);
    }
}

TEST_F(GuideFiles, WithNoGoodCopyOfTheGuidesNoGuideRuns) {
    // A resource root of the test's own, holding a single table file that is out of form, leaves
    // no shipped copy to turn to.
    const std::string root = tmp.path() + "/bundle/";
    engine::FileUtils::getInstance()->createDirectory(root + "src/config");
    engine::FileUtils::getInstance()->setResourceRoot(root);
    engine::FileUtils::getInstance()->setSearchPaths({"src/"});
    // Parses as JSON, but the key is a number instead of a guide's name, so it is the form that is
    // refused and not the syntax.
    std::ofstream(root + "src/config/NewbieGuideConfig.json") << "[{\"executeOrder\": []}, {\"key\": 1}]";
    engine::LogCapture log(engine::LogLevel::Error);
    app::loadNewbieGuideManager();
    // At least once and not exactly once, since the new root holds no file for the function guides
    // either.
    EXPECT_GE(log.count("the table stays empty"), 1u);
    EXPECT_TRUE(app::NewbieGuideConfig().guides.empty());
    app::GuideManager& guide = app::NewbieGuideManager();
    // With the shipped tables the value 1 leads to bosschanage; with an empty table there is no
    // guide for it, and the manager counts as finished.
    guide.takeRoleGuideValue(1);
    EXPECT_TRUE(guide.IsFinish);
    std::vector<std::string> created;
    auto listener = app::createGlobalEventListener(
        "newbieguide", "create", [&](engine::EventCustom& e) { created.push_back(app::usedata(e)[1].asText()); });
    // Both ways to a step are tried, the manager's own start and a request by name; neither may
    // send "create".
    guide.EnterGameExecute();
    guide.CreateNewbieGuide("bosschanage", 1);
    EXPECT_TRUE(created.empty());
    // The listener's lambda holds a reference to the local list above, so it has to be gone before
    // the test returns.
    app::GLOBAL_EVENT_DISPTACHER()->removeEventListener(listener);
}

} // namespace
