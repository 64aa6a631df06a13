#pragma once
// The buff visuals (`BuffVisuals`, the default `bufManager()`): when a battle actor gains a buff
// it shows at most one looping animation on its body, chosen by buff id
// (config/BufShowConfig.json: the buff id and its EffectConfig key, a whole number or a text,
// looked up as given), and, for a value buff (a row with icon ids) with EffectDes lines, those
// lines one after another over its cell. One node (`bufControl`) per buff id per actor, in the
// actor's buff list; `RemoveBuff` of the actor ends it. A buff colours nothing, counts no stacks
// and puts no icon on the top view's buff row.
//
// The replay reaches it through `bufManager()` (app/effect/BattleSeams.h). A unit that is not the
// battle actor (the replay's placeholder box) has no body to show a buff on: it is skipped and
// logged once.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "app/effect/BattleSeams.h"
#include "app/effect/templeate/template_armature.h"
#include "app/public/BuffConfig.h"

namespace app {

class actor_control;
class bufControl;
class numericalBufEffect_add;

// An EffectConfig key: a whole number (0: no animation) or a text; 5 and "5" are two keys.
using BufEffectKey = std::variant<int64_t, std::string>;
bool isNoBufEffect(const BufEffectKey& key);

class BuffVisuals : public BufManagerService {
public:
    static constexpr int64_t CONST_BUFF_DIZZINESS = 2201;
    static constexpr int64_t CONST_BUFF_cholera = 2401;
    static constexpr int64_t CONST_BUFF_invincible = 1302;
    static constexpr int64_t CONST_BUFF_KunBang = 2607;
    static constexpr int64_t CONST_BUFF_tear = 2102;
    static constexpr int64_t CONST_BUFF_Bullseye = 1719;
    static constexpr int64_t CONST_BUFF_HuiFu = 1716;
    static constexpr int64_t CONST_BUFF_firing = 2104;
    static constexpr int64_t CONST_BUFF_intoxication = 2106;
    static constexpr int64_t CONST_VALUSEBUFF_1517 = 1517;

    // Reads the buff-to-animation table (the update's copy first).
    static std::shared_ptr<BuffVisuals> create();

    void CreateBuf(BattleUnit& aim, int64_t skillID) override;
    // The actor's node for that buff id: the one it lists already (told of the overlay, nothing
    // changes), or a new one, drawn and listed.
    bufControl* CreateBuf(actor_control& aim, int64_t skillID);
    // The animation key of a buff id; 0 for an id the table lacks.
    BufEffectKey analysisBufShowData(int64_t buffID) const;
    // The key's animation looping on layer 2 of the actor's body at its origin, or nullptr for
    // key 0, a key without EffectConfig row, or an actor without body.
    TemplateArmaturePtr CreateBufEffect(actor_control& aim, const BufEffectKey& effecttype);
    // Shows the lines over the actor's cell at once.
    std::shared_ptr<numericalBufEffect_add> CreateNumericeBufAddEffect(actor_control& aim,
                                                                       const std::vector<BuffEffectDes>& info);

    size_t showDataSize() const { return showData_.size(); }

private:
    std::map<int64_t, BufEffectKey> showData_;
    bool placeholderLogged_ = false;
};

} // namespace app
