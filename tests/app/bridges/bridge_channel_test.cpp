// The channel switch and the channel bridge's calls into the host: what each call names and
// passes, per login type, and that nothing is loaded or called off Android.
#include "BridgeFixture.h"

#include "app/tools/Script2J.h"
#include "app/tools/Script2J_9u.h"
#include "app/tools/Script2J_googlePlay.h"
#include "app/tools/Script2J_promo.h"

namespace bridgetest {
namespace {

// Checks what leaves the game for the host. A test loads a channel, fills in the login data, calls
// the bridge functions and compares the recorded calls, in order, with expected ones written out
// in full. The login data has to be filled after loadChannel, which resets it. Tests that go
// through several channels or login types reset the bridges first, so that nothing loaded in one
// round answers in the next. A refused call is checked twice, by its false result and by the
// host's empty call list.
constexpr const char* kS = "Ljava/lang/String;";

// Builds a descriptor for a void method: each 'S' becomes the String class and other letters stay
// as they are, so "IS" gives "(ILjava/lang/String;)V".
std::string sig(const std::string& args) {
    std::string s = "(";
    for (char c : args)
        s += c == 'S' ? std::string(kS) : std::string(1, c);
    return s + ")V";
}

using ChannelSwitchTest = BridgeTest;

TEST_F(ChannelSwitchTest, LoadsTheChannelsBridgesOnAndroidOnly) {
    // deployLoginType goes into the settings, while loginType is what the login data must hold
    // after loading. On Android googleplay turns 7 into 0; on linux the 7 stays, because the
    // channel switch does nothing there.
    struct Row {
        std::string platform, channel;
        int deployLoginType;
        bool script2J, uc, billing, adverts;
        int loginType;
    } rows[] = {
        {"android", "uc", 7, true, true, false, false, 7},    {"android", "googleplay", 7, false, false, true, true, 0},
        {"android", "360", 6, true, false, false, false, 6},  {"android", "dangle", 4, true, false, false, false, 4},
        {"linux", "uc", 7, false, false, false, false, 7},    {"linux", "googleplay", 7, false, false, false, false, 7},
        {"windows", "360", 6, false, false, false, false, 6},
    };
    for (const Row& r : rows) {
        const std::string what = r.platform + " / " + r.channel;
        // Without this the bridges of the row before would still count as loaded.
        app::ManagerSDK::resetHostBridges();
        loadChannel(r.channel, r.deployLoginType, r.platform);
        EXPECT_EQ(app::Script2J_isLoaded(), r.script2J) << what;
        EXPECT_EQ(app::Script2J_9u_isLoaded(), r.uc) << what;
        EXPECT_EQ(app::Script2J_googlePlay_isLoaded(), r.billing) << what;
        EXPECT_EQ(app::Script2J_promo_isLoaded(), r.adverts) << what;
        EXPECT_EQ(app::Data_Login().login_type, r.loginType) << what;
        // The first row sets 551234, so the zeros expected later also prove that the id does not
        // outlive a reset.
        EXPECT_EQ(app::Script2J_9u_config().gameId, r.uc ? 551234 : 0) << what;
        // Loading makes no call into the host.
        EXPECT_TRUE(host->calls().empty()) << what;
    }
}

TEST_F(ChannelSwitchTest, TheLoginTypesChannelCallsNameReceiverMethods) {
    for (int type : {4, 6, 7}) {
        const std::string what = "login type " + std::to_string(type);
        app::ManagerSDK::resetHostBridges();
        // Type 4 runs on the "360" channel as well: that loads the common bridge alone, just as
        // "dangle" does, and the calls depend on the login type.
        loadChannel(type == 7 ? "uc" : "360", type);
        app::model_Login& login = app::Data_Login();
        login.token = "tok-" + std::to_string(type);
        login.qihuID = "qh-31";
        EXPECT_TRUE(app::Script2J_Login()) << what;
        EXPECT_TRUE(app::Script2J_Logout()) << what;
        EXPECT_TRUE(app::Script2J_isChildren()) << what;
        // For types 4 and 6 this must add no call, so the three entries below are their complete
        // list.
        app::ManagerSDK::GameLoginLogic();
        std::vector<HostCall> expected = {
            {app::kReceiverClass, "LoginMsg", {}, "()V"},
            {app::kReceiverClass, "LogoutMsg", {}, "()V"},
            {app::kReceiverClass, "isChildren", {login.token, "qh-31"}, sig("SS")},
        };
        // Only the UC build starts the channel SDK when the login view is set up.
        if (type == 7)
            expected.push_back({app::kReceiverClass, "UCSdkInit", {551234, false}, "(IZ)V"});
        expectCalls(expected, what);
    }
}

TEST_F(ChannelSwitchTest, PaymentArgumentsPerLoginType) {
    // Kept before the rounds start, so both notification addresses can be read when a payment is
    // put together.
    keepServerInfo("http://pay.example/360", "http://pay.example/uc");
    director()->advance(2.0); // the device clock reads 1'700'000'002
    // The 360 payment passes device clock plus g_time: 1700000002 + 30 gives the "1700000032"
    // expected below.
    app::g_time = 30;
    const app::PayingRole role{"R-guid-9", "刘备", 23};
    // The argument lists differ by type. Type 6 sends strings only, with the price in fen. Type 7
    // sends the price as a whole number, then server id, user id, role name, level, notification
    // address and product key. Type 4 sends the price, the product name twice, and key and server
    // id joined as "105and10001".
    struct Row {
        int loginType;
        int key;
        // The price is in yuan. For type 6 it is multiplied by 100, so 6 becomes "600" and 0.1
        // becomes "10"; types 7 and 4 refuse 0.1.
        app::RechargeProduct product;
        std::vector<HostCall> expected; // empty: nothing asked of the host
    } rows[] = {
        {6,
         105,
         {"60元宝", 6},
         {{app::kReceiverClass,
           "Payment",
           {"qh-31", "tok-6", "60元宝", "105", "刘备", "600", "1700000032", "R-guid-9", "10001",
            "http://pay.example/360"},
           sig("SSSSSSSSSS")}}},
        // A price in a fraction of a yuan still gives whole fen.
        {6,
         103,
         {"1元宝", 0.1},
         {{app::kReceiverClass,
           "Payment",
           {"qh-31", "tok-6", "1元宝", "103", "刘备", "10", "1700000032", "R-guid-9", "10001",
            "http://pay.example/360"},
           sig("SSSSSSSSSS")}}},
        {7,
         105,
         {"60元宝", 6},
         {{app::kReceiverClass,
           "Payment",
           {6, "10001", "u-1001", "刘备", "23", "http://pay.example/uc", "105"},
           sig("ISSSSSS")}}},
        {4,
         105,
         {"60元宝", 6},
         {{app::kReceiverClass, "Payment", {6, "60元宝", "60元宝", "105and10001"}, sig("ISSS")}}},
        // UC and Dangle charge whole yuan: 0.1 would go out as 0.
        {7, 103, {"1元宝", 0.1}, {}},
        {4, 103, {"1元宝", 0.1}, {}},
        {0, 105, {"60元宝", 6}, {}},
        {1, 105, {"60元宝", 6}, {}},
    };
    for (const Row& r : rows) {
        const std::string what = "login type " + std::to_string(r.loginType) + ", product " + std::to_string(r.key);
        app::ManagerSDK::resetHostBridges();
        loadChannel(r.loginType == 7 ? "uc" : "360", r.loginType);
        app::g_time = 30;
        app::model_Login& login = app::Data_Login();
        // The login fields are filled alike for every type, so a field passed by the wrong type
        // would show up in the arguments.
        login.token = "tok-6";
        login.qihuID = "qh-31";
        login.userID = "u-1001";
        // True is expected exactly where the row lists a call, so a refusal has to be reported to
        // the caller as well.
        EXPECT_EQ(app::Script2J_Payment(r.key, r.product, role), !r.expected.empty()) << what;
        expectCalls(r.expected, what);
    }
}

TEST_F(ChannelSwitchTest, WithoutARoleGivenThePaymentPassesThePlayersOwn) {
    loadChannel("uc", 7);
    app::Data_Login().userID = "u-1001";
    app::model_playerBaseAttr& attr = app::MAIN_PLAYER().getBaseAttr();
    attr._guid = "R-own-1";
    attr._name = "张飞";
    attr._lv = 31;
    // No role is passed, so guid, name and level come from the player's attributes. No server info
    // was kept in this test either: the address goes out as an empty string and does not stop the
    // payment.
    EXPECT_TRUE(app::Script2J_Payment(108, {"300元宝", 30}));
    expectCalls({{app::kReceiverClass, "Payment", {30, "10001", "u-1001", "张飞", "31", "", "108"}, sig("ISSSSSS")}},
                "own role");
}

TEST_F(ChannelSwitchTest, RoleDataForUCAndPaymentNeedAChosenServer) {
    loadChannel("uc", 7);
    app::model_Login& login = app::Data_Login();
    login.userID = "u-1001";
    // Name and level come from the caller, user id from the login data, and server id and name
    // from the chosen server entry.
    EXPECT_TRUE(app::ucSdkSubmitExtendData("关羽", 40));
    // Called directly, this passes no arguments and has the descriptor "()V", unlike the call made
    // by GameLoginLogic with game id and flag.
    EXPECT_TRUE(app::UCSdkInit());
    // Not tied to login type 4: the call goes out in a UC build too.
    EXPECT_TRUE(app::DLSdkInit());
    expectCalls({{app::kReceiverClass,
                  "ucSdkSubmitExtendData",
                  {"u-1001", "关羽", "40", "10001", "二区 三分天下"},
                  sig("SSSSS")},
                 {app::kReceiverClass, "UCSdkInit", {}, "()V"},
                 {app::kReceiverClass, "DLSdkInit", {}, "()V"}},
                "role data");

    // Empties the record, so the last check covers the two refused calls alone.
    host->clear();
    login.chooseserver = 9; // an index the server list does not hold
    EXPECT_FALSE(app::ucSdkSubmitExtendData("关羽", 40));
    EXPECT_FALSE(app::Script2J_Payment(105, {"60元宝", 6}, {"R-1", "关羽", 40}));
    EXPECT_TRUE(host->calls().empty());
}

TEST_F(ChannelSwitchTest, OffAndroidNothingIsCalledAndTheCallbacksAreNotThere) {
    for (const std::string channel : {"uc", "googleplay", "360"}) {
        app::ManagerSDK::resetHostBridges();
        loadChannel(channel, 7, "linux");
        app::model_Login& login = app::Data_Login();
        login.account = "kept-account";
        login.Logic_Operation = 1;
        EXPECT_FALSE(app::Script2J_Login());
        EXPECT_FALSE(app::Script2J_Logout());
        EXPECT_FALSE(app::Script2J_isChildren());
        EXPECT_FALSE(app::Script2J_Payment(105, {"60元宝", 6}, {"R-1", "关羽", 40}));
        EXPECT_FALSE(app::ucSdkSubmitExtendData("关羽", 40));
        EXPECT_FALSE(app::Script2J_InitSDK());
        EXPECT_FALSE(app::Script2J_googlePlay());
        EXPECT_FALSE(app::Script_BuyGoods(105));
        EXPECT_EQ(app::CreatePlayButtonLogic(0), nullptr);
        EXPECT_FALSE(app::UnityShowAds(app::kRewardZoneId, app::kRewardId));
        // On Android with googleplay this would schedule the interstitial check; here the handle
        // must stay 0.
        app::InitSDK();
        EXPECT_EQ(app::promoScheduler(), 0u);
        app::ManagerSDK::GameLoginLogic();
        app::ManagerSDK::GameStartLogic();
        app::ManagerSDK::GameCloseLogic();
        // The host's calls find no function: nothing changes, nothing is scheduled.
        fromHost("J2Script_LoginSuccess", "caocao|tok");
        fromHost("J2Script_Logout", "");
        // With the bridge loaded, "0" would schedule a real-name reminder, so the zero handle
        // below shows that the function was not found.
        fromHost("Shiming", "0");
        EXPECT_EQ(login.account, "kept-account") << channel;
        EXPECT_EQ(login.Logic_Operation, 1) << channel;
        EXPECT_EQ(app::script2JState().Script2Jhandler, 0u) << channel;
        // The message is built only when the check fails, which means the list is not empty and
        // index 0 exists.
        EXPECT_TRUE(host->calls().empty()) << channel << ": " << describe(host->calls()[0]);
    }
}

} // namespace
} // namespace bridgetest
