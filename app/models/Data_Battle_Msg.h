#pragma once
// The record model `Data_Battle_Msg` (model_msg): the parser of the battle records inside the
// battle replies, the play queue that holds the record being replayed and at most one waiting
// record, the first idle record after login, the look-ups into the current record that the
// replay and the skill effects use, and the announcement that starts the switch to a record.
//
// Announcements travel as structs on the global bus: a reply handler fires ("netMsg", ...) with
// a BattleRecordEvent; the model answers with ("battlefieldcut", "create") and a
// BattlefieldCutEvent. Listeners read them with EventCustom::get<...>().
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "app/models/battleData.h"
#include "engine/core/EventDispatcher.h"
#include "engine/net/CTcpClient.h"

namespace app {

class BattleUnit;

// Payload of a record announcement: ("netMsg", the reply id as text) and the other families.
struct BattleRecordEvent {
    BattleRecordPtr record;
};
// Payload of ("battlefieldcut", "create").
struct BattlefieldCutEvent {
    BattleRecordPtr battledata;
};

// One correction the parser runs after an action is read: the last on-hit buff of a target.
struct SpecialLogicData {
    int64_t TypeId = 0;
    BuffActionData* buffData = nullptr;
    std::vector<UnitAimData>* skillHurtData = nullptr;
    UnitActionData* actionData = nullptr;
};

// Why a record could not be read, for the log line of the reply's handler.
struct RecordError {
    std::string field; // where, e.g. "inning 1 bout 2 action 3 target 1 aimpos"
    std::string why;
};

class model_msg {
public:
    model_msg();
    ~model_msg();
    model_msg(const model_msg&) = delete;
    model_msg& operator=(const model_msg&) = delete;

    // ---- parsing
    // Reads one record from `msg` at its read position, leaving the position just behind the last
    // inning, and checks that it can be replayed. Nothing (and `error` says why) when a read runs
    // past the end or hits another kind of field, when a count is larger than the rest of the
    // message can hold, when a side has no team, when there is no inning or inning 1 has no
    // bout, when an inning names a team its side lacks, or when a position is outside 1 to 9.
    // Queues nothing; the read position is then undefined.
    static BattleRecordPtr parseBattleRecord(engine::CRecvMsg& msg, int64_t fightType, std::string des,
                                             RecordError* error = nullptr);

    struct Analysis {
        BattleRecordPtr record; // nothing when the record could not be read
        bool queued = false;    // false also when the queue was full
        RecordError error;
        explicit operator bool() const { return record != nullptr; }
    };
    // Reads one record and offers it to the play queue. A record that cannot be read is logged
    // with the reply's name and the failing field, and neither queued nor returned.
    Analysis analysisBattleData(engine::CRecvMsg& msg, int64_t fightType, std::string des);

    // The counter-attack correction (buff 1711): the countered unit's entry gets the acting
    // unit's HP after the counter, and the acting unit's own target entry the HP before it, so
    // that applying the entries in order shows the action's HP first. Other ids change nothing.
    static void ExecuteSpecialLogic(const SpecialLogicData& data);

    // ---- the play queue: slots currentEcecuteIndex .. count, at most QueueLen waiting
    // Queues the record in the next slot; false (logged) when the queue is full.
    bool addExecuteFightData(BattleRecordPtr record);
    // Empties the current slot and makes the waiting record current.
    void updateExecuteData();
    // The current record, or nothing (logged).
    BattleRecordPtr getCurrentFightData() const;
    void removeFightData(int64_t slot);
    // Empties the queue, starts the slots at 0 again and forgets LoadInviData.
    void ResetData();

    std::map<int64_t, BattleRecordPtr> dataList;
    int64_t currentEcecuteIndex = 0;
    int64_t count = 0;
    int64_t QueueLen = 1;
    // The first idle record after login, held for the loading scene (also queued).
    BattleRecordPtr LoadInviData;
    // True until the battlefield is built: the first idle record that arrives meanwhile is held
    // (LoadInviData) rather than announced.
    bool LoadInviHold = true;

    // ---- look-ups into the current record (nothing when it or the entry is missing)
    unitInningsData* getCombatInningData(int64_t inning) const;
    unitBoutData* getBoutData(int64_t inning, int64_t bout) const;
    // 1 (own side) for the record's camp value 1, -1 (enemy) for any other.
    static int ConvertCampData(int64_t camp) { return camp == kRecordAttackCamp ? 1 : -1; }

