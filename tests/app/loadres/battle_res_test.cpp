// The battle resource preloader: the starters' figures and the inning's skills counted through the
// figure, skill, casting-resource, effect and resource tables, textures loaded in the background at
// their formats, the counts carried from one battle to the next, a preload asked for during another
// waiting its turn, and exactly one completion on every road, with touches locked until it.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "app/commonLib/GlobalEvent.h"
#include "app/commonLib/GlobalTouchControl.h"
#include "app/commonLib/resLoadLogic.h"
#include "app/config/ResFrameConfig.h"
#include "app/config/textureConfig.h"
#include "app/manager/ManagerBattleRes.h"
#include "app/manager/init.h"
#include "app/public/init.h"
#include "engine/animation/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/texture/SpriteFrameCache.h"
#include "engine/texture/TextureCache.h"
#include "support/EngineFixture.h"

namespace {

using app::ManagerBattleRes;
using Counts = std::map<std::string, int>;

constexpr int64_t kGuanyu = 100108;  // figure 20108, given the guanyu clips by the fixture
constexpr int64_t kLvbu = 100004;    // figure 20053: no figure row, the default figure
constexpr int64_t kZhaoyun = 100145; // figure 20145: clips the effect table lacks

const Counts kGuanyuTextures = {
    {"herores/guanyu/f_gy_e.png", 1}, {"herores/common/wuli_entrance_0.png", 1}, {"herores/guanyu/f_gy_i.png", 1}};
const Counts kDefaultTextures = {{"herores/zhangjiao/zj_font_e.png", 1},
                                 {"herores/zhangjiao/zj_1001.png", 1},
                                 {"herores/zhangjiao/zj_font_idle.png", 1}};

Counts merged(Counts a, const Counts& b, int times = 1) {
    for (const auto& [k, n] : b)
        a[k] += n * times;
    return a;
}

// One inning of one starter each side.
app::BattleRecordPtr duel(int64_t attacker, int64_t defender, int64_t innings = 1) {
    auto r = std::make_shared<app::battleData>();
    r->attackcamp.push_back({1, {{attacker, 0, 0, 1}}, {}});
    r->defendcamp.push_back({1, {{defender, 0, 0, 1}}, {}});
    for (int64_t i = 0; i < innings; ++i) {
        app::unitInningsData inning;
        inning.AttackTeamId = 1;
        inning.DefendTeamId = 1;
        r->fightData.InningsData.push_back(std::move(inning));
    }
    return r;
}

// Skills of the shipped skill table and the casting effects they name.
constexpr int64_t kBlowSkill = 10030501;       // effect 20058: the caster's skill_1 and bloweffect_1
constexpr int64_t kHuangzhongSkill = 10011201; // effect 20041: skill_1 and huangzhong's two files
constexpr int64_t kRowlessEffectSkill = -1;    // effect 2041: no casting-resource row
constexpr int64_t kNoSuchSkill = 999;          // no skill row

// The action of the unit at `pos` (its camp: 1 attacking) casting `skill`, in a bout of inning 1.
void cast(const app::BattleRecordPtr& record, int64_t camp, int64_t pos, int64_t skill) {
    auto& bouts = record->fightData.InningsData.front().boutData;
    if (bouts.empty())
        bouts.emplace_back();
    app::UnitActionData action;
    action.attackcamp = camp;
    action.pos = pos;
    action.skillID = skill;
    bouts.back().actionData.push_back(std::move(action));
}

const Counts kBlowTextures = {{"animation/skilleffect/bloweffect_1.png", 1}};
const Counts kHuangzhongTextures = {{"herores/huangzhong/f_huangzhong_s_1_1.png", 1},
                                    {"herores/huangzhong/f_huangzhong_s_1_2.png", 1}};
const Counts kGuanyuSkill1 = {{"herores/guanyu/f_gy_s_0.png", 1}};
const Counts kDefaultSkill1 = {{"herores/zhangjiao/f_zj_s_0.png", 1}};

class BattleRes : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The shipped tables, with a figure table in front that gives guanyu's clips to a figure
        // the hero table uses and clips without effect rows to another.
        const std::string front = tmp.path() + "/front/";
        std::filesystem::create_directories(front + "config");
        std::ofstream(front + "config/ResFrameIcon.json") << R"([
          {"id": 20000, "actionlist": {"entrance": "zj_f_entrance", "idle": "zj_f_idle", "shanbi": "zj_f_shanbi",
            "behit": "zj_f_beiji", "skill_1": "zj_f_skill_1", "skill_2": "zj_f_skill_2", "die": "zj_f_die"}},
          {"id": 20108, "actionlist": {"entrance": "gy_f_entrance", "idle": "gy_f_idle", "shanbi": "gy_f_shanbi",
            "behit": "gy_f_beiji", "skill_1": "gy_f_skill_1", "skill_2": "gy_f_skill_2", "die": "gy_f_die"}},
          {"id": 20145, "actionlist": {"entrance": "zy_f_entrance", "idle": "zy_f_idle", "shanbi": "zy_f_shanbi",
            "behit": "zy_f_beiji", "skill_1": "zy_f_skill_1", "skill_2": "zy_f_skill_2", "die": "zy_f_die"}}])";
        engine::FileUtils::getInstance()->setSearchPaths({front, "src/", "res/"});
        app::loadSharedTables();
        app::manager_init();
        finished = app::createGlobalEventListener("loadbattleres", "loadbattleres_finish",
                                                  [this](engine::EventCustom&) { ++finishEvents; });
    }
    void TearDown() override {
        app::GLOBAL_EVENT_DISPTACHER()->removeEventListener(finished);
        EngineTest::TearDown();
    }

    int lockCount() const { return app::GLOBAL_TOUCH_CONTROL().foreverControlCount; }
    engine::TextureCache* cache() { return engine::TextureCache::getInstance(); }
    // Frames until the callback has come (or two seconds of frames); before each frame the
    // decoder finishes what it was given, so that the textures come back frame by frame.
    void runFrames(const int& calls) {
        for (int i = 0; i < 60 && calls == 0; ++i) {
            cache()->waitForDecodes();
            director()->advance(1.0 / 30);
        }
    }

    engine::ListenerId finished = 0;
    int finishEvents = 0;
};

