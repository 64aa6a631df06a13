// The battle record reader: one integer per field, blocks depth-first, exactly as the game
// server writes the record into its battle replies.
//
// The replay trusts the record (it looks units up by team id and position and plays inning 1 of
// every record), so a record is only handed on once it was read whole and those references hold.
// Every count is weighed against the fields still in the message before anything is reserved
// or looped over, so a lying count costs nothing.
#include <algorithm>
#include <sstream>

#include "app/commonLib/SaturatingMath.h"
#include "app/models/Data_Battle_Msg.h"

namespace app {
namespace {

// Fewest fields one entry of each block can take.
constexpr uint32_t kTeamMin = 3;       // formation, F, S
constexpr uint32_t kStarterFields = 4; // actorID, isShowName, BossMark, pos
constexpr uint32_t kSubstituteFields = 3;
constexpr uint32_t kInningMin = 6; // team id, n, team id, m, P, B
constexpr uint32_t kInningActorFields = 3;
constexpr uint32_t kPassiveMin = 3;    // camp, pos, b
constexpr uint32_t kBoutMin = 3;       // K, R, N
constexpr uint32_t kBeforeBoutMin = 4; // camp, pos, hp, c
constexpr uint32_t kBeforeBoutBuffFields = 2;
constexpr uint32_t kReplaceFields = 3;
constexpr uint32_t kActionMin = 4; // V, camp, pos, skill 0
constexpr uint32_t kVanishFields = 3;
constexpr uint32_t kTargetMin = 5;    // camp, pos, type, buff, IsHurt 0
constexpr uint32_t kOnHitBuffMin = 3; // buff, isvanish, ac
constexpr uint32_t kAffectFields = 5;
// Reservations follow the counts only up to here; longer lists grow as they are read.
constexpr int64_t kReserveCap = 256;

struct Failure {
    RecordError error;
};

// Where the reader is, kept as numbers and only spelt out when something fails.
struct Where {
    const char* side = nullptr; // "attacking" / "defending" team blocks
    int64_t team = 0, member = 0, inning = 0, bout = 0, unit = 0, action = 0, target = 0, buff = 0;
    std::string path(std::string_view field) const {
        std::ostringstream out;
        if (side)
            out << side << " team " << team << ' ';
        if (member)
            out << "unit " << member << ' ';
        if (inning)
            out << "inning " << inning << ' ';
        if (bout)
            out << "bout " << bout << ' ';
        if (unit)
            out << "unit " << unit << ' ';
        if (action)
            out << "action " << action << ' ';
        if (target)
            out << "target " << target << ' ';
        if (buff)
            out << "buff " << buff << ' ';
        out << field;
        return out.str();
    }
};

class RecordReader {
public:
    explicit RecordReader(engine::CRecvMsg& msg) : msg_(msg) {}

    void read(battleData& r);

private:
    [[noreturn]] void fail(std::string_view field, std::string why) const {
        throw Failure{{where_.path(field), std::move(why)}};
    }
    int64_t get(const char* field) {
        const int64_t v = msg_.ReadIntData();
        if (msg_.isBad())
            fail(field, "not an integer, or past the end of the message");
        return v;
    }
    // A count whose entries must each take at least `minFields`; 0 or less announces none.
    int64_t count(const char* field, uint32_t minFields) {
        const int64_t n = get(field);
        if (n > 0 && uint64_t(n) > msg_.remainingFields() / minFields)
            fail(field, "count " + std::to_string(n) + " is larger than the " + std::to_string(msg_.remainingFields()) +
                            " fields left can hold");
        return n;
    }
    int64_t position(const char* field) {
        const int64_t p = get(field);
        if (p < 1 || p > 9)
            fail(field, "position " + std::to_string(p) + " is outside 1 to 9");
        return p;
    }
    template <class V> static void reserveFor(V& list, int64_t n) {
        list.reserve(size_t(std::clamp<int64_t>(n, 0, kReserveCap)));
    }

