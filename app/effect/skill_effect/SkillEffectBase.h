#pragma once
// The base of the skill effects: what every pattern of effect shares, so that a pattern only
// says where the caster goes, which clip it plays and what its frame events do.
//
// Contract kept here for every pattern:
//   - `setData` stores the start record, finds the first main target and the caster's home cell,
//     arms the watchdog and runs the pattern's first step (`start`). A finish reached inside
//     `setData` is put off to the next frame, so a caller that sets the callback right after the
//     registry returned is always in time.
//   - The finish runs once: it applies every hurt record not applied yet, sends the cast-over of
//     the slot the effect cast, puts back every depth it raised and the cast focus it started,
//     then calls the finish callback (when one is set).
//   - Each hurt record is applied at most once, through the replay's hurt rules, one record at a
//     time (`applyRecord`); a further trigger repeats only the visible extras.
//   - Watchdog: 8 s of game time after the start the effect is ended whatever it waits for: the
//     records left are applied, the open cast is closed, depths and focus are put back, the caster
//     stands on its home cell, the nodes it spawned that are still playing (a looping or stuck
//     animation, a flight cut off) are removed, the finish callback runs once and the effect id
//     is logged.
//   - ("battlefield", "exit"): the effect drops its listeners and timers and calls nothing more.
//   - The effect lives through the callbacks it hands out (`listener`, `later`); it holds units
//     and nodes weakly: a unit or node that is gone is skipped.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/manager/EffectManager.h"
#include "app/models/battleData.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scheduler.h"

namespace app {

class actor_control;
class Effect_CastFocus;

// A unit of the replay's pool, held weakly.
class UnitRef {
public:
    UnitRef() = default;
    explicit UnitRef(BattleUnit* unit);
    BattleUnit* unit() const { return weak_.lock().get(); }
    // The battle actor behind the unit, when it is one.
    actor_control* actor() const;
    explicit operator bool() const { return unit() != nullptr; }

private:
    std::weak_ptr<BattleUnit> weak_;
};

// One hurt record of the action (or of the buff firing) and whether this effect applied it.
struct EffectRecord {
    UnitAimData* skill = nullptr;
    AffectAimData* buff = nullptr;
    bool applied = false;
    int64_t aimpos() const { return skill ? skill->aimpos : buff ? buff->aimpos : 0; }
    int64_t aimcamp() const { return skill ? skill->aimcamp : buff ? buff->aimcamp : 0; }
};

class SkillEffectBase : public SkillEffect, public std::enable_shared_from_this<SkillEffectBase> {
public:
    static constexpr double WATCHDOG_SECONDS = 8;

    explicit SkillEffectBase(int64_t effectId) : effectId_(effectId) {}
    ~SkillEffectBase() override;

    void setData(const EffectParams& params);
    void setFinishCallback(std::function<void()> fn) override { FinishCallback = std::move(fn); }

    int64_t effectId() const { return effectId_; }
    bool isFinished() const { return finished_; }
    const std::vector<EffectRecord>& records() const { return records_; }

protected:
    // The pattern's first step, run at the end of setData.
    virtual void start() = 0;
    // The watchdog or the exit ended the effect: the pattern drops what it holds of its own.
    virtual void onAbort() {}

    // ---- callbacks handed out: they keep the effect alive and go quiet once it has ended
    using FrameListener = std::function<void(const std::string& type, const std::string& what, template_armature* node,
                                             const std::string& movement)>;
    ArmatureListener listener(FrameListener fn);
    std::function<void()> later(std::function<void()> fn);
    bool ended() const { return finished_ || exited_; }

    // ---- the caster
    // Sends "event_cast_<slot>" with the listener; false (logged) when the caster cannot cast.
    bool cast(int slot, ArmatureListener clipListener);
    // The cast-over of the slot cast, once.
    void castOver();
    // "event_move" to the layer point, then `arrived`; false (logged) when refused.
    bool walkTo(double x, double y, std::function<void()> arrived);
    // The timed move, `time` s; the cast may start at once beside it.
    void dashTo(double x, double y, double time);
    // The caster back at its home depth, walking home; then `arrived`.
    bool walkHome(std::function<void()> arrived);
    std::pair<double, double> homePoint() const;
    int homeDepth() const { return ReleasePos_x + ReleasePos_y; }

    // ---- depths: every unit raised is put back before the finish (the caster to its home depth)
    void raiseDepth(const UnitRef& unit, int z);
    void restoreDepth(const UnitRef& unit);
    void restoreDepths();
    static int depthOf(const UnitRef& unit);

    // ---- cast focus on a battle-layer point, backdrop shown; `zoomed` at the zoom's end
    void startFocus(double layerX, double layerY, std::function<void()> zoomed);
    // The caster form: the focus on the caster's body, which it lifts to the combat depth until
    // the restore; backdrop shown.
    void startCasterFocus(std::function<void()> zoomed);
    void restoreFocus();

    // ---- hurt records
    // Set by an action skill's effect whose records apply as a buff's do (only non-zero hurt, as
    // plain numbers).
    bool buffRuleForSkillRecords = false;
    // Applies the record by the replay's rules unless applied already; marks it.
    void applyRecord(size_t index);
    void applyAllRecords();
    // The record's unit (living or dead), or nothing.
    static BattleUnit* recordUnit(const EffectRecord& record);

    // ---- shakes and spawned nodes
    void viewShake(double seconds);
    void shakePair(double seconds);
    void bodyShake(const UnitRef& unit, double seconds);
    // A node of `file` on battle layer 1 at (x, y) with depth z, removing itself at its end,
    // mirrored when asked, playing `movement` as its file sets it, listened to by `fn` (may be empty).
    TemplateArmaturePtr spawn(const std::string& file, const std::string& movement, double x, double y, int z,
                              bool mirror, FrameListener fn);
    // Notes a node the effect put on the field: the watchdog removes it if it is still there.
    void noteSpawned(const engine::NodePtr& node) { spawned_.push_back(node); }

    // ---- the end
    // Once: records left, cast-over, depths, focus, then the finish callback. Inside setData it
    // is put off to the next frame.
    void finish();
    // Ends the effect on the next frame (nothing to wait for).
    void finishNextFrame();

    // The start record and what setData derived from it.
    EffectParams params_;
    UnitRef Release;
    int ReleaseCamp = 0;
    std::optional<int> AimCamp;
    int64_t executeMark = 0;
    const UnitAimData* firstRecord = nullptr; // the first main-target record, when there is one
    UnitRef FirstAim;
    int ReleasePos_x = 0, ReleasePos_y = 0;
    std::function<void()> FinishCallback;

private:
    // The records left applied, the open cast closed, depths and focus put back (each once).
    void closeUp();
    void cutShort();
    void exitBattle();
    void dropWaits();

    int64_t effectId_;
    std::vector<EffectRecord> records_;
    std::vector<UnitRef> raised_;
    std::weak_ptr<Effect_CastFocus> FocusEffect;       // the battle layer holds it
    std::vector<std::weak_ptr<engine::Node>> spawned_; // each removes itself at its end
    int castSlot_ = 0;                                 // the slot cast and not yet closed
    bool starting_ = false, finished_ = false, exited_ = false;
    engine::SchedulerHandle watchdog_{};
    engine::ListenerId exitListener_{};
};

} // namespace app
