#pragma once
// The money side of the economy, shared with the game server: the recharge products bought with
// real money, the VIP gift packs, the shop's goods, the rising price of the day's silver
// purchases, the service purchases and the price of a horn chat message. The client shows the
// rows and sends the chosen row's key; the server charges and grants.
#include <map>
#include <string>
#include <vector>

namespace app {

// The yuanbao cost of one horn (broadcast) chat message.
inline constexpr int eChat_Laba_Cost_gold = 100;

// One reward entry: object kind (eDT_...), template id, level, count.
struct SaleEntry {
    int type_ = 0, id = 0, level = 0, num = 0;
    bool operator==(const SaleEntry&) const = default;
};

struct RechargeRow {
    int key = 0;
    std::string name;
    int type_ = 0;    // 0 a one-off yuanbao package, 1 a monthly card
    int gem = 0;      // yuanbao bought; 0 for the monthly cards
    double price = 0; // in yuan, may have a fraction
    int ewai = 0;     // extra yuanbao on top of gem
    int daily = 0;    // monthly cards: yuanbao a day for 30 days
    std::string descrip;
    int icon = 0; // display-only item id
};

struct GiftPackRow {
    int type_ = 0, icon = 0;
    std::string name;
    int price1 = 0, price2 = 0;
    std::string subscription;
    std::vector<SaleEntry> package;
};

struct ShopStorageRow {
    int type_ = 0, icon = 0; // icon: the resource-table entry of the picture
    std::string name;
    int price = 0; // yuanbao a unit; silver (key 1) is priced by GoldPrice instead
    std::string subscription;
    SaleEntry obj; // what one unit gives
};

struct ServicePurchaseRow {
    int type_ = 0, icon = 0;
    std::string name;
    int price = 0;
    std::string subscription;
};

// Recharge products keyed 101 to 112; there is no key 1.
const std::map<int, RechargeRow>& saleConfig();
// VIP gift packs keyed by pack id from 1 (the VIP table's gift_id).
const std::map<int, GiftPackRow>& packsConfig();
// The shop's goods keyed 1 to 9, the key being the goods id a purchase sends.
const std::map<int, ShopStorageRow>& ShopStorageCfg();
// The yuanbao price of the n-th silver purchase of the day, keyed n from 1 to 33.
const std::map<int, int>& GoldPrice();
// The service purchases keyed 1 to 6.
const std::map<int, ServicePurchaseRow>& stoneConfig();

// Each gives the row, or none for a key without one.
const RechargeRow* GetRechargeCfg(int key);
const GiftPackRow* GetGiftPack(int id);
const ShopStorageRow* GetShopStorage(int key);
const ServicePurchaseRow* GetGoodsCfg(int key);

// For the shared-table loader.
void saleConfig_load();
void saleConfig_reset();

} // namespace app
