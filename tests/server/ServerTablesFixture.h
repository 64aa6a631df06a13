#pragma once
// The development server's tables as it loads them at its start, loaded once for the tests that
// run a server in-process.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "server/ServerTables.h"

namespace servertest {

// The same tables the routes of an in-process server take when given none.
inline const devserver::ServerTables& shippedServerTables() {
    return devserver::shippedServerTables();
}

// The first seed of the battle routes the battlefield's road tests install.
inline constexpr uint64_t kBattleRouteSeed = 7;

inline const devserver::MonsterConfig& shippedMonsters() {
    return shippedServerTables().monsters;
}

} // namespace servertest
