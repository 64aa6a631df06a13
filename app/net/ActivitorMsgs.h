#pragma once
// The campaign replies (world boss, campaign errors), the boss attack request and the game-hint reply behind the red
// dots.
#include <array>
#include <cstdint>
#include <string_view>

#include "app/net/MsgArchive.h"

namespace app::msgwire {

// The tip ids of the game-hint flags, in wire order.
inline constexpr std::array<std::string_view, 19> kGameHintTipIds = {
    "qy_tsym",  "qy_fc",     "rl_sxcs",        "gy_wyb",        "jt_jgcs",      "jt_sq",     "sd_mf_wj_zm",
    "jjc_csym", "gtzt_jllq", "gtzt_boss_jgcs", "hd_cs",         "hd_worldBoss", "fl_vip_lb", "fl_bj",
    "hd_qd",    "rw_wc",     "hy_sq",          "yj_noReadMail", "fl_yk",
};

// MSG_MS2C_GAME_HINT: 19 flags, each 0 or 1.
struct MS2C_GameHint {
    std::array<int64_t, kGameHintTipIds.size()> flags{};
    template <typename Ar> void Serialize(Ar& ar) {
        for (int64_t& f : flags)
            ar.value(f);
    }
};

// Boss activity ids above this one name a boss; the slot is the id modulo it.
inline constexpr int64_t kBossActivityBase = 100;

// MSG_MS2C_CAMPAIGN_BOSS_INFO. An activity id of kBossActivityBase or less carries nothing more.
struct MS2C_CampaignBossInfo {
    int64_t activityId = 0;
    int64_t level = 0, hp = 0, max = 0, atk = 0, isdrum = 0, damage = 0, rank = 0;
    int64_t colddownEnd = 0; // server time, seconds
    int64_t state = 0, closetime = 0, atksign = 0, fuhuo1 = 0, fuhuo2 = 0;

    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(activityId);
        if (activityId <= kBossActivityBase)
            return;
        for (int64_t* f : {&level, &hp, &max, &atk, &isdrum, &damage, &rank, &colddownEnd, &state, &closetime, &atksign,
                           &fuhuo1, &fuhuo2})
            ar.value(*f);
    }
};

// MSG_C2MS_CAMPAIGN_BOSS_BEGIN, the world-boss dialog's attack: the activity id, then 1.
struct C2MS_CampaignBossBegin {
    int64_t activityId = 0, one = 1;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(activityId);
        ar.value(one);
    }
};

// MSG_MS2C_CAMPAIGN_BOSS_BATTLE_RE.
struct MS2C_CampaignBossBattle {
    int64_t battleRandomId = 0, result = 0, damage = 0;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(battleRandomId);
        ar.value(result);
        ar.value(damage);
    }
};

} // namespace app::msgwire
