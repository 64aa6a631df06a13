#pragma once
// The guild messages, replies and requests, one definition for the client's decoder and the
// development server's encoder. A reply with a result code carries its fields only on its success
// code: a failure holds the result alone. A count of 0 or less reads as an empty list.
#include <cstdint>
#include <string>
#include <vector>

#include "app/net/MsgArchive.h"
#include "app/public/info_code.h"

namespace app::msgwire {

// The result, then `Body` only when the result is the reply's success code `Success`.
template <typename Body, const ResultCode& Success> struct GuildResultReply {
    int64_t result = 0;
    Body body;
    bool succeeded() const { return result == Success; }
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(result);
        if (succeeded())
            body.Serialize(ar);
    }
};

// One guild of MSG_MS2C_GET_GUILD_LIST.
struct GuildListEntry {
    std::string id, name, managerName, declaration;
    int64_t faZhanDu = 0, memberCurNum = 0, memberMaxNum = 0, isApply = 0;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(id);
        ar.value(name);
        ar.value(managerName);
        ar.value(declaration);
        ar.value(faZhanDu);
        ar.value(memberCurNum);
        ar.value(memberMaxNum);
        ar.value(isApply);
    }
};

// MSG_MS2C_GET_GUILD_LIST: a count, then that many guilds; no result code.
struct MS2C_GetGuildList {
    std::vector<GuildListEntry> guildList;
    template <typename Ar> void Serialize(Ar& ar) { ar.listOrEmpty(guildList, 8); }
};

// One guild of MSG_MS2C_UPDATE_GUILD_LIST and (as `lv` for `faZhanDu`) of MSG_MS2C_GET_ZHANSHI_LIST.
struct GuildBriefEntry {
    std::string guid, name, declaration;
    int64_t faZhanDu = 0, memberCurNum = 0, memberMaxNum = 0;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(guid);
        ar.value(name);
        ar.value(declaration);
        ar.value(faZhanDu);
        ar.value(memberCurNum);
        ar.value(memberMaxNum);
    }
};

// MSG_MS2C_UPDATE_GUILD_LIST and MSG_MS2C_GET_ZHANSHI_LIST: a count, then that many guilds.
struct MS2C_GuildBriefList {
    std::vector<GuildBriefEntry> guildList;
    template <typename Ar> void Serialize(Ar& ar) { ar.listOrEmpty(guildList, 6); }
};

// A body of one text: the guild's GUID (withdraw, join), a player's name (admit, refuse), the
// declaration or notice now in force.
struct GuildText {
    std::string value;
    template <typename Ar> void Serialize(Ar& ar) { ar.value(value); }
};

// MSG_MS2C_GUILD_CREATE's body: the new guild's GUID and the player's post in it.
struct GuildCreated {
    std::string guildGUID;
    int64_t post = 0;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(guildGUID);
        ar.value(post);
    }
};

// MSG_MS2C_GUILD_GETINFO's body.
struct GuildInfo {
    int64_t curPopularity = 0;
    std::string name, declaration, announcement;
    int64_t lv = 0, curMemberNum = 0, maxMemberNum = 0;
    std::vector<std::string> systemMsgList;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(curPopularity);
        ar.value(name);
        ar.value(declaration);
        ar.value(announcement);
        ar.value(lv);
        ar.value(curMemberNum);
        ar.value(maxMemberNum);
        ar.listOrEmpty(systemMsgList, 1);
    }
};

// One applicant of MSG_MS2C_GUILD_GET_APPLYMEMBER.
struct GuildApplicant {
    std::string playerGUID, playerName, qianMing;
    int64_t playerLv = 0, lastLoginTime = 0, power = 0, leaderTempleateID = 0, addtionHP = 0, addtionAttack = 0;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(playerGUID);
        ar.value(playerName);
        ar.value(qianMing);
        for (int64_t* f : {&playerLv, &lastLoginTime, &power, &leaderTempleateID, &addtionHP, &addtionAttack})
            ar.value(*f);
    }
};

struct GuildApplicants {
    std::vector<GuildApplicant> verifyList;
    template <typename Ar> void Serialize(Ar& ar) { ar.listOrEmpty(verifyList, 9); }
};

// One member of MSG_MS2C_GUILD_GET_MEMBER.
struct GuildMember {
    int64_t onlineState = 0;
    std::string playerGUID, playerName, qianMing;
    int64_t playerLv = 0, lastLoginTime = 0, power = 0, leaderTempleateID = 0, addtionHP = 0, addtionAttack = 0,
            post = 0, dkp = 0;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(onlineState);
        ar.value(playerGUID);
        ar.value(playerName);
        ar.value(qianMing);
        for (int64_t* f :
             {&playerLv, &lastLoginTime, &power, &leaderTempleateID, &addtionHP, &addtionAttack, &post, &dkp})
            ar.value(*f);
    }
};

