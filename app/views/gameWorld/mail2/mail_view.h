#pragma once
// The mail screen's list (`mail_view`) over the list area's "ListView_1", and its rows
// (`mail_item`), each cloned from the row template's "Panel_1". A row shows a mail's sender, text,
// send time, unread mark, attachment count and icon, the reply button for a player's mail and the
// take-or-delete button. A row keeps its mail's GUID, not the record: when it acts it finds the
// record in the mailbox (a newer mailbox reply replaces the records under an older screen), and a
// GUID no longer there does nothing. Every action first marks the mail read (Read_Time 1, the mark
// hidden, MSG_C2MS_MAIL_OPEN {guid}), also for a mail read before.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/models/player/model_mailManager.h"
#include "engine/core/Node.h"

namespace engine::ui {
class ListView;
}

namespace app {

// "时间:" and the local date and time of `unixSeconds`, the month and day unpadded
// ("时间:2015-9-3 08:05:09").
std::string mailTimeText(int64_t unixSeconds);

class mail_item {
public:
    explicit mail_item(engine::NodePtr row);
    mail_item(const mail_item&) = delete;
    mail_item& operator=(const mail_item&) = delete;
    engine::Node* getResourceNode() const { return row_.get(); }
    void update(const mail& record);
    const std::string& guid() const { return guid_; }
    engine::Node* part(const char* name) const;

    // The row's actions, as its taps run them.
    void touchRow();
    void touchAction(); // btn_2: take the attachment or delete the mail
    void touchReply();  // btn_1: answer a player's mail

private:
    // The record in the mailbox; null (logged) when the mailbox no longer holds it.
    mail* record() const;
    mail* markRead();

    engine::NodePtr row_;
    std::string guid_;
};

class mail_view {
public:
    explicit mail_view(engine::Node* listArea);
    // Grows or shrinks the rows (a pool: rows stay for the next redraw) and fills row i with mail i.
    void update(const std::vector<const mail*>& records);
    size_t rowCount() const { return rows_.size(); }
    mail_item* row(size_t i) const { return i < rows_.size() ? rows_[i].get() : nullptr; }
    mail_item* rowOf(const std::string& guid) const;
    engine::ui::ListView* list() const { return list_; }

private:
    engine::ui::ListView* list_ = nullptr;
    engine::NodePtr template_;
    std::vector<std::unique_ptr<mail_item>> rows_;
};

} // namespace app
