#pragma once
// One TCP connection of the native message module, polled from the frame loop.
//
// Nothing here blocks: name resolution runs on a worker thread, the socket is non-blocking, and
// every message or notice reaches the named callback only from inside ListnerMsgWithScript, on
// the caller's thread, in arrival order.
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/MsgType.h"
#include "engine/wire/Message.h"

namespace engine {

// Global functions that connections call by name ("msgProcess_1"). Looked up at each delivery,
// so a function registered after the connection was made is still found.
class MsgCallbacks {
public:
    using Fn = std::function<void(CRecvMsg&)>;
    static void set(const std::string& name, Fn fn);
    static void remove(const std::string& name);
    static Fn find(const std::string& name);
    static void clear();
};

class CTcpClient : public std::enable_shared_from_this<CTcpClient> {
public:
    enum class State { Idle, Resolving, Connecting, Connected, Closed };

    struct Limits {
        // Resolving and connecting together; a connect still pending then fails with ETIMEDOUT.
        std::chrono::milliseconds connectTimeout{10000};
        // Bytes waiting to be written; a peer that stops reading past this closes the connection.
        size_t maxSendQueue = 8u * 1024u * 1024u;
    };

    static std::shared_ptr<CTcpClient> createWithScript(const std::string& host, int port,
                                                        const std::string& callbackName);
    ~CTcpClient();
    CTcpClient(const CTcpClient&) = delete;
    CTcpClient& operator=(const CTcpClient&) = delete;

    // Starts connecting and returns at once; the eNetMsg_Connect notice brings the outcome.
    // False (and nothing starts) when the client was already started.
    bool ChangeToConnectState();
    // Advances the connection and calls the callback once for each waiting message or notice.
    void ListnerMsgWithScript();
    // Queues the frame and writes what the socket takes now; the rest goes on later polls.
    // On a client that is not connected the message is logged and dropped.
    void SendMsg(const CSendMsg& msg);
    void SendMsg(const CSendMsg* msg) {
        if (msg)
            SendMsg(*msg);
    }
    // Closes the connection; the eNetMsg_Discon notice (by client = 1) follows at the next poll.
    // After this only that notice is delivered.
    void ChangeToDisconState();

    State state() const { return state_; }
    const std::string& host() const { return host_; }
    int port() const { return port_; }
    size_t sendQueueBytes() const { return sendQueue_.size() - sendOffset_; }
    void setLimits(const Limits& limits) { limits_ = limits; }

private:
    struct Resolve;
    CTcpClient(std::string host, int port, std::string callbackName);

    void pollResolve();
    void pollConnect();
    void tryNextAddress();
    void pollRead();
    void flushSend();
    void failConnect(int error, const std::string& why);
    void closeWithNotice(bool byClient, const std::string& reason);
    void closeSocket();
    void pushNotice(MsgId id, std::initializer_list<int64_t> ints, const std::string& text = {});
    void deliver();

    std::string host_;
    int port_;
    std::string callbackName_;
    Limits limits_;
    State state_ = State::Idle;
    int fd_ = -1;
    std::chrono::steady_clock::time_point deadline_{};

    std::shared_ptr<Resolve> resolve_;
    std::vector<std::vector<uint8_t>> addresses_; // sockaddr bytes still to try
    size_t nextAddress_ = 0;
    int lastConnectError_ = 0;

    wire::FrameCutter cutter_;
    std::vector<uint8_t> sendQueue_;
    size_t sendOffset_ = 0;
    std::deque<CRecvMsg> inbox_;
    bool delivering_ = false;
};

} // namespace engine
