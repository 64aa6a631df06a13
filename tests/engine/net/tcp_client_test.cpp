// CTcpClient over real sockets on 127.0.0.1 against a raw peer that controls every byte.
#include <gtest/gtest.h>

#include <limits>

#include "NetTestPeer.h"
#include "engine/base/Log.h"

using namespace nettest;
using engine::CRecvMsg;
using engine::CSendMsg;
using engine::CTcpClient;

namespace {

// gtest builds a new fixture for each test, so each has its own listener and port, and an inbox
// named after the test. Clients are locals of the tests.
class TcpClient : public ::testing::Test {
protected:
    // Dials the peer and returns once the connect notice has been delivered.
    std::shared_ptr<CTcpClient> connected() {
        // The order matters: the dial is started, the peer takes the connection, and polling then
        // brings the connect notice.
        auto client = CTcpClient::createWithScript("127.0.0.1", peer.port(), inbox.name());
        EXPECT_TRUE(client->ChangeToConnectState());
        EXPECT_TRUE(peer.accept(*client));
        EXPECT_TRUE(pollUntil(*client, [&] { return inbox.count(engine::eNetMsg_Connect) == 1; }));
        // Dropping the notice lets tests count messages from zero.
        inbox.got.clear();
        return client;
    }

    Peer peer;
    Inbox inbox{::testing::UnitTest::GetInstance()->current_test_info()->name()};
};

// A full message of every kind, with the edge values that break naive encoders.
CSendMsg everyKind(engine::MsgId id) {
    // The fields must stay in step with the reads in expectEveryKind, which take them in the same
    // order.
    CSendMsg m(id);
    m.WriteInt(0);
    m.WriteInt(-1);
    m.WriteInt(std::numeric_limits<int64_t>::min());
    m.WriteInt(std::numeric_limits<int64_t>::max());
    m.WriteInt(10006);
    m.WriteFloat(-0.25);
    // Far beyond the range of a 32-bit float, so it survives only if the value travels as a
    // double.
    m.WriteFloat(1e300);
    m.WriteString("");
    m.WriteString("刘备 关羽 张飞 ✓");
    // 70000 does not fit a 16-bit length, and it exceeds the 65536-byte buffer in readFrame, so
    // the frame takes more than one read.
    m.WriteString(std::string(70000, 'q'));
    return m;
}

// Reading consumes the fields, so this works once per message. The final count of zero shows that
// nothing extra was decoded.
void expectEveryKind(CRecvMsg& m) {
    EXPECT_EQ(m.ReadIntData(), 0);
    EXPECT_EQ(m.ReadIntData(), -1);
    EXPECT_EQ(m.ReadIntData(), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(m.ReadIntData(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(m.ReadIntData(), 10006);
    EXPECT_EQ(m.ReadFloat(), -0.25);
    EXPECT_EQ(m.ReadFloat(), 1e300);
    EXPECT_EQ(m.ReadString(), "");
    EXPECT_EQ(m.ReadString(), "刘备 关羽 张飞 ✓");
    EXPECT_EQ(m.ReadString(), std::string(70000, 'q'));
    EXPECT_EQ(m.remainingFields(), 0u);
    EXPECT_FALSE(m.isBad());
}

} // namespace

TEST_F(TcpClient, ConnectNoticeGivesTheOutcomeAndTheDialledPeer) {
    struct Case {
        const char* host;
        int port;
        bool ok;
    };
    const int closed = closedPort();
    // Two dials that succeed, by address and by name, then a port without a listener and port 0.
    // Starting returns true in all four cases: a failed dial is reported only through the notice.
    for (const Case c : {Case{"127.0.0.1", peer.port(), true}, Case{"localhost", peer.port(), true},
                         Case{"127.0.0.1", closed, false}, Case{"127.0.0.1", 0, false}}) {
        inbox.got.clear();
        auto client = CTcpClient::createWithScript(c.host, c.port, inbox.name());
        ASSERT_TRUE(client->ChangeToConnectState());
        EXPECT_FALSE(client->ChangeToConnectState()) << "a second start is refused";
        ASSERT_TRUE(pollUntil(
            *client, [&] { return !inbox.got.empty(); }, 5000ms))
            << c.host << ":" << c.port;
        ASSERT_EQ(inbox.got.size(), 1u);
        CRecvMsg& notice = inbox.got[0];
        EXPECT_EQ(notice.GetType(), engine::eNetMsg_Connect);
        // Zero means connected, anything else is an error code, such as ETIMEDOUT in the next
        // test.
        const int64_t result = notice.ReadIntData();
        EXPECT_EQ(result == 0, c.ok) << c.host << ":" << c.port << " result " << result;
        EXPECT_EQ(notice.GetStringIP(), c.host);
        EXPECT_EQ(notice.GetPort(), c.port);
        // Length field and id take 4 bytes each, so more than 8 means that the notice carries
        // fields.
        EXPECT_GT(notice.GetSize(), 8u);
        EXPECT_EQ(client->state(), c.ok ? CTcpClient::State::Connected : CTcpClient::State::Closed);
        if (c.ok) {
            // Take the pending connection off the listener so the next case gets a fresh one.
            EXPECT_TRUE(peer.accept(*client));
            peer.closeConnection();
        }
    }
}

TEST_F(TcpClient, AConnectThatHangsEndsAtTheTimeOut) {
    // A listener whose accept queue is full drops further handshakes, so the connect hangs.
    int port = 0;
    const int fd = listenOn(0, &port);
    std::vector<int> fillers;
    for (int i = 0; i < 4; ++i) {
        // Non-blocking, so that connect returns at once even for the sockets whose handshake
        // cannot finish.
        int s = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<uint16_t>(port));
        ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
        fillers.push_back(s);
    }
    // Gives the fillers time to occupy the queue before the client dials.
    std::this_thread::sleep_for(50ms);
    auto client = CTcpClient::createWithScript("127.0.0.1", port, inbox.name());
    // Set before the connect starts, and well under the 3000 ms the test is willing to wait.
    client->setLimits({.connectTimeout = 300ms, .maxSendQueue = 8u << 20});
    client->ChangeToConnectState();
    ASSERT_TRUE(pollUntil(
        *client, [&] { return !inbox.got.empty(); }, 3000ms));
    EXPECT_EQ(inbox.got[0].GetType(), engine::eNetMsg_Connect);
    EXPECT_EQ(inbox.got[0].ReadIntData(), ETIMEDOUT);
    // The fillers stay open until the notice has come, since they are what keeps the queue full.
    for (int s : fillers)
        ::close(s);
    ::close(fd);
}

TEST_F(TcpClient, EveryFieldKindSurvivesTheRoundTrip) {
    auto client = connected();
    client->SendMsg(everyKind(77));
    auto frame = peer.readFrame(*client);
    ASSERT_TRUE(frame.has_value());
    // The peer decodes what the client wrote...
    auto atPeer = CRecvMsg::fromBody(std::span<const uint8_t>(*frame).subspan(4));
    ASSERT_TRUE(atPeer.has_value());
    EXPECT_EQ(atPeer->GetType(), 77u);
    expectEveryKind(*atPeer);
    // ...and the client decodes the same bytes sent back.
    peer.write(*frame);
    ASSERT_TRUE(pollUntil(*client, [&] { return inbox.got.size() == 1; }));
    EXPECT_EQ(inbox.got[0].GetType(), 77u);
    // The size counts the whole frame, including the length field that fromBody was not given.
    EXPECT_EQ(inbox.got[0].GetSize(), frame->size());
    EXPECT_EQ(inbox.got[0].GetStringIP(), "127.0.0.1");
    expectEveryKind(inbox.got[0]);
}

TEST_F(TcpClient, OneFrameOverManyReadsAndManyFramesInOneRead) {
    auto client = connected();
    // One frame, a byte at a time with polls between: nothing until the last byte.
    const auto big = frameOf(everyKind(505));
    // The 64 bytes cover the length, the id and the first fields of a frame longer than 70000
    // bytes, so the client has a valid start and still must deliver nothing.
    for (size_t i = 0; i < 64; ++i) {
        peer.write(std::span<const uint8_t>(big).subspan(i, 1));
        std::this_thread::sleep_for(1ms);
        client->ListnerMsgWithScript();
    }
    EXPECT_TRUE(inbox.got.empty());
    peer.write(std::span<const uint8_t>(big).subspan(64));
    ASSERT_TRUE(pollUntil(*client, [&] { return inbox.got.size() == 1; }));
    expectEveryKind(inbox.got[0]);

    // Three hundred frames in one write arrive whole and in order.
    inbox.got.clear();
    std::vector<uint8_t> burst;
    for (int i = 0; i < 300; ++i) {
        // Ids run from 1000 to 1299 and each body repeats its index, so a lost, swapped or misread
        // frame shows up.
        CSendMsg m(static_cast<engine::MsgId>(1000 + i));
        m.WriteInt(i);
        const auto f = frameOf(m);
        burst.insert(burst.end(), f.begin(), f.end());
    }
    peer.write(burst);
    ASSERT_TRUE(pollUntil(*client, [&] { return inbox.got.size() == 300; }));
    for (int i = 0; i < 300; ++i) {
        EXPECT_EQ(inbox.got[static_cast<size_t>(i)].GetType(), static_cast<engine::MsgId>(1000 + i));
        EXPECT_EQ(inbox.got[static_cast<size_t>(i)].ReadIntData(), i);
    }
}

TEST_F(TcpClient, ProtocolErrorsCloseTheConnectionAfterTheGoodFramesBeforeThem) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bad;
    };
    std::vector<uint8_t> oversize = {0x01, 0x00, 0x40, 0x00}; // 4 MiB + 1, no body needed
    // Length 6 is the id (9, low byte first, 4 bytes), the tag 7 and one more byte. The frame is
    // complete, so only the tag can be refused.
    std::vector<uint8_t> unknownTag = {6, 0, 0, 0, 9, 0, 0, 0, 7, 0};
    // Length 9 is the id (4), the tag (1) and the string's length field (4). That field claims 50
    // bytes while the frame has none left.
    std::vector<uint8_t> overrun = {9, 0, 0, 0, 9, 0, 0, 0, 3, 50, 0, 0, 0};
    for (const Case& c : {Case{"oversize frame", oversize}, Case{"unknown tag", unknownTag},
                          Case{"string overruns the frame", overrun}}) {
        inbox.got.clear();
        auto client = connected();
        CSendMsg good(31);
        good.WriteString("before");
        auto bytes = frameOf(good);
        // Good and bad bytes leave in one write, so the client may find the error in the same read
        // that brought the good frame, which must still be delivered first.
        bytes.insert(bytes.end(), c.bad.begin(), c.bad.end());
        peer.write(bytes);
        ASSERT_TRUE(pollUntil(*client, [&] { return inbox.count(engine::eNetMsg_Discon) == 1; })) << c.name;
        ASSERT_EQ(inbox.got.size(), 2u) << c.name;
        EXPECT_EQ(inbox.got[0].GetType(), 31u) << c.name;
        // The notice's first field is 1 when the client asked for the close and 0 otherwise. The
        // reason follows as a string, so the reads must keep this order.
        EXPECT_EQ(inbox.got[1].ReadIntData(), 0) << c.name << ": not asked for by the client";
        EXPECT_NE(inbox.got[1].ReadString().find("protocol error"), std::string::npos) << c.name;
        EXPECT_EQ(client->state(), CTcpClient::State::Closed);
        EXPECT_TRUE(peer.sawEof()) << c.name;
        // Frees the peer's single connection slot for the next case.
        peer.closeConnection();
    }
}

