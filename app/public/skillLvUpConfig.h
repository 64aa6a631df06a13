#pragma once
// Skill level-up costs: row k is the step from skill level k-1 to k, so a skill at level L reads
// row L + 1. The server rolls the attempts; the client shows the costs.
#include <map>
#include <optional>

namespace app {

struct SkillLvUpRow {
    double initSuccessOdds = 0;
    double failAddSuccessOdds = 0;
    int ItemType = 0; // the skill-book item (eSTID_SkillBook1 to 3 of the item table)
    int UseItemNum = 0;
    int UseGold = 0;
};

const std::map<int, SkillLvUpRow>& skillLvUpConfig();

// The step from `skillLv` to the next level, or nothing past the top.
const SkillLvUpRow* skillLvUpConfig_row(int skillLv);
std::optional<double> skillLvUpConfig_initSuccessOdds(int skillLv);
std::optional<double> skillLvUpConfig_failAddSuccessOdds(int skillLv);
std::optional<int> skillLvUpConfig_itemType(int skillLv);
std::optional<int> skillLvUpConfig_useBook(int skillLv);
std::optional<int> skillLvUpConfig_useGold(int skillLv);
// 3 up to star 3, 6 for star 4, the row count for star 5; nothing for a larger star.
std::optional<int> skillLvUpConfig_getSkillMaxLvWithHeroStar(int star);

// For the shared-table loader.
void skillLvUpConfig_load();
void skillLvUpConfig_reset();

} // namespace app
