#pragma once
// The host bridges against a recording host on the manual clock: deployment settings of a build
// for one channel, the login data made from them, the bridges loaded as the loading stage loads
// them, and the host's callbacks delivered as the host delivers them (queued, then drained).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/commonLib/serialize.h"
#include "app/models/Data_Login.h"
#include "app/models/DeploySettings.h"
#include "app/models/ServerInfo.h"
#include "app/models/player/model_user.h"
#include "app/public/catalogues.h"
#include "app/tools/ManagerSDK.h"
#include "app/tools/TIME_HELPER.h"
#include "app/update/GameUpdateConfig.h"
#include "engine/core/MainThread.h"
#include "engine/platform/HostBridge.h"
#include "support/EngineFixture.h"

namespace bridgetest {

using engine::HostArgs;
using engine::HostValue;
using engine::RecordingHost;

inline constexpr int64_t kServerId = 10001;

// A call as the host should see it.
struct HostCall {
    std::string className;
    std::string methodName;
    HostArgs args;
    std::string signature;
};

inline std::string describe(const RecordingHost::Call& c) {
    std::string s = c.className + "." + c.methodName + " " + c.signature + " (";
    for (const HostValue& a : c.args)
        s += (a.type() == HostValue::Type::String ? a.asString() : std::to_string(a.asInt())) + ", ";
    return s + ")";
}

class BridgeTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The player's base attributes, which a payment reads, listen by message ids.
        app::loadCatalogues();
    }

    static app::DeploySettings settingsFor(const std::string& channel, int loginType) {
        app::DeploySettings s;
        s.loginHost = "127.0.0.1";
        s.loginPort = 7701;
        s.serverEntry = {"二区 三分天下", "127.0.0.1", 7702, 1, kServerId};
        s.channel = channel;
        s.login_type = loginType;
        s.ucGameId = 551234;
        s.googlePlayPublicKey = std::string(388, 'Q') + "IDAQ";
        return s;
    }

    // A build for `channel` on `platform`, its bridges loaded by the channel switch.
    void loadChannel(const std::string& channel, int loginType = 7, const std::string& platform = "android") {
        host = std::make_shared<RecordingHost>(platform);
        engine::HostBridge::setBackend(host);
        app::setDeploySettings(settingsFor(channel, loginType));
        app::resetDataLogin();
        app::ManagerSDK::LoadSdk();
    }

    // The host calls back from its own thread; the frame loop runs the function.
    static void fromHost(const std::string& function, const std::string& text) {
        engine::HostBridge::postFromHost(function, text);
        engine::MainThreadQueue::drain();
    }

    // The server-info file the update step keeps, with the payment-notification addresses.
    void keepServerInfo(const std::string& pay360, const std::string& payUC) {
        const std::string folder = app::updateRoot();
        std::filesystem::create_directories(folder);
        const app::Value info = app::Value::record({{"PAY_URL_360", pay360}, {"PAY_URL_UC", payUC}});
        std::ofstream(folder + app::kServerInfoFile) << *app::serialize(info);
    }

    void expectCalls(const std::vector<HostCall>& expected, const std::string& what) {
        const std::vector<RecordingHost::Call> calls = host->calls();
        ASSERT_EQ(calls.size(), expected.size()) << what << (calls.empty() ? "" : ": first " + describe(calls[0]));
        for (size_t i = 0; i < calls.size(); ++i) {
            EXPECT_EQ(calls[i].className, expected[i].className) << what;
            EXPECT_EQ(calls[i].methodName, expected[i].methodName) << what;
            EXPECT_EQ(calls[i].signature, expected[i].signature) << what;
            EXPECT_EQ(calls[i].args, expected[i].args) << what << ": " << describe(calls[i]);
        }
    }

    std::shared_ptr<RecordingHost> host;
};

} // namespace bridgetest
