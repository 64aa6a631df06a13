#pragma once
// The game model: the client-wide models that the player object does not own. For now the tip
// manager; the player state adds the rest.
#include "app/models/model_tipManager.h"

namespace app {

class GameModel {
public:
    model_tipManager& getTipManager() { return tipManager_; }

private:
    model_tipManager tipManager_;
};

// Made on first use and kept for the process.
GameModel& GAME_MODEL();
// A fresh one (tests).
void resetGameModel();

} // namespace app
