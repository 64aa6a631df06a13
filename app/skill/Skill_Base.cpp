/*
 * Turns one transition table into a state machine whose events come out as notices on the object's
 * own event component. A transition runs its "on" callback, the callback sends the row's notice
 * with the transition's arguments, and a listener added by a derived kind does the work and fires
 * the next event. finish() ends that loop by handing control to the completion callback.
 */
#include "app/skill/Skill_Base.h"

#include "app/views/battlefield/BattleSession.h"

namespace app {

namespace {
struct Row {
    const char* event;
    std::vector<std::string> from;
    const char* to;
    const char* notice;
};
const std::vector<Row>& rows() {
    static const std::vector<Row> r = {
        {"initialize", {"none"}, Skill_Base::CONST_STATE_NORMAL, Skill_Base::INIT_EVENT},
        {"event_buf", {Skill_Base::CONST_STATE_NORMAL}, Skill_Base::CONST_STATE_BUF, Skill_Base::EVENT_STARTBUF},
        {"event_openstory",
         {Skill_Base::CONST_STATE_BUF},
         Skill_Base::CONST_STATE_OPEN_STORY,
         Skill_Base::EVENT_OPEN_STORY},
        {"event_skillprompt",
         {Skill_Base::CONST_STATE_BUF, Skill_Base::CONST_STATE_NORMAL, Skill_Base::CONST_STATE_OPEN_STORY},
         Skill_Base::CONST_STATE_SKILL_PROMPT,
         Skill_Base::EVENT_SKILL_PROMPT},
        {"event_casting",
         {Skill_Base::CONST_STATE_SKILL_PROMPT},
         Skill_Base::CONST_STATE_CASTING,
         Skill_Base::EVENT_CASTING_EFFECT},
        {"event_hurt", {"*"}, Skill_Base::CONST_STATE_HURT, Skill_Base::EVENT_HURT},
        {"event_overstory",
         {Skill_Base::CONST_STATE_CASTING},
         Skill_Base::CONST_STATE_OVER_STORY,
         Skill_Base::EVENT_OVER_STORY},
        {"event_attackfinish", {"*"}, Skill_Base::CONST_STATE_ATTACKFINISH, Skill_Base::EVENT_ATTACK_FINISH},
    };
    return r;
}
} // namespace

Skill_Base::Skill_Base() {
    fsm_.bind(*this);
    events_.bind(*this);
    StateMachine::Setup setup;
    for (const Row& r : rows()) {
        setup.events.push_back({r.event, r.from, r.to});
        const std::string notice = r.notice;
        setup.callbacks[std::string("on") + r.event] = [this, notice](const StateMachine::Transition& t) {
            events_.dispatchEvent(notice, t.args);
            return true;
        };
    }
    fsm_.setupState(std::move(setup));
    // Runs before a derived constructor can add a listener, so INIT_EVENT reaches none of them and
    // only the state changes.
    fsm_.doEvent("initialize");
}

Skill_Base::~Skill_Base() {
    events_.unbind();
    fsm_.unbind();
}

void Skill_Base::addEventListener(const std::string& notice, std::function<void()> fn) {
    events_.addEventListener(notice, [fn = std::move(fn)](const std::string&, const Value&) { fn(); });
}

// `keep` holds the object while the callback runs, since that callback may drop the last outside
// reference. The callback is moved out first, so a second or nested finish() finds it empty.
void Skill_Base::finish() {
    auto keep = shared_from_this();
    auto cb = std::move(FinishCallBack);
    FinishCallBack = nullptr;
    if (cb)
        cb();
    removeAllEventListeners();
}

// The returned callback owns a reference, so the object lives at least until that callback is
// released.
Skill_Base::Callback Skill_Base::later(std::function<void(Skill_Base&)> fn) {
    return inBattle([self = shared_from_this(), fn = std::move(fn)] { fn(*self); });
}

} // namespace app
