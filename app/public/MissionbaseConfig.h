#pragma once
// The mission table: every main mission, daily mission and achievement, with the shared rules on
// them. The client reads rows to file and draw the missions the server sends; the look-ups, the
// condition test and the follow-up search are the server's rules as much as the client's.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/public/global_def.h"

namespace app {

// Kinds of mission (a row's BigType); any value but these two is a main mission.
inline constexpr int kMissionDaily = 4;
inline constexpr int kMissionAchieve = 5;
// The condition kind counting the arena rank, where a smaller value is better.
inline constexpr int kMissionArenaRank = 2;

struct MissionRow {
    int CType1 = 0; // condition kind
    int CPara1 = 0; // the amount needed (for the arena rank: the rank to reach)
    int CPara2 = 0; // a second value; an achievement of kind 37 counts against it
    RewardEntry RewardsPara;
    int LastMisID = -1; // the mission before this one; -1 for none
    std::string Caption;
    int BigType = 0;
};

const std::map<int, MissionRow>& Mission_BaseInfoSetup();
// Condition kind -> the key of the text naming it.
const std::map<int, std::string>& Mission_Caption();
// The login batches, each a list of mission ids, batch 1 first.
const std::vector<std::vector<int>>& Mission_Bown();

bool Mission_CheckID(int id);
// False without an id or for an id without a row.
bool Mission_CheckHasMission(std::optional<int> id);
// Field look-ups; an id without a row gives an empty row's value (callers check the id first).
const MissionRow* Mission_Row(int id);
std::string Mission_GetCaption(int id);
int Mission_GetLastMisID(int id);
RewardEntry Mission_GetRewardsPara(int id);
// Without an id: a log line and nothing.
std::optional<int> Mission_GetCType1(std::optional<int> id);
int Mission_GetCPara1(int id);
int Mission_GetCPara2(int id);
int Mission_GetBigType(int id);
std::string Mission_GetCaptionKey(int kind);
// Follow-up mission id -> its BigType; empty for -1.
std::map<int, int> Mission_GetNextMissionTable(int id);
// Whether the current value meets the target of a condition of that kind (a missing value is
// no rank for the arena rank, else 0).
bool Mission_CompareValue(int kind, int para, std::optional<int64_t> current);

// For the shared-table loader.
void MissionbaseConfig_load();
void MissionbaseConfig_reset();

} // namespace app
