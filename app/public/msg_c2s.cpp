#include "app/public/msg_c2s.h"

#include <vector>

namespace app {

namespace {
std::vector<MsgNamed>& requests() {
    static std::vector<MsgNamed> list;
    return list;
}
} // namespace

void msg_c2s_load() {
    static bool loaded = false;
    if (loaded)
        return;
    // Built here rather than as a constant: each head reads its tile's value, which msg_def_load
    // has only just worked out.
    const MsgDefinition definitions[] = {
#define MSG_HEAD(tile, name) {#name, &name, SEGMENT_C2MS, tile, 0},
#define MSG_NEXT(name) {#name, &name, {}, {}, {}},
#include "app/public/msg_c2s.def"
#undef MSG_HEAD
#undef MSG_NEXT
    };
    requests() = defineMsgs(msgAllocator(), definitions);
    recordMsgNames(requests());
    loaded = true;
}

std::span<const MsgNamed> requestCatalogue() {
    return requests();
}

} // namespace app
