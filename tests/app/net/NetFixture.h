#pragma once
// A clean engine with the catalogues and the net modules loaded, an in-process development
// server on free ports, and a stand-in for the login flow's notice functions that records what
// reached them. Frames run on the manual clock while the test waits on the wall clock.
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "app/net/MessageLogic.h"
#include "app/net/SocketTcp.h"
#include "app/net/init.h"
#include "app/public/catalogues.h"
#include "server/DevServer.h"
#include "support/EngineFixture.h"

namespace apptest {

using namespace std::chrono_literals;

struct Notice {
    engine::MsgId id;
    int64_t first; // the notice's first field
    std::string host;
    int port;
};

class NetTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        app::net_init();
        // The login flow's place: record the notices, and mark the connection up on success.
        app::Msg_Logic().eNetMsg_Connect_logic = [this](app::SocketTcp& tcp, engine::CRecvMsg& msg) {
            notices.push_back({msg.GetType(), msg.ReadIntData(), msg.GetStringIP(), msg.GetPort()});
            tcp.isConnected = notices.back().first == 0;
        };
        app::Msg_Logic().eDisconnect_logic = [this](app::SocketTcp& tcp, engine::CRecvMsg& msg) {
            notices.push_back({msg.GetType(), msg.ReadIntData(), msg.GetStringIP(), msg.GetPort()});
            tcp.isConnected = false;
        };
        ASSERT_TRUE(server.start());
    }
    void TearDown() override {
        // The server logs from its own thread, and the log's clock is the Director's: the server
        // stops before the Director goes, the connection object before its scheduler goes.
        server.stop();
        EngineTest::TearDown();
    }

    size_t noticeCount(engine::MsgId id) const {
        size_t n = 0;
        for (const Notice& x : notices)
            n += x.id == id;
        return n;
    }

    // Dials the game-server side and returns once the connect notice has been handled.
    bool connectToGame() {
        const size_t before = noticeCount(engine::eNetMsg_Connect);
        if (!app::gameTcp().connect("127.0.0.1", server.msPort()))
            return false;
        return runUntil([&] { return noticeCount(engine::eNetMsg_Connect) > before; }) && notices.back().first == 0;
    }

    devserver::DevServer server;
    std::vector<Notice> notices;
};

} // namespace apptest
