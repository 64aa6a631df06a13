#include "app/public/msg_s2c.h"

#include <vector>

namespace app {

namespace {
std::vector<MsgNamed>& replies() {
    static std::vector<MsgNamed> list;
    return list;
}
} // namespace

void msg_s2c_load() {
    static bool loaded = false;
    if (loaded)
        return;
    // Built here rather than as a constant: each head reads its tile's value, which msg_def_load
    // has only just worked out.
    const MsgDefinition definitions[] = {
#define MSG_HEAD(tile, name) {#name, &name, SEGMENT_MS2C, tile, 0},
#define MSG_NEXT(name) {#name, &name, {}, {}, {}},
#define MSG_AGAIN(name) {#name, &name, {}, {}, {}},
#include "app/public/msg_s2c.def"
#undef MSG_HEAD
#undef MSG_NEXT
#undef MSG_AGAIN
    };
    replies() = defineMsgs(msgAllocator(), definitions);
    recordMsgNames(replies());
    loaded = true;
}

std::span<const MsgNamed> replyCatalogue() {
    return replies();
}

} // namespace app
