// The development server on its own, driven by a bare native client: routing, the transcript
// of unknown ids, protocol errors, dropping, and the command line.
#include <gtest/gtest.h>

#include <sys/socket.h>

#include "app/public/catalogues.h"
#include "engine/base/Log.h"
#include "engine/net/NetTestPeer.h"
#include "server/DevServer.h"
#include "server/Usage.h"

using namespace nettest;
using devserver::DevServer;
using devserver::Side;

namespace {

// Starts a fresh server for each test and collects in an inbox what its client hears: messages as
// well as the connect and disconnect notices. dial() connects a client to the port of either side
// and returns once it is connected; from then on the test has to keep polling that client with
// pollUntil for anything to show up in the inbox. Tests that need more than one client give each
// further one an inbox of its own.
class DevServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        app::loadCatalogues();
        ASSERT_TRUE(server.start());
    }
    // Expects exactly one connect notice in the shared inbox, so it serves one client per test: a
    // second call would count 2 and fail. The check is an EXPECT because a gtest ASSERT cannot be
    // used in a function that returns a value.
    std::shared_ptr<engine::CTcpClient> dial(int port) {
        auto client = engine::CTcpClient::createWithScript("127.0.0.1", port, inbox.name());
        client->ChangeToConnectState();
        EXPECT_TRUE(pollUntil(*client, [&] { return inbox.count(engine::eNetMsg_Connect) == 1; }));
        return client;
    }
    DevServer server;
    // Named after the running test, which keeps the inboxes of different tests apart.
    Inbox inbox{::testing::UnitTest::GetInstance()->current_test_info()->name()};
};

} // namespace

TEST_F(DevServerTest, RoutesByIdOnTheSideTheClientDialledAndLogsUnknownIds) {
    // The reply carries the side the session is on, 1 for the game server and 0 for the login
    // server, so the client can tell who answered.
    server.route(app::MSG_C2MS_HEARTBEAT, [](devserver::Session& s, engine::CRecvMsg&) {
        engine::CSendMsg reply(app::MSG_MS2C_HEARTBEAT_RE);
        reply.WriteInt(s.side() == Side::Game ? 1 : 0);
        s.send(reply);
    });
    auto client = dial(server.msPort());
    engine::LogCapture log(engine::LogLevel::Warn);
    // An id without a route, 16711680 in decimal. It goes out first, so the heartbeat's answer
    // also proves that an unknown id does not cost the connection.
    client->SendMsg(engine::CSendMsg(0x00FF0000));
    client->SendMsg(engine::CSendMsg(app::MSG_C2MS_HEARTBEAT));
    ASSERT_TRUE(pollUntil(*client, [&] { return inbox.count(app::MSG_MS2C_HEARTBEAT_RE) == 1; }));
    EXPECT_EQ(inbox.got.back().ReadIntData(), 1) << "answered by the game-server side";

    const auto lines = server.transcriptLines();
    // Two lines in and one out: connecting leaves no line, and the unknown id is written down but
    // gets no reply.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "ms#1 in  unknown(16711680) {}");
    EXPECT_EQ(lines[1], "ms#1 in  MSG_C2MS_HEARTBEAT {}");
    EXPECT_EQ(lines[2], "ms#1 out MSG_MS2C_HEARTBEAT_RE {int 1}");
    EXPECT_EQ(log.count("unknown message id 16711680"), 1u);
}

