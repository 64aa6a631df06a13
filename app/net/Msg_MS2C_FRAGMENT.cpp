// Reply handlers: hero fragments. The fragment data replaces the hero manager's fragments whole;
// a single count change and the merge, split and fragment-to-soul results go out as ("netMsg",
// id) events that the hero manager applies. Fragment id 0 is the universal fragments' count; any
// other id below 10000 names no hero and is dropped.
#include <string>

#include "app/commonLib/GlobalEvent.h"
#include "app/config/ErrorDescribe.h"
#include "app/models/player/model_user.h"
#include "app/net/DecodedHandler.h"
#include "app/net/HeroMsgs.h"
#include "app/net/MessageLogic.h"
#include "app/net/SocketTcp.h"
#include "app/net/handler_modules.h"
#include "app/public/msg_s2c.h"
#include "app/views/UI_Manager.h"
#include "engine/base/Log.h"

namespace app {

namespace {
using msgwire::kLogTag;
constexpr int64_t kFirstHeroFragmentId = 10000;

// True for a hero's fragment id; 0 and other small ids are handled or logged by the caller.
bool heroFragment(int64_t id) {
    if (id >= kFirstHeroFragmentId && id <= INT32_MAX)
        return true;
    if (id != 0)
        engine::logWarn(kLogTag, "碎片ID错误 ", id);
    return false;
}

void onFragmentData(CRecvMsg& m, const msgwire::MS2C_FragmentData& r) {
    engine::logInfo(kLogTag, "MSG_MS2C_PIECE_HERO_DATA: ", r.pieces.size(), " fragment counts");
    model_heroManager& heroes = MAIN_PLAYER().getHeroManager();
    heroes.clearFragments();
    for (const msgwire::FragmentWire& f : r.pieces) {
        engine::logInfo(kLogTag, "fragment ", f.id, ": ", f.count);
        if (f.id == 0)
            heroes.universalfrag = f.count;
        else if (heroFragment(f.id))
            heroes.addFragment({int(f.id), f.count});
    }
    dispatchGlobaleEvent("netMsg", msgIdText(m), Value::table());
}

void onFragmentUpdate(CRecvMsg& m, const msgwire::FragmentWire& f) {
    engine::logInfo(kLogTag, "MSG_MS2C_PIECE_UPDATE: fragment ", f.id, ": ", f.count);
    if (f.id == 0)
        MAIN_PLAYER().getHeroManager().universalfrag = f.count;
    else if (heroFragment(f.id))
        dispatchGlobaleEvent("netMsg", msgIdText(m), Value::record({{"ID", f.id}, {"COUNT", f.count}}));
}

// Merge and split failures are only logged; the screens that asked show nothing for them.
void onMerge(CRecvMsg& m, const msgwire::MS2C_PieceMerge& r) {
    if (r.result != ePH_Success)
        return engine::logInfo(kLogTag, "MSG_MS2C_PIECE_HERO_MERGE_RE: ", getErrorDescribe(ResultCode(r.result)));
    engine::logInfo(kLogTag, "MSG_MS2C_PIECE_HERO_MERGE_RE: merged");
    dispatchGlobaleEvent("netMsg", msgIdText(m));
}

void onSplit(CRecvMsg& m, const msgwire::MS2C_PieceResult& r) {
    if (r.result != ePH_Success)
        return engine::logInfo(kLogTag, "MSG_MS2C_PIECE_HERO_SPLIT_RE: ", getErrorDescribe(ResultCode(r.result)));
    engine::logInfo(kLogTag, "MSG_MS2C_PIECE_HERO_SPLIT_RE: split");
    dispatchGlobaleEvent("netMsg", msgIdText(m));
}

void onToSoul(CRecvMsg& m, const msgwire::MS2C_PieceResult& r) {
    if (r.result != ePH_Success) {
        engine::logInfo(kLogTag, "MSG_MS2C_PIECE_TO_SOUL_RE: result ", r.result);
        return UIManager_CreatePrompt_NetMsgErrorDescribe(ResultCode(r.result));
    }
    engine::logInfo(kLogTag, "MSG_MS2C_PIECE_TO_SOUL_RE: turned to hero soul");
    dispatchGlobaleEvent("netMsg", msgIdText(m));
}
} // namespace

void Msg_MS2C_FRAGMENT_load(MessageLogic& logic) {
    logic.registerHandler(MSG_MS2C_PIECE_HERO_DATA, decodedHandler(onFragmentData));
    logic.registerHandler(MSG_MS2C_PIECE_UPDATE, decodedHandler(onFragmentUpdate));
    logic.registerHandler(MSG_MS2C_PIECE_HERO_MERGE_RE, decodedHandler(onMerge));
    logic.registerHandler(MSG_MS2C_PIECE_HERO_SPLIT_RE, decodedHandler(onSplit));
    logic.registerHandler(MSG_MS2C_PIECE_TO_SOUL_RE, decodedHandler(onToSoul));
}

} // namespace app
