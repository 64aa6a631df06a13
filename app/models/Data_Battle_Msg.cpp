/*
 * Carries battle records from a reply to the replay. analysisBattleData() has the parser read one
 * and offers it to the play queue; separately, an announcement on the bus reaches a listener made
 * in the constructor, which fires the event that starts the battlefield switch. The queue is two
 * counters over a slot map, and the look-ups read the record in the current slot, so after a reset
 * they find nothing until updateExecuteData() has moved past the empty slot 0.
 */
#include "app/models/Data_Battle_Msg.h"

#include "app/commonLib/GlobalEvent.h"
#include "app/commonLib/SaturatingMath.h"
#include "app/public/catalogues.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"

namespace app {
namespace {
constexpr const char* kTag = "battle";
} // namespace

model_msg::model_msg() {
    // The listeners are keyed by reply ids: the catalogue must have numbered them first.
    loadCatalogues();
    dispatcher_ = GLOBAL_EVENT_DISPTACHER();
    const std::pair<std::string, std::string> announcements[] = {
        {"netMsg", std::to_string(MSG_MS2C_WAR_HOOK_DATA)},
        {"netMsg", std::to_string(MSG_MS2C_WAR_BOSS_RESULT)},
        {"netMsg", "qiyu_result"},
        {"netMsg", "friendfight_result"},
        {"netMsg", "jjc_result"},
        {"net", "createBattlefieldLogic_jtz"},
    };
    // The lambdas hold `this`, so the ids are kept for the destructor to remove them; `name`, such
    // as netMsg_jjc_result, serves the log line alone.
    for (const auto& [module, event] : announcements) {
        listeners_.push_back(
            createGlobalEventListener(module, event, [this, name = module + "_" + event](engine::EventCustom& e) {
                const auto* payload = e.get<BattleRecordEvent>();
                if (!payload || !payload->record) {
                    engine::logError(kTag, name, " carries no battle record; no battle switch");
                    return;
                }
                createBattlefieldLogic(payload->record);
            }));
    }
}

model_msg::~model_msg() {
    // The listeners went with the Director if it is gone or was replaced.
    engine::Director* director = engine::Director::peek();
    // dispatcher_ is compared before it is used, because after a Director change it may point at a
    // destroyed object.
    if (!director || director->getEventDispatcher() != dispatcher_)
        return;
    for (engine::ListenerId id : listeners_)
        dispatcher_->removeEventListener(id);
}

model_msg::Analysis model_msg::analysisBattleData(engine::CRecvMsg& msg, int64_t fightType, std::string des) {
    Analysis out;
    out.record = parseBattleRecord(msg, fightType, std::move(des), &out.error);
    if (!out.record) {
        engine::logError(kTag, "battle record of ", msgName(msg.GetType()), " (", msg.GetType(), ") refused at ",
                         out.error.field, ": ", out.error.why);
        return out;
    }
    // With a full queue the record still comes back and the result tests true, so a caller that
    // depends on queueing must look at `queued` as well.
    out.queued = addExecuteFightData(out.record);
    return out;
}

// ---------------------------------------------------------------- queue

bool model_msg::addExecuteFightData(BattleRecordPtr record) {
    // After a reset the current index is 0 and QueueLen 1: the first record takes slot 1, and a
    // second is refused because 0 + 1 equals count. One updateExecuteData() makes slot 1 current,
    // and slot 2 can then be filled.
    if (currentEcecuteIndex + QueueLen == count) {
        engine::logWarn(kTag, "数据执行队列满了");
        return false;
    }
    ++count;
    dataList[count] = std::move(record);
    return true;
}

void model_msg::updateExecuteData() {
    // The erase needs the old index, so it comes first; on the first advance slot 0 is empty and
    // nothing is erased.
    dataList.erase(currentEcecuteIndex);
    ++currentEcecuteIndex;
}

BattleRecordPtr model_msg::getCurrentFightData() const {
    auto it = dataList.find(currentEcecuteIndex);
    if (it == dataList.end() || !it->second) {
        engine::logError(kTag, "战斗资料出错 ", currentEcecuteIndex);
        return nullptr;
    }
    return it->second;
}

// Neither counter moves, so a removed waiting record still takes up its place in the queue.
void model_msg::removeFightData(int64_t slot) {
    dataList.erase(slot);
}

void model_msg::ResetData() {
    dataList.clear();
    currentEcecuteIndex = 0;
    count = 0;
    QueueLen = 1;
    LoadInviData.reset();
    LoadInviHold = true;
}

// ---------------------------------------------------------------- look-ups

unitInningsData* model_msg::getCombatInningData(int64_t inning) const {
    // The raw pointer returned leads into the record, which the queue slot keeps alive once this
    // local share ends; do not hold it across updateExecuteData() or ResetData().
    BattleRecordPtr current = getCurrentFightData();
    return current ? current->inning(inning) : nullptr;
}

// Bouts count from 1: in a two-bout inning bout 2 is boutData[1], while bouts 0 and 3 give
// nothing.
unitBoutData* model_msg::getBoutData(int64_t inning, int64_t bout) const {
    unitInningsData* in = getCombatInningData(inning);
    if (!in || bout < 1 || bout > int64_t(in->boutData.size()))
        return nullptr;
    return &in->boutData[size_t(bout - 1)];
}

// ---------------------------------------------------------------- announcements

void model_msg::createBattlefieldLogic(const BattleRecordPtr& record) {
    GLOBAL_EVENT_DISPTACHER()->dispatchCustomEvent(createGlobaleEventName("battlefieldcut", "create"),
                                                   BattlefieldCutEvent{record});
}

// ---------------------------------------------------------------- the built-in test record

namespace {

BattleTeamData testTeam(std::initializer_list<int64_t> actors) {
    BattleTeamData team;
    team.formation = 1;
    int64_t pos = 1;
    for (int64_t id : actors)
        team.FirstList.push_back({id, 0, 0, pos++});
    return team;
}

UnitAimData testHit(int64_t camp, int64_t pos, int64_t hurt, int64_t hp, int64_t aimtype = 1) {
    UnitAimData t;
    t.aimcamp = camp;
    t.aimpos = pos;
    t.aimtype = aimtype;
    t.IsHurt = 1;
    t.hurtvaluse = hurt;
    t.Hp = hp;
    return t;
}

UnitActionData testAction(int64_t camp, int64_t pos, int64_t skill, std::vector<UnitAimData> targets) {
    UnitActionData a;
    a.attackcamp = camp;
    a.pos = pos;
    a.skillID = skill;
    a.HurtCount = int64_t(targets.size());
    a.HurtData = std::move(targets);
    // Pointers are taken once HurtData has its final contents, since growing the vector could move
    // the entries. The sweep in setTestData() hits for -400, -380 and -410 with one main target:
    // SumHurtHP is -1190, AimCount 1 and HurtCount 3.
    for (UnitAimData& t : a.HurtData) {
        if (t.aimtype == 1)
            a.AimData.push_back(&t);
        a.SumHurtHP = saturatingAdd(a.SumHurtHP, t.hurtvaluse);
    }
    a.AimCount = int64_t(a.AimData.size());
    return a;
}

} // namespace

void model_msg::setTestData(int64_t battleType, std::string des) {
    auto r = std::make_shared<battleData>();
    r->fightType = battleType;
    r->describe = std::move(des);
    r->attackcampactorCount = 1;
    r->attackcamp.push_back(testTeam({100004, 100005, 100104, 100106, 100142, 100111}));
    r->defendcampactorCount = 1;
    r->SumSegments = 1;
    r->defendcampactorMorale = 200;
    r->defendcamp.push_back(testTeam({100145, 100143, 100125, 100134, 100003, 100130}));

    unitInningsData& in = r->fightData.InningsData.emplace_back();
    r->fightData.InningsCount = 1;
    in.AttackTeamId = in.attackCampId = 1;
    in.DefendTeamId = in.defendCampId = 1;
    for (int64_t pos = 1; pos <= 6; ++pos) {
        in.AttackActor.push_back({pos, 2000, 2000});
        in.DefendActor.push_back({pos, 2000, 2000});
    }
    // Bout 1: both sides strike once; bout 2: a bleeding unit, a sweep and a heal.
    unitBoutData& first = in.boutData.emplace_back();
    first.actionData.push_back(testAction(1, 1, 10000401, {testHit(2, 1, -600, 1400)}));
    first.actionData.push_back(testAction(2, 1, 10014501, {testHit(1, 1, -350, 1650)}));
    first.actionCount = int64_t(first.actionData.size());

    // Growing boutData may move its elements, so `first` is finished before this and must not be
    // used after it.
    unitBoutData& second = in.boutData.emplace_back();
    BeforeBoutUnitData& bleeding = second.BeforeBoutData.emplace_back();
    bleeding.camp = 2;
    bleeding.pos = 1;
    bleeding.Hp = 1200;
    bleeding.count = 1;
    // Unit 1 of camp 2 stands at 1400 after bout 1; the bleed takes it to 1200, the sweep to 800
    // and the heal to 1300. A changed hurt needs the later Hp values changed with it.
    bleeding.buffData.push_back({2102, 0, 1, 2, 1, kExecuteBeforeBout, {{2, 1, -200, kHpRelative, 0, false}}});
    second.buffcount = 1;
    second.actionData.push_back(testAction(
        1, 5, 10014202, {testHit(2, 1, -400, 800), testHit(2, 2, -380, 1620, 2), testHit(2, 3, -410, 1590, 2)}));
    second.actionData.push_back(testAction(2, 5, 10000301, {testHit(2, 1, 500, 1300)}));
    second.actionCount = int64_t(second.actionData.size());
    in.boutCount = int64_t(in.boutData.size());

    r->ResultData.result = 0;
    r->ResultData.AttackSumHurt = 15000;
    r->ResultData.boutCount = 10;
    r->ResultData.nextprompt = "下场开始倒计时";
    r->ResultData.countdown = 10;
    r->AttackSumHurt = 15000;

    if (addExecuteFightData(r))
        msgDataAddExecuteLogic(r);
}

} // namespace app
