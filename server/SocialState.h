#pragma once
// What the development server keeps of a role's missions, friend applicants, sign-in and mailbox,
// beside its role data, and its form in the state file (a file of an older server lacks it:
// nothing seeded yet, seeded at the role's first use).
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "app/net/MailMsgs.h"
#include "server/PlayState.h"

namespace devserver {

struct SeededMission {
    int64_t id = 0, schedule = 0;
    bool operator==(const SeededMission&) const = default;
};

struct SocialHoldings {
    bool seeded = false;
    std::vector<SeededMission> missions;
    std::vector<SeededFriend> applicants;
    int64_t signIns = 0;         // sign-ins made
    int64_t makeUps = 0;         // make-up sign-ins left
    int64_t lastSignDay = -1;    // the server day (UTC days since the epoch) of the last sign-in
    int64_t signInStartDay = -1; // the server day of the role's first sign-in state request
    // Missions: the login batches had, the counters missions read beside the idle wins, the
    // server day the daily baselines belong to, and the dailies claimed that day.
    int64_t newMissionNumber = 0;
    int64_t awakenings = 0, arenaWins = 0;
    int64_t missionDay = -1, dayIdleWins = 0, dayArenaWins = 0, dayAwakenings = 0;
    std::vector<int64_t> dailiesClaimed;
    // The mailbox, seeded apart at its first request (a file of an older server may hold the rest).
    bool mailSeeded = false;
    std::vector<app::msgwire::MailRecord> mails;
    bool operator==(const SocialHoldings&) const = default;
};

nlohmann::json socialJson(const SocialHoldings& h);
SocialHoldings socialFrom(const nlohmann::json& j); // fields a file lacks keep their defaults

} // namespace devserver
