#pragma once
// The gift-code dialog (`setting_dialog`), opened by the settings screen through
// UIManager::createSettingDialog on the notice layer: its exchange button sends
// MSG_C2MS_LIBAO_DUIHUAN with the field's text exactly as typed (an empty field sends an empty
// string; the layout lets it take at most 32 characters) and closes at once, without waiting for
// the reply, whose handler shows its outcome. The code goes to no log.
#include <string_view>

#include "app/views/dialogs/GameDialogs.h"

namespace app {

class setting_dialog : public GameDialog {
public:
    setting_dialog();
    std::string_view typeName() const override { return "setting_dialog"; }
    void exchange();
};

} // namespace app
