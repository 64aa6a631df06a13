/*
 * Wires the gift-code dialog's two buttons in its constructor: one only closes it, the other goes
 * through exchange, which sends the typed text and then closes.
 */
#include "app/views/gameWorld/setting/setting_dialog.h"

#include "app/net/SendArgs.h"
#include "app/net/WelfareMsgs.h"
#include "app/public/msg_c2s.h"
#include "app/tools/AudioManager.h"
#include "app/views/base/NodeBinding.h"
#include "engine/ui/TextField.h"

namespace app {

setting_dialog::setting_dialog() : GameDialog("setting_dialog", "ui_instance/setting/setting_dialog") {
    if (auto* exit = button("button_exit"))
        exit->addClickEventListener([this](engine::ui::Widget*) {
            AudioManager::playButton();
            close();
        });
    if (auto* send = button("button_mail"))
        send->addClickEventListener([this](engine::ui::Widget*) { exchange(); });
    popOut();
}

void setting_dialog::exchange() {
    // Once the dialog is closing, a further tap sends no second request.
    if (closing_)
        return;
    AudioManager::playButton();
    auto* field = base::needAs<engine::ui::TextField>(getResourceNode(), "TextField_2", "setting_dialog");
    // If the look-up finds no text field, the request still goes out with an empty string.
    msgwire::sendRequest(MSG_C2MS_LIBAO_DUIHUAN,
                         msgwire::C2MS_LibaoDuihuan{field ? field->getString() : std::string()});
    close();
}

} // namespace app
