// The replies of the login that come after the validation: time synchronisation, the role data's
// scene decision, role creation with random names, the game hints in their order and the world
// boss; every malformed reply changes nothing.
#include "support/LoginFixture.h"

#include <limits>

#include "app/config/ErrorDescribe.h"
#include "app/net/ActivitorMsgs.h"
#include "app/net/LoginMsgs.h"
#include "app/net/RoleMsgs.h"
#include "app/public/catalogues.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"
#include "support/HandWrittenMessage.h"

using namespace logintest;
namespace mw = app::msgwire;

// ---------------------------------------------------------------- time synchronisation

TEST(TimeSync, QuickAnswersSettleAtOnceSlowOnesNeedThreeAgreeingSamples) {
    constexpr int64_t S = 5000; // the server's time in every reply
    struct Case {
        const char* what;
        std::vector<int64_t> delays;
        std::vector<bool> askAgain;
        int64_t serverOffset;         // g_time = serverOffset + S - now after the last reply
        std::vector<int64_t> samples; // left afterwards
    };
    const std::vector<Case> cases = {
        {"no delay", {0}, {false}, 0, {}},
        {"3 s is still quick: half the delay", {3}, {false}, 1, {}},
        {"5, 5, 6 then 4: half their mean, the fourth delay unused", {5, 5, 6, 4}, {true, true, true, false}, 2, {}},
        {"5 then 7 disagree: sampling starts over at 7", {5, 7}, {true, true}, -S, {7}},
        {"restarted sampling settles on its own three", {5, 7, 7, 8, 40}, {true, true, true, true, false}, 3, {}},
        {"a quick answer between slow ones settles and clears", {5, 2}, {true, false}, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app::timeSyncState().times.clear();
        app::g_time = -S; // "unchanged" shows as this
        int64_t now = 1000;
        for (size_t i = 0; i < c.delays.size(); ++i) {
            now += 10;
            EXPECT_EQ(app::applyLoginTime(now - c.delays[i], S, now), c.askAgain[i]) << "reply " << i + 1;
        }
        EXPECT_EQ(app::g_time, c.serverOffset == -S ? -S : S + c.serverOffset - now);
        EXPECT_EQ(app::timeSyncState().times, c.samples);
    }
    app::g_time = 0;
}

TEST(TimeSync, TimesBeyondTheIntegerRangeAreRefusedAndChangeNothing) {
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min(), kMax = std::numeric_limits<int64_t>::max();
    struct Case {
        const char* what;
        int64_t echoed, server, now;
        std::vector<int64_t> samplesBefore;
    };
    const std::vector<Case> cases = {
        {"the smallest client time: now - echoed overflows", kMin, 5000, 1000, {}},
        {"the largest client time: a delay below the smallest", kMax, 5000, -10, {}},
        {"the largest server time: the estimate passes 2^63", 1000, kMax, 1003, {}},
        {"the smallest server time: the offset passes -2^63", 1000, kMin, 1000, {}},
        {"slow samples whose sum overflows", 1000 - kMax / 2, 5000, 1000, {kMax / 2, kMax / 2, kMax / 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app::timeSyncState().times = c.samplesBefore;
        app::g_time = 77;
        engine::LogCapture log(engine::LogLevel::Error);
        EXPECT_FALSE(app::applyLoginTime(c.echoed, c.server, c.now)) << "a refused reply asks for nothing";
        EXPECT_EQ(log.count("time reply refused"), 1u);
        EXPECT_EQ(app::timeSyncState().times, c.samplesBefore);
        EXPECT_EQ(app::g_time, 77);
    }
    app::timeSyncState().times.clear();
    app::g_time = 0;
}

class LoginReplies : public LoginTest {};

TEST_F(LoginReplies, EachLoginSamplesTheTimeAfreshAndSlowRepliesAskAgain) {
    // A link whose replies take 10 s, and samples an earlier login left behind.
    server.route(app::MSG_C2MS_LOGIN_GET_TIME, [this](devserver::Session& s, engine::CRecvMsg& msg) {
        mw::IntRequest t;
        if (!mw::decode(msg, t))
            return;
        s.send(mw::encode(app::MSG_MS2C_LOGIN_TIME, mw::MS2C_LoginTime{t.value - 10, serverClock.load()}));
    });
    app::timeSyncState().times = {5, 5, 5};
    ASSERT_TRUE(loginAndLoad());
    ASSERT_TRUE(runUntil([] { return app::g_time != 0; }));
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(server.waitForRequest("MSG_C2MS_LOGIN_GET_TIME", 1000ms).has_value());
    EXPECT_FALSE(server.waitForRequest("MSG_C2MS_LOGIN_GET_TIME", 50ms).has_value()) << "the fourth reply settled";
    // Three samples of 10: the server's time plus 5, not plus half the old samples' mean.
    EXPECT_NEAR(double(director()->getDeviceTime() + app::g_time), double(serverClock.load() + 5), 1.0);
    EXPECT_TRUE(app::timeSyncState().times.empty());
}

// ---------------------------------------------------------------- field order

namespace {
using testsupport::Field;
using testsupport::written;
void deliver(const engine::CSendMsg& sent) {
    engine::CRecvMsg m = engine::CRecvMsg::fromSend(sent);
    app::MsgHandler handler = app::Msg_Logic().find(m.GetType());
    ASSERT_TRUE(handler) << app::msgName(m.GetType());
    handler(app::gameTcp(), m);
}
} // namespace

// Each reply written field by field from its table of fields, every field a value of its own, and
// decoded by its handler.
TEST_F(LoginReplies, EachReplyReadsTheFieldsOfItsTableInOrder) {
    // The token reply: result; token; user id; with login type 6 the channel user id, with 7 the
    // account name.
    app::model_Login& login = app::Data_Login();
    login.Logic_Operation = 2; // a login-server round only: no game server dialled after it
    struct TokenCase {
        int64_t loginType;
        std::vector<Field> fields;
        std::string qihuID, account;
    };
    for (const TokenCase& c : {TokenCase{0, {0, "tok-0", "100007"}, "", "liubei"},
                               TokenCase{6, {0, "tok-6", "100008", "qh-user"}, "qh-user", "liubei"},
                               TokenCase{7, {0, "tok-7", "100009", "uc-account"}, "", "uc-account"}}) {
        SCOPED_TRACE(c.loginType);
        login.login_type = c.loginType;
        login.account = "liubei";
        login.qihuID.clear();
        deliver(written(app::MSG_LS2C_LOGIN_TOKEN, c.fields));
        EXPECT_EQ(login.token, c.fields[1].text);
        EXPECT_EQ(login.userID, c.fields[2].text);
        EXPECT_EQ(login.qihuID, c.qihuID);
        EXPECT_EQ(login.account, c.account);
    }

    // The time reply: the client time echoed from the request; the server time. Echoed at once,
    // so the server's time stands as it came.
    const int64_t now = director()->getDeviceTime();
    app::g_time = 0;
    deliver(written(app::MSG_MS2C_LOGIN_TIME, {now, now + 100}));
    EXPECT_EQ(app::g_time, 100);

    // The world-boss information: activity id, level, health, maximum health, attack bonus, drum
    // flag, damage, rank, cool-down end (server time), state, attackable-state time, attackable
    // flag, revival batch current, revival batch total.
    deliver(written(app::MSG_MS2C_CAMPAIGN_BOSS_INFO,
                    {102, 40, 41, 42, 43, 44, 45, 46, now + 100 + 10, 47, 48, 49, 50, 51}));
    const app::BossSlot& slot = app::bossManager().data[1];
    EXPECT_EQ((std::array{slot.level, slot.hp, slot.max, slot.isdrum, slot.damage, slot.rank, slot.colddown, slot.state,
                          slot.closetime, slot.atksign, slot.fuhuo1, slot.fuhuo2}),
              (std::array<int64_t, 12>{40, 41, 42, 44, 45, 46, 11, 47, 48, 49, 50, 51}));
    EXPECT_DOUBLE_EQ(slot.atk, 43);
    app::g_time = 0;
}

// ---------------------------------------------------------------- role data at login

TEST_F(LoginReplies, TheRoleDataDecidesWhereTheClientGoes) {
    ASSERT_TRUE(loginAndLoad());
    listen("resumeconnect", "succes");
    struct Case {
        const char* what;
        int64_t roleChosen;
        std::string name;
        bool reconnecting;
        std::vector<std::string> scenes;
        size_t succes;
    };
    const std::vector<Case> cases = {
        {"no role yet", 0, "刘备", false, {app::SCENE_ID_SELECT_HERO}, 0},
        {"an empty name, even while reconnecting", 1, "", true, {app::SCENE_ID_SELECT_HERO}, 0},
        {"a reconnect stays where it is", 1, "刘备", true, {}, 1},
        {"a role: the loading scene", 1, "刘备", false, {app::SCENE_ID_GAMEWORLD_RES_LOADING}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scenes.clear();
        heard.clear();
        engine::UserDefault::getInstance()->deleteValueForKey(app::kGameSaveEntry);
        app::Data_Login().ResumeConnect = c.reconnecting;
        mw::MS2C_RoleDataLogin role;
        role.roleChosen = c.roleChosen;
        role.name = c.name;
        role.guideMark = 1207;
        role.draws = {{1, 100101, 1, 1}, {2, 100102, 0, 5}};
        ASSERT_TRUE(server.push(mw::encode(app::MSG_MS2C_ROLE_DATA_LOGIN, role)));
        ASSERT_TRUE(runUntil([&] { return !scenes.empty() || !heard.empty(); }));
        EXPECT_EQ(scenes, c.scenes);
        EXPECT_EQ(heardCount("resumeconnect_succes"), c.succes);
        EXPECT_EQ(app::NewbieGuideManager().EexecuteMark, 1207);
        EXPECT_EQ(app::NewbieGuideManager().EexecuteStepPos, 7);
        EXPECT_TRUE(engine::UserDefault::getInstance()->hasKey(app::kGameSaveEntry)) << "saved";
    }

    // Cut short: nothing of it is applied.
    scenes.clear();
    app::NewbieGuideManager().takeRoleGuideValue(0);
    engine::LogCapture log(engine::LogLevel::Error);
    engine::CSendMsg cut(app::MSG_MS2C_ROLE_DATA_LOGIN);
    cut.WriteString("{guid}");
    cut.WriteString("刘备");
    cut.WriteInt(1);
    ASSERT_TRUE(server.push(cut));
    ASSERT_TRUE(runUntil([&] { return log.count("MSG_MS2C_ROLE_DATA_LOGIN: malformed message ignored") == 1; }));
    EXPECT_TRUE(scenes.empty());
    EXPECT_EQ(app::NewbieGuideManager().EexecuteMark, 0);
}

TEST_F(LoginReplies, RoleCreationWithRandomNames) {
    listen("models_inithero", "updatename");
    ASSERT_TRUE(loginAndLoad());
    ASSERT_EQ(scenes, std::vector<std::string>{app::SCENE_ID_SELECT_HERO});
    scenes.clear();
    // The role-creation screen asks for names itself once its fade has ended (perhaps already);
    // after its one reply, the replies below are the ones counted.
    director()->advance(2.5);
    ASSERT_TRUE(runUntil([&] { return heardCount("models_inithero_updatename") == 1; }));
    heard.clear();
    app::gameTcp().SendMessage(app::MSG_C2MS_ROLE_GET_RANDOM_NAME, {10});
    ASSERT_TRUE(runUntil([&] { return heardCount("models_inithero_updatename") == 1; }));
    const app::Value names = heard.back().payload.get(1);
    ASSERT_EQ(names.length(), 10u);
    const std::string name = names.get(1).asText();
    EXPECT_FALSE(name.empty());

    app::InviHeroName() = name;
    app::GLOBAL_TOUCH_CONTROL().TounchContrlScheduler(1, app::GlobalTouchControl::CONTROL_TYPE_FOREVER);
    app::gameTcp().SendMessage(app::MSG_C2MS_ROLE_CREATE_ROLE, {100101, name});
    ASSERT_TRUE(runUntil([&] { return !scenes.empty(); }));
    EXPECT_EQ(scenes, std::vector<std::string>{app::SCENE_ID_GAMEWORLD_RES_LOADING});
    ASSERT_TRUE(runUntil([&] {
        const auto lines = server.transcriptLines();
        return std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
                   return l.find("out MSG_MS2C_ROLE_UPDATA_GOLD") != l.npos;
               }) == 1;
    }));

    // A second creation on the same account is refused: its text, and the hold given back.
    const int holds = lockCount();
    app::GLOBAL_TOUCH_CONTROL().TounchContrlScheduler(1, app::GlobalTouchControl::CONTROL_TYPE_FOREVER);
    app::gameTcp().SendMessage(app::MSG_C2MS_ROLE_CREATE_ROLE, {100101, "另一个"});
    ASSERT_TRUE(runUntil([&] { return !testsupport::shownPrompts().empty(); }));
    EXPECT_EQ(testsupport::shownPrompts().back().text, app::getErrorDescribe(app::eRI_ErrorRoleID));
    EXPECT_EQ(lockCount(), std::max(0, holds + 1 - 10));
    EXPECT_EQ(scenes.size(), 1u);

    // No names at all: the event carries an empty list.
    ASSERT_TRUE(server.push(mw::encode(app::MSG_MS2C_RANDOM_NAME_REPLY, mw::MS2C_RandomNames{})));
    ASSERT_TRUE(runUntil([&] { return heardCount("models_inithero_updatename") == 2; }));
    EXPECT_TRUE(heard.back().payload.get(1).isTable());
    EXPECT_EQ(heard.back().payload.get(1).length(), 0u);
}

// ---------------------------------------------------------------- game hints and the world boss

TEST_F(LoginReplies, TheHintFlagsReachTheirTipIdsInWireOrder) {
    ASSERT_TRUE(loginAndLoad());
    listen("model_tipManager", "tipStateChange");
    app::model_tipManager& tips = app::GAME_MODEL().getTipManager();
    tips.setTipState("zb_gh", 1); // a client-side flag
    heard.clear();

    // Neither symmetric nor periodic, so that a shifted or reversed reading shows.
    const std::array<int64_t, 19> flags = {1, 1, 0, 1, 0, 0, 0, 1, 1, 0, 1, 1, 1, 0, 0, 1, 0, 0, 0};
    loginGame->setHintFlags(flags);
    app::gameTcp().SendMessage(app::MSG_C2MS_GET_GAME_HINT);
    ASSERT_TRUE(runUntil([&] { return heardCount("model_tipManager_tipStateChange") == 1; }));
    // The wire order of the flags, written out here rather than taken from the code under test.
    const char* const order[19] = {"qy_tsym", "qy_fc",        "rl_sxcs",       "gy_wyb",    "jt_jgcs",
                                   "jt_sq",   "sd_mf_wj_zm",  "jjc_csym",      "gtzt_jllq", "gtzt_boss_jgcs",
                                   "hd_cs",   "hd_worldBoss", "fl_vip_lb",     "fl_bj",     "hd_qd",
                                   "rw_wc",   "hy_sq",        "yj_noReadMail", "fl_yk"};
    for (size_t i = 0; i < flags.size(); ++i)
        EXPECT_EQ(tips.getTipState(order[i]), flags[i]) << order[i];
    EXPECT_EQ(tips.tips().size(), 24u);
    EXPECT_EQ(tips.getTipState("zb_gh"), 1) << "client-side flags untouched";

    loginGame->setHintFlags({});
    app::gameTcp().SendMessage(app::MSG_C2MS_GET_GAME_HINT);
    ASSERT_TRUE(runUntil([&] { return heardCount("model_tipManager_tipStateChange") == 2; }));
    for (std::string_view id : mw::kGameHintTipIds)
        EXPECT_EQ(tips.getTipState(id), 0) << id;
    EXPECT_EQ(tips.getTipState("zb_gh"), 1);

    // Eighteen flags: refused whole.
    engine::LogCapture log(engine::LogLevel::Error);
    engine::CSendMsg shorter(app::MSG_MS2C_GAME_HINT);
    for (int i = 0; i < 18; ++i)
        shorter.WriteInt(1);
    ASSERT_TRUE(server.push(shorter));
    ASSERT_TRUE(runUntil([&] { return log.count("MSG_MS2C_GAME_HINT: malformed message ignored") == 1; }));
    EXPECT_EQ(heardCount("model_tipManager_tipStateChange"), 2u);
    EXPECT_EQ(tips.getTipState("qy_tsym"), 0);
}

TEST_F(LoginReplies, BossInformationFillsItsSlotWithTheCoolDownLeft) {
    ASSERT_TRUE(loginAndLoad());
    listen("netMsg", std::to_string(app::MSG_MS2C_CAMPAIGN_BOSS_INFO));
    app::g_time = 30; // the server runs 30 s ahead
    struct Case {
        const char* what;
        int64_t id;
        int64_t coolDownFromServerNow;
        int slot;            // 0: no slot written
        int64_t colddown;    // stored
        int64_t sentEnd = 0; // the cool-down end sent when not 0, else the server's now + the above
    };
    for (const Case& c :
         {Case{"ends 10 s after the server's now", 101, 10, 1, 11}, Case{"ended already", 104, -5, 4, -1},
          Case{"the same id again overwrites", 101, 0, 1, -1}, Case{"id 105 names no slot", 105, 10, 0, 0},
          Case{"id 100 is no boss", 100, 10, 0, 0},
          Case{"an end the clock cannot be taken from", 102, 0, 0, 0, std::numeric_limits<int64_t>::min()}}) {
        SCOPED_TRACE(c.what);
        heard.clear();
        engine::LogCapture log(engine::LogLevel::Warn);
        mw::MS2C_CampaignBossInfo info;
        info.activityId = c.id;
        info.level = 40;
        info.hp = 123;
        info.colddownEnd = c.sentEnd ? c.sentEnd : director()->getDeviceTime() + app::g_time + c.coolDownFromServerNow;
        info.fuhuo2 = 3;
        ASSERT_TRUE(server.push(mw::encode(app::MSG_MS2C_CAMPAIGN_BOSS_INFO, info)));
        if (c.slot == 0) {
            ASSERT_TRUE(runUntil([&] { return log.count("ignored") == 1; }));
            EXPECT_TRUE(heard.empty());
            continue;
        }
        ASSERT_TRUE(runUntil([&] { return !heard.empty(); }));
        const app::BossSlot& slot = app::bossManager().data[size_t(c.slot - 1)];
        EXPECT_EQ(slot.colddown, c.colddown);
        EXPECT_EQ(slot.level, 40);
        EXPECT_EQ(slot.hp, 123);
        EXPECT_EQ(slot.fuhuo2, 3);
        EXPECT_EQ(heard.back().payload.get("k").asInt(), c.id);
    }
    EXPECT_EQ(app::bossManager().data[1].level, 99) << "slots 2 and 3 keep their defaults";
    EXPECT_EQ(app::bossManager().data[2].level, 99);
    app::g_time = 0;
}
