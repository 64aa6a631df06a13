#pragma once
// The table-check switch of the game server. The development server is the game server here, so
// the check is on: a look-up that misses logs where it was asked from, then what it did not find,
// and the maze tables check their floor lists when they load.
//
//   if (!row) devserver::configNotFound("campaign(" + std::to_string(id) + ")", where);
#include <source_location>
#include <string>

#include "engine/base/Log.h"

namespace devserver {

inline constexpr bool GET_CONFIG_CHECK = true;

// Two lines: the asking function and its line, then "Not found WHAT".
inline void configNotFound(const std::string& what, const std::source_location& where) {
    if (!GET_CONFIG_CHECK)
        return;
    engine::logWarn("config", "asked by ", where.function_name(), " at ", where.file_name(), ":", where.line());
    engine::logWarn("config", "Not found ", what);
}

} // namespace devserver
