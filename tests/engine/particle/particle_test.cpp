/*
 * Checks particle emitters from the reading of their JSON config to the removal of the finished
 * node. Configs come from fixture files, from text in memory or are filled in by hand, and the
 * emitters then run in a scene whose clock the tests move by frames or by seconds. Births, deaths
 * and removal happen as that clock moves, so the expected counts follow from rate, duration and
 * life. Time passes for an emitter only while it is in the running scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "build_paths.h"
#include "engine/base/Log.h"
#include "engine/particle/ParticleSystem.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
class ParticleTest : public testsupport::EngineTest {
protected:
    // The base class sets up first, before FileUtils and the director are used. The search path
    // lets tests name an emitter without its folder.
    void SetUp() override {
        EngineTest::SetUp();
        FileUtils::getInstance()->setSearchPaths({CLIENT_TEST_FIXTURES "/particle"});
        scene = Scene::create();
        director()->runWithScene(scene);
    }
    static std::string fixture(const std::string& name) {
        return FileUtils::getInstance()->getStringFromFile(CLIENT_TEST_FIXTURES "/particle/" + name);
    }
    ScenePtr scene;
};

// The closing brace is left out so that a case can append one more field and then close the
// object.
const char* kMinimal = R"({"duration": 1, "emissionRate": 10, "life": 1, "additive": false)";
} // namespace

TEST_F(ParticleTest, ReadsTheFileAndFindsItWithOrWithoutAnExtension) {
    auto burst = ParticleSystem::create("burst");
    ASSERT_TRUE(burst);
    const ParticleConfig& c = burst->getConfig();
    EXPECT_FLOAT_EQ(c.duration, 0.5f);
    EXPECT_FLOAT_EQ(c.emissionRate, 20);
    EXPECT_FLOAT_EQ(c.life, 0.3f);
    EXPECT_TRUE(c.additive);
    EXPECT_EQ(c.positionType, ParticlePositionType::Grouped);
    EXPECT_EQ(c.startColor, (Color4B{0xff, 0xd8, 0x90, 0xff}));
    EXPECT_EQ(c.endColor, (Color4B{0xff, 0x60, 0x20, 0x00}));
    EXPECT_EQ(burst->getMaxParticles(), 7); // ceil(20 × 0.3) + 1

    for (const char* name : {"endless", "endless.plist"}) {
        auto endless = ParticleSystem::create(name);
        ASSERT_TRUE(endless) << name;
        EXPECT_EQ(endless->getDuration(), -1);
        EXPECT_EQ(endless->getConfig().gravity, Vec2(0, -10));
        EXPECT_EQ(endless->getMaxParticles(), 12);
    }
    LogCapture log;
    EXPECT_FALSE(ParticleSystem::create("particle/none"));
    EXPECT_EQ(log.count("particle/none: not found"), 1u);
}

TEST_F(ParticleTest, RejectsBadFilesWithOneLineNamingFileAndPlace) {
    struct Case {
        std::string bytes, place;
    };
    const std::string min = kMinimal;
    // The place has to follow the file name in the log. It is a byte offset where the text is not
    // valid JSON, and a field name where the JSON is good but a value is not. Offsets start at 0:
    // in the third case the comma is byte 14 and the control character byte 15.
    const Case cases[] = {
        {"", "byte 0"},
        {min, "byte"}, // no closing brace
        {"{\"duration\": 1,\x02}", "byte 15"},
        {"\"text\"", "top level: expected an object"},
        {R"({"emissionRate": 10, "life": 1, "additive": false})", "duration: missing"},
        {R"({"duration": -0.5, "emissionRate": 10, "life": 1, "additive": false})", "duration: must be -1"},
        {R"({"duration": 1, "emissionRate": -3, "life": 1, "additive": false})", "emissionRate: out of range"},
        {R"({"duration": 1, "emissionRate": 10, "life": 0, "additive": false})", "life: must be above 0"},
        {R"({"duration": 1, "emissionRate": 10, "life": "long", "additive": false})", "life: expected a number"},
        {R"({"duration": 1, "emissionRate": 10, "life": 1, "additive": 1})", "additive: expected true or false"},
        {min + R"(, "maxParticles": 1e9})", "maxParticles: out of range"},
        {min + R"(, "gravity": [0]})", "gravity: expected [x, y]"},
        {min + R"(, "startColor": "#fff"})", "startColor"},
        {min + R"(, "positionType": "relative"})", "positionType"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        LogCapture log;
        EXPECT_FALSE(parseParticleConfig(c.bytes, "particle/bad"));
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].text.find("particle/bad: " + c.place), std::string::npos) << log.lines()[0].text;
    }
    // Every cut of a good file fails with one line.
    const std::string good = fixture("burst.json");
    // The bound leaves out the prefix that lacks only the last byte, which would still be a whole
    // object if that byte is a newline. The rest of the file lies right behind each view, so the
    // parser must keep to the length it is given.
    for (size_t cut = 0; cut + 1 < good.size(); ++cut) {
        LogCapture log;
        EXPECT_FALSE(parseParticleConfig(std::string_view(good).substr(0, cut), "burst")) << cut;
        EXPECT_EQ(log.lines().size(), 1u) << cut;
    }
}

// burst: 20 a second for 0.5 s, each living 0.3 s. Engine frames are 1/30 s.
TEST_F(ParticleTest, EmitsForItsDurationThenRemovesItselfWhenTheLastParticleDies) {
    // Only a weak reference is kept, so the emitter is destroyed as soon as the scene drops it,
    // and expired() proves the removal.
    std::weak_ptr<ParticleSystem> weak;
    {
        auto burst = ParticleSystem::create("burst");
        ASSERT_TRUE(burst);
        weak = burst;
        scene->addChild(burst); // the scene holds the only owner
    }
    director()->advanceFrames(7); // 0.233 s
    // A birth falls every 1/20 s, so those at 0.05, 0.1, 0.15 and 0.2 s are past.
    EXPECT_EQ(weak.lock()->getEmittedCount(), 4u);
    EXPECT_TRUE(weak.lock()->isActive());
    director()->advanceFrames(8); // 0.5 s: emission over
    EXPECT_EQ(weak.lock()->getEmittedCount(), 10u);
    EXPECT_FALSE(weak.lock()->isActive());
    EXPECT_EQ(weak.lock()->getParticleCount(), 6u); // born at 0.2 .. 0.5 s
    director()->advanceFrames(8);                   // 0.767 s: the last one, born at 0.5 s, still lives
    ASSERT_FALSE(weak.expired());
    EXPECT_EQ(weak.lock()->getParticleCount(), 1u);
    // The last particle is born at 0.5 s and lives 0.3 s, so frame 24 ends it and the emitter goes
    // in the same frame.
    director()->advanceFrames(1); // 0.8 s
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ParticleTest, DurationMinusOneRunsUntilStoppedAndOffSceneTimeDoesNotCount) {
    auto endless = ParticleSystem::create("endless");
    ASSERT_TRUE(endless);
    scene->addChild(endless);
    director()->advance(10.0);
    EXPECT_TRUE(endless->isActive());
    // The count follows time, 10 s × 30, and so includes births skipped because the limit was
    // reached.
    EXPECT_EQ(endless->getEmittedCount(), 300u);
    // At most 12 live (30 a second living 0.5 to 1.5 s would be 15 to 45): the rest were skipped.
    EXPECT_LE(endless->getParticleCount(), 12u);
    EXPECT_GE(endless->getParticleCount(), 10u);
    EXPECT_EQ(endless->getParent(), scene.get());

    scene->removeChild(endless.get(), false);
    director()->advance(5.0);
    scene->addChild(endless);
    director()->advanceFrames(3);
    // Three frames are 0.1 s, so three births. Had the 5 s off the scene counted, there would be
    // 150 more.
    EXPECT_EQ(endless->getEmittedCount(), 303u);

    endless->stopSystem();
    director()->advanceFrames(1);
    EXPECT_EQ(endless->getEmittedCount(), 303u);
    EXPECT_GT(endless->getParticleCount(), 0u);
    EXPECT_EQ(endless->getParent(), scene.get());
    director()->advance(1.5 + 1.0 / 30); // the longest life
    // The test still owns the emitter, so it can be asked after it has left the scene.
    EXPECT_EQ(endless->getParent(), nullptr);
    EXPECT_TRUE(endless->isFinished());
}

// In both modes the particle flies 50 px down from (100, 100). The emitter then moves to (500,
// 500): a grouped particle goes along to (500, 450), a free one stays at (100, 50).
TEST_F(ParticleTest, GroupedParticlesFollowTheEmitterFreeOnesStayWhereTheyWereBorn) {
    // The expected positions hold only while the fields left at their defaults add no gravity or
    // spread.
    ParticleConfig config;
    config.duration = 0.1f;
    config.emissionRate = 10; // one particle, at 0.1 s
    config.life = 5;
    config.speed = 100;
    config.angle = 0;
    for (auto type : {ParticlePositionType::Grouped, ParticlePositionType::Free}) {
        SCOPED_TRACE(int(type));
        config.positionType = type;
        auto system = ParticleSystem::createWithConfig(config);
        system->setPosition(100, 100);
        system->setRotation(90); // clockwise: +x of the emitter points down the screen
        scene->addChild(system);
        director()->advanceFrames(3); // born at 0.1 s
        director()->advance(0.5);     // 0.5 s of flight at 100 px/s
        ASSERT_EQ(system->getParticleCount(), 1u);
        // No frame runs after this move, so the new position reaches the particle only through the
        // transform given to worldPositionOf.
        system->setPosition(500, 500);
        Vec2 world = system->worldPositionOf(system->getParticles()[0], system->getNodeToWorldTransform());
        Vec2 expected = type == ParticlePositionType::Grouped ? Vec2{500, 450} : Vec2{100, 50};
        EXPECT_NEAR(world.x, expected.x, 0.01);
        EXPECT_NEAR(world.y, expected.y, 0.01);
        system->removeFromParent();
    }
}

TEST_F(ParticleTest, ACloneEmitsTheSameParticles) {
    auto original = ParticleSystem::create("endless");
    ASSERT_TRUE(original);
    // The seed has to be set before the clone is made. Both emitters also have to enter the scene
    // together and get the same frames, or their particles would differ.
    original->setRandomSeed(42);
    // Emitters remove themselves unless told otherwise, so false here shows that clone copies the
    // flag.
    original->setAutoRemoveOnFinish(false);
    auto copy = std::dynamic_pointer_cast<ParticleSystem>(original->clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->getFile(), "endless");
    EXPECT_FALSE(copy->isAutoRemoveOnFinish());
    scene->addChild(original);
    scene->addChild(copy);
    director()->advance(1.0);
    ASSERT_EQ(copy->getParticleCount(), original->getParticleCount());
    ASSERT_GT(copy->getParticleCount(), 0u);
    for (size_t i = 0; i < copy->getParticleCount(); ++i) {
        EXPECT_EQ(copy->getParticles()[i].position, original->getParticles()[i].position) << i;
        EXPECT_EQ(copy->getParticles()[i].lifeUs, original->getParticles()[i].lifeUs) << i;
    }
}
