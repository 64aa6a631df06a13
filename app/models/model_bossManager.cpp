#include "app/models/model_bossManager.h"

#include <memory>

namespace app {

namespace {
std::unique_ptr<model_bossManager>& instance() {
    static std::unique_ptr<model_bossManager> manager;
    return manager;
}
} // namespace

model_bossManager& bossManager() {
    if (!instance())
        instance() = std::make_unique<model_bossManager>();
    return *instance();
}

void resetBossManager() {
    instance().reset();
}

} // namespace app
