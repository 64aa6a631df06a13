// The replay's parts as tables: the hurt application, the map transforms, the casting-resource
// count, the skill base's table, the placeholder unit's HP rules, and the older action replay
// against a fake older battle manager.
#include "app/manager/ManagerBattleRes.h"
#include "app/models/model_map.h"
#include "app/public/SkillConfig.h"
#include "app/skill/ContronSkill_Base.h"
#include "app/skill/Skill_Base.h"
#include "tests/app/replay/HandRecords.h"
#include "tests/app/replay/ReplayFixture.h"

namespace {

using namespace replaytest;
using app::AffectAimData;
using app::model_msg;

// Two units per side standing after the entrance, for the hurt application.
class HurtApplication : public ReplayTest {
protected:
    // Leaves camp 1 with units in slots 1 and 3 and camp -1 with one in slot 3. The record has to
    // be queued and made current before event_initialize, since the units come from it.
    void SetUp() override {
        ReplayTest::SetUp();
        auto r = handRecord({1, 3}, {3});
        addBout(*r);
        combat().setPauseInfo(-1, -1, -1);
        auto& msgs = app::Data_Battle_Msg();
        msgs.addExecuteFightData(r);
        msgs.updateExecuteData();
        combat().doEvent("event_initialize");
        // 200 of 2000 HP leaves room both ways: a 250 heal reaches 450 without meeting the
        // maximum, and a 300 hurt overshoots zero, which brings out the floor rules.
        for (auto& u : combat().actorPool) {
            u->setSumHp(2000);
            u->updata_hp(200);
        }
        caster = combat().getActorByPos(1, 1);
    }
    // Borrowed from the battle, which holds the unit; the fixture must not delete it.
    app::BattleUnit* caster = nullptr;
};

TEST_F(HurtApplication, SkillAndBuffEntries) {
    struct Case {
        const char* name;
        app::UnitAimData entry;
        bool buffList;  // the same entry as a buff's affected unit
        bool isDead;    // buff entries only
        int64_t hp;     // the target's HP afterwards
        int promptType; // 0: none
    };
    // Aims at record camp 2, slot 3, which is the unit getActorByPos(3, -1) returns. An Hp of -1
    // marks the entry as relative: hurtvaluse is then added to the current HP instead of Hp being
    // set.
    auto e = [](int64_t hurt, int64_t hp, int64_t miss = 0, int64_t crit = 0) {
        auto t = target(2, 3, hurt, hp);
        t.miss = miss;
        t.crit = crit;
        return t;
    };
    // All rows start from 200 HP. An absolute Hp wins over the hurt, so -50 with Hp 150 gives 150.
    // A relative -300 would give -100, which is raised to 1 unless the entry is flagged dead. A
    // hurt of 0 leaves 200 even where Hp says 999. Prompt types are 1 plain, 2 critical and 3
    // miss, and miss outranks critical.
    const std::vector<Case> cases = {
        {"a miss re-applies the HP and shows a miss", e(0, -1, 1), false, false, 200, 3},
        {"a miss in a buff list changes nothing", e(0, -1, 1), true, false, 200, 0},
        {"critical and miss give a miss", e(-50, 150, 1, 1), false, false, 150, 3},
        {"critical", e(-50, 150, 0, 1), false, false, 150, 2},
        {"a relative hurt leaves a survivor at 1", e(-300, -1), false, false, 1, 1},
        {"a before-bout entry flagged dead goes below 0", e(-300, -1), true, true, -100, 1},
        {"an Hp of 0 sets 0", e(-200, 0), false, false, 0, 1},
        {"healing", e(250, -1), false, false, 450, 1},
        {"a target the hit did not hurt", e(0, 999), false, false, 200, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app::BattleUnit* aim = combat().getActorByPos(3, -1);
        // The rows share one unit and one prompt queue, so both are reset first; otherwise the
        // -100 of one row would be the starting HP of the next.
        aim->updata_hp(200);
        prompts->queued.clear();
        if (c.buffList) {
            // The entry's miss and crit are not carried over to the buff form, so the miss row
            // arrives here as a plain hurt of 0 and shows nothing.
            std::vector<AffectAimData> list = {{2, 3, c.entry.hurtvaluse, c.entry.Hp, 0, c.isDead}};
            model_msg::analysisBufHurtDataExecuteLogic(list, std::nullopt, caster);
        } else {
            std::vector<app::UnitAimData> list = {c.entry};
            model_msg::analysisSkillHurtDataExecuteLogic(list, std::nullopt, caster);
        }
        EXPECT_EQ(aim->currentHp(), c.hp);
        if (c.promptType == 0) {
            EXPECT_TRUE(prompts->queued.empty());
        } else {
            // An assertion that stops the test, because the lines below index the first prompt.
            ASSERT_EQ(prompts->queued.size(), 1u);
            EXPECT_EQ(prompts->queued[0].hurtType, c.promptType);
            EXPECT_EQ(prompts->queued[0].aim, aim);
            EXPECT_EQ(prompts->queued[0].release, caster);
        }
    }
}

// The position filter compares the slot alone, not the camp. Both entries stand in slot 3, so the
// first one, the enemy's, uses up the call. Its target being dead does not pass the turn on to the
// second entry, and the dead unit does not take the Hp of 10 either.
TEST_F(HurtApplication, APositionAppliesOnlyTheFirstEntryStandingThereEvenOnADeadUnit) {
    app::BattleUnit* enemy = combat().getActorByPos(3, -1);
    app::BattleUnit* own = combat().getActorByPos(3, 1);
    enemy->updata_hp(0);
    // The death has to be registered before the hurt is applied, so that the entry meets a unit
    // already dead.
    ASSERT_TRUE(enemy->DeadCheck());
    std::vector<app::UnitAimData> list = {target(2, 3, -50, 10), target(1, 3, -50, 150)};
    model_msg::analysisSkillHurtDataExecuteLogic(list, 3, caster);
    EXPECT_EQ(own->currentHp(), 200);
    EXPECT_EQ(enemy->currentHp(), 0);
    EXPECT_TRUE(prompts->queued.empty());
    model_msg::analysisSkillHurtDataExecuteLogic(list, 7, caster); // no entry stands there
    EXPECT_EQ(own->currentHp(), 200);
    // Without a position both entries are gone through, and the living unit in camp 1 now takes
    // its absolute 150.
    model_msg::analysisSkillHurtDataExecuteLogic(list, std::nullopt, caster);
    EXPECT_EQ(own->currentHp(), 150);
    EXPECT_EQ(model_msg::analysisHurtType(list[0]), 1);
}

TEST_F(HurtApplication, PlaceholderUnitRules) {
    // The bar percentage belongs to the placeholder type, so the cast also proves that the battle
    // built placeholders here.
    auto* unit = dynamic_cast<testsupport::actor_placeholder*>(combat().getActorByPos(1, 1));
    ASSERT_TRUE(unit);
    unit->updata_hp(500);
    // 500 of the 2000 set in SetUp is 25 percent.
    EXPECT_DOUBLE_EQ(unit->barPercent(), 25.0);
    unit->setSumHp(0);
    EXPECT_DOUBLE_EQ(unit->barPercent(), 0.0); // an empty bar, not a division by zero
    unit->setSumHp(-5);
    EXPECT_DOUBLE_EQ(unit->barPercent(), 0.0);
    unit->updata_hp(30);
    unit->UpDataCurrentHp(-30, false);
    EXPECT_EQ(unit->currentHp(), 0); // exactly 0 stays 0
    unit->updata_hp(30);
    // With the flag true a result below zero is kept: 30 - 50 = -20. The death checks further down
    // rely on this HP.
    unit->UpDataCurrentHp(-50, true);
    EXPECT_EQ(unit->currentHp(), -20);
    EXPECT_FALSE(unit->doEvent("event_initialize")); // refused a second time
    // DeadCheck makes the move into the dead state, so it comes before isDead and before the
    // refused event_behit.
    EXPECT_TRUE(unit->DeadCheck());
    EXPECT_TRUE(unit->isDead());
    EXPECT_FALSE(unit->doEvent("event_behit"));
    EXPECT_TRUE(unit->doEvent("event_entrance")); // allowed from every state
    // Empty slots give null: no slot 9 in camp 1, and nobody in slot 1 of camp -1.
    EXPECT_EQ(combat().getActorByPos(9, 1), nullptr);
    EXPECT_EQ(combat().getActorByPos(1, -1), nullptr);
}

TEST(MapTransforms, LiveAndOlderModels) {
    app::model_map_1 live;
    const double H = 720;
    live.mapStartPos_y = H;
    // Tiles are 40 wide and rows run downwards from mapStartPos_y: x = 12 * 40 = 480, y = 720 - 12
    // * 40 = 240.
    EXPECT_EQ(live.getMapToWorldTransform(12, 12), (app::MapPoint{480, H - 480}));
    EXPECT_EQ(live.getWorldToMapTransform(480, H - 480), (std::pair<int, int>{12, 12}));
    struct Case {
        double x, y;
        std::pair<int, int> tile;
    };
    // The tile borders, including negative ones. One unit above the start is -1 / 40, which must
    // round down to row -1; rounding towards zero would put it in row 0. The same holds for x =
    // -1.
    for (const Case& c : std::vector<Case>{{39, H - 1, {0, 0}}, {40, H, {1, 0}}, {0, H + 1, {0, -1}}, {-1, H, {-1, 0}}})
        EXPECT_EQ(live.getWorldToMapTransform(c.x, c.y), c.tile) << c.x << "," << c.y;
    EXPECT_EQ(live.getMapID(), 1);

    app::model_map older;
    // The older map is a diamond grid: x = (column - row) * 32 and y = -(column + row) * 16. Tile
    // (2, 3) gives x = -1 * 32 = -32 and y = -5 * 16 = -80.
    EXPECT_EQ(older.getMapToWorldTransform(1, 0), (app::MapPoint{32, -16}));
    EXPECT_EQ(older.getWorldToMapTransform(32, -16), (std::pair<int, int>{1, 0}));
    EXPECT_EQ(older.getMapToWorldTransform(2, 3), (app::MapPoint{-32, -80}));
    EXPECT_EQ(older.getWorldToMapTransform(-32, -80), (std::pair<int, int>{2, 3}));
}

class ScreenSpaces : public ReplayTest {};

TEST_F(ScreenSpaces, TheScreenCentreIsTheLayerCentre) {
    app::model_map_1& map = app::Data_Battle().mapData;
    map.pixelwidth = 1600;
    map.pixelheight = 900;
    auto [cx, cy] = app::battleScreenCentre();
    // Half of 1600 by 900 is (800, 450). The second check goes the opposite way, so the two
    // transforms must be inverses at this point.
    EXPECT_EQ(map.getWorldToNodeLayerSpace(cx, cy), (app::MapPoint{800, 450}));
    EXPECT_EQ(map.getNodeLayerToWordSpace(800, 450), (app::MapPoint{cx, cy}));
}

class CastingResources : public ReplayTest {};

TEST_F(CastingResources, CountsAddAndTakeAwayAndAnUnknownSkillAddsNothing) {
    auto r = handRecord();
    auto& bout = addBout(*r);
    // Skill 0 with no targets, so the action should add nothing to the count.
    addAction(bout, 1, 1, 0, {});
    auto& res = app::ManagerBattleRes();
    // The pools belong to the shared manager, so counts left by earlier work would mix with this
    // inning's.
    res.dynamicLoadResPool.clear();
    res.dynamicLoadArmaturePool.clear();
    ASSERT_TRUE(res.analysisInviInningsRes(*r, 1, 1));
    // Copies, not references: the pools are cleared and filled again below.
    const auto textures = res.dynamicLoadResPool, armatures = res.dynamicLoadArmaturePool;
    EXPECT_FALSE(armatures.empty());
    // A skill 0 action adds nothing; the same inning taken away again leaves every count at 0.
    res.dynamicLoadResPool.clear();
    res.dynamicLoadArmaturePool.clear();
    // `bout` refers into the record, so the second count sees the inning without its action. Equal
    // armature counts then show that the action contributed nothing.
    bout.actionData.clear();
    ASSERT_TRUE(res.analysisInviInningsRes(*r, 1, 1));
    EXPECT_EQ(res.dynamicLoadArmaturePool, armatures);
    // The last argument is the sign of the count: 1 adds the inning's resources and -1 takes the
    // same ones away. A name may stay in the pool as long as its count is 0.
    ASSERT_TRUE(res.analysisInviInningsRes(*r, 1, -1));
    for (const auto& [name, n] : res.dynamicLoadArmaturePool)
        EXPECT_EQ(n, 0) << name;
    EXPECT_EQ(app::ManagerBattleResTable::analysisAimActor(*r, 1, 1), 100004);
    EXPECT_EQ(app::ManagerBattleResTable::analysisAimActor(*r, 1, -1), 100145);
    // An empty slot yields id 0.
    EXPECT_EQ(app::ManagerBattleResTable::analysisAimActor(*r, 4, 1), 0);
    // Skill rows whose casting effect has no EffectResConfig row need nothing.
    auto plan = res.analysisSkillIDRes(kPlainSkill, 100004, 1);
    EXPECT_TRUE(plan.armatures.empty());
    EXPECT_TRUE(res.analysisSkillIDRes(987654321, 100004, 1).armatures.empty());
}

// The live skill base: the allowed transitions of its table.
TEST(SkillBase, TransitionsOfTheTable) {
    // Adds nothing to the base, so the transitions tested are the base's own.
    struct Probe : app::Skill_Base {};
    struct Case {
        std::vector<const char*> events;
        const char* state;
    };
    // An event the current state does not allow leaves the state alone: event_casting from normal
    // stays in normal, while the longer chain passes through skillprompt and so reaches casting.
    const std::vector<Case> cases = {
        {{}, "normal"},
        {{"event_skillprompt"}, "skillprompt"},
        {{"event_buf", "event_skillprompt"}, "skillprompt"},
        {{"event_buf", "event_openstory", "event_skillprompt", "event_casting"}, "casting"},
        {{"event_casting"}, "normal"}, // only from skillprompt
        {{"event_hurt"}, "hurt"},
        {{"event_buf", "event_attackfinish"}, "attackover"},
    };
    for (const Case& c : cases) {
        auto p = std::make_shared<Probe>();
        // Return values are ignored on purpose of the table: a refused event shows in the final
        // state.
        for (const char* e : c.events)
            p->doEvent(e);
        EXPECT_EQ(p->getState(), c.state);
    }
}

// ---------------------------------------------------------------- the older action replay

struct FakeUnit : app::OlderUnit, app::OlderUnitView {
    int camp = 1;
    int64_t hp = 1000;
    bool dead = false;
    std::vector<int64_t> removed;
    int z = 0;
    int deadChecks = 0;
    bool isDead() const override { return dead; }
    bool DeadCheck() override {
        ++deadChecks;
        // Death latches: once set it stays, even if the HP is raised afterwards.
        return dead = dead || hp <= 0;
    }
    void setCurrentHp(int64_t v) override { hp = v; }
    int getCamp() const override { return camp; }
    // A fixed value unlike the starting z of 0, so a test can see that the show order reached
    // setLocalZOrder.
    int getShowOrder() const override { return 7; }
    void RemoveBuff(int64_t id) override { removed.push_back(id); }
    void setLocalZOrder(int v) override { z = v; }
    void SkillPromptEffect(const app::SkillRow&) override {}
};

struct FakeManager : app::OlderBattleManager {
    std::map<std::pair<int64_t, int>, FakeUnit> units;
    app::OlderUnit* getActorByPos(int64_t pos, int camp) override {
        // A lookup with find, because operator[] would create a unit in an empty slot and hide the
        // missing-unit case.
        auto it = units.find({pos, camp});
        return it == units.end() ? nullptr : &it->second;
    }
    // The two interfaces are unrelated bases of FakeUnit, so the way from one to the other goes
    // through the full type. This holds only for units that are FakeUnit objects, as those from
    // getActorByPos are.
    app::OlderUnitView* getActorView(app::OlderUnit* u) override { return static_cast<FakeUnit*>(u); }
};

struct FakeEffects : app::OlderEffects {
    int effects = 0, hurts = 0, buffs = 0, totals = 0;
    std::vector<int> hurtTypes;
    std::vector<std::function<void()>> pending;
    bool registered = true;
    void CreateBattleSkillPrompt(app::OlderUnitView*, int, const app::SkillRow&) override {}
    void CreateSkillReleaseAction(int, app::OlderUnitView*, app::OlderUnitView*, int,
                                  std::function<void()> cb) override {
        // Runs the callback at once, so the attack gets as far as its effects within setData.
        cb();
    }
    bool CreateEffect(int64_t, const app::OlderEffectParams&, std::function<void()> finish) override {
        // A refused effect drops its finish callback uncalled; the attack has to go on from the
        // false result alone.
        if (!registered)
            return false;
        ++effects;
        // The callback is held back, which lets a test choose when and in which order effects end.
        pending.push_back(std::move(finish));
        return true;
    }
    void CreateSkillHurtEffect(int type, app::OlderUnit*, int64_t) override {
        ++hurts;
        hurtTypes.push_back(type);
    }
    void CreateBuffEffect(app::OlderUnitView*, int64_t) override { ++buffs; }
    void CreateAllHPHurtPrompt(int64_t, double) override { ++totals; }
    void playSkillEffectSound(int64_t) override {}
};

class OlderReplay : public ReplayTest {
protected:
    void SetUp() override {
        ReplayTest::SetUp();
        manager.BattleState = 1;
        // operator[] creates the units: slot 1 in camp 1 and slots 1 to 3 in camp -1. Other slots
        // stay empty.
        manager.units[{1, 1}].camp = 1;
        manager.units[{1, -1}].camp = -1;
        manager.units[{2, -1}].camp = -1;
        manager.units[{3, -1}].camp = -1;
        app::setOlderBattle(&manager, &effects);
    }
    void TearDown() override {
        // The fakes are members of the fixture, so the global pointers to them are cleared before
        // they are destroyed.
        app::setOlderBattle(nullptr, nullptr);
        ReplayTest::TearDown();
    }
    // The first skill row of a casting type.
    static int64_t skillOfType(int type) {
        // Rows without a casting effect are passed over, since the tests need an effect to wait
        // for; 0 means no row fits.
        for (const auto& [id, row] : app::SkillConfig())
            if (row.CastingType == type && row.CastingEffectID != 0)
                return id;
        return 0;
    }
    FakeManager manager;
    FakeEffects effects;
};

TEST_F(OlderReplay, PointToCountsOnlyTheEffectsItMadeAndTheHurtStepShowsTheNumbers) {
    const int64_t skill = skillOfType(1);
    ASSERT_NE(skill, 0);
    auto r = handRecord();
    auto& bout = addBout(*r);
    auto t2 = target(2, 2, -100, 900);
    t2.miss = 1;
    t2.crit = 1;
    // Three targets, of which slot 5 has no unit. The second is both a miss and a critical.
    auto& a = addAction(bout, 1, 1, skill, {target(2, 1, -100, 900), t2, target(2, 5, -100, 900)});
    a.buffCount = 1;
    a.buffList.push_back({2, 3, 1504});
    int finished = 0;
    auto attack = std::make_shared<app::commonAttack>();
    attack->setData(a, [&] { ++finished; });
    // The listed buff is taken off during setData, before any effect has ended. The key is spelled
    // with make_pair because the macro would split a braced key at its comma.
    EXPECT_EQ(manager.units[std::make_pair(int64_t(3), -1)].removed, (std::vector<int64_t>{1504}));
    ASSERT_EQ(effects.pending.size(), 2u); // slot 5 has no unit: no effect, logged
    EXPECT_EQ(attack->EffectCount, 2);
    // Ended in reverse order: the action must wait for the count to run out, not for a particular
    // effect.
    effects.pending[1]();
    EXPECT_EQ(finished, 0);
    effects.pending[0]();
    EXPECT_EQ(finished, 1);
    // Plain for the first target, and miss for the second although it is critical too.
    EXPECT_EQ(effects.hurtTypes, (std::vector<int>{1, 3}));
    EXPECT_EQ(manager.units[std::make_pair(int64_t(1), -1)].hp, 900);
    EXPECT_EQ(manager.units[std::make_pair(int64_t(1), 1)].z, 7);
}

TEST_F(OlderReplay, GuardsAndMissingPiecesNeverStallTheAction) {
    struct Case {
        const char* name;
        std::function<void(app::UnitActionData&)> tweak;
        bool finishes;
    };
    const int64_t skill = skillOfType(1);
    const std::vector<Case> cases = {
        {"a caster the manager lacks", [](app::UnitActionData& a) { a.pos = 8; }, true},
        {"no skill row", [](app::UnitActionData& a) { a.skillID = 987654321; }, true},
        {"the battle left its attack state", [this](app::UnitActionData&) { manager.BattleState = 0; }, false},
        {"an effect the registry lacks", [this](app::UnitActionData&) { effects.registered = false; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A row's change to the manager or the effects outlasts it, so both are restored before
        // the next row.
        manager.BattleState = 1;
        effects.registered = true;
        effects.pending.clear();
        auto r = handRecord();
        auto& a = addAction(addBout(*r), 1, 1, skill, {target(2, 1, -100, 900)});
        c.tweak(a);
        int finished = 0;
        auto attack = std::make_shared<app::commonAttack>();
        attack->setData(a, [&] { ++finished; });
        // Ends whatever effects were made. Where none were, the finish must already have come from
        // setData.
        for (auto& p : effects.pending)
            p();
        // Exactly one finish, so a second call fails as well as a missing one; after the battle
        // leaves its attack state none may come.
        EXPECT_EQ(finished, c.finishes ? 1 : 0);
    }
}

} // namespace
