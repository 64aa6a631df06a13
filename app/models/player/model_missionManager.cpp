/*
 * Keeps three lists of mission records and a queue of claimed mission ids. A record is built from
 * a progress pair and its table row, then gets its completion flag from the rule of its own list.
 * claim() puts an id at the back of the queue, takeOldestClaim() hands ids back from the front,
 * and applyClaim() removes the finished mission and files its follow-ups through addByKind().
 * Logout and reconnect events empty the queue but leave the lists alone.
 */
#include "app/models/player/model_missionManager.h"

#include <algorithm>

#include "app/net/MissionRequests.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"

namespace app {

namespace {
constexpr const char* kTag = "missions";

// The row is copied into the record. For an id without a row fixProperty keeps its defaults, and
// the completion test would run against those, so addByKind() looks the row up first.
reward makeRecord(const MissionProgress& p) {
    reward r;
    r.rewardID = p.ID;
    r.schedule = p.schedule;
    if (const MissionRow* row = Mission_Row(int(p.ID)))
        r.fixProperty = *row;
    return r;
}

// Erases the first match only and keeps the order of the rest; the result lets applyClaim() try
// one list after another.
bool removeId(std::vector<reward>& list, int64_t id) {
    auto it = std::find_if(list.begin(), list.end(), [id](const reward& r) { return r.rewardID == id; });
    if (it == list.end())
        return false;
    list.erase(it);
    return true;
}
} // namespace

model_missionManager::model_missionManager() {
    listeners_ = createGlobalEventListenerWithConfig({
        {"gameCtrl", "logout", [this](engine::EventCustom&) { dropClaims("the logout"); }, 1, {}},
        {"resumeconnect", "succes", [this](engine::EventCustom&) { dropClaims("the reconnect"); }, 1, {}},
        {"resumeconnect", "rolecreation", [this](engine::EventCustom&) { dropClaims("the reconnect"); }, 1, {}},
    });
    // Remembered so that the destructor can tell whether the current dispatcher is still the one
    // holding these listeners.
    registeredOn_ = GLOBAL_EVENT_DISPTACHER();
}

model_missionManager::~model_missionManager() {
    engine::Director* director = engine::Director::peek();
    if (director && director->getEventDispatcher() == registeredOn_)
        listeners_.removeAll();
}

// A main mission counting the arena rank: no rank (below 1) is stored as 5000, and the rank
// reached must be the target or better.
reward& model_missionManager::addMission(const MissionProgress& p) {
    reward r = makeRecord(p);
    if (r.fixProperty.CType1 == kMissionArenaRank) {
        // Must run before the comparison: with a target of 100, a raw 0 would pass `<=` and
        // complete the mission, while 5000 does not.
        if (r.schedule < 1)
            r.schedule = 5000;
        r.isComplete = r.schedule <= r.fixProperty.CPara1;
    } else {
        r.isComplete = r.schedule >= r.fixProperty.CPara1;
    }
    engine::logInfo(kTag, "main mission ", r.rewardID, ": ", r.fixProperty.Caption);
    // The returned reference points into the vector, so it holds only until the list next grows or
    // loses a record.
    return missions.emplace_back(std::move(r));
}

reward& model_missionManager::addDaily(const MissionProgress& p) {
    reward r = makeRecord(p);
    r.isComplete = r.schedule >= r.fixProperty.CPara1;
    return dailys.emplace_back(std::move(r));
}

// An achievement of kind 4 reads its progress as a rank, no rank (below 1) stored as 5001; one of
// kind 37 counts against CPara2.
reward& model_missionManager::addAchieve(const MissionProgress& p) {
    reward r = makeRecord(p);
    if (r.fixProperty.CType1 == 4) {
        // 5001 lies just past a target of 5000, which the 5000 stored by addMission() would meet.
        if (r.schedule < 1)
            r.schedule = 5001;
        r.isComplete = r.schedule <= r.fixProperty.CPara1;
    } else if (r.fixProperty.CType1 == 37) {
        r.isComplete = r.schedule >= r.fixProperty.CPara2;
    } else {
        r.isComplete = r.schedule >= r.fixProperty.CPara1;
    }
    return achieves.emplace_back(std::move(r));
}

bool model_missionManager::addByKind(const MissionProgress& p, const char* why) {
    const MissionRow* row = Mission_Row(int(p.ID));
    if (!row) {
        engine::logWarn(kTag, why, ": mission ", p.ID, " has no row of the mission table; skipped");
        return false;
    }
    // Any BigType other than daily or achievement lands in the main list.
    if (row->BigType == kMissionDaily)
        addDaily(p);
    else if (row->BigType == kMissionAchieve)
        addAchieve(p);
    else
        addMission(p);
    return true;
}

void model_missionManager::clearLists() {
    missions.clear();
    dailys.clear();
    achieves.clear();
}

void model_missionManager::claim(int64_t id) {
    claims_.push_back(id);
    sendCompleteMission(id);
}

void model_missionManager::dropClaims(const char* why) {
    if (claims_.empty())
        return;
    engine::logInfo(kTag, claims_.size(), " claims without a reply went with ", why);
    claims_.clear();
}

int64_t model_missionManager::takeOldestClaim() {
    if (claims_.empty())
        return 0;
    const int64_t id = claims_.front();
    claims_.pop_front();
    return id;
}

void model_missionManager::applyClaim(int64_t id, const std::vector<MissionProgress>& nextAdds) {
    // The `&&` chain stops at the first list that held the id. A mission found nowhere is only
    // logged, and its follow-ups are still filed.
    if (!removeId(missions, id) && !removeId(dailys, id) && !removeId(achieves, id))
        engine::logInfo(kTag, "claimed mission ", id, " is in no list");
    for (const MissionProgress& p : nextAdds)
        addByKind(p, "follow-up");
}

} // namespace app
