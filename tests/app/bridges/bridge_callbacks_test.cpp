// The host's callbacks against the development server: a whole channel login text dials the
// login server, which validates the token; a malformed one, or one for a login type without a
// channel, dials nothing. Completed purchases and watched adverts reach the game server. No token
// and no callback text reaches the log.
#include "support/LoginFixture.h"

#include <algorithm>
#include <mutex>

#include "app/components/ModuleLoader.h"
#include "app/net/MsgArchive.h"
#include "app/public/msg_c2s.h"
#include "app/tools/ManagerSDK.h"
#include "app/tools/Script2J.h"
#include "app/tools/Script2J_9u.h"
#include "app/tools/Script2J_googlePlay.h"
#include "app/tools/Script2J_promo.h"
#include "app/update/ManageResUpdate.h"
#include "engine/base/Log.h"
#include "engine/core/MainThread.h"
#include "engine/platform/HostBridge.h"

namespace bridgetest {
namespace {

using namespace std::chrono_literals;

// Takes the host's callbacks end to end. A test loads a channel, posts a function name with its
// text, drains the main-thread queue, and then reads the results from the login data, the events
// heard by the login scene, the recording host's calls and the messages caught by server routes.
// The log capture spans the whole fixture, so a test can search what was logged since set-up for
// fragments of its tokens. onAndroid changes settings that LoginTest::SetUp has already prepared,
// so it belongs in the test body, before the first fromHost.
class HostCallbackTest : public logintest::LoginTest {
public:
    void SetUp() override {
        // The capture exists before the base set-up and outlives the base tear-down, so lines
        // logged in those phases are caught too.
        capture = std::make_unique<engine::LogCapture>(engine::LogLevel::Debug);
        LoginTest::SetUp();
    }
    void TearDown() override {
        LoginTest::TearDown();
        capture.reset();
    }

    // This build on Android, for `channel`.
    void onAndroid(const std::string& channel) {
        // Host and channel must both be in place before LoadSdk, since platform and channel
        // together decide which bridges get loaded.
        host = std::make_shared<engine::RecordingHost>("android");
        engine::HostBridge::setBackend(host);
        // Works on a copy of the current settings and changes the channel alone, so the rest of
        // what the login fixture set up still applies.
        app::DeploySettings s = app::deploySettings();
        s.channel = channel;
        app::setDeploySettings(s);
        app::ManagerSDK::LoadSdk();
    }
    static void fromHost(const std::string& function, const std::string& text) {
        // Posting only queues the call. The drain runs it on the test's own thread, so a test can
        // check state as soon as this returns.
        engine::HostBridge::postFromHost(function, text);
        engine::MainThreadQueue::drain();
    }
    // The lines, the client's and the development server's transcript, that show `secret`.
    size_t logged(const std::string& secret) const {
        // Counts lines, not occurrences: a line holding the secret twice adds one. Each hit is
        // also a failure of its own that prints the line, so the report shows where the secret
        // came out.
        size_t n = 0;
        for (const auto& line : capture->lines())
            if (line.text.find(secret) != std::string::npos) {
                ADD_FAILURE() << line.tag << ": " << line.text;
                ++n;
            }
        return n;
    }

