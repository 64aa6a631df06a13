// The connection object: what SendMessage puts on the wire, how msgProcess_1 routes messages
// and notices, the time-out check, closing, and dialling again while a client still runs.
#include <gtest/gtest.h>

#include "NetFixture.h"
#include "engine/base/Log.h"
#include "engine/net/CTcpClient.h"
#include "engine/net/NetTestPeer.h"

using namespace apptest;
using app::SendArg;
using engine::wire::Tag;

namespace {

// One field expected in a message. The tag picks which of the three values is compared; the other
// two keep their defaults and are not looked at.
struct Expected {
    Tag tag;
    int64_t integer = 0;
    double number = 0;
    std::string text = {};
};
Expected integer(int64_t v) {
    return {Tag::Int, v};
}
Expected floating(double v) {
    return {Tag::Float, 0, v};
}
Expected string(std::string v) {
    return {Tag::String, 0, 0, std::move(v)};
}

} // namespace

class SocketTcpSend : public NetTest {};

TEST_F(SocketTcpSend, ArgumentsAreWrittenByTheEncodingRules) {
    ASSERT_TRUE(connectToGame());
    struct Case {
        const char* what;
        std::vector<SendArg> args;
        std::vector<Expected> fields;
    };
    const std::vector<Case> cases = {
        {"a numeric string stays a string", {"12"}, {string("12")}},
        {"a whole number", {12}, {integer(12)}},
        {"a whole float goes as an integer", {12.0}, {integer(12)}},
        {"a positive fraction goes as a float", {12.5}, {floating(12.5)}},
        {"a negative fraction goes as its whole part, toward zero", {-12.5}, {integer(-12)}},
        {"a small negative fraction goes as zero", {-0.5}, {integer(0)}},
        {"a gap ends the list", {1, SendArg::gap(), 2}, {integer(1)}},
        {"booleans and other kinds write nothing", {true, "a", false, SendArg::other(), 3}, {string("a"), integer(3)}},
        {"no arguments: an empty message", {}, {}},
        {"a whole number beyond 64 bits keeps its value as a float", {1e300}, {floating(1e300)}},
        {"large integers keep every digit", {int64_t(9007199254740993)}, {integer(9007199254740993)}},
    };
    // All eleven messages go out before the first is read. They share one id, so a case is matched
    // to its message by arrival order alone, and both loops must walk the list the same way.
    for (const Case& c : cases)
        app::gameTcp().SendMessage(app::MSG_C2MS_HERO_UPGRADE_SKILL, c.args);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto got = server.waitForRequest("MSG_C2MS_HERO_UPGRADE_SKILL", 3000ms);
        ASSERT_TRUE(got.has_value());
        // The count is checked before any field is read: {1, gap, 2} must arrive with one field,
        // so a stray 2 shows up here rather than as a field nobody read.
        ASSERT_EQ(got->fieldCount(), c.fields.size());
        for (const Expected& e : c.fields) {
            switch (e.tag) {
            case Tag::Int:
                EXPECT_EQ(got->ReadIntData(), e.integer);
                break;
            case Tag::Float:
                EXPECT_EQ(got->ReadFloat(), e.number);
                break;
            case Tag::String:
                EXPECT_EQ(got->ReadString(), e.text);
                break;
            }
        }
        EXPECT_FALSE(got->isBad()) << "every field has the expected kind";
    }
}

TEST_F(SocketTcpSend, BeforeTheFirstConnectAMessageIsLoggedAndDropped) {
    engine::LogCapture log(engine::LogLevel::Info);
    app::gameTcp().SendMessage(app::MSG_C2MS_GET_BACKPACK, {"secret-value", 1});
    EXPECT_EQ(log.count("没有连接服务器无法发送消息"), 1u);
    EXPECT_EQ(log.count("secret-value"), 0u) << "argument values never reach the log";
    EXPECT_EQ(app::gameTcp().tcp, nullptr);
}

