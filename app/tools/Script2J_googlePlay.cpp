/*
 * Starts store billing, sends purchases to the host with an order text, and forwards the host's
 * purchase reports to the game server. Script2J_googlePlay_load must come first: it sets the flag
 * that both host calls test and registers the report callback. The product keys, the product list
 * and the check of reported codes all rest on the same key range through SKU. A purchase is not
 * completed here, since the report only becomes a request that the server has to verify.
 */
#include "app/tools/Script2J_googlePlay.h"

#include "app/models/Data_Login.h"
#include "app/models/DeploySettings.h"
#include "app/net/SendArgs.h"
#include "app/public/msg_c2s.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/HostBridge.h"

namespace app {

namespace {
constexpr const char* kTag = "Script2J_googlePlay";
constexpr const char* kCallbackName = "J2ScriptGooglePlay_SendBuyGoodsSuccessfulMsg";

bool& loaded() {
    static bool l = false;
    return l;
}
} // namespace

// The one place where a key becomes a code. Both ends are included: 101 and 112 have codes, 100
// and 113 have none.
std::optional<std::string> SKU(int productKey) {
    if (productKey < kFirstProductKey || productKey > kLastProductKey)
        return std::nullopt;
    return std::to_string(productKey);
}

std::string productListText() {
    std::string text;
    // SKU is dereferenced without a test because the loop runs over the very range it accepts. The
    // result is "101|102|" and so on up to "112|", with a bar after the last code too.
    for (int key = kFirstProductKey; key <= kLastProductKey; ++key)
        text += *SKU(key) + "|";
    return text;
}

std::optional<std::string> createOrderInfo(int productKey) {
    const std::optional<std::string> code = SKU(productKey);
    if (!code)
        return std::nullopt;
    const ServerEntry* server = Data_Login().getChooseServerDescribe();
    // The fallback serves both when no server is chosen and when the chosen one has id 0, so an
    // order text can be made without a server.
    const int64_t serverId = server && server->id != 0 ? server->id : kOrderServerIdFallback;
    const int64_t now = engine::Director::getInstance()->getDeviceTime();
    // With device time 1700000000, server 7 and key 103 the text is "1700000000|7|103|103".
    return std::to_string(now) + "|" + std::to_string(serverId) + "|" + std::to_string(productKey) + "|" + *code;
}

bool Script2J_googlePlay() {
    if (!loaded()) {
        engine::logDebug(kTag, "no billing bridge here: billing not started");
        return false;
    }
    const std::string& key = deploySettings().googlePlayPublicKey;
    // Without the key the host is not called at all, and the caller sees the same false as for a
    // missing bridge.
    if (key.empty()) {
        engine::logError(kTag, "the deployment settings hold no billing public key; billing not started");
        return false;
    }
    engine::logInfo(kTag, "starting billing");
    engine::HostBridge::callStaticMethod(kGooglePlayClass, "Script_InitGooglePlay",
                                         {engine::HostValue(key), engine::HostValue(productListText())},
                                         "(Ljava/lang/String;Ljava/lang/String;)V");
    return true;
}

bool Script_BuyGoods(int productKey) {
    if (!loaded()) {
        engine::logDebug(kTag, "no billing bridge here: product ", productKey, " not bought");
        return false;
    }
    const std::optional<std::string> code = SKU(productKey);
    if (!code) {
        engine::logError(kTag, "no store product for key ", productKey, "; not bought");
        return false;
    }
    engine::logInfo(kTag, "buying product ", productKey);
    // createOrderInfo can be dereferenced because it is empty only when SKU is, and that was ruled
    // out above.
    engine::HostBridge::callStaticMethod(kGooglePlayClass, "Script_BuyGoods",
                                         {engine::HostValue(*code), engine::HostValue(*createOrderInfo(productKey))},
                                         "(Ljava/lang/String;Ljava/lang/String;)V");
    return true;
}

void J2ScriptGooglePlay_SendBuyGoodsSuccessfulMsg(const std::string& text) {
    const size_t bar = text.find('|');
    // Refuses a text with no bar, one that starts with the bar (empty code) and one whose first
    // bar is its last character (empty token).
    if (bar == std::string::npos || bar == 0 || bar + 1 == text.size()) {
        // The text carries the purchase token: only its shape is logged.
        engine::logError(kTag, "a purchase report without product code and token (", text.size(), " bytes); dropped");
        return;
    }
    // Split at the first bar only: "103|ab|cd" gives code "103" and token "ab|cd".
    C2MS_RechargeGoogle request{text.substr(0, bar), text.substr(bar + 1)};
    bool ours = false;
    // The result affects only the log line. A code outside the list is still sent, and the
    // decision is left to the server.
    for (int key = kFirstProductKey; key <= kLastProductKey; ++key)
        ours = ours || *SKU(key) == request.productCode;
    engine::logInfo(kTag, "purchase of ", ours ? "product " + request.productCode : std::string("an unknown product"),
                    " goes to the game server to be verified");
    // The request is moved away here, so the log line that reads its product code has to come
    // before.
    msgwire::sendRequest(MSG_C2MS_RECHARGE_GOOGLE, std::move(request));
}

void Script2J_googlePlay_load() {
    if (loaded())
        return;
    loaded() = true;
    engine::HostBridge::registerCallback(kCallbackName, J2ScriptGooglePlay_SendBuyGoodsSuccessfulMsg);
    engine::logInfo(kTag, "billing bridge loaded");
}

bool Script2J_googlePlay_isLoaded() {
    return loaded();
}

// Unregisters even when nothing was loaded, and clears the flag so that a later load registers the
// callback again.
void Script2J_googlePlay_reset() {
    engine::HostBridge::unregisterCallback(kCallbackName);
    loaded() = false;
}

} // namespace app
