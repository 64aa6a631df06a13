// Hurt numbers on the client as it starts: pacing per target on the 0.1 s tick, the number fonts
// and signs, the type words from the battle UI sheet, the hit reaction and the dodge at the tick
// (before an offset), removal at the layout's "Finish", `clearPrompt`; and the effect manager's
// cast positions and row centres.
#include "tests/app/actors/ActorFixture.h"

#include "app/effect/hurtprompt/hurtPromptManager.h"
#include "app/manager/EffectManager.h"
#include "engine/base/Log.h"
#include "engine/texture/SpriteFrameCache.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace {

using actortest::ActorTest;

// Feeds records to the prompt manager, lets game time pass and reads the result from the prompt
// views that appear under `layers[3]`. A record waits in the manager's pool under its target until
// a tick of `CreateLogic` takes it and puts a view on the layer, and the view later removes
// itself. Tests reach that tick by advancing the director, or call it directly when the exact time
// step matters. The number check builds its views by hand and so skips the queue. The last test
// needs no manager and asks only the effect manager for positions.
class HurtPromptTest : public ActorTest {
protected:
    // The base set-up goes first, then each test gets a manager of its own, so no queue or tick
    // time carries over from the test before.
    void SetUp() override {
        ActorTest::SetUp();
        manager = app::hurtPromptManager::create();
    }
    // The cast filters out other nodes on the layer. The pointers are borrowed from the layer and
    // dangle once a prompt has finished, so callers ask again after time has passed. Tests take
    // `back()` as the newest prompt.
    std::vector<app::HurtPrompt_view*> shown() const {
        std::vector<app::HurtPrompt_view*> out;
        for (const auto& n : layers[3]->getChildren())
            if (auto* v = dynamic_cast<app::HurtPrompt_view*>(n.get()))
                out.push_back(v);
        return out;
    }
    // A missing view and a view without a number both give "", so a wrong prompt fails a
    // comparison and does not crash the test.
    std::string numberOf(const app::HurtPrompt_view* v) const {
        return v && v->number() ? v->number()->getString() : "";
    }
    // Frames until the number of shown prompts changes, at most `limit`.
    int framesUntilShownChanges(int limit = 60) {
        // A change in either direction ends the wait: a prompt removed counts as much as a prompt
        // started. Callers that expect a start must therefore begin while no shown prompt is about
        // to finish.
        const size_t n = shown().size();
        for (int i = 1; i <= limit; ++i) {
            // Single frames keep two starts on neighbouring ticks apart; one longer advance could
            // step over both and hide their order.
            director()->advanceFrames(1);
            if (shown().size() != n)
                return i;
        }
        // No change within the limit. Callers check for a result above 0, or for -1 where nothing
        // may happen.
        return -1;
    }
    // Until its first record the manager has no parent node, so this pointer is what keeps it
    // alive.
    std::shared_ptr<app::hurtPromptManager> manager;
};

TEST_F(HurtPromptTest, TheManagerIsTheQueueAndJoinsTheLogicNodeWithItsFirstRecord) {
    // The cast to the queue base makes both sides the same pointer type before the addresses are
    // compared.
    EXPECT_EQ(&app::HurtPromptManager(), static_cast<app::HurtPromptQueue*>(manager.get()));
    auto a = idleActor(someHero(), 1, 9, 12);
    auto b = idleActor(someHero(), -1, 23, 12);
    EXPECT_EQ(manager->getParent(), nullptr);
    // A record lists type, caster, target and value. No frame is advanced before the next check,
    // so the joining has to happen inside this call.
    app::HurtPromptManager().AddPromptObject({1, a.get(), b.get(), -10});
    EXPECT_EQ(manager->getParent(), logic.get());
}

