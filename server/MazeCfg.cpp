/*
 * Reads the maze tables from JSON, links floors to the mazes listing them, and answers look-ups
 * and the entry hook from the result. Both load functions read their own extra sections first and
 * then call the shared MazeTables::read, which fills the maze and floor maps and fails when the
 * error text is not empty after its sections. After loading, the tables are only read, and a
 * look-up of an unknown id is reported with the caller's source location.
 */
#include "server/MazeCfg.h"

#include "app/public/global_def.h"
#include "engine/base/Log.h"
#include "server/ConfigCheck.h"
#include "server/TableReader.h"

namespace devserver {

namespace {
constexpr const char* kTag = "MazeCfg";
} // namespace

// The row stays owned by the map, so the pointer lives no longer than the tables. An unknown id is
// reported and gives null, which callers must check.
const MazeRow* MazeTables::maze(int64_t id, const std::source_location& where) const {
    auto it = mazes_.find(id);
    if (it != mazes_.end())
        return &it->second;
    configNotFound(std::string(guildMaze_ ? "guild maze(" : "maze(") + std::to_string(id) + ")", where);
    return nullptr;
}

const MazeFloorRow* MazeTables::floor(int64_t id, const std::source_location& where) const {
    auto it = floors_.find(id);
    if (it != floors_.end())
        return &it->second;
    configNotFound(std::string(guildMaze_ ? "guild maze floor(" : "maze floor(") + std::to_string(id) + ")", where);
    return nullptr;
}

// front() here and back() in lastFloor need a non-empty list, which read ensures by refusing a
// maze without floors.
const MazeFloorRow* MazeTables::firstFloor(int64_t mazeId, const std::source_location& where) const {
    const MazeRow* m = maze(mazeId, where);
    return m ? floor(m->floors.front(), where) : nullptr;
}

const MazeFloorRow* MazeTables::lastFloor(int64_t mazeId, const std::source_location& where) const {
    const MazeRow* m = maze(mazeId, where);
    return m ? floor(m->floors.back(), where) : nullptr;
}

// With floors 1, 2, 3 of depths 10, 20, 30, asking for floor 2 gives 10 + 20 = 30; no floor, or an
// unlisted floor 9, gives 60. The comparison comes after the row look-up, so a listed floor
// without a row never ends the walk either.
int64_t MazeTables::total(int64_t mazeId, std::optional<int64_t> floorId, const std::source_location& where) const {
    const MazeRow* m = maze(mazeId, where);
    if (!m)
        return 0;
    int64_t sum = 0;
    for (int64_t id : m->floors) {
        auto it = floors_.find(id);
        if (it == floors_.end())
            continue; // a floor without a row adds nothing and does not stop the walk
        sum += it->second.depth;
        if (floorId && *floorId == id)
            return sum;
    }
    return sum;
}

void MazeTables::on_enter(int64_t mazeId, MazeEntryServices& services, std::source_location where) const {
    const MazeRow* m = maze(mazeId, where);
    if (!m)
        return;
    // The held items are gathered first because their number has to be written ahead of the
    // entries, and the counts must be taken before anything is removed.
    std::vector<RewardEntry> carried;
    for (int64_t item : m->enterItems)
        if (const int64_t n = services.GetPieceNum(item); n > 0)
            carried.push_back({app::eDT_Item, item, 0, n});
    // Holding 3 of item 60001 and nothing else writes 1, then eDT_Item, 60001, 0, 3. Holding none
    // writes a single 0.
    services.WriteInt(int64_t(carried.size()));
    for (const RewardEntry& e : carried) {
        for (int64_t v : {e.obj_type, e.obj_id, e.obj_lv, e.obj_num})
            services.WriteInt(v);
        // The whole held count leaves the pack and the same entry goes into the maze state, both
        // under the hook's reason.
        services.DelItem(e.obj_id, e.obj_num, m->enterReason);
        services.MazeAddDrop(e, m->enterReason, guildMaze_);
    }
}

bool MazeTables::read(const std::string& file, const nlohmann::json& doc, const char* mazeSection,
                      const char* floorSection, std::string& error) {
    tables::readSection(file, doc, mazeSection, error, [&](tables::Row& r) {
        MazeRow m;
        m.id = r.integer("id");
        m.Name = r.text("Name");
        m.floors = r.integers("floors");
        m.limit_lvl = r.integer("limit_lvl");
        // Without a hook object the item list stays empty, and on_enter then writes just the count
        // 0.
        if (const nlohmann::json* hook = r.object("on_enter")) {
            tables::Row h(r.where() + " on_enter", *hook, error);
            m.enterItems = h.integers("items");
            m.enterReason = h.text("reason");
        }
        if (r.ok() && m.floors.empty())
            error = r.where() + ": floors lists no floor";
        // emplace keeps the first row of an id and reports the second, which becomes an error
        // instead of a silent replacement. The r.ok() test keeps a badly read row out of the map.
        if (r.ok() && !mazes_.emplace(m.id, m).second)
            error = r.where() + ": maze " + std::to_string(m.id) + " comes twice";
    });
    tables::readSection(file, doc, floorSection, error, [&](tables::Row& r) {
        MazeFloorRow f;
        f.id = r.integer("id");
        f.last_id = r.integerOrNone("last_id");
        f.next_id = r.integerOrNone("next_id");
        f.Name = r.text("Name");
        f.Info = r.text("Info");
        f.depth = r.integer("depth");
        f.vigour = r.integer("vigour");
        f.pk = r.integer("pk");
        f.pk_less_depth = r.integer("pk_less_depth");
        f.battlefield_id = r.integer("battlefield_id");
        f.field_id = r.integer("field_id");
        f.battleTitleImageName = r.text("battleTitleImageName");
        if (r.ok() && !floors_.emplace(f.id, f).second)
            error = r.where() + ": floor " + std::to_string(f.id) + " comes twice";
    });
    if (!error.empty())
        return false;
    // With the check off, maze_cfg stays 0 on the floors and a listed floor without a row shows up
    // only when it is looked up.
    if (!GET_CONFIG_CHECK)
        return true;
    // The load check: each listed floor belongs to its maze; a listed floor without a row stops
    // the load, a floor no maze lists is only logged.
    bool broken = false;
    // The walk goes on after a missing floor so that all of them are logged before the load fails.
    // Mazes come in id order, so a floor listed by two mazes ends up with the higher id.
    for (const auto& [id, m] : mazes_)
        for (int64_t f : m.floors) {
            auto it = floors_.find(f);
            if (it != floors_.end()) {
                it->second.maze_cfg = id;
            } else {
                engine::logError(kTag, "can't find the floor[", f, "] with maze[", id, "]");
                broken = true;
            }
        }
    for (const auto& [id, f] : floors_)
        if (f.maze_cfg == 0)
            engine::logWarn(kTag, "nil == floor.maze_cfg id=", id);
    if (broken) {
        engine::logError(kTag, "maze config error!!!");
        error = file + ": a maze lists a floor without a row";
        return false;
    }
    return true;
}

std::optional<MazeCfg> MazeCfg::load(const std::string& file, std::string& error) {
    std::optional<nlohmann::json> doc = tables::readDocument(file, error);
    if (!doc)
        return std::nullopt;
    MazeCfg t;
    // Both values are required: a missing key, a text or a fraction such as 1.5 ends the load.
    for (auto [name, value] : {std::pair{"KILL_INCR", &t.killIncr_}, std::pair{"BK_DEPTH_DESC", &t.bkDepthDesc_}}) {
        auto it = doc->find(name);
        if (!doc->is_object() || it == doc->end() || !it->is_number_integer()) {
            error = file + ": " + name + " is not a whole number";
            return std::nullopt;
        }
        *value = it->get<int64_t>();
    }
    // The lines are kept in row order, which GetPkLv relies on.
    tables::readSection(file, *doc, "PK_LEVEL", error,
                        [&](tables::Row& r) { t.pkLevel_.push_back(r.integer("line")); });
    if (!t.read(file, *doc, "MazeConfig", "MazeFloors", error))
        return std::nullopt;
    return t;
}

int64_t MazeCfg::GetPkLv(int64_t pkValue) const {
    for (size_t i = 0; i < pkLevel_.size(); ++i)
        if (pkLevel_[i] > pkValue)
            return int64_t(i); // the row's position from 1, minus 1
    return int64_t(pkLevel_.size());
}

std::string MazeCfg_pkTypeToString(int64_t pk) {
    if (pk == 0)
        return "无法PK";
    if (pk == 1)
        return "允许PK";
    return "";
}

std::optional<GuildMazeCfg> GuildMazeCfg::load(const std::string& file, std::string& error) {
    std::optional<nlohmann::json> doc = tables::readDocument(file, error);
    if (!doc)
        return std::nullopt;
    GuildMazeCfg t;
    // Makes the shared look-ups report guild mazes and on_enter pass the guild flag to
    // MazeAddDrop.
    t.guildMaze_ = true;
    tables::readSection(file, *doc, "HuangJinTaskCfg", error, [&](tables::Row& r) {
        t.tasks_.push_back({r.integer("res"), r.integer("gx")});
    });
    if (!t.read(file, *doc, "GuildMazeConfig", "GuildMazeFloors", error))
        return std::nullopt;
    return t;
}

} // namespace devserver
