/*
 * Connects prompt views to bus events through logic objects that are made by name. A logic first
 * collects its entries with addEntry, and register_event then turns them into listeners, whose ids
 * are kept so that they can be removed. A separate table maps each logic name to a factory, which
 * checks the view's type before building.
 */
#include "app/views/prompt/PromptEventLogic.h"

#include "app/views/prompt/UI_Prompt_Operate.h"
#include "app/views/prompt/UI_Prompt_Wait.h"
#include "engine/base/Log.h"
#include "engine/core/Node.h"

namespace app {

void PromptEventLogicBase::addEntry(std::string modelName, std::string eventName, Handler handler, int fixedPriority) {
    // The name is built before the strings are moved away below. Adding the same event twice
    // replaces the handler but keeps both entries; register_event uses the first one's priority
    // and skips the second.
    handlers_[createGlobaleEventName(modelName, eventName)] = std::move(handler);
    registerConfig_.push_back({std::move(modelName), std::move(eventName), fixedPriority});
}

void PromptEventLogicBase::register_event() {
    for (const PromptEventEntry& entry : registerConfig_) {
        std::string name = createGlobaleEventName(entry.modelName, entry.eventName);
        auto handler = handlers_.find(name);
        // Names already listening are skipped, so a repeated call adds only what is new.
        if (handler == handlers_.end() || eventlisen_.count(name))
            continue;
        if (logRegistrations_)
            engine::logInfo("prompt", "注册事件:", name);
        eventlisen_[name] = createGlobalEventListener(
            entry.modelName, entry.eventName,
            [this, name](engine::EventCustom& event) {
                // A handler may close the view that owns this logic: keep both alive until it returns.
                engine::NodePtr keep = target_ ? target_->weak_from_this().lock() : nullptr;
                // Looked up at each event, so a handler replaced later by addEntry takes effect
                // without registering again.
                handlers_[name](event);
            },
            entry.fixedPriority);
    }
}

void PromptEventLogicBase::removeAllListeners() {
    for (auto& [name, id] : eventlisen_)
        GLOBAL_EVENT_DISPTACHER()->removeEventListener(id);
    // With the ids forgotten, register_event can set up the same entries again.
    eventlisen_.clear();
}

void PromptEventLogicBase::closeTarget() {
    // Listeners go first because removing the view may destroy it, and this logic with it; nothing
    // may touch members after that.
    removeAllListeners();
    if (target_)
        target_->removeFromParent();
}

namespace {
// A factory for logic L that drives views of kind V.
template <typename L, typename V> PromptEventLogicFactory factoryFor() {
    return [](engine::Node& target) -> PromptEventLogicPtr {
        // The cast gives null for a view of another kind, and the factory then returns null
        // instead of a logic.
        auto* view = dynamic_cast<V*>(&target);
        return view ? std::make_unique<L>(*view) : nullptr;
    };
}

std::map<std::string, PromptEventLogicFactory>& factories() {
    // Built on first use, so a registration made during static initialisation finds the table
    // ready whatever the order of the source files.
    static std::map<std::string, PromptEventLogicFactory> f = {
        {kPromptEventLogicName, factoryFor<PromptEvent_logic, UI_Prompt_Wait>()},
        {kPromptEventLogicLoadBattleResName, factoryFor<PromptEvent_logic_loadbattleres, UI_Prompt_Wait>()},
        {kPromptOperateLogicName, factoryFor<PromptOperate_logic, UI_Prompt_Operate>()},
    };
    return f;
}
} // namespace

void registerPromptEventLogic(const std::string& name, PromptEventLogicFactory factory) {
    // An existing name, built-in ones included, gets the new factory.
    factories()[name] = std::move(factory);
}

PromptEventLogicPtr createPromptEventLogic(const std::string& name, engine::Node& target) {
    auto it = factories().find(name);
    if (it == factories().end()) {
        engine::logError("prompt", "no event logic named ", name);
        return nullptr;
    }
    PromptEventLogicPtr logic = it->second(target);
    if (!logic)
        engine::logError("prompt", "event logic ", name, " cannot drive the view ", target.getName());
    return logic;
}

} // namespace app
