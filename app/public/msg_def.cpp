/*
 * Hands out the message ids from one process-wide counter and keeps the table between ids and
 * names. Definitions pass through defineMsgs to MsgAllocator::make, which works out a value,
 * refuses a repeat and remembers it as the base for the next; the value then goes into the
 * definition's global. msg_def_load has to run before any family is numbered: the tiles come from
 * the same counter, and family heads read them. Look-ups by id or name use a separate table that
 * starts with the native ids and grows through recordMsgNames.
 */
#include "app/public/msg_def.h"

#include <map>
#include <string>
#include <unordered_map>

namespace app {

namespace {
std::string text(MsgId value) {
    return std::to_string(value);
}
} // namespace

// Works out the value first and records it last, so a throw leaves both check_ and last_ as they
// were. A head moves last_ to its own value, which is why the names after it continue from that
// head: after a head of value v the next two calls without a segment give v + 1 and v + 2.
MsgId MsgAllocator::make(std::optional<MsgId> segment, std::optional<MsgId> tile, std::optional<MsgId> number) {
    MsgId value = 0;
    std::string repeated;
    if (!segment) {
        // On a fresh allocator this is kStart + 1, the value the first tile gets.
        value = last_ + 1;
        repeated = "消息类型重复(" + text(value) + ") ";
    } else {
        if (!tile || !number)
            throw CatalogueError("_make_msg()，消息参数有空值！");
        try {
            value = MsgTypeMake(*segment, *tile, *number);
        } catch (const std::out_of_range& e) {
            // Turned into the catalogue's own error type, so that defineMsgs catches it too and
            // can add the name.
            throw CatalogueError(e.what());
        }
        repeated = "消息类型重复(" + text(*segment) + "," + text(*tile) + "," + text(*number) + ") ";
    }
    if (check_.count(value))
        throw CatalogueError(repeated);
    check_.insert(value);
    last_ = value;
    return value;
}

// The order of the definitions is the numbering: inserting or moving one shifts the ids of those
// after it up to the next head. Targets written before a failure keep their values.
std::vector<MsgNamed> defineMsgs(MsgAllocator& allocator, std::span<const MsgDefinition> definitions) {
    std::vector<MsgNamed> named;
    named.reserve(definitions.size());
    MsgId tile = 0;
    uint32_t offset = 0;
    for (const MsgDefinition& d : definitions) {
        MsgId value = 0;
        try {
            value = allocator.make(d.segment, d.tile, d.number);
        } catch (const CatalogueError& e) {
            throw CatalogueError(e.text(), std::string(d.name));
        }
        if (d.segment) {
            // make() has already refused a head without a tile, so the fallback 0 is not reached
            // here.
            tile = d.tile.value_or(0);
            offset = 0;
        } else {
            // Counts from the last head, or from the start of the list when there is none: the
            // first tile of msg_tiles.def comes out with tile 0 and offset 1.
            ++offset;
        }
        if (d.target)
            *d.target = value;
        named.push_back({d.name, value, tile, offset});
    }
    return named;
}

// ---------------------------------------------------------------- process state

MsgAllocator& msgAllocator() {
    static MsgAllocator allocator;
    return allocator;
}

const std::set<MsgId>& msg_check() {
    return msgAllocator().check();
}
MsgId last_msg_type() {
    return msgAllocator().last();
}

MsgId _make_msg(std::optional<MsgId> segment, std::optional<MsgId> tile, std::optional<MsgId> number) {
    return msgAllocator().make(segment, tile, number);
}

// The flag is set after the numbering, so a throw leaves it false. The returned list is dropped,
// which means msgName() does not know the tiles.
void msg_def_load() {
    static bool loaded = false;
    if (loaded)
        return;
    // Can be static, since it holds just names and addresses; the request and reply lists also
    // hold tile values and so must be built at load time.
    static const MsgDefinition tiles[] = {
#define MSG_TILE(name) {#name, &name, {}, {}, {}},
#include "app/public/msg_tiles.def"
#undef MSG_TILE
    };
    defineMsgs(msgAllocator(), tiles);
    loaded = true;
}

// ---------------------------------------------------------------- names

namespace {
constexpr NativeMsgName kNative[] = {
    {"eNetMsg_Connect", engine::eNetMsg_Connect},
    {"eNetMsg_Discon", engine::eNetMsg_Discon},
    {"MSG_C2LS_LOGIN_ValidateInfo", engine::MSG_C2LS_LOGIN_ValidateInfo},
    {"MSG_C2LS_LOGIN_Register", engine::MSG_C2LS_LOGIN_Register},
    {"MSG_LS2C_LOGIN_TOKEN", engine::MSG_LS2C_LOGIN_TOKEN},
    {"MSG_LS2C_LOGIN_Register", engine::MSG_LS2C_LOGIN_Register},
    {"MSG_C2MS_LOGIN_ValidateInfo", engine::MSG_C2MS_LOGIN_ValidateInfo},
    {"MSG_C2MS_INIT_END", engine::MSG_C2MS_INIT_END},
    {"MSG_C2MS_LOGIN_GET_TIME", engine::MSG_C2MS_LOGIN_GET_TIME},
    {"MSG_C2MS_HEARTBEAT", engine::MSG_C2MS_HEARTBEAT},
    {"MSG_C2MS_GET_GAME_HINT", engine::MSG_C2MS_GET_GAME_HINT},
    {"MSG_MS2C_LOGIN_ValidateInfo", engine::MSG_MS2C_LOGIN_ValidateInfo},
    {"MSG_MS2C_INIT_RETURN", engine::MSG_MS2C_INIT_RETURN},
    {"MSG_MS2C_CREATE_ROLE_REPLY", engine::MSG_MS2C_CREATE_ROLE_REPLY},
    {"MSG_MS2C_RANDOM_NAME_REPLY", engine::MSG_MS2C_RANDOM_NAME_REPLY},
    {"MSG_MS2C_CHANGE_NAME_REPLY", engine::MSG_MS2C_CHANGE_NAME_REPLY},
    {"MSG_MS2C_GET_MSGAMECTRL_DATA", engine::MSG_MS2C_GET_MSGAMECTRL_DATA},
    {"MSG_MS2C_LOGIN_TIME", engine::MSG_MS2C_LOGIN_TIME},
    {"MSG_MS2C_HEARTBEAT_RE", engine::MSG_MS2C_HEARTBEAT_RE},
};
// Compares the two lengths, so a native id added to the module without a row above stops the
// build.
static_assert(std::size(kNative) == std::size(engine::kModuleMsgIds), "every native id has its name");

// Both maps keep views, not copies: a recorded name must live as long as the process, as the
// string literals of the catalogues do.
struct NameTable {
    std::unordered_map<MsgId, std::string_view> byId;
    std::map<std::string_view, MsgId, std::less<>> byName;
    NameTable() {
        for (const auto& n : kNative) {
            byId[n.id] = n.name;
            byName[n.name] = n.id;
        }
    }
};
NameTable& names() {
    static NameTable table;
    return table;
}
} // namespace

std::span<const NativeMsgName> nativeMsgNames() {
    return kNative;
}

void recordMsgNames(std::span<const MsgNamed> named) {
    NameTable& t = names();
    for (const MsgNamed& n : named) {
        // The old id is dropped before the new one is written. In the other order, recording a
        // name again with an unchanged id would erase the entry just made.
        if (auto it = t.byName.find(n.name); it != t.byName.end())
            t.byId.erase(it->second);
        t.byName[n.name] = n.id;
        t.byId[n.id] = n.name;
    }
}

std::string_view msgName(MsgId id) {
    const NameTable& t = names();
    auto it = t.byId.find(id);
    return it == t.byId.end() ? std::string_view{} : it->second;
}

std::optional<MsgId> msgIdByName(std::string_view name) {
    const NameTable& t = names();
    auto it = t.byName.find(name);
    if (it == t.byName.end())
        return std::nullopt;
    return it->second;
}

} // namespace app
