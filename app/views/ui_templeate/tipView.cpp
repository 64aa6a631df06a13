#include "app/views/ui_templeate/tipView.h"

#include <unordered_map>
#include <utility>

#include "app/commonLib/GlobalEvent.h"
#include "app/models/GameModel.h"
#include "app/views/UI_Manager.h"
#include "engine/core/Director.h"

namespace app {

tipView::tipView() : ViewBase("tipView", kTipNodeLayout) {}

std::optional<engine::Vec2> tipView::stylePosition(std::string_view style) {
    if (style == STYLE_MAINPAGE)
        return engine::Vec2{60, 70};
    if (style == STYLE_MAINPAGE2)
        return engine::Vec2{80, 95};
    if (style == STYLE_TAB)
        return engine::Vec2{48, 85};
    return std::nullopt;
}

void tipView::setStyle(std::string_view style) {
    if (const auto at = stylePosition(style))
        setPosition(*at);
}

bool tipsInState(const std::vector<std::string>& tipIds, int wantedState) {
    const model_tipManager& tips = GAME_MODEL().getTipManager();
    for (const std::string& id : tipIds)
        if (tips.getTipState(id) == wantedState)
            return true;
    return false;
}

engine::Node* showTipMarker(engine::Node& node, const TipPlacement& placement) {
    if (engine::Node* worn = node.getChildByName(kTipMarkerName))
        return worn;
    std::shared_ptr<tipView> marker = UIManager::createTipView();
    if (placement.position)
        marker->setPosition(*placement.position);
    else
        marker->setStyle(placement.styleName);
    marker->setName(kTipMarkerName);
    node.addChild(marker);
    return marker.get();
}

void hideTipMarker(engine::Node& node) {
    node.removeChildByName(kTipMarkerName);
}

void setTipMarker(engine::Node& node, bool shown, const TipPlacement& placement) {
    if (shown)
        showTipMarker(node, placement);
    else
        hideTipMarker(node);
}

// ---------------------------------------------------------------- following the tip flags

namespace {

// One node's rule: its bus listener and the node event handler that ends it. The handler's
// closure owns the rule, so the rule also ends when the node is destroyed without a cleanup; the
// listener, tied to the node, has then already gone with it (and its id may mean nothing to the
// dispatcher of a later Director), so only the book-keeping is left to drop.
struct TipRule {
    engine::Node* node = nullptr;
    engine::ListenerId listener = 0;
    int cleanupHandler = -1;
    bool live = true;
    ~TipRule() { forget(); }
    // Ends the rule while its node lives.
    void release();
    void forget();
};

// The live rule of each node. Kept beyond static destruction: nodes may outlive it.
std::unordered_map<const engine::Node*, TipRule*>& rules() {
    static auto* map = new std::unordered_map<const engine::Node*, TipRule*>();
    return *map;
}

void TipRule::release() {
    if (!live)
        return;
    if (engine::Director* director = engine::Director::peek())
        director->getEventDispatcher()->removeEventListener(listener);
    forget();
}

void TipRule::forget() {
    if (!live)
        return;
    live = false;
    auto it = rules().find(node);
    if (it != rules().end() && it->second == this)
        rules().erase(it);
}

} // namespace

bool unfollowTips(engine::Node& node) {
    auto it = rules().find(&node);
    if (it == rules().end())
        return false;
    TipRule* rule = it->second;
    const int handler = rule->cleanupHandler;
    rule->release();
    node.removeNodeEventHandler(handler); // may destroy the rule
    return true;
}

void followTips(engine::Node& node, std::function<bool()> shown, TipPlacement placement) {
    unfollowTips(node);
    auto apply = [&node, shown = std::move(shown), placement = std::move(placement)] {
        setTipMarker(node, shown(), placement);
    };
    apply();

    auto rule = std::make_shared<TipRule>();
    rule->node = &node;
    // Tied to the node as well, so the dispatcher drops it with the node whatever happens.
    rule->listener = GLOBAL_EVENT_DISPTACHER()->addCustomEventListener(
        createGlobaleEventName(model_tipManager::kModule, model_tipManager::kChangeEvent),
        [apply](engine::EventCustom&) { apply(); }, 1, &node);
    rule->cleanupHandler = node.addNodeEventHandler([rule](engine::NodeEvent e) {
        if (e != engine::NodeEvent::Cleanup || !rule->live)
            return;
        engine::Node* marked = rule->node;
        const int handler = rule->cleanupHandler;
        rule->release();
        marked->removeNodeEventHandler(handler); // the node runs a copy of this handler
    });
    rules()[&node] = rule.get();
}

void followTips(engine::Node& node, std::vector<std::string> tipIds, TipPlacement placement, int wantedState) {
    followTips(
        node, [ids = std::move(tipIds), wantedState] { return tipsInState(ids, wantedState); }, std::move(placement));
}

} // namespace app
