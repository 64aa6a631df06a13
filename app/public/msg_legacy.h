#pragma once
// Request ids the game server's catalogue does not number: the older equipment screen's
// strengthen, wash and decompose requests. They live in a family of their own, tile 37, one past
// the catalogue's last family, at offsets 0, 1 and 2 of the request segment, so that no catalogue
// id can meet them. Header-only, so that the development server routes them by the same values.
#include <string_view>

#include "engine/net/MsgType.h"

namespace app {

inline constexpr engine::MsgId kLegacyMsgTile = 37;

inline constexpr engine::MsgId MSG_C2MS_EQUIPS_SHENGJI = engine::MsgTypeMake(engine::SEGMENT_C2MS, kLegacyMsgTile, 0);
inline constexpr engine::MsgId MSG_C2MS_EQUIPS_ACTIVE = engine::MsgTypeMake(engine::SEGMENT_C2MS, kLegacyMsgTile, 1);
inline constexpr engine::MsgId MSG_C2MS_EQUIPS_FENJIE = engine::MsgTypeMake(engine::SEGMENT_C2MS, kLegacyMsgTile, 2);

struct LegacyMsgName {
    std::string_view name;
    engine::MsgId id;
};

// The names for logs and transcripts.
inline constexpr LegacyMsgName kLegacyMsgNames[] = {
    {"MSG_C2MS_EQUIPS_SHENGJI", MSG_C2MS_EQUIPS_SHENGJI},
    {"MSG_C2MS_EQUIPS_ACTIVE", MSG_C2MS_EQUIPS_ACTIVE},
    {"MSG_C2MS_EQUIPS_FENJIE", MSG_C2MS_EQUIPS_FENJIE},
};

} // namespace app
