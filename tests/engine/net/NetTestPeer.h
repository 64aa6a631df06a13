/*
 * Supplies the far end of a CTcpClient connection and lets one thread drive both ends. Peer's
 * accept and readFrame, like pollUntil, keep calling ListnerMsgWithScript while they wait, because
 * the client needs those calls to progress and to deliver. Inbox registers under a callback name,
 * which is passed to the client at creation, and collects what arrives there. Peer holds one
 * connection at a time, so accept has to succeed before its write, read and EOF calls mean
 * anything.
 */
#pragma once
// A raw TCP peer on 127.0.0.1 for connection tests: listens, accepts, writes exact bytes and
// reads frames, so that the tests control framing down to the byte.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/CTcpClient.h"

namespace nettest {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The port in the address stays 0, so the kernel picks a free one, which getsockname reads back.
// The caller owns the returned descriptor.
inline int listenOn(int backlog = 16, int* portOut = nullptr) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(fd, backlog);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    if (portOut)
        *portOut = ntohs(a.sin_port);
    return fd;
}

// A port with nothing listening on it (bound once, then released).
inline int closedPort() {
    int port = 0;
    int fd = listenOn(1, &port);
    ::close(fd);
    return port;
}

class Peer {
public:
    Peer() { listenFd_ = listenOn(16, &port_); }
    ~Peer() {
        closeConnection();
        ::close(listenFd_);
    }
    int port() const { return port_; }

    // Waits for the client's connection, polling `client` meanwhile.
    bool accept(engine::CTcpClient& client, std::chrono::milliseconds timeout = 2000ms) {
        const auto end = Clock::now() + timeout;
        while (Clock::now() < end) {
            pollfd p{listenFd_, POLLIN, 0};
            if (::poll(&p, 1, 5) > 0) {
                // This overwrites fd_, so an earlier connection must be ended with closeConnection
                // first.
                fd_ = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
                return fd_ >= 0;
            }
            client.ListnerMsgWithScript();
        }
        return false;
    }

    void write(std::span<const uint8_t> bytes) {
        size_t off = 0;
        while (off < bytes.size()) {
            // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a write to
            // a closed connection into an error return instead of a SIGPIPE that would end the
            // test process.
            ssize_t n = ::send(fd_, bytes.data() + off, bytes.size() - off, MSG_NOSIGNAL);
            if (n <= 0)
                return;
            off += static_cast<size_t>(n);
        }
    }
    void write(const std::vector<uint8_t>& bytes) { write(std::span<const uint8_t>(bytes)); }

    // Reads one whole frame (length field included), polling `client` so its queue drains.
    std::optional<std::vector<uint8_t>> readFrame(engine::CTcpClient& client,
                                                  std::chrono::milliseconds timeout = 2000ms) {
        const auto end = Clock::now() + timeout;
        while (Clock::now() < end) {
            // Buffered bytes are examined before the socket, so a frame that arrived together with
            // the previous one is returned without waiting.
            if (pending_.size() >= 4) {
                uint32_t len;
                std::memcpy(&len, pending_.data(), 4);
                // The length field does not count itself: a value of 6 means 10 bytes in all.
                // Bytes past the frame stay in pending_ for the next call.
                if (pending_.size() >= 4 + len) {
                    std::vector<uint8_t> frame(pending_.begin(), pending_.begin() + 4 + len);
                    pending_.erase(pending_.begin(), pending_.begin() + 4 + len);
                    return frame;
                }
            }
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 2) > 0) {
                uint8_t buf[65536];
                ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
                // End of stream or an error gives up even if part of a frame is buffered.
                if (n <= 0)
                    return std::nullopt;
                pending_.insert(pending_.end(), buf, buf + n);
            }
            client.ListnerMsgWithScript();
        }
        return std::nullopt;
    }

    // True once the client's side has closed (EOF seen).
    bool sawEof(std::chrono::milliseconds timeout = 2000ms) {
        const auto end = Clock::now() + timeout;
        while (Clock::now() < end) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 5) > 0) {
                uint8_t buf[4096];
                ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
                // Bytes that arrive before the end are thrown away, so read any wanted frames
                // first. An error such as a reset counts as closed too.
                if (n <= 0)
                    return true;
            }
        }
        return false;
    }

    void setReceiveBuffer(int bytes) { ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes); }
    void closeConnection() {
        if (fd_ >= 0)
            ::close(fd_);
        // The -1 makes a repeated call harmless, including the one from the destructor.
        fd_ = -1;
    }

private:
    int listenFd_ = -1;
    int port_ = 0;
    int fd_ = -1;
    std::vector<uint8_t> pending_;
};

// Records what a connection delivers under a callback name of its own.
class Inbox {
public:
    explicit Inbox(std::string name) : name_(std::move(name)) {
        // The callback captures this, so the Inbox must stay at one address until its destructor
        // removes the entry.
        engine::MsgCallbacks::set(name_, [this](engine::CRecvMsg& msg) {
            // Stored before onMessage runs, so a handler that closes or releases the client still
            // leaves its message recorded.
            got.push_back(msg);
            if (onMessage)
                onMessage(msg);
        });
    }
    ~Inbox() { engine::MsgCallbacks::remove(name_); }
    const std::string& name() const { return name_; }

    size_t count(engine::MsgId id) const {
        size_t n = 0;
        for (const auto& m : got)
            n += m.GetType() == id;
        return n;
    }

    std::vector<engine::CRecvMsg> got;
    std::function<void(engine::CRecvMsg&)> onMessage;

private:
    std::string name_;
};

// Polls until `done` holds or the time-out passes; returns whether it held.
inline bool pollUntil(engine::CTcpClient& client, const std::function<bool()>& done,
                      std::chrono::milliseconds timeout = 2000ms) {
    const auto end = Clock::now() + timeout;
    while (Clock::now() < end) {
        client.ListnerMsgWithScript();
        if (done())
            return true;
        std::this_thread::sleep_for(1ms);
    }
    // One last check, so that a condition met during the final sleep still counts.
    return done();
}

// The frame a CSendMsg produces, as bytes.
inline std::vector<uint8_t> frameOf(const engine::CSendMsg& msg) {
    // The bytes are copied into a vector of their own, so they stay valid after the message is
    // gone.
    auto f = msg.frame();
    return {f.begin(), f.end()};
}

} // namespace nettest