struct GuildMembers {
    int64_t curMemberNum = 0, maxMemberNum = 0;
    std::vector<GuildMember> memberList;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(curMemberNum);
        ar.value(maxMemberNum);
        ar.listOrEmpty(memberList, 12);
    }
};

// One science of MSG_MS2C_OPEN_KEJI_LIST.
struct GuildTech {
    int64_t id = 0, lv = 0;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(id);
        ar.value(lv);
    }
};

// MSG_MS2C_OPEN_KEJI_LIST: a count, that many sciences, then the guild's popularity; no result.
struct MS2C_OpenKejiList {
    std::vector<GuildTech> keJiList;
    int64_t guildCurPopularity = 0;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.listOrEmpty(keJiList, 2);
        ar.value(guildCurPopularity);
    }
};

// MSG_MS2C_LVUP_KEJI's body: the science, its new level, the popularity left.
struct GuildTechRaised {
    int64_t id = 0, lv = 0, guildCurPopularity = 0;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(id);
        ar.value(lv);
        ar.value(guildCurPopularity);
    }
};

struct GuildNoBody {
    template <typename Ar> void Serialize(Ar&) {}
};

using MS2C_QuxiaoShenqing = GuildResultReply<GuildText, eGUILD_QuxiaoSucced>; // the guild's GUID
using MS2C_GuildCreate = GuildResultReply<GuildCreated, eGUILD_CreateSuccess>;
using MS2C_GuildJoin = GuildResultReply<GuildText, eGUILD_ApplySucced>; // the guild's GUID
using MS2C_GuildGetInfo = GuildResultReply<GuildInfo, eGUILD_FindSucced>;
using MS2C_GuildApplyMembers = GuildResultReply<GuildApplicants, eGUILD_GetSuccess>;
using MS2C_GuildInsertMember = GuildResultReply<GuildText, eGUILD_InsertSuccess>; // the player's name
using MS2C_GuildCancelApply = GuildResultReply<GuildText, eGUILD_CancelSuccess>;  // the player's name
using MS2C_GuildGetMember = GuildResultReply<GuildMembers, eGUILD_GetSuccess>;
using MS2C_LvupKeji = GuildResultReply<GuildTechRaised, eGUILD_KejiLvupSucced>;
using MS2C_SetXuanyan = GuildResultReply<GuildText, eGUILD_SetXuanyan_Succed>; // the declaration
using MS2C_SetGonggao = GuildResultReply<GuildText, eGUILD_SetGonggao_Succed>; // the notice
// The result alone; the success code decides only the toast.
using MS2C_GuildQuit = GuildResultReply<GuildNoBody, eGUILD_QuitSucced>; // leave, and expel
using MS2C_YuanbaoJingbiao = GuildResultReply<GuildNoBody, eGUILD_Jingbiaochenggong>;
using MS2C_ZhuanrangGuild = GuildResultReply<GuildNoBody, eGUILD_ShanRang_Succed>;

// ---- requests

// MSG_C2MS_GUILD_CREATE and MSG_C2MS_GUILD_JOIN: the guild's name. MSG_C2MS_QUXIAO_SHENQING: the
// guild's GUID. MSG_C2MS_GUILD_INSERT_MEMBER, MSG_C2MS_GUILD_CANCEL_APPLY: the applicant's name.
// MSG_C2MS_SET_XUANYAN, MSG_C2MS_SET_GONGGAO: the text.
struct C2MS_GuildText {
    std::string value;
    template <typename Ar> void Serialize(Ar& ar) { ar.value(value); }
};

// MSG_C2MS_GUILD_MAKEMEMBER_QUITGUILD: the member's name, then GUID.
struct C2MS_GuildExpel {
    std::string playerName, playerGUID;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(playerName);
        ar.value(playerGUID);
    }
};

// MSG_C2MS_SET_GUANZHI: the member's GUID, then the post (2 to make vice leader, 4 to revoke).
struct C2MS_GuildSetPost {
    std::string playerGUID;
    int64_t post = 0;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(playerGUID);
        ar.value(post);
    }
};

// MSG_C2MS_LVUP_KEJI: the science. MSG_C2MS_YUANBAO_JINGBIAO: the bid in yuanbao.
struct C2MS_GuildNumber {
    int64_t value = 0;
    template <typename Ar> void Serialize(Ar& ar) { ar.value(value); }
};

} // namespace app::msgwire
