// The actor's views on the shipped pack: the hit (sound, then the hit movement once, then idle),
// the dodge, the death hiding the body until the revive, the revive with and without its own
// clip, mirroring for camp -1, the skill clips and their listeners, the skill-name prompts and the
// skill-name controller.
#include <algorithm>

#include "tests/app/actors/ActorFixture.h"

#include "app/manager/EffectManager.h"
#include "app/manager/ManagerHeroRes.h"
#include "engine/animation/Armature.h"

namespace {

using actortest::ActorTest;

// The movement now set on the clip, or an empty string when there is no clip or its armature has
// not been made.
std::string movementOf(const app::template_armature* clip) {
    return clip && clip->getArmatureView() ? clip->getArmatureView()->getAnimation()->getCurrentMovementID() : "";
}

// Maps a clip key to the movement its effect row names, so tests compare against the configuration
// instead of fixed names. The result is a reference, so a key without a row needs the static empty
// string to refer to.
const std::string& movementName(const std::string& clipKey) {
    static const std::string none;
    const app::EffectConfigRow* row = app::getEffectConfigById(clipKey);
    return row ? row->armaturename : none;
}

// Hit, dodge, death and revive are movements of the one idle clip, so the `idle` pointer taken at
// the start stays in use through all of them. The loop runs once with a figure lacking a revive
// clip and once with a figure having one.
TEST_F(ActorTest, HitDodgeDeathAndReviveOnTheIdleClip) {
    for (bool withRevive : {false, true}) {
        SCOPED_TRACE(withRevive ? "a figure with its revive clip" : "the default figure, without");
        const int64_t heroId = withRevive ? someHero() : kNoHeroRow;
        ASSERT_NE(heroId, 0);
        auto actor = idleActor(heroId);
        const app::FrameActionList& clips = actor->showObject->clipList();
        ASSERT_EQ(clips.revive.empty(), !withRevive);
        auto* idle = actor->showObject->getIdleView();
        ASSERT_NE(idle, nullptr);
        EXPECT_EQ(movementOf(idle), movementName(clips.idle));

        // Forgets what the entrance played, so that only the hit's own sounds are judged.
        audio->clear();
        ASSERT_TRUE(actor->doEvent("event_behit"));
        if (const app::HeroRow* hero = app::GetHeroTemplate(int(heroId))) {
            EXPECT_TRUE(played(*hero->xingbie == 1 ? "sound_hurt4" : "sound_hurt3")) << "the hit sound by gender";
        } else {
            EXPECT_TRUE(audio->calls().empty()) << "no gender, no hit sound";
        }
        EXPECT_EQ(movementOf(idle), movementName(clips.behit));
        // One second outlasts the hit movement, after which the clip must have gone back to idle
        // by itself, with no further event.
        director()->advance(1.0);
        EXPECT_EQ(movementOf(idle), movementName(clips.idle)) << "idle again after the hit";

        ASSERT_TRUE(actor->doEvent("event_shanbi"));
        EXPECT_EQ(movementOf(idle), movementName(clips.shanbi));
        director()->advance(1.0);
        EXPECT_EQ(movementOf(idle), movementName(clips.idle));

        ASSERT_TRUE(actor->doEvent("event_die"));
        EXPECT_EQ(movementOf(idle), movementName(clips.die));
        EXPECT_TRUE(actor->showObject->isVisible());
        director()->advance(1.0);
        EXPECT_FALSE(actor->showObject->isVisible()) << "the end of the death hides the body";
        // Unlike the hit and the dodge, the death does not lead back to idle; a second more would
        // reveal a body shown again by mistake.
        director()->advance(1.0);
        EXPECT_FALSE(actor->showObject->isVisible()) << "and it stays hidden";

        ASSERT_TRUE(actor->doEvent("event_relive"));
        EXPECT_TRUE(actor->showObject->isVisible());
        EXPECT_TRUE(actor->topview->isVisible());
        // With a revive clip the movement plays first and idle follows. Without one the idle
        // movement must be running right after the event, so no time is advanced in that case.
        if (withRevive) {
            EXPECT_EQ(movementOf(idle), movementName(clips.revive));
            director()->advance(1.0);
        }
        EXPECT_EQ(movementOf(idle), movementName(clips.idle));
        // The one-shot movements before must not leave the clip in a state where idle plays once
        // and stops.
        EXPECT_TRUE(idle->getArmatureView()->getAnimation()->isLooping());
    }
}

// The mirroring sits on layer 1 as a horizontal scale of -1, so the clips and the halo parented
// there turn together. The buff clip layer and layer 3 keep a scale of 1, and nodes placed there
// are not turned.
TEST_F(ActorTest, CampMinusOneMirrorsClipsAndHaloNotBuffClips) {
    auto enemy = idleActor(someHero(), -1);
    auto own = idleActor(someHero(), 1, 9, 12);
    EXPECT_FLOAT_EQ(enemy->showObject->layer(1)->getScaleX(), -1.f);
    EXPECT_FLOAT_EQ(enemy->showObject->getBuffClipLayer()->getScaleX(), 1.f);
    EXPECT_FLOAT_EQ(enemy->showObject->layer(3)->getScaleX(), 1.f);
    EXPECT_EQ(enemy->buttonview->getParent(), enemy->showObject->layer(1)) << "the halo turns with the clips";
    EXPECT_FLOAT_EQ(own->showObject->layer(1)->getScaleX(), 1.f);
    EXPECT_EQ(own->showObject->getBuffClipLayer(), own->showObject->layer(2));
}

// Casts with a listener, collects what it is told while the clip plays, then closes the cast.
TEST_F(ActorTest, SkillClipsReportTheirEventsButNotCreateOrSound) {
    auto actor = idleActor(someHero());
    std::vector<std::string> seen;
    // Flattens a report into one line, such as "FrameEvent jump", with the movement appended only
    // when there is one. The second argument is left out of the line.
    auto listener = [&](const std::string& type, const std::string&, const std::string& what, app::template_armature*,
                        const std::string& movement) {
        seen.push_back(type + " " + what + (movement.empty() ? "" : " " + movement));
    };
    ASSERT_TRUE(actor->doCastEvent("event_cast_1", listener));
    auto* first = actor->showObject->getSkillView(1);
    ASSERT_NE(first, nullptr);
    director()->advance(1.5);
    EXPECT_NE(std::find(seen.begin(), seen.end(), "FrameEvent hurt_"), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), "FrameEvent jump"), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(),
                        "AnimationEvent complete " + movementName(actor->showObject->clipList().skill_1)),
              seen.end());
    // Frame events with these markers must not reach the listener. The search covers the whole
    // line, so a marker in the movement's name would fail here too.
    for (const std::string& s : seen) {
        EXPECT_EQ(s.find("create_"), std::string::npos) << s;
        EXPECT_EQ(s.find("sound_"), std::string::npos) << s;
    }
    // The end of the clip does not end the cast: the clip stays in layer 1 until
    // "event_castover_1" removes it and shows the idle clip again.
    EXPECT_EQ(first->getParent(), actor->showObject->layer(1)) << "an ended cast holds its last frame";
    ASSERT_TRUE(actor->doEvent("event_castover_1"));
    EXPECT_EQ(actor->showObject->getSkillView(1), nullptr);
    EXPECT_TRUE(actor->showObject->getIdleView()->isVisible());

    // The second skill without a listener plays through and reports to nobody.
    ASSERT_TRUE(actor->doCastEvent("event_cast_2", nullptr));
    director()->advance(1.5);
    ASSERT_NE(actor->showObject->getSkillView(2), nullptr);
    ASSERT_TRUE(actor->doEvent("event_castover_2"));
    EXPECT_EQ(actor->showObject->getSkillView(2), nullptr);
}

