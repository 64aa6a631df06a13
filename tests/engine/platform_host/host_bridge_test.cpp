// The host bridge: descriptor checks before the host is called, a recording host that poses as
// Android, and the host's calls back reaching named functions only on the frame loop.
#include <gtest/gtest.h>

#include <thread>

#include "app/ProcessReset.h"
#include "engine/base/Log.h"
#include "engine/core/MainThread.h"
#include "engine/platform/HostBridge.h"

using engine::HostBridge;
using engine::HostValue;
using engine::RecordingHost;

namespace {
// HostBridge is used through static calls, so a backend or callback set by one test could outlast
// it. Resetting on both sides keeps a recording host from posing as Android in the next test.
class HostBridgeTest : public ::testing::Test {
protected:
    void SetUp() override { app::resetProcess(); }
    void TearDown() override { app::resetProcess(); }
};
} // namespace

TEST_F(HostBridgeTest, TheDesktopIsLinuxAndHasNoHost) {
    EXPECT_EQ(HostBridge::targetPlatform(), "linux");
    EXPECT_FALSE(HostBridge::isAndroid());
    // With no backend the call simply gives an empty result.
    EXPECT_FALSE(HostBridge::callStaticMethod("gamesdk/Receiver", "LoginMsg").has_value());
}

TEST_F(HostBridgeTest, ARecordingHostPosesAsAndroidAndRecordsEveryCall) {
    auto host = std::make_shared<RecordingHost>();
    HostBridge::setBackend(host);
    EXPECT_TRUE(HostBridge::isAndroid());
    // Results are set by method name alone and have to be in place before the call that returns
    // them.
    host->setResult("getAndroidPackageName", HostValue("com/example/game/"));
    host->setResult("isReady", HostValue(true));

    HostBridge::callStaticMethod("gamesdk/Receiver", "UCSdkInit", {123456, false}, "(IZ)V");
    HostBridge::callStaticMethod("gamesdk/Receiver", "isChildren", {"token", "qihu"},
                                 "(Ljava/lang/String;Ljava/lang/String;)V");
    HostBridge::callStaticMethod("gamesdk/Receiver", "setVolume", {0.5f}, "(F)V");
    const auto name =
        HostBridge::callStaticMethod("org/game/AppActivity", "getAndroidPackageName", {}, "()Ljava/lang/String;");
    const auto ready = HostBridge::callStaticMethod("org/game/AppActivity", "isReady", {}, "()Z");

    ASSERT_TRUE(name.has_value());
    EXPECT_EQ(name->asString(), "com/example/game/");
    ASSERT_TRUE(ready.has_value());
    EXPECT_TRUE(ready->asBool());
    const auto calls = host->calls();
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].className, "gamesdk/Receiver");
    EXPECT_EQ(calls[0].methodName, "UCSdkInit");
    EXPECT_EQ(calls[0].args, (engine::HostArgs{123456, false}));
    EXPECT_EQ(calls[0].signature, "(IZ)V");
    EXPECT_EQ(calls[1].args, (engine::HostArgs{"token", "qihu"}));
    EXPECT_EQ(calls[2].args[0].asFloat(), 0.5f);
    EXPECT_EQ(host->count("isReady"), 1u);
}

// Values are not converted to fit: the text "1" is no integer, and the integer 1 is no boolean. J
// is JNI's long, and V may stand only for the result. Each refused call logs one line.
TEST_F(HostBridgeTest, ArgumentsThatDoNotMatchTheDescriptorNeverReachTheHost) {
    auto host = std::make_shared<RecordingHost>();
    HostBridge::setBackend(host);
    struct Case {
        const char* name;
        engine::HostArgs args;
        const char* signature;
    };
    const std::vector<Case> cases = {
        {"string for an integer", {"1"}, "(I)V"},
        {"integer for a boolean", {1}, "(Z)V"},
        {"one argument short", {1}, "(IZ)V"},
        {"one argument too many", {1, true}, "(I)V"},
        {"no parentheses", {}, "V"},
        {"unclosed", {1}, "(I"},
        {"type the bridge does not carry", {1}, "(J)V"},
        {"void argument", {}, "(V)V"},
        {"trailing text", {}, "()Vx"},
    };
    for (const auto& c : cases) {
        engine::LogCapture capture(engine::LogLevel::Error);
        EXPECT_FALSE(HostBridge::callStaticMethod("gamesdk/Receiver", "Payment", c.args, c.signature)) << c.name;
        EXPECT_EQ(capture.count("not called"), 1u) << c.name;
    }
    EXPECT_EQ(host->calls().size(), 0u);

    // A result of another type than the descriptor says is dropped.
    host->setResult("count", HostValue("three"));
    engine::LogCapture capture(engine::LogLevel::Error);
    EXPECT_FALSE(HostBridge::callStaticMethod("gamesdk/Receiver", "count", {}, "()I").has_value());
    EXPECT_EQ(capture.count("ignored"), 1u);
}

// postFromHost only queues a name and a text. The function runs later, inside drain, on the thread
// that calls drain.
TEST_F(HostBridgeTest, HostCallbacksRunOnlyOnTheFrameLoopInOrder) {
    std::vector<std::string> got;
    std::thread::id ranOn;
    // Both functions hold references to locals of this test, so no call to them may still be
    // queued when it ends.
    HostBridge::registerCallback("J2Script_LoginSuccess", [&](const std::string& text) {
        got.push_back(text);
        ranOn = std::this_thread::get_id();
    });
    HostBridge::registerCallback("Shiming", [&](const std::string& state) { got.push_back("shiming:" + state); });
    std::thread host([] {
        HostBridge::postFromHost("J2Script_LoginSuccess", "account|token");
        HostBridge::postFromHost("Shiming", "2");
        HostBridge::postFromHost("J2Script_Unknown", "x");
        HostBridge::postFromHost("J2Script_LoginSuccess", "second");
    });
    // The join also lets this thread read got without a lock.
    host.join();
    EXPECT_TRUE(got.empty()) << "nothing runs on the host's thread";

    // The capture opens after the posts, so the warning it counts comes from drain: an unknown
    // name is noticed when its call is run, not when it is posted.
    engine::LogCapture capture(engine::LogLevel::Warn);
    engine::MainThreadQueue::drain();
    // The order holds across different names, and the unknown one does not stop the call queued
    // behind it.
    EXPECT_EQ(got, (std::vector<std::string>{"account|token", "shiming:2", "second"}));
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(capture.count("J2Script_Unknown"), 1u);

    // A function removed before the loop runs the call is not called.
    HostBridge::postFromHost("Shiming", "0");
    HostBridge::unregisterCallback("Shiming");
    engine::MainThreadQueue::drain();
    // Still the three entries of the first drain. The post was made while the name was registered,
    // so being registered at that moment is not enough.
    EXPECT_EQ(got.size(), 3u);
}
