#pragma once
// The client's connection (gameTcp) dialled to a bare listener on 127.0.0.1, so that a test reads
// the requests a screen sends, decoded, and answers them itself (through the handlers) or not at
// all. The listener is neither the login server nor a chosen server: the connect notice only
// marks the connection up.
//
//   testsupport::SentRequests sent;
//   ASSERT_TRUE(sent.connect());
//   ... a tap ...
//   std::vector<engine::CRecvMsg> out = sent.drain();   // what went out since the last drain
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "app/net/SocketTcp.h"
#include "app/public/msg_c2s.h"
#include "engine/net/NetTestPeer.h"
#include "engine/wire/Message.h"

namespace testsupport {

class SentRequests {
public:
    bool connect() {
        app::SocketTcp& tcp = app::gameTcp();
        if (!tcp.connect("127.0.0.1", peer_.port()) || !peer_.accept(*tcp.tcp))
            return false;
        return nettest::pollUntil(*tcp.tcp, [&] { return tcp.isConnected; });
    }

    // Every message sent since the last call: a marker request goes out behind them, and what
    // came before the marker is the answer (sending writes in order, at once).
    std::vector<engine::CRecvMsg> drain() {
        std::vector<engine::CRecvMsg> out;
        const engine::MsgId marker = app::MSG_C2MS_GET_TEAM_DATA;
        app::gameTcp().SendMessage(marker);
        while (std::optional<engine::CRecvMsg> m = next()) {
            if (m->GetType() == marker)
                return out;
            out.push_back(*m);
        }
        ADD_FAILURE() << "the marker request never arrived";
        return out;
    }

private:
    std::optional<engine::CRecvMsg> next() {
        const auto frame = peer_.readFrame(*app::gameTcp().tcp, std::chrono::milliseconds(5000));
        if (!frame || frame->size() < 4)
            return std::nullopt;
        return engine::CRecvMsg::fromBody(std::span<const uint8_t>(*frame).subspan(4));
    }

    nettest::Peer peer_;
};

} // namespace testsupport
