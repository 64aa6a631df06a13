#pragma once
// The arena state (`model_JJCManager`): the player's arena rank, the players the player may
// challenge, the ranking page last fetched, the day's challenge counts and the log of the arena
// fights since the process started. The arena replies write it (Msg_MS2C_JJC.cpp); the arena
// screens read its fields. The rewards of a fight are kept by the UI manager (JJCSave).
//
// Made with the player root, after the message catalogue: it listens for the ranking reply.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/commonLib/GlobalEvent.h"
#include "app/commonLib/Value.h"
#include "app/public/ArenaCfg.h"

namespace app {

// The name of the opponent of the arena fight last asked for; the arena screen sets it with the
// challenge, the fight result uses it in the battle's title.
inline std::string PVPQC;

// A row of the target list or the ranking page: the row player's rank and information (a
// record with owner_name, fc and members; rows whose information does not read are not kept).
struct ArenaRow {
    int64_t rank = 0;
    Value data;
};

// A fight of the log: the opponent's rank when the fight was asked for, the name, 1 won, 0 lost.
struct ArenaLogEntry {
    int64_t rank = 0;
    std::string name;
    int64_t result = 0;
    bool operator==(const ArenaLogEntry&) const = default;
};

// The fight asked for and not yet answered.
struct ArenaPendingLog {
    int64_t rank = 0;
    std::string name;
};

class model_JJCManager {
public:
    static constexpr const char* kModule = "model_JJCManager";

    // Throws when the message catalogue is not loaded yet.
    model_JJCManager();
    ~model_JJCManager();
    model_JJCManager(const model_JJCManager&) = delete;
    model_JJCManager& operator=(const model_JJCManager&) = delete;

    // Makes `entry` the pending log entry, replacing any pending one.
    void preAddLog(ArenaPendingLog entry);
    // Appends the pending entry with `result` to the log and clears it; nothing without one.
    void AddLog(int64_t result);
    // The reward band of `rank`: the last band whose first rank is not above it, the first band
    // for a rank below every band; none only while the arena table is empty.
    const ArenaRankRewardRow* getArenaRankReward(int64_t rank) const;

    int64_t rank = 5000;
    std::vector<ArenaRow> targetplayer;
    std::vector<ArenaRow> rankplayer;
    int64_t atttime = 0; // challenges used today, as the server counts them
    int64_t getatk = 0;  // challenges bought today
    std::vector<ArenaLogEntry> log;
    std::optional<ArenaPendingLog> pre;

private:
    GlobalEventListenerMap listeners_;
    engine::EventDispatcher* registeredOn_ = nullptr;
};

} // namespace app
