#pragma once
// The battle resource preloader `ManagerBattleRes`: before a battle is shown it works out which
// textures and animation files one inning needs, keeps a reference count of each across battles,
// drops what the previous battle needed and this one does not, and loads this battle's textures
// one at a time in the background while touches are locked (the counted lock, +2 until the
// completion has been handled).
//
// What an inning needs: the entrance and idle clips of every starter of the inning's two teams,
// each clip's animation files (EffectConfig) and their textures (ResConfig), and for every action
// of the inning's bouts the skill's casting resources (EffectResConfig: the caster's skill clip
// and the files the effect spawns).
//
// The loader holds one plan at a time, so a preload asked for while one is loading waits for its
// completion and then runs whole, with its own lock and its own completion.
//
//   ManagerBattleRes().InitBattleUseRes(record, 1, [] { ... });   // completes exactly once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/models/battleData.h"

namespace app {

inline constexpr const char* kBattleResMark = "invibattle";

// What one part of a battle needs: name -> count, textures and animation files apart.
struct BattleResPlan {
    std::map<std::string, int> textures;
    std::map<std::string, int> armatures;
};

class ManagerBattleResTable {
public:
    using Callback = std::function<void()>;

    // Counts what `inning` of the record needs, releases what the previous preload alone needed,
    // loads the rest and then calls `callback`, or without one fires ("loadbattleres",
    // "loadbattleres_finish"). With nothing to load (or no record, or no such inning: logged) it
    // completes before it returns. Asked for while another preload is loading, it waits (touches
    // locked) for that one's completion and then runs.
    void InitBattleUseRes(const BattleRecordPtr& record, int64_t inning, Callback callback = {});

    // The plan of one action ("entrance", "idle", ...) of a hero template.
    BattleResPlan analysisActorActionRes(int64_t templateId, int camp, const std::string& action) const;
    // Adds count x operation (1 adds, -1 takes away) of every entry to the pools.
    void addDynamicRes(const BattleResPlan& plan, int operation);
    // The entrance and idle actions of every starter of the inning's attacking (camp 1) and
    // defending (camp -1) team, counted with `operation`. False (logged) for a missing inning.
    // Then the skills of every bout's actions (analysisBoutRes).
    bool analysisInviInningsRes(const battleData& record, int64_t inning, int operation);
    // The casting resources of every action of the bout, counted with `operation`.
    void analysisBoutRes(const battleData& record, const unitBoutData& bout, int operation);
    // The template id of the team-1 starter of the side standing at `pos`; 0 when none stands there.
    static int64_t analysisAimActor(const battleData& record, int64_t pos, int camp);
    // A skill's casting resources: the caster's clip and the further effects its casting effect
    // names in EffectResConfig. Nothing for a skill without row or an effect without entry (that
    // one logged once).
    BattleResPlan analysisSkillIDRes(int64_t skillId, int64_t templateId, int camp) const;

    void AddBattleRes(const std::string& name, int n);
    void AddBattleArmatureRes(const std::string& name, int n);

    // The steps of a preload, in order.
    void handleLastTimeDynamicList();
    void setCurrentDynamicMark(std::string label) { dynamicMark = std::move(label); }
    // Merges the pools into the reference counts; returns the names that were new there.
    std::vector<std::string> getLoadResListAndSaveRes();
    void checkAndDestroyRes();
    void LoadAllDynamicRes(Callback done);

    // A preload has started and not yet completed.
    bool isLoading() const { return loading_; }
    // Preloads waiting for the one loading.
    size_t waitingCount() const { return waiting_.size(); }
    // Gives up the preload in flight (the battle starts with what has loaded): its touch hold is
    // given back now, its later completion does nothing, and a preload waiting for it starts.
    // Nothing when none is in flight.
    void abandonLoad();

    std::map<std::string, int> BattleRes;               // texture -> reference count
    std::map<std::string, int> BattleArmaturePool;      // animation file -> reference count
    std::map<std::string, int> dynamicLoadResPool;      // the latest plan's textures
    std::map<std::string, int> dynamicLoadArmaturePool; // the latest plan's animation files
    std::string dynamicMark;

private:
    struct Waiting {
        BattleRecordPtr record;
        int64_t inning = 0;
        Callback callback;
    };
    void run(const BattleRecordPtr& record, int64_t inning, Callback callback);
    void complete(const Callback& callback);
    void runWaiting();
    bool loading_ = false;
    bool draining_ = false;
    std::deque<Waiting> waiting_;
};

ManagerBattleResTable& ManagerBattleRes();
// Forgets the counts and the preloads waiting; a load in flight completes without calling back
// (process reset, which resets the touch lock as well).
void resetManagerBattleRes();

} // namespace app
