/*
 * Carries one fight outside the idle battle from its request to its end screen. Each controller
 * listens for global events under its own prefix; the base constructor subscribes and passes them
 * to virtual handlers, so a mode overrides only what differs. The request handler starts the fight
 * or refuses it, a later initialize event sets LogicState to 1 and goes through the shared
 * startReplay, and the over event acts only while LogicState is nonzero and clears it, so a
 * repeated end does nothing. One list owns the controllers: loadBattleModes fills it and
 * resetBattleModes destroys it.
 */
#include "app/views/battlefield/control_BattleModes.h"

#include <span>

#include "app/commonLib/GlobalEvent.h"
#include "app/manager/ManagerBattle.h"
#include "app/models/Data_Battle.h"
#include "app/models/player/model_user.h"
#include "app/net/ArenaMsgs.h"
#include "app/net/ModeBattleMsgs.h"
#include "app/net/ModeBattleReplies.h"
#include "app/net/SendArgs.h"
#include "app/net/SocketTcp.h"
#include "app/net/WarMsgs.h"
#include "app/public/msg_c2s.h"
#include "app/views/battlefield/BattleSession.h"
#include "app/views/battlefield/battleshowLayer.h"
#include "app/views/battlefield/control_Battlefield.h"
#include "app/views/battlefield/control_Combat.h"
#include "app/views/battlefield/control_zhandouui.h"
#include "engine/base/Log.h"
#include "engine/core/Action.h"
#include "engine/core/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Button.h"

namespace app {

namespace {
constexpr const char* kTag = "battlemode";
std::vector<std::unique_ptr<control_ModeSystem>>* g_modes = nullptr;
// Borrowed pointer into g_modes: it is set and cleared together with that list and must not be
// deleted by itself.
control_BossSystem* g_boss = nullptr;

int64_t teamIndex() {
    return MAIN_PLAYER().getTeamManager().getCurSelTeamIdx();
}

void hideView() {
    dispatchGlobaleEvent("battleshowlayer", "event_hide");
}

const BattleResultData* resultOf(engine::EventCustom& e) {
    return e.get<BattleResultData>();
}
} // namespace

// ---------------------------------------------------------------- the family

control_ModeSystem::control_ModeSystem(std::string prefix, int64_t battleType)
    : prefix_(std::move(prefix)), battleType_(battleType) {
    // Each id is kept because the callbacks capture this: the destructor has to remove them, or a
    // later event would call into a deleted controller.
    auto on = [this](const char* event, GlobalEventCallback fn) {
        listeners_.push_back(createGlobalEventListener(prefix_, event, std::move(fn)));
    };
    on("execute_request_msg", [this](engine::EventCustom& e) { onRequest(usedata(e)); });
    on("initialize", [this](engine::EventCustom&) { onInitialize(); });
    on("create", [this](engine::EventCustom&) { onCreate(); });
    on("over", [this](engine::EventCustom& e) { onOver(e); });
}

control_ModeSystem::~control_ModeSystem() {
    for (engine::ListenerId id : listeners_)
        GLOBAL_EVENT_DISPTACHER()->removeEventListener(id);
}

void control_ModeSystem::exitAction() {
    hideView();
}

void control_ModeSystem::onInitialize() {
    LogicState = 1;
    boss_CloseButton = Control_BattleUI().CreateBattleUI_exit([this] { exitAction(); });
    onCreate();
}

void control_ModeSystem::onCreate() {
    startReplay(boss_CloseButton.get());
}

// The order matters: an old battle is left first, the type is set and the switched record taken
// over, and only then does the combat get event_initialize, so that it starts on the new record.
// The entrance is planned last.
void control_ModeSystem::startReplay(engine::Node* on) {
    control_combat& combat = control_Combat();
    if (combat.getState() != "none") {
        engine::logWarn(kTag, prefix_, ": the replay still holds a battle in ", combat.getState(),
                        "; it is left first");
        combat.doEvent("event_exit_battle");
    }
    // The test battle returns false here and so keeps the pause point across its replays; in the
    // other modes a point left by an earlier fight is overwritten.
    if (clearsPausePoint())
        combat.setPauseInfo(-1, -1, -1);
    Data_Battle().setBattlefieldType(battleType_);
    Data_Battle_Msg().updateExecuteData();
    dispatchGlobaleEvent("battleshowlayer", "event_cut", Value::list({Value(2)}));
    const std::optional<std::string> des = description();
    combat.doEvent("event_initialize", des ? Value(*des) : Value());
    if (!on) {
        engine::logError(kTag, prefix_, ": no exit button to time the entrance on; it starts at once");
        combat.doEvent("event_entrance");
        return;
    }
    // The battle can be left, and another begun, during the delay. With 7 noted here and 8 found
    // when the delay ends, the callback does nothing; the state test likewise stops an entrance
    // for a battle no longer in CONST_STATE_INVI.
    const uint64_t generation = battleGeneration();
    on->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kEntranceDelaySeconds), engine::CallFunc::create([generation, prefix = prefix_] {
             control_combat& c = control_Combat();
             if (generation != battleGeneration() || c.getState() != control_combat::CONST_STATE_INVI) {
                 engine::logInfo(kTag, prefix, ": its battle was left; no entrance");
                 return;
             }
             c.doEvent("event_entrance");
         })}));
}