TEST_F(TcpClient, PeerClosingInTheMiddleOfAFrameGivesExactlyOneNotice) {
    auto client = connected();
    const auto frame = frameOf(everyKind(808));
    // Half the frame includes its length field, so the client knows how much is missing when the
    // stream ends.
    peer.write(std::span<const uint8_t>(frame).subspan(0, frame.size() / 2));
    std::this_thread::sleep_for(5ms);
    peer.closeConnection();
    ASSERT_TRUE(pollUntil(*client, [&] { return !inbox.got.empty(); }));
    // Extra polls that would bring out a second notice if one were queued.
    for (int i = 0; i < 50; ++i)
        client->ListnerMsgWithScript();
    client->ChangeToDisconState(); // already closed: no second notice
    client->ListnerMsgWithScript();
    ASSERT_EQ(inbox.got.size(), 1u);
    EXPECT_EQ(inbox.got[0].GetType(), engine::eNetMsg_Discon);
    EXPECT_EQ(inbox.got[0].ReadIntData(), 0);
}

TEST_F(TcpClient, NothingIsDeliveredOutsideTheListenerCall) {
    auto client = connected();
    CSendMsg m(1212);
    m.WriteInt(1);
    peer.write(frameOf(m));
    peer.closeConnection();
    std::this_thread::sleep_for(50ms); // message and close have surely arrived
    EXPECT_TRUE(inbox.got.empty());
    // A single call hands out both, and the message sent before the close comes first.
    client->ListnerMsgWithScript();
    ASSERT_EQ(inbox.got.size(), 2u);
    EXPECT_EQ(inbox.got[0].GetType(), 1212u);
    EXPECT_EQ(inbox.got[1].GetType(), engine::eNetMsg_Discon);
}

