#pragma once
// The fate table: per hero type (the template id mod 1000), the hero combinations that grant
// stat bonuses, numbered from 1. The game server's data; the client never loads it.
//
//   auto fates = devserver::TianMingConfig::load(file, error);
//   fates->tianMingConfig_getAttrsDec(1, 3);   // "攻击+17%, 生命+13%, 暴击+9%"
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace devserver {

struct TianMingEntry {
    std::vector<int64_t> needHeros; // hero types the fate needs besides the hero itself
    std::string name;
    // Bonuses as fractions: attack, hit points, physical and magic defence, hit, critical-hit
    // rate, dodge, tenacity, critical-hit damage.
    double gongJi = 0, shengMing = 0, wuFang = 0, faFang = 0, mingZhong = 0, baoJi = 0, shanBi = 0, renXing = 0,
           baoJiShangHai = 0;
};

class TianMingConfig {
public:
    // Nothing, with `error` naming the file, row and field, for a file that cannot be read, a
    // malformed entry or a hero type that comes twice.
    static std::optional<TianMingConfig> load(const std::string& file, std::string& error);

    // The entries of the hero type, empty when the table has none.
    const std::vector<TianMingEntry>& tianMingConfig_getTable(int64_t heroType) const;

    // The following expect an entry that exists (fate numbers from 1); asked for one that does
    // not, they log it and answer no heroes or a bonus of 0.
    std::vector<int64_t> tianMingConfig_getCondition(int64_t heroType, int64_t fate) const;
    double tianMingConfig_getgongJi(int64_t heroType, int64_t fate) const;
    double tianMingConfig_getshengMing(int64_t heroType, int64_t fate) const;
    double tianMingConfig_getwuFang(int64_t heroType, int64_t fate) const;
    double tianMingConfig_getfaFang(int64_t heroType, int64_t fate) const;
    double tianMingConfig_getmingZhong(int64_t heroType, int64_t fate) const;
    double tianMingConfig_getbaoJi(int64_t heroType, int64_t fate) const;
    double tianMingConfig_getshanBi(int64_t heroType, int64_t fate) const;
    double tianMingConfig_getrenXing(int64_t heroType, int64_t fate) const;
    double tianMingConfig_getbaoShang(int64_t heroType, int64_t fate) const; // baoJiShangHai

    // The entry's bonuses above 0 in the order attack, hit points, physical defence, magic
    // defence, hit, critical-hit rate, dodge, tenacity, critical-hit damage, each as
    // "攻击+17%" (the percentage rounded to a whole number), joined by ", "; a single space when
    // the entry does not exist or has no bonus above 0.
    std::string tianMingConfig_getAttrsDec(int64_t heroType, int64_t fate) const;

private:
    const TianMingEntry* entry(int64_t heroType, int64_t fate) const;
    double bonus(int64_t heroType, int64_t fate, double TianMingEntry::*field) const;

    std::map<int64_t, std::vector<TianMingEntry>> types_;
};

} // namespace devserver
