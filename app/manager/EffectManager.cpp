/*
 * Starts the battle's effects, prompts and entrance, and holds the registry that maps effect ids
 * to their builders. Timed pieces wait through battleAfter with a closure that owns them, so they
 * live until they have called back even if their creator drops them; the entrance control instead
 * hands out weak references and relies on its holder. The finish callbacks fired here are first
 * moved out of their member, so each runs at most once and may safely install another. The
 * registry is one object, made on first use and deleted by resetEffectManager.
 */
#include "app/manager/EffectManager.h"

#include <sstream>

#include "app/actors/BattleUnit.h"
#include "app/commonLib/GlobalEvent.h"
#include "app/effect/BattleSeams.h"
#include "app/effect/effectpiece/Effect_CastFocus.h"
#include "app/effect/effectpiece/effect_shake.h"
#include "app/effect/hurtprompt/hurtPromptManager.h"
#include "app/effect/skill_effect/SkillEffectTable.h"
#include "app/models/Data_Battle.h"
#include "app/public/formationConfig.h"
#include "app/views/battlefield/BattleSession.h"
#include "app/views/battlefield/control_Combat.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Text.h"

namespace app {

namespace {
constexpr const char* kTag = "EffectManager";
EffectManagerTable* g_effects = nullptr;
} // namespace

// ---------------------------------------------------------------- skilldescribe

skilldescribe::skilldescribe() {
    engine::LayoutFile file = engine::LayoutLoader::getInstance()->load(kLayout);
    root_ = file.root;
    if (!root_) {
        // Logged by the loader: the text still stands, without the layout's placement.
        root_ = engine::Node::create();
        auto text = engine::ui::Text::create("", "", 22);
        text->setName("valuse");
        root_->addChild(text);
    }
}

void skilldescribe::setData(const std::string& text) {
    // Without such a child the text is dropped, but the wait below still runs, so the caller gets
    // its callback either way.
    if (auto* t = dynamic_cast<engine::ui::Text*>(root_->getChildByName("valuse")))
        t->setString(text);
    // The wait holds the piece until it has called back.
    battleAfter(0.5, [self = shared_from_this()] {
        auto cb = std::move(self->FinishCallback);
        self->FinishCallback = nullptr;
        if (cb)
            cb();
        self->root_->removeFromParent();
    });
}

std::string skilldescribe::text() const {
    auto* t = dynamic_cast<engine::ui::Text*>(root_->getChildByName("valuse"));
    return t ? t->getString() : std::string();
}

// ---------------------------------------------------------------- skilleffect_describe

void skilleffect_describe::setData(const EffectParams& params) {
    std::ostringstream text;
    // Without a releasing unit the camp comes from releaseCamp and the position is written as 0.
    const int camp = params.release ? params.release->getCamp() : params.releaseCamp;
    const int pos = params.release ? params.release->attribute_frompos : 0;
    text << "陣營:" << camp << "位置：" << pos << ",釋放技能：" << params.name;
    if (params.hurtData) {
        for (UnitAimData& e : *params.hurtData) {
            const int aimCamp = model_msg::ConvertCampData(e.aimcamp);
            BattleUnit* unit = isCombatLoaded() ? control_Combat().getActorByPos(e.aimpos, aimCamp) : nullptr;
            // A skipped entry gets no text line, no prompt and no HP change, even if it carries an
            // absolute Hp. Before combat is loaded no unit is found, so every entry is skipped.
            if (!unit || unit->isDead() || e.hurtvaluse == 0)
                continue;
            text << "\n目標陣營：" << aimCamp << ",位置：" << e.aimpos << ",造成傷害:" << e.hurtvaluse;
            HurtPromptManager().AddPromptObject({1, params.release, unit, e.hurtvaluse});
            // kHpRelative marks an entry without a resulting HP: the hurt value is then applied as
            // a change. Any other Hp is passed on as the value to set.
            if (e.Hp == kHpRelative)
                unit->UpDataCurrentHp(e.hurtvaluse, false);
            else
                unit->updata_hp(e.Hp);
        }
    }
    text_ = text.str();
    auto piece = std::make_shared<skilldescribe>();
    // The piece's wait holds this effect until it has called back.
    piece->setFinishCallback([self = shared_from_this()] {
        auto fn = std::move(self->FinishCallback);
        self->FinishCallback = nullptr;
        if (fn)
            fn();
    });
    addBattleShowObject(piece->node(), 2);
    piece->setData(text_);
}

// ---------------------------------------------------------------- hero entrance

effectControl_HeroEntrance::effectControl_HeroEntrance(std::vector<BattleUnit*> units) : units_(std::move(units)) {}

// Covers a control dropped while still waiting; after finish the list is already empty.
effectControl_HeroEntrance::~effectControl_HeroEntrance() {
    for (engine::ListenerId id : eventlisen)
        GLOBAL_EVENT_DISPTACHER()->removeEventListener(id);
}

// Both listeners and the count are in place before any unit is told to enter, so an entrance that
// ends inside doEvent is still counted. The control must already be owned by a shared_ptr, or the
// weak reference taken here never locks.
void effectControl_HeroEntrance::start() {
    waiting_ = true;
    std::weak_ptr<effectControl_HeroEntrance> weak = weak_from_this();
    eventlisen.push_back(createGlobalEventListener("battle", "actor_entrance_finish", [weak](engine::EventCustom& e) {
        auto self = weak.lock();
        const auto* p = e.get<ActorEntranceFinishEvent>();
        if (!self || !p || !p->sender)
            return;
        // The unit is told its entrance is over before the count drops, so the last one has been
        // told when the callback runs. With 3 units the count goes 2, 1, 0 and the third report
        // finishes.
        p->sender->doEvent("event_entranceover");
        --self->count;
        if (self->count < 1)
            self->finish(true);
    }));
    eventlisen.push_back(createGlobalEventListener("battlefield", "exit", [weak](engine::EventCustom&) {
        if (auto self = weak.lock())
            self->finish(false);
    }));
    count = int(units_.size());
    if (count < 1) {
        // Nothing will report an entrance: go on at the next frame.
        battleAfter(0, [weak] {
            if (auto self = weak.lock())
                self->finish(true);
        });
        return;
    }
    for (BattleUnit* u : units_)
        u->doEvent("event_entrance");
}

// Ends the wait once; a later report or battle exit finds waiting_ false and does nothing. The
// callback comes last, after the listeners are gone, and no member is touched after it.
void effectControl_HeroEntrance::finish(bool callBack) {
    if (!waiting_)
        return;
    waiting_ = false;
    for (engine::ListenerId id : eventlisen)
        GLOBAL_EVENT_DISPTACHER()->removeEventListener(id);
    eventlisen.clear();
    if (callBack && FinishCallback) {
        auto fn = std::move(FinishCallback);
        FinishCallback = nullptr;
        fn();
    }
}

// ---------------------------------------------------------------- the factory

SkillEffectPtr EffectManagerTable::createEffect(int64_t id, const EffectParams& params) const {
    // An entry holding an empty builder also gives nullptr, although hasEffect reports true for
    // that id.
    auto it = CreateEffect.find(id);
    if (it == CreateEffect.end() || !it->second)
        return nullptr;
    return it->second(params);
}

std::shared_ptr<skilleffect_describe> EffectManagerTable::CreateSkillDescribe(const EffectParams& params) const {
    // The hurt has already been applied when the effect is returned. The caller can still set its
    // callback then, as it is read only when the 0.5 s wait ends.
    auto effect = std::make_shared<skilleffect_describe>();
    effect->setData(params);
    return effect;
}

void controller_skillName::setData(BattleUnit& unit, const std::string& name) {
    target = &unit;
    // An empty name shows nothing, yet the wait and the callback still follow.
    if (!name.empty())
        unit.setSkillPromptShow(name);
    // On the battle's clock rather than the node's actions: the wait ends also where no battle
    // view takes the controller, and a left battle drops it.
    auto self = std::static_pointer_cast<controller_skillName>(shared_from_this());
    battleAfter(0.5, [self] {
        auto fn = std::move(self->FinishCallback);
        self->FinishCallback = nullptr;
        if (fn)
            fn();
        self->removeFromParent();
    });
}

void EffectManagerTable::CreateBattleSkillPrompt(BattleUnit& target, const std::string& name,
                                                 std::function<void()> callback) const {
    auto controller = std::make_shared<controller_skillName>();
    controller->setName("skillprompt");
    // The wait starts before the callback is set, which works because the closure reads
    // FinishCallback only when it fires.
    controller->setData(target, name);
    controller->setFinishCallback(std::move(callback));
    addBattleLogicObject(controller);
}

CastPoint EffectManagerTable::getEffectCasetPos(const std::string& key, std::optional<int> camp) const {
    auto it = SkillCastPos.find(key);
    if (it == SkillCastPos.end()) {
        engine::logError(kTag, "no cast position ", key);
        return {};
    }
    // An absent camp compares unequal to the player's and so takes defendcamp. For "campscope" the
    // player's camp gives (320, 420), any other (960, 420).
    return camp == Data_Battle().CONST_CAMP_PLAYER ? it->second.attackcamp : it->second.defendcamp;
}

std::pair<int, int> EffectManagerTable::getEffectHorizontalCasetPos(int row, std::optional<int> camp) const {
    // Row 2 gives slot 5; rows 0 and 4 are out of range and give slot 1.
    const int slot = row >= 1 && row <= 3 ? row + 3 : 1;
    const auto& cells = BattlefieldFormationPosInfo();
    auto it = cells.find(slot);
    if (it == cells.end()) {
        engine::logError(kTag, "no formation cell ", slot);
        return {0, 0};
    }
    const BattlefieldTile& tile =
        camp == Data_Battle().CONST_CAMP_PLAYER ? it->second.attckCamp : it->second.defendCamp;
    return {tile.column, tile.row};
}

void EffectManagerTable::CreateHPHurtPrompt(const HurtPrompt& record) const {
    auto view = std::make_shared<HurtPrompt_view>();
    view->createHurtHPShow(record);
    // The depth is the sum of the target's map coordinates: a target at 3 and 5 gets z 8, and a
    // record without target gets 0.
    const int z = record.aim ? record.aim->Map_x + record.aim->Map_y : 0;
    addBattleShowObject(view, 3, z);
}

std::shared_ptr<effectControl_HeroEntrance>
EffectManagerTable::CreateHeroEntranceEffect(std::function<void()> callback) const {
    // The control borrows these pointers from the pool without owning the units, and uses them
    // only in start(). If combat is not loaded the list stays empty and the callback comes on the
    // next frame. The caller must keep the returned control: its listeners do not, and dropping it
    // ends the wait without a callback.
    std::vector<BattleUnit*> units;
    if (isCombatLoaded())
        for (const BattleUnitPtr& u : control_Combat().actorPool)
            units.push_back(u.get());
    auto control = std::make_shared<effectControl_HeroEntrance>(std::move(units));
    control->setFinishCallback(std::move(callback));
    control->start();
    return control;
}

EffectManagerTable& EffectManager() {
    if (!g_effects)
        g_effects = new EffectManagerTable();
    return *g_effects;
}

void loadEffectManager() {
    // The skill effects come from their table, read afresh so that an update's copy is in force.
    resetSkillEffectTable();
    installSkillEffects(EffectManager());
    engine::logInfo(kTag, "effect registry: ", EffectManager().CreateEffect.size(), " effects");
}

// References taken from EffectManager() earlier dangle after this. The next call makes a new
// registry with no effects, which stays empty until loadEffectManager fills it.
void resetEffectManager() {
    resetSkillEffectTable();
    delete g_effects;
    g_effects = nullptr;
}

// ---------------------------------------------------------------- focus and shake

std::shared_ptr<Effect_CastFocus> EffectManagerTable::CreateCastFocusEffect(const CastFocusParams& params,
                                                                            std::function<void()> callback) const {
    auto focus = std::make_shared<Effect_CastFocus>();
    addBattleShowObject(focus, CAST_FOCUS_LAYER, CAST_FOCUS_ZORDER);
    // Any value other than 1 selects the caster form.
    if (params.dataType == 1)
        focus->setData_1(params);
    else
        focus->setData(params);
    focus->setFinishCallBack(std::move(callback));
    return focus;
}

std::shared_ptr<Effect_CastFocus> EffectManagerTable::CreateCastFouseEffect_Black() const {
    auto focus = std::make_shared<Effect_CastFocus>();
    addBattleShowObject(focus, CAST_FOCUS_LAYER, CAST_FOCUS_ZORDER);
    focus->setData_2();
    return focus;
}

std::shared_ptr<effect_shake> EffectManagerTable::CreateShakeEffect(ShakeParams params) const {
    auto shake = effect_shake::create();
    addBattleShowObject(shake, 2);
    shake->setData(std::move(params));
    return shake;
}

} // namespace app
