#include "server/DevServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "app/public/catalogues.h"
#include "app/public/msg_legacy.h"
#include "engine/base/Log.h"

namespace devserver {

namespace {
constexpr const char* kTag = "devserver";
constexpr size_t kReadChunk = 64 * 1024;

// A listener on 127.0.0.1:port (0 picks a free one); -1 when it cannot be had.
int listenOn(int port, int& boundPort) {
    // Non-blocking, because acceptOn accepts in a loop that ends only when accept4 fails with
    // nothing left to take.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    const int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    socklen_t len = sizeof a;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 16) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
        // close may overwrite errno, and the callers print it as the reason, so it is put back
        // afterwards.
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    // Read back from the socket, since with port 0 the system chose the number.
    boundPort = ntohs(a.sin_port);
    return fd;
}

void closeFd(int& fd) {
    if (fd >= 0)
        ::close(fd);
    // With -1 a second call does nothing, and poll skips an entry whose descriptor is negative.
    fd = -1;
}
} // namespace

// One accepted socket and the Session its handlers talk to. The bytes of out from outOffset on are
// still unsent. These fields have no lock, so only the loop thread may touch them while it runs;
// other threads reach a connection through a queued command.
struct DevServer::Connection : Session {
    DevServer* server = nullptr;
    int fd = -1;
    Side side_ = Side::Game;
    uint64_t id_ = 0;
    engine::wire::FrameCutter cutter;
    std::vector<uint8_t> out;
    size_t outOffset = 0;
    bool closing = false;   // close once `out` is written
    bool resetting = false; // that close is a reset
    bool dead = false;
    size_t received = 0;  // messages handled
    bool refused = false; // closed at its first message (refuseNextConnections)

