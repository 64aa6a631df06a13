#pragma once
// The casting-effect resource table `EffectResConfig` (config/EffectResConfig.json): per casting
// effect id of a skill, the caster's action clip it plays (`action`, a key of the hero's action
// list such as "skill_1") and the further effects whose animation files it needs (`other`, keys
// of EffectConfig). An id without a row needs nothing.
#include <cstdint>
#include <string>
#include <vector>

namespace app {

struct EffectResRow {
    std::string action;
    std::vector<std::string> other;
};

const EffectResRow* getEffectResConfig(int64_t effectId);
// True the first time an id without a row is noted (for one log line per id).
bool noteMissingEffectRes(int64_t effectId);
void resetEffectResConfig();

} // namespace app
