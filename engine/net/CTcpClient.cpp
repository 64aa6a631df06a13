/*
 * Runs one non-blocking TCP connection as a state machine that its owner advances by polling.
 * ChangeToConnectState starts it; later ListnerMsgWithScript calls take it through resolving and
 * connecting, and once connected they write queued bytes, read, and cut the input into messages.
 * Messages and connection notices share one inbox, emptied into the named callback at the end of
 * the poll, so a close notice stays behind the messages read before it. Closed is final: a new
 * connection needs a new client. The callback table and the look-up result have mutexes; the
 * client's other members have none and belong to the polling thread.
 */
#include "engine/net/CTcpClient.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>

#include "engine/base/Log.h"

namespace engine {
namespace {
constexpr const char* kTag = "网路日志";
// 64 KiB, so 128 full reads make up the 8 MiB poll limit below. That limit is tested before a
// read, so a poll may pass it by less than one chunk.
constexpr size_t kReadChunk = 64 * 1024;
// Bytes taken from the socket in one poll, so that a flooding peer cannot hold the frame loop.
constexpr size_t kMaxReadPerPoll = 8u * 1024u * 1024u;

// Built on first use, so the mutex and the table exist even for a caller that runs during static
// initialisation.
std::mutex& callbackMutex() {
    static std::mutex m;
    return m;
}
std::map<std::string, MsgCallbacks::Fn>& callbackTable() {
    static std::map<std::string, MsgCallbacks::Fn> table;
    return table;
}

using AddressList = std::vector<std::vector<uint8_t>>;

// Returns 0 and fills `out`, or the resolver's error code.
int lookUp(const std::string& host, int port, bool numericOnly, AddressList& out) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    // With AI_NUMERICHOST only a literal address is accepted and no name service is asked, which
    // lets ChangeToConnectState make that call on the frame loop's thread.
    hints.ai_flags = AI_NUMERICSERV | (numericOnly ? AI_NUMERICHOST : 0);
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    const int rc = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &found);
    if (rc != 0)
        return rc;
    for (addrinfo* a = found; a; a = a->ai_next) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(a->ai_addr);
        // The socket address is copied out as raw bytes because freeaddrinfo releases the whole
        // list. Its length is the vector's size, which connect needs later.
        out.emplace_back(bytes, bytes + a->ai_addrlen);
    }
    ::freeaddrinfo(found);
    return out.empty() ? EAI_NONAME : 0;
}

std::string errorText(int error) {
    return std::strerror(error);
}
} // namespace

// ---------------------------------------------------------------- callbacks

void MsgCallbacks::set(const std::string& name, Fn fn) {
    std::lock_guard lock(callbackMutex());
    callbackTable()[name] = std::move(fn);
}
void MsgCallbacks::remove(const std::string& name) {
    std::lock_guard lock(callbackMutex());
    callbackTable().erase(name);
}
// Returns a copy made under the lock, and an empty function for an unknown name. The caller runs
// the copy after the lock is released, so a callback may itself call set, remove or clear without
// deadlock.
MsgCallbacks::Fn MsgCallbacks::find(const std::string& name) {
    std::lock_guard lock(callbackMutex());
    auto it = callbackTable().find(name);
    return it == callbackTable().end() ? Fn{} : it->second;
}
void MsgCallbacks::clear() {
    std::lock_guard lock(callbackMutex());
    callbackTable().clear();
}

// ---------------------------------------------------------------- connection

// Shared with the resolver thread; the thread never touches the client itself, so releasing the
// client while a look-up runs is safe.
struct CTcpClient::Resolve {
    std::mutex mutex;
    bool done = false;
    int error = 0;
    AddressList addresses;
};

CTcpClient::CTcpClient(std::string host, int port, std::string callbackName)
    : host_(std::move(host)), port_(port), callbackName_(std::move(callbackName)) {}

// Closes the socket without a notice; whatever still waits in the inbox or the send queue is lost.
CTcpClient::~CTcpClient() {
    closeSocket();
}

std::shared_ptr<CTcpClient> CTcpClient::createWithScript(const std::string& host, int port,
                                                         const std::string& callbackName) {
    // The constructor is private, so make_shared cannot be used. Ownership by shared_ptr is
    // required, because ListnerMsgWithScript calls shared_from_this.
    return std::shared_ptr<CTcpClient>(new CTcpClient(host, port, callbackName));
}

