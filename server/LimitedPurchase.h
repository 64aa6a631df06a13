#pragma once
// The development server's limited-purchase market: the shipped tables (goods with their stock
// rolls, discount classes, must-have groups, random goods) and the three rules that build a day's
// list, over a random source a test can replace. The day's list is rebuilt once a market day, a
// market day starting at 10:30 server time.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/net/ItemMsgs.h"
#include "server/PlayState.h"

namespace devserver {

inline constexpr int64_t kDaysItemNumber = 10;
inline constexpr int64_t kUnrolledStock = 100; // a goods whose roll gives nothing
inline constexpr int64_t kMarketDayStart = 10 * 3600 + 30 * 60;

struct LimitedGoods {
    int64_t price = 0, saleType = 0;
    std::vector<app::msgwire::GainWire> package;
    std::vector<int64_t> stock; // the roll's values
};

struct WeightedOption {
    int64_t odds = 0;
    std::vector<int64_t> values;
};

struct LimitedTables {
    std::map<int64_t, LimitedGoods> goods;
    std::map<int64_t, std::vector<WeightedOption>> discounts; // class -> options of discounts
    std::vector<std::vector<int64_t>> must;
    std::vector<WeightedOption> random; // options of goods keys
};

// Reads the tables from `clientTables`; nothing, with `error` set, when one does not read.
std::optional<LimitedTables> readLimitedTables(const std::string& clientTables, std::string& error);
const LimitedTables& shippedLimitedTables();

// A whole number drawn uniformly from `least` to `most` (both included).
using RandomBetween = std::function<int64_t(int64_t least, int64_t most)>;

// A day entry of the list: DayEntry (server/PlayState.h).

// One of `values`, each equally likely; none for no value.
std::optional<int64_t> randomSelect(const std::vector<int64_t>& values, const RandomBetween& random);
// A discount (tenths) of class `saleType` by the weighted walk; none for a class without options.
std::optional<int64_t> saleGetSale(const LimitedTables& t, int64_t saleType, const RandomBetween& random);
// A goods key of the random goods; none (logged) while they hold no option.
std::optional<int64_t> randChuxianItem(const LimitedTables& t, const RandomBetween& random);
// The day entry of goods `key`.
DayEntry dayEntry(const LimitedTables& t, int64_t key, const RandomBetween& random);
// A new day's list: a goods of each must-have group, then random goods up to ten (stopping,
// logged, when the random goods give none).
std::vector<DayEntry> randDaysItemList(const LimitedTables& t, const RandomBetween& random);

// The market day of a server time (days since the epoch, each from 10:30).
int64_t marketDay(int64_t now);

} // namespace devserver
