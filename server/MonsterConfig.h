#pragma once
// The monster table: the enemies of the stages, each built on a hero template whose figure and
// skills the client shows, with fixed stats of its own (no level term). It is the game server's
// data; the client never loads it. Loading checks every row's hero template, so the table loads
// only after the hero templates, and one missing template stops the load.
//
//   auto monsters = devserver::MonsterConfig::load(defaultsFile, rowsFile, heroes, error);
//   const devserver::MonsterRow* dianwei = monsters->get_monster(10000111);
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace devserver {

class HeroTemplates;

// The module's defaults, for a row that leaves a rate or defence out.
struct MonsterDefaults {
    double monster_default_pdef = 0;
    double monster_default_mdef = 0;
    double monster_default_miss = 0;
    double monster_default_hit = 0.95;
    double monster_default_crit = 0.1;
    double monster_default_crit_damage = 0.5;
    double monster_default_tenacity = 0;
};

struct MonsterRow {
    int64_t id = 0;      // eight digits
    int64_t hero_id = 0; // the hero template it is built on
    std::string name;
    int64_t hp = 0, atk = 0, pdef = 0, mdef = 0;
    int64_t atk_type = 0;                                // eHT_Physical or eHT_Magic
    double hit = 0, miss = 0, crit = 0, crit_damage = 0; // fractions
};

class MonsterConfig {
public:
    // Reads the defaults and the rows, then checks every row's hero template: each missing one
    // is logged as "can't find the hero with monster[ID], hero_id=HERO", then "monster config
    // error!!!", and nothing loads. Nothing too, with `error` set, for a file that cannot be
    // read, a malformed row, an id that comes twice, or no row at all.
    static std::optional<MonsterConfig> load(const std::string& defaultsFile, const std::string& rowsFile,
                                             const HeroTemplates& heroes, std::string& error);

    // The row of that monster id, or null.
    const MonsterRow* get_monster(int64_t id) const;
    const MonsterDefaults& defaults() const { return defaults_; }
    // Every monster id, ascending.
    const std::vector<int64_t>& ids() const { return ids_; }

private:
    MonsterDefaults defaults_;
    std::map<int64_t, MonsterRow> rows_;
    std::vector<int64_t> ids_;
};

} // namespace devserver