bool CTcpClient::ChangeToConnectState() {
    if (state_ != State::Idle) {
        logWarn(kTag, "connect to ", host_, ":", port_, " ignored: the client was already started");
        return false;
    }
    // One deadline covers the look-up and every address tried after it; moving on to the next
    // address does not extend it.
    deadline_ = std::chrono::steady_clock::now() + limits_.connectTimeout;
    logInfo(kTag, "connecting to ", host_, ":", port_);
    // A bad host or port still counts as started: the result is true, the client goes to Closed,
    // and the error arrives as a connect notice at the next poll.
    if (port_ < 1 || port_ > 65535 || host_.empty()) {
        failConnect(EINVAL, "bad host or port");
        return true;
    }
    AddressList numeric;
    if (lookUp(host_, port_, true, numeric) == 0) {
        addresses_ = std::move(numeric);
        state_ = State::Connecting;
        tryNextAddress();
        return true;
    }
    // A name: the look-up may take long, so it runs beside the frame loop.
    state_ = State::Resolving;
    resolve_ = std::make_shared<Resolve>();
    std::thread([job = resolve_, host = host_, port = port_] {
        AddressList found;
        // The look-up runs before the lock is taken, so pollResolve never waits for the resolver;
        // the mutex is held only while the result is stored.
        const int rc = lookUp(host, port, false, found);
        std::lock_guard lock(job->mutex);
        job->error = rc;
        job->addresses = std::move(found);
        job->done = true;
    }).detach();
    return true;
}

void CTcpClient::pollResolve() {
    bool done = false;
    int error = 0;
    {
        // The lock ends with this block, before resolve_ is reset below. That reset may destroy
        // the job, and its mutex must not be held then.
        std::lock_guard lock(resolve_->mutex);
        if (resolve_->done) {
            done = true;
            error = resolve_->error;
            addresses_ = std::move(resolve_->addresses);
        }
    }
    // The result is checked before the deadline, so a look-up that finished in time for this poll
    // is used even if the deadline has passed.
    if (!done) {
        if (std::chrono::steady_clock::now() >= deadline_)
            failConnect(ETIMEDOUT, "name look-up timed out");
        return;
    }
    resolve_.reset();
    if (error != 0) {
        failConnect(EHOSTUNREACH, std::string("cannot resolve: ") + ::gai_strerror(error));
        return;
    }
    state_ = State::Connecting;
    tryNextAddress();
}

// Tries the remaining addresses in order until one connects, one is pending, or none is left. The
// index advances before the attempt, so each address is tried once. pollConnect calls this again
// after a failed pending connect and so continues with the next address.
void CTcpClient::tryNextAddress() {
    while (nextAddress_ < addresses_.size()) {
        const auto& address = addresses_[nextAddress_++];
        const auto* sa = reinterpret_cast<const sockaddr*>(address.data());
        fd_ = ::socket(sa->sa_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd_ < 0) {
            lastConnectError_ = errno;
            continue;
        }
        const int one = 1;
        ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        if (::connect(fd_, sa, static_cast<socklen_t>(address.size())) == 0) {
            state_ = State::Connected;
            logInfo(kTag, "connected to ", host_, ":", port_);
            pushNotice(eNetMsg_Connect, {0});
            return;
        }
        if (errno == EINPROGRESS || errno == EINTR)
            return; // pollConnect finishes it
        // errno is saved before closeSocket, whose close call may overwrite it. The last saved
        // error is the one reported when the list runs out.
        lastConnectError_ = errno;
        closeSocket();
    }
    failConnect(lastConnectError_ ? lastConnectError_ : ECONNREFUSED, "no address accepted the connection");
}

void CTcpClient::pollConnect() {
    pollfd p{fd_, POLLOUT, 0};
    // A zero timeout makes this a plain readiness check. Ready for writing means only that the
    // attempt has ended; SO_ERROR below tells whether it succeeded.
    const int rc = ::poll(&p, 1, 0);
    if (rc > 0) {
        int error = 0;
        socklen_t len = sizeof error;
        if (::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &len) != 0)
            error = errno;
        if (error == 0) {
            state_ = State::Connected;
            logInfo(kTag, "connected to ", host_, ":", port_);
            pushNotice(eNetMsg_Connect, {0});
            return;
        }
        lastConnectError_ = error;
        closeSocket();
        tryNextAddress();
        return;
    }
    if (std::chrono::steady_clock::now() >= deadline_)
        failConnect(ETIMEDOUT, "connect timed out");
}

