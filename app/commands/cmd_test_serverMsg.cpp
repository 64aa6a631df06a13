// The server-message group of the debug commands (TEST_CMD_SERVER_MSG): the hero list, the
// equipment list, the guild list, creation and information, and the team data, loaded in that
// order. They take no argument. The hero, equipment and guild commands write into the player
// object, which exists once the models are loaded; before that they log and do nothing.
#include <string>

#include "app/commands/G_onCommand.h"
#include "app/commonLib/GlobalEvent.h"
#include "app/components/ModuleLoader.h"
#include "app/models/player/model_user.h"
#include "app/public/info_code.h"
#include "app/public/msg_s2c.h"
#include "engine/base/Log.h"

namespace app {

namespace {

// The hero and equipment commands log what they load under kNetTag; the guild commands and the two
// warning helpers use kCmdTag.
constexpr const char* kNetTag = "网路日志";
constexpr const char* kCmdTag = "测试命令日志";

// The explicit cast makes every figure a double inside Value. Whole numbers stay exact up to 2^53,
// far above the largest list figure here, 16 * 100 = 1600.
Value num(int64_t v) {
    return Value(double(v));
}

// Only warns: the calling command carries on as if it had been given nothing.
void ignoreArgument(const char* command, const Value& arg) {
    if (!arg.isNone())
        engine::logWarn(kCmdTag, command, " takes no argument: the ", arg.typeName(), " is ignored");
}

// Whether the player object can be written; logged when not.
bool playerReady(const char* command) {
    // Asked by module path, before a command touches MAIN_PLAYER(). guildList skips this test
    // because it writes nothing to the player.
    if (isModuleLoaded("app/models/player/model_user"))
        return true;
    engine::logWarn(kCmdTag, command, ": the player models are not loaded yet: nothing written");
    return false;
}

// Replaces the hero list through the model alone; unlike the equipment and guild commands, this
// function dispatches no event itself.
void backpack(const Value& arg) {
    ignoreArgument("MSG_MS2C_BACKPACK", arg);
    if (!playerReady("MSG_MS2C_BACKPACK"))
        return;
    model_heroManager& heroes = MAIN_PLAYER().getHeroManager();
    // Cleared first because the GUIDs below are the same on each run; without this a second run
    // would add "1" to "20" on top of the heroes already there.
    heroes.clearHeros();
    constexpr int kCount = 20;
    engine::logInfo(kNetTag, "英雄数量:", kCount);
    for (int i = 1; i <= kCount; ++i) {
        HeroParams p;
        p.GUID = std::to_string(i);
        // Ids run consecutively from 100101: i = 1 gives 100101 and i = 20 gives 100120. LV
        // follows i as well, so each hero differs from the others in GUID, id and level.
        p.id = 100101 + i - 1;
        p.isLocked = 0;
        p.EXP = 10;
        p.LV = i;
        p.skillLv = 1;
        engine::logInfo(kNetTag, "英雄 GUID:", p.GUID, " id:", p.id, " LV:", i);
        heroes.add(p);
    }
}

// Loads ten pieces that share one template id and level, so only the guid, "1" to "10", tells them
// apart.
void equipList(const Value& arg) {
    ignoreArgument("MSG_MS2C_EQUIPS_GETLIST", arg);
    if (!playerReady("MSG_MS2C_EQUIPS_GETLIST"))
        return;
    model_equipManager& equips = MAIN_PLAYER().getEquipManager();
    // As with the heroes, emptying the list first keeps a repeated run from adding the same guids
    // again.
    equips.clearEquips();
    for (int i = 1; i <= 10; ++i) {
        EquipParams p;
        p.guid = std::to_string(i);
        p.id = 10101;
        p.mainlevel = 1;
        engine::logInfo(kNetTag, "装备 guid:", p.guid, " id:", p.id, " mainlevel:", p.mainlevel);
        equips.addEqu(p); // a template the equipment table lacks is logged and skipped there
    }
    // Sent once, after the loop, because dispatch is synchronous: a listener that reads the
    // manager finds the finished list. The payload is an empty table, so the equipment itself has
    // to be read from the model.
    dispatchGlobaleEvent("model_equipManager", "openequip", Value::table());
}

// Works by event alone: the list exists only in the payload, and no model is written here.
void guildList(const Value& arg) {
    ignoreArgument("MSG_MS2C_UPDATE_GUILD_LIST", arg);
    Value list = Value::table();
    for (int64_t i = 1; i <= 16; ++i) {
        const std::string n = std::to_string(i);
        engine::logInfo(kCmdTag, "军团 guid:", n, " name:军团", n);
        // The figures grow with i so that rows can be told apart: i = 3 gives guid "3", faZhanDu
        // 300 and 3 of 30 members. The current count is a tenth of the maximum in each row, so no
        // guild in the list is full.
        list.push(Value::record({{"guid", n},
                                 {"name", "军团" + n},
                                 {"declaration", "军团描述" + n},
                                 {"faZhanDu", num(i * 100)},
                                 {"memberCurNum", num(i)},
                                 {"memberMaxNum", num(i * 10)},
                                 {"isApply", false},
                                 {"managerName", "军团长" + n}}));
    }
    // The event name is the message number as decimal text under the module "net", and the fields
    // sit one level down in "msgData"; a listener must use the same number and the same nesting.
    // guildNum is written by hand and has to follow the loop's upper bound.
    dispatchGlobaleEvent("net", std::to_string(MSG_MS2C_UPDATE_GUILD_LIST),
                         Value::record({{"msgData", Value::record({{"guildNum", 16}, {"guildList", list}})}}));
}

// Unlike the real reply it asks the server for no guild information.
void guildCreate(const Value& arg) {
    ignoreArgument("MSG_MS2C_GUILD_CREATE", arg);
    if (!playerReady("MSG_MS2C_GUILD_CREATE"))
        return;
    // The model is written before the dispatch, since listeners run inside that call and may read
    // the guild from the player. The GUID and post appear again in the payload and must be kept
    // equal to the values set here.
    model_guild& guild = MAIN_PLAYER().getGuild();
    guild.setGUID("123");
    guild.setPost(1);
    engine::logInfo(kCmdTag, "创建军团 guildGUID:123 post:1");
    dispatchGlobaleEvent(
        "net", std::to_string(MSG_MS2C_GUILD_CREATE),
        Value::record(
            {{"msgData", Value::record({{"result", num(eGUILD_CreateSuccess)}, {"guildGUID", "123"}, {"post", 1}})}}));
}

void guildGetInfo(const Value& arg) {
    ignoreArgument("MSG_MS2C_GUILD_GETINFO", arg);
    if (!playerReady("MSG_MS2C_GUILD_GETINFO"))
        return;
    // The ten event texts are gathered twice in one loop: as plain strings for the model's setter
    // and as a Value table for the payload. Both therefore hold the same texts in the same order.
    std::vector<std::string> events;
    Value eventList = Value::table();
    for (int i = 1; i <= 10; ++i) {
        events.push_back("事件内容" + std::to_string(i));
        eventList.push(events.back());
    }
    // Sets neither GUID nor post, which is the part guildCreate plays. The maximum of 20 members
    // travels only in the payload, while the other figures and texts go to both places and need
    // changing in both.
    model_guild& guild = MAIN_PLAYER().getGuild();
    guild.setLv(1);
    guild.setCurPopularValue(999);
    guild.setName("测试公会");
    guild.setDeclarationContent("公会宣言测试");
    guild.setAnnouncementContent("公会公告测试");
    guild.setMemberCurNum(10);
    guild.setSystemMsgList(events);
    engine::logInfo(kCmdTag, "军团信息 name:测试公会 lv:1 curPopularity:999");
    dispatchGlobaleEvent("net", std::to_string(MSG_MS2C_GUILD_GETINFO),
                         Value::record({{"msgData", Value::record({{"result", num(eGUILD_FindSucced)},
                                                                   {"curPopularity", 999},
                                                                   {"name", "测试公会"},
                                                                   {"declaration", "公会宣言测试"},
                                                                   {"announcement", "公会公告测试"},
                                                                   {"lv", 1},
                                                                   {"curMemberNum", 10},
                                                                   {"maxMemberNum", 20},
                                                                   {"systemMsgNum", 10},
                                                                   {"systemMsgList", eventList}})}}));
}

void teamData(const Value& arg) {
    ignoreArgument("MSG_MS2C_TEAM_DATA", arg);
}

} // namespace

// Registers the handlers without running any. Each key is the same text its handler passes to
// ignoreArgument, so a warning names the command by its key in the table.
void load_cmd_test_serverMsg(DebugCommandTable& table) {
    // Hero list, equipment, guild, team.
    table["MSG_MS2C_BACKPACK"] = backpack;
    table["MSG_MS2C_EQUIPS_GETLIST"] = equipList;
    table["MSG_MS2C_UPDATE_GUILD_LIST"] = guildList;
    table["MSG_MS2C_GUILD_CREATE"] = guildCreate;
    table["MSG_MS2C_GUILD_GETINFO"] = guildGetInfo;
    table["MSG_MS2C_TEAM_DATA"] = teamData;
}

} // namespace app
