// Every reply handler of the handler table, through the client's delivery entry point
// msgProcess_1, on a client started the way it starts (start-up road, then the game modules'
// load order with the catalogues and the handler modules). The input's first four bytes pick
// the reply: its id when a handler is stored under it, else the reply at that index (modulo) of
// the handled ones; the rest are its fields (FuzzSupport.h). State carries over from one input
// to the next, as it does between the messages of one session.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/Startup.h"
#include "app/net/MessageLogic.h"
#include "app/net/SocketTcp.h"
#include "app/public/msg_s2c.h"
#include "app/update/ManageResUpdate.h"
#include "app/update/UpdateSettings.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "fuzz/FuzzSupport.h"

namespace {
std::vector<engine::MsgId> g_handled;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::quiet();
    engine::FileUtils::getInstance()->setWritablePath((fuzzsupport::scratchFolder() / "writable").string());
    engine::Director::getInstance()->setDeviceEpoch(1'700'000'000);
    app::setUpdateSettings(app::UpdateSettings{}); // no update server: the check ends at once
    if (!app::runStartup())
        __builtin_trap();
    app::ManageResUpdate().LoadingScripte(); // the game modules, in the update's loading stage
    for (const app::MsgNamed& reply : app::replyCatalogue())
        if (app::Msg_Logic().find(reply.id))
            g_handled.push_back(reply.id);
    if (g_handled.empty())
        __builtin_trap();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Bytes in(data, size);
    engine::MsgId id = in.scalar<uint32_t>();
    if (!app::Msg_Logic().find(id))
        id = g_handled[id % g_handled.size()];
    engine::CSendMsg sent(id);
    fuzzsupport::writeFields(in, sent);
    if (auto msg = fuzzsupport::received(sent))
        app::msgProcess_1(*msg);
    return 0;
}
