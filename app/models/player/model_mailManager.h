#pragma once
// The mail manager: the player's mailbox, mail GUID -> mail. Made with the player root, before
// any login, and kept for the process; each mailbox reply replaces it whole. It hears the take and
// delete outcomes (("netMsg", the reply's id as text, {guid})) for its whole life: a taken
// attachment marks the mail read at the device time and clears its attachment, then fires
// ("model_mailManager", "refreshlist") and "refreshdialog"; a deletion removes the mail, then
// fires "refreshlist". A GUID the mailbox lacks changes nothing, and the events still fire.
#include <cstdint>
#include <map>
#include <string>

#include "app/commonLib/GlobalEvent.h"

namespace engine {
class EventDispatcher;
}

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
    // Registers the two outcome listeners; throws when the message catalogue is not loaded yet.
    model_mailManager();
    ~model_mailManager();
    model_mailManager(const model_mailManager&) = delete;
    model_mailManager& operator=(const model_mailManager&) = delete;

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
    // The record of `guid`; null when the mailbox lacks it.
    mail* find(const std::string& guid) {
        auto it = data.find(guid);
        return it == data.end() ? nullptr : &it->second;
    }
    std::map<std::string, mail> data;

private:
    GlobalEventListenerMap listeners_;
    engine::EventDispatcher* registeredOn_ = nullptr;
};

} // namespace app