    Side side() const override { return side_; }
    uint64_t id() const override { return id_; }
    void send(const CSendMsg& msg) override {
        // Once closing is set, later replies are dropped, while those already in out are still
        // written.
        if (dead || closing)
            return;
        server->queueFrame(*this, msg.frame());
    }
    void close() override { closing = true; }
};

DevServer::DevServer(Options options) : options_(std::move(options)) {}

DevServer::~DevServer() {
    // Joins the loop thread, which uses this object until it ends.
    stop();
}

bool DevServer::start() {
    if (running_) {
        engine::logWarn(kTag, "start: the server runs already");
        return false;
    }
    app::loadCatalogues();
    // Started again after a stop, the server listens where it did, so that its clients find it.
    if (lsPort_ != 0 && options_.lsPort == 0)
        options_.lsPort = lsPort_;
    if (msPort_ != 0 && options_.msPort == 0)
        options_.msPort = msPort_;
    lsFd_ = listenOn(options_.lsPort, lsPort_);
    if (lsFd_ < 0) {
        engine::logError(kTag, "cannot listen on 127.0.0.1:", options_.lsPort,
                         " (login server): ", std::strerror(errno));
        return false;
    }
    msFd_ = listenOn(options_.msPort, msPort_);
    if (msFd_ < 0) {
        engine::logError(kTag, "cannot listen on 127.0.0.1:", options_.msPort,
                         " (game server): ", std::strerror(errno));
        // Either both sides listen or neither does: a failed start gives back what it had opened.
        closeFd(lsFd_);
        return false;
    }
    int pipeFds[2];
    if (::pipe2(pipeFds, O_NONBLOCK | O_CLOEXEC) != 0) {
        engine::logError(kTag, "cannot make the wake-up pipe: ", std::strerror(errno));
        closeFd(lsFd_);
        closeFd(msFd_);
        return false;
    }
    wakeRead_ = pipeFds[0];
    wakeWrite_ = pipeFds[1];
    engine::logInfo(kTag, "login server on 127.0.0.1:", lsPort_, ", game server on 127.0.0.1:", msPort_);
    running_ = true;
    thread_ = std::thread([this] { loop(); });
    return true;
}

void DevServer::stop() {
    if (!running_)
        return;
    // Set before the wake-up, so that the round the byte starts already sees it and the loop
    // returns.
    stopping_ = true;
    wake();
    if (thread_.joinable())
        thread_.join();
    stopping_ = false;
    // The loop has ended, so its data can be taken apart here without a lock. These connections
    // are closed directly, and the onClose hooks do not run for them.
    for (auto& c : connections_)
        closeFd(c->fd);
    connections_.clear();
    closeFd(lsFd_);
    closeFd(msFd_);
    closeFd(wakeRead_);
    closeFd(wakeWrite_);
    {
        std::lock_guard lock(mutex_);
        open_.clear();
    }
    running_ = false;
    changed_.notify_all();
}

void DevServer::wake() {
    // The pipe does not block. If it is full the byte is lost, but then it is readable already and
    // the poll wakes anyway.
    const uint8_t b = 1;
    if (wakeWrite_ >= 0)
        (void)!::write(wakeWrite_, &b, 1);
}

// ---------------------------------------------------------------- the loop

void DevServer::loop() {
    std::vector<pollfd> fds;
    for (;;) {
        fds.clear();
        fds.push_back({wakeRead_, POLLIN, 0});
        fds.push_back({lsFd_, POLLIN, 0});
        fds.push_back({msFd_, POLLIN, 0});
        // Connection i stands at entry i + 3, behind the pipe and the two listeners. POLLOUT is
        // asked for only with bytes left to write; an idle socket is nearly always writable and
        // would end every poll at once.
        for (auto& c : connections_)
            fds.push_back({c->fd, short(POLLIN | (c->out.size() > c->outOffset ? POLLOUT : 0)), 0});
        if (::poll(fds.data(), fds.size(), pollTimeoutMs()) < 0 && errno != EINTR) {
            engine::logError(kTag, "poll failed: ", std::strerror(errno));
            return;
        }
        if (fds[0].revents & POLLIN) {
            // Emptied completely, or the leftover bytes would wake the next poll for nothing; one
            // round serves any number of wake-ups.
            uint8_t buf[64];
            while (::read(wakeRead_, buf, sizeof buf) > 0) {
            }
        }
        if (stopping_)
            return;
        runCommands();
        releaseDelayed();
        if (fds[1].revents & POLLIN)
            acceptOn(lsFd_, Side::Login);
        if (fds[2].revents & POLLIN)
            acceptOn(msFd_, Side::Game);
        // Connections accepted just now have no entry in `fds` yet.
        for (size_t i = 3; i < fds.size(); ++i) {
            Connection& c = *connections_[i - 3];
            if (c.dead)
                continue;
            // A hang-up or an error goes through recv too, which reads what is left and then
            // reports the reason.
            if (fds[i].revents & (POLLIN | POLLHUP | POLLERR))
                readFrom(c);
            if (!c.dead)
                flush(c);
        }
        // A requested close waits until the buffer is written, so a last reply still goes out
        // before the end.
        for (auto& c : connections_)
            if (!c->dead && c->closing && c->out.size() == c->outOffset)
                closeConnection(*c, c->resetting ? "reset by the server" : "closed by the server", c->resetting);
        const size_t before = connections_.size();
        // Dead connections are removed only here. Earlier in the round this would shift the list
        // under the index i - 3 and under the loops that walk it.
        std::erase_if(connections_, [](const auto& c) { return c->dead; });
        if (connections_.size() != before)
            publishConnections();
    }
}

void DevServer::runCommands() {
    std::vector<Command> commands;
    {
        // The list is swapped out because carrying out a command takes mutex_ again, in queueFrame
        // for one. Commands queued meanwhile wait for the next round.
        std::lock_guard lock(mutex_);
        commands.swap(commands_);
    }
    for (Command& cmd : commands) {
        if (cmd.kind == Command::Kind::Refuse || cmd.kind == Command::Kind::Accept) {
            setListening(cmd.side, cmd.kind == Command::Kind::Accept);
            continue;
        }
        for (auto& c : connections_) {
            if (c->dead || c->side_ != cmd.side)
                continue;
            if (cmd.kind == Command::Kind::Push && c->id_ == cmd.connection) {
                // Through queueFrame, so that delays and holds apply to pushed messages as they do
                // to replies.
                queueFrame(*c, cmd.frame);
                flush(*c);
            } else if (cmd.kind == Command::Kind::Drop) {
                closeConnection(*c, "dropped");
            } else if (cmd.kind == Command::Kind::Reset) {
                closeConnection(*c, "reset (fault switch)", true);
            }
        }
    }
}

void DevServer::acceptOn(int listenFd, Side side) {
    for (;;) {
        // Takes every waiting connection until accept4 fails. That also covers a listener just
        // closed by a command, whose descriptor is then -1.
        const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0)
            return;
        const int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        auto c = std::make_unique<Connection>();
        c->server = this;
        c->fd = fd;
        c->side_ = side;
        c->id_ = nextConnection_++;
        {
            // The block ends the lock before publishConnections below takes it again. Each
            // accepted connection uses up one of the refusals still to come.
            std::lock_guard lock(mutex_);
            if (size_t& n = refuseNext_[side]; n > 0)
                --n, c->refused = true;
        }
        engine::logInfo(kTag, sideName(side), "#", c->id_, " connected", c->refused ? " (to be refused)" : "");
        connections_.push_back(std::move(c));
        publishConnections();
    }
}

