#pragma once
// Hero templates, professions, the heroes offered at role creation and the server's card pools.
//
// A hero template id is 100000 + awakening stage * 1000 + hero type (the experience heroes 30501,
// 40501 and 50501 stand outside the scheme). The base template (stage 0) is also the id of the
// hero's fragments.
#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct HeroSkillSet {
    std::vector<int> active;  // active skill ids
    std::vector<int> order;   // 1-based indexes into `active`: the order the skills are used in
    std::vector<int> passive; // passive skill ids
};

struct HeroRow {
    int id = 0;
    std::string name;
    int country = 0; // 1 Wei, 2 Shu, 3 Wu, 4 warlords
    int unite = 0;   // fragments that assemble the hero
    int split = 0;
    int wake_lv = 0;
    int wake_gold = 0;
    int wake_tile_id = 0; // fragment spent by an awakening (the base template)
    int wake_tile_num = 0;
    int wake_item_id = 0;
    int wake_item_num = 0;
    int wake_JH = 0;     // hero soul spent by an awakening
    int wake_des_id = 0; // template after the next awakening; 0 at the last stage
    int reduced_des_id = 0;
    int bigID = 0;      // portrait and battle figure in the client resource tables
    int profession = 0; // key of OccuCfg
    int star = 0;       // 3 deputy, 4 famous, 5 legendary
    int lvLimit = 0;
    HeroSkillSet skill_set;
    std::string Laiyuan;
    std::string description;
    double lv_hp = 0, lv_atk = 0, lv_pdef = 0, lv_mdef = 0;
    double base_hp = 0, base_atk = 0, base_pdef = 0, base_mdef = 0;
    double crit = 0, crit_damage = 0, hit = 0, miss = 0;
    int zizhi = 0;
    std::optional<int> zuida_star;
    std::optional<int> xingbie; // gender 1 or 2; chooses the be-hit sound
    std::optional<double> tenacity;
    std::optional<int> tigong_EXP; // experience an experience hero gives
};

// One strength level of a profession: the total bonus at that level and what raising to it costs.
struct OccuUpgrade {
    double hp = 0, atk = 0, pdef = 0, mdef = 0;
    int item_id = 0, item_num = 0, gold = 0;
};

struct OccuRow {
    int id = 0;
    std::string name;
    int atk_type = 0;                 // eHT_...
    std::vector<OccuUpgrade> upgrade; // indexed by strength level from 0 (all zeros)
};

const std::map<int, HeroRow>& heroConfig();
const std::map<int, OccuRow>& OccuCfg();
// Profession -> attack type, built when the module loads.
const std::map<int, int>& _profession_to_atk_type();

// The heroes offered at role creation in display order (the first is chosen at the start), and
// the same as a set.
const std::vector<int>& heroShowInitialize();
const std::set<int>& heroInitialize();

inline constexpr int EXP_PER_GOLD = 1;
inline constexpr int PIECE_TO_SOUL = 10;

// Hero-id pools of the server's reward code.
const std::vector<int>& Cards_8();
const std::vector<int>& Cards_10();
const std::vector<int>& Cards_11();
const std::vector<int>& Cards_10_11();    // Cards_10 and Cards_11 merged, ascending
const std::vector<int>& Cards_10_10_11(); // Cards_10 twice, then Cards_11
const std::vector<int>& Cards_13();
const std::vector<int>& Cards_13_chou();
const std::vector<int>& Cards_all(); // Cards_8, 10, 11 and 13, ascending

// Rich-text colour prefixes by quality 1 to 5.
inline constexpr std::array<std::string_view, 5> word_color = {
    "[color=194|190|176]", "[color=48|211|91]", "[color=35|191|210]", "[color=210|134|255]", "[color=255|135|70]"};

const HeroRow* GetHeroTemplate(int id);
bool HeroTeampleate_isValideID(int id);
int GetHeroPieceID(int id);
const OccuRow* GetOccuCfg(int profession);
const OccuUpgrade* OccuCfg_getOccuAttrs(int profession, int level);
std::string heroConfig_toStrProfession(int profession);
std::string heroConfig_toStrAtkType(int profession);

// Stats at the player's (role's) level: floor(level * per-level gain + base). The callers pass
// ids the table has; an id without a row gives 0.
int heroConfig_computeHP(int id, int playerLv);
int heroConfig_computeAttack(int id, int playerLv);
int heroConfig_computePDef(int id, int playerLv);
int heroConfig_computeMDef(int id, int playerLv);
double heroConfig_computeBaoJi(int id);
double heroConfig_computeBaoShang(int id); // crit_damage + 1
double heroConfig_computeRenXing(int id);  // tenacity, 0 when the row has none
double heroConfig_computeMingZhong(int id);
double heroConfig_computeShanBi(int id);

// For the shared-table loader.
void heroConfig_load();
void heroConfig_reset();

} // namespace app
