#pragma once
// The channel bridge: calls into the Android host class "gamesdk/Receiver" to show the channel's
// login, log out, pay for a recharge product, pass the role to the channel and ask for the
// player's real-name (age) state, and the callbacks the host makes with the login result, the
// logout and the real-name state.
//
// The bridge exists only once the channel switch (ManagerSDK.h) has loaded it, which happens on
// Android alone. Before that, and always on the desktop, every call here does nothing and says so
// by its result, so that a caller can take its own road (the login scene, say, opens the game's
// own account popup where no channel login exists).
//
//   if (!app::Script2J_Login())          // login types 4, 6 and 7 (isChannelLoginType)
//       openOwnAccountPopup();
//   app::Script2J_Logout();              // the log-out confirmation, same login types
//   app::Script2J_Payment(key, {row.name, row.price});   // the recharge screen, same login types
//   app::ucSdkSubmitExtendData(roleName, roleLevel);   // role data at login, login type 7
//
// The host's callbacks (J2Script_LoginSuccess, J2Script_Logout, Shiming) are registered with the
// engine's host bridge by name when the bridge loads; they arrive on the frame loop. Neither a
// token nor a callback's raw text is ever written to the log.
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Scheduler.h"

namespace app {

inline constexpr const char* kReceiverClass = "gamesdk/Receiver";

// Login types whose login runs through the host: 4 Dangle, 6 360, 7 UC.
bool isChannelLoginType(int loginType);

// ---------------------------------------------------------------- what the payment passes

// A row of the recharge product table, as the recharge screen read it.
struct RechargeProduct {
    std::string name;
    double price = 0; // yuan
};
// The player's role, as the player state holds it.
struct PayingRole {
    std::string guid;
    std::string name;
    int64_t level = 0;
};

// ---------------------------------------------------------------- bridge operations

// Asks the host to show the channel's login. False when no channel bridge is loaded.
bool Script2J_Login();
// Asks the host to log out of the channel. False when no channel bridge is loaded.
bool Script2J_Logout();
// Asks the host for the 360 account's real-name state, with the held token and 360 user id
// (the login server's token reply, login type 6). False when no channel bridge is loaded.
bool Script2J_isChildren();
// Starts the channel payment of recharge product `productKey` for login types 6, 7 and 4; any
// other login type does nothing. False when nothing was asked of the host: no bridge, another
// login type, no chosen server, or a price the channel cannot be asked for (logged).
bool Script2J_Payment(int productKey, const RechargeProduct& product, const PayingRole& role);
// The same for the player's own role (MAIN_PLAYER's base attributes).
bool Script2J_Payment(int productKey, const RechargeProduct& product);
PayingRole payingRoleOfPlayer();
// Passes the role to the UC channel: user id, role name, role level, chosen server id and name,
// all as text. The role-data handler calls it after the role data at login when the login type
// is 7. Does nothing (false) without the bridge, and so on the desktop.
bool ucSdkSubmitExtendData(const std::string& roleName, int64_t roleLevel);
// Host initialisations that nothing in the client calls; kept with the host's contract.
bool UCSdkInit();
bool DLSdkInit();

// ---------------------------------------------------------------- real-name reminders

// The waits before each reminder, in order; the last one repeats.
inline constexpr std::array<int, 6> kRealNameDelays{3600, 1800, 1800, 1800, 1800, 900};

struct Script2JState {
    bool loaded = false;
    size_t reminderIndex = 1;                    // into kRealNameDelays, from 1; never reset
    engine::SchedulerHandle Script2Jhandler = 0; // the pending reminder, 0 for none
    std::string isChildren;                      // the last real-name state the host reported
};
const Script2JState& script2JState();

// The reminder: steps the index on (up to the last delay), drops its scheduler entry and asks the
// host for the real-name prompt.
void RealNameRegister();
// As the reminder, but calls the host's notChildren; nothing schedules it.
void notChildren();

// ---------------------------------------------------------------- the host's callbacks

// The channel login succeeded. 360 (6): "account|token"; UC (7): the token; Dangle (4):
// "account|token|member id". The parts go to the login data, Logic_Operation becomes 2 and the
// login server is dialled to validate the token. A text without its separators or without a
// token, or a login type without a channel, is logged and dials nothing.
void J2Script_LoginSuccess(const std::string& text);
// The player logged out of the channel: the account is emptied; for UC the login scene hears
// ("login", "event_loginAccountfail").
void J2Script_Logout(const std::string& text);
// The real-name state: "0" not verified, "1" a minor, "2" an adult. "0" and "1" schedule the next
// reminder unless one is pending; anything else schedules nothing.
void Shiming(const std::string& state);

// ---------------------------------------------------------------- loading

// Registers the callbacks with the host bridge; loading again does nothing.
void Script2J_load();
bool Script2J_isLoaded();
// Unregisters the callbacks, drops a pending reminder and forgets the state (tests).
void Script2J_reset();

} // namespace app
