/*
 * Shows the player's mailbox as a two-column list and a reading dialog, both working on the one
 * mail store of MAIN_PLAYER. The list filters the store by tab into `shown_`, builds an entry for
 * each guid, and its two buttons act on that same `shown_`. Tapping an entry opens the dialog by
 * guid; drawing a mail there marks it read and fires "refreshlist", on which the list rebuilds
 * itself. Entries and dialog keep guids rather than mail pointers and look the mail up again when
 * needed, so a mail that has left the store is simply not found.
 */
#include "app/views/gameWorld/mail/mail_scrollview.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "app/commonLib/GlobalTouchControl.h"
#include "app/models/player/model_user.h"
#include "app/net/MailMsgs.h"
#include "app/net/SendArgs.h"
#include "app/public/msg_c2s.h"
#include "app/views/UI_Manager.h"
#include "app/views/ViewBase.h"
#include "app/views/base/NodeBinding.h"
#include "engine/base/Log.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

namespace app::legacy {

namespace {
constexpr const char* kTag = "mail";
constexpr const char* kListOwner = "mail_scrollview";
constexpr const char* kItemOwner = "mail_item";
constexpr const char* kDialogOwner = "mail_dialog";
using Type = engine::ui::Widget::TouchEventType;

model_mailManager& store() {
    return MAIN_PLAYER().mailManager;
}
} // namespace

// Tab 1 takes everything, tab 2 Type 2 and tab 3 Type 1, so the tab number is not the type number.
// The order is that of the store's container; no sorting is done here.
std::vector<std::string> mailsOfTab(int tab) {
    std::vector<std::string> out;
    for (const auto& [guid, m] : store().data)
        if (tab == 1 || (tab == 2 && m.Type == 2) || (tab == 3 && m.Type == 1))
            out.push_back(guid);
    return out;
}

// ---------------------------------------------------------------- the entry

mail_item::mail_item(engine::NodePtr node) : node_(std::move(node)) {
    node_->setCascadeOpacityEnabled(true);
    auto* holder = dynamic_cast<engine::ui::Widget*>(base::needChild(node_.get(), "main_node", kItemOwner));
    if (!holder)
        return;
    // Touches also go on to the parent, so a drag that starts on an entry can still scroll the
    // list.
    holder->setPropagateTouchEvents(true);
    holder->setTouchEnabled(true);
    // `guid_` is read at the moment of the tap, so the listener can be bound before `update` has
    // given the entry its mail.
    holder->addTouchEventListener([this](engine::ui::Widget* w, Type t) {
        if (globalTouchEvent(*w, int(t)) && t == Type::ENDED)
            UIManager::createMailDialog(guid_);
    });
}

void mail_item::update(const mail& m) {
    guid_ = m.guid;
    engine::Node* body = base::needChild(node_.get(), "main_node", kItemOwner);
    if (!body)
        return;
    base::setText(base::needChild(body, "name", kItemOwner), m.SendName);
    base::setText(base::needChild(body, "descrip", kItemOwner), m.Content);
    // A read time of zero or less counts as unread.
    base::setVisible(base::needChild(body, "unread", kItemOwner), m.Read_Time <= 0);
}

// ---------------------------------------------------------------- the list

mail_scrollview::mail_scrollview(engine::Node* node) : node_(node) {
    if (!node_) {
        engine::logError(kTag, "mail_scrollview: no list node; the list stays empty");
        return;
    }
    scroll_ = base::needAs<engine::ui::ScrollView>(node_, "scrollview", kListOwner);
    // The entry layout is loaded once and cloned for each mail on every rebuild.
    template_ = loadLayoutNode(kMailItemLayout);
    if (engine::Node* ctrl = base::needChild(node_, "ctrl_node", kListOwner)) {
        base::bindButton(ctrl, "button_get", kListOwner, [this](engine::ui::Widget*) { takeAll(); });
        base::bindButton(ctrl, "button_clean", kListOwner, [this](engine::ui::Widget*) { deleteRead(); });
    }
    listeners_.removeOnExit(node_);
    // A refresh passes no tab and no jump, so the current tab is redrawn without being sent back
    // to the top.
    listeners_.set(createGlobalEventListenerWithConfig({mainpage::on(
        "model_mailManager", "refreshlist", [this](engine::EventCustom&) { updateScrollview(std::nullopt, false); })}));
}

mail_scrollview::~mail_scrollview() = default;

// `i` counts from 1. With n = 5, entry 3 gets column 0 and row 2, entry 4 column 1 and row 2.
// Heights count down from the last row, and `kLeastRows` sets a minimum so that a few mails still
// start at the top rather than the bottom.
engine::Vec2 mail_scrollview::placeOf(size_t i, size_t n) {
    const double pinned = std::max(std::ceil(double(n) / 2), kLeastRows);
    const size_t c = (i - 1) % 2, r = (i + 1) / 2;
    return {kColumnStep * float(c), float(kRowY0 + kRowStep * (pinned - double(r)))};
}

// An odd last mail takes a full row: 5 mails give (5 + 1) / 2 = 3 rows, plus the fixed 120.
float mail_scrollview::contentHeight(size_t n) {
    return kRowStep * float((n + 1) / 2) + 120;
}

void mail_scrollview::updateScrollview(std::optional<int> tab, bool toTop) {
    // Choosing the tab already shown changes nothing, not even the scroll position; a redraw of
    // the same tab needs an empty `tab`.
    if (tab && *tab == tab_)
        return;
    if (tab) {
        if (*tab < 1 || *tab > 3) {
            engine::logError(kTag, "mail_scrollview: no tab ", *tab, "; the list stays as it is");
            return;
        }
        tab_ = *tab;
    }
    // Tab 0 means none has been chosen yet, so a refresh event arriving before the first `showTab`
    // draws nothing.
    if (tab_ == 0)
        return;
    rebuild();
    if (toTop && scroll_)
        scroll_->jumpToTop();
}

void mail_scrollview::rebuild() {
    if (!scroll_)
        return;
    ++redraws_;
    scroll_->removeAllChildren();
    // The old entries are dropped along with their nodes, and `shown_` is refilled, so that
    // buttons and rows speak of the same mails.
    rows_.clear();
    shown_ = mailsOfTab(tab_);
    engine::Node* body = template_ ? template_->getChildByName("main_node") : nullptr;
    if (!body && !shown_.empty())
        engine::logError(kTag, "mail_scrollview: the entry template lacks its main_node; no entries");
    // A missing template body ends the loop at once, while `shown_` stays filled.
    for (size_t i = 1; body && i <= shown_.size(); ++i) {
        const mail* m = store().find(shown_[i - 1]);
        engine::NodePtr node = template_->clone();
        node->setPosition(placeOf(i, shown_.size()));
        // `rows_` keeps the entry object alive, because its touch listener holds a pointer to it.
        rows_.push_back(std::make_unique<mail_item>(node));
        if (m)
            rows_.back()->update(*m);
        scroll_->addChild(node);
    }
    scroll_->setInnerContainerSize({0, contentHeight(shown_.size())});
}

// Works on the mails of the current tab as last drawn, not on the whole mailbox, and sends one
// request per mail with an attachment. The store is left alone here.
void mail_scrollview::takeAll() const {
    for (const std::string& guid : shown_)
        if (const mail* m = store().find(guid); m && m->adjunctNum > 0)
            msgwire::sendRequest(MSG_C2MS_MAIL_TAKE_ATTACHMENT, msgwire::C2MS_MailGuid{guid});
}

// Collects the shown mails into a single request. A read mail that still has an attachment is left
// out, so deleting cannot lose it.
void mail_scrollview::deleteRead() const {
    msgwire::C2MS_MailDel del;
    for (const std::string& guid : shown_)
        if (const mail* m = store().find(guid); m && m->adjunctNum == 0 && m->Read_Time > 0)
            del.guids.push_back(guid);
    msgwire::sendRequest(MSG_C2MS_MAIL_DEL, del);
}

// ---------------------------------------------------------------- the dialog

mail_dialog::mail_dialog() : GameDialog("mail_dialog", kMailDialogLayout) {
    // The dialog stands at the layer's origin: its design area is not moved about its centre.
    if (engine::Node* root = getResourceNode())
        root->setPosition(0, 0);
    engine::Node* root = getResourceNode();
    base::bindButton(root, "button_get", kDialogOwner, [this](engine::ui::Widget*) { take(); });
    base::bindButton(root, "button_del", kDialogOwner, [this](engine::ui::Widget*) { remove(); });
    base::bindButton(root, "button_exit", kDialogOwner, [this](engine::ui::Widget*) { close(); });
    listeners_.removeOnExit(this);
    // The refresh passes no guid, so the dialog redraws the mail it already shows.
    listeners_.set(createGlobalEventListenerWithConfig(
        {mainpage::on("model_mailManager", "refreshdialog", [this](engine::EventCustom&) { update(std::nullopt); })}));
    popOut();
}

// A given guid becomes the dialog's current mail, which `take` and `remove` then act on; without
// one the current mail is drawn again. If the store lacks it, the method returns before touching
// the controls.
void mail_dialog::update(const std::optional<std::string>& guid) {
    if (guid)
        guid_ = *guid;
    mail* m = store().find(guid_);
    if (!m) {
        engine::logInfo(kTag, "mail_dialog: mail '", guid_, "' is not in the mailbox; nothing drawn or sent");
        return;
    }
    ++draws_;
    engine::Node* root = getResourceNode();
    // Without an attachment both the description and the take button are hidden, so a redraw after
    // the count falls to 0 removes them.
    const bool attached = m->adjunctNum > 0;
    engine::Node* get = base::need(root, "get_node", kDialogOwner);
    base::setVisible(get, attached);
    base::setVisible(base::need(root, "button_get", kDialogOwner), attached);
    if (attached && get) {
        base::setText(base::needChild(get, "name", kDialogOwner),
                      UIManager::createDropName(m->adjunctType, int(m->adjunctID)).name);
        base::setText(base::needChild(get, "count", kDialogOwner), "x" + std::to_string(m->adjunctNum));
    }
    base::setText(base::need(root, "title", kDialogOwner), m->SendName);
    base::setText(base::need(root, "content", kDialogOwner), m->Content);
    msgwire::sendRequest(MSG_C2MS_MAIL_OPEN, msgwire::C2MS_MailGuid{m->guid});
    // The read time is set locally before the event is sent; the list's rebuild reads this field
    // and would otherwise draw the unread mark again.
    m->Read_Time = int64_t(std::time(nullptr));
    dispatchGlobaleEvent("model_mailManager", "refreshlist");
}

void mail_dialog::take() {
    if (store().find(guid_))
        msgwire::sendRequest(MSG_C2MS_MAIL_TAKE_ATTACHMENT, msgwire::C2MS_MailGuid{guid_});
}

// The dialog closes in either case; a mail already gone from the store just sends no request.
void mail_dialog::remove() {
    if (store().find(guid_))
        msgwire::sendRequest(MSG_C2MS_MAIL_DEL, msgwire::C2MS_MailDel{{guid_}});
    close();
}

void mail_dialog::close() {
    if (closing_)
        return;
    // Listeners go before the base class closes, so a "refreshdialog" arriving during the closing
    // no longer redraws the mail.
    listeners_.removeAll();
    GameDialog::close();
}

} // namespace app::legacy
