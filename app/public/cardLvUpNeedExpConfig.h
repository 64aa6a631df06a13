#pragma once
// Hero levels 1 to 120: the experience each level needs to reach the next (-1 at the top level),
// and the total a hero of that level has absorbed since level 1, which is what it gives back
// when it is demoted or decomposed.
#include <map>
#include <optional>

namespace app {

struct CardLvRow {
    int needExp = 0;
    int zongExp = 0;
};

const std::map<int, CardLvRow>& cardLvUpNeedExpConfig();

std::optional<int> cardLvUpNeedExpConfig_LvUpNeedExp(int level);
std::optional<int> cardLvDownExpConfig_zongExp(int level);
// Experience from `beginLv` to `destLv`: needExp of the levels from beginLv up to, not including,
// destLv; 0 when beginLv is not below destLv.
long long cardLvUpNeedExpConfig_computeFromToDestLvNeedExp(int beginLv, int destLv);
// The level that `exp` reaches from `beginLv` (never past the top level).
int cardLvUpNeedExpConfig_computeToLv(int beginLv, long long exp);
long long cardLvUpNeedExpConfig_computeRemainExp(int beginLv, int endLv, long long exp);
// How many experience heroes (50501, 40501, 30501) an amount of experience is worth; what is
// left below the smallest is dropped, and ids with a count of 0 are absent.
std::map<int, long long> ExpChaifen_ExpCard(long long exp);

// For the shared-table loader.
void cardLvUpNeedExpConfig_load();
void cardLvUpNeedExpConfig_reset();

} // namespace app