TEST_F(HurtPromptTest, OneTargetTakesOneTickARecordThreeTargetsShareOne) {
    auto caster = idleActor(someHero(), 1, 9, 12);
    std::vector<std::shared_ptr<app::actor_control>> targets = {
        idleActor(someHero(), -1, 23, 12), idleActor(someHero(), -1, 24, 15), idleActor(someHero(), -1, 25, 18)};
    director()->advance(0.5);
    for (int v : {-10, -20, -30})
        manager->AddPromptObject({1, caster.get(), targets[0].get(), v});
    // Three ticks, in the order added.
    std::vector<std::string> order;
    for (int tick = 0; tick < 3; ++tick) {
        ASSERT_GT(framesUntilShownChanges(), 0);
        // The count only grows, to 1, 2 and 3, because a prompt outlives the two ticks that follow
        // its own.
        EXPECT_EQ(shown().size(), size_t(tick + 1));
        order.push_back(numberOf(shown().back()));
    }
    EXPECT_EQ(order, (std::vector<std::string>{"/10", "/20", "/30"}));
    EXPECT_EQ(framesUntilShownChanges(3), -1) << "no fourth";
    director()->advance(2.0); // all gone at their "Finish"
    // The count of three below is only meaningful if it starts from an empty layer.
    ASSERT_TRUE(shown().empty());

    for (auto& t : targets)
        manager->AddPromptObject({1, caster.get(), t.get(), -5});
    ASSERT_GT(framesUntilShownChanges(), 0);
    EXPECT_EQ(shown().size(), 3u) << "three targets start in the same tick";
    // The draw order is the sum of the target's cell: targets placed at (23,12), (24,15) and
    // (25,18) give 35, 39 and 43.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(shown()[i]->getLocalZOrder(), targets[i]->Map_x + targets[i]->Map_y);
}

TEST_F(HurtPromptTest, TheTickDropsTheExcess) {
    auto caster = idleActor(someHero(), 1, 9, 12);
    auto target = idleActor(someHero(), -1, 23, 12);
    director()->advance(0.5);
    for (int v = 1; v <= 4; ++v)
        manager->AddPromptObject({1, caster.get(), target.get(), -v});
    // A long frame starts one record, not several.
    manager->CreateLogic(0.35f);
    EXPECT_EQ(shown().size(), 1u);
    // The 0.25 s beyond the tick is thrown away. Were it kept, the next call of 0.05 s would
    // already start the second record.
    EXPECT_DOUBLE_EQ(manager->interval_Time, 0);
    manager->CreateLogic(0.05f);
    EXPECT_EQ(shown().size(), 1u);
    // 0 + 0.05 + 0.05 reaches the 0.1 s tick, so the second record starts here and not one call
    // earlier.
    manager->CreateLogic(0.05f);
    EXPECT_EQ(shown().size(), 2u);
}

TEST_F(HurtPromptTest, FontsSignsAndWords) {
    auto caster = idleActor(someHero(), 1, 9, 12);
    auto target = idleActor(someHero(), -1, 23, 12);
    auto ally = idleActor(someHero(), 1, 8, 15);
    struct Case {
        int type;
        int64_t value;
        const char* font;
        int width;
        std::string text;
        const char* word; // sprite frame of the type word, or none
    };
    for (const Case& c : {
             // The number fonts begin at '.', and in character order '.', '/' and '0' follow one
             // another. The first two glyphs serve as plus and minus, so -120 is written "/120"
             // and 75 is written ".75". A critical of 0 takes the minus form.
             Case{1, -120, "font/number_red.png", 41, "/120", nullptr},
             Case{1, 75, "font/number_blue.png", 33, ".75", nullptr},
             Case{2, -300, "font/number_critical.png", 41, "/300", app::HurtPrompt_view::kCriticalFrame},
             Case{2, 40, "font/number_critical.png", 41, ".40", app::HurtPrompt_view::kCriticalFrame},
             Case{2, 0, "font/number_critical.png", 41, "/0", app::HurtPrompt_view::kCriticalFrame},
             Case{3, 0, nullptr, 0, "", app::HurtPrompt_view::kMissFrame},
             Case{7, -5, nullptr, 0, "", nullptr},
         }) {
        SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.value));
        auto view = std::make_shared<app::HurtPrompt_view>();
        layers[3]->addChild(view);
        // Positive values go to the ally as heals, zero and negative ones to the enemy. The direct
        // call also lets type 7, which has neither number nor word, be drawn.
        view->createHurtHPShow({c.type, caster.get(), c.value > 0 ? ally.get() : target.get(), c.value});
        if (c.font) {
            ASSERT_NE(view->number(), nullptr);
            EXPECT_EQ(view->number()->getCharMapFile(), c.font);
            EXPECT_EQ(view->number()->getItemWidth(), c.width);
            EXPECT_EQ(view->number()->getItemHeight(), 64);
            EXPECT_EQ(view->number()->getStartChar(), U'.');
            EXPECT_EQ(view->number()->getString(), c.text);
        } else {
            EXPECT_EQ(view->number(), nullptr);
        }
        // The word node exists for every type tried here; a type without a word only hides it.
        ASSERT_NE(view->typeWord(), nullptr);
        EXPECT_EQ(view->typeWord()->isVisible(), c.word != nullptr);
        if (c.word) {
            EXPECT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(c.word), nullptr)
                << "the battle UI sheet is loaded";
            EXPECT_EQ(view->typeWord()->getPosition(), c.type == 3 ? (engine::Vec2{0, -30}) : (engine::Vec2{0, 0}));
        }
        // Clears the layer for the count at the end of the test.
        view->removeFromParent();
    }
    // A normal record of 0 never shows; a critical or a miss of 0 does.
    manager->AddPromptObject({1, caster.get(), target.get(), 0});
    manager->AddPromptObject({2, caster.get(), ally.get(), 0});
    // The three records have three different targets, so pacing cannot hold one back: a count of 2
    // means the plain 0 was dropped, not delayed.
    manager->AddPromptObject({3, caster.get(), caster.get(), 0});
    director()->advance(0.2);
    EXPECT_EQ(shown().size(), 2u);
}

