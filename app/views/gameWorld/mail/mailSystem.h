#pragma once
// The older mail screen (`UI_Mail` in namespace legacy, beside the live mail2 screen): the
// mailbox under three tabs (all, from players, system) in two columns, take-all, delete-read and
// the reading dialog. Nothing in the game loads its system and nothing fires the event it hears;
// a system made by its user (a test, the self-playing tour) hears
// ("mainpage_popup_buttons2", "youjian_touched") and opens the screen on the popup layer of the
// main page's scene; its OpenScreen forgets the screen when it leaves its scene.
#include <memory>

#include "app/views/base/OpenScreen.h"
#include "app/views/gameWorld/legacy/LegacyFrame.h"
#include "app/views/gameWorld/legacy/navigation_node.h"
#include "app/views/gameWorld/mail/mail_scrollview.h"

namespace app::legacy {

inline constexpr const char* kMailLayout = "ui_instance/mail/mail_layer";
inline constexpr const char* kMailRes = "ui_image/mail/mail";

class UI_Mail : public LegacyFrame {
public:
    UI_Mail();
    ~UI_Mail() override;
    std::string_view typeName() const override { return "UI_Mail"; }
    void subtitleClicked(const Value& payload);
    mail_navigation_node* navigation() const { return bar_.get(); }
    mail_scrollview* list() const { return list_.get(); }

private:
    std::unique_ptr<mail_navigation_node> bar_;
    std::unique_ptr<mail_scrollview> list_;
};

class mailSystem {
public:
    mailSystem();
    ~mailSystem();
    mailSystem(const mailSystem&) = delete;
    mailSystem& operator=(const mailSystem&) = delete;
    void open();
    UI_Mail* openScreen() const;

private:
    base::OpenScreen open_;
    GlobalEventListenerMap listeners_;
};

} // namespace app::legacy
