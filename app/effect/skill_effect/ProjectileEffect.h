#pragma once
// The projectile pattern: the caster casts where it stands and sends flights across the field;
// each kind says what a launch, an arrival and a blow do and which completion ends the effect.
// Flights stand on battle layer 2, blows and strikes on layer 1; a flight's time is fixed
// whatever its length.
//
// Parameter row (pattern "ProjectileEffect"):
//   kind         aimed        one flight to the first target; its "hurt_" applies every record,
//                             its completion ends; a shake when the move ends
//                remaining    one flight that stops `threshold` px short (nearer: its near
//                             movement at the target); its "blow_1" brings the blow, the caster's
//                             "hurt_" applies every record, the blow's completion ends
//                rowVolley    `arrows` remaining-length arrows along the first target's row, one
//                             per "blow_1" of the clip, each blowing at the row's centre; the last
//                             blow of the arrows launched ends
//                perTarget    one flight per main target applying its own record at its "hurt_";
//                             the last completion ends
//                level        perTarget flying level from the field's edge on the caster's side
//                hitOnArrival one flight per main target; its arrival spawns a hit that applies
//                             the target's record at its "hurt_"; the last hit's completion ends
//                volley       one projectile per "blow_1", removed on arrival; the first arrival
//                             brings the blow; the caster's "hurt_" applies every record
//                drain        a strike on every main target applying its record, with a flight
//                             from it back to the caster that nothing waits for
//                counter      one projectile to the first record's unit, removed on arrival; the
//                             blow's completion applies every record and ends
//   slot 1|2, launch         the clip's frame event that launches
//   flight {file, movement, from, to, time, z first|target|caster, zAdd, destroy}
//                from / to: px above the launch and landing cells (level: above the target's)
//   arrivalShake t, threshold px, arrows n, hitReaction none|first|all
//   blow {file, dy, mirror, shake}   hit {file, dy, zAdd}
#include <memory>
#include <string>
#include <vector>

#include "app/effect/skill_effect/SkillEffectTable.h"
#include "app/effect/skill_effect/SpawningEffect.h"
#include "app/effect/skill_effect/flight_geometry.h"

namespace app {

struct ProjectileParam : SkillEffectParam {
    enum class Kind { Aimed, Remaining, RowVolley, PerTarget, Level, HitOnArrival, Volley, Drain, Counter };
    enum class FlightZ { First, Target, Caster };
    enum class Reaction { None, First, All };
    Kind kind = Kind::Aimed;
    int slot = 1;
    std::string launch;
    struct Flight {
        std::string file, movement = "Animation1";
        double from = 0, to = 0, time = 0;
        FlightZ z = FlightZ::First;
        int zAdd = 0;
        bool destroy = true;
    } flight;
    double arrivalShake = 0;
    double threshold = 0;
    int arrows = 1;
    Reaction hitReaction = Reaction::None;
    struct Blow {
        std::string file;
        double dy = 0, shake = 0;
        bool mirror = false;
    } blow;
    struct Hit {
        std::string file;
        double dy = 0;
        int zAdd = 0;
    } hit;

    bool read(tables::RowReader& row);
    SkillEffectNeeds needs() const override;
};

class ProjectileEffect : public SpawningEffect {
public:
    ProjectileEffect(int64_t effectId, std::shared_ptr<const ProjectileParam> param)
        : SpawningEffect(effectId), param_(std::move(param)) {}

protected:
    void start() override;

private:
    using Kind = ProjectileParam::Kind;
    bool analyse();
    void onClip(const std::string& event);
    void clipCompleted();
    void hitReaction();

    void launchAimed();
    void launchRemaining(MapPoint landing, MapPoint blowAt);
    void launchPerTarget();
    // A volley's or a counter's projectile: removed on arrival, the first arrival blows, the blow's
    // completion ends (the counter's applies every record first).
    void launchBlowingShot();
    void launchDrains();
    void blowAt(MapPoint at, std::function<void()> done);
    void hitAt(const MainTarget& target);

    NodeSpec flightSpec(MapPoint from, int z) const;
    int flightZ(const UnitRef& target) const;
    // The arrival of a flight that is removed on arrival: now when it has no length to fly.
    void arriveThen(const TemplateArmaturePtr& node, MapPoint to, double dist, std::function<void()> arrived);
    void awaitedDone();
    void maybeEnd();

    std::shared_ptr<const ProjectileParam> param_;
    UnitRef first_;
    MapPoint launch_{0, 0}, landing_{0, 0};
    FlightAim aim_;
    std::vector<MapPoint> volleyLandings_;
    MapPoint rowCentre_{0, 0};
    int launched_ = 0;     // flights launched
    int outstanding_ = 0;  // completions awaited for the end
    int pendingBlows_ = 0; // launched arrows whose blow has not come
    bool arrivedOnce_ = false, clipDone_ = false;
};

} // namespace app
