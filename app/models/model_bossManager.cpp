/*
 * Turns each boss information event on the global bus into a request to open a dialog. The handler
 * takes the activity id from the event and passes it to createBossDialog, which forwards it to the
 * opener last set through setBossDialogOpener. The manager is built on the first call of
 * bossManager(); it and the opener live in separate function statics, so resetting the manager
 * leaves the opener in place.
 */
#include "app/models/model_bossManager.h"

#include <memory>
#include <stdexcept>

#include "app/public/msg_s2c.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"

namespace app {

namespace {
std::unique_ptr<model_bossManager>& instance() {
    static std::unique_ptr<model_bossManager> manager;
    return manager;
}
} // namespace

model_bossManager::model_bossManager() {
    // The id is 0 until the catalogue loads, and a listener registered under "0" would not hear
    // the real reply.
    if (MSG_MS2C_CAMPAIGN_BOSS_INFO == 0)
        throw std::logic_error("the boss manager needs the message catalogue loaded before it");
    listeners_ = createGlobalEventListenerWithConfig({
        {"netMsg",
         std::to_string(MSG_MS2C_CAMPAIGN_BOSS_INFO),
         [](engine::EventCustom& e) {
             const Value k = usedata(e).get("k");
             if (!k.isNumber()) {
                 engine::logWarn("worldboss", "boss information without an activity id; no dialog");
                 return;
             }
             createBossDialog(k.asInt());
         },
         1,
         {}},
    });
    registeredOn_ = GLOBAL_EVENT_DISPTACHER();
}

model_bossManager::~model_bossManager() {
    engine::Director* director = engine::Director::peek();
    // The listeners belong to the dispatcher they were registered on, so they are not removed
    // through a different one.
    if (director && director->getEventDispatcher() == registeredOn_)
        listeners_.removeAll();
}

model_bossManager& bossManager() {
    if (!instance())
        instance() = std::make_unique<model_bossManager>();
    return *instance();
}

void resetBossManager() {
    instance().reset();
}

namespace {
BossDialogOpener& bossDialogOpener() {
    static BossDialogOpener opener;
    return opener;
}
} // namespace

void setBossDialogOpener(BossDialogOpener opener) {
    bossDialogOpener() = std::move(opener);
}

void createBossDialog(int64_t k) {
    if (const BossDialogOpener& open = bossDialogOpener())
        return open(k);
    // The UI manager installs the opener at its load: a boss information before that is kept
    // in its slot and shows no dialog.
    engine::logWarn("worldboss", "no world-boss dialog opener installed (the UI manager is not loaded); boss activity ",
                    k, " shows no dialog");
}

} // namespace app
