#pragma once
// The mailbox on the wire (MSG_MS2C_MAIL_DATA). The development server encodes the same structs.
#include <cstdint>
#include <string>
#include <vector>

#include "app/net/MsgArchive.h"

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

} // namespace app::msgwire