TEST_F(SocketTcpSend, ConnectNeedsAHostAndAPortAndKeepsWhatItWasGiven) {
    engine::LogCapture log(engine::LogLevel::Error);
    // Nothing is stored yet, so a call without arguments has no host or port to fall back on: it
    // returns false, logs one error and leaves tcp null.
    EXPECT_FALSE(app::gameTcp().connect());
    EXPECT_EQ(log.count("Host and port are necessary!"), 1u);
    EXPECT_EQ(app::gameTcp().tcp, nullptr);

    EXPECT_TRUE(app::gameTcp().connect("127.0.0.1", server.msPort()));
    ASSERT_TRUE(runUntil([&] { return noticeCount(engine::eNetMsg_Connect) == 1; }));
    app::gameTcp().Disconnect();
    ASSERT_TRUE(runUntil([&] { return noticeCount(engine::eNetMsg_Discon) == 1; }));
    EXPECT_TRUE(app::gameTcp().connect()) << "no arguments: the earlier host and port";
    ASSERT_TRUE(runUntil([&] { return noticeCount(engine::eNetMsg_Connect) == 2; }));
    EXPECT_EQ(notices.back().first, 0);
    EXPECT_EQ(notices.back().port, server.msPort());
}

// ---------------------------------------------------------------- dispatch

class MsgProcess : public NetTest {
protected:
    // A message as the native client would deliver it.
    static engine::CRecvMsg incoming(engine::MsgId id, int fields = 0) {
        // Writes the integers 0 to fields - 1 and turns the outgoing message into a received one
        // without a socket; incoming(id, 2) therefore reads back as 0, then 1.
        engine::CSendMsg m(id);
        for (int i = 0; i < fields; ++i)
            m.WriteInt(i);
        return engine::CRecvMsg::fromSend(m);
    }
};

TEST_F(MsgProcess, AnIdWithoutAHandlerGivesOneLogLineAndNothingElse) {
    int called = 0;
    // A handler for a different id is in place, so the zero count at the end shows that an unknown
    // id does not fall through to a registered handler.
    app::Msg_Logic().registerHandler(app::MSG_MS2C_BACKPACK, [&](app::SocketTcp&, engine::CRecvMsg&) { ++called; });
    app::SocketTcp& tcp = app::gameTcp();
    tcp.ConnectState = 3;
    tcp.isConnected = true;
    const engine::MsgId goodsHead = engine::MsgTypeMake(app::SEGMENT_MS2C, app::TILE_GOODS_MSG, 0);
    for (engine::MsgId id : {app::MSG_MS2C_WAR_RANKING_LEVEL, goodsHead + 11, engine::MsgId(0xFFFF0000)}) {
        SCOPED_TRACE(id);
        auto msg = incoming(id, 3);
        // SumSize accumulates over the messages, so each pass compares the growth. It is kept in
        // units of 1024 bytes: a 512-byte message would add 0.5.
        const double before = tcp.SumSize;
        engine::LogCapture log(engine::LogLevel::Info);
        app::msgProcess_1(msg);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].text.find("收到的消息没有消息逻辑处理"), std::string::npos);
        EXPECT_EQ(log.lines()[0].tag, "网路日志");
        EXPECT_DOUBLE_EQ(tcp.SumSize - before, msg.GetSize() / 1024.0) << "still counted as traffic";
    }
    EXPECT_EQ(called, 0);
    EXPECT_EQ(tcp.ConnectState, 3);
    EXPECT_TRUE(tcp.isConnected);
}

TEST_F(MsgProcess, HandlersAreFoundByIdAndALaterRegistrationWins) {
    std::vector<std::string> calls;
    app::Msg_Logic().registerHandler(app::MSG_MS2C_BACKPACK,
                                     [&](app::SocketTcp&, engine::CRecvMsg&) { calls.push_back("hero list"); });
    // The second handler takes the place of the first under the same id. Were both kept, calls
    // would also hold "hero list" and the comparison with a single entry would fail.
    app::Msg_Logic().registerHandler(app::MSG_MS2C_BACKPACK, [&](app::SocketTcp& tcp, engine::CRecvMsg& m) {
        EXPECT_EQ(&tcp, &app::gameTcp());
        // Reading moves through the message, and C++ does not fix the order in which the operands
        // of + are evaluated. Two separate statements make sure a gets the first field, 0, and b
        // the second, 1, which gives "hiring 01".
        const int64_t a = m.ReadIntData();
        const int64_t b = m.ReadIntData();
        calls.push_back("hiring " + std::to_string(a) + std::to_string(b));
    });
    auto msg = incoming(app::MSG_MS2C_BACKPACK, 2);
    app::msgProcess_1(msg);
    EXPECT_EQ(calls, std::vector<std::string>{"hiring 01"});
}

