/*
 * Turns the two guide data files into the tables the guide manager runs from, and refuses data
 * whose numbers do not fit together. loadNewbieGuideTables has the rows read by addOrderedRow or
 * addFunctionRow; both go through readGuide, which reads the steps with their shows and tap
 * actions and ends in checkGuide. checkOrdered then tests the ordered table as a whole. Both
 * tables live at file level and are replaced in place, so a reference from a getter outlives a
 * reload while a pointer to a record does not.
 */
#include "app/effect/newbieguide/NewbieGuideConfig.h"

#include <algorithm>
#include <set>

#include "app/config/ConfigFile.h"
#include "app/effect/newbieguide/NewbieGuideManager.h"
#include "engine/base/JsonFields.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"

namespace app {

namespace {

using engine::jsonfile::Fields;
using engine::jsonfile::Place;
using engine::jsonfile::Problem;
using nlohmann::json;

constexpr int kMostSteps = 99;

GuideTable g_ordered;
GuideTable g_function;

bool readShow(const json& j, const Place& at, Problem& problem, const GuidePoint& centre, GuideShowEntry& out) {
    Fields f(j, at, problem);
    f.string("showType", out.showType, true);
    f.string("data", out.data, true, true);
    f.number("x", out.x, -10000, 10000);
    f.number("y", out.y, -10000, 10000);
    f.number("zorder", out.zorder, -10000, 10000);
    f.boolean("isCloseEffect", out.isCloseEffect);
    f.integer("opacity", out.opacity, 0, 255);
    if (!f.ok())
        return false;
    // The accepted names come from the manager object, so a show type added to its list is
    // accepted here without a change.
    const auto& names = NewbieGuideManager().ShowConfig;
    if (std::find(names.begin(), names.end(), out.showType) == names.end())
        return f.fail("showType", "not a show type: \"" + out.showType + "\"");
    // The centre is added once, at load: with the centre at x 640, a bubble given as -50 is stored
    // as 590. Other show types keep the file's numbers.
    if (out.showType == "dialog") {
        out.x += centre.x;
        out.y += centre.y;
    }
    return true;
}

// Without a list the field reader's state decides: if it holds no problem, the read succeeds and
// `out` stays empty. Items read before a failing one remain in `out`, so the caller has to drop
// the result on failure.
template <typename T, typename Read> bool readList(const Fields& f, const char* key, std::vector<T>& out, Read read) {
    const json* list = f.array(key);
    if (!list)
        return f.ok();
    const Place at = f.place().child(key);
    for (size_t i = 0; i < list->size(); ++i) {
        T item;
        if (!read((*list)[i], at.at(i), item))
            return false;
        out.push_back(std::move(item));
    }
    return true;
}

bool readStep(const json& j, const Place& at, Problem& problem, const GuidePoint& centre, GuideStep& out) {
    Fields f(j, at, problem);
    f.integer("orderKey", out.orderKey, 1, kMostSteps, true);
    f.boolean("IsShowBlack", out.IsShowBlack);
    f.boolean("IsContrlTounch", out.IsContrlTounch);
    f.boolean("MoveTounchSwitch", out.MoveTounchSwitch);
    f.boolean("IsDisplayContrl", out.IsDisplayContrl);
    if (!f.ok())
        return false;
    return readList(
               f, "showConfig", out.showConfig,
               [&](const json& e, const Place& p, GuideShowEntry& s) { return readShow(e, p, problem, centre, s); }) &&
           readList(f, "clickLogic", out.clickLogic, [&](const json& e, const Place& p, GuideAction& a) {
               // The last argument is `tapOnly`: an operation that isTapOperation does not list
               // fails the step, and the guide with it.
               return readGuideAction(e, p, problem, a, true);
           });
}

// The guide's numbers against its steps: every step from 1 to sumStep, the saving step among
// them, and the running order naming each of them once.
bool checkGuide(const GuideRecord& g, std::string& why) {
    // The map's keys are distinct and at least 1, so a count of sumStep with sumStep as the
    // largest key leaves no room for a gap. Steps 1, 2, 4 with sumStep 3 have the right count but
    // end in 4 and are refused. The count is tested first, which keeps rbegin off an empty map.
    if (g.steps.size() != size_t(g.sumStep) || g.steps.rbegin()->first != g.sumStep)
        why = "steps: expected steps 1 to sumStep " + std::to_string(g.sumStep);
    else if (g.finishOrder < 1 || g.finishOrder > g.sumStep)
        why = "finishOrder: not a step of the guide";
    else if (std::set<int>(g.executeOrder.begin(), g.executeOrder.end()).size() != g.steps.size() ||
             g.executeOrder.size() != g.steps.size() ||
             std::any_of(g.executeOrder.begin(), g.executeOrder.end(), [&](int i) { return !g.steps.count(i); }))
        why = "executeOrder: must name each step once";
    // The result is read from `why`, so it has to arrive empty.
    return why.empty();
}

bool readGuide(const json& row, bool function, GuideRecord& g, std::string& why) {
    Place top;
    Problem problem;
    Fields f(row, top, problem);
    const GuidePoint centre = visibleCentre();
    f.string("key", g.key, true, true);
    f.string("describe", g.describe);
    f.string("nextStep", g.nextStep);
    // The manager finds the running guide by comparing this number with the last two digits of the
    // guide value. Function guides are found by key instead, and theirs is fixed at 1.
    f.integer("OrderKey", g.OrderKey, 1, function ? 1 : 10, true);
    f.integer("finishOrder", g.finishOrder, 1, kMostSteps, true);
    f.integer("sumStep", g.sumStep, 1, kMostSteps, true);
    f.integers("executeOrder", g.executeOrder, 1, kMostSteps, true);
    if (function)
        f.integer("digit", g.digit, 100, 1000, true);
    std::vector<GuideStep> steps;
    if (f.ok())
        readList(f, "steps", steps,
                 [&](const json& e, const Place& p, GuideStep& s) { return readStep(e, p, problem, centre, s); });
    if (!f.ok()) {
        why = problem.text();
        return false;
    }
    // The range check above lets 101 to 999 through, but the manager divides by this number to
    // pick one decimal digit of the guide value, which only a power of ten does.
    if (function && g.digit != 100 && g.digit != 1000) {
        why = "digit: expected 100 or 1000";
        return false;
    }
    for (GuideStep& s : steps) {
        const int n = s.orderKey;
        // A map would silently keep the first of two records with the same index, so the failed
        // insert is turned into an error.
        if (!g.steps.emplace(n, std::move(s)).second) {
            why = "steps: a second step " + std::to_string(n);
            return false;
        }
    }
    return !g.steps.empty() ? checkGuide(g, why) : (why = "steps: missing", false);
}

bool addOrderedRow(const json& row, GuideTable& into, std::string& why) {
    // The one row without a key holds the running order of the guides' keys.
    if (!row.contains("key")) {
        if (!into.executeOrder.empty()) {
            why = "a second executeOrder row";
            return false;
        }
        return configfile::getTextList(row, "executeOrder", into.executeOrder, why);
    }
    GuideRecord g;
    if (!readGuide(row, false, g, why))
        return false;
    // Copied first, because the record that holds the key is moved into the map by the next
    // statement.
    const std::string key = g.key;
    if (!into.guides.emplace(key, std::move(g)).second) {
        why = "repeats a key";
        return false;
    }
    return true;
}

// Runs over the whole table, since these rules span rows. The manager takes the first guide whose
// OrderKey matches, so two guides sharing a number would leave one that never runs.
bool checkOrdered(const GuideTable& t, std::string& why) {
    std::set<int> keys;
    for (const auto& [key, g] : t.guides)
        if (!keys.insert(g.OrderKey).second) {
            why = "guide \"" + key + "\": a second guide with OrderKey " + std::to_string(g.OrderKey);
            return false;
        }
    const std::set<std::string> named(t.executeOrder.begin(), t.executeOrder.end());
    // Equal sizes rule out a key named twice, and with each named key found in the table, none can
    // be left out.
    if (named.size() != t.executeOrder.size() || named.size() != t.guides.size() ||
        std::any_of(named.begin(), named.end(), [&](const std::string& k) { return !t.guides.count(k); })) {
        why = "executeOrder: must name every guide once";
        return false;
    }
    return true;
}

bool addFunctionRow(const json& row, GuideTable& into, std::string& why) {
    GuideRecord g;
    if (!readGuide(row, true, g, why))
        return false;
    const std::string key = g.key;
    if (!into.guides.emplace(key, std::move(g)).second) {
        why = "repeats a key";
        return false;
    }
    return true;
}

} // namespace

// `n` is a place counted from 1, not a record index: with executeOrder 2, 1, 3, place 1 gives
// record 2. The test for n below 1 comes before the cast, which would turn a negative number into
// a huge one.
const GuideStep* GuideRecord::stepAt(int n) const {
    if (n < 1 || size_t(n) > executeOrder.size())
        return nullptr;
    auto it = steps.find(executeOrder[size_t(n) - 1]);
    return it == steps.end() ? nullptr : &it->second;
}

GuideTable& NewbieGuideConfig() {
    return g_ordered;
}
GuideTable& FunctionGuideConfig() {
    return g_function;
}

// The origin is added because the visible area need not start at 0: origin y 60 with height 600
// gives 360.
GuidePoint visibleCentre() {
    const auto* d = engine::Director::getInstance();
    const auto origin = d->getVisibleOrigin();
    const auto size = d->getVisibleSize();
    return {origin.x + size.width / 2, origin.y + size.height / 2};
}

// The function guides' `isOpen` flags live in these records and are not in the file, so a reload
// clears them until FunctionGuideCheckLogic sets them again from the guide value.
void loadNewbieGuideTables() {
    g_ordered = loadConfigTable<GuideTable>("NewbieGuideConfig", addOrderedRow, checkOrdered);
    g_function = loadConfigTable<GuideTable>("FunctionGuideConfig", addFunctionRow);
    engine::logInfo("新手引导", "guide tables: ", g_ordered.guides.size(), " ordered guides, ",
                    g_function.guides.size(), " function guides");
}

void resetNewbieGuideTables() {
    g_ordered = GuideTable{};
    g_function = GuideTable{};
}

} // namespace app