TEST_F(BattleRes, TheStartersFiguresLoadInTheBackgroundAtTheirFormatsAndCallBackOnce) {
    engine::LogCapture log(engine::LogLevel::Error);
    int calls = 0;
    int lockInCallback = -1;
    ManagerBattleRes().InitBattleUseRes(duel(kGuanyu, kLvbu), 1, [&] {
        ++calls;
        lockInCallback = lockCount();
    });
    // Counted at once, loaded later: touches locked meanwhile, battle textures in 16 bits.
    EXPECT_EQ(ManagerBattleRes().BattleRes, merged(kGuanyuTextures, kDefaultTextures));
    EXPECT_EQ(ManagerBattleRes().BattleArmaturePool.count("herores/common/wuli_entrance_0.ExportJson"), 1u);
    EXPECT_EQ(ManagerBattleRes().BattleArmaturePool.size(), 6u);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(lockCount(), 2);
    EXPECT_EQ(app::GOLBAL_DEFAULT_PIXELFORMAT, engine::PixelFormat::RGBA4444);
    EXPECT_EQ(log.count("找不到角色形象资源 ： 100004"), 2u) << "entrance and idle of the hero without a figure";

    runFrames(calls);
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(lockInCallback, 2) << "the lock is lowered after the callback";
    EXPECT_EQ(lockCount(), 0);
    EXPECT_EQ(finishEvents, 0) << "a callback given: no finish event";
    EXPECT_EQ(app::GOLBAL_DEFAULT_PIXELFORMAT, engine::PixelFormat::RGBA8888);
    for (const auto& [texture, n] : merged(kGuanyuTextures, kDefaultTextures))
        EXPECT_NE(cache()->getTextureForKey(texture), nullptr) << texture;
    // The format table names some of them; the others took the battle's 16 bits.
    EXPECT_EQ(cache()->getTextureForKey("herores/guanyu/f_gy_e.png")->getPixelFormat(), engine::PixelFormat::RGBA4444);
    EXPECT_EQ(cache()->getTextureForKey("herores/guanyu/f_gy_i.png")->getPixelFormat(), engine::PixelFormat::RGBA8888);
    director()->advance(1.0);
    EXPECT_EQ(calls, 1);
}