void CTcpClient::failConnect(int error, const std::string& why) {
    closeSocket();
    resolve_.reset();
    state_ = State::Closed;
    logWarn(kTag, "connect to ", host_, ":", port_, " failed: ", why, " (", errorText(error), ")");
    // In the connect notice 0 means connected, so a failure with error 0 is sent as EIO.
    pushNotice(eNetMsg_Connect, {error != 0 ? error : EIO});
}

// Reads until the socket is empty, the poll limit is reached or the connection closes. Complete
// frames go to the inbox after each chunk; a partial frame stays in the cutter until more bytes
// come.
void CTcpClient::pollRead() {
    size_t taken = 0;
    while (state_ == State::Connected && taken < kMaxReadPerPoll) {
        uint8_t* into = cutter_.reserve(kReadChunk);
        const ssize_t n = ::recv(fd_, into, kReadChunk, 0);
        // Every reserve is matched by a commit, with 0 when nothing was read, so the unused space
        // is not taken for input.
        cutter_.commit(n > 0 ? static_cast<size_t>(n) : 0);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK)
                return;
            closeWithNotice(false, "read failed: " + errorText(errno));
            return;
        }
        // Zero bytes means the peer ended its stream. Frames cut earlier stay in the inbox and are
        // delivered ahead of the close notice.
        if (n == 0) {
            if (cutter_.buffered() > 0)
                logWarn(kTag, host_, ":", port_, " closed in the middle of a frame (", cutter_.buffered(),
                        " bytes left)");
            closeWithNotice(false, "closed by the server");
            return;
        }
        taken += static_cast<size_t>(n);
        std::span<const uint8_t> body;
        std::string error;
        for (;;) {
            const auto status = cutter_.next(body, error);
            if (status == wire::FrameCutter::Status::NeedMore)
                break;
            // msg stays empty for a status other than Frame as well as for a body that does not
            // parse, so both failures end in the same close below.
            std::optional<CRecvMsg> msg;
            if (status == wire::FrameCutter::Status::Frame)
                msg = CRecvMsg::fromBody(body, &error);
            if (!msg) {
                logError(kTag, "protocol error from ", host_, ":", port_, ": ", error);
                closeWithNotice(false, "protocol error: " + error);
                return;
            }
            // Ids 0 to 10 are dropped and the loop goes on with the next frame. An id made by
            // MsgTypeMake is at least 65536 and passes.
            if (msg->GetType() <= kLastModuleValue) {
                // Notices come from this module only; one on the wire would fake a connect or a close.
                logError(kTag, "message id ", msg->GetType(), " from ", host_, ":", port_, " is reserved; dropped");
                continue;
            }
            msg->setPeer(host_, port_);
            inbox_.push_back(std::move(*msg));
        }
    }
}

void CTcpClient::SendMsg(const CSendMsg& msg) {
    if (state_ != State::Connected) {
        logWarn(kTag, "没有连接服务器无法发送消息: message ", msg.GetType(), " dropped");
        return;
    }
    if (msg.oversize()) {
        logError(kTag, "message ", msg.GetType(), " of ", msg.frameSize(), " bytes is over the frame limit; dropped");
        return;
    }
    const auto frame = msg.frame();
    sendQueue_.insert(sendQueue_.end(), frame.begin(), frame.end());
    flushSend();
    // flushSend may have closed the connection, so the state is tested again before the limit. The
    // limit applies to what the socket did not take, not to the size of the message.
    if (state_ == State::Connected && sendQueueBytes() > limits_.maxSendQueue) {
        logError(kTag, "send queue to ", host_, ":", port_, " over ", limits_.maxSendQueue, " bytes");
        closeWithNotice(false, "send queue over its limit");
    }
}

