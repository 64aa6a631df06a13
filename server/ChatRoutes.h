#pragma once
// The development server's world chat: the room entry answered with its reply and remembered per
// session, a typed line sent to every session in the room (the sender's too) with the sender's
// role name and VIP level, and a robot that greets each entering session with one line. A line
// over kChatLineLimit bytes, or one that is not UTF-8, is refused and logged.
//
//   devserver::LoginGame login(server, {});
//   devserver::ChatRoutes chat(server, login);   // routes installed
#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

#include "server/DevServer.h"

namespace devserver {

class LoginGame;

inline constexpr size_t kChatLineLimit = 256;
inline constexpr const char* kChatRobotName = "小乔";
// The robot's greeting to a role entering the room.
std::string chatGreeting(const std::string& roleName);
// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates, at most U+10FFFF).
bool isUtf8(std::string_view bytes);

class ChatRoutes {
public:
    ChatRoutes(DevServer& server, LoginGame& login);
    ChatRoutes(const ChatRoutes&) = delete;
    ChatRoutes& operator=(const ChatRoutes&) = delete;
    // Sessions in the room (closed ones leave at the next line sent).
    size_t members() const;

private:
    DevServer& server_;
    LoginGame& login_;
    mutable std::mutex mutex_;
    std::set<uint64_t> room_;
};

} // namespace devserver
