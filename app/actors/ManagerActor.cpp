#include "app/actors/BattleUnit.h"
#include "app/actors/actor_control.h"

namespace app {

namespace {
ManagerActorTable* g_manager = nullptr;
} // namespace

BattleUnitPtr ManagerActorTable::CreateActor(const ActorParams& params) const {
    if (factory_)
        return factory_(params);
    return std::make_shared<actor_control>(params);
}

ManagerActorTable& ManagerActor() {
    if (!g_manager)
        g_manager = new ManagerActorTable();
    return *g_manager;
}

void resetManagerActor() {
    delete g_manager;
    g_manager = nullptr;
}

} // namespace app
