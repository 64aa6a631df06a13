#pragma once
// The three views of a battle actor and the skill-name controller.
//
// Body view (`actorview_template` with its clip player `actor_common`): the visible hero. Four
// layers at z 0..3: layer 1 holds the hero's clips and the bottom view (mirrored for camp -1),
// layer 2 the buff clips of the buff visuals, layer 3 the buff nodes the actor attaches. It plays
// the ids "idle", "entrance", "behit", "shanbi", "die", "revive", "skill_1", "skill_2" from the
// hero's clip list; the idle clip is made once and carries hit, dodge, death and revive; entrance
// and skill clips are made per use. The end of the entrance dispatches
// ("battle", "actor_entrance_finish", {sender = the actor}); the end of "die" hides the body.
//
// Top view (`actortopview`, on battle layer 3 above the home cell): HP bar (0, 160) on layer 0,
// skill-name prompts (0, 160) on layer 3, each gone at its own timeline "Finish", role name
// (0, 180) on layer 3 at scale 0.8, and the holder of the buff icon row (0, 140) on layer 1.
//
// Bottom view (`actorbottomview`, on layer 1 of the body view): the star halo "guanghuang_<star>".
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/config/ResFrameConfig.h"
#include "app/effect/templeate/template_armature.h"
#include "engine/base/Geometry.h"
#include "engine/core/Node.h"

namespace engine::ui {
class LoadingBar;
}

namespace app {

class actor_control;

// A node with four child layers at z 0..3.
class LayeredView : public engine::Node {
public:
    LayeredView();
    engine::Node* layer(int index) const { return layers_[size_t(index < 0 || index > 3 ? 3 : index)].get(); }

private:
    std::array<engine::NodePtr, 4> layers_;
};

class actorview_template : public LayeredView {
public:
    std::string_view typeName() const override { return "actorview_template"; }

    // Keeps the actor (and its cell: the depth of every clip made later), fetches the clip list,
    // mirrors layer 1 for camp -1, keeps the hero's gender.
    virtual void setActorData(actor_control& actor);
    // Forgets the actor: the actor is gone, nothing is reported for it any more.
    void clearActor() { actorModel = nullptr; }
    // One of the eight ids; any other does nothing.
    virtual void playAnimationByID(const std::string& id) = 0;
    // Listeners by id: "move" (std::function<void()>), "skill_1", "skill_2" (clip listeners).
    void setAnimationListen(const std::string& id, ArmatureListener fn);
    void setMoveListen(std::function<void()> fn) { moveListener_ = std::move(fn); }
    // A straight move to the layer point over `time` s (0.1 s when absent), then the "move"
    // listener in place when the move began. A new move stops a running one, whose listener is
    // then not called.
    void exexuteMoveAction(double x, double y, std::optional<double> time = std::nullopt);
    // Layer 0, 1, 2 for those values, layer 3 for any other.
    void addShowObject(const engine::NodePtr& node, int layerIndex);
    void setActorFlippedX(bool flag);
    virtual void playAnimation_SkillOver_1() = 0;
    virtual void playAnimation_SkillOver_2() = 0;

    // Layer 2, where the buff visuals put their clips (not mirrored).
    engine::Node* getBuffClipLayer() const { return layer(2); }
    actor_control* getActorModel() const { return actorModel; }
    const FrameActionList& clipList() const { return clips_; }
    int getDepth() const { return Map_x + Map_y; }

protected:
    actor_control* actorModel = nullptr;
    int Map_x = 0, Map_y = 0;
    FrameActionList clips_;
    int gender = 0;
    std::map<std::string, ArmatureListener> ListenerFun;
    std::function<void()> moveListener_;
};

class actor_common : public actorview_template {
public:
    static std::shared_ptr<actor_common> create();
    std::string_view typeName() const override { return "actor_common"; }

    void playAnimationByID(const std::string& id) override;
    void playAnimation_SkillOver_1() override { closeCast(skillview_1); }
    void playAnimation_SkillOver_2() override { closeCast(skillview_2); }

    template_armature* getIdleView() const { return idleview.get(); }
    template_armature* getEntranceView() const { return entranceview.get(); }
    template_armature* getSkillView(int slot) const { return (slot == 1 ? skillview_1 : skillview_2).get(); }

private:
    TemplateArmaturePtr makeClip(const std::string& key, int isloop, ArmatureListener listener);
    void playOnIdle(const std::string& key, int isloop);
    void playSkill(int slot);
    void closeCast(TemplateArmaturePtr& clip);
    ArmatureListener idleListener();
    ArmatureListener entranceListener();

    TemplateArmaturePtr idleview, entranceview, skillview_1, skillview_2;
};
using ActorViewPtr = std::shared_ptr<actor_common>;

class actortopview : public LayeredView {
public:
    explicit actortopview(actor_control& actor);
    std::string_view typeName() const override { return "actortopview"; }

    void createHPShow();
    // The bar in per cent, held to 0..100.
    void setHpValuse(double percent);
    void createSkillName(const std::string& name);
    void createRoleName(const std::string& name, const engine::Color3B& colour);

    engine::ui::LoadingBar* hpBar() const { return hp_; }
    engine::Node* roleNameNode() const { return roleNameNode_.get(); }
    // The holder of the buff icon row, (0, 140) on layer 1; the buff visuals fill it.
    engine::Node* bufList() const { return bufList_.get(); }
    actor_control* getActorModel() const { return actorModel; }
    void clearActor() { actorModel = nullptr; }

private:
    actor_control* actorModel;
    engine::NodePtr hpview, roleNameNode_, bufList_;
    engine::ui::LoadingBar* hp_ = nullptr;
};

class actorbottomview : public LayeredView {
public:
    explicit actorbottomview(actor_control& actor) : actorModel(&actor) {}
    std::string_view typeName() const override { return "actorbottomview"; }
    void createGuangHuangEffect(int star);
    template_armature* guanghuang() const { return guanghuang_.get(); }

private:
    actor_control* actorModel;
    TemplateArmaturePtr guanghuang_;
};

} // namespace app
