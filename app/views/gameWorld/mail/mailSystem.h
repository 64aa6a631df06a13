#pragma once
// The older mail screen (`UI_Mail` in namespace legacy, beside the live mail2 screen): the
// mailbox under three tabs (all, from players, system) in two columns, take-all, delete-read and
// the reading dialog. Nothing in the game loads its system and nothing fires the event it hears;
// a system made by its user (a test, the self-playing tour) hears
// ("mainpage_popup_buttons2", "youjian_touched") and opens the screen (legacy/LegacySystem.h).
#include "app/views/gameWorld/legacy/LegacyListFrame.h"
#include "app/views/gameWorld/legacy/LegacySystem.h"
#include "app/views/gameWorld/mail/mail_scrollview.h"

namespace app::legacy {

inline constexpr const char* kMailLayout = "ui_instance/mail/mail_layer";
inline constexpr const char* kMailRes = "ui_image/mail/mail";

class UI_Mail : public LegacyListFrame<Family::mail, mail_scrollview> {
public:
    UI_Mail();
    std::string_view typeName() const override { return "UI_Mail"; }
};

class mailSystem : public LegacySystem<UI_Mail> {
public:
    mailSystem();
};

} // namespace app::legacy
