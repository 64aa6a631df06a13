#pragma once
// The role data the game server sends at every login, and the single-value role updates.
#include <cstdint>
#include <string>
#include <vector>

#include "app/net/MsgArchive.h"

namespace app::msgwire {

// One result of the last hero draw: kind, id, level, count.
struct DrawResult {
    int64_t type_ = 0, id = 0, level = 0, num = 0;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(type_);
        ar.value(id);
        ar.value(level);
        ar.value(num);
    }
    bool operator==(const DrawResult&) const = default;
};

// MSG_MS2C_ROLE_DATA_LOGIN, field by field in wire order: identity, the role-chosen flag, the
// currencies, level and experience, the guild, the signature, the day's counters, the peerage,
// the limits, morale and merit, the draw state with the last draw's results, the guide mark.
struct MS2C_RoleDataLogin {
    std::string guid;
    std::string name;
    int64_t roleChosen = 0; // 0: the account has no role yet
    int64_t numId = 0;
    int64_t gold = 0, yuanBao = 0, level = 0, exp = 0;
    std::string guildGuid;
    int64_t guildPost = 0;
    std::string signature;
    int64_t jianghun = 0;
    int64_t quickFightUsed = 0, quickFightBought = 0;
    int64_t bossChallengeUsed = 0, bossChallengeBought = 0;
    int64_t arenaUsed = 0, arenaBought = 0;
    int64_t cityWarAttacks = 0, cityWarAttacksBought = 0;
    int64_t goldBuy = 0, tuiguang = 0, ronglianzhi = 0;
    int64_t titleExp = 0, title = 0, titleExpToday = 0;
    int64_t friendsCaps = 0, equCaps = 0, shiqi = 0, merit = 0;
    int64_t freeDrawsToday = 0, drawsToPurple = 0;
    std::vector<DrawResult> draws;
    int64_t guideMark = 0;

    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(guid);
        ar.value(name);
        for (int64_t* f : {&roleChosen, &numId, &gold, &yuanBao, &level, &exp})
            ar.value(*f);
        ar.value(guildGuid);
        ar.value(guildPost);
        ar.value(signature);
        for (int64_t* f : {&jianghun,
                           &quickFightUsed,
                           &quickFightBought,
                           &bossChallengeUsed,
                           &bossChallengeBought,
                           &arenaUsed,
                           &arenaBought,
                           &cityWarAttacks,
                           &cityWarAttacksBought,
                           &goldBuy,
                           &tuiguang,
                           &ronglianzhi,
                           &titleExp,
                           &title,
                           &titleExpToday,
                           &friendsCaps,
                           &equCaps,
                           &shiqi,
                           &merit,
                           &freeDrawsToday,
                           &drawsToPurple})
            ar.value(*f);
        ar.list(draws, 4);
        ar.value(guideMark);
    }
};

// A role update of one integer: MSG_MS2C_ROLE_UPDATA_GOLD, _YUANBAO, _LEVEL, _EXP, _HERO_SOUL,
// _GUILDPOSITION, _SMELT_VALUE, MSG_MS2C_ROLE_UPDATE_GOLD_NUM and _AD_GIFT_NUM.
struct RoleValue {
    int64_t value = 0;
    template <typename Ar> void Serialize(Ar& ar) { ar.value(value); }
};

// A role update of one text: MSG_MS2C_ROLE_UPDATA_GUILDID (the guild's GUID, NULL_GUID for none).
struct RoleText {
    std::string value;
    template <typename Ar> void Serialize(Ar& ar) { ar.value(value); }
};

// A count of the day, used then bought: MSG_MS2C_ROLE_UPDATA_BOSS, _QUICK, _ARENA and
// MSG_MS2C_ROLE_UPDATE_MAPWAR_NUM.
struct RoleDayCount {
    int64_t used = 0, bought = 0;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(used);
        ar.value(bought);
    }
};

// MSG_MS2C_ROLE_UPDATA_PEERAGE_INFO: peerage experience, title level, experience gained today.
struct RolePeerage {
    int64_t titleExp = 0, title = 0, titleExpToday = 0;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(titleExp);
        ar.value(title);
        ar.value(titleExpToday);
    }
};

} // namespace app::msgwire