// Plays the clips on the body directly. Through the actor a second cast would be refused, since
// "event_cast_1" is accepted only from idle.
TEST_F(ActorTest, AnUnclosedCastLeavesItsClipAndClosingRemovesOnlyTheNewest) {
    auto actor = idleActor(someHero());
    auto& body = *actor->showObject;
    body.playAnimationByID("skill_1");
    // Keeps the first clip reachable, as getSkillView(1) answers the newer one after the second
    // start.
    auto older = std::static_pointer_cast<app::template_armature>(body.getSkillView(1)->shared_from_this());
    director()->advance(1.5);
    body.playAnimationByID("skill_1");
    auto* newer = body.getSkillView(1);
    ASSERT_NE(newer, older.get());
    // Closing clears the slot and removes the clip it held. The older clip is no longer in the
    // slot, so it stays a child of layer 1.
    body.playAnimation_SkillOver_1();
    EXPECT_EQ(body.getSkillView(1), nullptr);
    EXPECT_EQ(older->getParent(), body.layer(1)) << "the older clip stays on its last frame";
    // Ids outside the table do nothing.
    const size_t before = body.layer(1)->getChildrenCount();
    body.playAnimationByID("fly");
    EXPECT_EQ(body.layer(1)->getChildrenCount(), before);
}

