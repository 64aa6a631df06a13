/*
 * Tracks which ordered guide runs and which of its steps is due, and turns requests that fit into
 * "newbieguide" events. takeRoleGuideValue sets the guide value and the position, EnterGameExecute
 * starts the first step, and FinishStepLogic moves on from step to step. The value rises at a
 * guide's saving step but the position only after its last step, so the two can differ in between.
 * Function guides share the same value through their own digits, with their shown flags kept in
 * the config records. The tables have to be loaded before the role data arrives, because the
 * checks made then walk through them.
 */
#include "app/effect/newbieguide/NewbieGuideManager.h"

#include <algorithm>
#include <array>

#include "app/commonLib/GlobalEvent.h"
#include "app/effect/newbieguide/NewbieGuideConfig.h"
#include "app/models/player/model_user.h"
#include "app/net/SocketTcp.h"
#include "app/public/msg_c2s.h"
#include "engine/base/Log.h"

namespace app {

namespace {
constexpr const char* kTag = "新手引导";
// A position taken from the role data is a remainder of 100 and so at most 99; 100 therefore means
// that no role data has come yet.
constexpr int64_t kNoGuide = 100;
constexpr int64_t kTeshuLevel = 30;

GuideManager g_manager;

// The parts of a guide value: the next ordered guide, the hire guide's digit, the encounter
// guide's digit.
std::array<int64_t, 3> partsOf(int64_t value) {
    // 1304 gives 4, 3 and 1.
    return {value % 100, (value % 1000) / 100, (value % 10000) / 1000};
}
// Whether `value` lies below the saved one in some part and above the held one in none: the
// server's copy lags behind this client's saves.
bool belowSaved(int64_t value, int64_t saved, int64_t held) {
    // The parts are compared one by one because the whole number misleads: 104 is less than 1103,
    // yet its ordered guide 4 is ahead of 3, so it is not an older copy. With 1105 both saved and
    // held, 1104 is below. Digits above the thousands belong to no part and have to match exactly.
    if (value / 10000 != held / 10000)
        return false;
    const auto v = partsOf(value), s = partsOf(saved), h = partsOf(held);
    bool below = false;
    for (size_t i = 0; i < v.size(); ++i) {
        if (v[i] > h[i])
            return false;
        below = below || v[i] < s[i];
    }
    return below;
}

const GuideRecord* guideByKey(const std::string& key) {
    const auto& guides = NewbieGuideConfig().guides;
    auto it = guides.find(key);
    return it == guides.end() ? nullptr : &it->second;
}
} // namespace

GuideManager& NewbieGuideManager() {
    return g_manager;
}

// Published control positions, registered nodes and the saved value go too, and the position
// returns to 100, so requests for ordered guides are refused until role data comes again.
void resetNewbieGuideManager() {
    g_manager = GuideManager{};
}

void loadNewbieGuideManager() {
    loadNewbieGuideTables();
    NewbieGuideManager().initGuidePos();
}

// ---------------------------------------------------------------- ordered guides

void GuideManager::CreateNewbieGuide(const std::string& key, int step) {
    // `step` is a place in the running order. Within the running guide it may lie before or after
    // the due step: creating it makes it the due one, which is how an earlier step can be shown
    // again.
    if (IsFinish)
        return;
    const GuideRecord* g = guideByKey(key);
    if (!g)
        return engine::logWarn(kTag, "create: no guide \"", key, "\"");
    if (g->OrderKey != EexecuteStepPos)
        return engine::logInfo(kTag, "create: guide \"", key, "\" is not the running one (", EexecuteStepPos, ")");
    const GuideStep* s = g->stepAt(step);
    if (!s)
        return engine::logWarn(kTag, "create: guide \"", key, "\" has no step ", step);
    // Set before the event goes out, so that a listener acting on it finds this step due.
    CurrentStepPos = step;
    IsCloseMoveTounch = s->MoveTounchSwitch;
    dispatchGlobaleEvent("newbieguide", "create", Value::list({key, step}));
}

// Returns true only when the step was the due one of the running guide; a refusal changes nothing.
bool GuideManager::FinishStepLogic(const std::string& key, int step) {
    if (IsFinish)
        return false;
    const GuideRecord* g = guideByKey(key);
    if (!g) {
        engine::logWarn(kTag, "finish: no guide \"", key, "\"");
        return false;
    }
    if (g->OrderKey != EexecuteStepPos)
        return false;
    if (CurrentStepPos != step) {
        engine::logInfo(kTag, "finish: step ", step, " of \"", key, "\" is not due (", CurrentStepPos, ")");
        return false;
    }
    // Saving and ending are separate. With finishOrder 3 and sumStep 5, guide 2 raises 1102 to
    // 1103 at step 3, while steps 4 and 5 still run as guide 2. A login in between takes position
    // 3 and starts the next guide.
    if (step == g->finishOrder) {
        // A step of this guide created again after its saving step: the value names the next
        // guide already, and raising it again would skip that one.
        if (EexecuteMark % 100 == g->OrderKey) {
            // OrderKey is at most 10, so the last two digits reach 11 at most and never carry into
            // the function guides' digits.
            ++EexecuteMark;
            sendGuideValue();
        } else {
            engine::logInfo(kTag, "finish: \"", key, "\" was saved already (", EexecuteMark, "); nothing sent");
        }
    }
    // Sent while `step` is still the due one; the position moves below.
    dispatchGlobaleEvent("newbieguide", "finish");
    if (step == g->sumStep) {
        // The next guide only becomes due here; showing its first step takes a create request.
        // After guide 10 the position is 11, which no guide's OrderKey matches.
        CurrentStepPos = 1;
        ++EexecuteStepPos;
        CheckEexecuteStepPos();
    } else {
        CurrentStepPos = step + 1;
    }
    return true;
}

bool GuideManager::ReleaseStep(const std::string& key, int step, const std::string& why) {
    if (!CheckCurrentExecute(key, step))
        return false;
    if (why.empty())
        engine::logInfo(kTag, "step ", step, " of \"", key, "\" let go; it stays due");
    else
        engine::logInfo(kTag, "step ", step, " of \"", key, "\" let go (", why, "); it stays due");
    // Finishing a step sends the same event, so the count is raised first: a watcher that sees it
    // changed knows the step was let go and not completed.
    noteLetGo(key, step, why);
    dispatchGlobaleEvent("newbieguide", "finish");
    return true;
}

void GuideManager::noteLetGo(const std::string& key, int step, const std::string& why) {
    ++ReleasedCount;
    LastReleased = key + " " + std::to_string(step);
    LastReleasedWhy = why;
}

// Only records the stop: no event goes out and the step stays due.
void GuideManager::noteStopped(const std::string& key, int step, const std::string& why) {
    engine::logInfo(kTag, "step ", step, " of \"", key, "\" stopped: ", why, "; nothing drawn, touches pass");
    ++StoppedCount;
    LastStopped = key + " " + std::to_string(step);
    LastStoppedWhy = why;
}

// Can jump ahead but not back, and the step's existence is tested before anything changes. With
// step 2 due, passing step 4 finishes only step 4, so the value rises only if 4 itself is the
// saving step.
bool GuideManager::PassStep(const std::string& key, int step, const std::string& why) {
    const GuideRecord* g = guideByKey(key);
    if (IsFinish || !g || g->OrderKey != EexecuteStepPos || CurrentStepPos > step || !g->stepAt(step))
        return false;
    engine::logInfo(kTag, "step ", step, " of \"", key, "\" counts as done (", why, ")");
    // FinishStepLogic accepts only the due step, so this one is made due first.
    CurrentStepPos = step;
    return FinishStepLogic(key, step);
}

// Starts the running guide from its first step, even if a later one was due.
void GuideManager::EnterGameExecute() {
    if (IsFinish)
        return;
    const GuideRecord* g = getNewbieGuideConfigByKey(EexecuteStepPos);
    if (!g)
        return;
    // While this flag is set nothing starts, so another call is needed once it is cleared. Looking
    // up an absent key adds it as false.
    if (logicConfig["UI_Onhook_offline"])
        return;
    // No guide has a start of its own: step 1 it is.
    CreateNewbieGuide(g->key, 1);
}

// Only ever clears the flag. Once the position is past the last guide, requests are turned away by
// the OrderKey comparison instead.
void GuideManager::CheckEexecuteStepPos() {
    for (const auto& [key, g] : NewbieGuideConfig().guides)
        if (g.OrderKey >= EexecuteStepPos)
            IsFinish = false;
}

// Null for a position without a guide, such as 11 or the initial 100. The load refuses a repeated
// OrderKey, so at most one guide can match.
const GuideRecord* GuideManager::getNewbieGuideConfigByKey(int64_t orderKey) const {
    for (const auto& [key, g] : NewbieGuideConfig().guides)
        if (g.OrderKey == orderKey)
            return &g;
    return nullptr;
}

bool GuideManager::CheckCurrentExecute(const std::string& key, int step) const {
    const GuideRecord* g = guideByKey(key);
    return !IsFinish && g && g->OrderKey == EexecuteStepPos && CurrentStepPos == step;
}

// The step has to exist in the running guide but need not be the due one.
std::optional<bool> GuideManager::SetGuidDisplayContrl(const std::string& key, int step, bool display) {
    const GuideRecord* g = guideByKey(key);
    if (IsFinish || !g || g->OrderKey != EexecuteStepPos || !g->steps.count(step))
        return false;
    if (NewbieGuideUI)
        NewbieGuideUI->setDisplayControl(display);
    return std::nullopt;
}

// The reverse of stepAt: with executeOrder 2, 1, 3, record index 2 gives place 1.
std::optional<int> GuideManager::getGuideStepOrderByID(const GuideRecord* record, int index) const {
    if (!record)
        return 0;
    const auto& order = record->executeOrder;
    auto it = std::find(order.begin(), order.end(), index);
    if (it == order.end())
        return std::nullopt;
    return int(it - order.begin()) + 1;
}

// ---------------------------------------------------------------- positions and display nodes

void GuideManager::SetNewbieGuideConfigByPos(const std::string& key, std::optional<GuideRect> rect) {
    if (rect)
        ControlPos[key] = *rect;
    else
        ControlPos.erase(key);
}

std::optional<GuideRect> GuideManager::getNewbieGuideConfigPosByKey(const std::string& key) const {
    auto it = ControlPos.find(key);
    return it == ControlPos.end() ? std::nullopt : std::optional<GuideRect>(it->second);
}

void GuideManager::initGuidePos() {
    IsCloseMoveTounch = false;
    const GuidePoint c = visibleCentre();
    SetNewbieGuideConfigByPos("testpos", GuideRect{c.x, c.y, 200, 100});
}

// A node registered twice under one key is kept once, and null never enters the pool, so the
// removal loop needs no test for it.
void GuideManager::addExternalEffect(const std::string& key, const engine::NodePtr& node) {
    if (node)
        externalEffectPool[key].insert(node);
}

void GuideManager::removeExternalEffectShow(const std::string& key) {
    auto it = externalEffectPool.find(key);
    if (it == externalEffectPool.end())
        return;
    // The set is taken out of the pool before a node is removed, so a cleanup that registers or
    // removes nodes under the same key cannot disturb the loop.
    const std::set<engine::NodePtr> nodes = std::move(it->second);
    externalEffectPool.erase(it);
    for (const engine::NodePtr& n : nodes)
        n->removeFromParentAndCleanup(true);
}

void GuideManager::ExecuteTeshuLogicStep() {
    if (EexecuteStepPos >= kNoGuide || MAIN_PLAYER().getBaseAttr().getLv() < kTeshuLevel)
        return;
    engine::logInfo(kTag, "the faction-choice prompt is not built; nothing shown");
}

void GuideManager::EmbattleGuideLogic(int) {}

// ---------------------------------------------------------------- the role data

void GuideManager::takeRoleGuideValue(int64_t value, bool reconnect) {
    // The remainder of a negative number is negative in C++, so the position and the digits would
    // make no sense.
    if (value < 0)
        return engine::logWarn(kTag, "role data: guide value ", value, " below 0; the guide stays as it was");
    // A reconnect's role data carrying the value this client holds (the one the running guide
    // saved, or the one it took) is no news: the guide stays where it is, its shown step with it.
    if (reconnect && EexecuteStepPos < kNoGuide && value == EexecuteMark) {
        engine::logInfo(kTag, "role data after a reconnect: guide value ", value,
                        " as this client saved it; the guide stays at ", EexecuteStepPos, " step ", CurrentStepPos);
        // The checks still run, since they depend on the tables as well as on the value: a reload
        // leaves the function guides' flags cleared.
        CheckEexecuteStepPos();
        FunctionGuideCheckLogic();
        return;
    }
    // One below what this client saved (its save reached the server after the reconnect's data
    // was made, or went with the link): the client knows better. Taking it would walk the
    // player back and refuse every later save as made already.
    if (reconnect && EexecuteStepPos < kNoGuide && savedMark_ > 0 && belowSaved(value, savedMark_, EexecuteMark)) {
        engine::logInfo(kTag, "role data after a reconnect: guide value ", value, " below the ", savedMark_,
                        " this client saved; ", EexecuteMark, " kept and sent again, the guide stays at ",
                        EexecuteStepPos, " step ", CurrentStepPos);
        sendGuideValue();
        CheckEexecuteStepPos();
        FunctionGuideCheckLogic();
        return;
    }
    // What was saved before a login may belong to another role and must not be held against this
    // one's value at a later reconnect.
    if (!reconnect)
        savedMark_ = 0;
    const int64_t before = EexecuteStepPos;
    EexecuteMark = value;
    // 1107 gives position 7. If only a function guide's digit changed, as from 107 to 1107, the
    // position is the same and the shown step stays.
    EexecuteStepPos = value % 100;
    // The guide that ran is over: its shown step goes, and the new guide starts at its first.
    if (before < kNoGuide && EexecuteStepPos != before) {
        engine::logInfo(kTag, "role data moves the guide from ", before, " to ", EexecuteStepPos);
        dispatchGlobaleEvent("newbieguide", "finish");
        CurrentStepPos = 1;
    }
    CheckEexecuteStepPos();
    FunctionGuideCheckLogic();
}

// Sends the whole value, not the change. The saved mark only grows here, so that a reconnect is
// measured against the highest value sent.
void GuideManager::sendGuideValue() {
    savedMark_ = std::max(savedMark_, EexecuteMark);
    engine::logInfo(kNetLogTag, "guide value ", EexecuteMark);
    gameTcp().SendMessage(MSG_C2MS_UPDATE_GUIDE_STEP, {EexecuteMark});
}

// ---------------------------------------------------------------- function guides

namespace {
constexpr const char* kFunctionTag = "功能引导";

// Not const, because the shown flag is set in the table's own record.
GuideRecord* functionGuide(const std::string& key) {
    auto& guides = FunctionGuideConfig().guides;
    auto it = guides.find(key);
    return it == guides.end() ? nullptr : &it->second;
}

// With value 1304, place 100 gives 304 / 100 = 3 and place 1000 gives 1. The load admits only
// these two places, so there is no division by zero.
int64_t digitOf(int64_t value, int64_t place) {
    return (value % (place * 10)) / place;
}
} // namespace

void GuideManager::CreateFunctionGuide(const std::string& key, int step) {
    const GuideRecord* g = functionGuide(key);
    if (!g)
        return engine::logWarn(kFunctionTag, "create: no function guide \"", key, "\"");
    if (!g->isOpen)
        return engine::logInfo(kFunctionTag, "create: \"", key, "\" is not shown");
    if (!g->stepAt(step))
        return engine::logWarn(kFunctionTag, "create: \"", key, "\" has no step ", step);
    // The third value sets this event apart from an ordered guide's, which carries only key and
    // step.
    dispatchGlobaleEvent("newbieguide", "create", Value::list({key, step, 1}));
}

// The step number is ignored, and neither the flag nor the value changes: openLog has already
// saved the guide as shown.
std::optional<bool> GuideManager::FinishFunctionGuideStepLogic(const std::string& key, int) {
    const GuideRecord* g = functionGuide(key);
    if (!g) {
        engine::logWarn(kFunctionTag, "finish: no function guide \"", key, "\"");
        return false;
    }
    if (!g->isOpen) {
        engine::logInfo(kFunctionTag, "finish: \"", key, "\" is not shown");
        return std::nullopt;
    }
    dispatchGlobaleEvent("newbieguide", "finish");
    return true;
}

void GuideManager::FunctionGuideCheckLogic() {
    for (auto& [key, g] : FunctionGuideConfig().guides)
        checkLog(key);
}

void GuideManager::checkLog(const std::string& key) {
    // A zero digit leaves the guide as it was: nothing makes a shown guide unshown.
    if (GuideRecord* g = functionGuide(key); g && digitOf(EexecuteMark, g->digit) > 0)
        g->isOpen = true;
}

// Shows a function guide once: `isOpen`, set here or by checkLog from a saved digit, refuses a
// second opening.
bool GuideManager::openLog(const std::string& key) {
    GuideRecord* g = functionGuide(key);
    if (!g) {
        engine::logWarn(kFunctionTag, "open: no function guide \"", key, "\"");
        return false;
    }
    if (g->isOpen)
        return false;
    // Set first, because CreateFunctionGuide refuses a guide that is not open. The value is saved
    // right at the opening, so a player who leaves before finishing does not get the guide again.
    g->isOpen = true;
    CreateFunctionGuide(key, 1);
    finishLog(key);
    return true;
}

void GuideManager::finishLog(const std::string& key) {
    if (const GuideRecord* g = functionGuide(key)) {
        // Adds without testing the digit: 3 becomes 103 for the hundreds place, and a second call
        // would make it 203. The `isOpen` test in openLog is what keeps this to one call.
        EexecuteMark += g->digit;
        sendGuideValue();
    }
}

} // namespace app