void control_ModeSystem::onOver(engine::EventCustom&) {
    if (LogicState == 0)
        return;
    LogicState = 0;
}

// ---------------------------------------------------------------- boss

// A boss challenge that never reaches its award popup tells the guide. A lost fight lets go of
// the fight's step that holds the screen; a start that did not happen (no level row, refused by
// the server) shows the challenge's step again, so that the guide goes on from there.
namespace {
void reportBossFailed() {
    dispatchGlobaleEvent("newbieguide", "reaction", Value::list({Value("战斗"), Value("challengeboss_failed")}));
}
void reportBossRefused() {
    dispatchGlobaleEvent("newbieguide", "reaction", Value::list({Value("战斗"), Value("challengeboss_refused")}));
}
} // namespace

control_BossSystem::control_BossSystem() : control_ModeSystem("challengeboss", model_battle::CONST_BATTLE_TYPE_BOSS) {
    listeners_.push_back(createGlobalEventListener("battlefield", "executebattle_fail",
                                                   [](engine::EventCustom&) { reportBossRefused(); }));
}

void control_BossSystem::onRequest(const Value& payload) {
    const int64_t key = payload.get(1).asInt(0);
    // The key is 64 bits wide and the table lookup takes an int. Without the range test 4294967297
    // would be cut to 1 and start level 1; with it the key counts as having no row. A missing key
    // reads as 0.
    const WarLevelRow* row = key >= INT32_MIN && key <= INT32_MAX ? GetWarlevel(int(key)) : nullptr;
    if (!row) {
        engine::logError(kTag, "boss challenge of level ", key, ": the level table has no row; nothing sent");
        modebattle::reportFailedStart();
        reportBossRefused();
        return;
    }
    // A copy of the row, kept because description() needs the level's name when the replay starts,
    // after this request has returned.
    challengLevel = *row;
    msgwire::sendRequest(MSG_C2MS_WAR_BOSS_BEGIN, msgwire::C2MS_WarBossBegin{row->Key, teamIndex()});
}

std::optional<std::string> control_BossSystem::description() const {
    if (!challengLevel)
        return std::nullopt;
    return challengLevel->name + "BOSS";
}

void control_BossSystem::onOver(engine::EventCustom& e) {
    if (LogicState == 0)
        return;
    LogicState = 0;
    const BattleResultData* data = resultOf(e);
    // A result brings the award popup whether the fight was won or lost. Result 0 also reports the
    // failure, and so does an end without data, which has no popup; result 1 gives the popup
    // alone.
    if (data)
        ManagerBattle().CreateFightResultAward(*data);
    if (!data || data->result == 0)
        reportBossFailed();
}

// ---------------------------------------------------------------- friend duel

control_FriendSystem::control_FriendSystem()
    : control_ModeSystem("friendsfight", model_battle::CONST_BATTLE_TYPE_FRIEND) {
    // The failure event is shared by the modes, so awaiting_ decides whether it concerns a duel;
    // otherwise another battle's refusal would bring up the friends screens.
    listeners_.push_back(createGlobalEventListener("battlefield", "executebattle_fail", [this](engine::EventCustom&) {
        if (awaiting_)
            giveUp("refused");
    }));
}

control_FriendSystem::~control_FriendSystem() {
    if (engine::Director::peek())
        GLOBAL_SCHEDULER()->unscheduleAllForTarget(this);
}

