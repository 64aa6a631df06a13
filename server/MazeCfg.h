#pragma once
// The maze tables of the game server: seven mazes for single players (MazeCfg.json) and the one
// guild maze, "黄巾战场" (GuildMazeCfg.json), each with its floors, its entry hook and, for the
// single mazes, the PK value and levels; the guild maze adds its five resource tasks. The client
// never loads them. Loading checks every listed floor: a floor row belongs to the maze that lists
// it (`maze_cfg`), a floor no maze lists is logged, and a listed floor without a row logs
// "can't find the floor[F] with maze[M]", then "maze config error!!!", and nothing loads.
//
//   auto mazes = devserver::MazeCfg::load(dataDir + "MazeCfg.json", error);
//   int64_t explored = mazes->MazeCfg_getTotal_tanSuoDu(1, 103);   // 41
//   mazes->on_enter(1, services);   // carries the player's item 60001 into maze 1
#include <cstdint>
#include <map>
#include <optional>
#include <source_location>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/PvpCfg.h"

namespace devserver {

struct MazeFloorRow {
    int64_t id = 0;
    std::optional<int64_t> last_id, next_id; // the neighbours in the maze's list; none at the ends
    std::string Name;
    std::string Info; // rich text
    int64_t depth = 0, vigour = 0, pk = 0, pk_less_depth = 0, battlefield_id = 0, field_id = 0;
    std::string battleTitleImageName;
    int64_t maze_cfg = 0; // the id of the maze listing the floor, set by the load check; 0 = none
};

struct MazeRow {
    int64_t id = 0;
    std::string Name;
    std::vector<int64_t> floors; // first to last
    int64_t limit_lvl = 0;
    std::vector<int64_t> enterItems; // the items a player carries in, in the order written
    std::string enterReason;         // the log reason of taking them
};

// What an entry hook asks of the game server for the entering player.
class MazeEntryServices {
public:
    virtual ~MazeEntryServices() = default;
    // GetPieceNum of the player's item pack (ePST_Items).
    virtual int64_t GetPieceNum(int64_t itemId) = 0;
    virtual void DelItem(int64_t itemId, int64_t count, const std::string& reason) = 0;
    // MazeAddDrop into the player's maze state, or GuildMazeAddDrop (with its flag true) into the
    // guild-maze state when `guildMaze`.
    virtual void MazeAddDrop(const RewardEntry& entry, const std::string& reason, bool guildMaze) = 0;
    // WriteInt of the entry notice being built.
    virtual void WriteInt(int64_t value) = 0;
};

// The part both modules share: their mazes, floors, look-ups and hook.
class MazeTables {
public:
    const std::map<int64_t, MazeRow>& mazes() const { return mazes_; }
    const std::map<int64_t, MazeFloorRow>& floors() const { return floors_; }

    // The entry hook of the maze: writes how many kinds of its items the player holds, then per
    // held kind the entry (eDT_Item, id, 0, count), takes them and adds the entry to the maze state.
    // A maze without a row writes nothing (logged).
    void on_enter(int64_t mazeId, MazeEntryServices& services,
                  std::source_location where = std::source_location::current()) const;

protected:
    const MazeRow* maze(int64_t id, const std::source_location& where) const;
    const MazeFloorRow* floor(int64_t id, const std::source_location& where) const;
    // The first, the last floor row, and the exploration up to a floor; a maze without a row
    // gives nothing and 0 (logged).
    const MazeFloorRow* firstFloor(int64_t mazeId, const std::source_location& where) const;
    const MazeFloorRow* lastFloor(int64_t mazeId, const std::source_location& where) const;
    int64_t total(int64_t mazeId, std::optional<int64_t> floorId, const std::source_location& where) const;
    // Reads the mazes and the floors from the sections of `doc`, then runs the load check.
    bool read(const std::string& file, const nlohmann::json& doc, const char* mazeSection, const char* floorSection,
              std::string& error);

    bool guildMaze_ = false;
    std::map<int64_t, MazeRow> mazes_;
    std::map<int64_t, MazeFloorRow> floors_;
};

class MazeCfg : public MazeTables {
public:
    static std::optional<MazeCfg> load(const std::string& file, std::string& error);

    const MazeRow* GetMazeCfg(int64_t mazeId, std::source_location where = std::source_location::current()) const {
        return maze(mazeId, where);
    }
    const MazeFloorRow* GetMazeFloorCfg(int64_t floorId,
                                        std::source_location where = std::source_location::current()) const {
        return floor(floorId, where);
    }
    const MazeFloorRow* MazeCfg_getFirstFloorCfg(int64_t mazeId,
                                                 std::source_location where = std::source_location::current()) const {
        return firstFloor(mazeId, where);
    }
    const MazeFloorRow* MazeCfg_getLastFloorCfg(int64_t mazeId,
                                                std::source_location where = std::source_location::current()) const {
        return lastFloor(mazeId, where);
    }
    // The depths of the maze's floors summed in list order up to and with `floorId`; the whole
    // maze with no floor or one it does not list.
    int64_t MazeCfg_getTotal_tanSuoDu(int64_t mazeId, std::optional<int64_t> floorId = std::nullopt,
                                      std::source_location where = std::source_location::current()) const {
        return total(mazeId, floorId, where);
    }
    // The PK level 0 to 10 of a PK value.
    int64_t GetPkLv(int64_t pkValue) const;

    int64_t KILL_INCR() const { return killIncr_; }
    int64_t BK_DEPTH_DESC() const { return bkDepthDesc_; }
    const std::vector<int64_t>& PK_LEVEL() const { return pkLevel_; } // the `line` of each row

private:
    int64_t killIncr_ = 0, bkDepthDesc_ = 0;
    std::vector<int64_t> pkLevel_;
};

// "无法PK" for 0, "允许PK" for 1, an empty text otherwise.
std::string MazeCfg_pkTypeToString(int64_t pk);

struct HuangJinTask {
    int64_t res = 0; // resources paid in
    int64_t gx = 0;  // merit gained
};

class GuildMazeCfg : public MazeTables {
public:
    static std::optional<GuildMazeCfg> load(const std::string& file, std::string& error);

    const MazeRow* GetGuildMazeCfg(int64_t mazeId, std::source_location where = std::source_location::current()) const {
        return maze(mazeId, where);
    }
    const MazeFloorRow* GetGuildMazeFloorCfg(int64_t floorId,
                                             std::source_location where = std::source_location::current()) const {
        return floor(floorId, where);
    }
    const MazeFloorRow*
    GuildMazeCfg_getFirstFloorCfg(int64_t mazeId, std::source_location where = std::source_location::current()) const {
        return firstFloor(mazeId, where);
    }
    const MazeFloorRow*
    GuildMazeCfg_getLastFloorCfg(int64_t mazeId, std::source_location where = std::source_location::current()) const {
        return lastFloor(mazeId, where);
    }
    int64_t GuildMazeCfg_getTotal_tanSuoDu(int64_t mazeId, std::optional<int64_t> floorId = std::nullopt,
                                           std::source_location where = std::source_location::current()) const {
        return total(mazeId, floorId, where);
    }
    const std::vector<HuangJinTask>& HuangJinTaskCfg() const { return tasks_; }

private:
    std::vector<HuangJinTask> tasks_;
};

} // namespace devserver
