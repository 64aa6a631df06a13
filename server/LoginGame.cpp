#include "server/LoginGame.h"

#include <algorithm>
#include <chrono>
#include <iterator>

#include "app/net/ActivitorMsgs.h"
#include "app/net/LoginMsgs.h"
#include "app/net/RoleMsgs.h"
#include "app/public/catalogues.h"
#include "engine/base/Log.h"

namespace devserver {

namespace {
namespace mw = app::msgwire;
using engine::CRecvMsg;
using engine::CSendMsg;
constexpr const char* kTag = "devserver";
constexpr const char* kNullGuid = "{00000000-0000-0000-0000-000000000000}";
constexpr int64_t kMaxNamesAsked = 50;
constexpr size_t kMaxNameBytes = 36;
constexpr size_t kMaxChannelIdBytes = 256;

void reply(Session& s, MsgId id, int64_t result) {
    s.send(mw::encode(id, mw::ResultReply{result}));
}

// A message of whole numbers only.
CSendMsg ints(MsgId id, std::initializer_list<int64_t> values) {
    CSendMsg m(id);
    for (int64_t v : values)
        m.WriteInt(v);
    return m;
}

// The team data in its empty form: five teams of formation 1, every position empty.
CSendMsg emptyTeams() {
    CSendMsg m(app::MSG_MS2C_TEAM_DATA);
    for (int team = 0; team < 5; ++team) {
        m.WriteInt(1);
        for (int pos = 0; pos < 12; ++pos) {
            m.WriteString(kNullGuid);
            m.WriteInt(0);
            for (int slot = 0; slot < 4; ++slot)
                m.WriteString(kNullGuid);
        }
    }
    return m;
}

std::string randomName(int64_t n) {
    static const char* surnames[] = {"赵", "钱", "孙", "李", "周", "吴", "郑", "王", "冯", "陈", "褚", "卫"};
    static const char* given[] = {"子龙", "孟德", "云长", "翼德", "公瑾", "伯符", "仲谋", "奉孝", "文远", "元让"};
    constexpr int64_t s = std::size(surnames), g = std::size(given);
    return std::string(surnames[n % s]) + given[(n / s) % g] + (n >= s * g ? std::to_string(n / (s * g)) : "");
}
} // namespace

LoginGame::LoginGame(DevServer& server, LoginGameOptions options)
    : options_(std::move(options)), accounts_(options_.stateFile) {
    app::loadCatalogues(); // the routes are stored under the catalogue's ids
    if (!options_.serverClock) {
        options_.serverClock = [] {
            return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
        };
    }
    installLoginServer(server);
    installGameServer(server);
}

std::string LoginGame::acceptedVersion() const {
    return std::string(kInstalledVersion) + "." +
           (options_.resourceVersion.empty() ? std::string(kNoResourceVersion) : options_.resourceVersion);
}

void LoginGame::setHintFlags(const std::array<int64_t, 19>& flags) {
    std::lock_guard lock(mutex_);
    hintFlags_ = flags;
}

std::string LoginGame::userOf(const Session& s) const {
    std::lock_guard lock(mutex_);
    auto it = sessions_.find(s.id());
    return it == sessions_.end() ? std::string() : it->second;
}

// ---------------------------------------------------------------- login server

void LoginGame::installLoginServer(DevServer& server) {
    server.route(app::MSG_C2LS_LOGIN_ValidateInfo, [this](Session& s, CRecvMsg& msg) {
        mw::C2LS_LoginValidateInfo v;
        if (!mw::decode(msg, v))
            return s.close();
        mw::LS2C_LoginToken out;
        out.loginType = v.login_type;
        std::optional<std::string> user;
        int result = engine::eLET_LoginNoError;
        auto channel = [&](const char* prefix, const std::string& id) {
            if (id.empty() || id.size() > kMaxChannelIdBytes)
                result = engine::eLET_NoAccount;
            else
                user = accounts_.channelAccount(prefix + id);
        };
        if (v.login_type == 0)
            user = accounts_.checkPassword(v.account, v.password, result);
        else if (v.login_type == 6)
            channel("360:", v.token);
        else if (v.login_type == 7)
            channel("uc:", v.token);
        else if (v.login_type == 4)
            channel("dl:", v.token.empty() ? std::string() : v.menberid);
        else
            channel("phone:", v.phoneGuid);
        out.result = user ? engine::eLET_LoginNoError : result;
        if (user) {
            out.userID = *user;
            out.token = accounts_.issueToken(*user);
            if (v.login_type == 6)
                out.channelField = "qh" + *user;
            if (v.login_type == 7)
                out.channelField = accounts_.find(*user)->name;
        }
        engine::logInfo(kTag, "login type ", v.login_type, ": result ", out.result);
        s.send(mw::encode(app::MSG_LS2C_LOGIN_TOKEN, out));
    });
    server.route(app::MSG_C2LS_LOGIN_Register, [this](Session& s, CRecvMsg& msg) {
        mw::C2LS_LoginRegister r;
        if (!mw::decode(msg, r))
            return s.close();
        reply(s, app::MSG_LS2C_LOGIN_Register, accounts_.registerAccount(r.account, r.password));
    });
}

// ---------------------------------------------------------------- game server

void LoginGame::installGameServer(DevServer& server) {
    server.route(app::MSG_C2MS_LOGIN_ValidateInfo, [this](Session& s, CRecvMsg& msg) {
        mw::C2MS_LoginValidateInfo v;
        if (!mw::decode(msg, v))
            return s.close();
        std::optional<Account> account = accounts_.find(v.userID);
        if (!account || !accounts_.tokenMatches(v.userID, v.token))
            return reply(s, app::MSG_MS2C_LOGIN_ValidateInfo, engine::eLET_LoginOutTime);
        if (!options_.anyVersion && v.version != acceptedVersion()) {
            engine::logInfo(kTag, "version ", v.version, " refused; ", acceptedVersion(), " expected");
            return reply(s, app::MSG_MS2C_LOGIN_ValidateInfo, engine::eLET_VersionErr);
        }
        {
            std::lock_guard lock(mutex_);
            sessions_[s.id()] = v.userID;
        }
        reply(s, app::MSG_MS2C_LOGIN_ValidateInfo, engine::eLET_LoginNoError);
        const Role& r = account->role;
        mw::MS2C_RoleDataLogin data;
        data.roleChosen = r.created ? 1 : 0;
        data.guid = r.created ? r.guid : kNullGuid;
        data.name = r.name;
        data.numId = r.numId;
        data.gold = r.gold;
        data.yuanBao = r.yuanBao;
        data.level = r.created ? r.level : 0;
        data.exp = r.exp;
        data.guildGuid = kNullGuid;
        data.guideMark = r.guideMark;
        s.send(mw::encode(app::MSG_MS2C_ROLE_DATA_LOGIN, data));
    });
    server.route(app::MSG_C2MS_ROLE_GET_RANDOM_NAME, [this](Session& s, CRecvMsg& msg) {
        mw::IntRequest want;
        if (!mw::decode(msg, want))
            return s.close();
        mw::MS2C_RandomNames names;
        std::lock_guard lock(mutex_);
        for (int64_t i = 0; i < std::clamp<int64_t>(want.value, 0, kMaxNamesAsked); ++i) {
            std::string name;
            do
                name = randomName(nextName_++);
            while (accounts_.roleNameTaken(name));
            names.names.push_back(std::move(name));
        }
        s.send(mw::encode(app::MSG_MS2C_RANDOM_NAME_REPLY, names));
    });
    server.route(app::MSG_C2MS_ROLE_CREATE_ROLE, [this](Session& s, CRecvMsg& msg) {
        mw::C2MS_CreateRole c;
        if (!mw::decode(msg, c))
            return s.close();
        const std::string user = userOf(s);
        std::optional<Account> account = user.empty() ? std::nullopt : accounts_.find(user);
        if (!account || account->role.created || c.heroTemplateId <= 0)
            return reply(s, app::MSG_MS2C_CREATE_ROLE_REPLY, app::eRI_ErrorRoleID);
        if (c.name.empty() || c.name.size() > kMaxNameBytes)
            return reply(s, app::MSG_MS2C_CREATE_ROLE_REPLY, app::eRI_IllegalName);
        if (accounts_.roleNameTaken(c.name))
            return reply(s, app::MSG_MS2C_CREATE_ROLE_REPLY, app::eRI_ReName);
        Role r;
        r.created = true;
        r.name = c.name;
        r.heroTemplateId = c.heroTemplateId;
        r.numId = std::stoll(user);
        r.guid = "{" + user + "-0000-0000-0000-000000000001}";
        r.level = kNewRoleLevel;
        r.gold = kNewRoleSilver;
        accounts_.setRole(user, r);
        reply(s, app::MSG_MS2C_CREATE_ROLE_REPLY, app::eRI_Success);
        // The client goes from this reply to the loading scene; a second role data would enter it
        // twice, so the new values arrive as updates.
        s.send(mw::encode(app::MSG_MS2C_ROLE_UPDATA_LEVEL, mw::RoleValue{r.level}));
        s.send(mw::encode(app::MSG_MS2C_ROLE_UPDATA_EXP, mw::RoleValue{r.exp}));
        s.send(mw::encode(app::MSG_MS2C_ROLE_UPDATA_GOLD, mw::RoleValue{r.gold}));
    });
    server.route(app::MSG_C2MS_HEARTBEAT, [this](Session& s, CRecvMsg&) {
        if (answerHeartbeats_)
            s.send(CSendMsg(app::MSG_MS2C_HEARTBEAT_RE));
    });
    server.route(app::MSG_C2MS_LOGIN_GET_TIME, [this](Session& s, CRecvMsg& msg) {
        mw::IntRequest t;
        if (!mw::decode(msg, t))
            return s.close();
        s.send(mw::encode(app::MSG_MS2C_LOGIN_TIME, mw::MS2C_LoginTime{t.value, options_.serverClock()}));
    });
    server.route(app::MSG_C2MS_GET_GAME_HINT, [this](Session& s, CRecvMsg&) {
        mw::MS2C_GameHint hint;
        {
            std::lock_guard lock(mutex_);
            hint.flags = hintFlags_;
        }
        s.send(mw::encode(app::MSG_MS2C_GAME_HINT, hint));
    });

    // The initial data requests, in their empty forms.
    server.route(app::MSG_C2MS_GET_BACKPACK, [](Session& s, CRecvMsg&) { s.send(ints(app::MSG_MS2C_BACKPACK, {0})); });
    server.route(app::MSG_C2MS_ITEMS_GET, [](Session& s, CRecvMsg&) { s.send(ints(app::MSG_MS2C_ITEMS_DATA, {0})); });
    server.route(app::MSG_C2MS_GET_WAR_DATA, [](Session& s, CRecvMsg&) {
        s.send(ints(app::MSG_MS2C_WAR_DATA_UPDATE, {0, 0}));
    });
    server.route(app::MSG_C2MS_GET_TEAM_DATA, [](Session& s, CRecvMsg&) { s.send(emptyTeams()); });
    server.route(app::MSG_C2MS_VIP_GET_INFO, [](Session& s, CRecvMsg&) {
        // level, experience, recharge total, no packs, ten purchase counts, no double bonuses
        s.send(ints(app::MSG_MS2C_VIP_INFO, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    });
    server.route(app::MSG_C2MS_EQUIPS_GETLIST, [](Session& s, CRecvMsg&) {
        s.send(ints(app::MSG_MS2C_EQUIPS_LIST, {0, 0}));
    });
    server.route(app::MSG_C2MS_INTERACT_INIT,
                 [](Session& s, CRecvMsg&) { s.send(ints(app::MSG_MS2C_INTERACT_INIT, {0})); });
    // MSG_C2MS_WAR_GET_COMBAT_DATA is answered with an idle battle record by the battle routes
    // (routeBattles), which a server that fights installs beside these.
    server.route(app::MSG_C2MS_INIT_END, [](Session& s, CRecvMsg&) { s.send(CSendMsg(app::MSG_MS2C_INIT_RETURN)); });
}

} // namespace devserver
