#pragma once
// The effect factory `EffectManager`: the registry of skill effects (`CreateEffect`, effect id ->
// builder of a started effect; the skill-effect scripts fill it), the text fallback for an id
// without an entry (`CreateSkillDescribe`, effect `skilleffect_describe` with its
// `skilldescribe` piece), the skill-name prompt and the hero entrance.
//
// Every wait here ends with the battle: a left battle's effects, prompts and entrance never
// call back (BattleSession).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/effect/BattleSeams.h"
#include "app/effect/templeate/template_armature.h"
#include "app/models/battleData.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Node.h"

namespace app {

class BattleUnit;
class Effect_CastFocus;
struct CastFocusParams;
class effect_shake;
struct ShakeParams;

// What an effect is given: an action's main targets and all its targets, or a buff firing's
// affected units (as both lists) with its execute mark.
struct EffectParams {
    std::string name;
    BattleUnit* release = nullptr;
    int releaseCamp = 0;
    std::optional<int> aimCamp;
    std::vector<UnitAimData*>* aimData = nullptr;
    std::vector<UnitAimData>* hurtData = nullptr;
    std::vector<AffectAimData>* affectAim = nullptr;
    int64_t executeMark = 0;
};

// A started effect. It calls the callback set here once, when it has played; while it plays it
// shows the hurt numbers and sets its targets' HP from the record (Data_Battle_Msg's hurt
// application). A running effect keeps itself alive through what it scheduled.
class SkillEffect {
public:
    virtual ~SkillEffect() = default;
    virtual void setFinishCallback(std::function<void()> fn) = 0;
};
using SkillEffectPtr = std::shared_ptr<SkillEffect>;
using EffectBuilder = std::function<SkillEffectPtr(const EffectParams&)>;

// The text piece of the fallback: shows its text ("valuse") on battle layer 2 for 0.5 s, then
// calls back and removes itself.
class skilldescribe : public std::enable_shared_from_this<skilldescribe> {
public:
    static constexpr const char* kLayout = "ui_instance/battlefield/skilldescribe";
    skilldescribe();
    void setData(const std::string& text);
    void setFinishCallback(std::function<void()> fn) { FinishCallback = std::move(fn); }
    engine::NodePtr node() const { return root_; }
    std::string text() const;

private:
    engine::NodePtr root_;
    std::function<void()> FinishCallback;
};

// The text fallback: applies every live target's non-zero hurt at once (prompts of type 1) and
// finishes 0.5 s later.
class skilleffect_describe : public SkillEffect, public std::enable_shared_from_this<skilleffect_describe> {
public:
    void setData(const EffectParams& params);
    void setFinishCallback(std::function<void()> fn) override { FinishCallback = std::move(fn); }
    const std::string& text() const { return text_; }

private:
    std::function<void()> FinishCallback;
    std::string text_;
};

// The entrance control: every unit of the replay's pool enters; each goes idle on its own
// ("battle", "actor_entrance_finish"); after the last the callback runs once. The battle's exit
// ends it without calling back. With no unit it calls back on the next frame. Whoever made it
// holds it while it waits (the replay does).
class effectControl_HeroEntrance : public std::enable_shared_from_this<effectControl_HeroEntrance> {
public:
    explicit effectControl_HeroEntrance(std::vector<BattleUnit*> units);
    ~effectControl_HeroEntrance();
    void start();
    void setFinishCallback(std::function<void()> fn) { FinishCallback = std::move(fn); }
    int count = 0;

private:
    void finish(bool callBack);
    std::vector<BattleUnit*> units_;
    std::function<void()> FinishCallback;
    std::vector<engine::ListenerId> eventlisen;
    bool waiting_ = false; // the replay holds the control while it waits
};

// The skill-name controller: shows the name on its target's top view and calls back 0.5 s
// later (unless the battle is left first), then leaves its parent.
class controller_skillName : public engine::Node {
public:
    std::string_view typeName() const override { return "controller_skillName"; }
    void setData(BattleUnit& target, const std::string& name);
    void setFinishCallback(std::function<void()> fn) { FinishCallback = std::move(fn); }

private:
    BattleUnit* target = nullptr;
    std::function<void()> FinishCallback;
};

struct CastPoint {
    double x = 0, y = 0;
};
struct SkillCastScope {
    CastPoint attackcamp, defendcamp;
};

class EffectManagerTable {
public:
    // A factor on effect timings (the cast focus's zoom and move).
    static constexpr double EFFECT_TRIMMING_VALUSE = 1;
    static constexpr int EFFECT_CONST_FLY_SPEED = 1400;
    static constexpr double EFFECT_CONST_INTERVAL_MIN_TIME = 0.1;
    static constexpr double ThornsConfig_Zoom_Time = 0.2;
    static constexpr double ThornsConfig_Animation_Time = 1;
    static constexpr double SHAKE_ADJUST_0 = 10;
    static constexpr double SHAKE_TIME_0 = 0.3;
    static constexpr double SHAKE_ADJUST_1 = 10;
    static constexpr double SHAKE_TIME_1 = 0.3;

