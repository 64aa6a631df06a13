/*
 * Exercises named global events, which run through the director's one event dispatcher. A listener
 * and a dispatch each give two name parts; they meet when the parts join to the same string, and
 * the payload travels in the event as a Value. Dispatch runs the listeners before it returns, so
 * the tests read their results straight away. Listeners can also be made from a list, which gives
 * back a map used to find them and remove them together.
 */
#include <gtest/gtest.h>

#include "app/commonLib/GlobalEvent.h"
#include "engine/animation/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/texture/SpriteFrameCache.h"
#include "engine/texture/TextureCache.h"
#include "support/EngineFixture.h"

using namespace app;

namespace {
class GlobalEventTest : public testsupport::EngineTest {};
} // namespace

TEST_F(GlobalEventTest, ShortNamesAreTheEngineSingletons) {
    EXPECT_EQ(GLOBAL_EVENT_DISPTACHER(), engine::Director::getInstance()->getEventDispatcher());
    EXPECT_EQ(GLOBAL_SCHEDULER(), engine::Director::getInstance()->getScheduler());
    EXPECT_EQ(GLOBAL_TEXTURE_CACHE(), engine::TextureCache::getInstance());
    EXPECT_EQ(GLOBAL_SPRITE_FRAMES_CACHE(), engine::SpriteFrameCache::getInstance());
    EXPECT_EQ(GLOBAL_ARMATURE_MANAGER(), engine::ArmatureDataManager::getInstance());
    EXPECT_STREQ(NULL_GUID, "{00000000-0000-0000-0000-000000000000}");
}

// The parts are joined by a bare underscore and nothing is escaped: ("a_b", "c") and ("a", "b_c")
// both become a_b_c. One dispatch therefore reaches both listeners, in the order they were added.
TEST_F(GlobalEventTest, PlainJoinNamesOneEvent) {
    EXPECT_EQ(createGlobaleEventName("netMsg", "1234"), "netMsg_1234");
    std::vector<std::string> heard;
    createGlobalEventListener("a_b", "c", [&](engine::EventCustom& e) { heard.push_back("ab.c " + e.name); });
    createGlobalEventListener("a", "b_c", [&](engine::EventCustom&) { heard.push_back("a.bc"); });
    dispatchGlobaleEvent("a", "b_c");
    EXPECT_EQ(heard, (std::vector<std::string>{"ab.c a_b_c", "a.bc"}));
}

TEST_F(GlobalEventTest, PayloadsAndTheirAbsence) {
    // Starts as a text, so that a none value after the first dispatch proves the listener ran and
    // overwrote it.
    Value seen = Value("unset");
    createGlobalEventListener("prompt", "wait_close", [&](engine::EventCustom& e) { seen = usedata(e); });
    dispatchGlobaleEvent("prompt", "wait_close");
    EXPECT_TRUE(seen.isNone());
    dispatchGlobaleEvent("prompt", "wait_close", Value::record({{"markType", "loginwait"}}));
    EXPECT_EQ(seen.get("markType"), Value("loginwait"));
    dispatchGlobaleEvent("nobody", "listens", Value(1)); // dropped without trace
}

// A dispatch made inside a listener runs to its end before that listener goes on. The first outer
// listener writes 1, the inner one 2, the first then 3, and the second outer listener 4.
TEST_F(GlobalEventTest, NestedDispatchCompletesFirst) {
    std::string order;
    createGlobalEventListener("m", "outer", [&](engine::EventCustom&) {
        order += "1";
        dispatchGlobaleEvent("m", "inner");
        order += "3";
    });
    createGlobalEventListener("m", "outer", [&](engine::EventCustom&) { order += "4"; });
    createGlobalEventListener("m", "inner", [&](engine::EventCustom&) { order += "2"; });
    dispatchGlobaleEvent("m", "outer");
    EXPECT_EQ(order, "1234");
}

TEST_F(GlobalEventTest, ConfigListWithARepeatedKeyKeepsAndRemovesBoth) {
    engine::LogCapture capture(engine::LogLevel::Warn);
    int first = 0, second = 0, other = 0;
    // An entry is filed under its joined event name unless its last field gives a key, as "addKey"
    // does. The two skill entries share one key, which is worth a warning but drops neither.
    auto map = createGlobalEventListenerWithConfig({
        {"model_heroManager", "skill", [&](engine::EventCustom&) { ++first; }, 1, ""},
        {"model_heroManager", "skill", [&](engine::EventCustom&) { ++second; }, 1, ""},
        {"model_heroManager", "add", [&](engine::EventCustom&) { ++other; }, 1, "addKey"},
    });
    EXPECT_EQ(capture.count("given twice"), 1u);
    // The size counts listeners, not keys: three listeners stand under two keys.
    EXPECT_EQ(map.size(), 3u);
    ASSERT_NE(map.find("model_heroManager_skill"), nullptr);
    EXPECT_EQ(map.find("model_heroManager_skill")->size(), 2u);
    ASSERT_NE(map.find("addKey"), nullptr);

    dispatchGlobaleEvent("model_heroManager", "skill");
    dispatchGlobaleEvent("model_heroManager", "add");
    EXPECT_EQ(first + second + other, 3);
    map.removeAll();
    dispatchGlobaleEvent("model_heroManager", "skill");
    dispatchGlobaleEvent("model_heroManager", "add");
    // Still 3 from the first round, so neither dispatch after removeAll reached a counter.
    EXPECT_EQ(first + second + other, 3); // nobody is left listening
    EXPECT_EQ(GLOBAL_EVENT_DISPTACHER()->customListenerCount("model_heroManager_skill"), 0u);
}
