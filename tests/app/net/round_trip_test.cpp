// The client's connection against the in-process development server over a real socket:
// requests arrive with their typed fields, replies and pushes reach the handlers registered in
// Msg_Logic, and neither side's log or transcript shows a password or a token.
#include <gtest/gtest.h>

#include <algorithm>

#include "NetFixture.h"
#include "app/models/Data_Login.h"
#include "engine/base/Log.h"

using namespace apptest;
using devserver::Side;

namespace {

// A reply decoded whole before anything is applied.
struct SkillUpgradeReply {
    int64_t result = 0;
    std::string guid;
    // Both fields are read before the message is tested, so a short reply returns false after the
    // members may have been written. The handler therefore decodes into a local and keeps it only
    // on success.
    bool decode(engine::CRecvMsg& m) {
        result = m.ReadIntData();
        guid = m.ReadString();
        return !m.isBad();
    }
};

// Compares whole lines, so session number, direction, spacing and field types must all match.
bool hasLine(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

} // namespace

class RoundTrip : public NetTest {};

TEST_F(RoundTrip, ARequestItsReplyAndAPushBetweenGameTcpAndTheDevelopmentServer) {
    // The route reads only the GUID and echoes it; the other arguments are checked through the
    // transcript.
    server.route(app::MSG_C2MS_HERO_UPGRADE_SKILL, [](devserver::Session& session, engine::CRecvMsg& msg) {
        const std::string guid = msg.ReadString();
        engine::CSendMsg reply(app::MSG_MS2C_HERO_UPGRADE_SKILL_RE);
        reply.WriteInt(app::eHUE_Success);
        reply.WriteString(guid);
        session.send(reply);
    });
    std::vector<SkillUpgradeReply> replies;
    std::vector<int64_t> gold;
    app::Msg_Logic().registerHandler(app::MSG_MS2C_HERO_UPGRADE_SKILL_RE, [&](app::SocketTcp&, engine::CRecvMsg& m) {
        SkillUpgradeReply r;
        if (r.decode(m))
            replies.push_back(r);
    });
    app::Msg_Logic().registerHandler(app::MSG_MS2C_ROLE_UPDATA_GOLD,
                                     [&](app::SocketTcp&, engine::CRecvMsg& m) { gold.push_back(m.ReadIntData()); });

    engine::LogCapture clientLog(engine::LogLevel::Debug);
    ASSERT_TRUE(connectToGame());
    // The mix of types shows how arguments become fields. By the transcript line expected below,
    // 12.5 travels as a float, -12.5 is cut to the int -12, and the trailing true adds no field.
    app::gameTcp().SendMessage(app::MSG_C2MS_HERO_UPGRADE_SKILL, {"hero-guid-7", 12, 12.5, -12.5, true});
    ASSERT_TRUE(runUntil([&] { return replies.size() == 1; }));
    EXPECT_EQ(replies[0].result, app::eHUE_Success);
    EXPECT_EQ(replies[0].guid, "hero-guid-7");

    engine::CSendMsg push(app::MSG_MS2C_ROLE_UPDATA_GOLD);
    push.WriteInt(5000);
    ASSERT_TRUE(server.push(push));
    ASSERT_TRUE(runUntil([&] { return gold.size() == 1; }));
    EXPECT_EQ(gold[0], 5000);

    const auto lines = server.transcriptLines();
    EXPECT_TRUE(
        hasLine(lines, "ms#1 in  MSG_C2MS_HERO_UPGRADE_SKILL {str \"hero-guid-7\", int 12, float 12.5, int -12}"))
        << testing::PrintToString(lines);
    // "in" and "out" are seen from the server, and the success code written by name appears as its
    // number, 120001.
    EXPECT_TRUE(hasLine(lines, "ms#1 out MSG_MS2C_HERO_UPGRADE_SKILL_RE {int 120001, str \"hero-guid-7\"}"));
    EXPECT_TRUE(hasLine(lines, "ms#1 out MSG_MS2C_ROLE_UPDATA_GOLD {int 5000}"));
    size_t leaks = 0;
    // Server and client log within one process, so only lines with the client's net tag count. The
    // GUID travels both ways, so this covers the request and the reply.
    for (const auto& line : clientLog.lines())
        leaks += line.tag == app::kNetLogTag && line.text.find("hero-guid-7") != std::string::npos;
    EXPECT_EQ(leaks, 0u) << "the client never logs an argument's value";
    EXPECT_EQ(clientLog.count("收到消息 MSG_MS2C_ROLE_UPDATA_GOLD"), 1u) << "it logs the ids it receives";
}

TEST_F(RoundTrip, PasswordsAndTokensAreMaskedInTheTranscript) {
    engine::LogCapture log(engine::LogLevel::Debug);
    app::SocketTcp& tcp = app::gameTcp();
    // connectToGame dials the game port, so the login port is dialled here and its connect notice
    // awaited by hand.
    tcp.connect("127.0.0.1", server.lsPort());
    ASSERT_TRUE(runUntil([&] { return noticeCount(engine::eNetMsg_Connect) == 1; }));
    tcp.SendMessage(app::MSG_C2LS_LOGIN_Register, {"liubei", "pw-Secret-1"});
    tcp.SendMessage(app::MSG_C2LS_LOGIN_ValidateInfo, {0, 10006, 10000, "liubei", "pw-Secret-1"});
    // Both requests use one connection and arrive in order, so once the second is recorded the
    // first is in the transcript too.
    ASSERT_TRUE(server.waitForRequest("MSG_C2LS_LOGIN_ValidateInfo", 3000ms).has_value());

    app::Data_Login().login_type = 0; // the own-account reply: no fourth field
    engine::CSendMsg token(app::MSG_LS2C_LOGIN_TOKEN);
    token.WriteInt(app::eLET_LoginNoError);
    token.WriteString("tok-Secret-2");
    token.WriteString("user-1");
    ASSERT_TRUE(server.push(token, Side::Login));
    // The client must hold the real token, which shows that masking touches the transcript and not
    // the message.
    ASSERT_TRUE(runUntil([&] { return app::Data_Login().token == "tok-Secret-2"; })) << "the client read it";

    const auto lines = server.transcriptLines();
    // The account name is masked along with the password, while the integers of the next request
    // stay readable.
    EXPECT_TRUE(hasLine(lines, "ls#1 in  MSG_C2LS_LOGIN_Register {str ***, str ***}")) << testing::PrintToString(lines);
    EXPECT_TRUE(hasLine(lines, "ls#1 in  MSG_C2LS_LOGIN_ValidateInfo {int 0, int 10006, int 10000, str ***, str ***}"));
    EXPECT_TRUE(hasLine(lines, "ls#1 out MSG_LS2C_LOGIN_TOKEN {int 0, str ***, str ***}"));
    // The password and the token both contain "Secret", so one search finds either of them in any
    // line.
    for (const auto& line : lines)
        EXPECT_EQ(line.find("Secret"), std::string::npos) << line;
    EXPECT_EQ(log.count("Secret"), 0u) << "nor do the logs of either side";
    // The login data outlives the test's own objects, so the token and login type are put back.
    app::resetDataLogin();
}

TEST_F(RoundTrip, ASilentServerLeavesTheRequestUnansweredAndTheWaitEndsAtItsTimeOut) {
    int answered = 0;
    server.route(app::MSG_C2MS_GET_BACKPACK, [&](devserver::Session& s, engine::CRecvMsg&) {
        // Counted before the reply is sent, so a final 0 means that the route itself never ran,
        // not just that its answer was lost.
        ++answered;
        s.send(engine::CSendMsg(app::MSG_MS2C_BACKPACK));
    });
    server.setSilent(true);
    ASSERT_TRUE(connectToGame());
    app::gameTcp().SendMessage(app::MSG_C2MS_GET_BACKPACK);
    EXPECT_TRUE(server.waitForRequest("MSG_C2MS_GET_BACKPACK", 3000ms).has_value()) << "still recorded";
    const auto start = std::chrono::steady_clock::now();
    // The first wait consumed the only recorded request, so this one has to run its full 100 ms
    // and come back empty.
    EXPECT_FALSE(server.waitForRequest("MSG_C2MS_GET_BACKPACK", 100ms).has_value()) << "each request is returned once";
    EXPECT_GE(std::chrono::steady_clock::now() - start, 100ms);
    // Runs client frames for a while, so that an answer would have had time to come before the
    // counter is read.
    director()->advance(0.3);
    EXPECT_EQ(answered, 0);
}
