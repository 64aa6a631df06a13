#pragma once
// The UC (9Game) part of the channel bridge: the channel SDK's initialisation with the game's id
// on the channel platform, and the UC form of the login call. Loaded by the channel switch for
// the "uc" channel on Android only; before that its calls do nothing.
namespace app {

// What the UC SDK is configured with; only gameId and debugMode reach the host.
struct Script2J_9u_gameConfig {
    int cpId = 0;
    int gameId = 0; // the deployment's uc_game_id
    int serverId = 0;
    bool debugMode = false;
};
const Script2J_9u_gameConfig& Script2J_9u_config();

// Calls the host's UCSdkInit with gameId and debugMode. False when the bridge is not loaded.
bool Script2J_InitSDK();
// The UC form of the login call (LoginMsg); nothing in the client calls it.
bool Script2J_9u_Login();

// Takes the game id from the deployment settings; loading again does nothing.
void Script2J_9u_load();
bool Script2J_9u_isLoaded();
void Script2J_9u_reset();

} // namespace app
