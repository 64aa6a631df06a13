/*
 * Wraps an engine armature in a node that finds its animation file through the resource table,
 * plays movements and routes what the animation reports. Frame events either spawn a decoration,
 * play a sound or go to the node's callback; completion goes to the callback and may then remove
 * the node. Decorations reach the screen through an adder function kept in process-wide state,
 * which has to be set before any of them can show. That state also remembers which problems were
 * logged, so a broken resource does not flood the log.
 */
#include "app/effect/templeate/template_armature.h"

#include <set>

#include "app/config/ResFrameConfig.h"
#include "app/manager/EffectConfig.h"
#include "app/tools/AudioManager.h"
#include "engine/animation/ArmatureDataManager.h"
#include "engine/base/Log.h"

namespace app {

namespace {

constexpr const char* kTag = "effect";
constexpr std::string_view kExportJson = ".ExportJson";

// `adder` stays empty until setBattleLayerAdder is called; `logged` holds the keys of problems
// already reported.
struct State {
    BattleLayerAdder adder;
    std::set<std::string> logged;
};

State& state() {
    static State s;
    return s;
}

// One line per problem and name for the whole run.
template <typename... Args> void logOnce(const std::string& what, const Args&... args) {
    // insert reports true only for a new key, so the key decides what counts as the same problem.
    // The prefixes "row:", "armature:" and "decoration:" keep equal names of different kinds
    // apart.
    if (state().logged.insert(what).second)
        engine::logError(kTag, args...);
}

// Folds any number into the three modes -1, 0 and 1: -3 becomes -1, and 5 becomes 1.
int loopMode(int isloop) {
    return isloop < 0 ? -1 : isloop == 0 ? 0 : 1;
}

// Makes the decoration of a row and hands it to the battle layers; the node, or nullptr.
TemplateArmaturePtr makeDecoration(const std::string& index, float x, float y, int zorder) {
    const EffectConfigRow* row = getEffectConfigById(std::string_view(index));
    if (!row) {
        logOnce("decoration:" + index, "错误日志 frame event create_", index, " names no effect row: nothing spawned");
        return nullptr;
    }
    auto node = CreateArmature(
        {row->armature, x + float(row->x), y + float(row->y), zorder + row->zorder, row->isfinishdestroy});
    node->playAnimationByID(row->armaturename, std::nullopt, -1);
    // When no adder is set, the node is dropped here and the caller gets nullptr, just as for an
    // unknown row.
    if (!addToBattleLayer(node, row->layer, "decoration " + index))
        return nullptr;
    return node;
}

} // namespace

// Tries the name as given, then once more with the suffix toggled: "a.ExportJson" falls back to
// "a", and "a" to "a.ExportJson". The exact name wins when both rows exist.
const ResRecord* findArmatureResRow(std::string_view name) {
    if (const ResRecord* row = findResConfig(name))
        return row;
    if (name.ends_with(kExportJson))
        return findResConfig(name.substr(0, name.size() - kExportJson.size()));
    return findResConfig(std::string(name) + std::string(kExportJson));
}

// Can be called again on the same node: the old view is detached first and the handlers are bound
// to the new one. Any failed lookup leaves `data` null, and a view is still created from it, so
// later calls find an armature to work with.
void template_armature::setArmatureData(const ArmatureParams& parame) {
    armatureName = parame.name;
    x = parame.x;
    y = parame.y;
    zorder = parame.zorder;
    IsFinishDestory = parame.isfinishdestroy;
    if (armatureView)
        armatureView->removeFromParent();

    std::shared_ptr<const engine::ArmatureData> data;
    const ResRecord* row = findArmatureResRow(armatureName);
    auto* files = engine::ArmatureDataManager::getInstance();
    if (!row) {
        logOnce("row:" + armatureName, "错误日志 animation file ", armatureName,
                " has no resource row: it plays without movements");
    } else if (row->animation_name.empty()) {
        logOnce("armature:" + armatureName, "错误日志 the resource row of ", armatureName,
                " names no armature: it plays without movements");
    } else if (files->addArmatureFileInfo(armatureName)) { // loads once; a missing file logs there
        data = files->getArmatureData(row->animation_name);
        if (!data)
            logOnce("armature:" + armatureName, "错误日志 animation file ", armatureName, " has no armature \"",
                    row->animation_name, "\": it plays without movements");
    }
    armatureView = engine::Armature::createWithData(std::move(data));
    addChild(armatureView);

    // The handlers hold the node weakly: a node that is gone reports nothing.
    std::weak_ptr<engine::Node> self = weak_from_this();
    // The weak pointer is only usable if the node is already owned by a shared pointer, which is
    // why CreateArmature makes the node first and loads it afterwards. Called from a constructor,
    // this would leave both handlers mute.
    armatureView->getAnimation()->setMovementEventCallFunc(
        [self](engine::Armature*, engine::MovementEventType type, const std::string& movement) {
            if (auto node = self.lock())
                static_cast<template_armature*>(node.get())->onMovementEvent(type, movement);
        });
    armatureView->getAnimation()->setFrameEventCallFunc([self](engine::Armature*, const std::string& evt, int) {
        if (auto node = self.lock())
            static_cast<template_armature*>(node.get())->onFrameEvent(evt);
    });

    armatureView->setVisible(true);
    setPosition(x, y);
    setLocalZOrder(zorder);
}

void template_armature::playAnimationByID(const std::string& id, std::optional<float> speed, int isloop) {
    if (!armatureView)
        return;
    armatureView->setVisible(true);
    auto* animation = armatureView->getAnimation();
    // Set on every play, so a speed given for one movement does not carry over to the next.
    animation->setSpeedScale(speed.value_or(1.0f));
    animation->play(id, -1, loopMode(isloop));
}

void template_armature::onMovementEvent(engine::MovementEventType type, const std::string& movement) {
    if (type != engine::MovementEventType::COMPLETE)
        return;
    // Kept alive through the delivery, whatever the listener removes.
    auto keep = ptr();
    if (CallBack) {
        ArmatureListener listener = CallBack; // the listener may replace itself
        listener(ARMATURE_EVENT_ANIMATION, armatureName, ARMATURE_MOVEMENT_COMPLETE, this, movement);
    }
    // Removal comes after the delivery, so the listener still sees the node in its layer. The
    // parent is checked because the listener may have removed the node already.
    if (IsFinishDestory && getParent())
        removeFromParent();
}

void template_armature::onFrameEvent(const std::string& evt) {
    auto keep = ptr();
    // The part before the first underscore picks the route: "create_12" spawns effect row 12 at
    // this node, and neither "create" nor "sound" events reach the callback. Anything else is
    // delivered under its full name, so "hurt_" arrives as "hurt_" and not as "hurt".
    const auto [type, info] = analysisEventType(evt);
    if (type == "create") {
        CreateDecorateArmatureAt(info, *this, zorder);
        return;
    }
    if (type == "sound") {
        AudioManager::playSoundByKey(evt);
        return;
    }
    if (CallBack) {
        ArmatureListener listener = CallBack;
        listener(ARMATURE_EVENT_FRAME, armatureName, evt, this, std::string());
    }
}

TemplateArmaturePtr CreateArmature(const ArmatureParams& params) {
    auto node = engine::Node::make<template_armature>();
    node->setArmatureData(params);
    return node;
}

void CreateDecorateArmature(const std::string& index, float x, float y, int zorder) {
    (void)makeDecoration(index, x, y, zorder);
}

// The parent, and with it the coordinate space, is known only once the decoration sits in its
// layer. It is therefore spawned at (0, 0) and placed afterwards. setPosition overwrites the row's
// offset applied at creation, so it is added again: an origin at (300, 200) in the layer with
// offset (10, -5) gives (310, 195).
void CreateDecorateArmatureAt(const std::string& index, const engine::Node& origin, int zorder) {
    const engine::Vec2 world = origin.convertToWorldSpace({0, 0});
    TemplateArmaturePtr node = makeDecoration(index, 0, 0, zorder);
    if (!node || !node->getParent())
        return;
    const EffectConfigRow* row = getEffectConfigById(std::string_view(index));
    const engine::Vec2 there = node->getParent()->convertToNodeSpace(world);
    node->setPosition(there.x + float(row->x), there.y + float(row->y));
}

std::pair<std::string, std::string> analysisEventType(std::string_view name) {
    const size_t at = name.find('_');
    // Without an underscore the type is empty and the whole name is the info. Only the first
    // underscore splits: "create_fire_2" gives "create" and "fire_2".
    if (at == std::string_view::npos)
        return {std::string(), std::string(name)};
    return {std::string(name.substr(0, at)), std::string(name.substr(at + 1))};
}

bool addToBattleLayer(engine::NodePtr node, int layer, const std::string& what) {
    if (!state().adder) {
        // All calls share one key, so only the first node that could not be shown is named in the
        // log.
        logOnce("layers", "no battle view holds the battle layers: ", what, " is not shown");
        return false;
    }
    state().adder(std::move(node), layer);
    return true;
}

void setBattleLayerAdder(BattleLayerAdder adder) {
    state().adder = std::move(adder);
}

void resetTemplateArmature() {
    // Drops the adder along with the logged keys: decorations stay hidden until a new adder is
    // set, and known problems are logged once more.
    state() = State{};
}

} // namespace app
