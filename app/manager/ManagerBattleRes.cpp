/*
 * Plans, counts and loads the textures and animation files of one battle inning. InitBattleUseRes
 * takes the touch hold and either queues the request or passes it to run, which takes back the
 * previous plan's counts, builds the new plan in the dynamic pools, merges it into the lasting
 * counts, releases what fell to zero and starts the texture load. complete then restores the pixel
 * format, tells the caller and lets runWaiting start the next request. A global generation number,
 * raised by a reset or an abandoned load, makes late completions do nothing.
 */
#include "app/manager/ManagerBattleRes.h"

#include <memory>
#include <set>

#include "app/commonLib/GlobalEvent.h"
#include "app/commonLib/GlobalTouchControl.h"
#include "app/commonLib/resLoadLogic.h"
#include "app/commonLib/resReleaseLogicByFile.h"
#include "app/config/ResFrameConfig.h"
#include "app/config/textureConfig.h"
#include "app/manager/EffectConfig.h"
#include "app/manager/EffectResConfig.h"
#include "app/manager/ManagerHeroRes.h"
#include "app/public/SkillConfig.h"
#include "engine/animation/ArmatureDataManager.h"
#include "engine/base/Log.h"

namespace app {

namespace {

constexpr const char* kTag = "battleres";
// Added once per request in InitBattleUseRes and taken back once, in complete or abandonLoad. One
// loading and one waiting preload together hold 4.
constexpr int kTouchHolds = 2;
using GTC = GlobalTouchControl;

// Bumped by a reset, so that a load started before it completes into nothing.
uint64_t g_generation = 1;

// Held by pointer rather than as a plain static, so that a reset can destroy the table and the
// next use builds a fresh one.
std::unique_ptr<ManagerBattleResTable>& instance() {
    static std::unique_ptr<ManagerBattleResTable> m;
    return m;
}

// A name not yet in the pool starts from 0. A count that drops to 0 keeps its entry, and
// checkAndDestroyRes relies on finding it there.
void addTo(std::map<std::string, int>& pool, const std::string& name, int n) {
    pool[name] += n;
}

// Returns a pointer into the list passed in, so the list must outlive its use; an unknown action
// name gives null.
const std::string* actionClip(const FrameActionList& list, const std::string& action) {
    if (action == "entrance")
        return &list.entrance;
    if (action == "idle")
        return &list.idle;
    if (action == "shanbi")
        return &list.shanbi;
    if (action == "behit")
        return &list.behit;
    if (action == "skill_1")
        return &list.skill_1;
    if (action == "skill_2")
        return &list.skill_2;
    if (action == "die")
        return &list.die;
    if (action == "revive")
        return &list.revive;
    return nullptr;
}

} // namespace

// ---------------------------------------------------------------- counting

BattleResPlan ManagerBattleResTable::analysisActorActionRes(int64_t templateId, int camp,
                                                            const std::string& action) const {
    BattleResPlan plan;
    const std::string* clip = actionClip(ManagerHeroRes().getHeroArmature(templateId, camp), action);
    if (!clip || clip->empty()) {
        engine::logError(kTag, "hero ", templateId, " has no clip for the action ", action);
        return plan;
    }
    const EffectConfigRow* row = getEffectConfigById(*clip);
    if (!row) {
        engine::logError(kTag, "no effect row ", *clip, " (hero ", templateId, ", ", action,
                         "): nothing loaded for it");
        return plan;
    }
    for (const std::string& file : row->res) {
        // The animation file is counted before its resource row is looked up, so a file without a
        // row stays in the plan and just adds no textures.
        ++plan.armatures[file];
        const ResRecord* record = findResConfig(file);
        if (!record) {
            engine::logError(kTag, "no resource row for ", file, " (", *clip, "): its textures are not loaded");
            continue;
        }
        for (const std::string& texture : record->textures())
            ++plan.textures[texture];
    }
    return plan;
}

void ManagerBattleResTable::addDynamicRes(const BattleResPlan& plan, int operation) {
    for (const auto& [name, n] : plan.textures)
        addTo(dynamicLoadResPool, name, n * operation);
    for (const auto& [name, n] : plan.armatures)
        addTo(dynamicLoadArmaturePool, name, n * operation);
}

bool ManagerBattleResTable::analysisInviInningsRes(const battleData& record, int64_t inning, int operation) {
    const auto& innings = record.fightData.InningsData;
    // Innings are numbered from 1 in the record: inning 1 reads innings[0], and with three innings
    // both 0 and 4 are refused.
    if (inning < 1 || inning > int64_t(innings.size())) {
        engine::logError(kTag, "the record has no inning ", inning, ": nothing to load for it");
        return false;
    }
    // Team ids count from 1 as well, so team 2 reads side[1]. A team that is not there is logged
    // and skipped, while the other side and the bouts are still counted.
    auto countTeam = [&](const std::vector<BattleTeamData>& side, int64_t teamId, int camp) {
        if (teamId < 1 || teamId > int64_t(side.size())) {
            engine::logError(kTag, "inning ", inning, " names team ", teamId, " of camp ", camp,
                             ", which is not there");
            return;
        }
        for (const BattleActorData& actor : side[size_t(teamId - 1)].FirstList) {
            if (actor.actorID <= 0)
                continue;
            // Both clips are counted per starter, so two starters of the same hero and camp count
            // its idle files twice. Taking a plan away needs the same record and inning with
            // operation -1.
            for (const char* action : {"entrance", "idle"})
                addDynamicRes(analysisActorActionRes(actor.actorID, camp, action), operation);
        }
    };
    const unitInningsData& data = innings[size_t(inning - 1)];
    countTeam(record.attackcamp, data.AttackTeamId, 1);
    countTeam(record.defendcamp, data.DefendTeamId, -1);
    for (const unitBoutData& bout : data.boutData)
        analysisBoutRes(record, bout, operation);
    return true;
}

void ManagerBattleResTable::analysisBoutRes(const battleData& record, const unitBoutData& bout, int operation) {
    for (const UnitActionData& action : bout.actionData) {
        const int camp = action.attackcamp == kRecordAttackCamp ? 1 : -1;
        const int64_t templateId = analysisAimActor(record, action.pos, camp);
        // A template id of 0 drops only the caster's own clip; the further effects named for the
        // skill are still counted.
        addDynamicRes(analysisSkillIDRes(action.skillID, templateId, camp), operation);
    }
}

int64_t ManagerBattleResTable::analysisAimActor(const battleData& record, int64_t pos, int camp) {
    const auto& side = camp == 1 ? record.attackcamp : record.defendcamp;
    if (side.empty())
        return 0;
    for (const BattleActorData& a : side.front().FirstList)
        if (a.pos == pos)
            return a.actorID;
    return 0;
}

BattleResPlan ManagerBattleResTable::analysisSkillIDRes(int64_t skillId, int64_t templateId, int camp) const {
    BattleResPlan plan;
    const SkillRow* skill = GetSkill(int(skillId));
    if (!skill)
        return plan;
    const EffectResRow* row = getEffectResConfig(skill->CastingEffectID);
    if (!row) {
        // The same casting effect can turn up in many actions, so only the first miss of an id is
        // logged.
        if (noteMissingEffectRes(skill->CastingEffectID))
            engine::logInfo(kTag, "casting effect ", skill->CastingEffectID,
                            " has no EffectResConfig row: no resources for it");
        return plan;
    }
    if (templateId > 0 && !row->action.empty()) {
        // The clip's counts are added to the plan rather than assigned, because the effects below
        // may name the same files: a texture used once by the clip and once by an effect ends at
        // 2.
        BattleResPlan clip = analysisActorActionRes(templateId, camp, row->action);
        for (const auto& [k, n] : clip.textures)
            plan.textures[k] += n;
        for (const auto& [k, n] : clip.armatures)
            plan.armatures[k] += n;
    }
    for (const std::string& key : row->other) {
        const EffectConfigRow* effect = getEffectConfigById(std::string_view(key));
        if (!effect || effect->armature.empty()) {
            engine::logError(kTag, "no effect row ", key, " (casting effect ", skill->CastingEffectID,
                             "): nothing loaded for it");
            continue;
        }
        ++plan.armatures[effect->armature];
        const ResRecord* res = findResConfig(effect->armature);
        if (!res) {
            engine::logError(kTag, "no resource row for ", effect->armature, " (", key,
                             "): its textures are not loaded");
            continue;
        }
        for (const std::string& texture : res->textures())
            ++plan.textures[texture];
    }
    return plan;
}

void ManagerBattleResTable::AddBattleRes(const std::string& name, int n) {
    addTo(BattleRes, name, n);
}

void ManagerBattleResTable::AddBattleArmatureRes(const std::string& name, int n) {
    addTo(BattleArmaturePool, name, n);
}

// ---------------------------------------------------------------- the preload

void ManagerBattleResTable::handleLastTimeDynamicList() {
    // Takes the previous plan back out of the lasting counts without releasing anything. A texture
    // that only that plan used falls to 0 but keeps its entry, so the new plan can raise it again
    // before checkAndDestroyRes looks.
    for (const auto& [name, n] : dynamicLoadResPool)
        AddBattleRes(name, -n);
    dynamicLoadResPool.clear();
    for (const auto& [name, n] : dynamicLoadArmaturePool)
        AddBattleArmatureRes(name, -n);
    dynamicLoadArmaturePool.clear();
}

std::vector<std::string> ManagerBattleResTable::getLoadResListAndSaveRes() {
    std::vector<std::string> fresh;
    for (const auto& [name, n] : dynamicLoadResPool) {
        // Whether the name is new has to be asked before the add, since adding creates the entry.
        // An entry left at 0 by handleLastTimeDynamicList is not new.
        if (!BattleRes.count(name))
            fresh.push_back(name);
        AddBattleRes(name, n);
    }
    for (const auto& [name, n] : dynamicLoadArmaturePool) {
        if (!BattleArmaturePool.count(name))
            fresh.push_back(name);
        AddBattleArmatureRes(name, n);
    }
    return fresh;
}

// Must run after the new plan is merged. A texture both battles use once goes 1, 0, 1 and stays;
// one only the old battle used is still at 0 here and is released. Run before the merge, it would
// release the shared one too.
void ManagerBattleResTable::checkAndDestroyRes() {
    for (auto it = BattleRes.begin(); it != BattleRes.end();) {
        if (it->second > 0) {
            ++it;
            continue;
        }
        engine::logDebug(kTag, "released ", it->first);
        // The release reads the name from the entry, so it comes before the erase, which also
        // gives the iterator to go on with.
        release_textureAndplistByFileName(it->first);
        it = BattleRes.erase(it);
    }
    for (auto it = BattleArmaturePool.begin(); it != BattleArmaturePool.end();) {
        if (it->second > 0) {
            ++it;
            continue;
        }
        GLOBAL_ARMATURE_MANAGER()->removeArmatureFileInfo(it->first);
        it = BattleArmaturePool.erase(it);
    }
}

// Lists each texture of the current plan with a count above 0, also those already held from the
// battle before. Animation files are counted in their own pool but not put in this list.
void ManagerBattleResTable::LoadAllDynamicRes(Callback done) {
    std::vector<std::string> list;
    for (const auto& [name, n] : dynamicLoadResPool)
        if (n > 0)
            list.push_back(name);
    // With nothing to load, done runs at once, and the whole preload completes inside
    // InitBattleUseRes.
    if (list.empty()) {
        done();
        return;
    }
    engine::logInfo(kTag, "loading ", list.size(), " battle textures");
    ResLoad().setLoadList(std::move(list), Value(dynamicMark), resLoadLogic::LOAD_TYPE_IMAGES_AND_SHEETS);
    // The generation is copied when the load starts. done reaches the table through a raw this, so
    // the comparison is what keeps a late completion from touching a table that a reset has
    // destroyed.
    ResLoad().setCallback([done = std::move(done), generation = g_generation](const Value&) {
        if (generation == g_generation)
            done();
    });
    ResLoad().AsyncLoadResByQueue();
}

void ManagerBattleResTable::InitBattleUseRes(const BattleRecordPtr& record, int64_t inning, Callback callback) {
    // Taken before the queue test, so a waiting request has its own hold and run must not add
    // another.
    GLOBAL_TOUCH_CONTROL().TounchContrlScheduler(kTouchHolds, GTC::CONTROL_TYPE_FOREVER);
    // The loader holds one plan at a time: a preload asked for meanwhile waits its turn whole,
    // touches locked from now on.
    if (loading_ || draining_ || !waiting_.empty()) {
        engine::logInfo(kTag, "a battle preload is loading: the next one waits for it");
        waiting_.push_back({record, inning, std::move(callback)});
        return;
    }
    run(record, inning, std::move(callback));
}

// The order matters: the old plan leaves the counts before its pools are refilled, and the release
// comes after the merge. A null record leaves the pools empty, so the previous battle's resources
// are still released and the preload completes at once.
void ManagerBattleResTable::run(const BattleRecordPtr& record, int64_t inning, Callback callback) {
    loading_ = true;
    // RGBA4444 takes 2 bytes a pixel against 4 for RGBA8888, so a 1024 x 1024 texture needs 2 MB
    // instead of 4. It is the global default, which complete or abandonLoad sets back.
    setTextureDefaultPixelFormat(engine::PixelFormat::RGBA4444);
    handleLastTimeDynamicList();
    setCurrentDynamicMark(kBattleResMark);
    if (record)
        analysisInviInningsRes(*record, inning, 1);
    else
        engine::logError(kTag, "a battle preload without a battle record: nothing to load");
    getLoadResListAndSaveRes();
    checkAndDestroyRes();
    LoadAllDynamicRes([this, callback = std::move(callback)] { complete(callback); });
}

void ManagerBattleResTable::complete(const Callback& callback) {
    setTextureDefaultPixelFormat(engine::PixelFormat::RGBA8888);
    // Cleared before the callback, so that the callback may ask for another preload; that one runs
    // at once unless others wait or the queue is being drained.
    loading_ = false;
    // The callback may reset the table. The number is read beforehand so that runWaiting is not
    // called on a destroyed object.
    const uint64_t generation = g_generation;
    if (callback)
        callback();
    else
        dispatchGlobaleEvent("loadbattleres", "loadbattleres_finish");
    // Given back only after the callback, so touches stay locked while it works. If it starts
    // another preload, the holds go 2, 4, 2 and never reach 0 in between.
    GLOBAL_TOUCH_CONTROL().TounchContrlScheduler(-kTouchHolds, GTC::CONTROL_TYPE_FOREVER);
    if (generation == g_generation)
        runWaiting();
}

// Starts waiting preloads in the order they were asked for. One with nothing to load completes
// inside run, and its complete calls back in here; draining_ turns that call away and the loop
// takes the next, so a long queue does not nest. One that loads in the background leaves loading_
// set, which ends the loop until its own completion.
void ManagerBattleResTable::runWaiting() {
    if (draining_)
        return; // the loop below picks it up
    draining_ = true;
    while (!loading_ && !waiting_.empty()) {
        // Moved out and popped before it runs, because its callback may add to the queue.
        Waiting next = std::move(waiting_.front());
        waiting_.pop_front();
        const uint64_t generation = g_generation;
        run(next.record, next.inning, std::move(next.callback));
        if (generation != g_generation)
            return; // reset while it ran: this object is gone
    }
    draining_ = false;
}

void ManagerBattleResTable::abandonLoad() {
    if (!loading_)
        return;
    // Makes the load's later completion fail its generation check, so the abandoned preload's
    // callback is not called. Its counts stay, and the next preload takes them back as the
    // previous plan.
    ++g_generation;
    loading_ = false;
    setTextureDefaultPixelFormat(engine::PixelFormat::RGBA8888);
    // Given up by a time-out (which warns on its own) or by the battle's leaving (a logout, a newer
    // battle): neither is a fault of the load.
    engine::logInfo(kTag, "battle preload given up: the battle starts with what has loaded");
    GLOBAL_TOUCH_CONTROL().TounchContrlScheduler(-kTouchHolds, GTC::CONTROL_TYPE_FOREVER);
    runWaiting();
}

ManagerBattleResTable& ManagerBattleRes() {
    if (!instance())
        instance() = std::make_unique<ManagerBattleResTable>();
    return *instance();
}

void resetManagerBattleRes() {
    // Raised before the table is destroyed, so that a load still running finds another generation
    // and leaves the old table alone.
    ++g_generation;
    instance().reset();
}

} // namespace app
