/*
 * Runs the idle battle and its bottom bar from global events: the constructor registers the
 * listeners, and their handlers update the bar, send requests or drive control_Combat. A record
 * travels from the play queue into the idle model, gets its pause point and walks in after a short
 * delay, until it ends or handOver ends it early. The bar and its cards exist only after
 * initialize, so handlers that touch them check for them first. OnhookLogicState decides whether a
 * finished record asks for the next one.
 */
#include "app/views/battlefield/control_OnhookSystem.h"

#include <utility>

#include "app/commonLib/GlobalEvent.h"
#include "app/manager/ManagerBattle.h"
#include "app/models/Data_Battle.h"
#include "app/models/player/model_user.h"
#include "app/net/LoginMsgs.h"
#include "app/net/SendArgs.h"
#include "app/public/VipConfig.h"
#include "app/public/WarCfg.h"
#include "app/public/catalogues.h"
#include "app/views/UI_Manager.h"
#include "app/views/battlefield/BattleSession.h"
#include "app/views/battlefield/battleshowLayer.h"
#include "app/views/battlefield/control_Battlefield.h"
#include "app/views/battlefield/control_Combat.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"

namespace app {

namespace {
constexpr const char* kTag = "onhook";
control_OnhookSystem* g_onhook = nullptr;

void guideReaction(const char* screen, const char* action) {
    dispatchGlobaleEvent("newbieguide", "reaction", Value::list({Value(screen), Value(action)}));
}

// The level key of a {key} payload; none (logged) when the payload holds no whole number.
std::optional<int64_t> keyOf(engine::EventCustom& e, const char* event) {
    const Value v = usedata(e).get(1);
    if (!v.isNumber()) {
        engine::logError(kTag, "(\"onhook\", \"", event, "\") without a level key: nothing changes");
        return std::nullopt;
    }
    return v.asInt(0);
}

// The range is checked before the cast because GetWarlevel is given an int. A key of 4294967297
// would otherwise narrow to 1 and find the row of a different level.
const WarLevelRow* rowOf(int64_t key) {
    return key >= 1 && key <= INT32_MAX ? GetWarlevel(int(key)) : nullptr;
}
} // namespace

control_OnhookSystem::control_OnhookSystem() : rng_(std::random_device{}()) {
    loadCatalogues();
    // Each id is kept because the callbacks that capture this must be removed before the
    // controller is gone.
    auto on = [this](const std::string& module, const std::string& event, GlobalEventCallback fn) {
        listeners_.push_back(createGlobalEventListener(module, event, std::move(fn)));
    };
    auto onhook = [&](const char* event, GlobalEventCallback fn) { on("onhook", event, std::move(fn)); };
    onhook("initialize", [this](engine::EventCustom&) { initialize(); });
    onhook("create", [this](engine::EventCustom&) { create(); });
    onhook("execute_request_msg", [](engine::EventCustom&) { Data_Battle_Onhook().requestOnhook_Msg(); });
    onhook("infoupdata", [this](engine::EventCustom&) { infoupdata(); });
    onhook("data_cut", [this](engine::EventCustom& e) {
        if (auto key = keyOf(e, "data_cut"))
            dataCut(*key);
    });
    onhook("addlevel", [this](engine::EventCustom& e) {
        if (auto key = keyOf(e, "addlevel"))
            addLevel(*key);
    });
    onhook("ui_operation_level", [this](engine::EventCustom&) { toggleLevelList(); });
    onhook("closeonhook", [this](engine::EventCustom&) { closeOnhook(); });
    onhook("getaward", [](engine::EventCustom& e) {
        if (auto key = keyOf(e, "getaward"))
            msgwire::sendRequest(MSG_C2MS_WAR_GET_REWARD, msgwire::IntRequest{*key});
    });
    for (const char* event : {"getaward_result", "award_changed"})
        onhook(event, [this, event](engine::EventCustom& e) {
            auto key = keyOf(e, event);
            if (!key)
                return;
            if (OnhookLevelCardPtr card = cardOf(*key))
                card->refresh();
            // A chest claimed or gone has left its card: its guide key goes with it.
            if (UI_Bottom)
                UI_Bottom->updateGuidePos();
        });
    onhook("create_info", [this](engine::EventCustom&) { placePopup(createOnhookInfoPopup()); });
    onhook("create_quickcombat", [this](engine::EventCustom&) { createQuickCombat(); });
    onhook("msg_quickcombat", [this](engine::EventCustom& e) {
        const Value v = usedata(e).get(1);
        if (!v.isNumber() || (v.asInt(-1) != 0 && v.asInt(-1) != 1)) {
            engine::logError(kTag, "quick combat of an unknown payment type: nothing sent");
            return;
        }
        msgwire::sendRequest(MSG_C2MS_WAR_QUICK_COMBAT, msgwire::IntRequest{v.asInt(0)});
        // The count at the send is what afterReconnect compares with, so it is recorded now; by
        // then the role data may have moved on.
        quickAwaited_ = QuickAwaited{v.asInt(0), Data_Battle_Onhook().QuickFightTime};
    });
    on("resumeconnect", "succes", [this](engine::EventCustom&) { afterReconnect(); });
    onhook("msg_quickcombat_result", [this](engine::EventCustom& e) {
        // Cleared before the summary is checked: even a result that cannot be shown has arrived,
        // and a later reconnect must not report it as lost.
        quickAwaited_.reset();
        const auto* record = e.get<IdleResultRecord>();
        if (!record) {
            engine::logError(kTag, "a quick-combat result without its summary: nothing shown");
            return;
        }
        ManagerBattle().CreateQuickFightResult(*record);
    });
    onhook("create_rush_result", [](engine::EventCustom& e) {
        const auto* result = e.get<BattleResultData>();
        if (!result) {
            engine::logError(kTag, "a sweep result without its result data: nothing shown");
            return;
        }
        ManagerBattle().CreateFightResultAward(*result);
    });
    onhook("create_sell", [this](engine::EventCustom&) { placePopup(createOnhookSellPopup()); });
    onhook("recover", [this](engine::EventCustom&) {
        OnhookLogicState = 1;
        event_show();
        Data_Battle_Onhook().requestOnhook_Msg();
    });
    // After a hand-over the state is 2, so a record that ends then asks for no successor until the
    // state is 1 again.
    onhook("executeover", [this](engine::EventCustom&) {
        if (OnhookLogicState == 1)
            Data_Battle_Onhook().requestOnhook_Msg();
    });
    onhook("stop", [this](engine::EventCustom& e) { handOver(usedata(e).get(1).asText(""), true); });
    onhook("hide", [this](engine::EventCustom&) { event_hide(); });
    onhook("show", [this](engine::EventCustom&) { event_show(); });

    on("controler_mainpage_zhanyi1_layer", "zhanyi_touched", [this](engine::EventCustom&) { watch(); });
    on("battlefield", "cut", [this](engine::EventCustom& e) { handOver(usedata(e).get(1).asText(""), false); });
    on("netMsg", std::to_string(MSG_MS2C_VIP_BASE_INFO_CHANGE), [this](engine::EventCustom&) { vipChanged(); });
    on("newbieguide", "updatapos", [this](engine::EventCustom&) {
        if (UI_Bottom)
            UI_Bottom->updateGuidePos();
    });
}

control_OnhookSystem::~control_OnhookSystem() {
    for (engine::ListenerId id : listeners_)
        GLOBAL_EVENT_DISPTACHER()->removeEventListener(id);
}

// Also drops a draw set by setPauseDraw, which would otherwise bypass the generator. The same seed
// then repeats the same sequence of draws.
void control_OnhookSystem::seedPauseDraw(uint64_t seed) {
    rng_.seed(seed);
    draw_ = nullptr;
}

// Needs lo <= hi, which onhookDataLogicHandle ensures by checking each count first. A substituted
// draw is clamped into the range: for [1, 3] an answer of 9 becomes 3, so it cannot point past the
// record's data.
int64_t control_OnhookSystem::draw(int64_t lo, int64_t hi) {
    if (draw_) {
        const int64_t v = draw_(lo, hi);
        return std::clamp(v, lo, hi);
    }
    return std::uniform_int_distribution<int64_t>(lo, hi)(rng_);
}

// Uses find, not operator[], which would insert a null card that refreshOnhookUI would then
// dereference.
OnhookLevelCardPtr control_OnhookSystem::cardOf(int64_t key) const {
    auto it = ShowLevelList.find(key);
    return it == ShowLevelList.end() ? nullptr : it->second;
}

// ---------------------------------------------------------------- the bar

void control_OnhookSystem::initialize() {
    if (UI_Bottom)
        return;
    OnhookBottomBarPtr bar = createOnhookBottomBar();
    if (!bar || !bar->view())
        return; // the factory said why
    UI_Bottom = bar;
    const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
    // Positions count from the screen centre, so this is the middle of the lower edge: y is -360
    // on a screen 720 high.
    bar->view()->setPosition(0, -screen.height / 2);
    infoupdata();
    const model_onhook& model = Data_Battle_Onhook();
    // Only levels with a row get a card, so a huge newest level from the server costs nothing.
    for (const auto& [key, row] : WarConfig()) {
        if (key < 1 || key > model.Open_Level)
            continue;
        OnhookLevelCardPtr card = bar->addLevelItem(row);
        // Null cards are kept out of the map, because refreshOnhookUI calls refresh on its entries
        // without a check.
        if (!card)
            continue;
        ShowLevelList[key] = card;
        // A borrowed pointer: the map entry keeps the card alive, so OnhookLevelItem has to be
        // cleared together with the map.
        if (model.isOnhookLevel(key))
            OnhookLevelItem = card.get();
    }
    bar->resetLevelListShowInfo(OnhookLevelItem, "start");
    addBattleShowObject(bar->view(), 4, 1);
    recordVipGrade = MAIN_PLAYER().VIPManager.VipGrade;
}

void control_OnhookSystem::event_show() {
    if (UI_Bottom)
        UI_Bottom->view()->setVisible(true);
}

void control_OnhookSystem::event_hide() {
    if (UI_Bottom)
        UI_Bottom->view()->setVisible(false);
}

void control_OnhookSystem::hideLevelList() {
    if (OnhookLevelState == 1)
        toggleLevelList();
}

void control_OnhookSystem::toggleLevelList() {
    // The sign flip swaps -1 and 1, so the field must hold one of those two; 0 would stay 0.
    OnhookLevelState = -OnhookLevelState;
    if (!UI_Bottom)
        return;
    if (OnhookLevelState == 1)
        UI_Bottom->Effect_ShowLevelList();
    else
        UI_Bottom->Effect_HideLevelList();
}

void control_OnhookSystem::refreshOnhookUI() {
    for (auto& [key, card] : ShowLevelList)
        card->refresh();
}

void control_OnhookSystem::infoupdata() {
    if (!UI_Bottom)
        return;
    const model_onhook& model = Data_Battle_Onhook();
    UI_Bottom->setWinFficiency(model.winfficiency);
    UI_Bottom->setBossChallenge(model.getBossChallengeNum());
}

void control_OnhookSystem::dataCut(int64_t key) {
    if (!OnhookLevelItem)
        return;
    // The card being left is refreshed first, while OnhookLevelItem still points to it; the
    // pointer then moves to the card of key, or to null if there is none.
    OnhookLevelItem->refresh();
    OnhookLevelCardPtr card = cardOf(key);
    if (card)
        card->refresh();
    OnhookLevelItem = card.get();
    dispatchGlobaleEvent("battlefieldui", "updata_next_info",
                         Value::list({Value(kNextBattlePrefix + Data_Battle_Onhook().levelName())}));
}

void control_OnhookSystem::addLevel(int64_t key) {
    if (!UI_Bottom)
        return;
    const WarLevelRow* row = rowOf(key);
    if (!row) {
        engine::logError(kTag, "newly open level ", key, " has no level row: no card");
        return;
    }
    if (cardOf(key)) {
        engine::logWarn(kTag, "level ", key, " already has a card");
        return;
    }
    OnhookLevelCardPtr card = UI_Bottom->addLevelItem(*row);
    if (!card)
        return;
    ShowLevelList[key] = card;
    UI_Bottom->resetLevelListShowInfo(OnhookLevelItem, "add");
    // Opening level 8 refreshes the card of level 7; for level 1 there is no card 0 and nothing is
    // refreshed.
    if (OnhookLevelCardPtr before = cardOf(key - 1))
        before->refresh();
    // The level just passed may now hold its chest: the guide's keys follow the cards.
    UI_Bottom->updateGuidePos();
}

void control_OnhookSystem::closeOnhook() {
    dispatchGlobaleEvent("battleshowlayer", "event_hide");
    event_hide();
    hideLevelList();
}

void control_OnhookSystem::placePopup(engine::NodePtr popup) {
    if (!popup)
        return; // the factory said why
    popup->setPosition(-640, -360);
    addBattleShowObject(std::move(popup), 4, 2);
}

void control_OnhookSystem::createQuickCombat() {
    const int type = Data_Battle_Onhook().getquickcombatType();
    if (type == 2) {
        UIManager::CreatePrompt_Bar(kQuickCombatUsedUpText);
        return;
    }
    placePopup(createOnhookQuickCombatPopup(type));
}

void control_OnhookSystem::vipChanged() {
    if (!UI_Bottom)
        return;
    const int64_t grade = MAIN_PLAYER().VIPManager.VipGrade;
    // Acts only on the step across the threshold. If ReshOpenLv were 3, going from 2 to 4 would
    // refresh the cards and record 4; a later rise to 5 finds 4 recorded and does nothing. Rises
    // that stay below the threshold need no record, as only the side of it matters.
    if (recordVipGrade < ReshOpenLv && grade >= ReshOpenLv) {
        refreshOnhookUI();
        recordVipGrade = grade;
    }
}

// ---------------------------------------------------------------- the loop

void control_OnhookSystem::create() {
    model_msg& queue = Data_Battle_Msg();
    // The waiting record sits one past the current index, the same slot that
    // CreateBattlefieldByType checks before it sends create.
    if (!queue.dataList.count(queue.currentEcecuteIndex + 1)) {
        engine::logWarn(kTag, "no idle record waits in the play queue: none starts; the next battle is asked for");
        if (isBattlefieldLoaded())
            control_Battlefield().execute_requestLogic();
        return;
    }
    control_combat& combat = control_Combat();
    if (combat.getState() != "none") {
        engine::logWarn(kTag, "the replay still holds a battle in ", combat.getState(), "; it is left first");
        combat.doEvent("event_exit_battle");
    }
    OnhookLogicState = 1;
    event_show();
    Data_Battle().setBattlefieldType(model_battle::CONST_BATTLE_TYPE_ONHOOK);
    // The order counts: the queue moves on before its current record is read, the model gets that
    // record before onhookDataLogicHandle looks it up there, and the pause point is set before the
    // replay initializes.
    queue.updateExecuteData();
    Data_Battle_Onhook().setOnhookFightData(queue.getCurrentFightData());
    onhookDataLogicHandle();
    combat.doEvent("event_initialize");
    dispatchGlobaleEvent("battleshowlayer", "event_cut", Value::list({Value(2)}));
    // Kept by the delayed call as the battle's identity. If a switch or another record takes over
    // within the delay, executeData or the state no longer matches and the entrance is dropped, so
    // the wrong battle is not sent in.
    const BattleRecordPtr record = Data_Battle_Onhook().currentOnhookFightData;
    battleAfter(kIdleEntranceDelaySeconds, [record] {
        control_combat& c = control_Combat();
        if (c.executeData != record || c.getState() != control_combat::CONST_STATE_INVI) {
            engine::logInfo(kTag, "its idle battle is no longer waiting to walk in: no entrance");
            return;
        }
        c.doEvent("event_entrance");
    });
}

void control_OnhookSystem::onhookDataLogicHandle() {
    if (isBattleShowManagerLoaded() && battleShowManager().isShow())
        return;
    control_combat& combat = control_Combat();
    const BattleRecordPtr record = Data_Battle_Onhook().currentOnhookFightData;
    const int64_t innings = record ? record->fightData.InningsCount : 0;
    if (innings < 1) {
        engine::logError(kTag, "idle record without innings: no pause point");
        // -1 for all three means no pause point, so the record plays through.
        combat.setPauseInfo(-1, -1, -1);
        return;
    }
    // Three nested draws, each bounded by the one before: if inning 2 is drawn and has 3 bouts,
    // the bout comes from 1 to 3, then the action from that bout's count. Each stage is uniform
    // but the whole is not: a single action in a short inning comes up more often than one in a
    // long inning.
    const int64_t i = draw(1, innings);
    const unitInningsData* inning = record->inning(i);
    if (!inning || inning->boutCount < 1) {
        engine::logError(kTag, "inning ", i, " of the idle record has no bouts: no pause point");
        combat.setPauseInfo(-1, -1, -1);
        return;
    }
    const int64_t b = draw(1, inning->boutCount);
    // Bouts count from 1 but boutData from 0, so bout 3 is boutData[2]. A bout beyond the entries
    // held counts as having no actions and yields no pause point.
    const int64_t actions =
        b <= int64_t(inning->boutData.size()) ? inning->boutData[size_t(b - 1)].actionCount : int64_t(0);
    if (actions < 1) {
        engine::logError(kTag, "bout ", b, " of inning ", i, " of the idle record has no actions: no pause point");
        combat.setPauseInfo(-1, -1, -1);
        return;
    }
    const int64_t a = draw(1, actions);
    engine::logInfo(kTag, "battle view hidden: the idle record pauses after action ", a, " of bout ", b, " of inning ",
                    i);
    combat.setPauseInfo(i, b, a);
}

void control_OnhookSystem::watch() {
    guideReaction("战斗", "show");
    // The guide has been told of the view by now; the replay is left alone when no idle battle has
    // started or another battle holds the field.
    if (OnhookLogicState == 0 || OnhookLogicState == 2)
        return;
    event_show();
    control_Combat().setPauseInfo(-1, -1, -1);
    if (UI_Bottom)
        UI_Bottom->updateGuidePos();
}

// State 2 is set first, so that an executeover raised while the battle ends does not request
// another idle record. The prompt is written and the countdown cleared before event_fight_over, so
// that the end is handled with both in place.
void control_OnhookSystem::handOver(const std::string& prompt, bool evenWhenOver) {
    OnhookLogicState = 2;
    control_combat& combat = control_Combat();
    combat.setPause(true);
    if (evenWhenOver || !combat.checkBattleOver()) {
        if (const BattleRecordPtr& record = Data_Battle_Onhook().currentOnhookFightData) {
            record->ResultData.nextprompt = prompt;
            record->ResultData.countdown.reset();
        }
        combat.doEvent("event_fight_over");
    }
    event_hide();
    hideLevelList();
}

void control_OnhookSystem::afterReconnect() {
    if (!quickAwaited_)
        return;
    // Taking and clearing in one step means a further reconnect reports nothing. For payment 0
    // with a count of 2 at the send, a count of 3 now means it was fought, and 2 means it was not.
    const QuickAwaited q = *std::exchange(quickAwaited_, std::nullopt);
    // The role data counts the day's quick combats: one past the count at the send is this one,
    // fought, its report lost with the link. A token's is not counted there: taken as fought, so
    // that the guide never has it asked for twice.
    const bool fought = q.payment != 0 || Data_Battle_Onhook().QuickFightTime > q.usedAtSend;
    engine::logInfo(kTag, "the quick combat's result was lost with the link; ",
                    q.payment != 0 ? "a token's is taken as fought"
                    : fought       ? "the day's count shows it fought"
                                   : "the day's count shows it never fought");
    guideReaction("战斗", fought ? "quickfight_result_lost" : "quickfight_lost");
}

// Listeners and the random source survive, so the same object serves the next login: initialize
// builds a new bar once UI_Bottom is empty. OnhookLevelItem is cleared along with the cards it
// pointed into.
void control_OnhookSystem::ResetGame() {
    quickAwaited_.reset();
    UI_Bottom.reset();
    ShowLevelList.clear();
    OnhookLevelItem = nullptr;
    OnhookLogicState = 0;
    OnhookLevelState = -1;
}

control_OnhookSystem& Control_Onhook() {
    if (!g_onhook)
        g_onhook = new control_OnhookSystem();
    return *g_onhook;
}

bool isOnhookLoaded() {
    return g_onhook != nullptr;
}

void loadControlOnhook() {
    (void)Control_Onhook();
}

// References obtained from Control_Onhook before this are dead afterwards; the next call builds a
// new controller without a bar.
void resetControlOnhook() {
    delete g_onhook;
    g_onhook = nullptr;
}

} // namespace app