TEST_F(MsgProcess, NoticesReachTheLoginLogicAndTheCloseEndsThePoll) {
    app::SocketTcp& tcp = app::gameTcp();
    ASSERT_TRUE(tcp.connect("127.0.0.1", server.msPort()));
    // The handle is copied now because connectTimeTickScheduler is 0 once the disconnect notice
    // has come; the copy is what lets the scheduler be asked about this poll afterwards.
    const engine::SchedulerHandle poll = tcp.connectTimeTickScheduler;
    ASSERT_TRUE(director()->getScheduler()->isScheduled(poll));
    ASSERT_TRUE(runUntil([&] { return noticeCount(engine::eNetMsg_Connect) == 1; }));
    EXPECT_EQ(notices[0].first, 0);
    EXPECT_EQ(notices[0].host, "127.0.0.1");
    EXPECT_EQ(notices[0].port, server.msPort()) << "the dialled address tells the servers apart";
    const double afterConnect = tcp.SumSize;
    EXPECT_GT(afterConnect, 0) << "the connect notice counts as traffic";

    ASSERT_TRUE(server.waitForConnections(devserver::Side::Game, 1, 3000ms));
    server.drop(devserver::Side::Game);
    ASSERT_TRUE(runUntil([&] { return noticeCount(engine::eNetMsg_Discon) == 1; }));
    EXPECT_GT(tcp.SumSize, afterConnect) << "so does the disconnect notice";
    EXPECT_EQ(notices.size(), 2u);
    EXPECT_FALSE(director()->getScheduler()->isScheduled(poll)) << "no poll after the disconnect notice";
    EXPECT_EQ(tcp.connectTimeTickScheduler, 0u);

    // A connect that fails ends with its notice too.
    tcp.connect("127.0.0.1", nettest::closedPort());
    // The successful connect above is still in notices, so the failed one brings the count to 2.
    // Its first value is nonzero, where success gave 0.
    ASSERT_TRUE(runUntil([&] { return noticeCount(engine::eNetMsg_Connect) == 2; }));
    EXPECT_NE(notices.back().first, 0);
}

TEST_F(MsgProcess, DialingAgainLeavesOnlyTheNewClientPolledAndIgnoresTheOldOnesNotices) {
    // The login flow dials again from inside a notice (after a time-out, after a registration
    // that keeps the login server open): here from inside the first connect notice.
    bool redialled = false;
    // auto makes a copy of the installed logic. A reference would name the same member that is
    // replaced next, and the wrapper would then call itself without end.
    auto flow = app::Msg_Logic().eNetMsg_Connect_logic;
    app::Msg_Logic().eNetMsg_Connect_logic = [&](app::SocketTcp& tcp, engine::CRecvMsg& msg) {
        flow(tcp, msg);
        // The second connect notice comes back through this same wrapper. Setting the flag before
        // dialling limits the redial to one; without it every connect notice would start another.
        if (!redialled) {
            redialled = true;
            tcp.connect("127.0.0.1", server.lsPort());
        }
    };
    app::SocketTcp& tcp = app::gameTcp();
    ASSERT_TRUE(tcp.connect("127.0.0.1", server.msPort()));
    // Saved before the loop runs, because the redial inside the notice stores the new client's
    // handle in the same field.
    const engine::SchedulerHandle firstPoll = tcp.connectTimeTickScheduler;
    ASSERT_TRUE(runUntil([&] { return noticeCount(engine::eNetMsg_Connect) == 2; }));
    EXPECT_EQ(notices[1].port, server.lsPort());
    EXPECT_FALSE(director()->getScheduler()->isScheduled(firstPoll));
    EXPECT_TRUE(director()->getScheduler()->isScheduled(tcp.connectTimeTickScheduler));

    // The first client was closed: the game side sees it go, and its close notice never arrives.
    ASSERT_TRUE(server.waitForConnections(devserver::Side::Login, 1, 3000ms));
    runUntil([&] { return server.connectionCount(devserver::Side::Game) == 0; });
    EXPECT_EQ(server.connectionCount(devserver::Side::Game), 0u);
    // Half a second more gives a late close notice of the first client time to turn up before the
    // count is taken.
    director()->advance(0.5);
    EXPECT_EQ(noticeCount(engine::eNetMsg_Discon), 0u);

    // Messages go to the newest client.
    tcp.SendMessage(engine::MSG_C2LS_LOGIN_Register, {"acc", "pw"});
    auto got = server.waitForRequest(engine::MSG_C2LS_LOGIN_Register, 3000ms);
    ASSERT_TRUE(got.has_value());
}