TEST_F(TcpClient, ReservedIdsFromTheWireAreDroppedNotDelivered) {
    auto client = connected();
    CSendMsg fakeConnect(engine::eNetMsg_Connect);
    fakeConnect.WriteInt(0);
    std::vector<uint8_t> bytes = frameOf(fakeConnect);
    const auto fakeClose = frameOf(CSendMsg(engine::eNetMsg_Discon));
    const auto good = frameOf(CSendMsg(engine::MSG_LS2C_LOGIN_TOKEN));
    bytes.insert(bytes.end(), fakeClose.begin(), fakeClose.end());
    bytes.insert(bytes.end(), good.begin(), good.end());
    // Opened before the write, so that both complaints about reserved ids are caught.
    engine::LogCapture capture(engine::LogLevel::Error);
    // The two reserved frames precede the good one, so once that is delivered they have already
    // been handled.
    peer.write(bytes);
    ASSERT_TRUE(pollUntil(*client, [&] { return !inbox.got.empty(); }));
    ASSERT_EQ(inbox.got.size(), 1u);
    EXPECT_EQ(inbox.got[0].GetType(), engine::MSG_LS2C_LOGIN_TOKEN);
    EXPECT_EQ(capture.count("is reserved"), 2u);
    // A reserved id costs only its own frame, unlike the protocol errors above, which end the
    // connection.
    EXPECT_EQ(client->state(), CTcpClient::State::Connected);
}

