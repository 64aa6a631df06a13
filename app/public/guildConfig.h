#pragma once
// The guild table shared with the game server (public/guildConfig.json, one file holding every
// table of the guild: the constants, the levels, the posts, the shop goods and their draw groups,
// the science effect kinds, the sciences and the race awards). The client loads it once, right
// after the sign-in table, and never changes it; of it the client calls only the level icon and
// the five science look-ups below. The rules that only the game server runs over the same file
// (level, post and shop look-ups, the restock draw, the race awards) are the development server's
// code (server/GuildTables.h).
//
// The file is a list of records, each keyed by its table's name in "id":
//   {"id": "constants", "Guild_NeedGold": 500000, ...}
//   {"id": "guildConfig", "rows": [{"id": 1, "nextexp": 7000, "maxmember": 20}, ...]}
//   {"id": "guildOfficialConfig", "rows": [{"id": 1, "OffName": "军团长", "Number": 1}, ...]}
//   {"id": "GuildShopItem", "rows": [{"id": 1, "type_": 0, "itemTypeForIcon": 4, "itemIDForIcon": 30001,
//        "name": ..., "price": ..., "subscription": ..., "saleType": ..., "pinzhi": ...,
//        "package": [{"obj_type", "obj_id", "obj_lv", "obj_num"}]}, ...]}
//   {"id": "ItemRandomConfig", "rows": [{"id": 1, "OddsBase": 50, "OddsSign": 1, "OddsDivisor": 1,
//        "Item": [5, 6, ...]}, ...]}       weight = OddsBase + OddsSign * floor(1000 * b / OddsDivisor)
//   {"id": "GuildShuxingType", "rows": [{"id": 1, "name": "生命值"}, ...]}
//   {"id": "scienceConfig", "rows": [{"id": 1, "name", "miaoshu", "zeroLvMiaoShu", "xiaoguo", "maxLv",
//        "icon", "lv_value": [{"value": 0.01, "needRenqi": 50000}, ...]}, ...]}
//   {"id": "RaceRankAward", "rows": [{"id": 1, "awards": [{"goods": 15, "count": 8}, ...]}, ...]}
// A copy that breaks this form (a table missing, a bad row, a gap in the dense lists, no shop row
// 26) is refused whole, as every shared table is.
#include <map>
#include <string>
#include <vector>

#include "app/public/global_def.h"

namespace app {

struct GuildConstants {
    int Guild_NeedGold = 0, Guild_NeedYuanBao = 0, Guild_NeedLevel = 0;
    int Guild_Xuanyan = 0, Guild_Gonggao = 0; // longest declaration and notice, in characters
    int eChatSpaceTime = 0, eCHT_MaxNum = 0, eMemberMaxNumber = 0, eEventMaxNumber = 0;
    int eBuHuoBaseNumber = 0, eEveryDayBuhuoNum = 0, eXiaoHaoRenqi = 0, g_RaceAwardLimitRes = 0;
};

struct GuildLevelRow {
    int nextexp = 0; // -1 at the last level
    int maxmember = 0;
};

struct GuildPostRow {
    std::string OffName;
    int Number = 0; // seats of the post
};

struct GuildShopRow {
    int type_ = 0, itemTypeForIcon = 0, itemIDForIcon = 0;
    std::string name;
    int price = 0; // the lowest bid, and the popularity the goods convert into
    std::string subscription;
    int saleType = 0, pinzhi = 0;
    std::vector<RewardEntry> package;
};

struct GuildDrawGroup {
    int OddsBase = 0, OddsSign = 1, OddsDivisor = 1;
    std::vector<int> Item; // goods ids
};

struct GuildScienceLevel {
    double value = 0; // a fraction of the attribute for the attribute kinds (0.01 is 1 %)
    int needRenqi = 0;
};

struct GuildScienceRow {
    std::string name, miaoshu, zeroLvMiaoShu;
    int xiaoguo = 0, maxLv = 0;
    std::string icon;                        // file name under "icon/guild_keji/"
    std::vector<GuildScienceLevel> lv_value; // level L at index L - 1
};

struct GuildRaceAward {
    int goods = 0, count = 0;
};

struct GuildTables {
    GuildConstants constants;
    std::map<int, GuildLevelRow> guildConfig;
    std::map<int, GuildPostRow> guildOfficialConfig;
    std::map<int, GuildShopRow> GuildShopItem;
    std::vector<GuildDrawGroup> ItemRandomConfig; // walked in this order
    std::map<int, std::string> GuildShuxingType;
    std::map<int, GuildScienceRow> scienceConfig;
    std::map<int, std::vector<GuildRaceAward>> RaceRankAward;
};

// The whole table as loaded (empty before the load or when no copy read).
const GuildTables& guildTables();
const GuildConstants& guildConstants();
// The post's row, or none.
const GuildPostRow* guildPost(int post);

// ---- what the guild screens call
// The level icon inside its sprite sheet: "icon/guild_lv/ghlv_%d.png" with ceil(level / 10) + 1.
std::string Guild_getImageName(int level);
// The science's name, and "icon/guild_keji/" followed by its icon; empty for an id without a row.
std::string Guild_GetKeji_name(int id);
std::string Guild_GetKeji_icon(int id);
// The effect text at `level`: the level-0 text at 0 or below, the text with its number filled in
// for a level with a row, "已达最高级" beyond the rows.
std::string Guild_GetKeji_miaoshu(int id, int level);
// The highest level: the number of level rows (0 for an id without a row).
int Guild_GetKeji_Maxlv(int id);
// The popularity that reaching `level` costs: 0 at 0 or below and beyond the rows.
int Guild_GetKeji_LvupneedRenqi(int id, int level);

// For the shared-table loader.
void guildConfig_load();
void guildConfig_reset();

} // namespace app
