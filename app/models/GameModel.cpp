/*
 * Keeps one lazily made GameModel in a function-local owner; a reset destroys it together with the
 * user root, so references obtained earlier dangle.
 */
#include "app/models/GameModel.h"

#include <memory>

#include "app/models/player/model_user.h"

namespace app {

namespace {
std::unique_ptr<GameModel>& instance() {
    static std::unique_ptr<GameModel> model;
    return model;
}
} // namespace

GameModel& GAME_MODEL() {
    if (!instance())
        instance() = std::make_unique<GameModel>();
    return *instance();
}

void resetGameModel() {
    instance().reset();
    resetUser();
}

} // namespace app
