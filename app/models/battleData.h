#pragma once
// One battle record as the game server computed it, read from the integers of a battle reply:
// the teams of both sides, then per inning the units at its start, the passive buffs and the
// bouts, and per bout the before-bout buffs, the substitutions and the actions with their
// targets. Field names are the record's own keys. Counts are kept as read (a count of 0 or less
// announced no entries); lists are in read order; numbers in parameters are 1-based, as the
// record numbers its teams, innings and bouts.
//
// The tree is shared by reference between the play queue, the replay, the buff steps and the
// idle controller (std::shared_ptr<battleData>) and never copied: an action's AimData points
// into its own HurtData, so actions move but do not copy.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace app {

// Camp value 1 is the attacking (own) side; every other value is the defending side.
inline constexpr int64_t kRecordAttackCamp = 1;
// Marks of a buff action: run before a bout, or triggered by a hit.
inline constexpr int64_t kExecuteBeforeBout = 2;
inline constexpr int64_t kExecuteOnHit = 3;
// The Hp of an entry that carries no absolute HP: its hurt applies to the current HP.
inline constexpr int64_t kHpRelative = -1;
// Buff ids the parser treats specially.
inline constexpr int64_t kBuffCounterAttack = 1711;

// A starter or a substitute of a team. Substitutes carry no position (0).
struct BattleActorData {
    int64_t actorID = 0;    // hero or monster template id
    int64_t isShowName = 0; // 1 shows the unit's name
    int64_t BossMark = 0;
    int64_t pos = 0; // formation position 1 to 9
};

struct BattleTeamData {
    int64_t formation = 0;
    std::vector<BattleActorData> FirstList; // starters
    std::vector<BattleActorData> TwoList;   // substitutes
};

// A unit at the start of an inning.
struct InningActorData {
    int64_t pos = 0;
    int64_t actorHP = 0;
    int64_t maxHP = 0;
};

// One passive buff of one unit.
struct PassivityBufData {
    int64_t aimcamp = 0;
    int64_t aimpos = 0;
    int64_t bufID = 0;
};

// One unit that a buff action affects.
struct AffectAimData {
    int64_t aimcamp = 0;
    int64_t aimpos = 0;
    int64_t hurtvaluse = 0; // signed HP change: negative damage, positive healing
    int64_t Hp = kHpRelative;
    int64_t newsbuff = 0; // a buff newly put on the unit; 0 none
    bool isDead = false;  // before-bout buffs: the unit ends its buffs at 0 HP or less
};

// A buff that acts: triggered by a hit (executeMark 3) or run before a bout (executeMark 2).
// The releasing unit is the hit target, or for a before-bout buff the unit itself.
struct BuffActionData {
    int64_t bufID = 0;
    int64_t isvanish = 0;
    int64_t aimcount = 0;
    int64_t releasecamp = 0;
    int64_t releasepos = 0;
    int64_t executeMark = 0;
    std::vector<AffectAimData> affectAim;
};

// A unit that runs buffs before the bout's actions; Hp is its HP after all of them.
struct BeforeBoutUnitData {
    int64_t camp = 0;
    int64_t pos = 0;
    int64_t Hp = 0;
    int64_t count = 0;
    std::vector<BuffActionData> buffData;
};

// A substitute taking a position: replaceindex is 1-based in that side's TwoList.
struct ReplaceData {
    int64_t replacecamp = 0;
    int64_t replacepos = 0;
    int64_t replaceindex = 0;
};

// A buff that vanishes before an action.
struct VanishBuffData {
    int64_t camp = 0;
    int64_t pos = 0;
    int64_t buffId = 0;
};

// One target of an action. A target with IsHurt 0 carries nothing further (all zero).
struct UnitAimData {
    int64_t aimcamp = 0;
    int64_t aimpos = 0;
    int64_t aimtype = 0; // 1 main target, 2 drawn in
    int64_t bufID = 0;   // buff the hit puts on the target; 0 none
    int64_t IsHurt = 0;
    int64_t miss = 0; // above 0: the hit missed
    int64_t crit = 0; // above 0: critical hit
    int64_t hurtvaluse = 0;
    int64_t Hp = 0; // HP after the hit, or -1
    int64_t bufcount = 0;
    std::vector<BuffActionData> buffData; // buffs the hit triggers, run after the skill's hurt
};

