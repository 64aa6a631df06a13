#pragma once
// The base of the short-lived objects that replay one piece of a battle (one action, one buff
// firing): a state machine from "normal" to "attackover" whose transitions send notices on the
// object's own event component; the kinds built on it handle the notices and fire the next
// event, at once or from a later callback, and report completion through one callback.
#include <functional>
#include <memory>
#include <string>

#include "app/components/ComponentRegistry.h"
#include "app/components/EventProtocol.h"
#include "app/components/StateMachine.h"

namespace app {

class BattleUnit;

class Skill_Base : public ComponentHost, public std::enable_shared_from_this<Skill_Base> {
public:
    static constexpr const char* CONST_STATE_NORMAL = "normal";
    static constexpr const char* CONST_STATE_BUF = "startbuf";
    static constexpr const char* CONST_STATE_OPEN_STORY = "openstory";
    static constexpr const char* CONST_STATE_SKILL_PROMPT = "skillprompt";
    static constexpr const char* CONST_STATE_CASTING = "casting";
    static constexpr const char* CONST_STATE_HURT = "hurt";
    static constexpr const char* CONST_STATE_OVER_STORY = "overstory";
    static constexpr const char* CONST_STATE_ATTACKFINISH = "attackover";

    static constexpr const char* CHANGE_STATE_EVENT = "CHANGE_STATE_EVENT";
    static constexpr const char* INIT_EVENT = "INIT_EVENT";
    static constexpr const char* EVENT_STARTBUF = "EVENT_STARTBUF";
    static constexpr const char* EVENT_OPEN_STORY = "EVENT_OPEN_STORY";
    static constexpr const char* EVENT_SKILL_PROMPT = "EVENT_SKILL_PROMPT";
    static constexpr const char* EVENT_CASTING_EFFECT = "EVENT_CASTING_EFFECT";
    static constexpr const char* EVENT_HURT = "EVENT_HURT";
    static constexpr const char* EVENT_OVER_STORY = "EVENT_OVER_STORY";
    static constexpr const char* EVENT_ATTACK_FINISH = "EVENT_ATTACK_FINISH";

    using Callback = std::function<void()>;

    Skill_Base();
    ~Skill_Base() override;
    Skill_Base(const Skill_Base&) = delete;
    Skill_Base& operator=(const Skill_Base&) = delete;

    StateMachine::Result doEvent(const std::string& name) { return fsm_.doEvent(name); }
    const std::string& getState() const { return fsm_.getState(); }
    Skill_Base* getId() { return this; }
    void SetSkillFinishCallBak() {}

    int64_t Type = 0;
    BattleUnit* releaseData = nullptr;
    int releaseCamp = 0;
    Callback FinishCallBack;

protected:
    void addEventListener(const std::string& notice, std::function<void()> fn);
    void removeAllEventListeners() { events_.removeAllEventListeners(); }
    // Calls the completion callback once, then drops every listener.
    void finish();
    // `fn` runs on this object later, while its battle lasts.
    Callback later(std::function<void(Skill_Base&)> fn);

private:
    StateMachine fsm_;
    EventProtocol events_;
};

} // namespace app
