/*
 * Keeps one global reaction table, fills it from the config through addRow and answers reports
 * from it. A payload enters at react, which checks its shape; the report then goes through find,
 * and the matching row's operations go to runGuideActions. Before the load and after a reset the
 * table is empty, so a report finds no row.
 */
#include "app/effect/newbieguide/NewbieGuideReaction.h"

#include "app/config/ConfigFile.h"
#include "engine/base/Log.h"

namespace app {

namespace {
constexpr const char* kTag = "新手引导";

NewbieGuideReactionTable g_table;

using engine::jsonfile::Fields;
using engine::jsonfile::Place;
using engine::jsonfile::Problem;
using nlohmann::json;

bool addRow(const json& row, NewbieGuideReactionTable& into, std::string& why) {
    Place top;
    Problem problem;
    Fields f(row, top, problem);
    ReactionRow r;
    f.string("screen", r.screen, true, true);
    f.string("action", r.action, true, true);
    r.hasDes = f.has("des");
    f.string("des", r.des);
    if (const json* ops = f.array("ops", true)) {
        const Place at = top.child("ops");
        for (size_t i = 0; i < ops->size() && f.ok(); ++i) {
            GuideAction op;
            if (readGuideAction((*ops)[i], at.at(i), problem, op, false))
                r.ops.push_back(std::move(op));
        }
    }
    // The row joins the table only past this check, so one that failed partway is never added.
    if (!f.ok()) {
        why = problem.text();
        return false;
    }
    into.rows.push_back(std::move(r));
    return true;
}
} // namespace

NewbieGuideReactionTable& NewbieGuideReaction() {
    return g_table;
}

void loadNewbieGuideReaction() {
    g_table = loadConfigTable<NewbieGuideReactionTable>("NewbieGuideReaction", addRow);
    engine::logInfo(kTag, "reaction table: ", g_table.rows.size(), " rows");
}

void resetNewbieGuideReaction() {
    g_table = NewbieGuideReactionTable{};
}

// The first match in row order wins, and a row without des matches any des. With rows (home, tap)
// and then (home, tap, a), a report of home, tap, a gets the first, so the narrower row must stand
// earlier. The pointer leads into rows and holds only until they change.
const ReactionRow* NewbieGuideReactionTable::find(const std::string& screen, const std::string& action,
                                                  const std::string* des) const {
    for (const ReactionRow& r : rows) {
        if (r.screen != screen || r.action != action)
            continue;
        if (!r.hasDes || (des && *des == r.des))
            return &r;
    }
    return nullptr;
}

void NewbieGuideReactionTable::ExecuteNewbieGuideReaction(const std::string& screen, const std::string& action,
                                                          const std::string* des) {
    engine::logInfo(kTag, "reaction ", screen, " ", action);
    const ReactionRow* row = find(screen, action, des);
    if (!row)
        return;
    // The row may be read again by a nested report: its operations are copied first.
    const std::vector<GuideAction> ops = row->ops;
    runGuideActions(ops, des);
}

void NewbieGuideReactionTable::react(const Value& payload) {
    // Anything but a table counts as length 0, so no element is read and the check below refuses
    // it.
    const size_t n = payload.isTable() ? payload.length() : 0;
    const Value screen = n ? payload[1.0] : Value();
    const Value action = n ? payload[2.0] : Value();
    const Value des = n >= 3 ? payload[3.0] : Value();
    if (n < 2 || n > 3 || !screen.isText() || !action.isText() || (n == 3 && !des.isText())) {
        engine::logWarn(kTag, "a reaction that is not a list of two or three texts (", payload.typeName(),
                        "); nothing changes");
        return;
    }
    // A null pointer, not an empty text, means the report had no des. desText must outlive the
    // call that points to it.
    const std::string desText = n == 3 ? des.asText() : std::string();
    ExecuteNewbieGuideReaction(screen.asText(), action.asText(), n == 3 ? &desText : nullptr);
}

} // namespace app