struct UnitActionData {
    UnitActionData() = default;
    UnitActionData(UnitActionData&&) noexcept = default;
    UnitActionData& operator=(UnitActionData&&) noexcept = default;
    UnitActionData(const UnitActionData&) = delete;
    UnitActionData& operator=(const UnitActionData&) = delete;

    int64_t buffCount = 0;
    std::vector<VanishBuffData> buffList;
    int64_t attackcamp = 0;
    int64_t pos = 0;
    int64_t skillID = 0; // 0: the unit does nothing (no targets follow)
    int64_t HurtCount = 0;
    std::vector<UnitAimData> HurtData;
    std::vector<UnitAimData*> AimData; // the main targets: entries of HurtData, in order
    int64_t AimCount = 0;
    int64_t SumHurtHP = 0; // hurt values of the hurt targets, summed
};

struct unitBoutData {
    int64_t buffcount = 0;
    std::vector<BeforeBoutUnitData> BeforeBoutData;
    int64_t replacecount = 0;
    std::vector<ReplaceData> replaceList;
    int64_t actionCount = 0;
    std::vector<UnitActionData> actionData;
};

struct unitInningsData {
    int64_t AttackTeamId = 0; // 1-based in attackcamp
    int64_t attackCampId = 0;
    std::vector<InningActorData> AttackActor;
    int64_t DefendTeamId = 0; // 1-based in defendcamp
    int64_t defendCampId = 0;
    std::vector<InningActorData> DefendActor;
    int64_t PassivityBufCount = 0;
    std::vector<PassivityBufData> PassivityBuf; // flat: one entry per buff
    int64_t boutCount = 0;
    std::vector<unitBoutData> boutData;
};

struct FightData {
    int64_t InningsCount = 0;
    std::vector<unitInningsData> InningsData;
};

// A drop of a battle result: object kind, template id, level, count.
struct DropData {
    int64_t droptype = 0;
    int64_t dropid = 0;
    int64_t dropgrade = 0;
    int64_t count = 0;
    bool operator==(const DropData&) const = default;
};

// The result of a fight as the reply handlers build it for the result and award popups. An
// absent countdown means 1 step; absent texts are not shown.
struct BattleResultData {
    int64_t result = 0; // 0 defeat, any other value victory
    int64_t score = 0;
    int64_t AttackSumHurt = 0;
    int64_t sumBout = 30;
    int64_t boutCount = 0;
    std::optional<std::string> nextprompt;
    std::optional<int64_t> countdown;
    std::vector<DropData> dropout;
    std::optional<std::string> des;   // title of the award popup
    std::optional<int64_t> LevelKey;  // boss results
    std::optional<int64_t> fightType; // the HUD adds it when it shows the result
};

struct battleData {
    battleData() = default;
    battleData(const battleData&) = delete;
    battleData& operator=(const battleData&) = delete;

    int64_t fightType = 0;
    std::string describe;
    int64_t BattleCode = 0;

    int64_t battleResult = 0;
    int64_t skipTime = 0;
    int64_t AttackSumHurt = 0;
    int64_t SceneID = 1;
    int64_t MaxBoutCount = 0;
    int64_t AttackMorale = 0;
    int64_t attackcampactorCount = 0;
    std::vector<BattleTeamData> attackcamp;
    int64_t defendcampactorMorale = 0;
    int64_t defendcampactorCount = 0;
    int64_t SumSegments = 0;
    std::vector<BattleTeamData> defendcamp;
    FightData fightData;

    BattleResultData ResultData;
    int64_t executeDate = 0; // client clock when the idle model kept the record

    // Inning `n` (1-based), or nothing.
    unitInningsData* inning(int64_t n) {
        return n >= 1 && n <= int64_t(fightData.InningsData.size()) ? &fightData.InningsData[size_t(n - 1)] : nullptr;
    }
};

using BattleRecordPtr = std::shared_ptr<battleData>;

} // namespace app
