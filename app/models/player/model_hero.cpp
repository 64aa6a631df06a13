/*
 * Computes a hero's shown values from its template row, its profession-strength row and the owning
 * player's level. setTempleateID picks the template row, the stat getters add the profession row
 * to the level-based values, and getPower feeds the same sources into one power formula. The
 * experience methods use the hero's own level instead, and give 0 when a calculation needs a level
 * that is absent. The free functions at the end turn attribute values into whole numbers and
 * percent text.
 */
#include "app/models/player/model_hero.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/config/ResFrameConfig_ResIDConfig.h"
#include "app/models/player/model_player.h"
#include "app/public/HeroPower.h"
#include "app/public/cardLvUpNeedExpConfig.h"
#include "engine/base/Log.h"

namespace app {

namespace {
constexpr const char* kTag = "hero";

// Stands in for a missing template, so fixProperty is never null after construction and the
// getters read it unchecked. Being static, it outlives every hero that points to it.
const HeroRow& emptyRow() {
    static const HeroRow row;
    return row;
}

// The experience heroes give their fixed experience back, whatever their level.
bool isExperienceHero(int id) {
    return id == 40501 || id == 50501;
}

// v * 10000 rounded to 7 significant digits: a fraction such as 0.57 is 5699.999… in binary and
// a single-precision 0.015 is 149.99999…; neither should lose its last shown digit.
double tenThousandths(double v) {
    const double x = v * 10000;
    // Zero and non-finite values skip the text round trip; floorToInt then turns the non-finite
    // ones into 0.
    if (!std::isfinite(x) || x == 0)
        return x;
    char text[32];
    // Seven significant digits also limit large values: v = 1234.56789 becomes 12345680, not
    // 12345678.9.
    std::snprintf(text, sizeof text, "%.7g", x);
    return std::strtod(text, nullptr);
}

// floor(x) as a whole number, 0 for what no 64-bit number holds.
int64_t floorToInt(double x) {
    const double f = std::floor(x);
    // The bound lies just under the 64-bit maximum of about 9.22e18, because converting a double
    // outside the integer range is undefined.
    return std::isfinite(f) && std::fabs(f) < 9.2e18 ? int64_t(f) : 0;
}
} // namespace

std::string heroNumberText(double v) {
    char text[40];
    std::snprintf(text, sizeof text, "%.14g", v);
    return text;
}

hero::hero(const model_player* owner) : fixProperty(&emptyRow()), ownerPlayer(owner) {}

int hero::ownerLevel() const {
    if (!ownerPlayer)
        return 0;
    const int64_t lv = ownerPlayer->baseAttr.getLv();
    // Clamped while still 64-bit, so the narrowing to int cannot wrap.
    return int(std::clamp<int64_t>(lv, 0, 1'000'000));
}

int hero::occuTop() const {
    const OccuRow* row = GetOccuCfg(fixProperty->profession);
    // Row 0 is not counted as a step: six rows give a top level of 5. An unknown profession or an
    // empty table gives 0.
    return row && !row->upgrade.empty() ? int(row->upgrade.size()) - 1 : 0;
}

const OccuUpgrade* hero::occuRow(int level) const {
    const OccuUpgrade* row = OccuCfg_getOccuAttrs(fixProperty->profession, level);
    if (!row)
        engine::logWarn(kTag, guid, " (", id, "): no profession-strength row ", level, " for profession ",
                        fixProperty->profession, "; it adds nothing");
    return row;
}

namespace {
// The stat plus floor of the row's value; a missing row adds nothing.
int withRow(int base, const OccuUpgrade* row, double OccuUpgrade::*field) {
    // Only the row's part is floored: base 100 with a row value of 12.7 gives 112.
    return row ? base + int(std::floor(row->*field)) : base;
}
} // namespace

// Writes four getters per stat, so all the stats follow one rule. The plain total skips the
// profession row at strength 0, while the awakened total looks it up even then. The "next" total
// stays on the current row at the top: with a top of 5, strength 4 reads row 5 and strength 5
// reads row 5 again. The awakened total takes the base from wake_des_id but the row from the
// current template's profession.
#define HERO_STAT_GETTERS(Name, compute, field)                                                                        \
    int hero::getBase##Name() const {                                                                                  \
        return compute(id, ownerLevel());                                                                              \
    }                                                                                                                  \
    int hero::get##Name##Total() const {                                                                               \
        const int base = compute(id, ownerLevel());                                                                    \
        return occupatpower > 0 ? withRow(base, occuRow(occupatpower), &OccuUpgrade::field) : base;                    \
    }                                                                                                                  \
    int hero::get##Name##TotalWithNextOccupatpower() const {                                                           \
        const int level = occupatpower < occuTop() ? occupatpower + 1 : occupatpower;                                  \
        return withRow(compute(id, ownerLevel()), occuRow(level), &OccuUpgrade::field);                                \
    }                                                                                                                  \
    int hero::getEvoFinsh##Name##Total() const {                                                                       \
        return withRow(compute(fixProperty->wake_des_id, ownerLevel()), occuRow(occupatpower), &OccuUpgrade::field);   \
    }

