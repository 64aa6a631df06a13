// Buff visuals on battle actors of the client as it starts: the default buff manager of the
// replay, one node per buff id, the buff's animation on layer 2 of the body, the buff-gain lines
// of value buffs over the cell one after another, and the removal.
#include <optional>
#include <string>
#include <vector>

#include "app/effect/bufeffect/bufControl.h"
#include "app/effect/bufeffect/bufManager.h"
#include "app/effect/effectpiece/Effect_BufAdd.h"
#include "app/manager/EffectConfig.h"
#include "engine/ui/Text.h"
#include "tests/app/actors/ActorFixture.h"

namespace {

using actortest::ActorTest;

class BuffVisualsTest : public ActorTest {
protected:
    app::BuffVisuals& visuals() {
        auto* v = dynamic_cast<app::BuffVisuals*>(&app::bufManager());
        EXPECT_NE(v, nullptr) << "the buff visuals are the replay's default";
        return *v;
    }
    // The buff-gain lines on battle layer 1.
    std::vector<app::Effect_BufAdd*> lines() const {
        std::vector<app::Effect_BufAdd*> out;
        for (const auto& n : layers[1]->getChildren())
            if (auto* l = dynamic_cast<app::Effect_BufAdd*>(n.get()))
                out.push_back(l);
        return out;
    }
    static std::vector<app::template_armature*> clips(const app::actor_control& a) {
        std::vector<app::template_armature*> out;
        for (const auto& n : a.showObject->getBuffClipLayer()->getChildren())
            if (auto* c = dynamic_cast<app::template_armature*>(n.get()))
                out.push_back(c);
        return out;
    }
};

std::string fileOf(const app::BufEffectKey& key) {
    const app::EffectConfigRow* row = std::holds_alternative<std::string>(key)
                                          ? app::getEffectConfigById(std::string_view(std::get<std::string>(key)))
                                          : app::getEffectConfigById(std::get<int64_t>(key));
    return row ? row->armature : "";
}

TEST_F(BuffVisualsTest, EachBuffShowsItsAnimationAndItsLines) {
    const engine::Color4B green = *app::getBuffEffectColor(1), red = *app::getBuffEffectColor(2);
    struct Case {
        const char* name;
        int64_t buff;
        app::BufEffectKey key;
        std::vector<std::pair<engine::Color4B, std::string>> shown; // the lines, in order
    };
    const std::vector<Case> cases = {
        {"dodge down: key 11 and one red line", 2105, int64_t(11), {{red, "闪避降低"}}},
        {"damage reduction: key 5, lines in its row but no icon ids, no texts", 1302, int64_t(5), {}},
        {"critical up: no animation, two green lines at 0 and 0.2 s",
         1501,
         int64_t(0),
         {{green, "暴击迭加"}, {green, "暴伤迭加"}}},
        {"per-bout healing: nothing", 1702, int64_t(0), {}},
        {"stun: the text key 20002", 2201, std::string("20002"), {}},
        {"attack up, stacking: the text key 20001 and its green line",
         1517,
         std::string("20001"),
         {{green, "攻击提升"}}},
        {"attack up: no animation, a green line", 1505, int64_t(0), {{green, "攻击提升"}}},
        {"an id without row: nothing", 999999, int64_t(0), {}},
    };
    const int64_t hero = someHero();
    ASSERT_NE(hero, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& n : std::vector<engine::NodePtr>(layers[1]->getChildren()))
            if (dynamic_cast<app::Effect_BufAdd*>(n.get()))
                n->removeFromParent();
        auto actor = idleActor(hero, 1, 10, 12);
        EXPECT_EQ(visuals().analysisBufShowData(c.buff), c.key);
        app::bufManager().CreateBuf(*actor, c.buff);
        ASSERT_EQ(actor->buffList.size(), 1u);
        auto* node = dynamic_cast<app::bufControl*>(actor->buffList[0].get());
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->BuffType, c.buff);
        EXPECT_EQ(node->getParent(), actor->showObject->layer(3));
        // The animation: one looping clip of the key's file at the body's origin, or none.
        const std::vector<app::template_armature*> onBody = clips(*actor);
        if (app::isNoBufEffect(c.key)) {
            EXPECT_TRUE(onBody.empty());
            EXPECT_EQ(node->getLogicEffect(), nullptr);
        } else {
            ASSERT_EQ(onBody.size(), 1u);
            EXPECT_EQ(onBody[0], node->getLogicEffect());
            EXPECT_EQ(onBody[0]->getArmatureName(), fileOf(c.key));
            EXPECT_FALSE(onBody[0]->isFinishDestroy());
            EXPECT_EQ(onBody[0]->getPositionX(), 0);
            EXPECT_EQ(onBody[0]->getPositionY(), 0);
            EXPECT_EQ(onBody[0]->getLocalZOrder(), 0);
        }
        // The lines: all at the cell's point raised by 50, one above the actor's depth; the first
        // at once, the next 0.2 s later.
        const auto [cx, cy] = app::Data_Battle().mapData.getMapToWorldTransform(10, 12);
        std::vector<app::Effect_BufAdd*> made = lines();
        ASSERT_EQ(made.size(), c.shown.size());
        for (size_t i = 0; i < made.size(); ++i) {
            ASSERT_NE(made[i]->getText(), nullptr);
            EXPECT_EQ(made[i]->getText()->getString(), c.shown[i].second);
            EXPECT_EQ(made[i]->getText()->getTextColor(), c.shown[i].first);
            EXPECT_FLOAT_EQ(made[i]->getLayoutRoot()->getPositionX(), float(cx));
            EXPECT_FLOAT_EQ(made[i]->getLayoutRoot()->getPositionY(), float(cy + 50));
            EXPECT_EQ(made[i]->getLocalZOrder(), 10 + 12 + 1);
            EXPECT_EQ(made[i]->getLayoutRoot()->isVisible(), i == 0);
        }
        if (made.size() > 1) {
            director()->advance(0.15);
            EXPECT_FALSE(made[1]->getLayoutRoot()->isVisible());
            director()->advance(0.1);
            EXPECT_TRUE(made[1]->getLayoutRoot()->isVisible());
        }
        // No icons: the top view's buff row stays empty.
        ASSERT_NE(actor->topview->bufList(), nullptr);
        EXPECT_EQ(actor->topview->bufList()->getChildrenCount(), 0u);
    }
}

