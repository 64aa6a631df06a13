/*
 * Relays the arena rank reply as a "rank" event, keeps a fight log written in two steps, and looks
 * up rank rewards. preAddLog parks an entry and AddLog completes it with the result, so they have
 * to be called in that order.
 */
#include "app/models/player/model_JJCManager.h"

#include <stdexcept>

#include "app/public/msg_s2c.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"

namespace app {

model_JJCManager::model_JJCManager() {
    if (MSG_MS2C_PVP_RANK_INFO_RE == 0)
        throw std::logic_error("the arena manager needs the message catalogue loaded before it");
    listeners_ = createGlobalEventListenerWithConfig({
        {"netMsg",
         std::to_string(MSG_MS2C_PVP_RANK_INFO_RE),
         [](engine::EventCustom&) { dispatchGlobaleEvent(kModule, "rank"); },
         1,
         {}},
    });
    registeredOn_ = GLOBAL_EVENT_DISPTACHER();
}

model_JJCManager::~model_JJCManager() {
    engine::Director* director = engine::Director::peek();
    if (director && director->getEventDispatcher() == registeredOn_)
        listeners_.removeAll();
}

void model_JJCManager::preAddLog(ArenaPendingLog entry) {
    // A second call before AddLog replaces the entry still waiting.
    pre = std::move(entry);
}

void model_JJCManager::AddLog(int64_t result) {
    if (!pre)
        return;
    log.push_back({pre->rank, std::move(pre->name), result});
    // Moving the name out leaves pre engaged, so without this reset a second AddLog would log the
    // fight again.
    pre.reset();
}

const ArenaRankRewardRow* model_JJCManager::getArenaRankReward(int64_t rank) const {
    const auto& bands = ArenaRankReward();
    // Searches from the last band back for the first whose rank is not above the one asked: with
    // bands at 1, 4 and 11, rank 7 gets the band at 4. This relies on ranks rising through the
    // table.
    for (auto it = bands.rbegin(); it != bands.rend(); ++it)
        if (it->second.rank <= rank)
            return &it->second;
    // A rank below every band falls back to the first band; null means an empty table.
    return bands.empty() ? nullptr : &bands.begin()->second;
}

} // namespace app