// open_ is the copy that other threads may read, while connections_ belongs to the loop. It keeps
// the order of acceptance, on which push relies to find the newest.
void DevServer::publishConnections() {
    {
        std::lock_guard lock(mutex_);
        open_.clear();
        for (auto& c : connections_)
            if (!c->dead)
                open_.emplace_back(c->id_, c->side_);
    }
    changed_.notify_all();
}

void DevServer::readFrom(Connection& c) {
    for (;;) {
        uint8_t* into = c.cutter.reserve(kReadChunk);
        const ssize_t n = ::recv(c.fd, into, kReadChunk, 0);
        // Every reserve gets its commit, with 0 when recv brought nothing, so that no unread bytes
        // count as data.
        c.cutter.commit(n > 0 ? size_t(n) : 0);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                closeConnection(c, std::string("read failed: ") + std::strerror(errno));
            return;
        }
        if (n == 0) {
            closeConnection(c, "closed by the client");
            return;
        }
        std::span<const uint8_t> body;
        std::string error;
        for (;;) {
            const auto status = c.cutter.next(body, error);
            if (status == engine::wire::FrameCutter::Status::NeedMore)
                break;
            std::optional<CRecvMsg> msg;
            // A frame the cutter rejects and a body that makes no message both leave msg empty and
            // end the connection, since the stream cannot be followed any further.
            if (status == engine::wire::FrameCutter::Status::Frame)
                msg = CRecvMsg::fromBody(body, &error);
            if (!msg) {
                engine::logError(kTag, sideName(c.side_), "#", c.id_, ": protocol error: ", error);
                closeConnection(c, "protocol error");
                return;
            }
            dispatch(c, body, std::move(*msg));
            if (c.dead)
                return;
        }
    }
}

void DevServer::dispatch(Connection& c, std::span<const uint8_t> body, CRecvMsg msg) {
    const MsgId id = msg.GetType();
    record(describeMessage(TranscriptEntry::Direction::In, c.side_, c.id_, body));
    const std::string_view name = app::msgName(id);
    if (name.empty() && app::legacyMsgName(id).empty())
        engine::logWarn(kTag, sideName(c.side_), "#", c.id_, ": unknown message id ", id);

    Handler handler;
    bool silent = false;
    size_t closeAfter = 0;
    {
        std::lock_guard lock(mutex_);
        // Kept before the handler gets its message by reference, so a waiting caller receives it
        // as it arrived. This happens for silent and refusing connections too. Beyond the limit
        // the oldest goes, taken or not.
        received_.push_back({msg, false});
        if (received_.size() > options_.transcriptLimit)
            received_.erase(received_.begin());
        silent = silent_;
        // The handler is copied and called after the lock is released, because what it calls, such
        // as send or pushTo, takes mutex_ itself.
        if (auto it = routes_.find(id); it != routes_.end())
            handler = it->second;
        if (auto it = closeAfter_.find(c.side_); it != closeAfter_.end())
            closeAfter = it->second;
    }
    changed_.notify_all();
    if (c.refused) {
        engine::logInfo(kTag, sideName(c.side_), "#", c.id_, ": refused at its first message (fault switch)");
        c.closing = true;
        return;
    }
    if (!silent && handler)
        handler(c, msg);
    else if (!silent && !name.empty())
        engine::logInfo(kTag, "no handler for ", name);
    // The count moves only while a limit is set: with a limit of 3 set after five messages, the
    // connection closes after the third further one. The handler has run by then, so its reply is
    // still written.
    if (closeAfter && ++c.received >= closeAfter && !c.closing) {
        engine::logInfo(kTag, sideName(c.side_), "#", c.id_, ": closing after message ", c.received, " (fault switch)");
        c.closing = true;
    }
}

