#include "app/views/prompt/promptevent_logic_ResumeConnect.h"

#include "app/MyApp.h"
#include "app/commonLib/GlobalTouchControl.h"
#include "app/commonLib/GlobalUpdate.h"
#include "app/models/Data_Login.h"
#include "app/net/MessageLogic.h"
#include "app/views/UI_Manager.h"
#include "engine/base/Log.h"
#include "engine/core/Action.h"

#include <utility>

namespace app {

namespace {
constexpr const char* kTag = "resumeconnect";

std::unique_ptr<promptevent_logic_ResumeConnect>& instance() {
    static std::unique_ptr<promptevent_logic_ResumeConnect> logic;
    return logic;
}

// The event logic that CreatePrompt_ResumeConnect names for its wait prompt: touches on that
// prompt go to the reconnect logic's click step; it hears no events of its own.
class ResumeConnectPromptLogic : public PromptEventLogicBase {
public:
    explicit ResumeConnectPromptLogic(UI_Prompt_Wait& target) : PromptEventLogicBase(&target) {}
    bool hasClickHandler() const override { return true; }
    void click_logic(const std::string&) override { ResumeConnectLogic().onClick(); }
};

void releaseCountedLock() {
    GlobalTouchControl& lock = GLOBAL_TOUCH_CONTROL();
    lock.TounchContrlScheduler(0);
    lock.TounchContrlScheduler(-float(promptevent_logic_ResumeConnect::RELEASE_HOLDS),
                               GlobalTouchControl::CONTROL_TYPE_FOREVER);
}
} // namespace

promptevent_logic_ResumeConnect& promptevent_logic_ResumeConnect::getInstance() {
    auto& logic = instance();
    if (!logic) {
        logic.reset(new promptevent_logic_ResumeConnect());
        registerPromptEventLogic(kResumeConnectLogicName, [](engine::Node& target) -> PromptEventLogicPtr {
            auto* wait = dynamic_cast<UI_Prompt_Wait*>(&target);
            return wait ? std::make_unique<ResumeConnectPromptLogic>(*wait) : nullptr;
        });
    }
    return *logic;
}

void promptevent_logic_ResumeConnect::destroyInstance() {
    instance().reset();
}

promptevent_logic_ResumeConnect& ResumeConnectLogic() {
    return promptevent_logic_ResumeConnect::getInstance();
}

promptevent_logic_ResumeConnect::promptevent_logic_ResumeConnect() : PromptEventLogicBase(nullptr) {
    addEntry("resumeconnect", "create", [this](engine::EventCustom&) { onCreate(); });
    addEntry("resumeconnect", "close", [this](engine::EventCustom&) { onClose(); });
    addEntry("resumeconnect", "start", [this](engine::EventCustom&) { onStart(); });
    addEntry("resumeconnect", "succes", [this](engine::EventCustom&) { onSuccess(); });
    addEntry("resumeconnect", "fail", [this](engine::EventCustom&) { onFail(); });
    addEntry("resumeconnect", "click", [this](engine::EventCustom&) { onClick(); });
    addEntry("resumeconnect", "rolecreation", [this](engine::EventCustom&) { onRoleCreation(); });
    addEntry("resumeconnect", "refused",
             [this](engine::EventCustom& e) { onRefused(ResultCode(usedata(e)["result"].asInt())); });
    register_event();
}

promptevent_logic_ResumeConnect::~promptevent_logic_ResumeConnect() {
    removeAllListeners();
    if (prompt_)
        prompt_->removeFromParent();
}

void promptevent_logic_ResumeConnect::onCreate() {
    // The flag is set only once the prompt's opening is over: a second disconnect notice before
    // that must not open a second prompt and dial twice.
    if (prompt_) {
        engine::logInfo(kTag, "a reconnect prompt is up already");
        return;
    }
    engine::logInfo(kTag, "the connection is lost: reconnect prompt");
    // Nothing goes into the dead link: the heartbeat stops now, not when the prompt's opening
    // ends and the first attempt starts.
    GlobalDataUpdate().CloseGameTimer(CONST_UPDATA_TYPE_HEARTBEAT);
    Wait0Params params;
    params.mark = UIManager::kResumeConnectMark;
    params.content = UIManager::kResumeConnectText;
    params.event_click = [this](const std::string&) { onClick(); };
    params.event_show = [this] { onStart(); };
    prompt_ = UIManager::CreatePrompt_Wait_0(std::move(params));
    target_ = prompt_.get();
    dispatchGlobaleEvent("battlefield", "pause");
}

engine::ActionPtr promptevent_logic_ResumeConnect::forThisAttempt(float seconds, std::function<void()> step) {
    auto guarded = engine::CallFunc::create([this, mine = attempt_, step = std::move(step)] {
        if (mine == attempt_)
            step();
    });
    return engine::Sequence::create({engine::DelayTime::create(seconds), guarded});
}

void promptevent_logic_ResumeConnect::onStart() {
    GlobalDataUpdate().CloseGameTimer(CONST_UPDATA_TYPE_HEARTBEAT);
    ++attempt_;
    RunState = 1;
    Data_Login().ResumeConnect = true;
    if (prompt_) {
        prompt_->setPromptVisible(true);
        if (prompt_->loadStateNode())
            prompt_->loadStateNode()->setVisible(true);
        if (prompt_->errorStateNode())
            prompt_->errorStateNode()->setVisible(false);
    }
    engine::logInfo(kTag, "dialling the game server again");
    // The dial closes the connection it replaces first (SocketTcp::connect), so a login that
    // hangs on the old one can never answer into the new attempt. A dial that cannot even start
    // fails within the call: then no time-out is left to run.
    attemptHolds_ = true;
    Msg_Logic().ConnectMS_Logic();
    if (prompt_ && attemptHolds_)
        prompt_->runAction(forThisAttempt(FAIL_TIMEOUT, [this] { onFail(); }));
}

void promptevent_logic_ResumeConnect::releaseAttemptHold() {
    if (!std::exchange(attemptHolds_, false))
        return;
    GLOBAL_TOUCH_CONTROL().TounchContrlScheduler(-1, GlobalTouchControl::CONTROL_TYPE_FOREVER);
}

void promptevent_logic_ResumeConnect::onFail() {
    if (!prompt_)
        return; // a late failure after the prompt closed
    engine::logInfo(kTag, "attempt failed");
    releaseAttemptHold();
    prompt_->stopAllActions();
    prompt_->ShowErrorInfo(kResumeConnectFailText);
    prompt_->runAction(forThisAttempt(RETRY_DELAY, [this] { RunState = 0; }));
    prompt_->runAction(forThisAttempt(RETRY_DELAY + HIDE_DELAY, [this] {
        if (prompt_)
            prompt_->setPromptVisible(false);
    }));
}

void promptevent_logic_ResumeConnect::onClick() {
    if (RunState == 0)
        onStart();
}

void promptevent_logic_ResumeConnect::onSuccess() {
    engine::logInfo(kTag, "reconnected");
    GlobalDataUpdate().SetGameUpData(CONST_UPDATA_TYPE_HEARTBEAT);
    finish();
}

void promptevent_logic_ResumeConnect::onRoleCreation() {
    engine::logInfo(kTag, "reconnected to an account without a role: the reconnect ends in role creation");
    finish();
}

void promptevent_logic_ResumeConnect::finish() {
    attemptHolds_ = false; // every hold goes below
    if (prompt_)
        prompt_->stopAllActions();
    onClose();
    RunState = 2;
    dispatchGlobaleEvent("battlefield", "recover");
    releaseCountedLock();
}

void promptevent_logic_ResumeConnect::onClose() {
    Data_Login().ResumeConnect = false;
    std::shared_ptr<UI_Prompt_Wait_0> prompt = std::move(prompt_);
    target_ = nullptr;
    if (prompt)
        prompt->removeFromParent();
}

void promptevent_logic_ResumeConnect::onRefused(ResultCode result) {
    engine::logWarn(kTag, "the game server refused the login of the reconnect, result ", result,
                    ": back to the login scene");
    if (prompt_)
        prompt_->stopAllActions();
    onClose();
    RunState = 1;
    attemptHolds_ = false;
    releaseCountedLock();
    // The same road as a logout: the battle view is reset, then the login scene; the toast goes
    // on the login scene, where the player reads it.
    dispatchGlobaleEvent("gameCtrl", "logout");
    if (APP)
        APP->toScene(SCENE_ID_LOGIN);
    UIManager::CreatePrompt_NetMsgErrorDescribe(result);
}

} // namespace app