TEST_F(DevServerTest, WaitsEndOnArrivalOrAtTheirTimeOut) {
    auto client = dial(server.lsPort());
    EXPECT_TRUE(server.waitForConnections(Side::Login, 1, 2000ms));
    // The client dialled the login side, so nobody comes to this one and the wait runs out.
    EXPECT_FALSE(server.waitForConnections(Side::Game, 1, 50ms));
    EXPECT_FALSE(server.waitForRequest("MSG_NOT_IN_ANY_CATALOGUE", 2000ms).has_value());

    // Sends from a second thread while the test is already blocked in waitForRequest, to cover a
    // request that arrives during the wait. The main thread leaves the client alone until the
    // join.
    std::thread late([&] {
        std::this_thread::sleep_for(50ms);
        engine::CSendMsg m(app::MSG_C2LS_LOGIN_Register);
        m.WriteString("a");
        client->SendMsg(m);
    });
    auto got = server.waitForRequest("MSG_C2LS_LOGIN_Register", 3000ms);
    late.join();
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->ReadString(), "a");
    const auto start = Clock::now();
    // The request taken by name above is used up: the same one asked for by id is not found again,
    // and the wait lasts its full 80 ms.
    EXPECT_FALSE(server.waitForRequest(app::MSG_C2LS_LOGIN_Register, 80ms).has_value());
    EXPECT_GE(Clock::now() - start, 80ms);
}

TEST_F(DevServerTest, DropAndProtocolErrorsCloseTheClientsConnection) {
    auto client = dial(server.msPort());
    // The client can see its connection made before the server has taken it up; without this wait
    // the drop could find nobody to close.
    ASSERT_TRUE(server.waitForConnections(Side::Game, 1, 2000ms));
    EXPECT_FALSE(server.push(engine::CSendMsg(app::MSG_LS2C_LOGIN_TOKEN), Side::Login)) << "nobody on that side";
    server.drop(Side::Game);
    ASSERT_TRUE(pollUntil(*client, [&] { return inbox.count(engine::eNetMsg_Discon) == 1; }));

    // A frame that says it is larger than any frame may be.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(server.msPort()));
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    engine::LogCapture log(engine::LogLevel::Error);
    // Only these eight bytes are sent, so the server has to refuse on the announced size, without
    // waiting for a body.
    const uint8_t huge[8] = {0xFF, 0xFF, 0xFF, 0x7F, 1, 0, 0, 0};
    ASSERT_EQ(::send(fd, huge, sizeof huge, MSG_NOSIGNAL), 8);
    uint8_t buf[16];
    pollfd p{fd, POLLIN, 2000};
    // Bounds the wait to two seconds; a bare recv would block for good if the server kept the
    // connection open.
    ASSERT_EQ(::poll(&p, 1, 2000), 1);
    // 0 is the orderly end of the stream; a reset would give -1.
    EXPECT_EQ(::recv(fd, buf, sizeof buf, 0), 0) << "the server closed it";
    ::close(fd);
    EXPECT_EQ(log.count("protocol error"), 1u);
}

TEST_F(DevServerTest, ACutAfterAMessageClosesItsConnectionOnceWrittenAndLosesWhatFollows) {
    // A reply followed by a push, as a fought start is followed by the role's pushes.
    server.route(app::MSG_C2MS_HEARTBEAT, [](devserver::Session& s, engine::CRecvMsg&) {
        // Two messages in one handler, so that the cut has to fall between them.
        s.send(engine::CSendMsg(app::MSG_MS2C_HEARTBEAT_RE));
        s.send(engine::CSendMsg(app::MSG_MS2C_ROLE_UPDATA_GOLD));
    });
    server.cutAfterSending(Side::Login, app::MSG_MS2C_HEARTBEAT_RE); // another side: no cut here
    server.cutAfterSending(Side::Game, app::MSG_MS2C_HEARTBEAT_RE);
    auto client = dial(server.msPort());
    client->SendMsg(engine::CSendMsg(app::MSG_C2MS_HEARTBEAT));
    ASSERT_TRUE(pollUntil(*client, [&] { return inbox.count(engine::eNetMsg_Discon) == 1; }));
    EXPECT_EQ(inbox.count(app::MSG_MS2C_HEARTBEAT_RE), 1u) << "the message itself arrives";
    EXPECT_EQ(inbox.count(app::MSG_MS2C_ROLE_UPDATA_GOLD), 0u) << "what follows it is lost";

    // The cut was the only one asked for: the next connection gets both.
    Inbox other{"cut-second"};
    auto second = engine::CTcpClient::createWithScript("127.0.0.1", server.msPort(), other.name());
    second->ChangeToConnectState();
    ASSERT_TRUE(pollUntil(*second, [&] { return other.count(engine::eNetMsg_Connect) == 1; }));
    second->SendMsg(engine::CSendMsg(app::MSG_C2MS_HEARTBEAT));
    // Waits for the later of the two messages: once it is here, the reply before it has passed
    // without a cut.
    ASSERT_TRUE(pollUntil(*second, [&] { return other.count(app::MSG_MS2C_ROLE_UPDATA_GOLD) == 1; }));
    EXPECT_EQ(other.count(engine::eNetMsg_Discon), 0u);

    // Asked for twice, then ended: no cut.
    server.cutAfterSending(Side::Game, app::MSG_MS2C_HEARTBEAT_RE, 2);
    // A count of 0 withdraws the two cuts asked for just before.
    server.cutAfterSending(Side::Game, app::MSG_MS2C_HEARTBEAT_RE, 0);
    second->SendMsg(engine::CSendMsg(app::MSG_C2MS_HEARTBEAT));
    // The inbox counts over its whole life, so 2 is one push from the round before and one from
    // this.
    ASSERT_TRUE(pollUntil(*second, [&] { return other.count(app::MSG_MS2C_ROLE_UPDATA_GOLD) == 2; }));
    EXPECT_EQ(other.count(engine::eNetMsg_Discon), 0u);
}