HERO_STAT_GETTERS(HP, heroConfig_computeHP, hp)
HERO_STAT_GETTERS(Attack, heroConfig_computeAttack, atk)
HERO_STAT_GETTERS(WuFang, heroConfig_computePDef, pdef)
HERO_STAT_GETTERS(MoFang, heroConfig_computeMDef, mdef)
#undef HERO_STAT_GETTERS

double hero::getBaoJi() const {
    return fixProperty->crit * 100;
}
double hero::getMingZhong() const {
    return fixProperty->hit * 100;
}
double hero::getShanBi() const {
    return fixProperty->miss * 100;
}
double hero::getBaoShang() const {
    // The template stores only the part above 100 %: 0.5 shows as 150.
    return (fixProperty->crit_damage + 1) * 100;
}
double hero::getRenxing() const {
    return fixProperty->tenacity.value_or(0) * 100;
}
// Differs from getRenxing only in the case of one letter, but returns the raw fraction: 0.05 here,
// 5 there.
double hero::getRenXing() const {
    return fixProperty->tenacity.value_or(0);
}

// Uses the level passed in, not the owner's, so it also works for a hero without an owner. Unlike
// the totals, it passes the profession row's values on without flooring them, and looks the row up
// directly, so a missing one is not logged.
int64_t hero::getPower(int64_t playerLv) const {
    const int L = int(std::clamp<int64_t>(playerLv, 0, 1'000'000));
    const OccuUpgrade none;
    const OccuUpgrade* found = OccuCfg_getOccuAttrs(fixProperty->profession, occupatpower);
    const OccuUpgrade& row = found ? *found : none;
    const HeroRow& t = *fixProperty;
    return heroPowerOf({.hp = heroConfig_computeHP(id, L) + row.hp,
                        .atk = heroConfig_computeAttack(id, L) + row.atk,
                        .pdef = heroConfig_computePDef(id, L) + row.pdef,
                        .mdef = heroConfig_computeMDef(id, L) + row.mdef,
                        .hit = t.hit,
                        .crit = t.crit,
                        .critDamage = t.crit_damage,
                        .miss = t.miss,
                        .skillLv = skillLv});
}

// Id and row must change together: the level-based stats are computed from the id, while rates,
// name and profession come from the row. An unknown id is still stored, which lets
// isValidTempleateID judge it afterwards.
void hero::setTempleateID(int templateId) {
    id = templateId;
    const HeroRow* row = GetHeroTemplate(templateId);
    fixProperty = row ? row : &emptyRow();
}

bool hero::isValidTempleateID() const {
    return HeroTeampleate_isValideID(id);
}

std::string hero::getStrAtkType() const {
    return heroConfig_toStrAtkType(fixProperty->profession);
}

engine::Color3B hero::getStarColor() const {
    // The star serves as the quality grade in the equipment colour table.
    const ResIDRecord* row = ResIDConfig().getEquipQualityInfo(fixProperty->star);
    return row && row->hasColor ? row->color : engine::Color3B::white();
}

bool hero::isInTeam() const {
    return ownerPlayer && ownerPlayer->teamManager.isInTeam(guid);
}