    std::unique_ptr<engine::LogCapture> capture;
    // Shared with HostBridge, which makes its calls on the same object the tests read.
    std::shared_ptr<engine::RecordingHost> host;
};

TEST_F(HostCallbackTest, TheLoadingStageLoadsTheChannelsBridgesOnAndroid) {
    EXPECT_FALSE(app::Script2J_isLoaded());
    host = std::make_shared<engine::RecordingHost>("android");
    engine::HostBridge::setBackend(host);
    app::DeploySettings s = app::deploySettings();
    s.channel = "360";
    s.login_type = 6;
    app::setDeploySettings(s);
    app::resetModules(); // a loading stage of its own: the fixture's ran before this channel was set
    app::ManageResUpdate().LoadingScripte();
    EXPECT_TRUE(app::Script2J_isLoaded());
    EXPECT_FALSE(app::Script2J_9u_isLoaded());
    EXPECT_FALSE(app::Script2J_googlePlay_isLoaded());
    // The test writes 6 to the deployment settings only, so the login data must have taken it from
    // there.
    EXPECT_EQ(app::Data_Login().login_type, 6);
    // Loading a bridge must not start a login by itself.
    EXPECT_EQ(host->count("LoginMsg"), 0u);
}

TEST_F(HostCallbackTest, ChannelLoginTextsDialTheLoginServerOnlyWhenWhole) {
    // The channel stays "uc" for all rows and only the login data's type changes, so the type
    // alone decides how a text is read.
    onAndroid("uc");
    listen("login", "event_loginAccountsucceed");
    listen("login", "event_loginAccountfail");
    // Type 6 splits at the first bar, so "caocao|T0K-360-secret|tail" gives the account "caocao"
    // and the token "T0K-360-secret|tail". Type 7 takes the whole text as token and leaves the
    // account as it was. Type 4 needs two bars, for account, token and menberid. A missing bar or
    // an empty token makes the text incomplete.
    struct Row {
        int loginType;
        std::string text;
        bool dials;
        std::string account, token;
        std::optional<std::string> menberid;
    } rows[] = {
        {6, "caocao|T0K-360-secret|tail", true, "caocao", "T0K-360-secret|tail", std::nullopt},
        {7, "T0K-uc-secret", true, "before", "T0K-uc-secret", std::nullopt},
        {4, "sunquan|T0K-dl-secret|m-88", true, "sunquan", "T0K-dl-secret", "m-88"},
        {6, "caocaoT0K-360-nobar", false, "", "", std::nullopt},
        {6, "caocao|", false, "", "", std::nullopt},
        {6, "", false, "", "", std::nullopt},
        {4, "sunquan|T0K-dl-onebar", false, "", "", std::nullopt},
        {7, "", false, "", "", std::nullopt},
        {0, "liubei|T0K-own-type", false, "", "", std::nullopt},
        {1, "T0K-phone-type", false, "", "", std::nullopt},
    };
    for (const Row& r : rows) {
        const std::string what = "login type " + std::to_string(r.loginType) + " \"" + r.text + "\"";
        heard.clear();
        app::model_Login& login = app::Data_Login();
        login.login_type = r.loginType;
        // A marker value: a refused text must leave it alone, and so must type 7, whose text
        // carries no account.
        login.account = "before";
        login.token.clear();
        login.menberid.reset();
        login.Logic_Operation = 1;
        // A dial raises the lock count by one until the login has finished, which shows at once
        // whether a text was accepted.
        const int locks = lockCount();
        // The host keeps its calls across rows, so the row is judged by the difference from this
        // count.
        const size_t realNameAsks = host->count("isChildren");

        fromHost("J2Script_LoginSuccess", r.text);
        if (!r.dials) {
            EXPECT_EQ(lockCount(), locks) << what << " dialled";
            EXPECT_EQ(login.account, "before") << what;
            EXPECT_EQ(login.token, "") << what;
            EXPECT_EQ(login.Logic_Operation, 1) << what;
            // Fifteen frames make half a second, time for a wrongly started login to show itself.
            for (int i = 0; i < 15; ++i)
                director()->advance(1.0 / 30);
            EXPECT_EQ(heardCount("login_event_loginAccountsucceed"), 0u) << what;
            // The login scene gets its login button back only where a channel login was under way.
            EXPECT_EQ(heardCount("login_event_loginAccountfail"), app::isChannelLoginType(r.loginType) ? 1u : 0u)
                << what;
            continue;
        }
        // Checked before any frame runs: the dial starts inside the callback itself.
        EXPECT_EQ(lockCount(), locks + 1) << what;
        EXPECT_EQ(login.account, r.account) << what;
        EXPECT_EQ(login.token, r.token) << what;
        EXPECT_EQ(login.menberid, r.menberid) << what;
        EXPECT_EQ(login.Logic_Operation, 2) << what;
        // The login server took the channel token and handed out its own.
        ASSERT_TRUE(runUntil([&] { return heardCount("login_event_loginAccountsucceed") == 1; })) << what;
        EXPECT_NE(login.token, r.token) << what;
        EXPECT_FALSE(login.userID.empty()) << what;
        EXPECT_EQ(lockCount(), locks) << what;
        // A 360 login asks the host for the account's real-name state with the login server's
        // token and the 360 user id it sent.
        ASSERT_EQ(host->count("isChildren") - realNameAsks, r.loginType == 6 ? 1u : 0u) << what;
        if (r.loginType == 6) {
            const auto calls = host->calls();
            // Searches from the end, because calls of earlier type 6 rows may still be in the
            // list.
            auto ask = std::find_if(calls.rbegin(), calls.rend(), [](auto& c) { return c.methodName == "isChildren"; });
            ASSERT_EQ(ask->args.size(), 2u);
            EXPECT_EQ(ask->args[0].asString(), login.token);
            EXPECT_EQ(ask->args[1].asString(), login.qihuID);
        }
    }
    // The tokens in the table share the "T0K-" prefix, so one search covers them. The names are
    // searched with their bar, which finds a logged callback text but lets a bare account name
    // pass.
    for (const char* secret : {"T0K-", "caocao|", "sunquan|", "liubei|"})
        EXPECT_EQ(logged(secret), 0u) << secret;
}

TEST_F(HostCallbackTest, ChannelLogoutEmptiesTheAccountAndOnlyUCTellsTheLoginScene) {
    onAndroid("uc");
    listen("login", "event_loginAccountfail");
    // The "uc" channel stays loaded for the three types, so it is the login type, not the channel,
    // that decides whether the login scene hears of the logout.
    for (int type : {7, 6, 4}) {
        heard.clear();
        app::Data_Login().login_type = type;
        app::Data_Login().account = "zhaoyun";
        fromHost("J2Script_Logout", "ignored");
        EXPECT_EQ(app::Data_Login().account, "") << type;
        EXPECT_EQ(heardCount("login_event_loginAccountfail"), type == 7 ? 1u : 0u) << type;
    }
}

TEST_F(HostCallbackTest, PurchasesAndWatchedAdvertsReachTheGameServer) {
    // The route handlers fill these while the test body polls them, so both sides take the lock.
    std::mutex mutex;
    std::vector<std::pair<std::string, std::string>> purchases;
    size_t adGifts = 0, adGiftFields = 0;
    server.route(app::MSG_C2MS_RECHARGE_GOOGLE, [&](devserver::Session&, engine::CRecvMsg& msg) {
        app::C2MS_RechargeGoogle r;
        const bool whole = app::msgwire::decode(msg, r);
        std::lock_guard lock(mutex);
        if (whole)
            purchases.emplace_back(r.productCode, r.purchaseToken);
    });
    server.route(app::MSG_C2MS_GET_AD_GIFT, [&](devserver::Session&, engine::CRecvMsg& msg) {
        std::lock_guard lock(mutex);
        ++adGifts;
        // Adds up the fields left in the message; the final 0 proves that the advert report has no
        // content.
        adGiftFields += msg.remainingFields();
    });
    ASSERT_TRUE(loginAndLoad());
    onAndroid("googleplay");
    EXPECT_EQ(app::Data_Login().login_type, 0);

    // Dropped: no "|", an empty code, an empty token, nothing at all.
    for (const char* text : {"105GPA-T0K-nobar", "|GPA-T0K-nocode", "105|", ""})
        fromHost("J2ScriptGooglePlay_SendBuyGoodsSuccessfulMsg", text);
    // Each of the four dropped texts logs one line, and the search for "T0K" at the end shows that
    // the line does not quote the text.
    EXPECT_EQ(capture->count("a purchase report without product code and token"), 4u);
    // Only the first bar separates: the code is "105" and the token keeps its own bar,
    // "GPA-T0K-1|part2".
    fromHost("J2ScriptGooglePlay_SendBuyGoodsSuccessfulMsg", "105|GPA-T0K-1|part2");
    fromHost("J2ScriptUnity_SendRewardMsg", "");
    ASSERT_TRUE(runUntil([&] {
        std::lock_guard lock(mutex);
        return !purchases.empty() && adGifts == 1;
    }));
    // Half a second more, so that a duplicate or a report that should have been dropped can still
    // arrive and break the counts below.
    for (int i = 0; i < 15; ++i)
        director()->advance(1.0 / 30);
    std::lock_guard lock(mutex);
    ASSERT_EQ(purchases.size(), 1u);
    EXPECT_EQ(purchases[0].first, "105");
    EXPECT_EQ(purchases[0].second, "GPA-T0K-1|part2");
    EXPECT_EQ(adGifts, 1u);
    EXPECT_EQ(adGiftFields, 0u);
    EXPECT_EQ(logged("T0K"), 0u);
}

} // namespace
} // namespace bridgetest