    void readTeams(std::vector<BattleTeamData>& teams, int64_t n, const char* side);
    void readInning(const battleData& r, unitInningsData& in);
    void readInningActors(std::vector<InningActorData>& list);
    void readBout(unitBoutData& bout);
    void readAction(UnitActionData& a);
    void readTarget(UnitAimData& t);

    engine::CRecvMsg& msg_;
    Where where_;
};

void RecordReader::read(battleData& r) {
    if (msg_.isBad())
        fail("start", "the message was already bad before the record");
    r.battleResult = get("battleResult");
    r.skipTime = get("skipTime");
    r.AttackSumHurt = get("AttackSumHurt");
    r.ResultData.AttackSumHurt = r.AttackSumHurt;
    r.SceneID = get("SceneID");
    r.MaxBoutCount = get("MaxBoutCount");
    r.AttackMorale = get("AttackMorale");
    r.attackcampactorCount = count("attackcampactorCount", kTeamMin);
    readTeams(r.attackcamp, r.attackcampactorCount, "attacking");
    r.defendcampactorMorale = get("defendcampactorMorale");
    r.defendcampactorCount = count("defendcampactorCount", kTeamMin);
    r.SumSegments = r.defendcampactorCount;
    readTeams(r.defendcamp, r.defendcampactorCount, "defending");
    if (r.attackcamp.empty())
        fail("attackcampactorCount", "the attacking side has no team");
    if (r.defendcamp.empty())
        fail("defendcampactorCount", "the defending side has no team");

    FightData& fight = r.fightData;
    fight.InningsCount = count("InningsCount", kInningMin);
    if (fight.InningsCount <= 0)
        fail("InningsCount", "the record has no inning");
    reserveFor(fight.InningsData, fight.InningsCount);
    for (int64_t i = 1; i <= fight.InningsCount; ++i) {
        where_ = {};
        where_.inning = i;
        readInning(r, fight.InningsData.emplace_back());
    }
    if (fight.InningsData.front().boutData.empty()) {
        where_ = {};
        where_.inning = 1;
        fail("boutCount", "inning 1 has no bout");
    }
}

void RecordReader::readTeams(std::vector<BattleTeamData>& teams, int64_t n, const char* side) {
    reserveFor(teams, n);
    for (int64_t t = 1; t <= n; ++t) {
        where_ = {};
        where_.side = side;
        where_.team = t;
        BattleTeamData& team = teams.emplace_back();
        team.formation = get("formation");
        const int64_t f = count("starter count", kStarterFields);
        reserveFor(team.FirstList, f);
        for (int64_t i = 1; i <= f; ++i) {
            where_.member = i;
            BattleActorData& a = team.FirstList.emplace_back();
            a.actorID = get("actorID");
            a.isShowName = get("isShowName");
            a.BossMark = get("BossMark");
            a.pos = position("pos");
        }
        where_.member = 0;
        const int64_t s = count("substitute count", kSubstituteFields);
        reserveFor(team.TwoList, s);
        for (int64_t i = 1; i <= s; ++i) {
            where_.member = i;
            BattleActorData& a = team.TwoList.emplace_back();
            a.actorID = get("actorID");
            a.isShowName = get("isShowName");
            a.BossMark = get("BossMark");
        }
    }
    where_ = {};
}

void RecordReader::readInningActors(std::vector<InningActorData>& list) {
    const int64_t n = count("unit count", kInningActorFields);
    reserveFor(list, n);
    for (int64_t i = 1; i <= n; ++i) {
        where_.unit = i;
        InningActorData& a = list.emplace_back();
        a.pos = position("pos");
        a.actorHP = get("actorHP");
        a.maxHP = get("maxHP");
    }
    where_.unit = 0;
}

void RecordReader::readInning(const battleData& r, unitInningsData& in) {
    in.AttackTeamId = in.attackCampId = get("AttackTeamId");
    if (in.AttackTeamId < 1 || in.AttackTeamId > int64_t(r.attackcamp.size()))
        fail("AttackTeamId", "team " + std::to_string(in.AttackTeamId) + " is not one of the " +
                                 std::to_string(r.attackcamp.size()) + " attacking teams");
    readInningActors(in.AttackActor);
    in.DefendTeamId = in.defendCampId = get("DefendTeamId");
    if (in.DefendTeamId < 1 || in.DefendTeamId > int64_t(r.defendcamp.size()))
        fail("DefendTeamId", "team " + std::to_string(in.DefendTeamId) + " is not one of the " +
                                 std::to_string(r.defendcamp.size()) + " defending teams");
    readInningActors(in.DefendActor);

    in.PassivityBufCount = count("PassivityBufCount", kPassiveMin);
    for (int64_t u = 1; u <= in.PassivityBufCount; ++u) {
        where_.unit = u;
        const int64_t camp = get("camp");
        const int64_t pos = position("pos");
        const int64_t b = count("buff count", 1);
        for (int64_t i = 0; i < b; ++i)
            in.PassivityBuf.push_back({camp, pos, get("bufID")});
    }
    where_.unit = 0;

    in.boutCount = count("boutCount", kBoutMin);
    reserveFor(in.boutData, in.boutCount);
    for (int64_t b = 1; b <= in.boutCount; ++b) {
        where_.bout = b;
        readBout(in.boutData.emplace_back());
    }
    where_.bout = 0;
}

void RecordReader::readBout(unitBoutData& bout) {
    bout.buffcount = count("buffcount", kBeforeBoutMin);
    reserveFor(bout.BeforeBoutData, bout.buffcount);
    for (int64_t u = 1; u <= bout.buffcount; ++u) {
        where_.unit = u;
        BeforeBoutUnitData& unit = bout.BeforeBoutData.emplace_back();
        unit.camp = get("camp");
        unit.pos = position("pos");
        unit.Hp = get("hp");
        unit.count = count("buff count", kBeforeBoutBuffFields);
        reserveFor(unit.buffData, unit.count);
        for (int64_t i = 1; i <= unit.count; ++i) {
            where_.buff = i;
            BuffActionData& buff = unit.buffData.emplace_back();
            buff.bufID = get("buff id");
            buff.releasecamp = unit.camp;
            buff.releasepos = unit.pos;
            buff.aimcount = 1;
            buff.executeMark = kExecuteBeforeBout;
            buff.affectAim.push_back({unit.camp, unit.pos, get("hurt value"), kHpRelative, 0, unit.Hp <= 0});
        }
        where_.buff = 0;
    }
    where_.unit = 0;

    bout.replacecount = count("replacecount", kReplaceFields);
    reserveFor(bout.replaceList, bout.replacecount);
    for (int64_t i = 1; i <= bout.replacecount; ++i) {
        where_.unit = i;
        ReplaceData& rep = bout.replaceList.emplace_back();
        rep.replacecamp = get("replacecamp");
        rep.replacepos = position("replacepos");
        rep.replaceindex = get("replaceindex");
    }
    where_.unit = 0;

    bout.actionCount = count("actionCount", kActionMin);
    reserveFor(bout.actionData, bout.actionCount);
    for (int64_t i = 1; i <= bout.actionCount; ++i) {
        where_.action = i;
        UnitActionData action;
        readAction(action);
        // Stored first, then corrected: the stored action carries the corrected HP.
        UnitActionData& stored = bout.actionData.emplace_back(std::move(action));
        // The last on-hit buff of each target registers a correction. Corrections run from the
        // last target back, so that each counter-attack's HP, applied in target order after the
        // acting unit's own entry, steps down to the HP the server reported last.
        for (auto t = stored.HurtData.rbegin(); t != stored.HurtData.rend(); ++t) {
            if (t->buffData.empty())
                continue;
            BuffActionData& last = t->buffData.back();
            model_msg::ExecuteSpecialLogic({last.bufID, &last, &stored.HurtData, &stored});
        }
    }
    where_.action = 0;
}

void RecordReader::readAction(UnitActionData& a) {
    a.buffCount = count("buffCount", kVanishFields);
    reserveFor(a.buffList, a.buffCount);
    for (int64_t i = 1; i <= a.buffCount; ++i) {
        where_.buff = i;
        VanishBuffData& v = a.buffList.emplace_back();
        v.camp = get("camp");
        v.pos = position("pos");
        v.buffId = get("buffId");
    }
    where_.buff = 0;
    a.attackcamp = get("attackcamp");
    a.pos = position("pos");
    a.skillID = get("skillID");
    if (a.skillID == 0)
        return;
    a.HurtCount = count("HurtCount", kTargetMin);
    reserveFor(a.HurtData, a.HurtCount);
    for (int64_t i = 1; i <= a.HurtCount; ++i) {
        where_.target = i;
        readTarget(a.HurtData.emplace_back());
    }
    where_.target = 0;
    // HurtData is complete: pointers into it stay valid from here on.
    for (UnitAimData& t : a.HurtData) {
        if (t.aimtype == 1)
            a.AimData.push_back(&t);
        if (t.IsHurt != 0)
            a.SumHurtHP = saturatingAdd(a.SumHurtHP, t.hurtvaluse);
    }
    a.AimCount = int64_t(a.AimData.size());
}

void RecordReader::readTarget(UnitAimData& t) {
    t.aimcamp = get("aimcamp");
    t.aimpos = position("aimpos");
    t.aimtype = get("aimtype");
    t.bufID = get("bufID");
    t.IsHurt = get("IsHurt");
    if (t.IsHurt == 0)
        return;
    t.miss = get("miss");
    t.crit = get("crit");
    t.hurtvaluse = get("hurtvaluse");
    t.Hp = get("Hp");
    t.bufcount = count("bufcount", kOnHitBuffMin);
    reserveFor(t.buffData, t.bufcount);
    for (int64_t i = 1; i <= t.bufcount; ++i) {
        where_.buff = i;
        BuffActionData& buff = t.buffData.emplace_back();
        buff.bufID = get("bufID");
        buff.isvanish = get("isvanish");
        buff.aimcount = count("aimcount", kAffectFields);
        buff.releasecamp = t.aimcamp;
        buff.releasepos = t.aimpos;
        buff.executeMark = kExecuteOnHit;
        reserveFor(buff.affectAim, buff.aimcount);
        for (int64_t k = 0; k < buff.aimcount; ++k) {
            AffectAimData& e = buff.affectAim.emplace_back();
            e.aimcamp = get("aimcamp");
            e.aimpos = position("aimpos");
            e.hurtvaluse = get("hurtvaluse");
            e.Hp = get("Hp");
            e.newsbuff = get("newsbuff");
        }
    }
    where_.buff = 0;
}

} // namespace

void model_msg::ExecuteSpecialLogic(const SpecialLogicData& data) {
    if (data.TypeId != kBuffCounterAttack)
        return; // 1726, 1710 and the rest need nothing here
    if (!data.buffData || !data.skillHurtData || !data.actionData || data.buffData->affectAim.empty())
        return;
    AffectAimData& counter = data.buffData->affectAim.front();
    for (UnitAimData& own : *data.skillHurtData) {
        if (own.aimcamp != data.actionData->attackcamp || own.aimpos != data.actionData->pos)
            continue;
        // An entry without an absolute HP needs no correction: applying the action's hurt and
        // then the counter's hurt already shows them in order.
        if (own.Hp == kHpRelative)
            return;
        counter.Hp = own.Hp;
        own.Hp = int64_t(uint64_t(own.Hp) - uint64_t(counter.hurtvaluse));
        return;
    }
}

BattleRecordPtr model_msg::parseBattleRecord(engine::CRecvMsg& msg, int64_t fightType, std::string des,
                                             RecordError* error) {
    auto record = std::make_shared<battleData>();
    record->fightType = fightType;
    record->describe = std::move(des);
    try {
        RecordReader(msg).read(*record);
    } catch (Failure& f) {
        if (error)
            *error = std::move(f.error);
        return nullptr;
    }
    return record;
}

} // namespace app