const OccuUpgrade* hero::getOccupatpower() const {
    return occuRow(occupatpower);
}

const OccuUpgrade* hero::getOccupatpowerWithNextOccupatpower() const {
    // Asks the table directly instead of through occuRow, since having no next row is normal at
    // the top strength and deserves no warning.
    return OccuCfg_getOccuAttrs(fixProperty->profession, occupatpower + 1);
}

std::optional<int> hero::levelFor(const char* what) const {
    if (!curLv)
        engine::logWarn(kTag, guid, " (", id, ") has no level: ", what, " answers 0");
    return curLv;
}

bool hero::isMaxLv() const {
    // Reads curLv directly, so asking this of a hero without a level logs nothing.
    return curLv && *curLv >= fixProperty->lvLimit;
}

int64_t hero::getLvUpNeedExp() const {
    const std::optional<int> lv = levelFor("the experience to the next level");
    // At the level limit there is no next level, so the need is 0, the same answer as for a level
    // the table lacks.
    if (!lv || *lv >= fixProperty->lvLimit)
        return 0;
    return cardLvUpNeedExpConfig_LvUpNeedExp(*lv).value_or(0);
}

double hero::computeCurExpWithLvUpNeedExpPer() const {
    const int64_t need = getLvUpNeedExp();
    // Guards the division and makes a hero at its limit report 0, not 1. Otherwise 30 of 120 gives
    // 0.25, and any surplus is capped at 1.
    if (need <= 0)
        return 0;
    return std::min(1.0, double(Exp) / double(need));
}

int64_t hero::curToMaxLvNeedExp() const {
    const std::optional<int> lv = levelFor("the experience to the top level");
    if (!lv)
        return 0;
    // Exp is progress already made within the current level, so it comes off the sum: 500 needed
    // with 120 held leaves 380.
    return cardLvUpNeedExpConfig_computeFromToDestLvNeedExp(*lv, fixProperty->lvLimit) - Exp;
}

int hero::computeExpToLv(int64_t exp) const {
    const std::optional<int> lv = levelFor("the level an amount of experience reaches");
    if (!lv)
        return 0;
    if (*lv >= fixProperty->lvLimit)
        return *lv;
    // The held experience counts together with the new amount, and the result is cut to the
    // template's limit.
    return std::min(cardLvUpNeedExpConfig_computeToLv(*lv, Exp + exp), fixProperty->lvLimit);
}

int64_t hero::getReturnEXP() const {
    // Checked before the level, so these heroes answer without one and without a warning.
    if (isExperienceHero(id))
        return fixProperty->tigong_EXP.value_or(0);
    const std::optional<int> lv = levelFor("the experience it gives back");
    if (!lv)
        return 0;
    return cardLvDownExpConfig_zongExp(*lv).value_or(0) + Exp;
}

int64_t HeroMainAttrToInt(double v) {
    // Floor rounds towards minus infinity, so -1.5 becomes -2.
    return floorToInt(v);
}

int64_t HeroFuAttrToInt(double v) {
    return floorToInt(tenThousandths(v));
}

std::string HeroFuAttrToPerStr(double v) {
    // Dividing the whole number, not v itself, keeps the text at no more than two decimals of a
    // percent.
    return heroNumberText(double(HeroFuAttrToInt(v)) / 10000 * 100) + "%";
}

std::string HeroFuAttrToPerStr2(double v) {
    // The added 1 restores the 100 % base: 0.5 becomes 5000, then "150%".
    return heroNumberText((double(HeroFuAttrToInt(v)) / 10000 + 1) * 100) + "%";
}

std::string hero_getWuJiangTypeName(int t) {
    // For t = 2 this tries 10002, 20002 and so on up to 60002, and stops at the first id the table
    // holds.
    for (int i = 1; i <= 6; ++i) {
        if (const HeroRow* row = GetHeroTemplate(i * 10000 + t)) {
            const size_t plus = row->name.find('+');
            return plus == std::string::npos ? row->name : row->name.substr(0, plus);
        }
    }
    return "";
}

} // namespace app