// Two prompts overlap, the second started 0.3 s after the first. They must go in that order and at
// that distance, so a finish may remove only its own prompt.
TEST_F(ActorTest, SkillNamePromptsEndEachAtItsOwnFinish) {
    auto actor = idleActor(someHero());
    actor->setHpShow(true);
    engine::Node* layer3 = actor->topview->layer(3);
    const size_t base = layer3->getChildrenCount(); // the role name
    actor->setSkillPromptShow("奋威");
    ASSERT_EQ(layer3->getChildrenCount(), base + 1);
    // A new prompt is added as the last child, which is how the test finds it.
    engine::Node* first = layer3->getChildren().back().get();
    EXPECT_EQ(first->getPosition(), (engine::Vec2{0, 160}));
    auto* text = first->findByName("actionnode")->findByNameAs<engine::ui::Text>("skillname");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "奋威");
    director()->advance(0.3);
    actor->setSkillPromptShow("破阵");
    ASSERT_EQ(layer3->getChildrenCount(), base + 2);
    // The prompt's timeline ends with "Finish": find its length from the layout itself.
    double length = 0;
    // Counts the frames until one prompt goes, at most 600. `length` is the time left after the
    // 0.3 s already played, so the whole prompt lasts about 0.3 s more than that.
    for (int i = 0; i < 600 && layer3->getChildrenCount() == base + 2; ++i) {
        director()->advanceFrames(1);
        length += 1.0 / 60;
    }
    ASSERT_EQ(layer3->getChildrenCount(), base + 1) << "the first prompt went at its own Finish";
    EXPECT_GT(length, 0.1);
    EXPECT_EQ(layer3->getChildren()
                  .back()
                  ->findByName("actionnode")
                  ->findByNameAs<engine::ui::Text>("skillname")
                  ->getString(),
              "破阵");
    // The second prompt has 0.3 s left when the first one goes: after 0.29 s it must still stand,
    // after 0.34 s it must be gone.
    director()->advance(0.29);
    EXPECT_EQ(layer3->getChildrenCount(), base + 1) << "the second is not removed early";
    director()->advance(0.05);
    EXPECT_EQ(layer3->getChildrenCount(), base);

    // On a hidden top view a prompt stands but is not seen.
    actor->setHpShow(false);
    // The prompt is added all the same; it is unseen because a node above it is hidden, which
    // isVisibleInTree takes into account.
    actor->setSkillPromptShow("奋威");
    EXPECT_FALSE(layer3->getChildren().back()->isVisibleInTree());
    // No name, no prompt.
    const size_t now = layer3->getChildrenCount();
    actor->setSkillPromptShow("");
    EXPECT_EQ(layer3->getChildrenCount(), now);
}

// The controller is a logic node, reaching the fixture through its "event_addlogicbject" listener,
// so the children of `logic` show whether one is still running.
TEST_F(ActorTest, TheSkillNameControllerHoldsTheCastHalfASecond) {
    auto actor = idleActor(someHero());
    actor->setHpShow(true);
    const size_t prompts = actor->topview->layer(3)->getChildrenCount();
    int called = 0;
    // An empty name leaves out the prompt but not the wait: nothing is called after 0.45 s, and
    // after 0.55 s the callback has run once and the controller is gone.
    app::EffectManager().CreateBattleSkillPrompt(*actor, "", [&] { ++called; });
    EXPECT_EQ(actor->topview->layer(3)->getChildrenCount(), prompts) << "no name shows no prompt";
    EXPECT_EQ(logic->getChildrenCount(), 1u);
    director()->advance(0.45);
    EXPECT_EQ(called, 0);
    director()->advance(0.1);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(logic->getChildrenCount(), 0u) << "the controller removed itself";

    // With a null callback the controller must still finish and remove itself after its half
    // second.
    app::EffectManager().CreateBattleSkillPrompt(*actor, "奋威", nullptr);
    EXPECT_EQ(actor->topview->layer(3)->getChildrenCount(), prompts + 1);
    director()->advance(0.6);
    EXPECT_EQ(logic->getChildrenCount(), 0u);
}

// Fixes the heights above the body: the bar at 160, where the skill-name prompts also start, and
// the buff row at 140 below it. Bar and row sit in layers 0 and 1, apart from the role name and
// the prompts in layer 3.
TEST_F(ActorTest, TopViewHoldsBarAndBuffRowAtTheirPlaces) {
    auto actor = idleActor(someHero());
    auto& top = *actor->topview;
    ASSERT_NE(top.hpBar(), nullptr);
    engine::Node* bar = top.layer(0)->getChildren().front().get();
    EXPECT_EQ(bar->getPosition(), (engine::Vec2{0, 160}));
    ASSERT_NE(top.bufList(), nullptr);
    EXPECT_EQ(top.bufList()->getParent(), top.layer(1));
    EXPECT_EQ(top.bufList()->getPosition(), (engine::Vec2{0, 140}));
    EXPECT_EQ(top.bufList()->getChildrenCount(), 0u);
}

} // namespace
