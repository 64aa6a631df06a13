/*
 * Parses projectile rows and runs them: start() fixes the geometry in analyse() and casts the
 * caster's clip, whose frame events reach onClip(), which picks the launcher for the row's kind.
 * Launchers spawn flights whose events, arrivals or completions apply records, spawn hits or bring
 * a blow. The geometry must stand before the clip is cast, since the launchers read launch_,
 * landing_ and aim_ as they are. launched_, outstanding_ and pendingBlows_ carry the state between
 * callbacks, and maybeEnd() finishes the effect from them, except for volley and counter, whose
 * blow calls finish() itself.
 */
#include "app/effect/skill_effect/ProjectileEffect.h"
#include "app/actors/actor_control.h"

#include <map>

#include "app/models/Data_Battle.h"
#include "app/models/Data_Battle_Msg.h"
#include "app/views/battlefield/BattleSession.h"
#include "engine/base/Log.h"

namespace app {

namespace {
constexpr const char* kTag = "ProjectileEffect";
constexpr int kRecordPlayerCamp = 1;

// Returned by reference to one static map: read() compares an iterator from one call with end()
// from another, which is valid only within the same container.
const std::map<std::string, ProjectileParam::Kind>& kinds() {
    using K = ProjectileParam::Kind;
    static const std::map<std::string, K> k = {
        {"aimed", K::Aimed},         {"remaining", K::Remaining}, {"rowVolley", K::RowVolley},
        {"perTarget", K::PerTarget}, {"level", K::Level},         {"hitOnArrival", K::HitOnArrival},
        {"volley", K::Volley},       {"drain", K::Drain},         {"counter", K::Counter}};
    return k;
}

// These are the kinds whose launchers reach blowAt(). read() and needs() both ask here, so a blow
// is read from the row and declared as spawned for the same kinds.
bool hasBlow(ProjectileParam::Kind k) {
    using K = ProjectileParam::Kind;
    return k == K::Remaining || k == K::RowVolley || k == K::Volley || k == K::Counter;
}
// These are the kinds that reach hitAt(), where the hit's own "hurt_" applies the record. They are
// therefore in neither of the two lists below; nor is Counter, which applies its records when its
// blow completes.
bool hasHit(ProjectileParam::Kind k) {
    return k == ProjectileParam::Kind::HitOnArrival || k == ProjectileParam::Kind::Drain;
}
// The kinds whose caster clip applies every record at its "hurt_".
bool hurtOnClip(ProjectileParam::Kind k) {
    using K = ProjectileParam::Kind;
    return k == K::Remaining || k == K::RowVolley || k == K::Volley;
}
// The kinds whose flights apply records at their own "hurt_".
bool hurtOnFlight(ProjectileParam::Kind k) {
    using K = ProjectileParam::Kind;
    return k == K::Aimed || k == K::PerTarget || k == K::Level;
}
} // namespace

// ---------------------------------------------------------------- parameter row

bool ProjectileParam::read(tables::RowReader& r) {
    const std::string k = r.text("kind");
    auto it = kinds().find(k);
    if (it == kinds().end()) {
        // Reported only while the reader has no failure yet. Either way reading stops here,
        // because which later fields are read depends on the kind.
        if (r.ok())
            r.fail("kind: unknown \"" + k + "\"");
        return false;
    }
    kind = it->second;
    slot = readSlot(r);
    launch = r.text("launch");
    // A prefix test: "blow_1" is found at 0 and passes, while "my_blow_1" gives npos and fails.
    if (r.ok() && launch.rfind("blow_", 0) != 0)
        r.fail("launch: expected a \"blow_…\" frame event");
    if (const tables::Json* f = r.record("flight")) {
        tables::RowReader fr(*f);
        flight.file = fr.text("file");
        flight.movement = fr.optionalText("movement").value_or("Animation1");
        flight.from = fr.optionalNumber("from").value_or(0);
        flight.to = fr.optionalNumber("to").value_or(0);
        flight.time = fr.number("time");
        readChoice(fr, "z", flight.z,
                   {{"first", FlightZ::First}, {"target", FlightZ::Target}, {"caster", FlightZ::Caster}});
        flight.zAdd = fr.optionalInteger("zAdd").value_or(0);
        // A missing value counts as 1; a present value other than 1 turns destroy off.
        flight.destroy = fr.optionalInteger("destroy").value_or(1) == 1;
        if (fr.ok() && flight.file.empty())
            fr.fail("file: empty");
        // Written as a negated comparison so that a NaN is refused along with zero and negative
        // times.
        if (fr.ok() && !(flight.time > 0))
            fr.fail("time: expected a time above 0");
        r.adopt(fr, "flight");
    }
    arrivalShake = r.optionalNumber("arrivalShake").value_or(0);
    if (kind == Kind::Remaining || kind == Kind::RowVolley) {
        threshold = r.number("threshold");
        // A remaining flight is treated as a volley of one, so maybeEnd() can compare launched_
        // with arrows for both kinds. Zero arrows must be refused: onClip() would launch nothing
        // and maybeEnd() would never get past its launched_ check.
        arrows = kind == Kind::RowVolley ? r.integer("arrows") : 1;
        if (r.ok() && arrows < 1)
            r.fail("arrows: expected 1 or more");
    }
    readChoice(r, "hitReaction", hitReaction,
               {{"none", Reaction::None}, {"first", Reaction::First}, {"all", Reaction::All}}, "none");
    if (hasBlow(kind))
        if (const tables::Json* b = r.record("blow")) {
            tables::RowReader br(*b);
            blow.file = br.text("file");
            blow.dy = br.optionalNumber("dy").value_or(0);
            blow.shake = br.optionalNumber("shake").value_or(0);
            blow.mirror = br.optionalInteger("mirror").value_or(0) == 1;
            if (br.ok() && blow.file.empty())
                br.fail("file: empty");
            r.adopt(br, "blow");
        }
    if (hasHit(kind))
        if (const tables::Json* h = r.record("hit")) {
            tables::RowReader hr(*h);
            hit.file = hr.text("file");
            hit.dy = hr.optionalNumber("dy").value_or(0);
            hit.zAdd = hr.optionalInteger("zAdd").value_or(0);
            if (hr.ok() && hit.file.empty())
                hr.fail("file: empty");
            r.adopt(hr, "hit");
        }
    return r.ok();
}

SkillEffectNeeds ProjectileParam::needs() const {
    SkillEffectNeeds n;
    n.slot = slot;
    n.casterEvents.push_back(launch);
    // For these kinds the records hang on the caster's clip, so the clip must carry "hurt_"
    // besides the launch event.
    if (hurtOnClip(kind))
        n.casterEvents.push_back("hurt_");
    if (kind == Kind::Remaining || kind == Kind::RowVolley) {
        // Which movement plays is known only at launch, when remainingFlight() chooses by the
        // distance, so both are declared. The row's own movement is not used for these two kinds.
        n.spawned.push_back({flight.file, "Animation1", {"blow_1"}});
        n.spawned.push_back({flight.file, "Animation2", {"blow_1"}});
    } else {
        // Only flights that apply records themselves need "hurt_"; the others act on arrival and
        // need no frame event.
        n.spawned.push_back({flight.file, flight.movement,
                             hurtOnFlight(kind) ? std::vector<std::string>{"hurt_"} : std::vector<std::string>{}});
    }
    if (hasBlow(kind))
        n.spawned.push_back({blow.file, "Animation1", {}});
    if (hasHit(kind))
        n.spawned.push_back({hit.file, "Animation1", {"hurt_"}});
    return n;
}

// ---------------------------------------------------------------- analysis and cast

void ProjectileEffect::start() {
    if (!analyse()) {
        finishNextFrame();
        return;
    }
    const Kind k = param_->kind;
    // The four kinds left out come through analyse() without a check of first_, so they may have
    // no first target to take a depth from. The others put the caster one above the first target.
    if (k != Kind::PerTarget && k != Kind::Level && k != Kind::HitOnArrival && k != Kind::Drain)
        raiseDepth(Release, depthOf(first_) + 1);
    const bool cast = castClip(
        param_->slot, {param_->launch}, [this](const std::string& event) { onClip(event); },
        [this] { clipCompleted(); });
    // Without a clip no launch event and no completion would come, so the effect has to end itself
    // here.
    if (!cast) {
        engine::logError(kTag, "effect ", effectId(), ": no cast; it ends at the next frame");
        finishNextFrame();
    }
}

// Sets first_ and the points the kind needs; false means that the effect cannot run. The kinds
// that aim at each target leave early, since launchPerTarget() and launchDrains() work out their
// points per target.
bool ProjectileEffect::analyse() {
    // The counter-attack's first record is its buff list's first entry (execute mark 3).
    first_ = FirstAim;
    if (!first_ && executeMark == 3 && !records().empty())
        first_ = UnitRef(recordUnit(records().front()));
    BattleUnit* caster = Release.unit();
    if (!caster) {
        engine::logError(kTag, "effect ", effectId(), ": the caster is gone");
        return false;
    }
    const Kind k = param_->kind;
    if (k == Kind::PerTarget || k == Kind::Level || k == Kind::HitOnArrival)
        return true;
    if (k == Kind::Drain) {
        landing_ = cellPoint(ReleasePos_x, ReleasePos_y, param_->flight.to); // the drains end at the caster
        return true;
    }
    if (!first_) {
        engine::logError(kTag, "effect ", effectId(), ": no first target");
        return false;
    }
    // Both points and the aim are taken once, at the start. Later shots and blows use these stored
    // values even if a unit has moved since.
    launch_ = cellPoint(caster->Map_x, caster->Map_y, param_->flight.from);
    landing_ = *cellPoint(first_, param_->flight.to);
    aim_ = flightAim(launch_, landing_);
    if (k == Kind::RowVolley) {
        const UnitAimData* entry = firstRecord;
        // Without a first record the row is that of position 1.
        const int row = formationRow(entry ? entry->aimpos : 1);
        auto [cx, cy] = EffectManager().getEffectHorizontalCasetPos(
            row, model_msg::ConvertCampData(entry ? entry->aimcamp : kRecordPlayerCamp));
        rowCentre_ = cellPoint(cx, cy);
        const auto landings = rowVolleyLandings(rowCentre_, entry && entry->aimcamp == kRecordPlayerCamp);
        volleyLandings_.assign(landings.begin(), landings.end());
    }
    engine::logInfo(kTag, "effect ", effectId(), ": angle ", aim_.angle, " dist ", aim_.dist, " y ", launch_.second,
                    " -> ", landing_.second);
    return true;
}

// Handles the caster clip's events. "hurt_" is dealt with before the launch check and only for the
// kinds that apply records on the clip; an event that is neither this nor the launch event is
// ignored.
void ProjectileEffect::onClip(const std::string& event) {
    const Kind k = param_->kind;
    if (k == Kind::Drain || k == Kind::RowVolley)
        engine::logInfo(kTag, "effect ", effectId(), " cast listener: FrameEvent ", event);
    if (event == "hurt_" && hurtOnClip(k)) {
        // The reaction is sent before the records are applied.
        hitReaction();
        applyAllRecords();
        return;
    }
    if (event != param_->launch)
        return;
    switch (k) {
    case Kind::Aimed:
        launchAimed();
        break;
    case Kind::Remaining:
        // A second launch event in the clip adds no flight: one blow is all maybeEnd() waits for.
        if (launched_ < 1)
            launchRemaining(landing_, landing_);
        break;
    case Kind::RowVolley:
        // launched_ doubles as the index of the next landing. With 3 arrows, the events take
        // landings 0, 1 and 2, and a fourth launches nothing. Each arrow has its own landing, but
        // all blow at the row's centre.
        if (launched_ < param_->arrows && size_t(launched_) < volleyLandings_.size())
            launchRemaining(volleyLandings_[size_t(launched_)], rowCentre_);
        break;
    case Kind::PerTarget:
    case Kind::Level:
    case Kind::HitOnArrival:
        launchPerTarget();
        break;
    case Kind::Volley:
    case Kind::Counter:
        launchBlowingShot();
        break;
    case Kind::Drain:
        launchDrains();
        break;
    }
}

void ProjectileEffect::clipCompleted() {
    if (param_->kind == Kind::Drain || param_->kind == Kind::RowVolley)
        engine::logInfo(kTag, "effect ", effectId(), " cast listener: AnimationEvent complete");
    // Needed for a volley whose clip launched fewer arrows than the row names: the last blow may
    // be out already, so the end is tested again here.
    clipDone_ = true;
    maybeEnd();
}

// Called only from the caster's "hurt_", so the row's choice takes effect only for remaining,
// rowVolley and volley.
void ProjectileEffect::hitReaction() {
    if (param_->hitReaction == ProjectileParam::Reaction::First) {
        if (BattleUnit* u = first_.unit(); u && u->takesReaction())
            u->doEvent("event_behit");
    } else if (param_->hitReaction == ProjectileParam::Reaction::All) {
        // Runs over records, not units: a unit with two records gets the event twice.
        for (const EffectRecord& r : records())
            if (BattleUnit* u = recordUnit(r); u && u->takesReaction())
                u->doEvent("event_behit");
    }
}

// ---------------------------------------------------------------- flights

NodeSpec ProjectileEffect::flightSpec(MapPoint from, int z) const {
    // Gives what flights have in common. Launchers add the rotation, and launchRemaining() also
    // replaces the movement and the mirroring.
    NodeSpec spec;
    spec.file = param_->flight.file;
    spec.movement = param_->flight.movement;
    spec.x = from.first;
    spec.y = from.second;
    spec.z = z;
    spec.layer = 2;
    spec.destroy = param_->flight.destroy;
    spec.mirror = isMirrored(ReleaseCamp);
    return spec;
}

int ProjectileEffect::flightZ(const UnitRef& target) const {
    switch (param_->flight.z) {
    case ProjectileParam::FlightZ::First:
        return depthOf(first_) + param_->flight.zAdd;
    case ProjectileParam::FlightZ::Target:
        return depthOf(target) + param_->flight.zAdd;
    case ProjectileParam::FlightZ::Caster:
        // Uses the stored release position rather than the unit: 120 and 80 with a zAdd of 5 give
        // 205.
        return ReleasePos_x + ReleasePos_y + param_->flight.zAdd;
    }
    return 0;
}

void ProjectileEffect::arriveThen(const TemplateArmaturePtr& node, MapPoint to, double dist,
                                  std::function<void()> arrived) {
    // A flight with no length still has to arrive, or its hit or blow would never come; it goes
    // through the battle timer with a delay of 0.
    if (dist > 0)
        flyTo(node, to, param_->flight.time, std::move(arrived));
    else
        battleAfter(0, later(std::move(arrived)));
}

void ProjectileEffect::launchAimed() {
    NodeSpec spec = flightSpec(launch_, flightZ(first_));
    spec.rotation = flightRotation(aim_.angle, ReleaseCamp);
    TemplateArmaturePtr node = spawnAwaited(
        spec, {"hurt_"},
        [this](const std::string& event) {
            if (event == "hurt_")
                applyAllRecords();
        },
        [this] { awaitedDone(); });
    ++launched_;
    // Released by the flight's completion, not by the end of its move, so the effect lasts until
    // the animation is over.
    ++outstanding_;
    // At no length the flight stays where it is, and nothing shakes.
    if (aim_.dist > 0)
        flyTo(node, landing_, param_->flight.time, [this] { shakeFor(param_->arrivalShake); });
}

// The flight is not counted in outstanding_. It counts in pendingBlows_ until its "blow_1", when
// blowAt() takes over with a count of its own.
void ProjectileEffect::launchRemaining(MapPoint landing, MapPoint blowPoint) {
    const RemainingFlight f = remainingFlight(launch_, landing, param_->threshold, ReleaseCamp);
    NodeSpec spec = flightSpec(f.start, flightZ(first_));
    spec.movement = f.movement;
    spec.rotation = f.rotation;
    spec.mirror = f.mirrored;
    // Shared by the flight's event calls, so that a repeated "blow_1" lowers pendingBlows_ only
    // once, though it brings another blow.
    auto blown = std::make_shared<bool>(false);
    TemplateArmaturePtr node = spawnAwaited(
        spec, {"blow_1"},
        [this, blown, blowPoint](const std::string& event) {
            if (event != "blow_1")
                return;
            if (!*blown) {
                *blown = true;
                --pendingBlows_;
            }
            blowAt(blowPoint, [this] { maybeEnd(); });
        },
        nullptr);
    ++launched_;
    ++pendingBlows_;
    // Without a relative move the flight stays at f.start and only plays its movement.
    if (f.relativeMove) {
        engine::logInfo(kTag, "effect ", effectId(), ": move ", f.relativeMove->first, ", ", f.relativeMove->second);
        flyBy(node, *f.relativeMove, param_->flight.time, nullptr);
    }
}

void ProjectileEffect::launchPerTarget() {
    const Kind k = param_->kind;
    int spawned = 0;
    for (const MainTarget& t : mainTargets(true)) {
        BattleUnit* caster = Release.unit();
        const MapPoint target = *cellPoint(t.unit, param_->flight.to);
        // A level flight starts at the target's own height, so it needs no rotation.
        const MapPoint from = k == Kind::Level ? MapPoint{levelFlightStartX(ReleaseCamp), target.second}
                                               : cellPoint(caster->Map_x, caster->Map_y, param_->flight.from);
        const FlightAim aim = flightAim(from, target);
        NodeSpec spec = flightSpec(from, flightZ(t.unit));
        if (k != Kind::Level)
            spec.rotation = flightRotation(aim.angle, ReleaseCamp);
        TemplateArmaturePtr node;
        if (k == Kind::HitOnArrival) {
            node = spawnNode(spec, nullptr);
            // The single count taken below covers both the flight and its hit: arrival releases
            // nothing, and the hit's completion calls awaitedDone().
            arriveThen(node, target, aim.dist, [this, t] { hitAt(t); });
        } else {
            node = spawnAwaited(
                spec, {"hurt_"},
                [this, t, k](const std::string& event) {
                    if (event != "hurt_")
                        return;
                    if (k == Kind::Level)
                        engine::logInfo(kTag, "effect ", effectId(), ": hurt at position ", t.entry->aimpos);
                    applyRecord(t.record);
                },
                [this] { awaitedDone(); });
            if (k == Kind::Level)
                flyTo(node, target, param_->flight.time, nullptr);
            else if (aim.dist > 0)
                flyTo(node, target, param_->flight.time, [this] { shakeFor(param_->arrivalShake); });
        }
        node->mark = int(t.entry->aimpos);
        ++spawned;
        ++launched_;
        ++outstanding_;
    }
    // A repeated launch event that finds no target must not end the effect while earlier flights
    // are still awaited.
    if (spawned == 0 && outstanding_ < 1) {
        engine::logWarn(kTag, "effect ", effectId(), ": no main target to fly to; it ends at the next frame");
        finishNextFrame();
    }
}

// Takes no count itself: the launcher counts one per target, and each path through here gives it
// back once. With the unit gone there is no place for the hit, so the count is returned at once.
void ProjectileEffect::hitAt(const MainTarget& t) {
    const std::optional<MapPoint> p = cellPoint(t.unit, param_->hit.dy);
    if (!p) {
        awaitedDone();
        return;
    }
    NodeSpec spec;
    spec.file = param_->hit.file;
    spec.x = p->first;
    spec.y = p->second;
    spec.z = depthOf(t.unit) + param_->hit.zAdd;
    TemplateArmaturePtr node = spawnAwaited(
        spec, {"hurt_"},
        [this, t](const std::string& event) {
            if (event != "hurt_")
                return;
            if (param_->kind == Kind::Drain)
                engine::logInfo(kTag, "effect ", effectId(), ": hurt at position ", t.entry->aimpos);
            applyRecord(t.record);
        },
        [this] { awaitedDone(); });
    node->mark = int(t.entry->aimpos);
}

void ProjectileEffect::launchBlowingShot() {
    NodeSpec spec = flightSpec(launch_, flightZ(first_));
    spec.rotation = flightRotation(aim_.angle, ReleaseCamp);
    TemplateArmaturePtr node = spawnNode(spec, nullptr);
    ++launched_;
    // The callback holds the node weakly, so it does not keep a projectile alive that has already
    // been removed.
    std::weak_ptr<template_armature> weak = node;
    arriveThen(node, landing_, aim_.dist, [this, weak] {
        if (auto n = weak.lock())
            n->removeFromParent();
        // Later projectiles of a volley are still removed on arrival, but only the first brings
        // the blow.
        if (arrivedOnce_)
            return;
        arrivedOnce_ = true;
        blowAt(landing_, [this] {
            if (param_->kind == Kind::Counter)
                applyAllRecords();
            finish();
        });
    });
}

void ProjectileEffect::launchDrains() {
    int spawned = 0;
    for (const MainTarget& t : mainTargets(true)) {
        const MapPoint from = *cellPoint(t.unit, param_->flight.from);
        // The strike starts along with the drain instead of waiting for it. The count below
        // belongs to the strike; the drain's arrival is only logged.
        hitAt(t);
        const FlightAim aim = flightAim(from, landing_);
        NodeSpec spec = flightSpec(from, flightZ(t.unit));
        spec.rotation = flightRotation(aim.angle, ReleaseCamp);
        TemplateArmaturePtr drain = spawnNode(spec, nullptr);
        engine::logInfo(kTag, "effect ", effectId(), ": drain from position ", t.entry->aimpos, " over ", aim.dist);
        if (aim.dist > 0)
            flyTo(drain, landing_, param_->flight.time, [this, pos = t.entry->aimpos] {
                engine::logInfo(kTag, "effect ", effectId(), ": drain from position ", pos, " arrived");
            });
        ++spawned;
        ++launched_;
        ++outstanding_;
    }
    if (spawned == 0 && outstanding_ < 1) {
        engine::logWarn(kTag, "effect ", effectId(), ": no main target to strike; it ends at the next frame");
        finishNextFrame();
    }
}

void ProjectileEffect::blowAt(MapPoint at, std::function<void()> done) {
    shakeFor(param_->blow.shake);
    NodeSpec spec;
    spec.file = param_->blow.file;
    spec.x = at.first;
    spec.y = at.second + param_->blow.dy;
    spec.z = depthOf(first_) + 1;
    spec.mirror = param_->blow.mirror && isMirrored(ReleaseCamp);
    // Counted until the blow completes. The count is lowered before done() runs, because done()
    // may call maybeEnd(), which would otherwise still see this blow as outstanding.
    ++outstanding_;
    spawnAwaited(spec, {}, nullptr, [this, done = std::move(done)] {
        --outstanding_;
        done();
    });
}

void ProjectileEffect::awaitedDone() {
    --outstanding_;
    maybeEnd();
}

// Called after each completion that may be the last. For example, three perTarget flights take
// outstanding_ from 3 to 0, and the third call finishes. A volley of 3 arrows with 2 launched and
// blown out waits for the clip's completion, since a third launch may still come.
void ProjectileEffect::maybeEnd() {
    if (ended() || launched_ < 1 || outstanding_ > 0)
        return;
    const Kind k = param_->kind;
    if (k == Kind::Remaining || k == Kind::RowVolley) {
        // Every arrow launched has blown and blown out, and no more arrows will come.
        if (pendingBlows_ > 0 || (launched_ < param_->arrows && !clipDone_))
            return;
    } else if (k == Kind::Volley || k == Kind::Counter) {
        return; // their blow ends them
    }
    finish();
}

} // namespace app
