/*
 * Keeps the single player root in a function-local static pointer filled on first access;
 * resetUser invalidates every reference taken earlier through USER or MAIN_PLAYER.
 */
#include "app/models/player/model_user.h"

#include <memory>

namespace app {

namespace {
std::unique_ptr<model_user>& instance() {
    static std::unique_ptr<model_user> user;
    return user;
}
} // namespace

model_user& model_user::getInstance() {
    if (!instance())
        instance() = std::make_unique<model_user>();
    return *instance();
}

model_user& USER() {
    return model_user::getInstance();
}

model_player& MAIN_PLAYER() {
    return USER().player;
}

void resetUser() {
    instance().reset();
}

} // namespace app