TEST_F(TcpClient, ClientCloseGivesOneNoticeAndDropsWhatWasNotHandedOut) {
    auto client = connected();
    std::vector<uint8_t> three;
    for (engine::MsgId id : {41u, 42u, 43u}) {
        const auto f = frameOf(CSendMsg(id));
        three.insert(three.end(), f.begin(), f.end());
    }
    // The first handler closes; the two behind it are dropped, the notice follows in the same call.
    inbox.onMessage = [&](CRecvMsg& msg) {
        // Runs inside ListnerMsgWithScript, so the client is closed while it is still handing out
        // messages.
        if (msg.GetType() == 41)
            client->ChangeToDisconState();
    };
    peer.write(three);
    ASSERT_TRUE(pollUntil(*client, [&] { return inbox.count(engine::eNetMsg_Discon) == 1; }));
    // Further polls give 42, 43 or a second notice the chance to appear, which the count of two
    // rules out.
    for (int i = 0; i < 20; ++i)
        client->ListnerMsgWithScript();
    ASSERT_EQ(inbox.got.size(), 2u);
    EXPECT_EQ(inbox.got[0].GetType(), 41u);
    EXPECT_EQ(inbox.got[1].ReadIntData(), 1) << "asked for by the client";
    EXPECT_TRUE(peer.sawEof());
}

TEST_F(TcpClient, AClientNeverStartedStillEndsWithANotice) {
    auto client = CTcpClient::createWithScript("127.0.0.1", peer.port(), inbox.name());
    // Closing before any start only prepares the notice. It still takes a listener call to deliver
    // it.
    client->ChangeToDisconState();
    client->ListnerMsgWithScript();
    ASSERT_EQ(inbox.got.size(), 1u);
    EXPECT_EQ(inbox.got[0].GetType(), engine::eNetMsg_Discon);
    EXPECT_EQ(inbox.got[0].ReadIntData(), 1);
}

