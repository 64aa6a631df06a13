/*
 * Brings the network layer up once and takes it down again. net_init runs catalogues, connection,
 * handler table and modules in that order, and a flag shared with net_reset turns repeated calls
 * into no-ops.
 */
#include "app/net/init.h"

#include "app/net/MessageLogic.h"
#include "app/net/SocketTcp.h"
#include "app/net/handler_modules.h"
#include "app/public/catalogues.h"

namespace app {

namespace {
// Builds the name and the function from one token, so they cannot disagree:
// NET_MODULE(Msg_MS2C_WAR) gives {"Msg_MS2C_WAR", Msg_MS2C_WAR_load}.
#define NET_MODULE(name)                                                                                               \
    { #name, name##_load }
constexpr NetHandlerModule kModules[] = {
    NET_MODULE(Msg_LS2C_LOGIN),     NET_MODULE(Msg_MS2C_LOGIN),      NET_MODULE(Msg_MS2C_ROLE),
    NET_MODULE(Msg_MS2C_TEAM),      NET_MODULE(Msg_MS2C_REWARDS),    NET_MODULE(Msg_MS2C_HEROLIST),
    NET_MODULE(Msg_MS2C_FRIENDS),   NET_MODULE(Msg_MS2C_MARKET),     NET_MODULE(Msg_MS2C_MAIL),
    NET_MODULE(Msg_MS2C_GUILD),     NET_MODULE(Msg_MS2C_FRAGMENT),   NET_MODULE(Msg_MS2C_EQUIPMENT),
    NET_MODULE(Msg_MS2C_ACTIVITOR), NET_MODULE(Msg_MS2C_CHAT),       NET_MODULE(Msg_MS2C_INSTANCING),
    NET_MODULE(Msg_MS2C_DAOJU),     NET_MODULE(Msg_MS2C_JJC),        NET_MODULE(Msg_MS2C_MAZE),
    NET_MODULE(Msg_MS2C_QIANDAO),   NET_MODULE(Msg_MS2C_GUILD_MAZE), NET_MODULE(Msg_MS2C_WAR),
    NET_MODULE(Msg_MS2C_HIRESYS),   NET_MODULE(MSG_MS2C_MAPWAR),     NET_MODULE(MSG_MS2C_NOTIFY),
};
#undef NET_MODULE

bool& loaded() {
    static bool flag = false;
    return flag;
}
} // namespace

std::span<const NetHandlerModule> netHandlerModules() {
    return kModules;
}

void net_init() {
    if (loaded())
        return;
    loadCatalogues();
    gameTcp();                         // SocketTcp: the connection object and msgProcess_1
    MessageLogic& logic = Msg_Logic(); // MessageLogic: the handler table
    for (const NetHandlerModule& m : kModules)
        m.load(logic);
    // Set last, so an exception from a step above leaves the flag false and the next net_init
    // starts again from the catalogues.
    loaded() = true;
}

void net_reset() {
    destroyGameTcp();
    destroyMsgLogic();
    loaded() = false;
}

} // namespace app
