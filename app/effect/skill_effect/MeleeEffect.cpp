/*
 * Turns a parameter row into a melee strike: start picks the stop point and the approach, strike
 * casts the clip, onClip hands the row's rules to run, and endOfCast sends the caster home.
 * castEnded_ lets the cast end only once, outstanding_ counts the per-record nodes still playing,
 * and home_ notes the arrival. With waitHits the finish needs both the arrival and a count of 0,
 * so arrivedHome and landed each test for the other. fired_ remembers the frame events seen, which
 * lets the clip's completion make up for the others.
 */
#include "app/effect/skill_effect/MeleeEffect.h"

#include "app/actors/actor_control.h"
#include "app/manager/ManagerBattle.h"
#include "app/models/Data_Battle.h"
#include "app/models/Data_Battle_Msg.h"
#include "app/views/battlefield/BattleSession.h"
#include "engine/base/Log.h"

namespace app {

namespace {
constexpr const char* kTag = "MeleeEffect";

// The action kinds a row may name. A kind added here also needs a branch in run, which passes over
// an unknown one silently.
const std::set<std::string>& actionKinds() {
    static const std::set<std::string> kinds = {"hurt",        "shakePair",    "viewShake",   "bodyShake",
                                                "hitReaction", "hitAnimation", "hitPerRecord"};
    return kinds;
}

std::pair<double, double> cellPoint(const BattleUnit& unit) {
    return Data_Battle().mapData.getMapToWorldTransform(unit.Map_x, unit.Map_y);
}
} // namespace

// ---------------------------------------------------------------- parameter row

bool MeleeParam::read(tables::RowReader& r) {
    slot = readSlot(r);
    const std::string approach = r.text("approach");
    if (r.ok() && approach != "walk" && approach != "dash")
        r.fail("approach: expected \"walk\" or \"dash\"");
    dash = approach == "dash";
    // dashTime is asked for only here, so a walking row need not carry it.
    if (dash) {
        dashTime = r.number("dashTime");
        if (r.ok() && !(dashTime > 0))
            r.fail("dashTime: expected a time above 0");
    }
    readChoice(r, "stop", stop, {{"target", Stop::Target}, {"row", Stop::Row}, {"camp", Stop::Camp}});
    d = r.number("d");
    readChoice(r, "depth", depth, {{"strike", Depth::Strike}, {"raised", Depth::Raised}, {"combat", Depth::Combat}});
    // Only Strike works from the target's depth and needs an offset; the other two use fixed
    // combat depths.
    if (depth == Depth::Strike)
        zAdd = r.integer("zAdd");
    focus = r.optionalInteger("focus").value_or(0) == 1;
    castStart = readEffectActions(r, "castStart", actionKinds());
    frames = readFrameRules(r, "frames", actionKinds());
    const std::string end = r.optionalText("end").value_or("clip");
    if (r.ok() && end != "clip" && end != "hits")
        r.fail("end: expected \"clip\" or \"hits\"");
    endByHits = end == "hits";
    waitHits = r.optionalInteger("waitHits").value_or(0) == 1;
    logListener = r.optionalInteger("logListener").value_or(0) == 1;
    if (r.ok() && (stop != Stop::Target && focus))
        r.fail("focus: only a strike stopping at its target focuses");
    return r.ok();
}

SkillEffectNeeds MeleeParam::needs() const {
    SkillEffectNeeds n;
    n.slot = slot;
    // Only the two kinds that spawn a node contribute a file. A hitPerRecord lists "hurt_" just
    // when it applies its record there; one applied at completion asks for no frame event.
    auto spawned = [&](const std::vector<EffectAction>& actions) {
        for (const EffectAction& a : actions) {
            if (a.kind == "hitAnimation")
                n.spawned.push_back({a.file, a.movement, {}});
            else if (a.kind == "hitPerRecord")
                n.spawned.push_back(
                    {a.file, a.movement,
                     a.applyAt == "hurt_" ? std::vector<std::string>{"hurt_"} : std::vector<std::string>{}});
        }
    };
    spawned(castStart);
    for (const FrameRule& rule : frames) {
        n.casterEvents.push_back(rule.event);
        spawned(rule.actions);
    }
    return n;
}

// ---------------------------------------------------------------- the strike

void MeleeEffect::start() {
    if (!Release.actor()) {
        engine::logError(kTag, "effect ", effectId(), ": the caster is no battle actor; it ends at the next frame");
        finishNextFrame();
        return;
    }
    // computeStop logs the reason itself where it finds no target. It runs before any depth is
    // raised or any walk begins, so this exit has nothing to undo.
    if (!computeStop()) {
        finishNextFrame();
        return;
    }
    if (param_->depth == MeleeParam::Depth::Raised) {
        raiseDepth(Release, ManagerBattleTable::CONST_COMBAT_ORDER + 1);
        raiseDepth(FirstAim, ManagerBattleTable::CONST_COMBAT_ORDER);
    }
    if (param_->dash) {
        dashTo(stop_.first, stop_.second, param_->dashTime);
        strike();
    } else if (param_->focus) {
        // The arrival does nothing here because the end of the focus calls strike below; calling
        // it from both would cast the clip twice.
        walkTo(stop_.first, stop_.second, [] {});
    } else {
        walkTo(stop_.first, stop_.second, [this] { strike(); });
    }
    if (param_->focus)
        startFocus(stop_.first, stop_.second, [this] { strike(); });
}

bool MeleeEffect::computeStop() {
    const bool player = ReleaseCamp == Data_Battle().CONST_CAMP_PLAYER;
    switch (param_->stop) {
    case MeleeParam::Stop::Target: {
        BattleUnit* target = FirstAim.unit();
        if (!target) {
            engine::logError(kTag, "effect ", effectId(), ": no main target; nothing to strike");
            return false;
        }
        auto [x, y] = cellPoint(*target);
        // The player's caster stops at the smaller x, the other camp's at the larger: with the
        // target at x 500 and d 120, that is 380 or 620.
        stop_ = {player ? x - param_->d : x + param_->d, y};
        return true;
    }
    case MeleeParam::Stop::Row: {
        if (!firstRecord || !FirstAim) {
            engine::logError(kTag, "effect ", effectId(), ": no main target; nothing to strike");
            return false;
        }
        // Positions run through the three rows in turn: 4 % 3 gives row 1 and 5 % 3 row 2, while 6
        // % 3 gives 0, which stands for row 3.
        int row = int(firstRecord->aimpos % 3);
        if (row <= 0)
            row = 3;
        const int camp = model_msg::ConvertCampData(firstRecord->aimcamp);
        auto [cx, cy] = EffectManager().getEffectHorizontalCasetPos(row, camp);
        auto [x, y] = Data_Battle().mapData.getMapToWorldTransform(cx, cy);
        // Always toward the other camp: the sign follows the target's camp.
        stop_ = {camp == Data_Battle().CONST_CAMP_PLAYER ? x + param_->d : x - param_->d, y};
        return true;
    }
    case MeleeParam::Stop::Camp: {
        const CastPoint p = EffectManager().getEffectCasetPos("campscope", AimCamp);
        stop_ = {player ? p.x - param_->d : p.x + param_->d, p.y};
        return true;
    }
    }
    // Each case returns by itself, so only a stop value outside the enum gets here.
    return false;
}

void MeleeEffect::strike() {
    for (const EffectAction& a : param_->castStart)
        run(a);
    // Raised has no branch because start has already set its depths. The target's depth is read
    // now, after castStart has run, and not at the start of the approach.
    if (param_->depth == MeleeParam::Depth::Strike)
        raiseDepth(Release, depthOf(FirstAim) + param_->zAdd);
    else if (param_->depth == MeleeParam::Depth::Combat)
        raiseDepth(Release, ManagerBattleTable::CONST_COMBAT_ORDER);
    // A cast that does not start sends no completion, so the cast is ended directly; otherwise the
    // caster would stay at the stop point.
    if (!cast(param_->slot, listener([this](const std::string& type, const std::string& what, template_armature* node,
                                            const std::string&) { onClip(type, what, node); })))
        endOfCast();
}

void MeleeEffect::onClip(const std::string& type, const std::string& what, template_armature* node) {
    if (param_->logListener)
        engine::logInfo(kTag, "effect ", effectId(), " listener: ", type, " ",
                        node ? node->getArmatureName() : std::string(), " ", what, " node ", node ? "set" : "none");
    // fired_ is not asked here: a frame event the clip sends twice runs its rule twice. The set
    // only serves the catch-up at completion.
    if (type == ARMATURE_EVENT_FRAME) {
        for (const FrameRule& rule : param_->frames)
            if (rule.event == what)
                fire(rule);
        return;
    }
    if (type != ARMATURE_EVENT_ANIMATION || what != ARMATURE_MOVEMENT_COMPLETE)
        return;
    // A frame event the clip never sent fires once now, so that its records and hits still come.
    for (const FrameRule& rule : param_->frames)
        if (!fired_.count(rule.event)) {
            engine::logWarn(kTag, "effect ", effectId(), ": the clip completed without \"", rule.event,
                            "\"; its rule runs now");
            fire(rule);
        }
    // The rules just run may have ended the effect, and then no end of cast may follow.
    if (ended())
        return;
    // With endByHits the last landing normally ends the cast. If no node is playing, none will
    // land any more, so the end is queued here; should a landing have ended the cast already,
    // castEnded_ turns the queued call into nothing.
    if (!param_->endByHits)
        endOfCast();
    else if (outstanding_ < 1)
        battleAfter(0, later([this] { endOfCast(); }));
}

void MeleeEffect::fire(const FrameRule& rule) {
    fired_.insert(rule.event);
    for (const EffectAction& a : rule.actions)
        run(a);
}

void MeleeEffect::run(const EffectAction& a) {
    if (a.kind == "hurt")
        applyAllRecords();
    else if (a.kind == "shakePair")
        shakePair(a.seconds);
    else if (a.kind == "viewShake")
        viewShake(a.seconds);
    else if (a.kind == "bodyShake")
        bodyShake(FirstAim, a.seconds);
    else if (a.kind == "hitReaction") {
        if (BattleUnit* target = FirstAim.unit(); target && target->takesReaction())
            target->doEvent("event_behit");
    } else if (a.kind == "hitAnimation")
        hitAnimation(a);
    else if (a.kind == "hitPerRecord")
        hitPerRecord(a);
}

void MeleeEffect::hitAnimation(const EffectAction& a) {
    BattleUnit* target = FirstAim.unit();
    if (!target) {
        engine::logWarn(kTag, "effect ", effectId(), ": the main target is gone; no hit animation");
        return;
    }
    auto [x, y] = cellPoint(*target);
    // For a target at depth 7 and zAdd 2 the node stands at 9; with zCombat the combat order
    // replaces the 7.
    const int z = (a.zCombat ? ManagerBattleTable::CONST_COMBAT_ORDER : depthOf(FirstAim)) + a.zAdd;
    const bool mirror = a.mirror && ReleaseCamp != Data_Battle().CONST_CAMP_PLAYER;
    // No listener is passed: this node is not counted in outstanding_, and neither the end of the
    // cast nor the finish waits for it.
    spawn(a.file, a.movement, x, y + a.dy, z, mirror, nullptr);
}

void MeleeEffect::hitPerRecord(const EffectAction& a) {
    int launched = 0;
    // The callbacks keep the index i and look the record up later, so the order of records() must
    // not change while nodes are playing.
    for (size_t i = 0; i < records().size(); ++i) {
        BattleUnit* unit = recordUnit(records()[i]);
        if (!unit) {
            engine::logWarn(kTag, "effect ", effectId(), ": no unit at position ", records()[i].aimpos(),
                            "; no hit animation");
            continue;
        }
        auto [x, y] = cellPoint(*unit);
        const bool atHurt = a.applyAt == "hurt_";
        // The node applies its own record, not the first record standing at its position.
        spawn(a.file, a.movement, x, y + a.dy, unit->Map_x + unit->Map_y + a.zAdd, false,
              [this, i, atHurt](const std::string& type, const std::string& what, template_armature*,
                                const std::string&) {
                  // landed applies the record too, so with applyAt "hurt_" it is asked for twice:
                  // at the frame, and again at completion in case the frame never came. This
                  // relies on applyRecord passing over a record already applied.
                  if (type == ARMATURE_EVENT_FRAME && atHurt && what == "hurt_")
                      applyRecord(i);
                  else if (type == ARMATURE_EVENT_ANIMATION && what == ARMATURE_MOVEMENT_COMPLETE)
                      landed(i);
              });
        ++launched;
        // Only launched nodes count: of three records with one lacking its unit, two nodes play
        // and two landings are awaited.
        ++outstanding_;
    }
    // When this trigger launched nothing but nodes of an earlier one still play, their landings
    // bring the end and nothing is queued.
    if (launched == 0 && outstanding_ < 1) {
        // Nothing to wait for: the end comes on the next frame.
        if (param_->endByHits)
            battleAfter(0, later([this] { endOfCast(); }));
        else if (param_->waitHits && home_)
            finishNextFrame();
    }
}

void MeleeEffect::landed(size_t record) {
    // Lowered before the tests below, so that the last node sees 0 and not its own count.
    --outstanding_;
    if (param_->endByHits && outstanding_ < 1)
        endOfCast();
    applyRecord(record);
    // The caster got home first and arrivedHome left the finish to the last landing, which is this
    // one.
    if (param_->waitHits && home_ && outstanding_ < 1)
        finish();
}

void MeleeEffect::endOfCast() {
    // The end can be asked for by the clip's completion, a landing, a queued call or a failed
    // cast; only the first gets through, so the walk home starts once.
    if (castEnded_ || ended())
        return;
    castEnded_ = true;
    castOver();
    restoreFocus();
    if (!walkHome([this] { arrivedHome(); }))
        finishNextFrame();
    // Raised is the one mode that changed the target's depth, so the other two have nothing to put
    // back on it.
    if (param_->depth == MeleeParam::Depth::Raised)
        restoreDepth(FirstAim);
}

void MeleeEffect::arrivedHome() {
    home_ = true;
    // Returning without a finish hands it to landed, which finishes when the count reaches 0.
    if (param_->waitHits && outstanding_ > 0)
        return;
    finish();
}

} // namespace app
