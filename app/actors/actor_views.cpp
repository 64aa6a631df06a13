/*
 * Turns animation ids and clip-list keys into armature clips on layered nodes, and builds the HP
 * bar, skill prompt, role name and halo around the hero. setActorData has to run before the first
 * clip is played, since it supplies the clip list and the cell that gives the depth. One idle clip
 * then stays in place: short reactions play on it by name, while an entrance or a skill hides it
 * behind a clip of its own. Control returns through armature listeners, which restart the idle
 * movement or report the finished entrance, whereas a skill clip stays until closeCast.
 */
#include "app/actors/actor_views.h"

#include <algorithm>

#include "app/actors/actor_control.h"
#include "app/commonLib/GlobalEvent.h"
#include "app/manager/EffectConfig.h"
#include "app/manager/ManagerHeroRes.h"
#include "app/models/Data_Battle.h"
#include "app/public/heroConfig.h"
#include "app/tools/AudioManager.h"
#include "engine/base/Log.h"
#include "engine/core/Action.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace app {

namespace {
constexpr const char* kTag = "actorview";
constexpr int kMoveActionTag = 0x6d6f7665; // the body's running move

constexpr const char* kHpLayout = "ui_instance/battlefield/role_hp";
constexpr const char* kSkillPromptLayout = "ui_instance/battlefield/skillprompt";
constexpr const char* kRoleNameLayout = "ui_instance/battlefield/role_name";

// The effect row of a clip-list key; a key without row is logged.
const EffectConfigRow* clipRow(const std::string& key) {
    // Null is passed on after the log line, and each caller has its own fallback: makeClip plays
    // an armature without movements, playOnIdle leaves the idle clip as it is.
    const EffectConfigRow* row = getEffectConfigById(key);
    if (!row)
        engine::logError(kTag, "clip ", key.empty() ? "(none)" : key, " has no EffectConfig row");
    return row;
}
} // namespace

LayeredView::LayeredView() {
    for (int i = 0; i < 4; ++i) {
        layers_[size_t(i)] = engine::Node::create();
        layers_[size_t(i)]->setName("effectLayer_" + std::to_string(i));
        addChild(layers_[size_t(i)], i);
    }
}

// ---------------------------------------------------------------- body view

void actorview_template::setActorData(actor_control& actor) {
    actorModel = &actor;
    // The cell is copied, so getDepth still answers after clearActor, but it does not follow the
    // actor to a new cell until this method runs again.
    Map_x = actor.Map_x;
    Map_y = actor.Map_y;
    clips_ = ManagerHeroRes().getHeroArmature(actor.attribute_templateid, actor.attribute_camp);
    setActorFlippedX(actor.attribute_camp == Data_Battle().CONST_CAMP_ENEMY);
    // GetHeroTemplate takes an int, so the range is checked before the cast: 4294967297 would
    // otherwise turn into 1 and name another hero. A hero not found, or one without xingbie, gives
    // gender 0.
    const HeroRow* hero = actor.attribute_templateid > 0 && actor.attribute_templateid <= 0x7fffffff
                              ? GetHeroTemplate(int(actor.attribute_templateid))
                              : nullptr;
    gender = hero && hero->xingbie ? *hero->xingbie : 0;
}

// playSkill copies the listener when the clip starts, so it must be set before the skill id is
// played; setting it later affects only the next cast.
void actorview_template::setAnimationListen(const std::string& id, ArmatureListener fn) {
    ListenerFun[id] = std::move(fn);
}

void actorview_template::exexuteMoveAction(double x, double y, std::optional<double> time) {
    // A new move replaces the running one: a walk back never races a dash.
    stopActionByTag(kMoveActionTag);
    // Captured by value: a setMoveListen during the walk does not change whom this move reports
    // to.
    std::function<void()> listener = moveListener_;
    auto seq = engine::Sequence::create({engine::MoveTo::create(time.value_or(0.1), engine::Vec2{float(x), float(y)}),
                                         engine::CallFunc::create([listener] {
                                             if (listener)
                                                 listener();
                                         })});
    // The tag sits on the whole sequence, so stopping it drops the callback together with the
    // motion.
    seq->setTag(kMoveActionTag);
    runAction(seq);
}

void actorview_template::addShowObject(const engine::NodePtr& node, int layerIndex) {
    if (node)
        layer(layerIndex >= 0 && layerIndex <= 2 ? layerIndex : 3)->addChild(node);
}

// Only layer 1 is mirrored; what hangs on layers 0, 2 and 3 keeps its reading direction. The x
// scale is overwritten, not multiplied, so repeated calls do not flip back.
void actorview_template::setActorFlippedX(bool flag) {
    layer(1)->setScaleX(flag ? -1.f : 1.f);
}

