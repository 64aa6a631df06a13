// The buff visuals as the replay drives them, with the battle actors: a hit that stuns, one that
// burns and one that raises attack; the stun and burn show their animations on their holders
// until a later action's vanishing list ends them, the attack up shows its green line.
#include <set>

#include "app/effect/bufeffect/bufManager.h"
#include "app/effect/effectpiece/Effect_BufAdd.h"
#include "app/manager/EffectConfig.h"
#include "engine/ui/Text.h"
#include "tests/app/replay/HandRecords.h"
#include "tests/app/replay/ReplayFixture.h"

namespace {

using namespace replaytest;

constexpr int64_t kStun = 2201, kBurn = 2103, kAttackUp = 1505;

app::UnitAimData withBuff(app::UnitAimData t, int64_t buff) {
    t.bufID = buff;
    return t;
}

TEST_F(ReplayTest, StunBurnAndAttackUpShowOnTheirHoldersUntilTheyVanish) {
    realActors = true;
    ASSERT_NE(dynamic_cast<app::BuffVisuals*>(&app::bufManager()), nullptr) << "the replay's default buff manager";
    auto r = handRecord({1}, {1, 2, 3});
    // Bout 1: the stun, the burn and the attack up land on the three defenders.
    addAction(addBout(*r), 1, 1, kPlainSkill,
              {withBuff(target(2, 1, -100, 1900), kStun), withBuff(target(2, 2, -100, 1900), kBurn),
               withBuff(target(2, 3, -100, 1900), kAttackUp)});
    // Bout 2: another hit; the buffs last.
    addAction(addBout(*r), 1, 1, kPlainSkill, {target(2, 3, -100, 1800)});
    // Bout 3: the stun and the burn vanish before the action.
    app::UnitActionData& last = addAction(addBout(*r), 1, 1, kPlainSkill, {target(2, 3, -100, 1700)});
    last.buffList = {{2, 1, kStun}, {2, 2, kBurn}};
    last.buffCount = 2;
    start(r);

    auto holder = [&](int pos) { return dynamic_cast<app::actor_control*>(combat().getActorByPos(pos, -1)); };
    auto clipOn = [&](int pos) -> std::string {
        app::actor_control* a = holder(pos);
        if (!a || !a->showObject)
            return "";
        std::string files;
        for (const auto& n : a->showObject->getBuffClipLayer()->getChildren())
            if (auto* c = dynamic_cast<app::template_armature*>(n.get()))
                files += c->getArmatureName() + ";";
        return files;
    };
    const std::string stunFile = app::getEffectConfigById(std::string_view("20002"))->armature + ";";
    const std::string burnFile = app::getEffectConfigById(int64_t(11))->armature + ";";
    const engine::Color4B green = *app::getBuffEffectColor(1);

    std::set<std::string> greenLines, otherLines;
    bool shownBeforeLast = false, goneAtLast = false, stillShownAfterBout2 = false;
    const UnitLog& third = logs[{-1, 3}];
    for (int i = 0; i < 60 * 30 && !combat().checkBattleOver(); ++i) {
        keepViewRunning();
        director()->advanceFrames(1);
        for (const auto& n : view->getChildren())
            if (auto* l = dynamic_cast<app::Effect_BufAdd*>(n.get()); l && l->getText())
                (l->getText()->getTextColor() == green ? greenLines : otherLines).insert(l->getText()->getString());
        const bool stunShown = clipOn(1) == stunFile, burnShown = clipOn(2) == burnFile;
        const size_t hits = third.hps.size();
        if (hits >= 2 && third.hps[1] == 1900 && stunShown && burnShown)
            shownBeforeLast = true;
        if (hits >= 3 && third.hps.back() == 1800 && stunShown && burnShown)
            stillShownAfterBout2 = true;
        if (hits >= 4 && third.hps.back() == 1700)
            goneAtLast = clipOn(1).empty() && clipOn(2).empty();
    }
    ASSERT_TRUE(combat().checkBattleOver());
    EXPECT_EQ(third.hps, (std::vector<int64_t>{2000, 1900, 1800, 1700}));
    EXPECT_TRUE(shownBeforeLast) << "the stun and the burn show once given";
    EXPECT_TRUE(stillShownAfterBout2) << "they last while the record keeps them";
    EXPECT_TRUE(goneAtLast) << "the vanishing list ends them";
    EXPECT_EQ(clipOn(3), "") << "attack up has no animation";
    EXPECT_EQ(greenLines, (std::set<std::string>{"攻击提升"}));
    EXPECT_TRUE(otherLines.empty());
    for (int pos : {1, 2, 3}) {
        ASSERT_NE(holder(pos), nullptr);
        EXPECT_EQ(holder(pos)->topview->bufList()->getChildrenCount(), 0u) << "no icons";
    }
    EXPECT_EQ(holder(3)->buffList.size(), 1u);
    EXPECT_TRUE(holder(1)->buffList.empty());
    EXPECT_TRUE(holder(2)->buffList.empty());
    leave();
}

} // namespace