TEST_F(HurtPromptTest, HitReactionAcrossCampsDodgeOnAMissNothingForTheDead) {
    auto caster = idleActor(someHero(), 1, 9, 12);
    auto ally = idleActor(someHero(), 1, 8, 15);
    auto enemy = idleActor(someHero(), -1, 23, 12);
    auto dead = idleActor(someHero(), -1, 24, 15);
    dead->doEvent("event_die");
    // Gives the name of the clip the actor's armature is playing, which is compared with the names
    // from the effect configuration below.
    auto movement = [](app::actor_control& a) {
        return a.showObject->getIdleView()->getArmatureView()->getAnimation()->getCurrentMovementID();
    };
    const std::string behit = app::getEffectConfigById(enemy->showObject->clipList().behit)->armaturename;
    const std::string shanbi = app::getEffectConfigById(enemy->showObject->clipList().shanbi)->armaturename;
    // The ally is compared with the enemy's idle name too, which relies on both being made from
    // `someHero()`.
    const std::string idle = app::getEffectConfigById(enemy->showObject->clipList().idle)->armaturename;

    manager->AddPromptObject({1, caster.get(), ally.get(), 50});   // a heal from the own camp
    manager->AddPromptObject({1, caster.get(), enemy.get(), -50}); // damage across camps
    manager->AddPromptObject({1, caster.get(), dead.get(), -50});  // a target that died since
    director()->advance(0.15);
    // The dead target still gets its number; only the reaction is left out, as its state below
    // shows.
    EXPECT_EQ(shown().size(), 3u);
    EXPECT_EQ(movement(*ally), idle);
    EXPECT_EQ(movement(*enemy), behit);
    EXPECT_EQ(dead->getState(), "state_die");

    // Leaves time for the hit clip to end, so the next clip seen comes from the next record.
    director()->advance(1.0);
    manager->AddPromptObject({3, caster.get(), enemy.get(), 0});
    director()->advance(0.15);
    EXPECT_EQ(movement(*enemy), shanbi) << "a miss makes the target dodge, no hit";

    // With an offset the reaction comes at the tick, the number later.
    director()->advance(1.0);
    app::HurtPrompt rec{1, caster.get(), enemy.get(), -9};
    rec.offsettime = 0.5;
    manager->AddPromptObject(rec);
    director()->advance(0.15);
    ASSERT_FALSE(shown().empty());
    app::HurtPrompt_view* late = shown().back();
    EXPECT_EQ(numberOf(late), "/9");
    EXPECT_EQ(movement(*enemy), behit);
    // The view is on the layer from the tick, with its layout hidden until the offset has run. The
    // tick comes at about 0.1 s and the offset ends at about 0.6 s, so it is hidden at 0.15 s and
    // visible at 0.65 s.
    EXPECT_FALSE(late->layout()->isVisible());
    director()->advance(0.5);
    EXPECT_TRUE(late->layout()->isVisible());

    // A target in its own cast keeps its cast through a hit and a miss, and nothing is refused.
    director()->advance(1.0);
    ASSERT_TRUE(enemy->doCastEvent("event_cast_1", nullptr));
    // Opened after the cast has begun, so it counts only what the two records cause.
    engine::LogCapture log(engine::LogLevel::Warn);
    manager->AddPromptObject({1, caster.get(), enemy.get(), -20});
    manager->AddPromptObject({3, caster.get(), enemy.get(), 0});
    // Two records for one target need two ticks, which 0.4 s covers.
    director()->advance(0.4);
    EXPECT_EQ(enemy->getState(), "state_cast_1");
    // The state alone would look the same if a reaction had been sent and refused; the empty log
    // shows that none was sent.
    EXPECT_EQ(log.count("not allowed"), 0u) << "a reaction the cast state refuses";
}

