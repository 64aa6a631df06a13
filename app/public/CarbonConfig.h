#pragma once
// The instance table: the pages (normal and elite), the groups of a page (a chapter on a map) and
// the levels of a group (one battle each), with their three look-ups. The rows are shared records
// that live for the whole process: the readers keep the player's progress on them, so whatever
// one look-up's row receives is seen by the next look-up of the same key.
//
// The load-time validation is a rule of the game server; the client loads the table and never
// runs it (it takes the server's monster and drop look-ups as arguments).
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace app {

// Level categories.
inline constexpr int PAGE_JU_QING = 1;  // story
inline constexpr int PAGE_WU_JIANG = 2; // heroes

// A page of instances.
struct CarbonPageRow {
    int Key = 0;
    std::string name;
    int openLevel = 0;   // player level at which the page opens
    int LevelListId = 0; // the list of the page's group keys
};

// A story dialogue of a group or level.
struct CarbonDialogue {
    std::string dialogueKey;
    int logicID = 0;
    int actionType = 0;
};

// A reward entry: object kind (eDT_...), template (0 for currencies) and count.
struct CarbonReward {
    int rewardstype = 0;
    int templateid = 0;
    int number = 0;
    bool operator==(const CarbonReward&) const = default;
};

// A group: normal groups are keyed from 1, elite groups from 1001, hard groups from 2001.
struct GroupDataRow {
    int Key = 0;
    std::string name;
    std::string map_id; // name of the group's map
    int CarbonOpenLevel = 0;
    std::vector<int> CarbonLevelList; // the group's level keys, in order
    int perfect_drop_id = 0;
    int pass_drop_id = 0;
    std::optional<CarbonDialogue> DialogueData;
    std::vector<CarbonReward> Rewards;      // of a perfect (three-star) clear
    std::vector<CarbonReward> psss_Rewards; // of a clear
    std::optional<int> CarbonShowModen;     // display model

    // Progress kept by the readers; absent until set.
    std::optional<int> CarbonState; // 1 open, 2 cleared
    std::optional<int> BattleStar;  // once cleared, the lowest star score of its levels
    std::optional<bool> IsCanGetPassAward;
    std::optional<bool> IsCanGetPerfectAward;
    std::optional<bool> IsPassPrize;
    std::optional<bool> IsPerfectPrize;
};

// A level: one battle.
struct LevelDataRow {
    int Key = 0;
    std::string Name;
    int ranking = 0;
    int Icon = 0;
    int sceneID = 0;      // battle scene
    int ConsumeVigor = 0; // stamina cost of one attempt
    int LimitNum = 0;     // attempts allowed
    int MonsterCfgID = 0;
    int gold = 0;          // silver of a win
    int first_drop_id = 0; // 0 = none
    int drop_id = 0;       // 0 = none
    std::optional<CarbonDialogue> DialogueData;
    std::vector<CarbonReward> Rewards;

    // Progress kept by the readers; absent until set.
    std::optional<int> LevelStar;       // best star score, 0 to 3
    std::optional<int> CurrentLimitNum; // attempts left
};

const std::map<int, CarbonPageRow>& CarbonConfig();
const std::map<int, GroupDataRow>& GroupData();
const std::map<int, LevelDataRow>& LevelData();

// The shared row of the key, or null. The client never logs a missing key.
CarbonPageRow* get_instancing_page(int key);
GroupDataRow* get_instancing_group(int key);
LevelDataRow* get_instancing_level(int key);

// The game server's load-time validation over its monster configuration and drop table: every
// level's MonsterCfgID has a monster configuration, and every non-zero drop_id a drop. Each fault
// is written to `serverLog` ("can't find the MonsterCfgID[…] with level[…]", "can't find the
// drop_id[…] with level[…]") and the walk goes on; a faulty table then prints "monster config
// error!!!" on `console`. False when faulty (the server's load stops there).
struct InstancingChecks {
    std::function<bool(int monsterCfgId)> hasMonsterCfg; // get_level_monster_cfg_array
    std::function<bool(int dropId)> hasDrop;             // GetDrop
    std::function<void(const std::string&)> serverLog;   // print_log
    std::function<void(const std::string&)> console;     // print_face
};
bool validateInstancingLevels(const std::map<int, LevelDataRow>& levels, const InstancingChecks& checks);

// Forgets the campaign progress kept on the rows (stars, attempts, award marks): it is the
// role's, so it goes at a logout and the next role starts from none.
void clearCarbonProgress();

// For the shared-table loader.
void CarbonConfig_load();
void CarbonConfig_reset();

} // namespace app
