#pragma once
// The holder of the player root (`model_user`, reached as USER): made when the models load, after
// the message catalogue and the handlers, and kept for the process. MAIN_PLAYER is USER's player.
#include "app/models/player/model_player.h"

namespace app {

class model_user {
public:
    // The single instance, made on the first call.
    static model_user& getInstance();

    model_player player;
};

model_user& USER();
model_player& MAIN_PLAYER();
// Throws the root away with its listeners, so that the next use makes a fresh one (tests).
void resetUser();

} // namespace app
