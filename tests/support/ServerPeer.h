#pragma once
// A role's bare game-server connection to the development server, for the server's route tests:
// it sends requests as the client encodes them and keeps what arrives, in arrival order (on the
// inbox and polling of tests/engine/net/NetTestPeer.h).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/net/MsgArchive.h"
#include "app/public/msg_def.h"
#include "engine/net/CTcpClient.h"
#include "engine/net/NetTestPeer.h"

namespace testsupport {

class ServerPeer {
public:
    // Which message of an id `wait(id, n)` gives once `n` of them are there: the newest, or the
    // `n`th (1 up).
    enum class Pick { Newest, Nth };

    ServerPeer(int port, const std::string& name, Pick pick = Pick::Newest) : inbox_(name), pick_(pick) {
        tcp_ = engine::CTcpClient::createWithScript("127.0.0.1", port, inbox_.name());
        tcp_->ChangeToConnectState();
        nettest::pollUntil(*tcp_, [&] { return inbox_.count(engine::eNetMsg_Connect) == 1; });
    }
    template <typename T> void send(engine::MsgId id, T fields) {
        tcp_->SendMsg(app::msgwire::encode(id, std::move(fields)));
    }
    void send(const engine::CSendMsg& m) { tcp_->SendMsg(m); }

    // The message of `id` the pick gives, once `n` of them are there; nothing after the time-out.
    std::optional<engine::CRecvMsg> wait(engine::MsgId id, size_t n = 1) {
        if (!nettest::pollUntil(*tcp_, [&] { return inbox_.count(id) >= n; }))
            return std::nullopt;
        if (pick_ == Pick::Newest)
            return last(id);
        size_t seen = 0;
        for (const engine::CRecvMsg& m : inbox_.got)
            if (m.GetType() == id && ++seen == n)
                return m;
        return std::nullopt;
    }
    // That message read whole as `T` (a failure to arrive or to read fails the test).
    template <typename T> T reply(engine::MsgId id, size_t n = 1) {
        T out;
        auto m = wait(id, n);
        EXPECT_TRUE(m) << app::msgName(id);
        if (m) {
            EXPECT_TRUE(app::msgwire::readWhole(*m, out)) << app::msgName(id);
            EXPECT_EQ(m->remainingFields(), 0u) << app::msgName(id);
        }
        return out;
    }
    size_t count(engine::MsgId id) const { return inbox_.count(id); }
    // The newest message of `id` among those received.
    std::optional<engine::CRecvMsg> last(engine::MsgId id) const {
        for (auto it = inbox_.got.rbegin(); it != inbox_.got.rend(); ++it)
            if (it->GetType() == id)
                return *it;
        return std::nullopt;
    }
    // The ids received from the first of `from` on, in order.
    std::vector<engine::MsgId> idsFrom(engine::MsgId from) const {
        std::vector<engine::MsgId> out;
        bool on = false;
        for (const engine::CRecvMsg& m : inbox_.got) {
            on = on || m.GetType() == from;
            if (on)
                out.push_back(m.GetType());
        }
        return out;
    }
    // How much has arrived, as a mark for `since`.
    size_t mark() const { return inbox_.got.size(); }
    // The ids of what came since `mark`, the connection notice left out.
    std::vector<engine::MsgId> since(size_t mark) const {
        std::vector<engine::MsgId> ids;
        for (size_t i = mark; i < inbox_.got.size(); ++i)
            if (inbox_.got[i].GetType() != engine::eNetMsg_Connect)
                ids.push_back(inbox_.got[i].GetType());
        return ids;
    }
    // Sends `ask` (no fields) and waits for its next `answer`: everything sent before has been
    // answered by then (the server answers in order). False after the time-out.
    bool roundTrip(engine::MsgId ask, engine::MsgId answer) {
        const size_t n = count(answer) + 1;
        send(ask, app::msgwire::NoFields{});
        return nettest::pollUntil(*tcp_, [&] { return inbox_.count(answer) >= n; });
    }

private:
    nettest::Inbox inbox_;
    Pick pick_;
    std::shared_ptr<engine::CTcpClient> tcp_;
};

} // namespace testsupport
