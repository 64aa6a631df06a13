#pragma once
// What the effects that spawn nodes of their own share (in-place strikes, projectiles, the jump,
// area and holder effects): nodes on a battle layer that report to the effect, timed flights,
// the main targets with the hurt record each one is, and the caster's clip with its awaited frame
// events.
//
// An awaited frame event that a clip or node never sends fires once when that clip or node
// completes, so that what hangs on it (records, blows, launches) still comes; the watchdog of
// the base ends whatever still waits after that.
//
//   NodeSpec spec{"herores/xushu/xs_1001"};
//   spec.x = x, spec.y = y, spec.z = depthOf(FirstAim) + 1, spec.layer = 1;
//   spawnAwaited(spec, {"hurt_"}, [this](const std::string& event) { ... }, [this] { ... });
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/effect/skill_effect/SkillEffectBase.h"
#include "app/models/model_map.h"

namespace app {

struct NodeSpec {
    std::string file;
    std::string movement = "Animation1";
    double x = 0, y = 0;
    int z = 0;
    int layer = 1;       // 1 strikes and blows, 2 flights and area animations
    bool destroy = true; // the node removes itself when its movement completes
    bool mirror = false; // horizontally
    double rotation = 0; // clockwise degrees
    int loop = -1;       // -1 as the file sets it, 0 once
};

// A main target: the record it is (an index into records()), its entry and its unit.
struct MainTarget {
    size_t record = 0;
    const UnitAimData* entry = nullptr;
    UnitRef unit;
};

class SpawningEffect : public SkillEffectBase {
protected:
    using SkillEffectBase::SkillEffectBase;

    // The action's main targets in record order. A target without a unit is left out when
    // `withUnits`, and logged ("施法：", "目標為nil") when `logMissing`.
    std::vector<MainTarget> mainTargets(bool withUnits, bool logMissing = true);
    // The index in records() of a record entry; records().size() when it is none of them.
    size_t recordIndexOf(const void* entry) const;
    // The world point of a unit's cell, raised by dy; nothing when the unit is gone.
    static std::optional<MapPoint> cellPoint(const UnitRef& unit, double dy = 0);
    static MapPoint cellPoint(int mapX, int mapY, double dy = 0);

    // A node of the spec on its battle layer, playing its movement, listened to by `fn` (may be
    // empty). The effect keeps no hold on it.
    TemplateArmaturePtr spawnNode(const NodeSpec& spec, FrameListener fn);
    // A node whose frame events go to `onEvent` and whose completion to `onComplete`; each of the
    // `awaited` events it has not sent by then fires once first.
    TemplateArmaturePtr spawnAwaited(const NodeSpec& spec, std::vector<std::string> awaited,
                                     std::function<void(const std::string& event)> onEvent,
                                     std::function<void()> onComplete);
    // Moves the node to `to` (or by `delta`) in `seconds`, then `arrived` (may be empty).
    void flyTo(const TemplateArmaturePtr& node, MapPoint to, double seconds, std::function<void()> arrived);
    void flyBy(const TemplateArmaturePtr& node, MapPoint delta, double seconds, std::function<void()> arrived);

    // The caster's clip of the slot, as spawnAwaited does for a node; false when it cannot cast.
    bool castClip(int slot, std::vector<std::string> awaited, std::function<void(const std::string& event)> onEvent,
                  std::function<void()> onComplete);

    // The view shake and edge particles; nothing for 0 s.
    void shakeFor(double seconds);
    // The unit's body jitters by up to `offset` px for `seconds`.
    void bodyShakeBy(const UnitRef& unit, int offset, double seconds);

    bool casterIsPlayer() const;

private:
    void moveThen(const TemplateArmaturePtr& node, engine::FiniteActionPtr move, std::function<void()> arrived);
    ArmatureListener awaitedListener(std::vector<std::string> awaited,
                                     std::function<void(const std::string& event)> onEvent,
                                     std::function<void()> onComplete);
};

} // namespace app