TEST_F(BattleRes, TheNextBattleKeepsWhatItSharesAndReleasesWhatOnlyThePreviousOneUsed) {
    int calls = 0;
    ManagerBattleRes().InitBattleUseRes(duel(kGuanyu, kLvbu), 1, [&] { ++calls; });
    runFrames(calls);
    ASSERT_EQ(calls, 1);
    auto keptTexture = cache()->getTextureForKey("herores/zhangjiao/zj_font_e.png");

    // Two default figures, no guanyu; no callback: the finish event, once.
    ManagerBattleRes().InitBattleUseRes(duel(kLvbu, kLvbu), 1);
    EXPECT_EQ(ManagerBattleRes().BattleRes, merged({}, kDefaultTextures, 2));
    EXPECT_EQ(ManagerBattleRes().BattleArmaturePool.count("herores/guanyu/f_gy_e.ExportJson"), 0u);
    for (const auto& [texture, n] : kGuanyuTextures)
        EXPECT_EQ(cache()->getTextureForKey(texture), nullptr) << texture << " released before the load";
    EXPECT_EQ(lockCount(), 2);
    director()->advance(1.0);
    EXPECT_EQ(finishEvents, 1);
    EXPECT_EQ(lockCount(), 0);
    EXPECT_EQ(cache()->getTextureForKey("herores/zhangjiao/zj_font_e.png"), keptTexture) << "kept, not decoded again";
    EXPECT_EQ(calls, 1);
}

struct NothingCase {
    const char* name;
    app::BattleRecordPtr record;
    int64_t inning;
    const char* logged;
};
void PrintTo(const NothingCase& c, std::ostream* os) {
    *os << c.name;
}

class BattleResNothingToLoad : public BattleRes, public ::testing::WithParamInterface<NothingCase> {};

