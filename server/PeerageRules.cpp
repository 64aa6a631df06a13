/*
 * Loads the cost of each title from a JSON table and moves a role up one title against it. The
 * table is a map by title, built on first use and then shared; the promotion takes such a map as
 * an argument. All conditions are checked before the role is touched, so a refusal leaves it
 * unchanged.
 */
#include "server/PeerageRules.h"

#include "build_paths.h"
#include "engine/base/Log.h"
#include "server/TableReader.h"

namespace devserver {

const std::map<int64_t, PeerageStep>& shippedPeerage() {
    static const std::map<int64_t, PeerageStep> table = [] {
        std::map<int64_t, PeerageStep> out;
        std::string error;
        const std::string path = std::string(DEVSERVER_TABLES_DIR) + "/PeerageCfg.json";
        std::optional<nlohmann::json> doc = tables::readDocument(path, error);
        for (size_t i = 0; doc && i < doc->size() && error.empty(); ++i) {
            tables::Row r(path + " row " + std::to_string(i + 1), (*doc)[i], error);
            const int64_t id = r.integer("id");
            out[id] = PeerageStep{r.integer("exp"), r.integer("yinliang")};
        }
        // One bad row empties the whole table, and the static keeps that result until the process
        // ends, so promotions against it are refused.
        if (!error.empty()) {
            engine::logError("devserver", "the peerage table did not load: ", error);
            out.clear();
        }
        return out;
    }();
    return table;
}

bool promotePeerage(Role& role, const std::map<int64_t, PeerageStep>& table, std::string& why) {
    const auto next = table.find(role.title + 1);
    const auto current = table.find(role.title);
    if (next == table.end()) {
        why = "title " + std::to_string(role.title) + " has no title above it";
        return false;
    }
    // Title 3, with yinliang 500 in row 3 and exp 200 in row 4, turns 250 experience and 600
    // silver into title 4 with 50 and 100 left. A title without a row costs no silver to leave.
    const int64_t silver = current == table.end() ? 0 : current->second.yinliang;
    if (role.titleExp < next->second.exp) {
        why = "title experience " + std::to_string(role.titleExp) + " is below " + std::to_string(next->second.exp);
        return false;
    }
    if (role.gold < silver) {
        why = "silver " + std::to_string(role.gold) + " is below " + std::to_string(silver);
        return false;
    }
    role.titleExp -= next->second.exp;
    role.gold -= silver;
    ++role.title;
    return true;
}

} // namespace devserver
