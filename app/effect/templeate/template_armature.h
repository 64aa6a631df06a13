#pragma once
// The animated effect node: every skeletal animation of the battle (a hero's body, a halo, a
// buff, a skill's cast, flight and hit animations, decorations) is one `template_armature`. It
// plays the movements of one animation file and turns what the animation player reports into one
// listener protocol:
//
//   ("AnimationEvent", file, "complete", node, movement)   a movement played once completed
//   ("FrameEvent",     file, event name, node, "")         any frame event but "create_…"/"sound_…"
//
// "create_<key>" frame events spawn the decoration of EffectConfig row <key> (a text key) and
// "sound_…" events play the sound of that whole key; the listener sees neither. A node made to
// remove itself does so right after the completion has been delivered. A listener may remove the
// node (or others) while an event is delivered; a removed node reports nothing more.
//
//   auto node = CreateArmature({"animation/skilleffect/bloweffect_1", x, y, z, true});
//   layer->addChild(node);
//   node->playAnimationByID("Animation1", std::nullopt, -1);
//   node->setCallback([](auto& type, auto& file, auto& what, template_armature* n, auto& movement) { ... });
//
// The file is a ResConfig key (with or without ".ExportJson"); the row's `animation_name` names
// the armature. A file without row, a row without armature or an armature missing from the file
// is logged once per name, and the node plays as an armature without movements: every play
// completes on the next frame, so that nothing waits for it forever.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/animation/Armature.h"
#include "engine/core/Node.h"

namespace app {

struct ResRecord;
class template_armature;

using ArmatureListener =
    std::function<void(const std::string& type, const std::string& armatureName, const std::string& what,
                       template_armature* node, const std::string& movementName)>;

inline constexpr const char* ARMATURE_EVENT_ANIMATION = "AnimationEvent";
inline constexpr const char* ARMATURE_EVENT_FRAME = "FrameEvent";
inline constexpr const char* ARMATURE_MOVEMENT_COMPLETE = "complete";

struct ArmatureParams {
    std::string name; // the animation file, a ResConfig key
    float x = 0, y = 0;
    int zorder = 0;
    bool isfinishdestroy = false;
};

class template_armature : public engine::Node {
public:
    std::string_view typeName() const override { return "template_armature"; }

    void setArmatureData(const ArmatureParams& parame);
    // `isloop`: negative as the file sets the movement, 0 once, positive (and absent) looped.
    // `speed` absent: the authored speed. Does nothing before setArmatureData.
    void playAnimationByID(const std::string& id, std::optional<float> speed = std::nullopt, int isloop = 1);
    // The one listener; a second call replaces it, an empty function removes it.
    void setCallback(ArmatureListener callfun) { CallBack = std::move(callfun); }

    const std::string& getArmatureName() const { return armatureName; }
    int getZorder() const { return zorder; }
    bool isFinishDestroy() const { return IsFinishDestory; }
    engine::Armature* getArmatureView() const { return armatureView.get(); }
    // A caller's tag (skill effects keep the target's formation position here).
    int mark = 0;

private:
    void onMovementEvent(engine::MovementEventType type, const std::string& movement);
    void onFrameEvent(const std::string& evt);

    ArmatureListener CallBack;
    std::string armatureName;
    float x = 0, y = 0;
    int zorder = 0;
    bool IsFinishDestory = false;
    engine::ArmaturePtr armatureView;
};
using TemplateArmaturePtr = std::shared_ptr<template_armature>;

// A new node on which setArmatureData has run; not added anywhere, playing nothing.
TemplateArmaturePtr CreateArmature(const ArmatureParams& params);

// The decoration of EffectConfig row `index` at layer point (x, y) + the row's offset, z-order
// `zorder` + the row's bonus, playing the row's movement as its file sets it, added to the row's
// battle layer. A key without row is logged once and makes nothing.
void CreateDecorateArmature(const std::string& index, float x, float y, int zorder);

// The decoration a node's "create_<index>" frame event spawns: as CreateDecorateArmature, with
// the point being the spawning node's origin carried through the nodes' transforms into the
// layer the decoration joins, so that it lands under the node also while the view is zoomed,
// panned or shaken.
void CreateDecorateArmatureAt(const std::string& index, const engine::Node& origin, int zorder);

// Splits a frame-event name at its first underscore: ("create", "10001") for "create_10001",
// ("hurt", "") for "hurt_", ("", "jump") for "jump".
std::pair<std::string, std::string> analysisEventType(std::string_view name);

// The ResConfig row an animation file name finds: the name as given, else with ".ExportJson"
// added or taken off.
const ResRecord* findArmatureResRow(std::string_view name);

// Where decorations go: the battle view puts a node on battle layer 0..5. While no battle view has
// installed one (before the first is built, after it has been reset) a decoration logs that no
// battle view holds the layers and is not shown.
using BattleLayerAdder = std::function<void(engine::NodePtr node, int layer)>;
void setBattleLayerAdder(BattleLayerAdder adder);
// Puts a node on battle layer `layer` through the installed adder; without one it logs (once)
// that no battle view holds the layers, with `what`, and returns false.
bool addToBattleLayer(engine::NodePtr node, int layer, const std::string& what);
// Forgets the adder and the names already logged (process reset).
void resetTemplateArmature();

} // namespace app
