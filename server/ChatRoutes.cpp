/*
 * Runs the world chat on the server's message routes. The constructor installs two handlers: one
 * puts a session's id into a shared member set and greets it, the other checks a typed line and
 * sends it on to that set. A line is taken only from a session that entered the room before and
 * has a created role. The mutex guards the set and is released before anything is sent. Members
 * whose connection has gone are noticed when a push to them fails, and are taken out then.
 */
#include "server/ChatRoutes.h"

#include <vector>

#include "app/net/ChatMsgs.h"
#include "app/public/msg_c2s.h"
#include "app/public/msg_s2c.h"
#include "engine/base/Log.h"
#include "server/LoginGame.h"

namespace devserver {

namespace mw = app::msgwire;

namespace {
constexpr const char* kTag = "devserver.chat";
}

std::string chatGreeting(const std::string& roleName) {
    return "欢迎" + roleName + "来到三国世界！";
}

bool isUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        size_t n = 0;
        uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            n = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            n = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            n = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // i + n is the index of the sequence's last byte, so a sequence cut short by the end of
        // the text is refused before a byte past it is read.
        if (i + n >= s.size())
            return false;
        for (size_t k = 1; k <= n; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80)
                return false;
            // Each continuation byte adds six bits: C3 A9 starts with cp = 3 and gives (3 << 6) |
            // 0x29 = 0xE9.
            cp = (cp << 6) | (d & 0x3F);
        }
        static constexpr uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        // The lead byte tests alone let too much through, so the value decides: C0 80 gives 0,
        // below kMin[1] = 0x80, and F5 80 80 80 gives 0x140000, above the last code point.
        if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += n + 1;
    }
    return true;
}

ChatRoutes::ChatRoutes(DevServer& server, LoginGame& login) : server_(server), login_(login) {
    server.route(app::MSG_C2MS_INSAID_CHAT_ROOM, [this](Session& s, CRecvMsg& msg) {
        mw::C2MS_InsaidChatRoom req;
        if (!mw::decode(msg, req)) {
            engine::logWarn(kTag, "room entry without its room number; refused");
            return;
        }
        const std::string user = login_.userOf(s);
        // An empty user id skips the look-up and is refused together with an unknown account or a
        // role not yet created.
        const auto account = user.empty() ? std::nullopt : login_.accounts().find(user);
        if (!account || !account->role.created) {
            engine::logWarn(kTag, "room entry from a connection without a role; refused");
            return;
        }
        {
            std::lock_guard lock(mutex_);
            room_.insert(s.id());
        }
        s.send(CSendMsg(app::MSG_MS2C_INSAID_CHAT_ROOM));
        s.send(mw::encode(app::MSG_MS2C_SEND_WORLD_CHAT,
                          mw::MS2C_SendWorldChat{0, kChatRobotName, 0, chatGreeting(account->role.name)}));
    });
    server.route(app::MSG_C2MS_SEND_WORLD_CHAT, [this](Session& s, CRecvMsg& msg) {
        mw::C2MS_SendWorldChat req;
        if (!mw::decode(msg, req)) {
            engine::logWarn(kTag, "chat line without its text; refused");
            return;
        }
        const std::string user = login_.userOf(s);
        const auto account = user.empty() ? std::nullopt : login_.accounts().find(user);
        std::vector<uint64_t> members;
        {
            std::lock_guard lock(mutex_);
            if (!room_.count(s.id()) || !account || !account->role.created) {
                engine::logWarn(kTag, "chat line from a connection outside the room; refused");
                return;
            }
            // A copy of the ids lets the sends below run without the lock; a session that enters
            // after this point does not get the line.
            members.assign(room_.begin(), room_.end());
        }
        if (req.text.size() > kChatLineLimit || !isUtf8(req.text)) {
            engine::logWarn(kTag, "chat line of ", req.text.size(), " bytes from ", account->role.name,
                            req.text.size() > kChatLineLimit ? " is too long" : " is not UTF-8", "; refused");
            return;
        }
        const CSendMsg line =
            mw::encode(app::MSG_MS2C_SEND_WORLD_CHAT,
                       mw::MS2C_SendWorldChat{0, account->role.name, account->role.idle.vip, req.text});
        std::vector<uint64_t> gone;
        // The sender's copy goes straight to its session, the others are queued for the server's
        // loop. A false from pushTo means that the connection is no longer listed as open.
        for (uint64_t id : members)
            if (id == s.id())
                s.send(line);
            else if (!server_.pushTo(id, line))
                gone.push_back(id);
        std::lock_guard lock(mutex_);
        for (uint64_t id : gone)
            room_.erase(id);
    });
}

size_t ChatRoutes::members() const {
    std::lock_guard lock(mutex_);
    return room_.size();
}

} // namespace devserver
