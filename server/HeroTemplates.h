#pragma once
// The hero templates of the client's shipped hero table (bundle/src/public/heroConfig.json), as
// the development server knows its heroes: what the monster table is checked against, and what
// the server's hero routes build on. The server keeps its own reader: it links nothing of the
// client but the message catalogue and structs.
//
//   std::string error;
//   auto heroes = devserver::HeroTemplates::load(devserver::shippedHeroTable(), error);
//   const devserver::HeroTemplate* lvbu = heroes->GetHeroTemplate(100004);
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace devserver {

struct HeroTemplate {
    int64_t id = 0; // 100000 + awakening stage * 1000 + hero type
    std::string name;
    int64_t country = 0;
    int64_t profession = 0;
    int64_t star = 0;
    int64_t bigID = 0;
    int64_t lvLimit = 0;
    int64_t wake_des_id = 0;      // the template after the next awakening; 0 at the last stage
    int64_t unite = 0, split = 0; // fragments a merge takes and a split gives
    int64_t wake_gold = 0, wake_tile_id = 0, wake_tile_num = 0, wake_JH = 0;
    int64_t wake_item_id = 0, wake_item_num = 0; // the item an awakening takes; id 0: no further awakening
    int64_t reduced_des_id = 0;
    double base_hp = 0, base_atk = 0, base_pdef = 0, base_mdef = 0;
    double lv_hp = 0, lv_atk = 0, lv_pdef = 0, lv_mdef = 0;
    double crit = 0, crit_damage = 0, hit = 0, miss = 0;
    std::vector<int64_t> activeSkills, skillOrder, passiveSkills;

    int64_t heroType() const { return id % 1000; }
};

// The shipped hero table of the source tree the server was built from.
std::string shippedHeroTable();

class HeroTemplates {
public:
    // Reads every row; nothing, with `error` naming the file, row and field, when a row is
    // malformed or an id comes twice.
    static std::optional<HeroTemplates> load(const std::string& path, std::string& error);

    // The template of that id, or null.
    const HeroTemplate* GetHeroTemplate(int64_t id) const;
    const std::map<int64_t, HeroTemplate>& rows() const { return rows_; }
    size_t size() const { return rows_.size(); }

private:
    std::map<int64_t, HeroTemplate> rows_;
};

} // namespace devserver
