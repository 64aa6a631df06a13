#pragma once
// The mission manager: the player's main missions, daily missions and achievements, each a list of
// progress records in the order they were added, with a completion flag worked out from the
// mission table when the record is added. Made with the player root and kept for the process.
//
// Claims meet their replies in the order sent: each claim queues its mission id, and each claim
// reply, a refusal too, takes the oldest. A successful claim is applied here, once, however many
// mission screens are open: the mission leaves whichever list holds it and its follow-ups are
// filed by their own kind; the screens only redraw. Over the connection a reply comes late rather
// than never, so a claim waits for its reply however long it takes: a claim that left the queue
// on a clock would hand its late reply to the next claim. A claim sent into a dropped connection
// goes with it: the queue empties at logout and at the role data that ends a reconnect.
#include <cstdint>
#include <deque>
#include <vector>

#include "app/commonLib/GlobalEvent.h"
#include "app/public/MissionbaseConfig.h"

namespace engine {
class EventDispatcher;
}

namespace app {

struct reward {
    int64_t rewardID = 1;
    int64_t schedule = 0;
    bool isComplete = false;
    MissionRow fixProperty;
};

struct MissionProgress {
    int64_t ID = 0;
    int64_t schedule = 0;
};

class model_missionManager {
public:
    model_missionManager();
    ~model_missionManager();
    model_missionManager(const model_missionManager&) = delete;
    model_missionManager& operator=(const model_missionManager&) = delete;

    std::vector<reward> missions; // main missions
    std::vector<reward> dailys;
    std::vector<reward> achieves;

    // Each appends a record of the table's row for the id (the caller checks the id) to its list.
    reward& addMission(const MissionProgress& p);
    reward& addDaily(const MissionProgress& p);
    reward& addAchieve(const MissionProgress& p);
    // Files the record by its row's BigType; false (logged with `why`) for an id without a row.
    bool addByKind(const MissionProgress& p, const char* why);
    void clearLists();

    // Queues the claim and sends MSG_C2MS_COMPLETE_MISSION {id}.
    void claim(int64_t id);
    // The oldest claim still waiting, taken off the queue; 0 when none waits.
    int64_t takeOldestClaim();
    size_t claimsWaiting() const { return claims_.size(); }
    // A successful claim: the mission out of its list, the follow-ups in by their kind (ids the
    // table lacks are skipped).
    void applyClaim(int64_t id, const std::vector<MissionProgress>& nextAdds);

private:
    void dropClaims(const char* why);

    std::deque<int64_t> claims_;
    GlobalEventListenerMap listeners_;
    engine::EventDispatcher* registeredOn_ = nullptr;
};

} // namespace app
