#pragma once
// The melee pattern: the caster walks (or dashes) to a stop point in front of its main target,
// of the centre of the target's row or of the attacked camp's cast point, strikes with its skill
// clip, lets the clip's frame events shake, play hit animations and apply the hurt records, ends
// its cast and walks home; the finish comes once it is home.
//
// Parameter row (pattern "MeleeEffect"):
//   slot 1|2              the skill clip cast
//   approach walk|dash    dash: "dashTime" s, the cast at once beside the slide
//   stop target|row|camp  with "d" px: target ∓ d by the caster's camp; the row's middle cell ± d
//                         by the target's camp; the camp point ∓ d by the caster's camp
//   depth strike|raised|combat   strike: the caster at the target's depth + "zAdd" from the
//                         strike; raised: caster 201, target 200 from the start; combat: caster
//                         200 from the strike
//   focus 1               the cast focus on the stop point; the cast starts at the zoom's end
//   castStart [actions]   at the start of the cast (shakes)
//   frames [{event, actions}]   at the clip's frame event of exactly that name; a rule whose
//                         event never came fires once when the clip completes
//   end hits              the cast ends when the last per-record hit animation has completed
//                         (all triggers counted together), not at the clip's completion
//   waitHits 1            the finish also waits for the last per-record hit animation
//   logListener 1         every call of the clip's listener is logged
// Actions: hurt (every record not applied yet), shakePair t, viewShake t, bodyShake t (the main
// target), hitReaction (the main target's event_behit), hitAnimation {file, movement, dy, z
// target|combat, zAdd, mirror} at the main target's cell point, hitPerRecord {file, movement,
// dy, zAdd, applyAt hurt_|complete}: one node per hurt record with a unit, at that unit, applying
// that record.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/effect/skill_effect/SkillEffectBase.h"
#include "app/effect/skill_effect/SkillEffectTable.h"

namespace app {

struct MeleeParam : SkillEffectParam {
    enum class Stop { Target, Row, Camp };
    enum class Depth { Strike, Raised, Combat };
    int slot = 1;
    bool dash = false;
    double dashTime = 0;
    Stop stop = Stop::Target;
    double d = 0;
    Depth depth = Depth::Strike;
    int zAdd = 0;
    bool focus = false;
    std::vector<EffectAction> castStart;
    std::vector<FrameRule> frames;
    bool endByHits = false;
    bool waitHits = false;
    bool logListener = false;

    bool read(tables::RowReader& row);
    SkillEffectNeeds needs() const override;
};

class MeleeEffect : public SkillEffectBase {
public:
    MeleeEffect(int64_t effectId, std::shared_ptr<const MeleeParam> param)
        : SkillEffectBase(effectId), param_(std::move(param)) {}

    // The stop point on the battle layer (valid once started).
    std::pair<double, double> stopPoint() const { return stop_; }

protected:
    void start() override;

private:
    bool computeStop();
    void strike();
    void onClip(const std::string& type, const std::string& what, template_armature* node);
    void fire(const FrameRule& rule);
    void run(const EffectAction& action);
    void hitAnimation(const EffectAction& action);
    void hitPerRecord(const EffectAction& action);
    void landed(size_t record);
    void endOfCast();
    void arrivedHome();

    std::shared_ptr<const MeleeParam> param_;
    std::pair<double, double> stop_{0, 0};
    std::set<std::string> fired_;
    int outstanding_ = 0; // per-record hit animations launched and not completed
    bool castEnded_ = false, home_ = false;
};

} // namespace app