// The reason of the client's disconnect notice.
std::string closeReason(engine::CRecvMsg notice) {
    (void)notice.ReadIntData(); // by the client
    // Fields are read in order, so the number before the reason has to be taken first. The notice
    // is passed by value, which leaves the one in the inbox unread and lets the caller ask twice.
    return notice.ReadString();
}

// A reset reaches the client as a reset, not as the orderly end of the stream, whether all
// connections of a side are reset at once or one is cut right after a message; the close
// counterparts read as closes.
TEST_F(DevServerTest, AResetReachesTheClientAsAResetAndACloseAsAClose) {
    server.route(app::MSG_C2MS_HEARTBEAT, [](devserver::Session& s, engine::CRecvMsg&) {
        s.send(engine::CSendMsg(app::MSG_MS2C_HEARTBEAT_RE));
        s.send(engine::CSendMsg(app::MSG_MS2C_ROLE_UPDATA_GOLD));
    });
    struct Case {
        const char* name;
        bool cutAfterReply; // else all of the side at once
        devserver::Cut how;
        // Part of the text is enough. For a reset it is the system's own wording of ECONNRESET.
        const char* reason;
    };
    for (const Case& c : {Case{"drop", false, devserver::Cut::Close, "closed by the server"},
                          Case{"reset", false, devserver::Cut::Reset, "Connection reset by peer"},
                          Case{"cut", true, devserver::Cut::Close, "closed by the server"},
                          Case{"cut by a reset", true, devserver::Cut::Reset, "Connection reset by peer"}}) {
        SCOPED_TRACE(c.name);
        // A fresh inbox for each case, since the waits below look for exactly one connect and one
        // disconnect notice.
        Inbox box{std::string("reset-") + c.name};
        auto client = engine::CTcpClient::createWithScript("127.0.0.1", server.msPort(), box.name());
        client->ChangeToConnectState();
        ASSERT_TRUE(pollUntil(*client, [&] { return box.count(engine::eNetMsg_Connect) == 1; }));
        ASSERT_TRUE(server.waitForConnections(Side::Game, 1, 2000ms));
        if (c.cutAfterReply) {
            // Asked for before the heartbeat goes out, as the handler sends its reply as soon as
            // that arrives.
            server.cutAfterSending(Side::Game, app::MSG_MS2C_HEARTBEAT_RE, 1, c.how);
            client->SendMsg(engine::CSendMsg(app::MSG_C2MS_HEARTBEAT));
        } else if (c.how == devserver::Cut::Reset) {
            server.reset(Side::Game);
        } else {
            server.drop(Side::Game);
        }
        ASSERT_TRUE(pollUntil(*client, [&] { return box.count(engine::eNetMsg_Discon) == 1; }));
        EXPECT_NE(closeReason(box.got.back()).find(c.reason), std::string::npos) << closeReason(box.got.back());
        if (c.cutAfterReply) {
            EXPECT_EQ(box.count(app::MSG_MS2C_HEARTBEAT_RE), 1u) << "the message itself arrives";
            EXPECT_EQ(box.count(app::MSG_MS2C_ROLE_UPDATA_GOLD), 0u) << "what follows it is lost";
        }
        // The server let go of it: the next case's client is the only one.
        const auto end = Clock::now() + 2000ms;
        // The client may hear of the end before the server has removed the session. A leftover one
        // would satisfy the next case's wait for a connection, and the drop or reset could then
        // come before the new client is there.
        while (server.connectionCount(Side::Game) > 0 && Clock::now() < end)
            std::this_thread::sleep_for(1ms);
        ASSERT_EQ(server.connectionCount(Side::Game), 0u);
    }
}

