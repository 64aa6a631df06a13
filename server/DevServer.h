#pragma once
// The development server: a login server and a game server on 127.0.0.1, each on its own port,
// speaking the client's wire frames. Requests are routed by id to handlers; every message in and
// out goes into a transcript; ids the catalogue does not know are logged.
//
// One thread of its own runs a poll loop over both listeners and every connection; handlers run
// on it. The other methods may be called from any thread (tests call them from theirs), and
// every wait ends after its time-out.
//
//   devserver::DevServer server;          // free ports
//   server.start();
//   client.connect("127.0.0.1", server.msPort());
//   auto msg = server.waitForRequest("MSG_C2MS_HEARTBEAT", 2s);
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/wire/Message.h"
#include "server/Transcript.h"

namespace devserver {

using engine::CRecvMsg;
using engine::CSendMsg;

// One client connection, as a handler sees it. Only valid inside the handler call.
class Session {
public:
    virtual ~Session() = default;
    virtual Side side() const = 0;
    virtual uint64_t id() const = 0;
    // Queues a message to this client (it goes into the transcript).
    virtual void send(const CSendMsg& msg) = 0;
    // Closes the connection once what is queued has been written.
    virtual void close() = 0;
};

using Handler = std::function<void(Session&, CRecvMsg&)>;

// How a fault switch ends a connection: an orderly close (the peer reads the end of the stream)
// or a reset (the peer's next read fails with a connection reset; what it had not read may go).
enum class Cut { Close, Reset };

struct Options {
    int lsPort = 0; // 0: a free port
    int msPort = 0;
    // Called with each transcript line as it is written (on the server's thread).
    std::function<void(const std::string&)> transcriptSink;
    // Entries kept in memory; the oldest go first.
    size_t transcriptLimit = 100000;
};

class DevServer {
public:
    explicit DevServer(Options options = {});
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    // Binds both ports on 127.0.0.1 and starts the loop. False (logged) when a port is taken or
    // the server runs already. Loads the catalogues for the names. Started again after stop(),
    // it binds the ports it had.
    bool start();
    // Closes every connection and both listeners and ends the loop.
    void stop();
    bool running() const { return running_; }
    int lsPort() const { return lsPort_; }
    int msPort() const { return msPort_; }

    // ---- routing: request id -> handler (a later one replaces the earlier)
    void route(MsgId id, Handler handler);
    // Called on the server's thread with each connection the loop closes (by either end), after
    // the hooks added before it. Set before the server starts.
    void onClose(std::function<void(uint64_t connection, Side side)> hook);
    // While silent, requests are recorded but no handler answers them.
    void setSilent(bool silent);
    bool silent() const;

    // ---- waits: the oldest request of that id not yet returned by a wait, as it arrived
    std::optional<CRecvMsg> waitForRequest(MsgId id, std::chrono::milliseconds timeout);
    // By the catalogue's name; nothing (logged) when no id has that name.
    std::optional<CRecvMsg> waitForRequest(std::string_view name, std::chrono::milliseconds timeout);
    // Until at least `count` connections of `side` are open.
    bool waitForConnections(Side side, size_t count, std::chrono::milliseconds timeout);
    size_t connectionCount(Side side) const;

    // ---- acting on clients
    // Sends a message to the newest open connection of `side`; false when there is none.
    bool push(const CSendMsg& msg, Side side = Side::Game);
    // Sends a message to that open connection of `side`; false when it is not open.
    bool pushTo(uint64_t connection, const CSendMsg& msg, Side side = Side::Game);
    // Closes every connection of `side` at once (the clients see the peer close).
    void drop(Side side);
    // Resets every connection of `side` at once (the clients see a connection reset).
    void reset(Side side);

    // ---- fault switches for tests
    // Closes (or opens again, on the same port) the listener of `side`, so that dials are
    // refused; returns once the loop has done it. Open connections stay.
    bool refuseConnections(Side side, bool refuse, std::chrono::milliseconds timeout = std::chrono::seconds(2));
    // Each connection of `side` closes after its `n`th message has been handled (0: never).
    void closeAfterMessages(Side side, size_t n);
    // Messages with this id that the server sends wait `delay` before they go (0: no delay).
    void delayReplies(MsgId id, std::chrono::milliseconds delay);
    // Messages with this id that the server sends wait until releaseReplies(id) lets the held ones
    // and any later ones go.
    void holdReplies(MsgId id);
    void releaseReplies(MsgId id);
    // The next `times` messages with this id that the server sends to a connection of `side` each
    // close their connection right after they are written: what the server sends on it after
    // such a message (the pushes that follow a reply) is lost, though the server did what it
    // tells. 0 ends it. `how`: closed in order or reset.
    void cutAfterSending(Side side, MsgId id, size_t times = 1, Cut how = Cut::Close);
    // The next `n` connections of `side` are taken and closed at their first message, which no
    // handler answers: the client connects, sends its login and sees the server hang up.
    void refuseNextConnections(Side side, size_t n);

    // ---- transcript
    std::vector<TranscriptEntry> transcript() const;
    std::vector<std::string> transcriptLines() const;

private:
    struct Connection;
    struct Received {
        CRecvMsg msg;
        bool taken = false;
    };
    struct Command {
        enum class Kind { Push, Drop, Reset, Refuse, Accept } kind;
        Side side = Side::Game;
        uint64_t connection = 0;
        std::vector<uint8_t> frame = {};
    };

    void loop();
    void runCommands();
    void acceptOn(int listenFd, Side side);
    void readFrom(Connection& c);
    void dispatch(Connection& c, std::span<const uint8_t> body, CRecvMsg msg);
    void queueFrame(Connection& c, std::span<const uint8_t> frame);
    // Writes a frame into the connection's output; a frame that cuts it closes it once written.
    void writeFrame(Connection& c, std::span<const uint8_t> frame);
    void flush(Connection& c);
    // `reset`: the peer sees a connection reset rather than the end of the stream.
    void closeConnection(Connection& c, const std::string& why, bool reset = false);
    void record(TranscriptEntry entry);
    void wake();
    void publishConnections();
    void setListening(Side side, bool listen);
    void releaseDelayed();
    int pollTimeoutMs() const;

    Options options_;
    std::atomic<bool> running_{false};
    std::atomic<bool> stopping_{false};
    int lsPort_ = 0;
    int msPort_ = 0;
    int lsFd_ = -1;
    int msFd_ = -1;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    std::thread thread_;
    uint64_t nextConnection_ = 1;
    std::vector<std::unique_ptr<Connection>> connections_; // the loop's own

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::map<MsgId, Handler> routes_;
    std::vector<std::function<void(uint64_t, Side)>> onClose_;
    bool silent_ = false;
    std::vector<Received> received_;
    std::deque<TranscriptEntry> transcript_;
    std::vector<Command> commands_;
    std::vector<std::pair<uint64_t, Side>> open_; // open connections, oldest first
    std::map<Side, size_t> closeAfter_;
    std::map<MsgId, std::chrono::milliseconds> delays_;
    std::set<MsgId> held_, releasing_;
    struct CutCount {
        size_t times = 0;
        Cut how = Cut::Close;
    };
    std::map<std::pair<Side, MsgId>, CutCount> cutAfter_;
    std::map<Side, bool> refusing_;
    std::map<Side, size_t> refuseNext_;

    struct Delayed {
        std::chrono::steady_clock::time_point due;
        uint64_t connection = 0;
        std::vector<uint8_t> frame;
    };
    std::vector<Delayed> delayed_; // the loop's own
};

} // namespace devserver
