#pragma once
// The mail family on the wire: the mailbox (MSG_MS2C_MAIL_DATA), the take and delete outcomes and
// the requests the mail screen sends. The development server encodes and reads the same structs.
#include <cstdint>
#include <string>
#include <vector>

#include "app/net/MsgArchive.h"
#include "app/public/info_code.h"

namespace app::msgwire {

// One mail: GUID, read time (0 unread), sender GUID (the empty GUID for a system mail), sender
// name, sender icon, attachment kind, template id, level and count, send time, text.
struct MailRecord {
    std::string guid;
    int64_t readTime = 0;
    std::string sendGuid, sendName;
    int64_t iconId = 0, adjunctType = 0, adjunctId = 0, adjunctGrade = 0, adjunctNum = 0, sendTime = 0;
    std::string content;
    bool operator==(const MailRecord&) const = default;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(guid);
        ar.value(readTime);
        ar.value(sendGuid);
        ar.value(sendName);
        for (int64_t* f : {&iconId, &adjunctType, &adjunctId, &adjunctGrade, &adjunctNum, &sendTime})
            ar.value(*f);
        ar.value(content);
    }
};

// MSG_MS2C_MAIL_DATA: a count, then that many mails.
struct MS2C_MailData {
    std::vector<MailRecord> mails;
    template <typename Ar> void Serialize(Ar& ar) { ar.list(mails, 11); }
};

// MSG_MS2C_MAIL_TAKE_ATTACHMENT_RE and MSG_MS2C_MAIL_DEL_RE: a result code, then, on
// eMail_Success only, the mail's GUID.
struct MS2C_MailOutcome {
    int64_t result = 0;
    std::string guid;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(result);
        if (result == app::eMail_Success)
            ar.value(guid);
    }
};

// MSG_C2MS_MAIL_OPEN and MSG_C2MS_MAIL_TAKE_ATTACHMENT: the mail's GUID.
struct C2MS_MailGuid {
    std::string guid;
    template <typename Ar> void Serialize(Ar& ar) { ar.value(guid); }
};

// MSG_C2MS_MAIL_DEL: a count, then that many mail GUIDs.
struct C2MS_MailDel {
    std::vector<std::string> guids;
    template <typename Ar> void Serialize(Ar& ar) { ar.list(guids, 1); }
};

} // namespace app::msgwire