    // ---- target queries over an action's HurtData or AimData, or a buff's affectAim
    // The main targets (aimtype 1), in order; affectAim entries carry no aimtype and never count.
    template <class List> static auto analysisAttackAimProtagonist(List& list);
    template <class List> static size_t analysisAttackAimProtagonistCount(List& list) {
        return analysisAttackAimProtagonist(list).size();
    }
    // With mark 3 (a hit-triggered buff's list) the first entry; otherwise the first main target.
    template <class List> static auto analysisAttackAimProtagonistFirst(List& list, int64_t executeMark);
    // The actor standing where the first entry with that position stands (either camp):
    // `getActorByPos(pos, converted camp)` of the replay, or its empty value when none matches.
    template <class List, class Lookup>
    static auto analysisAttackAimBy(List& list, int64_t pos, Lookup&& getActorByPos);

    // ---- hurt application (at a skill's or a buff's hit): prompt and HP, never a death
    // A skill's entries (an action's HurtData or AimData): with a position only the first entry
    // standing there, whether or not it changed anything. An entry applies to a live unit when
    // its hurt is not 0 or it missed: a prompt (3 miss, else 2 critical, else 1), then the HP
    // (Hp -1: the hurt as a change that leaves a survivor at 1; else Hp).
    static void analysisSkillHurtDataExecuteLogic(std::vector<UnitAimData>& list, std::optional<int64_t> pos,
                                                  BattleUnit* caster);
    static void analysisSkillHurtDataExecuteLogic(std::vector<UnitAimData*>& list, std::optional<int64_t> pos,
                                                  BattleUnit* caster);
    // A buff firing's affected units: the same, but only a non-zero hurt applies, always as type 1,
    // and a change may take a unit flagged isDead below 0.
    static void analysisBufHurtDataExecuteLogic(std::vector<AffectAimData>& list, std::optional<int64_t> pos,
                                                BattleUnit* caster);
    // The buff rule for one entry on its unit (false when it applies nothing).
    static bool applyBufHurt(const AffectAimData& entry, BattleUnit* caster, BattleUnit& unit);
    static int analysisHurtType(const UnitAimData& entry) { return entry.miss > 0 ? 3 : entry.crit > 0 ? 2 : 1; }

    // ---- announcements
    // Fires ("battlefieldcut", "create", {battledata = record}).
    void createBattlefieldLogic(const BattleRecordPtr& record);
    void msgDataAddExecuteLogic(const BattleRecordPtr& record) { createBattlefieldLogic(record); }

    // Builds the built-in test record, queues and announces it.
    void setTestData(int64_t battleType, std::string des);

private:
    std::vector<engine::ListenerId> listeners_;
    engine::EventDispatcher* dispatcher_ = nullptr;
};

// ---------------------------------------------------------------- target queries
namespace detail {
inline UnitAimData& aimEntry(UnitAimData& e) {
    return e;
}
inline UnitAimData& aimEntry(UnitAimData* e) {
    return *e;
}
inline AffectAimData& aimEntry(AffectAimData& e) {
    return e;
}
inline const UnitAimData& aimEntry(const UnitAimData& e) {
    return e;
}
inline const UnitAimData& aimEntry(const UnitAimData* e) {
    return *e;
}
inline const AffectAimData& aimEntry(const AffectAimData& e) {
    return e;
}
inline int64_t aimTypeOf(const UnitAimData& e) {
    return e.aimtype;
}
inline int64_t aimTypeOf(const AffectAimData&) {
    return 0;
}
template <class List>
using AimEntryOf = std::remove_reference_t<decltype(aimEntry(*std::begin(std::declval<List&>())))>;
} // namespace detail

template <class List> auto model_msg::analysisAttackAimProtagonist(List& list) {
    std::vector<detail::AimEntryOf<List>*> out;
    for (auto& x : list)
        if (detail::aimTypeOf(detail::aimEntry(x)) == 1)
            out.push_back(&detail::aimEntry(x));
    return out;
}

template <class List> auto model_msg::analysisAttackAimProtagonistFirst(List& list, int64_t executeMark) {
    detail::AimEntryOf<List>* found = nullptr;
    for (auto& x : list) {
        if (executeMark == kExecuteOnHit || detail::aimTypeOf(detail::aimEntry(x)) == 1) {
            found = &detail::aimEntry(x);
            break;
        }
    }
    return found;
}

template <class List, class Lookup>
auto model_msg::analysisAttackAimBy(List& list, int64_t pos, Lookup&& getActorByPos) {
    using Actor = decltype(getActorByPos(int64_t{}, int{}));
    for (auto& x : list) {
        const auto& e = detail::aimEntry(x);
        if (e.aimpos == pos)
            return getActorByPos(pos, ConvertCampData(e.aimcamp));
    }
    return Actor{};
}

} // namespace app
