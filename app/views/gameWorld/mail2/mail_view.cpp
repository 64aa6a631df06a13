/*
 * Draws mails into a list of cloned rows and turns taps on them into server requests. mail_view
 * matches the number of rows to the records and fills each by index; a row then works alone from
 * its GUID. The row's actions all pass through markRead, which looks the mail up again and reports
 * it opened before anything else is sent. Taking or deleting changes no row here: the list follows
 * when update is next called.
 */
#include "app/views/gameWorld/mail2/mail_view.h"

#include <ctime>

#include "app/commonLib/GlobalTouchControl.h"
#include "app/models/player/model_user.h"
#include "app/net/MailMsgs.h"
#include "app/net/SendArgs.h"
#include "app/public/global_def.h"
#include "app/public/msg_c2s.h"
#include "app/tools/AudioManager.h"
#include "app/views/UI_Manager.h"
#include "app/views/ViewBase.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/gameWorld/huodong2/RewardIcon.h"
#include "engine/base/Log.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Widget.h"

namespace app {

namespace {
constexpr const char* kOwner = "mail_item";
constexpr const char* kTag = "mail";
constexpr const char* kRowLayout = "ui_instance/mail2/mail_item";
constexpr int kNoAttachmentIcon = 11014;

// Calls `fn` when a touch on the widget ends as a tap (not a drag).
void onTap(engine::Node* node, std::function<void()> fn) {
    auto* widget = dynamic_cast<engine::ui::Widget*>(node);
    // A null node fails the cast as well, so a part missing from the layout just gets no tap
    // handler.
    if (!widget)
        return;
    widget->setTouchEnabled(true);
    widget->addTouchEventListener([fn = std::move(fn)](engine::ui::Widget* w, engine::ui::Widget::TouchEventType t) {
        if (globalTouchEvent(*w, int(t)))
            fn();
    });
}
} // namespace

std::string mailTimeText(int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    // A time that can't be expressed as a local date yields the bare label instead of numbers from
    // an unfilled struct.
    if (!localtime_r(&t, &local))
        return "时间:";
    char buffer[64];
    // tm_year counts from 1900 and tm_mon from 0, so 115 and 8 print as 2015-9. The hour, minute
    // and second are padded to two digits.
    std::snprintf(buffer, sizeof buffer, "%d-%d-%d %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return std::string("时间:") + buffer;
}

mail_item::mail_item(engine::NodePtr row) : row_(std::move(row)) {
    if (auto* panel = dynamic_cast<engine::ui::Widget*>(row_.get()))
        panel->setSwallowTouches(false); // a drag over the row scrolls the list
    // The handlers capture this, so a row object must keep its address while its node can be
    // touched; mail_view holds the rows through unique_ptr for that reason, since growing the
    // vector then moves no row.
    onTap(row_.get(), [this] { touchRow(); });
    onTap(part("btn_2"), [this] { touchAction(); });
    onTap(part("btn_1"), [this] { touchReply(); });
}

// A row's parts are children of its panel: a search through the row would meet the attachment
// icon's nodes of the same names ("Image_2" of an equipment icon) first.
engine::Node* mail_item::part(const char* name) const {
    return base::needChild(row_.get(), name, kOwner);
}

void mail_item::update(const mail& record) {
    guid_ = record.guid;
    base::setText(part("Text_1"), record.SendName);
    base::setText(part("Text_1_0"), record.Content);
    // The caption follows the same adjunctNum test as touchAction, so the button's text and its
    // effect change together.
    if (engine::Node* button = part("btn_2"))
        base::setText(base::need(button, "name", kOwner), record.adjunctNum > 0 ? "提取附件" : "删除");
    std::shared_ptr<IconBase> icon;
    // System mail shows its attachment, or a fixed item icon when it has none. Any other Type
    // shows a card icon made from IconID, even if the mail carries an attachment.
    if (record.Type == 1)
        icon = record.adjunctNum > 0 ? UIManager::CreateDropOutFrame(int(record.adjunctType), int(record.adjunctID))
                                     : UIManager::CreateDropOutFrame(int(eDT_Item), kNoAttachmentIcon);
    else
        icon = UIManager::CreateDropOutFrame("卡片", int(record.IconID));
    huodong::putIcon(part("Panel_2"), icon); // centred in the 86 x 86 holder: at (43, 43)
    base::setVisible(part("btn_1"), record.Type == 2);
    base::setText(part("Text_1_1"), mailTimeText(record.Sendtime));
    engine::Node* count = part("Text_1_2");
    base::setText(count, "x" + std::to_string(record.adjunctNum));
    // A single attachment needs no count: 3 shows "x3", while for 1 or 0 the text is set but
    // hidden.
    base::setVisible(count, record.adjunctNum > 1);
    base::setVisible(part("Image_2"), record.Read_Time == 0);
}

mail* mail_item::record() const {
    mail* m = MAIN_PLAYER().mailManager.find(guid_);
    if (!m)
        engine::logInfo(kTag, "a row's mail is no longer in the mailbox; nothing done");
    return m;
}

// Changes the local record at once, without waiting for the server's answer, so a later redraw
// from the same record keeps the unread mark hidden. The result is null when the mail is gone, and
// callers must then send nothing more.
mail* mail_item::markRead() {
    mail* m = record();
    if (!m)
        return nullptr;
    m->Read_Time = 1;
    base::setVisible(part("Image_2"), false);
    msgwire::sendRequest(MSG_C2MS_MAIL_OPEN, msgwire::C2MS_MailGuid{m->guid});
    return m;
}

void mail_item::touchRow() {
    markRead();
}

void mail_item::touchAction() {
    AudioManager::playButton();
    // The open request goes out before the take or delete request for the same mail.
    const mail* m = markRead();
    if (!m)
        return;
    // A mail with an attachment is never deleted from here; its button can only take. Deletion is
    // offered once adjunctNum is 0, with a list holding this one GUID.
    if (m->adjunctNum > 0)
        msgwire::sendRequest(MSG_C2MS_MAIL_TAKE_ATTACHMENT, msgwire::C2MS_MailGuid{m->guid});
    else
        msgwire::sendRequest(MSG_C2MS_MAIL_DEL, msgwire::C2MS_MailDel{{m->guid}});
}

void mail_item::touchReply() {
    AudioManager::playButton();
    const mail* m = markRead();
    if (!m)
        return;
    // The dialog gets the GUID of the sender, not of the mail, because the reply is addressed to
    // the player.
    UIManager::createFriendsMailDialog(Value::record({{"GUID", Value(m->SendGUID)}}));
}

mail_view::mail_view(engine::Node* listArea) {
    list_ = base::needAs<engine::ui::ListView>(listArea, "ListView_1", "mail_view");
    // The row template, loaded once; every row is a clone of its "Panel_1".
    if (engine::NodePtr layout = loadLayoutNode(kRowLayout))
        if (engine::Node* panel = base::need(layout.get(), "Panel_1", "mail_view"))
            template_ = panel->clone();
}

void mail_view::update(const std::vector<const mail*>& records) {
    if (!list_ || !template_)
        return; // the missing part was logged when the list was built
    // The list and rows_ grow and shrink together at the end, so index i means the same row in
    // both. Going from 5 mails to 3 drops the last two rows, and the first three are refilled,
    // possibly with other mails.
    while (rows_.size() < records.size()) {
        auto row = std::make_unique<mail_item>(template_->clone());
        list_->pushBackCustomItem(row->getResourceNode()->shared_from_this());
        rows_.push_back(std::move(row));
    }
    while (rows_.size() > records.size()) {
        // The node leaves the list before its mail_item is destroyed, since the node's touch
        // handlers point at that object.
        list_->removeLastItem();
        rows_.pop_back();
    }
    for (size_t i = 0; i < records.size(); ++i)
        rows_[i]->update(*records[i]);
}

// Searches the rows as last filled, so a mail hidden by the current tab gives null.
mail_item* mail_view::rowOf(const std::string& guid) const {
    for (const auto& r : rows_)
        if (r->guid() == guid)
            return r.get();
    return nullptr;
}

} // namespace app
