#pragma once
// The mail screen (`UI_Mail`): the mailbox under three tabs, 1 every mail, 2 the mail from
// players (Type 2), 3 the system mail (Type 1). A tab shows its mail newest first, then the
// system mail without attachment moved to the end (walking the sorted list from the last to the
// first, so that they end oldest first). The screen redraws its current tab on the mail
// manager's "refreshlist" (a take or a deletion applied). The take-all and delete-all buttons only
// write a log line. Its sheet "ui_image/mail2/mail" is entered in ResConfig and loaded when it is
// made, and released when the last mail screen leaves its scene.
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "app/models/player/model_mailManager.h"
#include "app/views/ViewBase.h"
#include "app/views/gameWorld/mail2/mail_view.h"
#include "app/views/gameWorld/mainPage/MainPageWidgets.h"

namespace app {

inline constexpr const char* kMailLayout = "ui_instance/mail2/mail_layer";
inline constexpr const char* kMailRes = "ui_image/mail2/mail";

class UI_Mail : public ViewBase {
public:
    enum Tab { kAll = 1, kPlayers = 2, kSystem = 3 };

    static std::shared_ptr<UI_Mail> create();
    UI_Mail();
    std::string_view typeName() const override { return "UI_Mail"; }

    void popOut();
    void close();
    bool isClosing() const { return closing_; }
    // Shows the tab (none: redraws the current one).
    void updateDisplay(std::optional<int> tab = std::nullopt);
    // Gives tab `index` its selected frame and the others their normal one.
    void updateButton(int index);
    int currentTab() const { return tab_; }
    mail_view* list() const { return view_.get(); }
    engine::Node* part(std::string_view name) const;

    // The mail of a tab in display order, from `box`.
    static std::vector<const mail*> displayList(const std::map<std::string, mail>& box, int tab);
    // Newest first, then the system mail without attachment moved behind the others.
    static void displayOrder(std::vector<const mail*>& list);

private:
    void releaseOnExit();
    void fitToVisible();
    void wire();
    void wireTab(const char* name, int tab);

    int tab_ = kAll;
    bool closing_ = false;
    std::unique_ptr<mail_view> view_;
    mainpage::OwnedListeners listeners_;
};

} // namespace app
