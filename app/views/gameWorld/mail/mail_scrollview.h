#pragma once
// The older mail screen's list (`mail_scrollview`), its entry (`mail_item`) and the reading
// dialog (`mail_dialog`). Tab 1 shows every mail, tab 2 the mails of `Type` 2 (from players), tab 3
// those of `Type` 1 (system), in the store's order, two to a line from the top. Take-all asks for
// every shown attachment, one request per mail; delete-read sends one deletion with the count and
// the GUIDs of the shown mails that are read and free of attachments (a count of 0 too).
//
// The list and the dialog hold mail GUIDs and read the store at each draw: a record held across a
// deletion would be gone. A mail the store no longer holds is drawn by nothing and sends nothing.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/views/dialogs/GameDialogs.h"
#include "app/views/gameWorld/mainPage/MainPageWidgets.h"
#include "engine/core/Node.h"

namespace engine::ui {
class ScrollView;
}

namespace app {
struct mail;
}

namespace app::legacy {

inline constexpr const char* kMailItemLayout = "ui_instance/mail/mail_item_node";
inline constexpr const char* kMailDialogLayout = "ui_instance/mail/mail_dialog";

// The GUIDs a tab shows, in the store's order.
std::vector<std::string> mailsOfTab(int tab);

class mail_item {
public:
    explicit mail_item(engine::NodePtr node);
    mail_item(const mail_item&) = delete;
    mail_item& operator=(const mail_item&) = delete;
    void update(const mail& m);
    engine::Node* getResourceNode() const { return node_.get(); }
    const std::string& guid() const { return guid_; }

private:
    engine::NodePtr node_;
    std::string guid_;
};

class mail_scrollview {
public:
    static constexpr float kColumnStep = 445, kRowStep = 130, kRowY0 = 10;
    static constexpr double kLeastRows = 3.5;

    explicit mail_scrollview(engine::Node* node);
    ~mail_scrollview();
    mail_scrollview(const mail_scrollview&) = delete;
    mail_scrollview& operator=(const mail_scrollview&) = delete;

    // Shows `tab` (1 to 3), jumping to the top when `toTop` (a tab tap); none: "refreshlist", the
    // current tab again in place. The tab already shown changes nothing.
    void updateScrollview(std::optional<int> tab, bool toTop = true);
    void takeAll() const;
    void deleteRead() const;

    int tab() const { return tab_; }
    const std::vector<std::string>& shown() const { return shown_; }
    size_t rowCount() const { return rows_.size(); }
    mail_item* row(size_t i) const { return i < rows_.size() ? rows_[i].get() : nullptr; }
    engine::ui::ScrollView* scrollView() const { return scroll_; }
    static engine::Vec2 placeOf(size_t i, size_t n);
    static float contentHeight(size_t n);
    int redraws() const { return redraws_; }

private:
    void rebuild();

    engine::Node* node_;
    engine::ui::ScrollView* scroll_ = nullptr;
    engine::NodePtr template_;
    int tab_ = 0;
    std::vector<std::string> shown_;
    std::vector<std::unique_ptr<mail_item>> rows_;
    int redraws_ = 0;
    mainpage::OwnedListeners listeners_;
};

class mail_dialog : public GameDialog {
public:
    mail_dialog();
    std::string_view typeName() const override { return "mail_dialog"; }
    // A GUID: the dialog shows that mail; none ("refreshdialog"): the mail it holds again. Each
    // draw sends the open request, marks the mail read now and fires "refreshlist".
    void update(const std::optional<std::string>& guid);
    const std::string& guid() const { return guid_; }
    void take();
    void remove();
    void close() override;
    int draws() const { return draws_; }

private:
    std::string guid_;
    int draws_ = 0;
    mainpage::OwnedListeners listeners_;
};

} // namespace app::legacy