void DevServer::queueFrame(Connection& c, std::span<const uint8_t> frame) {
    // A frame is its length field followed by the body, and the body begins with the message id as
    // 32 bits, little-endian.
    const MsgId id = engine::wire::loadLE<uint32_t>(frame.data() + engine::wire::kLengthBytes);
    std::chrono::milliseconds delay{0};
    bool held = false;
    {
        std::lock_guard lock(mutex_);
        if (auto it = delays_.find(id); it != delays_.end())
            delay = it->second;
        held = held_.contains(id);
    }
    // A hold is looked at before a delay, so a message with both waits for its release. Its due
    // time of max never comes by itself.
    if (held) {
        delayed_.push_back({std::chrono::steady_clock::time_point::max(), c.id_, {frame.begin(), frame.end()}});
        return;
    }
    if (delay.count() > 0) {
        // Only this frame waits; frames sent later without a delay overtake it.
        delayed_.push_back({std::chrono::steady_clock::now() + delay, c.id_, {frame.begin(), frame.end()}});
        return;
    }
    writeFrame(c, frame);
}

void DevServer::writeFrame(Connection& c, std::span<const uint8_t> frame) {
    const MsgId id = engine::wire::loadLE<uint32_t>(frame.data() + engine::wire::kLengthBytes);
    // Recorded here and not in queueFrame, so a delayed message enters the transcript when it is
    // written out. The length field is cut off to give the same form as a received body.
    record(describeMessage(TranscriptEntry::Direction::Out, c.side_, c.id_, frame.subspan(engine::wire::kLengthBytes)));
    c.out.insert(c.out.end(), frame.begin(), frame.end());
    std::optional<Cut> cut;
    {
        std::lock_guard lock(mutex_);
        // The rule counts down with each such message on this side: times = 2 cuts after two of
        // them and is then erased.
        if (auto it = cutAfter_.find({c.side_, id}); it != cutAfter_.end() && it->second.times > 0) {
            cut = it->second.how;
            if (--it->second.times == 0)
                cutAfter_.erase(it);
        }
    }
    if (cut && !c.closing) {
        const bool reset = *cut == Cut::Reset;
        engine::logInfo(kTag, sideName(c.side_), "#", c.id_, reset ? ": resetting" : ": closing", " right after ",
                        app::msgName(id), " (fault switch); what follows it is lost");
        // The frame is already in the buffer and is written before the loop closes; replies that a
        // handler sends after it are dropped by send.
        c.closing = true;
        c.resetting = reset;
    }
}