// awaiting_ and the timeout are set before the message goes out, so a failure reported during the
// send finds them in place. A second request drops the first timer and gets the full waiting time
// again.
void control_FriendSystem::onRequest(const Value& payload) {
    awaiting_ = true;
    GLOBAL_SCHEDULER()->unscheduleAllForTarget(this);
    GLOBAL_SCHEDULER()->scheduleOnce(
        [this](float) {
            if (awaiting_)
                giveUp("no answer in time");
        },
        this, float(kBattleWatchdogSeconds));
    msgwire::sendRequest(MSG_C2MS_FRIEND_COMBAT,
                         msgwire::Msg_C2MS_FRIEND_COMBAT{payload.get(1).asText(""), payload.get(2).asInt(0)});
}

// The start has come. The wait ends before the base starts the replay, or the timeout would hide a
// duel that is playing.
void control_FriendSystem::onInitialize() {
    awaiting_ = false;
    GLOBAL_SCHEDULER()->unscheduleAllForTarget(this);
    control_ModeSystem::onInitialize();
}

void control_FriendSystem::giveUp(const char* why) {
    awaiting_ = false;
    GLOBAL_SCHEDULER()->unscheduleAllForTarget(this);
    engine::logInfo("battlefield", "friend duel not started (", why, "): the friends screens come back");
    hideView();
    dispatchGlobaleEvent("model_friendsManager", "unhide");
}

void control_FriendSystem::exitAction() {
    hideView();
    dispatchGlobaleEvent("model_friendsManager", "unhide");
}

void control_FriendSystem::onOver(engine::EventCustom&) {
    if (LogicState == 0)
        return;
    LogicState = 0;
    hideView();
    dispatchGlobaleEvent("model_friendsManager", "unhide");
}

// ---------------------------------------------------------------- arena

control_JJCSystem::control_JJCSystem() : control_ModeSystem("jjc", model_battle::CONST_BATTLE_TYPE_JJC) {}

void control_JJCSystem::onRequest(const Value& payload) {
    msgwire::sendRequest(MSG_C2MS_PVP_BEGIN, msgwire::C2MS_PvpBegin{payload.get(1).asInt(0), payload.get(2).asInt(0)});
}

void control_JJCSystem::exitAction() {
    hideView();
    dispatchGlobaleEvent("model_jjcManager", "destory");
}

void control_JJCSystem::onOver(engine::EventCustom&) {
    if (LogicState == 0)
        return;
    LogicState = 0;
    hideView();
    dispatchGlobaleEvent("model_jjcManager", "unhide");
}

// ---------------------------------------------------------------- guild war

control_JuntuanSystem::control_JuntuanSystem() : control_ModeSystem("juntuan", model_battle::CONST_BATTLE_TYPE_JTZ) {}

// Turns the table under sendData into message arguments, text as text and anything else as an
// integer: entries 7 and 4 become the arguments 7, 4. A payload without such a table sends the
// message with no arguments.
void control_JuntuanSystem::onRequest(const Value& payload) {
    const Value list = payload.get("sendData");
    std::vector<SendArg> args;
    for (size_t i = 1; list.isTable() && i <= list.size(); ++i) {
        const Value v = list.get(Value(double(i)));
        if (v.isText())
            args.emplace_back(v.asText());
        else
            args.emplace_back(v.asInt(0));
    }
    gameTcp().SendMessage(MSG_C2MS_MAPWAR_ATTACK, std::span<const SendArg>(args));
}

void control_JuntuanSystem::onInitialize() {
    dispatchGlobaleEvent("control_JuntuanSystem", "initialize");
    control_ModeSystem::onInitialize();
}

void control_JuntuanSystem::exitAction() {
    dispatchGlobaleEvent("control_JuntuanSystem", "exitClicked");
    hideView();
}

// Announces the end while the view is still up, then hides the view, then shows the award, so the
// popup is created after the hide. Without result data the fight ends with no popup.
void control_JuntuanSystem::onOver(engine::EventCustom& e) {
    if (LogicState == 0)
        return;
    dispatchGlobaleEvent("control_JuntuanSystem", "battle_over");
    LogicState = 0;
    hideView();
    const BattleResultData* data = resultOf(e);
    if (!data)
        return;
    engine::logInfo(kTag, "guild war result: result ", data->result, " score ", data->score, " AttackSumHurt ",
                    data->AttackSumHurt, " sumBout ", data->sumBout, " boutCount ", data->boutCount, " drops ",
                    data->dropout.size(), " des ", data->des.value_or(""));
    ManagerBattle().CreateFightResultAward(*data);
}

// ---------------------------------------------------------------- encounter

control_QiyuSystem::control_QiyuSystem() : control_ModeSystem("qiyu", model_battle::CONST_BATTLE_TYPE_QIYU) {}

