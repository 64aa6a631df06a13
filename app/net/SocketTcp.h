#pragma once
// The client's one connection object (`gameTcp`): it dials the login server and then the game
// server over the native message module, polls the native client from the frame loop, turns a
// list of arguments into an outgoing message, and hands every incoming message and notice to
// `msgProcess_1`, which routes it through the handler table `Msg_Logic`.
//
// Everything runs on the frame-loop thread. Log lines go under the network tag and never carry
// an argument's value (passwords and tokens travel as arguments).
#include <concepts>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Scheduler.h"
#include "engine/net/CTcpClient.h"

namespace app {

using engine::CRecvMsg;
using engine::MsgId;

inline constexpr const char* kNetLogTag = "网路日志";
// The name under which the native client finds the incoming-message function.
inline constexpr const char* kMsgProcessName = "msgProcess_1";

inline constexpr double SOCKET_TICK_TIME = 0.01;          // poll interval, seconds
inline constexpr double SOCKET_CONNECT_FAIL_TIMEOUT = 10; // login time-out check interval, seconds

// One argument of SendMessage: a string, a number, or a value of a kind the wire does not carry
// (a boolean, a table), which is skipped. A gap ends the list, as a hole ends a script's list.
class SendArg {
public:
    enum class Kind { Gap, Boolean, Integer, Number, String, Other };

    SendArg() = default; // a gap
    SendArg(bool value) : kind_(Kind::Boolean), integer_(value) {}
    template <std::integral T>
    requires(!std::same_as<T, bool>) SendArg(T value) {
        if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(int64_t)) {
            if (value > static_cast<T>(INT64_MAX)) {
                kind_ = Kind::Number;
                number_ = static_cast<double>(value);
                return;
            }
        }
        kind_ = Kind::Integer;
        integer_ = static_cast<int64_t>(value);
    }
    SendArg(double value) : kind_(Kind::Number), number_(value) {}
    SendArg(float value) : kind_(Kind::Number), number_(value) {}
    SendArg(const char* value) : kind_(Kind::String), text_(value ? value : "") {}
    SendArg(std::string value) : kind_(Kind::String), text_(std::move(value)) {}
    SendArg(std::string_view value) : kind_(Kind::String), text_(value) {}

    static SendArg gap() { return {}; }
    // A value of another kind (a table, say): it takes its place in the list and writes nothing.
    static SendArg other() {
        SendArg a;
        a.kind_ = Kind::Other;
        return a;
    }

    Kind kind() const { return kind_; }
    int64_t integer() const { return integer_; }
    double number() const { return number_; }
    const std::string& text() const { return text_; }

private:
    Kind kind_ = Kind::Gap;
    int64_t integer_ = 0;
    double number_ = 0;
    std::string text_;
};

class SocketTcp {
public:
    SocketTcp(std::string host, int port);
    // Cancels its poll and time-out check and closes its client without a notice.
    ~SocketTcp();
    SocketTcp(const SocketTcp&) = delete;
    SocketTcp& operator=(const SocketTcp&) = delete;

    // ---- fields (the login flow reads and writes isConnected, ConnectState and roleDataAwaited)
    std::string host;
    int port = 0;
    std::shared_ptr<engine::CTcpClient> tcp; // the client of the current connection
    std::string name = "SocketTcp";
    bool isConnected = false;
    double SumSize = 0; // kilobytes received, notices included; never reset
    // 0 none, 1 login server, 2 login server closed by the client, 3 game server, 4 game server
    // closed by the client, 5 login server closed in order to dial the game server.
    int ConnectState = 0;
    // The game server accepted the validation and its role data has not come yet.
    bool roleDataAwaited = false;
    engine::SchedulerHandle connectTimeTickScheduler = 0;
    engine::SchedulerHandle TimeOutCheckScheduler = 0;

    // Dials `host`:`port` (an absent one keeps the earlier value) with a fresh native client and
    // polls it every tick. A client an earlier connect left running is closed and no longer
    // polled first, so only the newest client's messages and notices reach msgProcess_1. The
    // outcome arrives as the connect notice. False (and a log line) when host or port is unknown.
    bool connect(std::optional<std::string> host = {}, std::optional<int> port = {});

    // Runs `callback` every SOCKET_CONNECT_FAIL_TIMEOUT seconds until CloseMsgTimeOutCheck (the
    // callbacks close it themselves, so they fire once). A check still running is cancelled
    // first: its handle would otherwise be lost and the check would never stop.
    void OpenMsgTimeOutCheck(std::function<void()> callback);
    void CloseMsgTimeOutCheck();

    // Marks the connection down, sets ConnectState to the mark when one is given, and asks the
    // native client to close; the poll runs on until the disconnect notice arrives.
    void Disconnect(std::optional<int> operationMark = {});
    // Disconnect without a mark and without the log line.
    void Disconnect_1();

    // Builds and sends one message: strings as strings; a number with a positive fraction as a
    // float and any other number as an integer (its whole part, truncated toward zero, so -12.5
    // goes as -12); booleans and other kinds write nothing; a gap ends the list. Before the
    // first connect there is no client: the message is logged and dropped.
    void SendMessage(MsgId msgType, std::initializer_list<SendArg> params = {});
    void SendMessage(MsgId msgType, std::span<const SendArg> params);

    // Adds `size` bytes to SumSize (kept in kilobytes).
    void addSumSize(double size);

    void setName(std::string newName) { name = std::move(newName); }
    // Poll interval of later connects.
    void setTickTime(double seconds) { tickTime_ = seconds; }
    double tickTime() const { return tickTime_; }

    // Cancels the poll of the current client (the disconnect notice does this).
    void stopPoll();
    // False while a client other than the current one is delivering (a superseded connection).
    bool isFromCurrentClient() const { return polling_ == nullptr || polling_ == tcp.get(); }

private:
    void poll();

    double tickTime_ = SOCKET_TICK_TIME;
    const engine::CTcpClient* polling_ = nullptr; // the client whose messages are being delivered
};

// The process's connection object, made on first use with placeholder host and port (the first
// connect gives the real ones); making it registers msgProcess_1 with the native module.
SocketTcp& gameTcp();
bool hasGameTcp();
// Tears it down (tests, before the Director goes, since its handles live in the scheduler).
void destroyGameTcp();

// Called by the native client once per incoming message or notice: counts its size into the
// traffic total, then routes the connect notice, the disconnect notice (after cancelling the
// poll) and every other id through Msg_Logic. An id without a handler is logged and dropped.
void msgProcess_1(CRecvMsg& msg);

} // namespace app