std::shared_ptr<actor_common> actor_common::create() {
    return std::make_shared<actor_common>();
}

TemplateArmaturePtr actor_common::makeClip(const std::string& key, int isloop, ArmatureListener listener) {
    const EffectConfigRow* row = clipRow(key);
    // A clip without row plays as an armature without movements: it completes on the next
    // frame, so that an entrance or a cast still ends.
    auto clip = CreateArmature({row ? row->armature : std::string(), 0, 0, getDepth(), false});
    layer(1)->addChild(clip);
    // Set before the clip plays, so that no event of the movement can come ahead of its listener.
    clip->setCallback(std::move(listener));
    clip->playAnimationByID(row ? row->armaturename : key, std::nullopt, isloop);
    return clip;
}

// Reuses the idle clip, so idleListener hears the end of the movement and goes back to idle.
// Without a row the current movement simply runs on.
void actor_common::playOnIdle(const std::string& key, int isloop) {
    if (!idleview) {
        engine::logWarn(kTag, "no idle clip yet: ", key, " not played");
        return;
    }
    const EffectConfigRow* row = clipRow(key);
    if (!row)
        return;
    idleview->playAnimationByID(row->armaturename, std::nullopt, isloop);
}

void actor_common::playAnimationByID(const std::string& id) {
    if (id == "idle") {
        // A repeated "idle" only uncovers the clip and does not restart its movement.
        if (idleview)
            idleview->setVisible(true);
        else
            idleview = makeClip(clips_.idle, -1, idleListener());
    } else if (id == "entrance") {
        if (idleview)
            idleview->setVisible(false);
        // Replacing the pointer alone would leave the old clip as a child of layer 1.
        if (entranceview)
            entranceview->removeFromParent();
        entranceview = makeClip(clips_.entrance, -1, entranceListener());
    } else if (id == "behit") {
        AudioManager::playBattleBehitSound(gender);
        playOnIdle(clips_.behit, 0);
    } else if (id == "shanbi") {
        playOnIdle(clips_.shanbi, 0);
    } else if (id == "die") {
        playOnIdle(clips_.die, 0);
    } else if (id == "revive") {
        // Without a revive key the idle movement starts directly; with one, idleListener starts it
        // when the revive ends.
        if (clips_.revive.empty())
            playOnIdle(clips_.idle, -1);
        else
            playOnIdle(clips_.revive, 0);
    } else if (id == "skill_1") {
        playSkill(1);
    } else if (id == "skill_2") {
        playSkill(2);
    }
}

void actor_common::playSkill(int slot) {
    if (idleview)
        idleview->setVisible(false);
    const std::string id = "skill_" + std::to_string(slot);
    // For an id nobody registered, operator[] adds an empty entry; the no-op below then stands in,
    // so makeClip gets a callable listener.
    ArmatureListener listener = ListenerFun[id];
    if (!listener)
        listener = [](const std::string&, const std::string&, const std::string&, template_armature*,
                      const std::string&) {};
    (slot == 1 ? skillview_1 : skillview_2) = makeClip(slot == 1 ? clips_.skill_1 : clips_.skill_2, -1, listener);
}

// The reference is skillview_1 or skillview_2 itself, so the reset clears the member. A second
// call finds it null and merely shows the idle clip again.
void actor_common::closeCast(TemplateArmaturePtr& clip) {
    if (clip) {
        clip->removeFromParent();
        clip.reset();
    }
    if (idleview)
        idleview->setVisible(true);
}

ArmatureListener actor_common::idleListener() {
    // The view owns the clip and the clip holds this listener, so a shared pointer here would keep
    // both alive for good.
    std::weak_ptr<engine::Node> weak = weak_from_this();
    return [weak](const std::string& type, const std::string&, const std::string&, template_armature* node,
                  const std::string& movement) {
        auto self = std::static_pointer_cast<actor_common>(weak.lock());
        if (!self || type != ARMATURE_EVENT_ANIMATION)
            return;
        const EffectConfigRow* die = getEffectConfigById(self->clips_.die);
        // The death movement is known by the literal name or by its row's armaturename. Any other,
        // such as a finished hit, skips the hiding; both paths go on to restart idle.
        if (movement == "die" || (die && movement == die->armaturename))
            self->setVisible(false);
        const EffectConfigRow* idle = getEffectConfigById(self->clips_.idle);
        node->playAnimationByID(idle ? idle->armaturename : std::string("idle"), std::nullopt, -1);
    };
}

