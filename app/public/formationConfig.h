#pragma once
// Formations on the three-by-three grid (cells 1-3 front, 4-6 middle, 7-9 back; 1, 4, 7 share a
// lane), the player levels at which a team's twelve battle positions open, and the battle-map
// tile of every cell for each side.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct FormationOffset {
    int x = 0, y = 0;
};

struct FormationRow {
    int id = 0;
    std::optional<std::string> name;        // only the formations a player may choose have one
    std::vector<FormationOffset> battlepos; // nine, one per cell; (0, 0) for a closed cell
    std::vector<FormationOffset> empos;     // nine, or none
    int adaptive_L = 0;
    std::vector<int> Openpos; // open cells in starter order: starter n stands in Openpos[n-1]
    std::string describe;
    int openlv = 0;
    std::string image; // under "icon/formations/"
};

struct BattlePosOpenLv {
    int lv = 0;
    std::string tipStr;
};

struct BattlefieldTile {
    int column = 0, row = 0;
};

// The tile of one cell: `attckCamp` for the attacking side of a record (the player's, camp 1),
// `defendCamp` for the defending side (camp -1).
struct BattlefieldCell {
    BattlefieldTile defendCamp, attckCamp;
};

struct EntranceSlot {
    FormationOffset invipos, battlepos;
};

const std::map<int, FormationRow>& formationConfig();
const std::map<int, BattlePosOpenLv>& BATTLE_POS_OPEN_LV();          // positions 1 to 12
const std::map<int, BattlefieldCell>& BattlefieldFormationPosInfo(); // cells 1 to 9
const std::map<int, EntranceSlot>& EntranceFormation();              // slots 1 to 6

// True when the position opens at or below the player level (an unknown position never opens).
bool BATTLE_POS_OPEN_LV_CHECK(int playerLv, int position);
// The text shown when a locked position is touched; null for an unknown position.
const std::string* BATTLE_POS_OPEN_LV_TIP(int position);

const FormationRow* get_formationData(int id);
bool check_formation_pos(const FormationRow& formation, int cell);
const std::string* formationConfig_getImageName(int id);
// The formations the formation screens offer: those with a name, in id order.
std::vector<int> formationConfig_getPlayerFormationIDList();
const std::string* formationConfig_getFormationName(int id);
// The cell of the starter at `starterIndex` (from 1), or none past the end of Openpos.
std::optional<int> formationConfig_getStandPos(int id, int starterIndex);
bool formationConfig_hasStandPos(int id, int cell);
// The starter index (from 1) whose cell it is, or none when the cell is closed.
std::optional<int> formationConfig_getOpenposIdxWithStandPos(int id, int cell);

// For the shared-table loader.
void formationConfig_load();
void formationConfig_reset();

} // namespace app
