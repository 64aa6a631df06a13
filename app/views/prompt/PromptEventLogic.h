#pragma once
// The event-logic objects beside the prompt views: a controller holding an ordered list of bus
// entries (module, event, fixed priority) and one handler per bus event name. register_event
// makes one listener per entry that has a handler; the listeners go when the logic is told to
// remove them, and at the latest when the logic itself goes (it lives inside its view).
//
// Views name their logic by module name (the `eventlogic` field of their parameter record); the
// names below are registered at load, and a view whose record names an unknown one logs it and
// takes its default logic.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/commonLib/GlobalEvent.h"
#include "app/commonLib/Value.h"

namespace engine {
class Node;
}

namespace app {

inline constexpr const char* kPromptEventLogicName = "app.views.prompt.PromptEvent_logic";
inline constexpr const char* kPromptEventLogicLoadBattleResName = "app.views.prompt.PromptEvent_logic_loadbattleres";
inline constexpr const char* kPromptOperateLogicName = "app.views.prompt.PromptOperate_logic";
inline constexpr const char* kResumeConnectLogicName = "app.views.prompt.promptevent_logic_ResumeConnect";

struct PromptEventEntry {
    std::string modelName;
    std::string eventName;
    int fixedPriority = 1;
};

class PromptEventLogicBase {
public:
    explicit PromptEventLogicBase(engine::Node* target) : target_(target) {}
    virtual ~PromptEventLogicBase() { removeAllListeners(); }
    PromptEventLogicBase(const PromptEventLogicBase&) = delete;
    PromptEventLogicBase& operator=(const PromptEventLogicBase&) = delete;

    engine::Node* target() const { return target_; }
    const std::vector<PromptEventEntry>& registerConfig() const { return registerConfig_; }
    // Bus event name -> listener, for the entries registered now.
    const std::map<std::string, engine::ListenerId>& eventlisen() const { return eventlisen_; }

    // A caller's extra list is accepted and changes nothing: a logic hears only the events it
    // has handlers for.
    void addExecuteEvent(const Value& list) { (void)list; }
    // One listener per entry with a handler, in the order of the entries.
    void register_event();
    void removeAllListeners();

    virtual bool hasClickHandler() const { return false; }
    virtual void click_logic(const std::string& mark) { (void)mark; }
    virtual void wait_timeout_logic(const std::string& mark) { (void)mark; }

protected:
    using Handler = std::function<void(engine::EventCustom&)>;
    void addEntry(std::string modelName, std::string eventName, Handler handler, int fixedPriority = 1);
    // Removes the listeners and then the target view from its parent.
    void closeTarget();
    // Log the "注册事件:" line for each registration.
    bool logRegistrations_ = false;
    engine::Node* target_;

private:
    std::vector<PromptEventEntry> registerConfig_;
    std::map<std::string, Handler> handlers_;
    std::map<std::string, engine::ListenerId> eventlisen_;
};

using PromptEventLogicPtr = std::unique_ptr<PromptEventLogicBase>;
// Makes a logic for `target`; null when the target is not of the kind the logic drives.
using PromptEventLogicFactory = std::function<PromptEventLogicPtr(engine::Node& target)>;

void registerPromptEventLogic(const std::string& name, PromptEventLogicFactory factory);
// Null, with a log line, for an unknown name or a target the logic cannot drive.
PromptEventLogicPtr createPromptEventLogic(const std::string& name, engine::Node& target);

} // namespace app