ArmatureListener actor_common::entranceListener() {
    std::weak_ptr<engine::Node> weak = weak_from_this();
    return [weak](const std::string& type, const std::string&, const std::string&, template_armature* node,
                  const std::string&) {
        auto self = std::static_pointer_cast<actor_common>(weak.lock());
        if (!self || type != ARMATURE_EVENT_ANIMATION)
            return;
        if (self->idleview)
            self->idleview->setVisible(true);
        // If a newer entrance has taken the member meanwhile, it must not be dropped by the older
        // clip's end.
        if (self->entranceview.get() == node)
            self->entranceview.reset();
        // This may release the last owner of the clip, so node is not used below.
        node->removeFromParent();
        // After clearActor the clip is still tidied up, but nothing is dispatched.
        if (self->actorModel)
            dispatchGlobaleEventRecord("battle", "actor_entrance_finish",
                                       ActorEntranceFinishEvent{static_cast<BattleUnit*>(self->actorModel)});
    };
}

// ---------------------------------------------------------------- top view

actortopview::actortopview(actor_control& actor) : actorModel(&actor) {
    bufList_ = engine::Node::create();
    bufList_->setName("bufList");
    bufList_->setPosition(engine::Vec2{0, 140});
    layer(1)->addChild(bufList_);
}

void actortopview::createHPShow() {
    hpview = engine::LayoutLoader::getInstance()->createNode(kHpLayout);
    if (!hpview) {
        // Logged by the loader; the actor goes on without a bar.
        return;
    }
    hpview->setPosition(engine::Vec2{0, 160});
    layer(0)->addChild(hpview);
    // A raw pointer into the tree that hpview owns. It stays null when the layout or the bar is
    // missing, and setHpValuse then does nothing.
    hp_ = hpview->findByNameAs<engine::ui::LoadingBar>("hp");
    if (!hp_)
        engine::logError(kTag, kHpLayout, " has no bar \"hp\"");
}

void actortopview::setHpValuse(double percent) {
    // Clamped as a double, then narrowed: 150 shows as 100 and -20 as 0.
    if (hp_)
        hp_->setPercent(float(std::clamp(percent, 0.0, 100.0)));
}

void actortopview::createSkillName(const std::string& name) {
    // Loaded as a file and not through createNode, because the timeline is needed along with the
    // root.
    engine::LayoutFile file = engine::LayoutLoader::getInstance()->load(kSkillPromptLayout);
    if (!file.root)
        return;
    engine::NodePtr prompt = file.root;
    prompt->setPosition(engine::Vec2{0, 160});
    prompt->setVisible(true);
    layer(3)->addChild(prompt);
    if (auto* action = prompt->findByName("actionnode"))
        if (auto* text = action->findByNameAs<engine::ui::Text>("skillname"))
            text->setString(name);
    if (!file.timeline)
        return;
    // The timeline runs on the prompt and holds this callback, hence the weak pointer.
    std::weak_ptr<engine::Node> weak = prompt;
    file.timeline->setFrameEventCallFunc([weak](const engine::FrameEvent& e) {
        if (e.getEvent() != "Finish")
            return;
        if (auto p = weak.lock())
            p->removeFromParent();
    });
    file.timeline->runOn(prompt);
    file.timeline->gotoFrameAndPlay(0, false);
}

void actortopview::createRoleName(const std::string& name, const engine::Color3B& colour) {
    // A second call replaces the name instead of stacking labels. If the layout then fails to
    // load, the old name is gone too.
    if (roleNameNode_)
        roleNameNode_->removeFromParent();
    roleNameNode_ = engine::LayoutLoader::getInstance()->createNode(kRoleNameLayout);
    if (!roleNameNode_)
        return;
    roleNameNode_->setPosition(engine::Vec2{0, 180});
    layer(3)->addChild(roleNameNode_);
    if (auto* text = roleNameNode_->findByNameAs<engine::ui::Text>("rolename")) {
        text->setVisible(true);
        text->setTextColor(engine::Color4B{colour.r, colour.g, colour.b, 255});
        text->setString(name);
        text->setScale(0.8f);
    }
}

// ---------------------------------------------------------------- bottom view

void actorbottomview::createGuangHuangEffect(int star) {
    // Star 3, for example, looks up "guanghuang_3".
    const std::string key = "guanghuang_" + std::to_string(star);
    const EffectConfigRow* row = getEffectConfigById(key);
    if (!row) {
        engine::logError(kTag, "no halo row ", key);
        return;
    }
    guanghuang_ = CreateArmature({row->armature, 0, 0, 0, false});
    layer(0)->addChild(guanghuang_, 0);
    guanghuang_->playAnimationByID(row->armaturename, std::nullopt, -1);
}

} // namespace app