void CTcpClient::flushSend() {
    while (state_ == State::Connected && sendOffset_ < sendQueue_.size()) {
        const ssize_t n = ::send(fd_, sendQueue_.data() + sendOffset_, sendQueue_.size() - sendOffset_, MSG_NOSIGNAL);
        if (n > 0) {
            sendOffset_ += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        closeWithNotice(false, "write failed: " + errorText(errno));
        return;
    }
    // Sent bytes are cut off only once they exceed half of the queue, which keeps the copying
    // small. With 100 bytes queued, 60 sent moves the last 40 to the front; 40 sent moves nothing
    // and only the offset remembers them.
    if (sendOffset_ == sendQueue_.size()) {
        sendQueue_.clear();
        sendOffset_ = 0;
    } else if (sendOffset_ > sendQueue_.size() / 2) {
        sendQueue_.erase(sendQueue_.begin(), sendQueue_.begin() + static_cast<std::ptrdiff_t>(sendOffset_));
        sendOffset_ = 0;
    }
}

// Works from any state but Closed. On an idle client it also ends in Closed, after which
// connecting is refused. If the flush fails it closes the connection itself, and clearing the
// inbox then removes that notice, so one close notice remains.
void CTcpClient::ChangeToDisconState() {
    if (state_ == State::Closed)
        return;
    if (state_ == State::Connected)
        flushSend(); // best effort: what the socket takes now
    // What arrived but was not handed out yet is dropped: after the close only its notice comes.
    inbox_.clear();
    closeWithNotice(true, "closed by the client");
}

// Drops partial input and unsent output but keeps the inbox, so messages already cut are still
// delivered before the notice.
void CTcpClient::closeWithNotice(bool byClient, const std::string& reason) {
    closeSocket();
    resolve_.reset();
    state_ = State::Closed;
    cutter_.clear();
    sendQueue_.clear();
    sendOffset_ = 0;
    logInfo(kTag, "connection to ", host_, ":", port_, " closed: ", reason);
    pushNotice(eNetMsg_Discon, {byClient ? 1 : 0}, reason);
}

void CTcpClient::closeSocket() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

// Builds the notice as an outgoing message and converts it, so the callback reads its fields like
// those of a received message. Empty text adds no field: a connect notice carries its integer
// alone.
void CTcpClient::pushNotice(MsgId id, std::initializer_list<int64_t> ints, const std::string& text) {
    CSendMsg send(id);
    for (int64_t v : ints)
        send.WriteInt(v);
    if (!text.empty())
        send.WriteString(text);
    CRecvMsg msg = CRecvMsg::fromSend(send);
    msg.setPeer(host_, port_);
    inbox_.push_back(std::move(msg));
}

void CTcpClient::ListnerMsgWithScript() {
    if (delivering_)
        return;                          // a callback polling its own connection: the outer call delivers
    auto keepAlive = shared_from_this(); // a callback may drop the last owner of this client
    switch (state_) {
    case State::Resolving:
        pollResolve();
        break;
    case State::Connecting:
        pollConnect();
        break;
    case State::Connected:
        break;
    case State::Idle:
    case State::Closed:
        break;
    }
    // Tested apart from the switch, so a connection completed in this very poll is already written
    // to and read from. deliver runs in every state, which brings out a notice left by a close
    // between polls.
    if (state_ == State::Connected) {
        flushSend();
        pollRead();
    }
    deliver();
}

void CTcpClient::deliver() {
    if (inbox_.empty())
        return;
    delivering_ = true;
    // Clears the flag on every way out, including an exception that the handler below does not
    // catch; a flag left set would turn all later polls into no-ops.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{delivering_};
    while (!inbox_.empty()) {
        // The message leaves the inbox before the callback runs, because the callback may call
        // SendMsg or ChangeToDisconState, which can add to or clear the inbox. A notice added that
        // way is delivered by this same loop.
        CRecvMsg msg = std::move(inbox_.front());
        inbox_.pop_front();
        auto fn = MsgCallbacks::find(callbackName_);
        if (!fn) {
            logError(kTag, "no function named ", callbackName_, "; message ", msg.GetType(), " dropped");
            continue;
        }
        try {
            fn(msg);
        } catch (const std::exception& e) {
            // A handler's fault must not stop the messages behind it or unwind the frame loop.
            logError(kTag, "handler of message ", msg.GetType(), " failed: ", e.what());
        }
    }
}

} // namespace engine
