#pragma once
// The message-id scheme: the counter that hands out tiles and message ids, the 26 tiles, and the
// look-up between ids and names that logs and the development server's transcript use.
//
// Ids are worked out while the client loads, the same way the game server numbers them: a
// family's head is MsgTypeMake(segment, tile, 0), every further name is one above the name
// before it. Every value handed out is recorded, so that no two tiles or ids are ever equal; a
// repeat, or a head without its tile or number, stops loading (CatalogueError).
//
// Only the standard library and the native module's header-only id definitions are used here,
// so that the development server numbers its messages from this very code.
#include <optional>
#include <set>
#include <span>
#include <string_view>
#include <vector>

#include "app/public/CatalogueError.h"
#include "engine/net/MsgType.h"

namespace app {

using engine::MsgId;
using engine::MsgTypeMake;
using engine::SEGMENT_C2LS;
using engine::SEGMENT_C2MS;
using engine::SEGMENT_LS2C;
using engine::SEGMENT_MS2C;

// The native module's own ids, under the same names in this namespace.
using engine::eNetMsg_Connect;
using engine::eNetMsg_Discon;
using engine::MSG_C2LS_LOGIN_Register;
using engine::MSG_C2LS_LOGIN_ValidateInfo;
using engine::MSG_C2MS_GET_GAME_HINT;
using engine::MSG_C2MS_HEARTBEAT;
using engine::MSG_C2MS_INIT_END;
using engine::MSG_C2MS_LOGIN_GET_TIME;
using engine::MSG_C2MS_LOGIN_ValidateInfo;
using engine::MSG_LS2C_LOGIN_Register;
using engine::MSG_LS2C_LOGIN_TOKEN;
using engine::MSG_MS2C_CHANGE_NAME_REPLY;
using engine::MSG_MS2C_CREATE_ROLE_REPLY;
using engine::MSG_MS2C_GET_MSGAMECTRL_DATA;
using engine::MSG_MS2C_HEARTBEAT_RE;
using engine::MSG_MS2C_INIT_RETURN;
using engine::MSG_MS2C_LOGIN_TIME;
using engine::MSG_MS2C_LOGIN_ValidateInfo;
using engine::MSG_MS2C_RANDOM_NAME_REPLY;

// Hands out message values and records them (`_make_msg` with `msg_check` and `last_msg_type`).
class MsgAllocator {
public:
    // Values up to this one belong to the native module; the first value handed out is one above.
    static constexpr MsgId kStart = engine::kLastModuleValue;

    // Without a segment: the last value + 1 (a tile or number passed along is ignored). With a
    // segment: MsgTypeMake(segment, tile, number), which needs both. Throws CatalogueError on a
    // missing argument or a value already handed out; nothing is recorded then.
    MsgId make(std::optional<MsgId> segment = {}, std::optional<MsgId> tile = {}, std::optional<MsgId> number = {});

    const std::set<MsgId>& check() const { return check_; }
    MsgId last() const { return last_; }

private:
    std::set<MsgId> check_;
    MsgId last_ = kStart;
};

// One definition of a catalogue: a name and how its value is made. Without a segment the value
// is the next one; with one it is the head of (segment, tile) at `number`.
struct MsgDefinition {
    std::string_view name;
    MsgId* target = nullptr; // the global that receives the value (none when only recorded)
    std::optional<MsgId> segment = {};
    std::optional<MsgId> tile = {};
    std::optional<MsgId> number = {};
};

// A defined name with its value, its family's tile and its offset from the family's head.
struct MsgNamed {
    std::string_view name;
    MsgId id = 0;
    MsgId tile = 0;      // tile of the last head defined (0 before the first head)
    uint32_t offset = 0; // 0 for the head
};

// Runs the definitions in order, storing each value into its target. The first failure throws
// CatalogueError naming the failing definition; the definitions after it are not run.
std::vector<MsgNamed> defineMsgs(MsgAllocator& allocator, std::span<const MsgDefinition> definitions);

// ---- the process's catalogue state

MsgAllocator& msgAllocator();
// The record of every value handed out (tiles, request ids, reply ids) and the last one.
const std::set<MsgId>& msg_check();
MsgId last_msg_type();
// `_make_msg` of the process's allocator.
MsgId _make_msg(std::optional<MsgId> segment = {}, std::optional<MsgId> tile = {}, std::optional<MsgId> number = {});

// The tiles: 11 to 36 once msg_def_load() has run, 0 before.
#define MSG_TILE(name) inline MsgId name = 0;
#include "app/public/msg_tiles.def"
#undef MSG_TILE

// Defines the tiles; runs once per process, later calls do nothing.
void msg_def_load();

// ---- names

// Makes the names known to msgName() and msgIdByName(). A name defined again moves to its new
// id; the old id keeps no name.
void recordMsgNames(std::span<const MsgNamed> named);
// The name of a message id: catalogue names once loaded, and the native module's ids (login
// exchange and notices) always. Empty for an id without a name.
std::string_view msgName(MsgId id);
std::optional<MsgId> msgIdByName(std::string_view name);

// The ids the native module defines itself, with their names.
struct NativeMsgName {
    std::string_view name;
    MsgId id;
};
std::span<const NativeMsgName> nativeMsgNames();

} // namespace app