void DevServer::flush(Connection& c) {
    while (c.outOffset < c.out.size()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error code; otherwise SIGPIPE would
        // by default end the process.
        const ssize_t n = ::send(c.fd, c.out.data() + c.outOffset, c.out.size() - c.outOffset, MSG_NOSIGNAL);
        if (n > 0) {
            c.outOffset += size_t(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // The socket's buffer is full. The rest stays behind outOffset, and the loop asks for
        // POLLOUT until it is gone.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        closeConnection(c, std::string("write failed: ") + std::strerror(errno));
        return;
    }
    c.out.clear();
    c.outOffset = 0;
}

void DevServer::closeConnection(Connection& c, const std::string& why, bool reset) {
    if (c.dead)
        return;
    if (reset) {
        // No orderly end: closing with a zero linger time sends the peer a reset.
        const linger abort{1, 0};
        ::setsockopt(c.fd, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
    }
    closeFd(c.fd);
    // Only marked, as callers still hold the reference or are walking the list; the loop removes
    // it at the end of the round. Until then open_ may still list it.
    c.dead = true;
    engine::logInfo(kTag, sideName(c.side_), "#", c.id_, " closed: ", why);
    std::vector<std::function<void(uint64_t, Side)>> hooks;
    {
        std::lock_guard lock(mutex_);
        // The hooks are copied so that they run without the lock and may call the server's own
        // methods. They run on the loop thread and hold it up while they last.
        hooks = onClose_;
    }
    for (const auto& hook : hooks)
        hook(c.id_, c.side_);
}

void DevServer::record(TranscriptEntry entry) {
    // The text is made before the entry is moved into the transcript, and serves the log and the
    // sink alike.
    std::string line = entry.text();
    engine::logInfo(kTag, line);
    {
        std::lock_guard lock(mutex_);
        transcript_.push_back(std::move(entry));
        if (transcript_.size() > options_.transcriptLimit)
            transcript_.pop_front();
    }
    if (options_.transcriptSink)
        options_.transcriptSink(line);
}

void DevServer::setListening(Side side, bool listen) {
    int& fd = side == Side::Login ? lsFd_ : msFd_;
    // The port bound at the start, not the one asked for, so that clients find the side where it
    // was.
    const int port = side == Side::Login ? lsPort_ : msPort_;
    if (!listen) {
        closeFd(fd);
        engine::logInfo(kTag, sideName(side), ": refusing connections (fault switch)");
    } else if (fd < 0) {
        int bound = 0;
        fd = listenOn(port, bound);
        if (fd < 0)
            engine::logError(kTag, "cannot listen on 127.0.0.1:", port, " again: ", std::strerror(errno));
    }
    {
        std::lock_guard lock(mutex_);
        // Taken from the descriptor and not from listen: if the port cannot be had again, the side
        // still counts as refusing, and a caller waiting for it to accept gets false.
        refusing_[side] = fd < 0;
    }
    changed_.notify_all();
}

void DevServer::releaseDelayed() {
    const auto now = std::chrono::steady_clock::now();
    std::set<MsgId> released;
    {
        std::lock_guard lock(mutex_);
        // A release works once, on the frames waiting now, those with a plain delay included.
        released.swap(releasing_);
    }
    for (Delayed& d : delayed_)
        if (released.contains(engine::wire::loadLE<uint32_t>(d.frame.data() + engine::wire::kLengthBytes)))
            d.due = now;
    // Collected in the order they were queued, so frames due in the same round keep their
    // sequence.
    std::vector<Delayed> due;
    std::erase_if(delayed_, [&](Delayed& d) {
        if (d.due > now)
            return false;
        due.push_back(std::move(d));
        return true;
    });
    for (Delayed& d : due) {
        for (auto& c : connections_) {
            if (c->id_ != d.connection || c->dead)
                continue;
            // Written directly, because queueFrame would look up the delay or hold again and put
            // the frame back. A frame whose connection has gone is dropped.
            writeFrame(*c, d.frame);
            flush(*c);
        }
    }
}

int DevServer::pollTimeoutMs() const {
    // The longest wait. A call that does not wake the loop, such as releaseReplies, is therefore
    // seen after about 100 ms at the latest.
    int timeout = 100;
    const auto now = std::chrono::steady_clock::now();
    for (const Delayed& d : delayed_) {
        if (d.due == std::chrono::steady_clock::time_point::max())
            continue; // held: released by a call, which the next poll round sees
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(d.due - now).count();
        // The cast cuts off fractions, so one is added to avoid waking just too early: 30.7 ms
        // left gives 30 + 1 = 31. An overdue frame gives 1, and 250 ms left stays at 100.
        timeout = std::min<int>(timeout, int(std::clamp<int64_t>(left, 0, timeout)) + 1);
    }
    return timeout;
}

// ---------------------------------------------------------------- from any thread

void DevServer::route(MsgId id, Handler handler) {
    std::lock_guard lock(mutex_);
    // A second route for the same id replaces the first.
    routes_[id] = std::move(handler);
}

void DevServer::onClose(std::function<void(uint64_t connection, Side side)> hook) {
    std::lock_guard lock(mutex_);
    onClose_.push_back(std::move(hook));
}

void DevServer::setSilent(bool silent) {
    std::lock_guard lock(mutex_);
    silent_ = silent;
}

bool DevServer::silent() const {
    std::lock_guard lock(mutex_);
    return silent_;
}

std::optional<CRecvMsg> DevServer::waitForRequest(MsgId id, std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    std::optional<CRecvMsg> found;
    changed_.wait_for(lock, timeout, [&] {
        // The scan starts with messages that came before the call. Marking one as taken means that
        // two waits for the same id return two different messages, oldest first.
        for (Received& r : received_)
            if (!r.taken && r.msg.GetType() == id) {
                r.taken = true;
                found = r.msg;
                return true;
            }
        return false;
    });
    return found;
}

std::optional<CRecvMsg> DevServer::waitForRequest(std::string_view name, std::chrono::milliseconds timeout) {
    app::loadCatalogues();
    const auto id = app::msgIdByName(name);
    if (!id) {
        engine::logError(kTag, "waitForRequest: no message is named ", name);
        return std::nullopt;
    }
    return waitForRequest(*id, timeout);
}

bool DevServer::waitForConnections(Side side, size_t count, std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] {
        size_t n = 0;
        for (auto& [id, s] : open_)
            n += s == side;
        return n >= count;
    });
}

size_t DevServer::connectionCount(Side side) const {
    std::lock_guard lock(mutex_);
    size_t n = 0;
    for (auto& [id, s] : open_)
        n += s == side;
    return n;
}

bool DevServer::push(const CSendMsg& msg, Side side) {
    {
        std::lock_guard lock(mutex_);
        // open_ runs from the oldest to the newest, so the last match wins; 0 stands for no open
        // connection on this side.
        uint64_t newest = 0;
        for (auto& [id, s] : open_)
            if (s == side)
                newest = id;
        if (!newest)
            return false;
        const auto frame = msg.frame();
        commands_.push_back({Command::Kind::Push, side, newest, {frame.begin(), frame.end()}});
    }
    wake();
    return true;
}

bool DevServer::pushTo(uint64_t connection, const CSendMsg& msg, Side side) {
    {
        std::lock_guard lock(mutex_);
        bool open = false;
        for (auto& [id, s] : open_)
            open = open || (id == connection && s == side);
        if (!open)
            return false;
        // The frame is copied into the command, as the loop sends it after this call has returned
        // and msg may be gone.
        const auto frame = msg.frame();
        commands_.push_back({Command::Kind::Push, side, connection, {frame.begin(), frame.end()}});
    }
    wake();
    return true;
}

bool DevServer::refuseConnections(Side side, bool refuse, std::chrono::milliseconds timeout) {
    {
        std::lock_guard lock(mutex_);
        commands_.push_back({refuse ? Command::Kind::Refuse : Command::Kind::Accept, side});
    }
    wake();
    std::unique_lock lock(mutex_);
    // The loop thread carries the command out, so a handler calling this would wait for itself
    // until the timeout. False means that the state was not reached in time.
    return changed_.wait_for(lock, timeout, [&] { return refusing_[side] == refuse; });
}

void DevServer::refuseNextConnections(Side side, size_t n) {
    std::lock_guard lock(mutex_);
    // Sets the number, it does not add to it. Unlike refuseConnections the listener stays open:
    // the connection is accepted and closed at its first message.
    refuseNext_[side] = n;
}

void DevServer::closeAfterMessages(Side side, size_t n) {
    std::lock_guard lock(mutex_);
    // 0 switches the limit off, as dispatch then skips the count.
    closeAfter_[side] = n;
}

void DevServer::delayReplies(MsgId id, std::chrono::milliseconds delay) {
    std::lock_guard lock(mutex_);
    if (delay.count() > 0)
        delays_[id] = delay;
    else
        delays_.erase(id);
}

void DevServer::holdReplies(MsgId id) {
    std::lock_guard lock(mutex_);
    held_.insert(id);
}

void DevServer::cutAfterSending(Side side, MsgId id, size_t times, Cut how) {
    std::lock_guard lock(mutex_);
    if (times > 0)
        cutAfter_[{side, id}] = {times, how};
    else
        cutAfter_.erase({side, id});
}

void DevServer::releaseReplies(MsgId id) {
    std::lock_guard lock(mutex_);
    held_.erase(id);
    // The hold ends for later messages, and the id is left for releaseDelayed, since the waiting
    // frames belong to the loop thread.
    releasing_.insert(id);
}

void DevServer::drop(Side side) {
    {
        std::lock_guard lock(mutex_);
        // Returns before the loop has closed anything; the connections still count as open until
        // it has.
        commands_.push_back({Command::Kind::Drop, side});
    }
    wake();
}

void DevServer::reset(Side side) {
    {
        std::lock_guard lock(mutex_);
        commands_.push_back({Command::Kind::Reset, side});
    }
    wake();
}

std::vector<TranscriptEntry> DevServer::transcript() const {
    std::lock_guard lock(mutex_);
    return {transcript_.begin(), transcript_.end()};
}

std::vector<std::string> DevServer::transcriptLines() const {
    std::vector<std::string> lines;
    // transcript() takes the lock and returns a copy, so the lines are made without holding up the
    // loop.
    for (const TranscriptEntry& e : transcript())
        lines.push_back(e.text());
    return lines;
}

} // namespace devserver
