#pragma once
// The mail manager: the player's mailbox, mail GUID -> mail. Made with the player root, before
// any login, and kept for the process; each mailbox reply replaces it whole.
#include <cstdint>
#include <map>
#include <string>

namespace app {

struct mail {
    std::string guid;
    int64_t Type = 1; // 1 system mail, 2 a player's
    std::string Title, Content;
    int64_t adjunctType = 0, adjunctID = 0;
    std::string goodsIcon;
    int64_t adjunctNum = 0;
    int64_t Sendtime = 60;
    int64_t Read_Time = 0;
    std::string SendGUID, SendName;
    int64_t IconID = 0, adjunctGrade = 0;
};

class model_mailManager {
public:
    void addMail(mail m) { data[m.guid] = std::move(m); }
    void removeMail(const std::string& guid) { data.erase(guid); }
    void CleanMail() { data.clear(); }
    void SetReadMark(const std::string& guid, int64_t time, bool taken) {
        auto it = data.find(guid);
        if (it == data.end())
            return;
        it->second.Read_Time = time;
        if (taken) {
            it->second.adjunctNum = 0;
            it->second.adjunctType = 0;
        }
    }
    std::map<std::string, mail> data;
};

} // namespace app