TEST_F(HurtPromptTest, ClearPromptDropsTheQueuedAndRestartsAtOne) {
    auto caster = idleActor(someHero(), 1, 9, 12);
    auto target = idleActor(someHero(), -1, 23, 12);
    director()->advance(0.5);
    for (int v : {-1, -2, -3})
        manager->AddPromptObject({1, caster.get(), target.get(), v});
    director()->advance(0.15);
    // One tick has passed: -1 is on screen, -2 and -3 are still queued.
    ASSERT_EQ(shown().size(), 1u);
    manager->clearPrompt();
    EXPECT_TRUE(manager->ObjectPool.empty());
    manager->AddPromptObject({1, caster.get(), target.get(), -4});
    // The pool is keyed by the target's id, and each entry's records by a running number that
    // starts at 1.
    ASSERT_EQ(manager->ObjectPool[target->getId()].promptData.count(1), 1u) << "a new queue from 1";
    director()->advance(0.5);
    std::vector<std::string> numbers;
    for (auto* v : shown())
        numbers.push_back(numberOf(v));
    // Clearing touches the queue only: "/1" was already on screen and stays, while "/2" and "/3"
    // never come although 0.5 s is time enough for both.
    EXPECT_EQ(numbers, (std::vector<std::string>{"/1", "/4"}));
}

TEST_F(ActorTest, CastPositionsAndRowCentres) {
    const auto& effects = app::EffectManager();
    struct Pos {
        std::optional<int> camp;
        double x, y;
    };
    // Without a camp the position is that of camp -1.
    for (const Pos& p : {Pos{1, 320, 420}, Pos{-1, 960, 420}, Pos{std::nullopt, 960, 420}}) {
        const app::CastPoint at = effects.getEffectCasetPos("campscope", p.camp);
        EXPECT_EQ(at.x, p.x);
        EXPECT_EQ(at.y, p.y);
    }
    struct Row {
        int row;
        std::optional<int> camp;
        std::pair<int, int> cell;
    };
    // Rows 1 to 3 have their own cells. Rows 0 and 4 fall back to (12,12) for camp 1 and to
    // (20,12) for camp -1 or no camp.
    for (const Row& r : {Row{1, 1, {9, 12}}, Row{2, 1, {8, 15}}, Row{3, 1, {7, 18}}, Row{1, -1, {23, 12}},
                         Row{2, -1, {24, 15}}, Row{3, -1, {25, 18}}, Row{0, 1, {12, 12}}, Row{4, 1, {12, 12}},
                         Row{0, -1, {20, 12}}, Row{4, std::nullopt, {20, 12}}}) {
        EXPECT_EQ(effects.getEffectHorizontalCasetPos(r.row, r.camp), r.cell)
            << "row " << r.row << " camp " << r.camp.value_or(0);
    }
}

} // namespace
