/*
 * Reads the ResIDConfig rows into one table for the process and finds them again by id. addRow
 * turns each JSON row into a ResIDRecord, and checkTable looks at the finished map for the rows
 * other code counts on; both return false with the reason in why. ResIDConfig() loads on first
 * use, so callers need no earlier call, and the getters of the class all end in row().
 */
#include "app/config/ResFrameConfig_ResIDConfig.h"

#include <optional>

#include "app/config/ConfigFile.h"

namespace app {

namespace {

using nlohmann::json;

// Empty means not loaded yet, which differs from a loaded table without rows.
std::optional<ResIDConfigTable>& instance() {
    static std::optional<ResIDConfigTable> table;
    return table;
}

bool addRow(const json& row, std::map<int, ResIDRecord>& into, std::string& why) {
    using namespace configfile;
    ResIDRecord r;
    if (!getInt(row, "id", r.id, why))
        return false;
    if (into.count(r.id)) {
        why = "repeats an id";
        return false;
    }
    struct Field {
        const char* name;
        std::string ResIDRecord::*member;
    };
    static constexpr Field kTexts[] = {
        {"describe", &ResIDRecord::describe},
        {"smallFrameImage", &ResIDRecord::smallFrameImage},
        {"smallFrameImageGuide", &ResIDRecord::smallFrameImageGuide},
        {"frameImage", &ResIDRecord::frameImage},
        {"des", &ResIDRecord::des},
        {"frame", &ResIDRecord::frame},
        {"bigIcon", &ResIDRecord::bigIcon},
        {"icon", &ResIDRecord::icon},
        {"bigiconImage", &ResIDRecord::bigiconImage},
        {"smelliconImage", &ResIDRecord::smelliconImage},
    };
    for (const auto& f : kTexts)
        if (!getText(row, f.name, r.*f.member, why, true))
            return false;
    // A row may leave the colour out. hasColor tells that apart from a row whose colour equals the
    // default, and checkTable relies on it.
    if (row.contains("color")) {
        if (!getColor3(row, "color", r.color, why))
            return false;
        r.hasColor = true;
    }
    into.emplace(r.id, std::move(r));
    return true;
}

// The icon code reads the card frames and the quality colours of grades 1 to 6 without asking
// whether they exist.
bool checkTable(const std::map<int, ResIDRecord>& rows, std::string& why) {
    for (int grade = 1; grade <= 6; ++grade) {
        if (!rows.count(100 + grade)) {
            why = "has no card frame row " + std::to_string(100 + grade);
            return false;
        }
        // Grade 3, for instance, needs row 103 to exist and row 203 to exist with a colour.
        auto q = rows.find(200 + grade);
        if (q == rows.end() || !q->second.hasColor) {
            why = "has no quality colour row " + std::to_string(200 + grade);
            return false;
        }
    }
    return true;
}

} // namespace

std::string ResIDConfigTable::getResType(int64_t id) {
    for (const auto& range : IDRange)
        if (id >= range.low && id <= range.high)
            return range.name;
    return "";
}

const ResIDRecord* ResIDConfigTable::row(int64_t id) const {
    // The range test must come before the narrowing: 4294987296 cut to 32 bits would be 20000 and
    // would find a hero's row.
    if (id < INT32_MIN || id > INT32_MAX)
        return nullptr;
    auto it = configs_.find(int(id));
    return it != configs_.end() ? &it->second : nullptr;
}

void loadResIDConfig() {
    if (instance())
        return;
    // Filled as a local first, so instance() counts as loaded only once the read has come back.
    ResIDConfigTable table;
    table.configs_ = loadConfigTable<std::map<int, ResIDRecord>>("ResIDConfig", addRow, checkTable);
    instance() = std::move(table);
}

void resetResIDConfig() {
    instance().reset();
}

const ResIDConfigTable& ResIDConfig() {
    loadResIDConfig();
    return *instance();
}

} // namespace app
