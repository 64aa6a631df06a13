/*
 * Turns the client's login, log-out, payment, role-data and real-name requests into static calls
 * on the Android receiver class, and the host's answers into login data, events and timers.
 * Requests need the loaded flag and go out through callReceiver; answers come separately through
 * the callbacks that Script2J_load registers, so a true result means only that the host was asked.
 * One shared Script2JState holds that flag, the pending reminder and its place in the delay table.
 * Reminders loop through the host: Shiming schedules one, its firing calls the host, and another
 * is scheduled only when Shiming runs again.
 */
#include "app/tools/Script2J.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>

#include "app/commonLib/GlobalEvent.h"
#include "app/models/Data_Login.h"
#include "app/models/ServerInfo.h"
#include "app/models/player/model_user.h"
#include "app/net/MessageLogic.h"
#include "app/tools/TIME_HELPER.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/HostBridge.h"

namespace app {

namespace {
using engine::HostArgs;
using engine::HostBridge;
using engine::HostValue;

constexpr const char* kTag = "Script2J";
constexpr const char* kStr = "Ljava/lang/String;";
constexpr const char* kLoginTextError = "登录信息有error";

Script2JState& state() {
    static Script2JState s;
    return s;
}

// The scheduler target of the reminder.
const int kReminderTarget = 0;

// Builds the JNI signature from one letter per argument: S stands for a Java string and any other
// letter is copied as it is, so "IS" gives "(ILjava/lang/String;)V". JNI's own S (short) therefore
// cannot be expressed here.
std::string descriptor(std::string_view args) {
    std::string sig = "(";
    for (char c : args)
        sig += c == 'S' ? std::string(kStr) : std::string(1, c);
    return sig + ")V";
}

// The letters in types must match args in number, order and kind, because they become the
// signature by which the Java method is looked up. Nothing here compares the two.
bool callReceiver(const char* method, const HostArgs& args = {}, std::string_view types = "") {
    if (!state().loaded) {
        engine::logDebug(kTag, "no channel bridge here: ", method, " not asked");
        return false;
    }
    HostBridge::callStaticMethod(kReceiverClass, method, args, descriptor(types));
    return true;
}

// Numbers as text in their shortest form (5, not 5.0).
std::string numberText(double n) {
    char buf[32];
    // Fourteen digits hide binary rounding: 0.29 * 100 is 28.999999999999996 as a double and is
    // printed as 29.
    std::snprintf(buf, sizeof buf, "%.14g", n);
    return buf;
}

// The payment-notification address of the kept server-info file; empty without one.
std::string payUrl(const char* key) {
    const Value info = loadServerInfoFile();
    return info.isTable() ? info.get(key).asText("") : std::string();
}

// Accepts 6 and refuses 0, 6.5, NaN and infinity. The upper bound is the largest 32-bit int, which
// keeps the later int(product.price) within range.
bool wholePrice(double price) {
    return std::isfinite(price) && price > 0 && std::floor(price) == price && price <= 2147483647.0;
}

// Moves the index on before the host is called, so the next Shiming takes the next delay. The
// index stops at 6, the table's size, which stands for its last entry.
void runReminder(const char* hostMethod) {
    Script2JState& s = state();
    if (s.reminderIndex < kRealNameDelays.size())
        ++s.reminderIndex;
    // The handle is cleared as well as unscheduled: a zero handle is what lets Shiming schedule
    // again. This also covers a direct call while a timer is still pending.
    if (s.Script2Jhandler != 0) {
        engine::Director::getInstance()->getScheduler()->unschedule(s.Script2Jhandler);
        s.Script2Jhandler = 0;
    }
    callReceiver(hostMethod);
}
} // namespace

// Payment and J2Script_LoginSuccess treat type 4 as what remains after 6 and 7. A type added here
// without its own branch there would take type 4's formats.
bool isChannelLoginType(int loginType) {
    return loginType == 4 || loginType == 6 || loginType == 7;
}

const Script2JState& script2JState() {
    return state();
}

// ---------------------------------------------------------------- bridge operations

bool Script2J_Login() {
    return callReceiver("LoginMsg");
}

bool Script2J_Logout() {
    return callReceiver("LogoutMsg");
}

// The order is token first, then user id; both are strings, so the signature would not reveal a
// swap. The login type is not tested here.
bool Script2J_isChildren() {
    const model_Login& login = Data_Login();
    return callReceiver("isChildren", {HostValue(login.token), HostValue(login.qihuID)}, "SS");
}

// Uses the signature "()V", while Script2J_InitSDK calls the same name with "(IZ)V". JNI finds a
// method by name and signature together, so these are two different host methods.
bool UCSdkInit() {
    return callReceiver("UCSdkInit");
}

bool DLSdkInit() {
    return callReceiver("DLSdkInit");
}

// Every refusal comes before the host call, so a false result means that no payment was started.
// The argument list and its order differ for each login type.
bool Script2J_Payment(int productKey, const RechargeProduct& product, const PayingRole& role) {
    if (!state().loaded) {
        engine::logDebug(kTag, "no channel bridge here: payment not asked");
        return false;
    }
    const model_Login& login = Data_Login();
    const int type = login.login_type;
    if (!isChannelLoginType(type)) {
        engine::logInfo(kTag, "login type ", type, " pays without the channel; not asked");
        return false;
    }
    const ServerEntry* server = login.getChooseServerDescribe();
    if (!server) {
        engine::logError(kTag, "payment of product ", productKey, ": no chosen server; not asked");
        return false;
    }
    const std::string key = std::to_string(productKey);
    const std::string serverId = std::to_string(server->id);
    engine::logInfo(kTag, "channel payment of product ", productKey, ", login type ", type);
    // Type 6 gets the price multiplied by 100, as text: 6 yuan goes out as "600". A fractional
    // price is therefore possible here, which is why this branch stands before the whole-number
    // test.
    if (type == 6) {
        return callReceiver("Payment",
                            {HostValue(login.qihuID), HostValue(login.token), HostValue(product.name), HostValue(key),
                             HostValue(role.name), HostValue(numberText(product.price * 100)),
                             HostValue(std::to_string(TIME_HELPER::serverNow())), HostValue(role.guid),
                             HostValue(serverId), HostValue(payUrl("PAY_URL_360"))},
                            "SSSSSSSSSS");
    }
    // UC and Dangle take the price as a whole number of yuan: a product priced in a fraction of a
    // yuan would be asked for as 0 (or a truncated price), so it is refused rather than sold short.
    if (!wholePrice(product.price)) {
        engine::logError(kTag, "product ", productKey, " costs ", numberText(product.price),
                         " yuan, which the channel cannot charge as a whole number; not asked");
        return false;
    }
    const int price = int(product.price);
    if (type == 7) {
        return callReceiver("Payment",
                            {HostValue(price), HostValue(serverId), HostValue(login.userID), HostValue(role.name),
                             HostValue(std::to_string(role.level)), HostValue(payUrl("PAY_URL_UC")), HostValue(key)},
                            "ISSSSSS");
    }
    // Only type 4 gets this far. The last argument joins product key and server id, so key 103 on
    // server 7 gives "103and7".
    return callReceiver(
        "Payment",
        {HostValue(price), HostValue(product.name), HostValue(product.name), HostValue(key + "and" + serverId)},
        "ISSS");
}

PayingRole payingRoleOfPlayer() {
    const model_playerBaseAttr& attr = MAIN_PLAYER().getBaseAttr();
    return {attr.getGUID(), attr.getName(), attr.getLv()};
}

bool Script2J_Payment(int productKey, const RechargeProduct& product) {
    return Script2J_Payment(productKey, product, payingRoleOfPlayer());
}

// Does not test the login type itself; that is left to the caller.
bool ucSdkSubmitExtendData(const std::string& roleName, int64_t roleLevel) {
    if (!state().loaded) {
        engine::logDebug(kTag, "no channel bridge here: role data not passed");
        return false;
    }
    const model_Login& login = Data_Login();
    const ServerEntry* server = login.getChooseServerDescribe();
    if (!server) {
        engine::logError(kTag, "role data for the channel: no chosen server; not passed");
        return false;
    }
    return callReceiver("ucSdkSubmitExtendData",
                        {HostValue(login.userID), HostValue(roleName), HostValue(std::to_string(roleLevel)),
                         HostValue(std::to_string(server->id)), HostValue(server->name)},
                        "SSSSS");
}

// ---------------------------------------------------------------- reminders

void RealNameRegister() {
    runReminder("RealNameRegister");
}

void notChildren() {
    runReminder("notChildren");
}

// ---------------------------------------------------------------- callbacks

void J2Script_LoginSuccess(const std::string& text) {
    model_Login& login = Data_Login();
    const int type = login.login_type;
    if (!isChannelLoginType(type)) {
        engine::logWarn(kTag, "a channel login arrived for login type ", type, ", which has no channel; ignored");
        return;
    }
    const std::string_view t = text;
    // The parts are collected in locals and stored only once the whole text has been accepted, so
    // a malformed text leaves the earlier login data untouched. For type 7 the account and
    // menberid keep their present values.
    std::string account = login.account, token;
    std::optional<std::string> menberid = login.menberid;
    bool ok = true;
    if (type == 7) {
        token = text;
    } else {
        const size_t bar = t.find('|');
        ok = bar != std::string_view::npos;
        // Only the first bar separates here: "u1|ab|cd" gives account "u1" and token "ab|cd".
        if (ok && type == 6) {
            account = std::string(t.substr(0, bar));
            token = std::string(t.substr(bar + 1));
        } else if (ok) {
            // Two bars are required, and whatever follows the second belongs to the last part:
            // "u1|ab|m9" gives account "u1", token "ab" and menberid "m9". With "u1|ab" the second
            // search fails and the text is refused.
            const std::string_view rest = t.substr(bar + 1);
            const size_t bar2 = rest.find('|');
            ok = bar2 != std::string_view::npos;
            if (ok) {
                account = std::string(t.substr(0, bar));
                token = std::string(rest.substr(0, bar2));
                menberid = std::string(rest.substr(bar2 + 1));
            }
        }
    }
    // An empty token is refused for all three types, while an empty account is let through.
    if (!ok || token.empty()) {
        // Only the shape goes to the log: the text carries the token.
        engine::logError(kTag, kLoginTextError, " (login type ", type, ", ", text.size(), " bytes)");
        // The login scene hid its login button while the channel's login ran: give it back.
        dispatchGlobaleEvent("login", "event_loginAccountfail");
        return;
    }
    login.account = std::move(account);
    login.token = std::move(token);
    login.menberid = std::move(menberid);
    // ConnectLS_Logic takes no arguments, so everything the login needs is stored before it is
    // called.
    login.Logic_Operation = 2;
    engine::logInfo(kTag, "channel login for login type ", type, ": validating at the login server");
    Msg_Logic().ConnectLS_Logic();
}

// Only the account is emptied; the token and the other login fields stay as they are. The host's
// text is not used.
void J2Script_Logout(const std::string&) {
    model_Login& login = Data_Login();
    login.account.clear();
    engine::logInfo(kTag, "logged out of the channel (login type ", login.login_type, ")");
    if (login.login_type == 7)
        dispatchGlobaleEvent("login", "event_loginAccountfail");
}

// The reported text is kept whatever it is, even when it is unknown and schedules nothing.
void Shiming(const std::string& stateText) {
    Script2JState& s = state();
    s.isChildren = stateText;
    if (stateText != "0" && stateText != "1") {
        if (stateText == "2")
            engine::logInfo(kTag, "real-name state 2: an adult, no reminder");
        else
            engine::logWarn(kTag, "unknown real-name state (", stateText.size(), " bytes); no reminder");
        return;
    }
    auto* scheduler = engine::Director::getInstance()->getScheduler();
    // A handle whose entry the scheduler no longer holds does not block a new reminder.
    if (s.Script2Jhandler != 0 && scheduler->isScheduled(s.Script2Jhandler)) {
        // One entry only: a second one would lose the first's handle, and it would never stop.
        engine::logInfo(kTag, "real-name state ", stateText, ": a reminder is already pending");
        return;
    }
    // The index runs from 1 to 6, so subtracting 1 stays inside the table. The first reminder
    // waits 3600 s, the next four 1800 s each, and the sixth and all later ones 900 s.
    const int delay = kRealNameDelays[s.reminderIndex - 1];
    // The address of kReminderTarget identifies the entry's owner to the scheduler; its value is
    // not read.
    s.Script2Jhandler = scheduler->scheduleOnce([](float) { RealNameRegister(); }, &kReminderTarget, float(delay));
    engine::logInfo(kTag, "real-name state ", stateText, ": reminder in ", delay, " s");
}

// ---------------------------------------------------------------- loading

void Script2J_load() {
    Script2JState& s = state();
    if (s.loaded)
        return;
    s.loaded = true;
    // These names are the ones the host calls by, and Script2J_reset repeats them in its own list;
    // a callback added here must be added there too.
    HostBridge::registerCallback("J2Script_LoginSuccess", J2Script_LoginSuccess);
    HostBridge::registerCallback("J2Script_Logout", J2Script_Logout);
    HostBridge::registerCallback("Shiming", Shiming);
    engine::logInfo(kTag, "channel bridge loaded");
}

bool Script2J_isLoaded() {
    return state().loaded;
}

void Script2J_reset() {
    Script2JState& s = state();
    // The timer is removed before the state is replaced, since the handle would be lost with it.
    // Without a director there is no scheduler to ask.
    if (s.Script2Jhandler != 0)
        if (engine::Director* director = engine::Director::peek())
            director->getScheduler()->unschedule(s.Script2Jhandler);
    for (const char* name : {"J2Script_LoginSuccess", "J2Script_Logout", "Shiming"})
        HostBridge::unregisterCallback(name);
    // Also puts the reminder index back to 1, so the delays start again from 3600 s.
    s = Script2JState{};
}

} // namespace app
