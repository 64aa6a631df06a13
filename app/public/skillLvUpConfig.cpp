/*
 * Keeps the skill level-up rows in one static map and answers questions about a skill's next step.
 * The single-column getters go through column and skillLvUpConfig_row, so the shift from level to
 * row key is made in one place. Before loading, lookups give nothing.
 */
#include "app/public/skillLvUpConfig.h"

#include "app/public/TableFile.h"

namespace app {

namespace {
std::map<int, SkillLvUpRow>& rows() {
    static std::map<int, SkillLvUpRow> table;
    return table;
}

template <typename T> std::optional<T> column(int skillLv, T SkillLvUpRow::*member) {
    const SkillLvUpRow* r = skillLvUpConfig_row(skillLv);
    return r ? std::optional<T>(r->*member) : std::nullopt;
}
} // namespace

const std::map<int, SkillLvUpRow>& skillLvUpConfig() {
    return rows();
}

// Level 4 finds key 5. With rows 1 to 10, level 10 looks for key 11 and gets null. The pointer
// leads into the table, so it must not be kept across a reset.
const SkillLvUpRow* skillLvUpConfig_row(int skillLv) {
    auto it = rows().find(skillLv + 1);
    return it == rows().end() ? nullptr : &it->second;
}

std::optional<double> skillLvUpConfig_initSuccessOdds(int lv) {
    return column(lv, &SkillLvUpRow::initSuccessOdds);
}
std::optional<double> skillLvUpConfig_failAddSuccessOdds(int lv) {
    return column(lv, &SkillLvUpRow::failAddSuccessOdds);
}
std::optional<int> skillLvUpConfig_itemType(int lv) {
    return column(lv, &SkillLvUpRow::ItemType);
}
std::optional<int> skillLvUpConfig_useBook(int lv) {
    return column(lv, &SkillLvUpRow::UseItemNum);
}
std::optional<int> skillLvUpConfig_useGold(int lv) {
    return column(lv, &SkillLvUpRow::UseGold);
}

std::optional<int> skillLvUpConfig_getSkillMaxLvWithHeroStar(int star) {
    if (star <= 3)
        return 3;
    if (star == 4)
        return 6;
    // The row count equals the top level only while the keys run from 1 without gaps.
    if (star == 5)
        return int(rows().size());
    return std::nullopt;
}

void skillLvUpConfig_load() {
    tables::loadTable("skillLvUpConfig", rows(), [](tables::RowReader& r, int) {
        return SkillLvUpRow{r.number("initSuccessOdds"), r.number("failAddSuccessOdds"), r.integer("ItemType"),
                            r.integer("UseItemNum"), r.integer("UseGold")};
    });
}

void skillLvUpConfig_reset() {
    rows().clear();
}

} // namespace app
