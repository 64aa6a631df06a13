/*
 * Maintains two pools of assist players keyed by GUID, the current one and the record of those
 * met, plus the chosen helper and its position. The pools share their records through shared
 * pointers, so a number given in one shows in the other.
 */
#include "app/models/player/model_helperManager.h"

namespace app {

void model_helperManager::addHelper(std::shared_ptr<model_helper> h) {
    if (h)
        helperPool[h->GUID] = std::move(h);
}

void model_helperManager::ClearHelperPool() {
    helperPool.clear();
    ChooseHelper.reset();
    HelperExchangePos = kNotPlaced;
}

void model_helperManager::addHelperRecord(const std::shared_ptr<model_helper>& h) {
    if (!h)
        return;
    auto it = RecordHelperPool.find(h->GUID);
    // The counter also rises for a GUID already stored, so numbers in the pool can have gaps.
    ++RecordHelperNum;
    h->NumberID = RecordHelperNum;
    if (it != RecordHelperPool.end())
        return; // the stored record keeps its own number (unless it is this very record)
    RecordHelperPool[h->GUID] = h;
    if (RecordHelperNum < ClearHelperNumValuse)
        return;
    // With the limit at 7 this is 3: the seventh new record drops numbers 1 and 2 and keeps 3 to
    // 7.
    const int64_t below = ClearHelperNumValuse - 4;
    for (auto r = RecordHelperPool.begin(); r != RecordHelperPool.end();)
        r = r->second->NumberID < below ? RecordHelperPool.erase(r) : std::next(r);
}

void model_helperManager::SetDefaultHelper(bool choose) {
    if (choose) {
        std::shared_ptr<model_helper> best;
        // Helpers without a leader are skipped, a missing level counts as 0, and a tie keeps the
        // lower GUID. With no candidate the earlier choice stays.
        for (const auto& [guid, h] : helperPool)
            if (h->captainhero && (!best || h->captainhero->curLv.value_or(0) > best->captainhero->curLv.value_or(0)))
                best = h;
        if (best)
            ChooseHelper = best;
    } else {
        ChooseHelper.reset();
    }
    HelperExchangePos = kNotPlaced;
}

void model_helperManager::removeAlreadyUse() {
    // A helper that was chosen but never placed stays in the pool.
    if (ChooseHelper && HelperExchangePos != kNotPlaced)
        helperPool.erase(ChooseHelper->GUID);
    ChooseHelper.reset();
    HelperExchangePos = kNotPlaced;
}

} // namespace app
