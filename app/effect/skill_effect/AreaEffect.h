#pragma once
// The area pattern: the view zooms onto the caster over the black backdrop, the caster casts at
// the zoom's end, and at its "blow_" the zoom goes back, the view shakes and one animation plays
// over the camp point of the aimed camp; its "hurt_" applies every record and its completion
// ends the effect.
//
// Parameter row (pattern "AreaEffect"): slot, file, movement, shake (s), resetDepth 1 (the
// caster's depth is put back before the cast-over). skilleffect_zb2_2, which no effect id
// reaches, would play the row of 20040 ("area_zb_2") and has none of its own.
#include <memory>
#include <string>

#include "app/effect/skill_effect/SkillEffectTable.h"
#include "app/effect/skill_effect/SpawningEffect.h"

namespace app {

struct AreaParam : SkillEffectParam {
    int slot = 1;
    std::string file, movement = "Animation1";
    double shake = 0;
    bool resetDepth = false;

    bool read(tables::RowReader& row);
    SkillEffectNeeds needs() const override;
};

class AreaEffect : public SpawningEffect {
public:
    AreaEffect(int64_t effectId, std::shared_ptr<const AreaParam> param)
        : SpawningEffect(effectId), param_(std::move(param)) {}

protected:
    void start() override;

private:
    void castNow();
    void blow();
    void end();

    std::shared_ptr<const AreaParam> param_;
    bool blown_ = false;
};

} // namespace app
