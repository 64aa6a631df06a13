#pragma once
// Two services the replay hands its results to, as interfaces the battle actors and the buff
// visuals implement: the floating hurt numbers (`HurtPromptManager`) and the buff visuals
// (`bufManager`). The defaults are `hurtPromptManager` (app/effect/hurtprompt) and `bufManager`
// (app/effect/bufeffect).
#include <cstdint>
#include <memory>

namespace app {

class BattleUnit;

struct HurtPrompt {
    int hurtType = 1; // 1 normal, 2 critical, 3 miss
    BattleUnit* release = nullptr;
    BattleUnit* aim = nullptr;
    int64_t valuse = 0;
    double offsettime = 0; // seconds before the number shows, once it has started
};

class HurtPromptQueue {
public:
    virtual ~HurtPromptQueue() = default;
    virtual void AddPromptObject(const HurtPrompt& prompt) = 0;
    // Drops everything queued.
    virtual void clearPrompt() = 0;
};

class BufManagerService {
public:
    virtual ~BufManagerService() = default;
    // A new buff visual on the unit, or the overlay count of the one of that id it carries.
    virtual void CreateBuf(BattleUnit& aim, int64_t skillID) = 0;
};

HurtPromptQueue& HurtPromptManager();
void setHurtPromptManager(std::shared_ptr<HurtPromptQueue> queue);
BufManagerService& bufManager();
void setBufManager(std::shared_ptr<BufManagerService> manager);
void resetBattleSeams();

} // namespace app
