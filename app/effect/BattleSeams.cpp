/*
 * Holds the battle's one hurt-number queue and one buff service, each made on first request unless
 * a setter has supplied another. After a setter is given null, or after resetBattleSeams, the next
 * request makes a new default.
 */
#include "app/effect/BattleSeams.h"

#include "app/effect/bufeffect/bufManager.h"
#include "app/effect/hurtprompt/hurtPromptManager.h"

namespace app {

namespace {
std::shared_ptr<HurtPromptQueue> g_prompts;
std::shared_ptr<BufManagerService> g_bufs;
} // namespace

HurtPromptQueue& HurtPromptManager() {
    if (!g_prompts)
        g_prompts = hurtPromptManager::create();
    return *g_prompts;
}

void setHurtPromptManager(std::shared_ptr<HurtPromptQueue> queue) {
    g_prompts = std::move(queue);
}

BufManagerService& bufManager() {
    if (!g_bufs)
        g_bufs = BuffVisuals::create();
    return *g_bufs;
}

void setBufManager(std::shared_ptr<BufManagerService> manager) {
    g_bufs = std::move(manager);
}

void resetBattleSeams() {
    g_prompts.reset();
    g_bufs.reset();
}

} // namespace app
