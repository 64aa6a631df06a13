#pragma once
// Battle records made by hand for the replay's cases: one starter per side at slot 1 (2000 HP
// each), one inning, bouts added by the test.
#include "app/models/battleData.h"

namespace replaytest {

inline constexpr int64_t kPlainSkill = -1;      // 普通攻击: text fallback, no name prompt
inline constexpr int64_t kNamedSkill = 1510001; // 混乱攻击: name prompt, effect 2041
inline constexpr int64_t kPlainEffect = 2041;
inline constexpr int64_t kInstantBuff = 2103;  // CastingType -1
inline constexpr int64_t kReflectBuff = 1724;  // CastingType 1, no effect
inline constexpr int64_t kTransferBuff = 1704; // CastingType 1, effect 20013

inline app::BattleRecordPtr handRecord(std::vector<int64_t> attackSlots = {1}, std::vector<int64_t> defendSlots = {1}) {
    auto r = std::make_shared<app::battleData>();
    r->fightType = 30;
    app::BattleTeamData a, d;
    a.formation = d.formation = 1;
    app::unitInningsData inning;
    inning.AttackTeamId = inning.DefendTeamId = 1;
    for (int64_t s : attackSlots) {
        a.FirstList.push_back({100004, 0, 0, s});
        inning.AttackActor.push_back({s, 2000, 2000});
    }
    for (int64_t s : defendSlots) {
        d.FirstList.push_back({100145, 0, 0, s});
        inning.DefendActor.push_back({s, 2000, 2000});
    }
    r->attackcamp.push_back(std::move(a));
    r->defendcamp.push_back(std::move(d));
    r->fightData.InningsData.push_back(std::move(inning));
    r->fightData.InningsCount = 1;
    return r;
}

inline app::unitBoutData& addBout(app::battleData& r) {
    r.fightData.InningsData[0].boutData.emplace_back();
    return r.fightData.InningsData[0].boutData.back();
}

inline app::UnitAimData target(int64_t camp, int64_t pos, int64_t hurt, int64_t hp, int64_t aimtype = 1) {
    app::UnitAimData t;
    t.aimcamp = camp;
    t.aimpos = pos;
    t.aimtype = aimtype;
    t.IsHurt = 1;
    t.hurtvaluse = hurt;
    t.Hp = hp;
    return t;
}

inline app::BuffActionData onHit(int64_t buff, int64_t ownerCamp, int64_t ownerPos,
                                 std::vector<app::AffectAimData> affected) {
    app::BuffActionData b;
    b.bufID = buff;
    b.releasecamp = ownerCamp;
    b.releasepos = ownerPos;
    b.executeMark = app::kExecuteOnHit;
    b.aimcount = int64_t(affected.size());
    b.affectAim = std::move(affected);
    return b;
}

// An action of camp/pos with skill and targets; AimData from the main targets.
inline app::UnitActionData& addAction(app::unitBoutData& bout, int64_t camp, int64_t pos, int64_t skill,
                                      std::vector<app::UnitAimData> targets) {
    bout.actionData.emplace_back();
    app::UnitActionData& a = bout.actionData.back();
    a.attackcamp = camp;
    a.pos = pos;
    a.skillID = skill;
    a.HurtData = std::move(targets);
    a.HurtCount = int64_t(a.HurtData.size());
    for (auto& t : a.HurtData) {
        if (t.aimtype == 1)
            a.AimData.push_back(&t);
        t.bufcount = int64_t(t.buffData.size());
    }
    a.AimCount = int64_t(a.AimData.size());
    bout.actionCount = int64_t(bout.actionData.size());
    return a;
}

} // namespace replaytest
