#pragma once
// What the development server keeps of an account's equipment and teams beside its role data:
// the pieces, the equipment fragments and the five teams of twelve battle positions, with their
// form in the state file (a state file of an older server lacks them: no pieces, no fragments,
// empty teams). Also the equipment and formation tables the server reads for its own rules.
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace devserver {

inline constexpr int kTeams = 5, kTeamPositions = 12, kEquipTypes = 4;

struct ServerEquip {
    std::string guid;
    int64_t id = 0, mainlevel = 0, stoneUpgrade = 0, stoneImprove = 0;
    std::array<int64_t, 5> off{};
    std::vector<std::pair<int64_t, double>> extras; // attribute id, value as sent
    bool operator==(const ServerEquip&) const = default;
};

struct ServerTeamPos {
    std::string hero;      // kNullGuid for none
    int64_t warPlace = -1; // 1-6 field, 7 and up bench
    std::array<std::string, kEquipTypes> equips;
    bool operator==(const ServerTeamPos&) const = default;
};

struct ServerTeam {
    int64_t formation = 1;
    std::array<ServerTeamPos, kTeamPositions> positions;
    bool operator==(const ServerTeam&) const = default;
};

struct EquipHoldings {
    EquipHoldings();
    std::vector<ServerEquip> pieces;
    std::map<int64_t, int64_t> fragments; // template id -> count, no zero counts
    std::array<ServerTeam, kTeams> teams;
    int64_t nextSerial = 1;
    bool operator==(const EquipHoldings&) const = default;

    ServerEquip* find(const std::string& guid);
    const ServerEquip* find(const std::string& guid) const;
    // The team and position index (from 0) wearing the piece, or (-1, -1).
    std::pair<int, int> wornAt(const std::string& guid) const;
};

nlohmann::json equipHoldingsJson(const EquipHoldings& h);
// Fields a file lacks keep their defaults.
EquipHoldings equipHoldingsFrom(const nlohmann::json& j);

// ---- tables

struct EquipTemplate {
    int64_t id = 0, lv = 0, type = 0, tile_num = 0, quality = 0, main_attr_type = 0;
    int64_t strengthen_price = 0, up_stairs_item_num = 0;
    double main_attr_value = 0;
    int64_t deputy_attr_num = 0;
    double deputy_attr_min = 0, deputy_attr_max = 0;
    int64_t extra_attr_num_min = 0, extra_attr_num_max = 0;
    double extra_attr_min = 0, extra_attr_max = 0;
    double up_stairs_odds = 0;
    int64_t smelt_value = 0;
    std::vector<int64_t> up_stairs_target;
};

struct EquipTables {
    std::map<int64_t, EquipTemplate> equips;
    std::vector<double> strengthenOdds;              // row k-1: the step from level k-1 to k
    std::vector<int64_t> strengthenStones;           // row k-1: the stones that step takes
    std::map<int64_t, std::vector<int64_t>> openPos; // formation -> cells of field places 1 to 6
    std::set<int64_t> playerFormations;              // the named formations: those a player may choose
    const EquipTemplate* equip(int64_t id) const;
};

EquipTables readEquipTables(const std::string& folder);
const EquipTables& shippedEquipTables();

// The main value of a piece: floor(v * (1 + level / 10)), as the client computes it.
int64_t equipMainAttr(const EquipTemplate& t, int64_t mainlevel);
// The piece's score: the main part by the main attribute (HP a fifth, attack and defence whole,
// others nothing) plus its deputy attributes.
int64_t equipScore(const EquipTemplate& t, const ServerEquip& e);

} // namespace devserver