// The same buff twice: one node, one animation, one burst of lines; then the removal ends the
// animation at once and leaves the lines to finish on their own.
TEST_F(BuffVisualsTest, ABuffTwiceThenItsRemoval) {
    auto actor = idleActor(someHero());
    app::bufControl* first = visuals().CreateBuf(*actor, 2105);
    ASSERT_NE(first, nullptr);
    app::bufControl* second = visuals().CreateBuf(*actor, 2105);
    EXPECT_EQ(second, first);
    app::bufManager().CreateBuf(*actor, 2105);
    EXPECT_EQ(actor->buffList.size(), 1u);
    EXPECT_EQ(clips(*actor).size(), 1u);
    ASSERT_EQ(lines().size(), 1u);

    int finished = 0;
    first->setFinishCallback([&] { ++finished; });
    std::weak_ptr<engine::Node> clip = first->getLogicEffect()->shared_from_this();
    actor->RemoveBuff(2105);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(clips(*actor).empty());
    EXPECT_TRUE(actor->buffList.empty());
    EXPECT_EQ(actor->showObject->layer(3)->getChildrenCount(), 0u);
    EXPECT_TRUE(clip.expired());
    ASSERT_EQ(lines().size(), 1u) << "the line on screen is not cut short";
    director()->advance(5);
    EXPECT_TRUE(lines().empty()) << "the line goes by itself";
    actor->RemoveBuff(2105); // nothing held any more
    EXPECT_EQ(finished, 1);

    // Given again after the removal: a new node with its animation and its line.
    app::bufManager().CreateBuf(*actor, 2105);
    EXPECT_EQ(clips(*actor).size(), 1u);
    EXPECT_EQ(lines().size(), 1u);
}

// Rows the shipped table does not have: icon ids with no lines show no texts; no row at all is a
// row without icons and lines, and still shows the id's animation.
TEST_F(BuffVisualsTest, RowsWithoutLinesOrWithoutARow) {
    auto actor = idleActor(someHero());
    struct Case {
        const char* name;
        std::optional<app::BuffRow> row;
        bool valueBuff;
    };
    app::BuffRow iconsOnly;
    iconsOnly.id = 2105;
    iconsOnly.CastingBufIcon = {5102};
    const std::vector<Case> cases = {
        {"icon ids, empty lines", iconsOnly, true},
        {"no row", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto node = std::make_shared<app::bufControl>();
        node->setBufData(visuals(), *actor, 2105, c.row ? &*c.row : nullptr);
        EXPECT_EQ(node->IsValuseBuff(), c.valueBuff);
        EXPECT_TRUE(lines().empty());
        ASSERT_NE(node->getLogicEffect(), nullptr);
        EXPECT_EQ(node->getLogicEffect()->getArmatureName(), fileOf(int64_t(11)));
        node->ExitEffect();
        EXPECT_TRUE(clips(*actor).empty());
    }
}

// A key is looked up as given: the stun's text "20002" has a row, the number 20002 none; a key
// without row and key 0 make nothing.
TEST_F(BuffVisualsTest, TextAndNumberKeysAreApart) {
    auto actor = idleActor(someHero());
    struct Case {
        const char* name;
        app::BufEffectKey key;
        bool shown;
    };
    const std::vector<Case> cases = {
        {"the text 20002", std::string("20002"), true},
        {"the number 20002", int64_t(20002), false},
        {"the number 11", int64_t(11), true},
        {"the text 11", std::string("11"), false},
        {"0", int64_t(0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app::TemplateArmaturePtr clip = visuals().CreateBufEffect(*actor, c.key);
        EXPECT_EQ(clip != nullptr, c.shown);
        EXPECT_EQ(clips(*actor).size(), c.shown ? 1u : 0u);
        if (clip)
            clip->removeFromParent();
    }
    EXPECT_EQ(visuals().analysisBufShowData(app::BuffVisuals::CONST_BUFF_DIZZINESS),
              app::BufEffectKey(std::string("20002")));
    EXPECT_EQ(visuals().showDataSize(), 15u);
}

} // namespace
