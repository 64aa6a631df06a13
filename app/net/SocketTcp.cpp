/*
 * Owns the connection from dialling to teardown and carries traffic both ways. connect creates a
 * native client and schedules poll, which lets that client deliver into msgProcess_1, and from
 * there each message goes to a Msg_Logic handler. Outgoing arguments are turned into typed fields
 * by SendMessage. Handlers may dial again while a client is still delivering, so poll records the
 * delivering client in polling_ and msgProcess_1 drops what a replaced one brings. A scheduler
 * handle of 0 means nothing is scheduled.
 */
#include "app/net/SocketTcp.h"

#include <cmath>

#include "app/net/MessageLogic.h"
#include "app/public/msg_def.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"

namespace app {

namespace {
using engine::logDebug;
using engine::logError;
using engine::logInfo;
using engine::logWarn;

engine::Scheduler* scheduler() {
    return engine::Director::getInstance()->getScheduler();
}

// "MSG_C2MS_HEARTBEAT (196867)" for log lines; ids without a name show the number alone.
std::string describe(MsgId id) {
    const std::string_view n = msgName(id);
    return n.empty() ? std::to_string(id) : std::string(n) + " (" + std::to_string(id) + ")";
}

// int64 holds every whole number in [-2^63, 2^63).
constexpr double kInt64Low = -9223372036854775808.0;
// Exclusive, since 2^63 is one more than the largest int64 and casting it would be undefined; the
// low bound itself fits.
constexpr double kInt64High = 9223372036854775808.0;

// modf gives the fraction the sign of the value: 12.5 leaves 0.5 and goes as a float, -12.5 leaves
// -0.5 and goes as the integer -12. Infinity leaves 0 and NaN fails every comparison, so both
// reach the last branch.
void writeNumber(engine::CSendMsg& out, double value, MsgId id, size_t position) {
    double whole = 0;
    const double fraction = std::modf(value, &whole);
    if (fraction > 0) {
        out.WriteFloat(value);
    } else if (std::isfinite(whole) && whole >= kInt64Low && whole < kInt64High) {
        out.WriteInt(static_cast<int64_t>(whole));
    } else {
        // No integer field holds it (infinite, not a number, or beyond 64 bits): the float field
        // keeps the value rather than a wrapped one.
        logWarn(kNetLogTag, "message ", describe(id), ": argument ", position,
                " is a number no integer field holds; written as a float");
        out.WriteFloat(value);
    }
}

// Empty until gameTcp fills it and again after destroyGameTcp, which is how hasGameTcp can ask
// without creating anything.
std::unique_ptr<SocketTcp>& instance() {
    static std::unique_ptr<SocketTcp> tcp;
    return tcp;
}
} // namespace

SocketTcp::SocketTcp(std::string host_, int port_) : host(std::move(host_)), port(port_) {}

SocketTcp::~SocketTcp() {
    // Unscheduling goes through the Director, so it is done only while one exists. Both scheduled
    // callbacks are registered for this object, and the poll captures it, so they must not outlive
    // it.
    if (engine::Director::peek()) {
        stopPoll();
        CloseMsgTimeOutCheck();
    }
    tcp.reset(); // the native client closes its socket without delivering anything more
}

bool SocketTcp::connect(std::optional<std::string> newHost, std::optional<int> newPort) {
    if (newHost)
        host = std::move(*newHost);
    if (newPort)
        port = *newPort;
    // Checked before the earlier client is touched: a refused call leaves that client and its poll
    // running, though the new host and port are already stored.
    if (host.empty() || port <= 0) {
        logError(kNetLogTag, "Host and port are necessary!");
        return false;
    }
    logInfo(kNetLogTag, "连接服务器 ", host, ":", port);
    // One client at a time: the earlier one is no longer polled, and is closed, so its notices
    // never reach the handlers meant for the new connection.
    stopPoll();
    if (tcp)
        tcp->ChangeToDisconState();
    tcp = engine::CTcpClient::createWithScript(host, port, kMsgProcessName);
    tcp->ChangeToConnectState();
    connectTimeTickScheduler = scheduler()->schedule([this](float) { poll(); }, this, float(tickTime_));
    return true;
}

void SocketTcp::poll() {
    // The client held at this moment; a handler that dials again replaces it meanwhile.
    const std::shared_ptr<engine::CTcpClient> client = tcp;
    if (!client)
        return;
    // Saved and restored rather than cleared, so that a poll nested inside a handler gives the
    // mark back to the outer delivery.
    const engine::CTcpClient* outer = polling_;
    polling_ = client.get();
    client->ListnerMsgWithScript();
    polling_ = outer;
}

void SocketTcp::stopPoll() {
    if (connectTimeTickScheduler)
        scheduler()->unschedule(connectTimeTickScheduler);
    connectTimeTickScheduler = 0;
}

void SocketTcp::OpenMsgTimeOutCheck(std::function<void()> callback) {
    CloseMsgTimeOutCheck();
    TimeOutCheckScheduler = scheduler()->schedule(
        [callback = std::move(callback)](float) {
            if (callback)
                callback();
        },
        this, float(SOCKET_CONNECT_FAIL_TIMEOUT));
}

void SocketTcp::CloseMsgTimeOutCheck() {
    if (TimeOutCheckScheduler)
        scheduler()->unschedule(TimeOutCheckScheduler);
    TimeOutCheckScheduler = 0;
}

// The flag and the mark are set before the client is told to close, so a handler of the resulting
// notice already sees them.
void SocketTcp::Disconnect(std::optional<int> operationMark) {
    logInfo(kNetLogTag, "断开网络连接");
    isConnected = false;
    if (operationMark)
        ConnectState = *operationMark;
    if (tcp)
        tcp->ChangeToDisconState();
}

void SocketTcp::Disconnect_1() {
    isConnected = false;
    if (tcp)
        tcp->ChangeToDisconState();
}

void SocketTcp::SendMessage(MsgId msgType, std::initializer_list<SendArg> params) {
    SendMessage(msgType, std::span<const SendArg>(params.begin(), params.size()));
}

void SocketTcp::SendMessage(MsgId msgType, std::span<const SendArg> params) {
    if (!tcp) {
        logWarn(kNetLogTag, "没有连接服务器无法发送消息: ", describe(msgType), " dropped, no connection was ever made");
        return;
    }
    // Only a warning: the message is still built and handed to the client.
    if (!isConnected)
        logWarn(kNetLogTag, "没有连接服务器无法发送消息");
    // The deleter pairs create with destory on every way out of the function.
    std::unique_ptr<engine::CSendMsg, void (*)(engine::CSendMsg*)> msg(engine::CSendMsg::create(msgType),
                                                                       engine::CSendMsg::destory);
    // For example, (5, true, "a", gap, 7) writes 5 and "a": the boolean leaves no field behind,
    // and the gap stops the loop before 7.
    for (size_t i = 0; i < params.size(); ++i) {
        const SendArg& arg = params[i];
        if (arg.kind() == SendArg::Kind::Gap)
            break;
        switch (arg.kind()) {
        case SendArg::Kind::String:
            msg->WriteString(arg.text());
            break;
        case SendArg::Kind::Integer:
            msg->WriteInt(arg.integer());
            break;
        case SendArg::Kind::Number:
            // Positions count from 1 in the log.
            writeNumber(*msg, arg.number(), msgType, i + 1);
            break;
        case SendArg::Kind::Boolean:
        case SendArg::Kind::Other:
        case SendArg::Kind::Gap:
            break;
        }
    }
    logDebug(kNetLogTag, "发送消息 ", describe(msgType), ", ", msg->fieldCount(), " 个字段");
    tcp->SendMsg(*msg);
}

void SocketTcp::addSumSize(double size) {
    SumSize += size / 1024;
}

// ---------------------------------------------------------------- the process's instance

SocketTcp& gameTcp() {
    if (!instance()) {
        // Placeholders: the first connect names the server.
        instance() = std::make_unique<SocketTcp>("", 0);
        engine::MsgCallbacks::set(kMsgProcessName, msgProcess_1);
    }
    return *instance();
}

bool hasGameTcp() {
    return instance() != nullptr;
}

// The callback is removed first, so nothing delivered during the teardown can enter msgProcess_1,
// whose gameTcp call relies on the instance.
void destroyGameTcp() {
    if (!instance())
        return;
    engine::MsgCallbacks::remove(kMsgProcessName);
    instance().reset();
}

void msgProcess_1(CRecvMsg& msg) {
    SocketTcp& socket = gameTcp();
    const MsgId id = msg.GetType();
    // Tested before the size is added, so a replaced client's traffic stays out of SumSize and its
    // disconnect notice cannot stop the new client's poll.
    if (!socket.isFromCurrentClient()) {
        logDebug(kNetLogTag, "ignored ", describe(id), " of a connection that a newer one replaced");
        return;
    }
    const uint32_t size = msg.GetSize();
    socket.addSumSize(size);
    logDebug(kNetLogTag, "收到消息 ", describe(id), ", ", size, " 字节, 累计 ", socket.SumSize, " KB");

    MessageLogic& logic = Msg_Logic();
    if (id == engine::eNetMsg_Connect) {
        if (MsgHandler fn = logic.eNetMsg_Connect_logic)
            fn(socket, msg);
        else
            logWarn(kNetLogTag, "connect notice: no connect logic is loaded");
    } else if (id == engine::eNetMsg_Discon) {
        // Must come before the handler: if the handler dials again, connect schedules a new poll,
        // and stopping afterwards would cancel that one.
        socket.stopPoll();
        if (MsgHandler fn = logic.eDisconnect_logic)
            fn(socket, msg);
        else
            logWarn(kNetLogTag, "disconnect notice: no disconnect logic is loaded");
    } else if (MsgHandler fn = logic.find(id)) {
        fn(socket, msg);
    } else {
        logWarn(kNetLogTag, "收到的消息没有消息逻辑处理: ", describe(id));
    }
}

} // namespace app