// Each road without textures completes inside the call, once, with the lock back where it was.
TEST_P(BattleResNothingToLoad, CompletesAtOnceWithTheLockBackAndTheReasonLogged) {
    engine::LogCapture log(engine::LogLevel::Error);
    app::GLOBAL_TOUCH_CONTROL().TounchContrlScheduler(1, app::GlobalTouchControl::CONTROL_TYPE_FOREVER);
    int calls = 0;
    ManagerBattleRes().InitBattleUseRes(GetParam().record, GetParam().inning, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(lockCount(), 1);
    EXPECT_EQ(app::GOLBAL_DEFAULT_PIXELFORMAT, engine::PixelFormat::RGBA8888);
    EXPECT_TRUE(ManagerBattleRes().BattleRes.empty());
    EXPECT_FALSE(app::ResLoad().isLoading());
    EXPECT_GE(log.count(GetParam().logged), 1u);
    director()->advance(1.0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(finishEvents, 0);
}

INSTANTIATE_TEST_SUITE_P(Roads, BattleResNothingToLoad,
                         ::testing::Values(NothingCase{"figures whose clips have no effect rows",
                                                       duel(kZhaoyun, kZhaoyun), 1, "no effect row zy_f_entrance"},
                                           NothingCase{"no record", nullptr, 1, "without a battle record"},
                                           NothingCase{"no such inning", duel(kGuanyu, kLvbu), 2, "has no inning 2"}));

TEST_F(BattleRes, AnAnimationFileWithoutAResourceRowIsLoggedAndTheRestLoads) {
    engine::LogCapture log(engine::LogLevel::Error);
    app::ResConfig().erase("herores/common/wuli_entrance_0.ExportJson");
    int calls = 0;
    ManagerBattleRes().InitBattleUseRes(duel(kGuanyu, kGuanyu), 1, [&] { ++calls; });
    EXPECT_EQ(log.count("no resource row for herores/common/wuli_entrance_0.ExportJson"), 2u);
    EXPECT_EQ(ManagerBattleRes().BattleRes,
              (Counts{{"herores/guanyu/f_gy_e.png", 2}, {"herores/guanyu/f_gy_i.png", 2}}));
    runFrames(calls);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(lockCount(), 0);
}

// Two battles with skills: what the second still counts stays (not decoded again), what only the
// first used goes with its frames and its animation data, and the whole plan goes to the loader.
TEST_F(BattleRes, SkillsCountTheirCasterClipsAndSpawnedFilesAcrossTwoBattles) {
    engine::LogCapture log(engine::LogLevel::Error);
    auto first = duel(kGuanyu, kLvbu);
    cast(first, 1, 1, kBlowSkill);
    cast(first, 2, 1, kBlowSkill);
    cast(first, 1, 1, kHuangzhongSkill);
    int calls = 0;
    ManagerBattleRes().InitBattleUseRes(first, 1, [&] { ++calls; });
    const Counts firstTextures =
        merged(merged(merged(merged(merged(kGuanyuTextures, kDefaultTextures), kBlowTextures, 2), kHuangzhongTextures),
                      kGuanyuSkill1, 2),
               kDefaultSkill1);
    EXPECT_EQ(ManagerBattleRes().BattleRes, firstTextures);
    EXPECT_EQ(ManagerBattleRes().BattleArmaturePool["animation/skilleffect/bloweffect_1.ExportJson"], 2);
    EXPECT_EQ(ManagerBattleRes().BattleArmaturePool["herores/huangzhong/f_huangzhong_s_1_2.ExportJson"], 1);
    EXPECT_EQ(lockCount(), 2);
    runFrames(calls);
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(lockCount(), 0);
    EXPECT_EQ(log.count("no effect row"), 0u);
    EXPECT_EQ(log.count("no resource row"), 0u);

    // The effects showed their files meanwhile.
    const std::string gone = "herores/huangzhong/f_huangzhong_s_1_1";
    ASSERT_TRUE(app::GLOBAL_ARMATURE_MANAGER()->addArmatureFileInfo(gone + ".ExportJson"));
    ASSERT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(gone + ".png"), nullptr);
    auto blow = cache()->getTextureForKey("animation/skilleffect/bloweffect_1.png");
    ASSERT_NE(blow, nullptr);

    auto second = duel(kGuanyu, kLvbu);
    cast(second, 1, 1, kBlowSkill);
    int secondCalls = 0;
    ManagerBattleRes().InitBattleUseRes(second, 1, [&] { ++secondCalls; });
    const Counts secondTextures =
        merged(merged(merged(kGuanyuTextures, kDefaultTextures), kBlowTextures), kGuanyuSkill1);
    EXPECT_EQ(ManagerBattleRes().BattleRes, secondTextures) << "bloweffect_1 2 -> 1, the rest released";
    EXPECT_EQ(ManagerBattleRes().BattleArmaturePool["animation/skilleffect/bloweffect_1.ExportJson"], 1);
    EXPECT_EQ(ManagerBattleRes().BattleArmaturePool.count(gone + ".ExportJson"), 0u);
    EXPECT_EQ(ManagerBattleRes().BattleArmaturePool.count("herores/zhangjiao/f_zj_s_0.ExportJson"), 0u);
    EXPECT_FALSE(app::GLOBAL_ARMATURE_MANAGER()->isFileLoaded(gone + ".ExportJson"));
    EXPECT_EQ(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(gone + ".png"), nullptr);
    for (const auto& [texture, n] : merged(kHuangzhongTextures, kDefaultSkill1))
        EXPECT_EQ(cache()->getTextureForKey(texture), nullptr) << texture;
    EXPECT_TRUE(app::ResLoad().isLoading()) << "the plan, all of it held already, goes to the loader again";
    runFrames(secondCalls);
    ASSERT_EQ(secondCalls, 1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(lockCount(), 0);
    EXPECT_EQ(cache()->getTextureForKey("animation/skilleffect/bloweffect_1.png"), blow) << "kept, not decoded again";
}

// A skill without row and a casting effect without a casting-resource row add nothing; the second
// is logged once.
TEST_F(BattleRes, ASkillWithoutRowOrAnEffectWithoutResourceRowAddsNothing) {
    engine::LogCapture log(engine::LogLevel::Info);
    auto record = duel(kGuanyu, kLvbu);
    cast(record, 1, 1, kRowlessEffectSkill);
    cast(record, 2, 1, kRowlessEffectSkill);
    cast(record, 1, 1, kNoSuchSkill);
    int calls = 0;
    ManagerBattleRes().InitBattleUseRes(record, 1, [&] { ++calls; });
    EXPECT_EQ(ManagerBattleRes().BattleRes, merged(kGuanyuTextures, kDefaultTextures));
    EXPECT_EQ(log.count("casting effect 2041 has no EffectResConfig row"), 1u);
    runFrames(calls);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(lockCount(), 0);
}

// A preload asked for while one is loading waits for its completion, then runs whole: its own
// plan, its own lock and its own completion; the first one's plan is not taken back under it.
TEST_F(BattleRes, ASecondPreloadDuringTheFirstWaitsAndThenRunsWhole) {
    auto first = duel(kGuanyu, kLvbu);
    cast(first, 1, 1, kHuangzhongSkill);
    auto second = duel(kLvbu, kLvbu);
    cast(second, 1, 1, kBlowSkill);
    std::vector<std::string> order;
    app::GLOBAL_TOUCH_CONTROL().TounchContrlScheduler(1, app::GlobalTouchControl::CONTROL_TYPE_FOREVER);
    ManagerBattleRes().InitBattleUseRes(first, 1,
                                        [&] { order.push_back("first, lock " + std::to_string(lockCount())); });
    const Counts firstTextures =
        merged(merged(merged(kGuanyuTextures, kDefaultTextures), kHuangzhongTextures), kGuanyuSkill1);
    ManagerBattleRes().InitBattleUseRes(second, 1);
    ManagerBattleRes().InitBattleUseRes(first, 1,
                                        [&] { order.push_back("third, lock " + std::to_string(lockCount())); });
    EXPECT_EQ(lockCount(), 7) << "each asked-for preload locks touches at once";
    EXPECT_EQ(ManagerBattleRes().BattleRes, firstTextures) << "the waiting ones counted nothing yet";
    EXPECT_EQ(ManagerBattleRes().waitingCount(), 2u);

    for (int i = 0; i < 200 && order.size() < 2; ++i) {
        cache()->waitForDecodes();
        director()->advance(1.0 / 30);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"first, lock 7", "third, lock 3"}));
    EXPECT_EQ(finishEvents, 1) << "the second, without callback, fired the event once";
    EXPECT_EQ(lockCount(), 1);
    EXPECT_EQ(ManagerBattleRes().BattleRes, firstTextures) << "the last plan, counted once";
    EXPECT_FALSE(ManagerBattleRes().isLoading());
    for (const auto& [texture, n] : firstTextures)
        EXPECT_NE(cache()->getTextureForKey(texture), nullptr) << texture;
    director()->advance(1.0);
    EXPECT_EQ(order.size(), 2u);
    EXPECT_EQ(finishEvents, 1);
}

// A texture that cannot be read counts as loaded: the preload completes and the lock comes back.
TEST_F(BattleRes, AnUnreadableTextureCountsAsLoaded) {
    app::ResConfig()["animation/skilleffect/bloweffect_1.ExportJson"].res = {"no_such_texture"};
    auto record = duel(kGuanyu, kLvbu);
    cast(record, 1, 1, kBlowSkill);
    int calls = 0;
    ManagerBattleRes().InitBattleUseRes(record, 1, [&] { ++calls; });
    EXPECT_EQ(ManagerBattleRes().BattleRes.count("animation/skilleffect/no_such_texture.png"), 1u);
    runFrames(calls);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(lockCount(), 0);
    EXPECT_NE(cache()->getTextureForKey("herores/guanyu/f_gy_s_0.png"), nullptr) << "the others loaded";
}

} // namespace
