#pragma once
// The game model (`model_game`, reached as GAME_MODEL): the client-wide models that are not the
// role's. Made when the models load, after the player root, and kept for the process; its fields
// are made in this order: the shop model, the world-chat model, the tip (red-dot) manager.
#include "app/models/model_chatSystem.h"
#include "app/models/model_tipManager.h"

namespace app {

// A model with no fields and no operations.
class model_shopSystem {};

class GameModel {
public:
    model_tipManager& getTipManager() { return _tipManager; }
    model_chatSystem& getChatSystem() { return _chatSystem; }
    model_shopSystem& getShopSystem() { return _shopSystem; }

private:
    model_shopSystem _shopSystem;
    model_chatSystem _chatSystem;
    model_tipManager _tipManager;
};

using model_game = GameModel;

// Made on first use and kept for the process.
GameModel& GAME_MODEL();
// A fresh one (tests). The player root goes with it: the models are made and thrown away
// together, so that no listener of an earlier test's root outlives it.
void resetGameModel();

} // namespace app
