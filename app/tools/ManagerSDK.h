#pragma once
// The channel switch: which host bridges this build loads, chosen by the deployment's channel.
//
//   "uc"          the channel bridge (Script2J.h) with its UC part (Script2J_9u.h)
//   "googleplay"  store billing (Script2J_googlePlay.h) and adverts (Script2J_promo.h); the login
//                 type becomes 0, the game's own account
//   anything else the channel bridge alone (360, Dangle)
//
// Bridges are loaded on Android only; on the desktop LoadSdk loads nothing and the Game*Logic
// calls do nothing, so no host call is ever made there.
#include <string>

namespace app::ManagerSDK {

inline constexpr const char* Platform = "android"; // nothing reads it
inline constexpr const char* kChannelUC = "uc";
inline constexpr const char* kChannelGooglePlay = "googleplay";

// The build's channel (the deployment settings' "channel").
const std::string& Channel();
bool isGooglePlay();

// The second loading stage, once the login data is set up: the deployment's login type goes to
// the login data, then on Android the channel's bridges load.
void LoadSdk();
// The login view, each time it is set up: on Android with the UC channel, the UC SDK's start.
void GameLoginLogic();
// The loading scene, when loading is complete: on Android with Google Play, billing starts.
void GameStartLogic();
// The settings' log-out: on Android with Google Play and the advert bridge loaded, the advert
// bridge's timer stops.
void GameCloseLogic();

// Unloads every bridge and forgets their state (tests).
void resetHostBridges();

} // namespace app::ManagerSDK
