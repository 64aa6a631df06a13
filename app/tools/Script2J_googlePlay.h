#pragma once
// Google Play billing: starts the store's billing with the app's public key and product list,
// buys a recharge product with an order text, and passes each completed purchase to the game
// server for verification. Loaded by the channel switch for the "googleplay" channel on Android
// only; callers test Script2J_googlePlay_isLoaded() before they offer a purchase.
//
// Product codes are the recharge product keys 101 to 112 as text. The order text is
// "device seconds|chosen server id|key|code", the server id 10000 when the chosen entry has none.
// Neither a purchase token nor the purchase callback's text is ever written to the log.
#include <cstdint>
#include <optional>
#include <string>

namespace app {

inline constexpr const char* kGooglePlayClass = "gamesdk/ScriptCallFunction_googleplay";
inline constexpr int kFirstProductKey = 101;
inline constexpr int kLastProductKey = 112;
inline constexpr int64_t kOrderServerIdFallback = 10000;

// The store product code of a recharge product key; nothing outside 101 to 112.
std::optional<std::string> SKU(int productKey);
// Every product code in ascending key order, each followed by "|".
std::string productListText();
// The order text of a product, made now; nothing for a key without a product code.
std::optional<std::string> createOrderInfo(int productKey);

// Starts billing (the host's Script_InitGooglePlay with the public key and the product list).
// False without the bridge or without a public key in the deployment settings.
bool Script2J_googlePlay();
// Buys a product (the host's Script_BuyGoods with its code and order text). False without the
// bridge or for a key without a product code.
bool Script_BuyGoods(int productKey);

// The host's callback: "product code|purchase token" becomes MSG_C2MS_RECHARGE_GOOGLE; the
// token is everything after the first "|". A text without "|", or with an empty code or token,
// is logged and dropped.
void J2ScriptGooglePlay_SendBuyGoodsSuccessfulMsg(const std::string& text);

// The purchase request, as it goes to the game server.
struct C2MS_RechargeGoogle {
    std::string productCode;
    std::string purchaseToken;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(productCode);
        ar.value(purchaseToken);
    }
};

void Script2J_googlePlay_load();
bool Script2J_googlePlay_isLoaded();
void Script2J_googlePlay_reset();

} // namespace app
