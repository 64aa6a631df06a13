#pragma once
// The development server's missions and sign-in: the mission table read from the client's shared
// file, and the rules over a role's held missions and counters.
//
// A mission's progress is counted where the server counts already (hero awakenings, idle and
// arena wins, sign-ins, the arena rank) and kept as seeded otherwise; a daily mission counts only
// the server day's share. Completion is the shared condition test (kind 37 by CPara2). The login
// hand-out gives each role the batches it has not had, a mission it holds not again; the dailies
// claimed come back each server day.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/net/ItemMsgs.h"
#include "app/net/SocialMsgs.h"
#include "server/Accounts.h"

namespace devserver {

struct MissionTableRow {
    int64_t kind = 0, para1 = 0, para2 = 0, last = -1, bigType = 0;
    app::msgwire::GainWire reward;
};

struct MissionTables {
    std::map<int64_t, MissionTableRow> rows;
    std::vector<std::vector<int64_t>> batches;
};

// Reads Mission_BaseInfoSetup.json and Mission_Bown.json from `clientTables`.
std::optional<MissionTables> readMissionTables(const std::string& clientTables, std::string& error);
const MissionTables& shippedMissionTables();

// The missions that follow `id` (none for -1).
std::vector<int64_t> followUps(const MissionTables& t, int64_t id);

// Moves the role's daily counters to `today`: the day's baselines, the claimed dailies back.
void rollMissionDay(Role& r, int64_t today, const MissionTables& t);
// The batches the role has not had yet, each mission it does not hold added.
void handOutMissions(Role& r, const MissionTables& t);
// The progress the server shows for a held mission.
int64_t missionProgress(const Role& r, const SeededMission& m, const MissionTables& t, int64_t today);
bool missionComplete(const Role& r, const SeededMission& m, const MissionTables& t, int64_t today);

// The claim of `id`: a result code of the mission class, and on success the reward granted and
// its follow-ups held with their progress.
struct ClaimOutcome {
    int64_t result = 0;
    app::msgwire::GainWire reward;
    std::vector<app::msgwire::MissionPair> nextAdds;
};
ClaimOutcome claimMission(Role& r, int64_t id, const MissionTables& t, int64_t today);

// ---- sign-in

// The days of the activity begun by `today` (from its start day, at most `listDays`).
int64_t signInDaysBegun(const SocialHoldings& h, int64_t today, int64_t listDays);
bool canSignIn(const SocialHoldings& h, int64_t today, int64_t listDays);
bool canMakeUp(const SocialHoldings& h, int64_t today, int64_t listDays);

} // namespace devserver
