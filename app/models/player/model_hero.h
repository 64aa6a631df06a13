#pragma once
// One hero (`hero`): an owned hero as the game server describes it, or a stand-alone copy of a
// template for a preview. It keeps what the server tells (GUID, template id, lock flag, skill
// level, profession-strength level) and computes every shown value from the template row, the
// profession row of the template's profession and the level of the owning player: a hero's stats
// grow with the player's level, not with a level of its own. Equipment and team bonuses are not
// part of these values.
//
// Template ids are 100000 + awakening stage * 1000 + hero type (100002 and its awakened 101002
// are both type 2); the fragments of a hero carry the id of its stage-0 template.
//
// The hero manager (model_heroManager.h) makes and holds the records.
#include <cstdint>
#include <optional>
#include <string>

#include "app/public/heroConfig.h"
#include "engine/base/Geometry.h"

namespace app {

class model_player;

// The silver that eating one hero as material costs. No shared table carries it.
inline constexpr int EAT_CARD_GOLD = 1000;

class hero {
public:
    // `owner`: the player whose level drives the stats (the one player of the client).
    explicit hero(const model_player* owner = nullptr);

    // ---- fields, with their values after construction
    int id = -1;                     // template id, key of heroConfig
    std::optional<int> curLv = 1;    // hero level; absent for a hero from the hero list
    int skillLv = 1;                 // skill level
    int occupatpower = 0;            // profession-strength level: index into the profession's upgrade rows
    int64_t Exp = 0;                 // experience
    std::string guid;                // the key the manager holds it under
    const HeroRow* fixProperty;      // the template row of `id`; an empty row until one is set
    int isLocked = 0;                // 1 locked; carried only
    const model_player* ownerPlayer; // whose level drives the stats
    std::optional<int64_t> baseHP, addtionHP, baseAtt, addtionAtt; // carried for callers; never read

    // ---- stats at the owner's level L, with the profession row P(occupatpower)
    int getHPTotal() const;
    int getAttackTotal() const;
    int getWuFangTotal() const;
    int getMoFangTotal() const;
    // The same with the next profession-strength row while there is one, else the current row.
    int getHPTotalWithNextOccupatpower() const;
    int getAttackTotalWithNextOccupatpower() const;
    int getWuFangTotalWithNextOccupatpower() const;
    int getMoFangTotalWithNextOccupatpower() const;
    // Without the profession strength.
    int getBaseHP() const;
    int getBaseAttack() const;
    int getBaseWuFang() const;
    int getBaseMoFang() const;
    // The awakened template's stats (fixProperty->wake_des_id) plus the current profession row.
    int getEvoFinshHPTotal() const;
    int getEvoFinshAttackTotal() const;
    int getEvoFinshWuFangTotal() const;
    int getEvoFinshMoFangTotal() const;
    // Rates as percent numbers.
    double getBaoJi() const;     // crit * 100
    double getMingZhong() const; // hit * 100
    double getShanBi() const;    // miss * 100
    double getBaoShang() const;  // (crit_damage + 1) * 100
    double getRenxing() const;   // tenacity * 100, 0 without one
    double getRenXing() const;   // tenacity, 0 without one
    // The power at a player level (callers pass the player's current level).
    int64_t getPower(int64_t playerLv) const;

    // ---- identity and template
    const std::string& getGUID() const { return guid; }
    int getTempleateID() const { return id; }
    // Sets the id and its template row (the empty row for an id the table lacks).
    void setTempleateID(int templateId);
    bool isValidTempleateID() const;
    const std::string& getName() const { return fixProperty->name; }
    int getWuJiangType() const { return id % 1000; }
    int getMaxSkillLv() const { return (id / 1000) % 100; }
    int getCountryID() const { return fixProperty->country; }
    int getProfessionType() const { return fixProperty->profession; }
    std::string getStrAtkType() const;
    const HeroSkillSet& getSkillSet() const { return fixProperty->skill_set; }
    int getStar() const { return fixProperty->star; }
    // The colour of the star's quality grade (white for a grade without a colour row).
    engine::Color3B getStarColor() const;
    int getPinZhi() const { return 10; }
    // On a battle position of any of the player's teams (asked of the team manager).
    bool isInTeam() const;

    // ---- level, skill and profession strength
    std::optional<int> getCurLv() const { return curLv; }
    void setLv(std::optional<int> lv) { curLv = lv; }
    void setExp(int64_t exp) { Exp = exp; }
    int getSkillLv() const { return skillLv; }
    void setSkillLv(int n) { skillLv = n; }
    void setOccupatpower(int n) { occupatpower = n; }
    // The current profession-strength row (not the level number); none past the last row.
    const OccuUpgrade* getOccupatpower() const;
    // The next row, none past the last.
    const OccuUpgrade* getOccupatpowerWithNextOccupatpower() const;
    // False for a hero without a level.
    bool isMaxLv() const;

    // ---- experience; a hero without a level answers 0 (logged)
    int64_t getLvUpNeedExp() const;
    double computeCurExpWithLvUpNeedExpPer() const;
    int64_t curToMaxLvNeedExp() const;
    int computeExpToLv(int64_t exp) const;
    int64_t getReturnEXP() const;
    int computeInheritExpConsumeGold() const { return EAT_CARD_GOLD; }
    // No template carries a leadership need: always 0.
    int needLeadership() const { return 0; }

private:
    int ownerLevel() const;
    // The profession row `level` of the template's profession; none (logged) past the last row.
    const OccuUpgrade* occuRow(int level) const;
    // The number of rows after row 0 of the template's profession.
    int occuTop() const;
    // The level, or none after logging that `what` needs one.
    std::optional<int> levelFor(const char* what) const;
};

// ---- display conversions of attribute values (team screens use them on the server's values)
// floor(v)
int64_t HeroMainAttrToInt(double v);
// The fraction cut to four decimals, as a whole number: floor(v * 10000), with v * 10000 first
// rounded to 7 significant digits so that 0.57 gives 5700, not 5699.
int64_t HeroFuAttrToInt(double v);
// HeroFuAttrToInt(v) / 10000 * 100 as text, then "%": 0.05 gives "5%", 0.1234 "12.34%".
std::string HeroFuAttrToPerStr(double v);
// (HeroFuAttrToInt(v) / 10000 + 1) * 100 as text, then "%": the crit damage without its base.
std::string HeroFuAttrToPerStr2(double v);
// The name, up to its first "+", of the first template i * 10000 + t (i = 1 to 6) the table holds;
// "" when none does.
std::string hero_getWuJiangTypeName(int t);

// A number as text in its shortest form with at most 14 significant digits (5, 12.34).
std::string heroNumberText(double v);

} // namespace app
