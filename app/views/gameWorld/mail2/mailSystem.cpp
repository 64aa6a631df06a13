/*
 * Answers the mailbox reply by building a mail screen, putting it on the main page's scene and
 * playing its entrance. The screen is added to the scene before it is tracked and popped out.
 */
#include "app/views/gameWorld/mail2/mailSystem.h"

#include "app/components/component_layerManager.h"
#include "app/models/GameModel.h"
#include "app/public/msg_s2c.h"
#include "app/views/ViewBase.h"
#include "app/views/gameWorld/mail2/UI_Mail.h"
#include "app/views/gameWorld/mainPage/mainPageSystem.h"
#include "engine/base/Log.h"

namespace app {

mailSystem::mailSystem() : ScreenSystem("mailSystem", {{"netMsg", std::to_string(MSG_MS2C_MAIL_DATA)}}) {}

UI_Mail* mailSystem::openScreen() const {
    return dynamic_cast<UI_Mail*>(open_.view());
}

void mailSystem::onOpen(const std::string&, const std::string&, const Value&) {
    mainPageSystem* main = MainPageSystemInstance();
    // A missing main page system and a main page without a scene end in the same logged return,
    // which also leaves the unread tip as it was.
    ViewBase* scene = main ? main->scene : nullptr;
    if (!scene) {
        engine::logError("mail", "the mailbox came with no main page scene: no mail screen opens");
        return;
    }
    std::shared_ptr<UI_Mail> screen = UI_Mail::create();
    scene->addChildToLayer(LAYER_ID_POPUP, screen, 0);
    open_.track(screen.get());
    screen->popOut();
    GAME_MODEL().getTipManager().setTipState("yj_noReadMail", 0);
}

} // namespace app
