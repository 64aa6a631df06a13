#include "app/effect/BattleSeams.h"

#include "app/effect/bufeffect/bufManager.h"
#include "app/effect/hurtprompt/hurtPromptManager.h"

#include "engine/base/Log.h"

namespace app {

namespace {
std::shared_ptr<HurtPromptQueue> g_prompts;
std::shared_ptr<BufManagerService> g_bufs;
bool g_promptLogged = false, g_bufLogged = false;
} // namespace

void HurtPromptRecorder::AddPromptObject(const HurtPrompt& prompt) {
    if (!g_promptLogged) {
        g_promptLogged = true;
        engine::logInfo("HurtPromptManager", "hurt numbers recorded, not shown");
    }
    if (prompt.hurtType == 1 && prompt.valuse == 0)
        return;
    queued.push_back(prompt);
}

void BufManagerRecorder::CreateBuf(BattleUnit& aim, int64_t skillID) {
    if (!g_bufLogged) {
        g_bufLogged = true;
        engine::logInfo("bufManager", "buffs recorded, not shown");
    }
    made.push_back({&aim, skillID});
}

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
    g_promptLogged = g_bufLogged = false;
}

} // namespace app