TEST_F(TcpClient, ReleasingTheClientFromItsOwnCallbackIsSafe) {
    auto client = connected();
    // Drops the test's own reference while the client is in the middle of its listener call, which
    // has to finish without it.
    inbox.onMessage = [&](CRecvMsg&) { client.reset(); };
    peer.write(frameOf(CSendMsg(303)));
    peer.write(frameOf(CSendMsg(404)));
    CTcpClient* raw = client.get();
    const auto end = Clock::now() + 2000ms;
    // client is tested before each use of raw, so raw is not touched again once the callback has
    // reset the pointer.
    while (client && Clock::now() < end)
        raw->ListnerMsgWithScript();
    EXPECT_FALSE(client);
    // Whether the second frame is still delivered is left open. Only the first is required.
    EXPECT_GE(inbox.got.size(), 1u);
}

TEST_F(TcpClient, SendingWithoutAConnectionLogsAndDrops) {
    engine::LogCapture capture(engine::LogLevel::Warn);
    auto never = CTcpClient::createWithScript("127.0.0.1", peer.port(), inbox.name());
    // This client was never started, and the other one below has been closed. Both must refuse the
    // message the same way.
    never->SendMsg(CSendMsg(50));
    auto client = connected();
    client->ChangeToDisconState();
    client->SendMsg(CSendMsg(51));
    EXPECT_EQ(capture.count("message 50 dropped"), 1u);
    EXPECT_EQ(capture.count("message 51 dropped"), 1u);
    // The message was discarded, not kept for a later connection.
    EXPECT_EQ(client->sendQueueBytes(), 0u);
}

TEST_F(TcpClient, PartialWritesCompleteOnLaterPolls) {
    auto client = connected();
    // Frames larger than the socket buffers: most of it waits in the queue.
    CSendMsg m(90);
    // Three strings of 1 MiB keep the frame under the 4 MiB limit, and two such frames make about
    // 6 MiB to send.
    for (int i = 0; i < 3; ++i)
        m.WriteString(std::string(1u << 20, static_cast<char>('a' + i)));
    client->SendMsg(m);
    client->SendMsg(m);
    // Proves that the sends really were partial. Otherwise the rest of the test would not exercise
    // the queue.
    EXPECT_GT(client->sendQueueBytes(), 0u);
    for (int i = 0; i < 2; ++i) {
        // readFrame polls the client between its own reads, and those polls write the remaining
        // bytes as the peer makes room.
        auto frame = peer.readFrame(*client, 5000ms);
        ASSERT_TRUE(frame.has_value());
        auto got = CRecvMsg::fromBody(std::span<const uint8_t>(*frame).subspan(4));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->ReadString(), std::string(1u << 20, 'a'));
        EXPECT_EQ(got->ReadString(), std::string(1u << 20, 'b'));
        EXPECT_EQ(got->ReadString(), std::string(1u << 20, 'c'));
    }
    EXPECT_EQ(client->sendQueueBytes(), 0u);
}

TEST_F(TcpClient, ASendQueueOverItsLimitClosesTheConnection) {
    auto client = connected();
    // The peer also never reads here, so the kernel buffers fill up and the rest collects in the
    // client's queue.
    peer.setReceiveBuffer(4096);
    client->setLimits({.connectTimeout = 10000ms, .maxSendQueue = 256u * 1024u});
    CSendMsg m(91);
    // Each frame is 65536 + 13 bytes: length, id, tag and string length come on top. Four queued
    // frames make 262196, just over the limit of 262144.
    m.WriteString(std::string(64u * 1024u, 'z'));
    // The bound of 200 only keeps the loop finite, at about 12.5 MiB. It normally ends when the
    // state changes.
    for (int i = 0; i < 200 && client->state() == CTcpClient::State::Connected; ++i)
        client->SendMsg(m);
    // The close happens within SendMsg, with no poll in between, but the notice waits for the
    // listener call below.
    EXPECT_EQ(client->state(), CTcpClient::State::Closed);
    client->ListnerMsgWithScript();
    ASSERT_EQ(inbox.count(engine::eNetMsg_Discon), 1u);
    // Closing over the limit is the client's own doing, yet it counts as not asked for, so the
    // field is 0 and the text gives the cause.
    EXPECT_EQ(inbox.got.back().ReadIntData(), 0);
    EXPECT_NE(inbox.got.back().ReadString().find("send queue"), std::string::npos);
}
