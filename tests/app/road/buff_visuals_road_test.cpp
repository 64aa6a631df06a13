// A boss battle from the game world over real sockets on the manual clock, fought by the default
// player team (a stunning, a burning and an attack-raising hero among it): the preload before the
// battle brought its skills' textures into the texture cache; then, action by action, the stun and
// burn holders show their animations from the action that gives the buff until the one whose
// vanishing list ends it, and no longer after it; the attack-up holder shows no animation and one
// green line per time it gains the buff.
#include "tests/app/battlefield/BattlefieldFixture.h"
#include "tests/support/BossChallenge.h"
#include "tests/support/BuffSpans.h"

#include <set>

#include "app/actors/actor_control.h"
#include "app/effect/bufeffect/bufControl.h"
#include "app/effect/effectpiece/Effect_BufAdd.h"
#include "app/manager/EffectConfig.h"
#include "app/manager/ManagerBattleRes.h"
#include "app/public/BuffConfig.h"
#include "app/views/battlefield/BattleSession.h"
#include "engine/texture/TextureCache.h"
#include "engine/ui/Text.h"

using namespace battlefieldtest;

namespace {

constexpr int64_t kStun = 2201, kBurn = 2103, kAttackUp = 1505;

int clientCamp(int64_t recordCamp) {
    return recordCamp == 1 ? 1 : -1;
}

// Whether the actor's body plays an animation of that file among its buff clips.
bool plays(const app::actor_control& a, const std::string& file) {
    if (!a.showObject)
        return false;
    for (const auto& n : a.showObject->getBuffClipLayer()->getChildren())
        if (auto* c = dynamic_cast<app::template_armature*>(n.get()); c && c->getArmatureName() == file)
            return true;
    return false;
}

// The skills' textures of every action of the record's first inning, as the preloader counts them.
std::set<std::string> skillTextures(const app::battleData& record) {
    std::set<std::string> out;
    for (const app::unitBoutData& bout : record.fightData.InningsData.front().boutData)
        for (const app::UnitActionData& a : bout.actionData) {
            const int camp = clientCamp(a.attackcamp);
            const int64_t caster = app::ManagerBattleResTable::analysisAimActor(record, a.pos, camp);
            for (const auto& [texture, n] :
                 app::ManagerBattleRes().analysisSkillIDRes(a.skillID, caster, camp).textures)
                out.insert(texture);
        }
    return out;
}

TEST_F(BattlefieldTest, StunBurnAndAttackUpShowOnTheirHoldersUntilTheRecordEndsThem) {
    ASSERT_TRUE(enterGameWorld());
    auto* cache = engine::TextureCache::getInstance();
    // The default team's skills: none of their textures is held before the battle.
    std::set<std::string> teamSkillTextures;
    for (const devserver::SimUnit& u : devserver::defaultPlayerTeam().starters)
        for (const auto& [texture, n] : app::ManagerBattleRes().analysisSkillIDRes(u.skillId, u.actorID, 1).textures)
            teamSkillTextures.insert(texture);
    ASSERT_FALSE(teamSkillTextures.empty());
    for (const std::string& t : teamSkillTextures)
        ASSERT_EQ(cache->getTextureForKey(t), nullptr) << t;

    std::vector<std::shared_ptr<app::Effect_BufAdd>> lines;
    listeners.push_back(
        app::createGlobalEventListener("battleshowlayer", "event_addshowobject", [&](engine::EventCustom& e) {
            if (const auto* p = e.get<app::BattleShowObject>())
                if (auto line = std::dynamic_pointer_cast<app::Effect_BufAdd>(p->node))
                    lines.push_back(line);
        }));
    record("challengeboss", "initialize");
    ASSERT_TRUE(testsupport::requestBossChallenge(*this));
    // Switched in and loaded; before each frame the decoder finishes what it was given, so that the
    // textures come back frame by frame rather than after the load's time-out.
    ASSERT_TRUE(advanceUntil(
        [&] {
            cache->waitForDecodes();
            return first("challengeboss_initialize") != nullptr;
        },
        app::kLoadTimeoutSeconds + 5));
    auto& combat = app::control_Combat();
    const app::BattleRecordPtr played = combat.executeData;
    ASSERT_TRUE(played && played->inning(1));

    // The preload has completed: the skills of the first inning are in the texture cache.
    EXPECT_FALSE(app::ManagerBattleRes().isLoading());
    const std::set<std::string> inningSkillTextures = skillTextures(*played);
    ASSERT_FALSE(inningSkillTextures.empty());
    for (const std::string& t : inningSkillTextures) {
        EXPECT_NE(cache->getTextureForKey(t), nullptr) << t;
        EXPECT_GT(app::ManagerBattleRes().BattleRes[t], 0) << t;
    }

    const testsupport::InningBuffs buffs = testsupport::buffSpans(*played->inning(1));
    const std::map<int64_t, std::string> files = {
        {kStun, app::getEffectConfigById(std::string_view("20002"))->armature},
        {kBurn, app::getEffectConfigById(int64_t(11))->armature},
    };
    auto holder = [&](const testsupport::BuffSpan& s) {
        return dynamic_cast<app::actor_control*>(combat.getActorByPos(s.pos, clientCamp(s.camp)));
    };
    // Per buff: frames checked inside a span (shown) and after its end (gone).
    std::map<int64_t, int> shownChecks, goneChecks;
    // Per attack-up span: whether its holder stood alive when the action giving it played (the
    // replay stands no substitute, so a slot a substitute took holds its fallen starter).
    std::map<size_t, bool> aliveWhenGiven;
    ASSERT_TRUE(
        advanceUntil([&] { return combat.checkBattleOver(); }, 600,
                     [&] {
                         const std::optional<size_t> k = buffs.indexOf(combat.CurrentExecuteActionData);
                         if (!k)
                             return;
                         for (size_t i = 0; i < buffs.spans.size(); ++i) {
                             const testsupport::BuffSpan& s = buffs.spans[i];
                             app::actor_control* a = holder(s);
                             if (s.buff == kAttackUp && s.given == *k && !aliveWhenGiven.count(i))
                                 aliveWhenGiven[i] = a && !a->isDead();
                             if (!a || a->isDead())
                                 continue;
                             auto file = files.find(s.buff);
                             if (file == files.end())
                                 continue;
                             SCOPED_TRACE("buff " + std::to_string(s.buff) + " on camp " + std::to_string(s.camp) +
                                          " pos " + std::to_string(s.pos) + " at action " + std::to_string(*k));
                             if (s.given < *k && (!s.ended || *k < *s.ended)) {
                                 EXPECT_TRUE(plays(*a, file->second)) << "shown from its action on";
                                 ++shownChecks[s.buff];
                             } else if (s.ended && *s.ended < *k) {
                                 // Given again since, in an earlier action or in this one (its hit may have landed).
                                 bool givenAgain = false;
                                 for (const testsupport::BuffSpan& later : buffs.spans)
                                     givenAgain = givenAgain ||
                                                  (later.camp == s.camp && later.pos == s.pos && later.buff == s.buff &&
                                                   later.given > *s.ended && later.given <= *k);
                                 if (givenAgain)
                                     continue;
                                 EXPECT_FALSE(plays(*a, file->second)) << "gone once the vanishing list ended it";
                                 ++goneChecks[s.buff];
                             }
                         }
                     }));
    for (int64_t buff : {kStun, kBurn}) {
        SCOPED_TRACE("buff " + std::to_string(buff));
        EXPECT_GT(shownChecks[buff], 0) << "the battle gave it to a holder that lived on";
        EXPECT_GT(goneChecks[buff], 0) << "and a later vanishing list ended it";
    }

    // Attack up: on each holder that stood when it came, a node without animation and one green line.
    size_t givenToLiving = 0;
    for (size_t i = 0; i < buffs.spans.size(); ++i) {
        const testsupport::BuffSpan& s = buffs.spans[i];
        if (s.buff != kAttackUp || !aliveWhenGiven[i])
            continue;
        ++givenToLiving;
        app::actor_control* a = holder(s);
        ASSERT_NE(a, nullptr);
        auto* node = dynamic_cast<app::bufControl*>(a->IsHaveBuff(kAttackUp));
        ASSERT_NE(node, nullptr) << "listed on its holder " << s.camp << "/" << s.pos;
        EXPECT_TRUE(app::isNoBufEffect(node->getLogicType()));
        EXPECT_EQ(node->getLogicEffect(), nullptr);
    }
    EXPECT_GT(givenToLiving, 0u);
    const engine::Color4B green = *app::getBuffEffectColor(1);
    size_t greenAttackUp = 0;
    for (const auto& l : lines)
        if (l->getText() && l->getText()->getString() == "攻击提升") {
            EXPECT_EQ(l->getText()->getTextColor(), green);
            ++greenAttackUp;
        }
    EXPECT_EQ(greenAttackUp, givenToLiving);
}

} // namespace
