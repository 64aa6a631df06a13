#pragma once
// Message ids of the native message module: the id formula, the direction segments, the two
// connection notices and the login exchange. Header-only so that the development server, which
// links only the wire codec, numbers its messages from the same definitions.
//
// id = segment * 65536 + tile * 256 + number
//
//   segment 1..255   direction (SEGMENT_*), so every made id is at least 65536 and never meets
//                    the values 0..10 kept for this module or the tiles 11..36 of the catalogue;
//   tile    0..255   family; tiles 0..10 belong to this module (the login exchange uses tile 1),
//                    11..36 to the catalogue, so the module's ids never meet a catalogue id;
//   number  0..255   position in the family: room for 256 names, far more than the longest run
//                    (40 replies), and a family's run never reaches the next tile's head.
#include <cstdint>
#include <stdexcept>

namespace engine {

using MsgId = uint32_t;

inline constexpr MsgId SEGMENT_C2LS = 1; // client to login server
inline constexpr MsgId SEGMENT_LS2C = 2; // login server to client
inline constexpr MsgId SEGMENT_C2MS = 3; // client to game server
inline constexpr MsgId SEGMENT_MS2C = 4; // game server to client

inline constexpr MsgId kMsgTileCount = 256;
inline constexpr MsgId kMsgFamilySize = 256;
inline constexpr MsgId kLastModuleValue = 10; // 0..10 belong to this module

// A contract error (out-of-range part) throws: at compile time that fails the build, at load
// time it stops loading the catalogue loudly.
constexpr MsgId MsgTypeMake(MsgId segment, MsgId tile, MsgId number) {
    if (segment < 1 || segment > 255)
        throw std::out_of_range("MsgTypeMake: segment out of 1..255");
    if (tile >= kMsgTileCount)
        throw std::out_of_range("MsgTypeMake: tile out of 0..255");
    if (number >= kMsgFamilySize)
        throw std::out_of_range("MsgTypeMake: number out of 0..255");
    return segment * 65536u + tile * 256u + number;
}

// Notices the connection delivers through the same callback as messages.
// eNetMsg_Connect fields: result (integer, 0 when connected, else the error number).
// eNetMsg_Discon fields: by client (integer, 1 when ChangeToDisconState asked for the close,
// 0 when the peer closed or the connection failed), reason (string).
inline constexpr MsgId eNetMsg_Connect = 1;
inline constexpr MsgId eNetMsg_Discon = 2;

// The login exchange lives in this module's tile 1 of each segment.
inline constexpr MsgId TILE_NET_LOGIN = 1;

inline constexpr MsgId MSG_C2LS_LOGIN_ValidateInfo = MsgTypeMake(SEGMENT_C2LS, TILE_NET_LOGIN, 0);
inline constexpr MsgId MSG_C2LS_LOGIN_Register = MsgTypeMake(SEGMENT_C2LS, TILE_NET_LOGIN, 1);

inline constexpr MsgId MSG_LS2C_LOGIN_TOKEN = MsgTypeMake(SEGMENT_LS2C, TILE_NET_LOGIN, 0);
inline constexpr MsgId MSG_LS2C_LOGIN_Register = MsgTypeMake(SEGMENT_LS2C, TILE_NET_LOGIN, 1);

inline constexpr MsgId MSG_C2MS_LOGIN_ValidateInfo = MsgTypeMake(SEGMENT_C2MS, TILE_NET_LOGIN, 0);
inline constexpr MsgId MSG_C2MS_INIT_END = MsgTypeMake(SEGMENT_C2MS, TILE_NET_LOGIN, 1);
inline constexpr MsgId MSG_C2MS_LOGIN_GET_TIME = MsgTypeMake(SEGMENT_C2MS, TILE_NET_LOGIN, 2);
inline constexpr MsgId MSG_C2MS_HEARTBEAT = MsgTypeMake(SEGMENT_C2MS, TILE_NET_LOGIN, 3);
inline constexpr MsgId MSG_C2MS_GET_GAME_HINT = MsgTypeMake(SEGMENT_C2MS, TILE_NET_LOGIN, 4);

inline constexpr MsgId MSG_MS2C_LOGIN_ValidateInfo = MsgTypeMake(SEGMENT_MS2C, TILE_NET_LOGIN, 0);
inline constexpr MsgId MSG_MS2C_INIT_RETURN = MsgTypeMake(SEGMENT_MS2C, TILE_NET_LOGIN, 1);
inline constexpr MsgId MSG_MS2C_CREATE_ROLE_REPLY = MsgTypeMake(SEGMENT_MS2C, TILE_NET_LOGIN, 2);
inline constexpr MsgId MSG_MS2C_RANDOM_NAME_REPLY = MsgTypeMake(SEGMENT_MS2C, TILE_NET_LOGIN, 3);
inline constexpr MsgId MSG_MS2C_CHANGE_NAME_REPLY = MsgTypeMake(SEGMENT_MS2C, TILE_NET_LOGIN, 4);
inline constexpr MsgId MSG_MS2C_GET_MSGAMECTRL_DATA = MsgTypeMake(SEGMENT_MS2C, TILE_NET_LOGIN, 5);
inline constexpr MsgId MSG_MS2C_LOGIN_TIME = MsgTypeMake(SEGMENT_MS2C, TILE_NET_LOGIN, 6);
inline constexpr MsgId MSG_MS2C_HEARTBEAT_RE = MsgTypeMake(SEGMENT_MS2C, TILE_NET_LOGIN, 7);

// Every id above, for checks that they stay apart from each other and from the catalogue.
inline constexpr MsgId kModuleMsgIds[] = {
    eNetMsg_Connect,
    eNetMsg_Discon,
    MSG_C2LS_LOGIN_ValidateInfo,
    MSG_C2LS_LOGIN_Register,
    MSG_LS2C_LOGIN_TOKEN,
    MSG_LS2C_LOGIN_Register,
    MSG_C2MS_LOGIN_ValidateInfo,
    MSG_C2MS_INIT_END,
    MSG_C2MS_LOGIN_GET_TIME,
    MSG_C2MS_HEARTBEAT,
    MSG_C2MS_GET_GAME_HINT,
    MSG_MS2C_LOGIN_ValidateInfo,
    MSG_MS2C_INIT_RETURN,
    MSG_MS2C_CREATE_ROLE_REPLY,
    MSG_MS2C_RANDOM_NAME_REPLY,
    MSG_MS2C_CHANGE_NAME_REPLY,
    MSG_MS2C_GET_MSGAMECTRL_DATA,
    MSG_MS2C_LOGIN_TIME,
    MSG_MS2C_HEARTBEAT_RE,
};

// Login result codes the login server and the game server's login reply carry.
enum eLoginErrorType : int {
    eLET_LoginNoError = 0,
    eLET_DbBusy = 1,
    eLET_ErroreMailOrPassword = 2,
    eLET_ErrorPassWordLenth = 3,
    eLET_IsRejective = 4,
    eLET_NoAccount = 5,
    eLET_RepeatAccount = 6,
    eLET_NumNotEnough = 7,
    eLET_ServerBusy = 8,
    eLET_NoAccountPwdError = 9,
    eLET_ServerNoOpen = 10,
    eLET_NotServer = 11,
    eLET_ReLogin = 12,
    eLET_VersionErr = 13,
    eLET_LoginOutTime = 14,
    eLET_ServerIsFull = 15,
};

} // namespace engine
