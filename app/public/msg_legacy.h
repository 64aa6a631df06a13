#pragma once
// Ids of our own for the three equipment requests of the older equipment screen, which the
// message catalogue names without an id (its families are the game server's numbering, so they
// stay as they are). They sit beside the catalogue in tile 37, one past its last family, at
// offsets 0, 1 and 2 of the request segment. Header-only, so that the development server routes
// them by the same values; `legacyMsgName` names them for the log.
//
// The older campaign map's challenge sits at request offset 3, its result at reply offset 0.
#include <array>
#include <string_view>

#include "engine/net/MsgType.h"

namespace app {

inline constexpr engine::MsgId kLegacyMsgTile = 37;
inline constexpr engine::MsgId MSG_C2MS_EQUIPS_SHENGJI = engine::MsgTypeMake(engine::SEGMENT_C2MS, kLegacyMsgTile, 0);
inline constexpr engine::MsgId MSG_C2MS_EQUIPS_ACTIVE = engine::MsgTypeMake(engine::SEGMENT_C2MS, kLegacyMsgTile, 1);
inline constexpr engine::MsgId MSG_C2MS_EQUIPS_FENJIE = engine::MsgTypeMake(engine::SEGMENT_C2MS, kLegacyMsgTile, 2);
inline constexpr engine::MsgId MSG_C2MS_INSTANCING_BEGIN = engine::MsgTypeMake(engine::SEGMENT_C2MS, kLegacyMsgTile, 3);
inline constexpr engine::MsgId MSG_MS2C_INSTANCING_RESULT =
    engine::MsgTypeMake(engine::SEGMENT_MS2C, kLegacyMsgTile, 0);

struct LegacyMsgNamed {
    engine::MsgId id;
    std::string_view name;
};
inline constexpr std::array<LegacyMsgNamed, 5> kLegacyRequests = {{
    {MSG_C2MS_EQUIPS_SHENGJI, "MSG_C2MS_EQUIPS_SHENGJI"},
    {MSG_C2MS_EQUIPS_ACTIVE, "MSG_C2MS_EQUIPS_ACTIVE"},
    {MSG_C2MS_EQUIPS_FENJIE, "MSG_C2MS_EQUIPS_FENJIE"},
    {MSG_C2MS_INSTANCING_BEGIN, "MSG_C2MS_INSTANCING_BEGIN"},
    {MSG_MS2C_INSTANCING_RESULT, "MSG_MS2C_INSTANCING_RESULT"},
}};

// The name of one of these ids; "" for any other.
constexpr std::string_view legacyMsgName(engine::MsgId id) {
    for (const LegacyMsgNamed& n : kLegacyRequests)
        if (n.id == id)
            return n.name;
    return {};
}

} // namespace app