// Encounter (1) and revenge (2) share one body and differ in the message that carries it. Any
// other mode has no message to send, so it is reported as a failed start instead of leaving a
// reply to be waited for.
void control_QiyuSystem::onRequest(const Value& payload) {
    const int64_t mode = payload.get(1).asInt(0);
    msgwire::EncounterOperation op;
    op.buykey = payload.get(2).asInt(0);
    op.operkey = payload.get(3).asInt(0);
    op.teamdex = payload.get(4).asInt(0);
    if (mode == 1)
        msgwire::sendRequest(MSG_C2MS_OPERATION_QIYU, msgwire::Msg_C2MS_OPERATION_QIYU{op});
    else if (mode == 2)
        msgwire::sendRequest(MSG_C2MS_OPERATION_FUCHOU, msgwire::Msg_C2MS_OPERATION_FUCHOU{op});
    else {
        engine::logError(kTag, "encounter request of mode ", mode, ": neither encounter nor revenge; nothing sent");
        modebattle::reportFailedStart();
    }
}

// ---------------------------------------------------------------- test battle

control_testSystem::control_testSystem()
    : control_ModeSystem("testbattlefield", model_battle::CONST_BATTLE_TYPE_test) {}

// Nothing goes to the server: the test record is put into the battle data here, which is why the
// scheduler does not wait for this type.
void control_testSystem::onRequest(const Value&) {
    Data_Battle_Msg().setTestData(model_battle::CONST_BATTLE_TYPE_test, "测试战场资料");
}

void control_testSystem::onInitialize() {
    LogicState = 1;
    if (boss_CloseButton)
        boss_CloseButton->removeFromParent();
    boss_CloseButton = engine::LayoutLoader::getInstance()->createNode(kHudCloseLayout);
    // An empty node stands in for a layout that fails to load: there is no button to click, but
    // startReplay still has a node to time the entrance on.
    if (!boss_CloseButton)
        boss_CloseButton = engine::Node::create();
    const engine::Size s = engine::Director::getInstance()->getVisibleSize();
    // For a visible size of 960 by 640 this gives (430, -270), which is 50 in from the right and
    // bottom edges when the parent's origin is the screen centre.
    boss_CloseButton->setPosition(s.width / 2 - 50, -s.height / 2 + 50);
    if (auto* b = dynamic_cast<engine::ui::Button*>(boss_CloseButton->findByName("close")))
        b->addClickEventListener([](engine::ui::Widget*) { hideView(); });
    addBattleShowObject(boss_CloseButton, 4, 1);
    boss_CloseButton->setVisible(false);
    onCreate();
}

void control_testSystem::onCreate() {
    if (boss_CloseButton)
        boss_CloseButton->setVisible(true);
    startReplay(boss_CloseButton.get());
}

void control_testSystem::onOver(engine::EventCustom&) {
    if (LogicState == 0)
        return;
    LogicState = 0;
    if (boss_CloseButton)
        boss_CloseButton->removeFromParent();
    // After this a create event without a new initialize passes null to startReplay, and the
    // entrance then starts at once.
    boss_CloseButton.reset();
    dispatchGlobaleEvent("onhook", "recover");
}

// ---------------------------------------------------------------- module

control_BossSystem& Control_BossSystem() {
    if (!g_boss)
        loadBattleModes();
    return *g_boss;
}

// A second call must do nothing: two sets of controllers would each answer the same events and
// send a start twice.
void loadBattleModes() {
    if (g_modes)
        return;
    g_modes = new std::vector<std::unique_ptr<control_ModeSystem>>();
    auto boss = std::make_unique<control_BossSystem>();
    g_boss = boss.get();
    g_modes->push_back(std::move(boss));
    g_modes->push_back(std::make_unique<control_testSystem>());
    g_modes->push_back(std::make_unique<control_QiyuSystem>());
    g_modes->push_back(std::make_unique<control_FriendSystem>());
    g_modes->push_back(std::make_unique<control_JJCSystem>());
    g_modes->push_back(std::make_unique<control_JuntuanSystem>());
}

// Deleting the list runs each controller's destructor, which unsubscribes it. g_boss is cleared as
// well, or Control_BossSystem would return a deleted object.
void resetBattleModes() {
    delete g_modes;
    g_modes = nullptr;
    g_boss = nullptr;
}

bool areBattleModesLoaded() {
    return g_modes != nullptr;
}

control_ModeSystem* battleMode(const std::string& prefix) {
    if (!g_modes)
        return nullptr;
    for (auto& m : *g_modes)
        if (m->prefix() == prefix)
            return m.get();
    return nullptr;
}

} // namespace app
