#pragma once
// The battle manager's replay steps: the pre-battle step (HP bars and passive buffs at the
// inning's start) and the before-bout step (each unit's before-bout buffs, one unit after
// another, then its recorded HP and death check). The battlefield flow adds the rest.
#include <cstdint>
#include <functional>
#include <memory>

#include "app/models/battleData.h"

namespace app {

struct IdleResultRecord;

class controller_PrewarBufExecute {
public:
    // Returns false (logged) when the inning is missing; the callback is then not called.
    bool setData(int64_t inning, std::function<void()> callback);
    std::function<void()> FinishCallback;
    unitInningsData* CurrentInningData = nullptr;
};

class controller_BoutBufExecute : public std::enable_shared_from_this<controller_BoutBufExecute> {
public:
    bool setData(int64_t inning, int64_t bout, std::function<void()> callback);
    std::function<void()> FinishCallback;
    unitBoutData* boutData = nullptr;
    std::vector<BeforeBoutUnitData>* executeBufData = nullptr;
    size_t executeCount = 0, executeIndex = 0;

private:
    void ExecuteBufData();
};

class ManagerBattleTable {
public:
    static constexpr int CONST_COMBAT_ORDER = 200;
    std::shared_ptr<controller_PrewarBufExecute> CreatePrewarExecuteLogic(int64_t inning,
                                                                          std::function<void()> callback) const;
    std::shared_ptr<controller_BoutBufExecute> CreateBoutBufExecuteLogic(int64_t inning, int64_t bout,
                                                                         std::function<void()> callback) const;
    // The battlefield flow (ManagerBattle_flow.cpp).
    // The award popup of a won fight on the notice layer; nothing for a lost one.
    void CreateFightResultAward(const BattleResultData& data) const;
    // The fight summary of the offline result the login brought (none, or no fights: nothing).
    void CreateOffLineBattleResult() const;
    // The fight summary of a quick combat.
    void CreateQuickFightResult(const IdleResultRecord& data) const;
};

// Loads the battlefield: the actor manager, the battle view manager, the replay, the HUD, the
// mode controllers, the request scheduler and the battle switch, in that order, and binds the
// replay's pre-battle hooks to the scheduler and the HUD.
void loadManagerBattle();
// Forgets what loadManagerBattle made (process reset).
void resetManagerBattleFlow();

ManagerBattleTable& ManagerBattle();

} // namespace app
