#pragma once
// The login flow over the one connection: the connect and disconnect notices by connection state,
// the login-server validation in the layout of the login type (or the registration), the
// game-server validation, the ten-second login time-outs, the reconnect trigger, and the initial
// data requests. Msg_Logic carries its entry points (MessageLogic.h).
//
// Connection states (ConnectState of gameTcp):
//   0 no connection in use          3 game server
//   1 login server                  4 game server closed by the client (nothing sets it)
//   2 login server closed after an account check, no hand-over
//   5 login server closed in order to dial the game server
#include <string>

#include "app/net/SocketTcp.h"

namespace app {

inline constexpr const char* kConnectFailText = "连接服务器失败,请检查下网络状况";
inline constexpr const char* kLoginTimeoutText = "登陆超时,请检查下网络状况";
inline constexpr const char* kLoginWaitMark = "loginwait";
inline constexpr const char* kConnectionLostText = "与服务器的连接已断开,请重新登录";

// How many counted touch-lock holds each ending takes off.
inline constexpr int kHoldsOffOnFailure = 10;
inline constexpr int kHoldsOffLoginServerTimeout = 1;
inline constexpr int kHoldsOffGameServerTimeout = 10;

void loginConnectNotice(SocketTcp& tcp, CRecvMsg& notice);
void loginDisconnect(SocketTcp& tcp, CRecvMsg& notice);

// The game server accepted the validation: until its role data comes, a lost connection or the
// login time-out ends the login (role data that does not read leaves the time-out running).
void awaitRoleData(SocketTcp& tcp);

// Fires ("prompt", "wait_close", {markType = "loginwait"}): the login wait prompt closes.
void closeLoginWait();
// Takes `holds` off the counted touch lock.
void releaseTouchHolds(int holds);

// The name the role-creation screen sent with its request, kept until the reply.
std::string& InviHeroName();

} // namespace app
