#pragma once
// The messages of the login: the login server's validation and registration with their replies,
// the game server's validation, the end of the initial batch, role creation, random names, the
// heartbeat and the time request. The client decodes the replies with these structs and builds
// its requests from them; the development server decodes the requests and encodes the replies.
#include <cstdint>
#include <string>
#include <vector>

#include "app/net/MsgArchive.h"

namespace app::msgwire {

// The client version the login-server validation carries.
inline constexpr int64_t kClientVersion = 10006;
// Third field of the login-server validation: the login server expects it and the client sends
// it unchanged.
inline constexpr int64_t kValidateConstant = 10000;

// MSG_C2LS_LOGIN_ValidateInfo: the layout depends on the login type, its first field.
struct C2LS_LoginValidateInfo {
    int64_t login_type = 0;
    int64_t version = kClientVersion;
    int64_t constant = kValidateConstant;
    std::string account, password; // type 0, the player's own account
    std::string menberid;          // type 4, with the token
    std::string token;             // types 4, 6 and 7, from the host's channel login
    std::string phoneGuid;         // every other type: the phone login

    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(login_type);
        ar.value(version);
        ar.value(constant);
        if (login_type == 0) {
            ar.value(account);
            ar.value(password);
        } else if (login_type == 6 || login_type == 7) {
            ar.value(token);
        } else if (login_type == 4) {
            ar.value(menberid);
            ar.value(token);
        } else {
            ar.value(phoneGuid);
        }
    }
};

// MSG_C2LS_LOGIN_Register.
struct C2LS_LoginRegister {
    std::string account, password;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(account);
        ar.value(password);
    }
};

// MSG_LS2C_LOGIN_TOKEN. `loginType` is context, not on the wire: the login type the validation
// was sent with decides whether a fourth field follows (the 360 user id for 6, the account
// name for 7).
struct LS2C_LoginToken {
    int64_t loginType = 0;
    int64_t result = 0;
    std::string token, userID;
    std::string channelField; // qihuID (type 6) or the account name (type 7)

    bool hasChannelField() const { return loginType == 6 || loginType == 7; }
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(result);
        if (result != engine::eLET_LoginNoError)
            return;
        ar.value(token);
        ar.value(userID);
        if (hasChannelField())
            ar.value(channelField);
    }
};

// A reply that is one result code: MSG_LS2C_LOGIN_Register, MSG_MS2C_LOGIN_ValidateInfo,
// MSG_MS2C_CREATE_ROLE_REPLY.
struct ResultReply {
    int64_t result = 0;
    template <typename Ar> void Serialize(Ar& ar) { ar.value(result); }
};

// MSG_C2MS_LOGIN_ValidateInfo.
struct C2MS_LoginValidateInfo {
    std::string userID, token, version;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(userID);
        ar.value(token);
        ar.value(version);
    }
};

// MSG_C2MS_ROLE_CREATE_ROLE.
struct C2MS_CreateRole {
    int64_t heroTemplateId = 0;
    std::string name;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(heroTemplateId);
        ar.value(name);
    }
};

// A request of one integer: MSG_C2MS_ROLE_GET_RANDOM_NAME (names wanted),
// MSG_C2MS_LOGIN_GET_TIME (the client's clock), MSG_C2MS_WAR_GET_COMBAT_DATA (idle level key).
struct IntRequest {
    int64_t value = 0;
    template <typename Ar> void Serialize(Ar& ar) { ar.value(value); }
};

// MSG_MS2C_RANDOM_NAME_REPLY: a count, then that many names.
struct MS2C_RandomNames {
    std::vector<std::string> names;
    template <typename Ar> void Serialize(Ar& ar) { ar.list(names); }
};

// MSG_MS2C_LOGIN_TIME: the client time echoed from the request, and the server's time.
struct MS2C_LoginTime {
    int64_t clientTime = 0;
    int64_t serverTime = 0;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(clientTime);
        ar.value(serverTime);
    }
};

// A message without fields: MSG_MS2C_INIT_RETURN, MSG_MS2C_HEARTBEAT_RE, the empty requests.
struct NoFields {
    template <typename Ar> void Serialize(Ar&) {}
};

} // namespace app::msgwire