// ---------------------------------------------------------------- time-out check and closing

class SocketTcpTimers : public NetTest {};

TEST_F(SocketTcpTimers, TheTimeOutCheckFiresAfterTenSecondsAndAReopenReplacesARunningOne) {
    app::SocketTcp& tcp = app::gameTcp();
    int first = 0, second = 0;
    tcp.OpenMsgTimeOutCheck([&] { ++first; });
    // 9.9 seconds is just short of the limit and 0.2 more makes 10.1, just past it, so the pair
    // brackets the ten seconds.
    director()->advance(9.9);
    EXPECT_EQ(first, 0);
    director()->advance(0.2);
    EXPECT_EQ(first, 1) << "the time-out end";

    // Opening again while it runs: the earlier check must stop, not run on unreachable.
    tcp.OpenMsgTimeOutCheck([&] {
        ++second;
        tcp.CloseMsgTimeOutCheck(); // as the login callbacks do
    });
    // Thirty seconds is three limits long: a check left running, the first or the second, would
    // have time to fire again and raise its count.
    director()->advance(30);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1) << "a callback that closes the check fires once";
    EXPECT_EQ(tcp.TimeOutCheckScheduler, 0u);

    // A reply that arrives in time closes the check before it fires: the success end.
    tcp.OpenMsgTimeOutCheck([&] { ++second; });
    director()->advance(5);
    tcp.CloseMsgTimeOutCheck();
    director()->advance(30);
    EXPECT_EQ(second, 1);
    tcp.CloseMsgTimeOutCheck(); // nothing running: nothing happens
}

TEST_F(SocketTcpTimers, DisconnectSetsItsMarkAndThePollRunsUntilTheNotice) {
    struct Case {
        std::optional<int> mark;
        int state;
    };
    // ConnectState is 3 before each Disconnect, so no mark leaves 3, mark 2 gives 2 and mark 5
    // gives 5.
    for (const Case c : {Case{std::nullopt, 3}, Case{2, 2}, Case{5, 5}}) {
        SCOPED_TRACE(c.mark.value_or(-1));
        // The passes share one fixture. Without clearing, the second pass would still hold the
        // first one's notices, and its wait for a count of 1 could be met before its own notice
        // came.
        notices.clear();
        app::SocketTcp& tcp = app::gameTcp();
        ASSERT_TRUE(connectToGame());
        tcp.ConnectState = 3;
        engine::LogCapture log(engine::LogLevel::Info);
        tcp.Disconnect(c.mark);
        EXPECT_EQ(log.count("断开网络连接"), 1u);
        // isConnected falls at once inside Disconnect, while the poll must stay scheduled until
        // the disconnect notice has come in; after that the handle is 0.
        EXPECT_FALSE(tcp.isConnected);
        EXPECT_EQ(tcp.ConnectState, c.state) << "without a mark the state stays, so the close reads as a loss";
        EXPECT_TRUE(director()->getScheduler()->isScheduled(tcp.connectTimeTickScheduler));
        ASSERT_TRUE(runUntil([&] { return noticeCount(engine::eNetMsg_Discon) == 1; }));
        EXPECT_EQ(notices.back().first, 1) << "closed by the client";
        EXPECT_EQ(tcp.connectTimeTickScheduler, 0u);
    }
}

// ---------------------------------------------------------------- the loader

class NetInit : public NetTest {};

TEST_F(NetInit, LoadsOnceSoASecondLoadKeepsTheConnectionAndEveryHandler) {
    app::SocketTcp* tcp = &app::gameTcp();
    int called = 0;
    // Registered before the second net_init, so the message pushed at the end reaches this handler
    // only if that load did not replace it or start over with an empty table.
    app::Msg_Logic().registerHandler(app::MSG_MS2C_BACKPACK, [&](app::SocketTcp&, engine::CRecvMsg&) { ++called; });
    app::net_init();
    EXPECT_EQ(&app::gameTcp(), tcp);
    EXPECT_EQ(app::netHandlerModules().size(), 24u);

    // msgProcess_1 is known to the native module under its name, so a client made by connect
    // delivers to it.
    ASSERT_TRUE(connectToGame());
    ASSERT_TRUE(server.waitForConnections(devserver::Side::Game, 1, 3000ms));
    ASSERT_TRUE(server.push(engine::CSendMsg(app::MSG_MS2C_BACKPACK)));
    ASSERT_TRUE(runUntil([&] { return called == 1; }));
}