    // Where area skills strike a whole camp, in battle-layer pixels: only "campscope".
    const std::map<std::string, SkillCastScope> SkillCastPos = {{"campscope", {{320, 420}, {960, 420}}}};
    // `attackcamp` of the key's entry for camp 1 (CONST_CAMP_PLAYER), else `defendcamp`; a key
    // without entry is logged and gives (0, 0).
    CastPoint getEffectCasetPos(const std::string& key, std::optional<int> camp) const;
    // The map cell {column, row} of the middle of formation row 1..3 of the camp (slots 4, 5,
    // 6); any other row gives slot 1.
    std::pair<int, int> getEffectHorizontalCasetPos(int row, std::optional<int> camp) const;

    // The animated effect node (template_armature.h).
    TemplateArmaturePtr CreateArmature(const ArmatureParams& params) const { return app::CreateArmature(params); }
    void CreateDecorateArmature(const std::string& index, float x, float y, int zorder) const {
        app::CreateDecorateArmature(index, x, y, zorder);
    }
    std::pair<std::string, std::string> analysisEventType(std::string_view name) const {
        return app::analysisEventType(name);
    }
    // One floating hurt number on battle layer 3 at the target's depth.
    void CreateHPHurtPrompt(const HurtPrompt& record) const;

    // effect id -> builder, from the skill-effect table (app/effect/skill_effect/SkillEffectTable.h)
    // at load; an id without entry plays as text.
    std::map<int64_t, EffectBuilder> CreateEffect;
    bool hasEffect(int64_t id) const { return CreateEffect.count(id) > 0; }
    // The registered effect, started; nothing for an id without entry.
    SkillEffectPtr createEffect(int64_t id, const EffectParams& params) const;

    std::shared_ptr<skilleffect_describe> CreateSkillDescribe(const EffectParams& params) const;
    // Shows `name` on the unit's top view and calls back 0.5 s later.
    void CreateBattleSkillPrompt(BattleUnit& target, const std::string& name, std::function<void()> callback) const;
    std::shared_ptr<effectControl_HeroEntrance> CreateHeroEntranceEffect(std::function<void()> callback) const;

    // A cast focus on battle layer 1 at z 80: the point form when `dataType` is 1, else the
    // caster form; the zoom starts at once and `callback` comes when it is done.
    std::shared_ptr<Effect_CastFocus> CreateCastFocusEffect(const CastFocusParams& params,
                                                            std::function<void()> callback) const;
    // The backdrop alone, on battle layer 1 at z 80; its creator removes it.
    std::shared_ptr<Effect_CastFocus> CreateCastFouseEffect_Black() const;
    // A body shake: a new `effect_shake` on battle layer 2 shaking the node `params` name.
    std::shared_ptr<effect_shake> CreateShakeEffect(ShakeParams params) const;
};

EffectManagerTable& EffectManager();
void loadEffectManager();
void resetEffectManager();

} // namespace app
