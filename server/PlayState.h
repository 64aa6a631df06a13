#pragma once
// What the development server keeps of a role's idle battle and of its mode battles (friends,
// encounters, revenge), beside its role data, and their form in the state file (a state file of
// an older server lacks them: a role on idle level 1 with nothing passed, and no seeded lists,
// which are seeded at the role's first use).
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "app/net/WelfareMsgs.h"

namespace devserver {

// The arena token, an item of the role's item store.
inline constexpr int64_t kArenaTokenItem = 10004;

// The idle battle: level and team, the newest passed level, the pass rewards waiting, the idle
// figures, the VIP grade (which the server's VIP replies carry), the server day the day's counts
// belong to and the time the role was last seen playing.
struct IdleHoldings {
    int64_t level = 1, team = 1;
    int64_t passed = 0;
    std::set<int64_t> rewards;
    int64_t fights = 0, seconds = 0, wins = 0;
    int64_t vip = 0;
    int64_t day = 0;
    int64_t lastSeen = 0; // server time; 0: never
    bool operator==(const IdleHoldings&) const = default;
};

// A seeded robot friend: who it is, as the friend list shows it, and the seed of its team.
struct SeededFriend {
    std::string guid, name;
    int64_t level = 1, vip = 0, power = 0, captain = 0, online = 0;
    uint64_t seed = 0;
    bool operator==(const SeededFriend&) const = default;
};

// An encounter of the list: its kind (a row of the encounter kinds), the currency kind and amount,
// the rival's level, power and name, and the seed of the rival's team.
struct EncounterPrize {
    int64_t type_ = 0, id = 0, lv = 0, num = 0;
    bool operator==(const EncounterPrize&) const = default;
};

struct SeededEncounter {
    int64_t id = 0, type_ = 0, count = 0, level = 1, zhanli = 0;
    std::string name;
    uint64_t seed = 0;
    // The prize of each choice that is not a decline, in choice order, drawn when the encounter
    // was made (an entry from an older state file has none: its prize is drawn when answered).
    std::vector<EncounterPrize> prizes;
    int64_t stage = 0; // a boss battle's stage
    bool operator==(const SeededEncounter&) const = default;
};

// A revenge entry: the currency kind and price, the raider's level, power and name, and the seed
// of the raider's team.
struct SeededRevenge {
    int64_t type_ = 0, price = 0, level = 1, zhanli = 0;
    std::string name;
    uint64_t seed = 0;
    bool operator==(const SeededRevenge&) const = default;
};

struct ModeHoldings {
    bool seeded = false;
    std::vector<SeededFriend> friends;
    std::vector<SeededEncounter> encounters;
    std::vector<SeededRevenge> revenge;
    // A revenge entry came that the player has not seen: set by a raid (and by the seeded entry),
    // cleared when the revenge list is asked for; the red dot "qy_fc" shows it.
    bool newRevenge = false;
    bool operator==(const ModeHoldings&) const = default;
};

// The VIP and recharge side of a role (the grade itself is the idle holdings' `vip`): VIP
// experience, the VIP levels whose gift pack was bought, the recharge keys whose double bonus is
// used, the days left on each monthly card, and the server day the day's draws and silver
// purchases (kept with the role data) belong to (0: none counted yet).
struct ShopHoldings {
    int64_t vipExp = 0;
    int64_t day = 0;
    std::set<int64_t> packs, doubleUsed;
    std::map<int64_t, int64_t> cardDays; // monthly card key -> days left
    bool operator==(const ShopHoldings&) const = default;
};

// The welfare side of a role: its purchases of the market day's limited goods (by their number
// in the list), the market day of the last list pushed to it, the server day of its last daily
// supply, the gift codes it used, and per monthly card key the server day its days end and the
// day of its last claim.
// The smelting exchange shop of a role (server/RonglianShop.h): drawn at the first open.
struct RonglianHoldings {
    bool drawn = false;
    int64_t freetimes = 0, freetime = 0;
    std::vector<app::msgwire::RonglianGoodsWire> goods;
    bool operator==(const RonglianHoldings&) const = default;
};

struct WelfareHoldings {
    int64_t limitedDay = 0;
    std::map<int64_t, int64_t> limitedCounts; // index -> purchases
    int64_t limitedPushDay = 0;
    int64_t supplyDay = 0;
    std::set<std::string> giftCodes;
    std::map<int64_t, int64_t> cardEnd, cardClaimDay;
    RonglianHoldings ronglian;
    bool operator==(const WelfareHoldings&) const = default;
};

// A goods of the limited market's day list: its key, the day's stock and what is left, the
// normal and the sale price, the discount (server/LimitedPurchase.h builds it).
struct DayEntry {
    int64_t id = 0, maxNumber = 0, nowNumber = 0, price = 0, salePrice = 0, sale = 0;
    bool operator==(const DayEntry&) const = default;
};

// The limited market's list of one market day, shared by every role, with its stock; kept in the
// state file beside the accounts, so that a restart within the day keeps the list the roles'
// counts are numbered by.
struct LimitedDay {
    bool built = false;
    int64_t day = 0; // the market day the list is of
    std::vector<DayEntry> goods;
    bool operator==(const LimitedDay&) const = default;
};

nlohmann::json limitedDayJson(const LimitedDay& d);
LimitedDay limitedDayFrom(const nlohmann::json& j); // a file without one: none built

nlohmann::json welfareJson(const WelfareHoldings& h);
WelfareHoldings welfareFrom(const nlohmann::json& j); // fields a file lacks keep their defaults

nlohmann::json shopJson(const ShopHoldings& h);
ShopHoldings shopFrom(const nlohmann::json& j); // fields a file lacks keep their defaults

nlohmann::json idleJson(const IdleHoldings& h);
IdleHoldings idleFrom(const nlohmann::json& j); // fields a file lacks keep their defaults
// The role's item store in the state file: a list of (id, count) pairs under "items". A file of
// an older server kept the items with the idle battle ("idle" / "items") and the arena tokens
// apart ("arenaTokens"): read from the role's record, both fold into the one store, the tokens as
// item 10004.
nlohmann::json itemsJson(const std::map<int64_t, int64_t>& items);
std::map<int64_t, int64_t> itemsFrom(const nlohmann::json& role);
// A friend's state-file form without its seed (a friend request keeps none; the friend list adds it).
nlohmann::json friendJson(const SeededFriend& f);
nlohmann::json modesJson(const ModeHoldings& h);
ModeHoldings modesFrom(const nlohmann::json& j);

} // namespace devserver