TEST_F(DevServerTest, AStartOnATakenPortFails) {
    devserver::Options taken;
    // The fixture's server is listening on this port right now, so it is certain to be taken
    // without a fixed number in the test.
    taken.msPort = server.msPort();
    DevServer second(taken);
    engine::LogCapture log(engine::LogLevel::Error);
    EXPECT_FALSE(second.start());
    EXPECT_EQ(log.count("cannot listen"), 1u);
}

TEST(DevServerCommandLine, PortsServeAndErrors) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        int ls, ms;
        bool help;
    };
    // Naming a port is enough to serve without --serve, and a side not named would keep its
    // default of 7701 or 7702. Port 0 is accepted. Refused are an empty line, an option without
    // its value, a port above 65535, digits followed by a letter, and an unknown option.
    for (const Case& c : {
             Case{{"--serve"}, true, 7701, 7702, false},
             Case{{"--ls-port", "9001", "--ms-port", "0"}, true, 9001, 0, false},
             Case{{"--ls-port", "9001", "--ms-port", "9002", "--serve"}, true, 9001, 9002, false},
             Case{{"--help"}, true, 7701, 7702, true},
             Case{{}, false, 0, 0, false},
             Case{{"--ls-port"}, false, 0, 0, false},
             Case{{"--ms-port", "70000"}, false, 0, 0, false},
             Case{{"--ms-port", "12x"}, false, 0, 0, false},
             Case{{"--login-port", "1"}, false, 0, 0, false},
         }) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        std::string error;
        auto line = devserver::parseCommandLine(c.args, error);
        ASSERT_EQ(line.has_value(), c.ok) << error;
        // A refused line has no result to compare, so the zeros in those cases go unused; what
        // counts is that the error says something.
        if (!c.ok) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(line->lsPort, c.ls);
        EXPECT_EQ(line->msPort, c.ms);
        EXPECT_EQ(line->help, c.help);
    }
}

TEST(DevServerCommandLine, TheCutAfterAServerMessage) {
    std::string error;
    auto line = devserver::parseCommandLine({"--serve", "--cut-after", "MSG_MS2C_WAR_BOSS_RESULT"}, error);
    ASSERT_TRUE(line.has_value()) << error;
    EXPECT_EQ(line->cutAfter, "MSG_MS2C_WAR_BOSS_RESULT");
    EXPECT_TRUE(devserver::parseCommandLine({"--serve"}, error)->cutAfter.empty());
    // The option without a message name, then with a message the client sends: the cut comes after
    // a message of the server, so only those are accepted.
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--serve", "--cut-after"}, {"--serve", "--cut-after", "MSG_C2MS_WAR_BOSS_BEGIN"}}) {
        SCOPED_TRACE(testing::PrintToString(bad));
        EXPECT_FALSE(devserver::parseCommandLine(bad, error).has_value());
        // The error has to name the option at fault, not just be there.
        EXPECT_NE(error.find("--cut-after"), std::string::npos);
    }
}
