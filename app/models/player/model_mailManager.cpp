/*
 * Ties the mailbox to two server outcomes, a taken attachment and a deleted mail, through
 * listeners that live as long as the manager. Each handler changes the mailbox first and fires its
 * refresh events afterwards, so a screen that redraws on them finds the change already made.
 */
#include "app/models/player/model_mailManager.h"

#include <ctime>
#include <stdexcept>

#include "app/public/msg_s2c.h"
#include "engine/core/Director.h"

namespace app {

namespace {
std::string guidOf(engine::EventCustom& e) {
    return usedata(e).get("guid").asText("");
}
} // namespace

model_mailManager::model_mailManager() {
    // Both ids are turned into event names below, so they must have their values before
    // registration.
    if (MSG_MS2C_MAIL_TAKE_ATTACHMENT_RE == 0 || MSG_MS2C_MAIL_DEL_RE == 0)
        throw std::logic_error("the mail manager needs the message catalogue loaded before it");
    listeners_ = createGlobalEventListenerWithConfig({
        {"netMsg",
         std::to_string(MSG_MS2C_MAIL_TAKE_ATTACHMENT_RE),
         [this](engine::EventCustom& e) {
             SetReadMark(guidOf(e), int64_t(std::time(nullptr)), true);
             dispatchGlobaleEvent("model_mailManager", "refreshlist");
             dispatchGlobaleEvent("model_mailManager", "refreshdialog");
         },
         1,
         {}},
        {"netMsg",
         std::to_string(MSG_MS2C_MAIL_DEL_RE),
         [this](engine::EventCustom& e) {
             removeMail(guidOf(e));
             dispatchGlobaleEvent("model_mailManager", "refreshlist");
         },
         1,
         {}},
    });
    registeredOn_ = GLOBAL_EVENT_DISPTACHER();
}

model_mailManager::~model_mailManager() {
    engine::Director* director = engine::Director::peek();
    // The listeners are removed only from the dispatcher they were registered on.
    if (director && director->getEventDispatcher() == registeredOn_)
        listeners_.removeAll();
}

} // namespace app
