#include "app/views/battlefield/LostStart.h"

#include <algorithm>
#include <variant>

#include "app/commonLib/GlobalEvent.h"
#include "app/models/Data_Battle.h"
#include "app/models/Data_Battle_Onhook.h"
#include "app/models/player/model_user.h"
#include "app/net/LoginMsgs.h"
#include "app/net/SendArgs.h"
#include "app/net/SocketTcp.h"
#include "app/public/itemsCfg.h"
#include "app/public/msg_c2s.h"
#include "app/public/msg_s2c.h"
#include "app/views/UI_Manager.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"

namespace app {

namespace {
constexpr const char* kTag = "control_Battlefield";
using Event = std::pair<std::string, std::string>;

Event progressRead() {
    return {"onhook", "progress_read"};
}
Event arenaTargetsRead() {
    return {"netMsg", std::to_string(MSG_MS2C_PVP_TARGET_RE)};
}
Event encounterListRead() {
    return {"qiyu", "list_read"};
}
Event revengeListRead() {
    return {"netMsg", std::to_string(MSG_MS2C_OPEN_FUCHOU_LIST)};
}

int64_t silverNow() {
    return MAIN_PLAYER().getBaseAttr().getGold();
}
int64_t tokensNow() {
    return MAIN_PLAYER().getGoodsManager().getCount(eSTID_ShenJiangLing);
}

LostStartOutcome outcome(LostStartFate fate, std::string text = {}) {
    return {fate, std::move(text)};
}

// Whether the idle progress shows the level passed: a later level open, or its award box waiting.
bool levelPassed(int64_t key) {
    const model_onhook& onhook = Data_Battle_Onhook();
    return onhook.Open_Level > key || onhook.isShowAwardBox(key);
}

// A boss fight passes its level (the award box waits) or spends a challenge.
class BossJudge : public LostStartJudge {
public:
    explicit BossJudge(int64_t level)
        : level_(level), usedAtSend_(Data_Battle_Onhook().BossChallengeTime), passedAtSend_(levelPassed(level)) {}
    // The reconnect asks for the idle progress again by itself.
    std::optional<Event> askAgain() override { return progressRead(); }
    LostStartOutcome judge(bool heard) override {
        const bool spent = Data_Battle_Onhook().BossChallengeTime > usedAtSend_;
        if (heard && !passedAtSend_ && levelPassed(level_))
            return outcome(LostStartFate::Won, kLostBossStartWonText);
        if (heard)
            return spent ? outcome(LostStartFate::Lost, kLostBossStartLostText) : outcome(LostStartFate::NotFought);
        // The challenges come with the role data, the level only with the progress.
        return spent ? outcome(LostStartFate::Settled, kLostStartSettledText)
                     : outcome(LostStartFate::Unknown, kLostStartUnknownText);
    }

private:
    int64_t level_;
    int64_t usedAtSend_;
    bool passedAtSend_;
};

// An arena fight spends a challenge (the role data's count), and a win over a target ranked above
// takes that target's rank; a win over a target below leaves the rank as it was. What it brought
// (silver, tokens) comes with the role data and the items asked again.
class ArenaJudge : public LostStartJudge {
public:
    explicit ArenaJudge(int64_t target)
        : target_(target), usedAtSend_(MAIN_PLAYER().JJCManager.atttime), rankAtSend_(MAIN_PLAYER().JJCManager.rank),
          silverAtSend_(silverNow()), tokensAtSend_(tokensNow()) {}
    // The request the arena's entry makes: the own rank, then the targets.
    std::optional<Event> askAgain() override {
        msgwire::sendRequest(MSG_C2MS_PVP_GET_INFO, msgwire::NoFields{});
        return arenaTargetsRead();
    }
    LostStartOutcome judge(bool heard) override {
        model_JJCManager& jjc = MAIN_PLAYER().JJCManager;
        if (jjc.atttime <= usedAtSend_)
            return outcome(LostStartFate::NotFought);
        const std::string gains = lostStartGains(silverNow() - silverAtSend_, tokensNow() - tokensAtSend_);
        if (heard && jjc.rank < rankAtSend_) {
            jjc.AddLog(1);
            return outcome(LostStartFate::Won,
                           std::string(kLostArenaStartWonText) + ",排名升至" + std::to_string(jjc.rank) + gains);
        }
        if (heard && target_ < rankAtSend_) {
            jjc.AddLog(0);
            return outcome(LostStartFate::Lost, kLostArenaStartLostText + gains);
        }
        return outcome(LostStartFate::Settled, kLostArenaStartSettledText + gains);
    }
    // As at the fight's end: the battle view hides and the arena screen comes back, redrawn.
    void after() override {
        dispatchGlobaleEvent("battleshowlayer", "event_hide");
        dispatchGlobaleEvent("model_jjcManager", "unhide");
    }

private:
    int64_t target_;
    int64_t usedAtSend_;
    int64_t rankAtSend_;
    int64_t silverAtSend_;
    int64_t tokensAtSend_;
};

// An encounter or revenge fight removes its entry from its list, won or lost. Entries can be
// equal field for field, and the reconnect's login may add encounters: the fight shows as one
// entry fewer equal to the challenged one. A lost fight costs its price in silver, a won one
// brings its prize: silver lost tells a loss, silver gained a win; a prize of another kind, or a
// fight with no price, leaves only the fight's count.
class EncounterJudge : public LostStartJudge {
public:
    explicit EncounterJudge(const BattleRequest& r) : revenge_(r.mode == 2), silverAtSend_(silverNow()) {
        const model_marketManager& m = MAIN_PLAYER().marketManager;
        const size_t at = size_t(std::max<int64_t>(r.buykey, 1) - 1);
        // The entry the request was made for, else the one at its position as the list stands.
        if (revenge_ && r.revengeEntry)
            entry_ = *r.revengeEntry;
        else if (revenge_ && at < m.fuchou.size())
            entry_ = m.fuchou[at];
        else if (!revenge_ && r.encounterEntry)
            entry_ = *r.encounterEntry;
        else if (!revenge_ && at < m.qiyu.size())
            entry_ = m.qiyu[at];
        equalAtSend_ = equalNow();
    }
    std::optional<Event> askAgain() override {
        if (revenge_) {
            gameTcp().SendMessage(MSG_C2MS_OPEN_FUCHOU_LIST);
            return revengeListRead();
        }
        ++qiyurefresh; // a refresh: it opens no screen
        gameTcp().SendMessage(MSG_C2MS_OPEN_QIYU_LIST);
        return encounterListRead();
    }
    LostStartOutcome judge(bool heard) override {
        if (!heard || equalAtSend_ == 0)
            return outcome(LostStartFate::Unknown, kLostStartUnknownText);
        if (equalNow() >= equalAtSend_)
            return outcome(LostStartFate::NotFought);
        const int64_t silver = silverNow() - silverAtSend_;
        const std::string gains = lostStartGains(silver, 0);
        if (silver < 0)
            return outcome(LostStartFate::Lost, kLostEncounterStartLostText + gains);
        if (silver > 0)
            return outcome(LostStartFate::Won, kLostEncounterStartWonText + gains);
        return outcome(LostStartFate::Settled, kLostEncounterStartSettledText + gains);
    }

private:
    size_t equalNow() const {
        const model_marketManager& m = MAIN_PLAYER().marketManager;
        if (const auto* e = std::get_if<QiyuRecord>(&entry_))
            return size_t(std::count(m.qiyu.begin(), m.qiyu.end(), *e));
        if (const auto* e = std::get_if<FuchouRecord>(&entry_))
            return size_t(std::count(m.fuchou.begin(), m.fuchou.end(), *e));
        return 0;
    }
    bool revenge_;
    std::variant<std::monostate, QiyuRecord, FuchouRecord> entry_;
    size_t equalAtSend_ = 0;
    int64_t silverAtSend_;
};

// A city-war attack spends one of the day's attacks, which the reconnect's role data counts; who
// holds the seat after it is not asked for.
class CityWarJudge : public LostStartJudge {
public:
    CityWarJudge() : usedAtSend_(MAIN_PLAYER().getBaseAttr()._AtkTime) {}
    LostStartOutcome judge(bool) override {
        if (MAIN_PLAYER().getBaseAttr()._AtkTime <= usedAtSend_)
            return outcome(LostStartFate::NotFought);
        return outcome(LostStartFate::Settled, kLostStartSettledText);
    }

private:
    int64_t usedAtSend_;
};

// A friend duel changes nothing the client can ask for: whether the server fought it is unknown.
class FriendJudge : public LostStartJudge {
public:
    LostStartOutcome judge(bool) override { return outcome(LostStartFate::Unknown, kLostStartUnknownText); }
};
} // namespace

std::string lostStartGains(int64_t silver, int64_t tokens) {
    std::string out;
    auto part = [&](const char* name, int64_t n) {
        if (n == 0)
            return;
        out += out.empty() ? "," : "、";
        out += name;
        out += n > 0 ? "+" + std::to_string(n) : std::to_string(n);
    };
    part("银两", silver);
    part("神将令", tokens);
    return out;
}

std::unique_ptr<LostStartJudge> lostStartJudgeFor(const BattleRequest& r) {
    using B = model_battle;
    switch (r.battletype) {
    case B::CONST_BATTLE_TYPE_BOSS:
        return std::make_unique<BossJudge>(r.levelkey);
    case B::CONST_BATTLE_TYPE_JJC:
        return std::make_unique<ArenaJudge>(r.rank);
    case B::CONST_BATTLE_TYPE_QIYU:
        return std::make_unique<EncounterJudge>(r);
    case B::CONST_BATTLE_TYPE_JTZ:
        return std::make_unique<CityWarJudge>();
    case B::CONST_BATTLE_TYPE_FRIEND:
        return std::make_unique<FriendJudge>();
    default:
        return nullptr;
    }
}

const std::vector<std::pair<std::string, std::string>>& lostStartStateEvents() {
    static const std::vector<Event> events = {progressRead(), arenaTargetsRead(), encounterListRead(),
                                              revengeListRead()};
    return events;
}

// ---------------------------------------------------------------- the scheduler's part

bool control_battlefield::endStartLostWithTheLink() {
    if (!awaitsModeStart())
        return false;
    heldSend_ = false; // what ends the start sends what comes next
    cancelWatchdog();  // the judge's wait, not the watchdog, ends the start
    endLostStartWait();
    if (!lostJudge_) {
        refuseLostStart();
        return true;
    }
    const std::optional<Event> awaited = lostJudge_->askAgain();
    if (!awaited) {
        tellLostStart(true);
        return true;
    }
    // Until the state asked again has come (at most a watchdog's time) the scheduler stays closed.
    engine::logInfo(kTag, "the start of a battle of type ", CurrentExecuteData->battletype,
                    " awaited its record when the connection dropped: its fate is read from the state asked again");
    operateListen = 1;
    lostStartEvent_ = *awaited;
    lostStartAwaitsState_ = true;
    lostStartTimeout_ =
        GLOBAL_SCHEDULER()->scheduleOnce([this](float) { tellLostStart(false); }, this, float(kBattleWatchdogSeconds));
    return true;
}

void control_battlefield::lostStartStateRead(const std::string& module, const std::string& event) {
    if (lostStartAwaitsState_ && lostStartEvent_.first == module && lostStartEvent_.second == event)
        tellLostStart(true);
}

void control_battlefield::endLostStartWait() {
    if (lostStartTimeout_)
        GLOBAL_SCHEDULER()->unschedule(lostStartTimeout_);
    lostStartTimeout_ = 0;
    lostStartAwaitsState_ = false;
}

void control_battlefield::refuseLostStart() {
    engine::logInfo(kTag, "the start of a battle of type ", CurrentExecuteData ? CurrentExecuteData->battletype : 0,
                    " awaited its record when the connection dropped: it ends as a refused start, not sent again");
    UIManager::CreatePrompt_Bar(kBattleStartLostText);
    // The modes' refusal reactions and the scheduler's own (open again, the next request).
    dispatchGlobaleEvent("battlefield", "executebattle_fail");
}

void control_battlefield::tellLostStart(bool heard) {
    const bool timedOut = !heard && lostStartAwaitsState_;
    endLostStartWait();
    std::unique_ptr<LostStartJudge> judge = std::move(lostJudge_);
    if (!judge || !awaitsModeStart())
        return;
    if (timedOut)
        engine::logInfo(kTag, "the state asked again did not come within ", kBattleWatchdogSeconds,
                        " s: the lost start is judged on what is known");
    const LostStartOutcome told = judge->judge(heard);
    if (told.fate == LostStartFate::NotFought) {
        refuseLostStart();
    } else {
        engine::logInfo(kTag, "the lost start of a battle of type ", CurrentExecuteData->battletype,
                        " is told as: ", told.text);
        UIManager::CreatePrompt_Bar(told.text);
        if (told.fate == LostStartFate::Won)
            register_event_executebattle_fail(); // the scheduler's own part: open again, the next request
        else
            // A start that brought no win: the modes hear of it as of a refused one (the guide,
            // the friends screens), and the scheduler goes on.
            dispatchGlobaleEvent("battlefield", "executebattle_fail");
    }
    judge->after();
}

} // namespace app
