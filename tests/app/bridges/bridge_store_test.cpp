// Store billing and adverts of the Google Play build: the host calls with their classes and
// descriptors, the order and product list texts, and the advert timing rules on the manual clock.
#include "BridgeFixture.h"

#include "app/tools/Script2J_googlePlay.h"
#include "app/tools/Script2J_promo.h"
#include "app/views/prompt/UI_Prompt_Operate.h"

namespace bridgetest {
namespace {

constexpr const char* kSS = "(Ljava/lang/String;Ljava/lang/String;)V";

class StoreTest : public BridgeTest {
protected:
    void SetUp() override {
        BridgeTest::SetUp();
        loadChannel("googleplay");
    }
    int64_t now() const { return engine::Director::getInstance()->getDeviceTime(); }
};

TEST_F(StoreTest, BillingStartsWithTheKeyAndEveryProductCode) {
    const std::string list = app::productListText();
    EXPECT_EQ(list, "101|102|103|104|105|106|107|108|109|110|111|112|");
    app::ManagerSDK::GameStartLogic();
    expectCalls(
        {{app::kGooglePlayClass, "Script_InitGooglePlay", {app::deploySettings().googlePlayPublicKey, list}, kSS}},
        "billing start");

    // No key in the deployment settings: nothing is started.
    host->clear();
    app::DeploySettings s = app::deploySettings();
    s.googlePlayPublicKey.clear();
    app::setDeploySettings(s);
    EXPECT_FALSE(app::Script2J_googlePlay());
    EXPECT_TRUE(host->calls().empty());
}

TEST_F(StoreTest, ABuyNamesTheProductAndAnOrderMadeNow) {
    director()->advance(5.0);
    const std::string t = std::to_string(now());
    EXPECT_EQ(app::createOrderInfo(105), t + "|10001|105|105");
    EXPECT_TRUE(app::Script_BuyGoods(112));
    expectCalls({{app::kGooglePlayClass, "Script_BuyGoods", {"112", t + "|10001|112|112"}, kSS}}, "buy");

    // An entry without an id orders on server 10000; no entry at all, too.
    app::model_Login& login = app::Data_Login();
    login.ServerList[1].id = 0;
    EXPECT_EQ(app::createOrderInfo(101), t + "|10000|101|101");
    login.chooseserver = 7;
    EXPECT_EQ(app::createOrderInfo(101), t + "|10000|101|101");

    // Keys outside the product table are not bought.
    host->clear();
    for (int key : {0, 100, 113})
        EXPECT_FALSE(app::Script_BuyGoods(key)) << key;
    EXPECT_TRUE(host->calls().empty());
}

TEST_F(StoreTest, InterstitialWaitsFor6000QuietSecondsAndRestartsTheWait) {
    app::model_Login& login = app::Data_Login();
    app::InitSDK();
    app::InitSDK(); // one entry only
    ASSERT_NE(app::promoScheduler(), 0u);
    const size_t timers = director()->getScheduler()->timerCount();

    login.record_operate = now() - 5999;
    EXPECT_FALSE(app::InterstitialAdClickHandler(3));
    login.record_operate = now() - 5980; // the check 20 s on finds 6000 s
    director()->advance(app::Script2J_promo::GAME_UPDATA_INTERVAL_TIME);
    expectCalls({{app::kPromoClass, "Script_InterstitialAdClickHandler", {3}, "(I)V"}}, "interstitial");
    EXPECT_EQ(login.record_operate, now());
    director()->advance(200.0); // ten more checks, none 6000 s after the last interstitial
    EXPECT_EQ(host->calls().size(), 1u);

    // Logging out stops the check; it is gone from the scheduler.
    app::ManagerSDK::GameCloseLogic();
    EXPECT_EQ(app::promoScheduler(), 0u);
    EXPECT_EQ(director()->getScheduler()->timerCount(), timers - 1);
    login.record_operate = now() - 10000;
    director()->advance(100.0);
    EXPECT_EQ(host->calls().size(), 1u);
}

TEST_F(StoreTest, BannerLinkAndAdvertSdkCalls) {
    app::model_Login& login = app::Data_Login();
    login.record_playTime = now() - 11 * 3600 - 3599;
    EXPECT_FALSE(app::BannerAdClickHandler(2, 1));
    login.record_playTime = now() - 12 * 3600;
    EXPECT_TRUE(app::BannerAdClickHandler(2, 1));
    EXPECT_EQ(login.record_playTime, now() - 12 * 3600);
    EXPECT_TRUE(app::LinkToClickHandler(5));
    EXPECT_TRUE(app::InitUnitySdk("1234567", false, true));
    EXPECT_TRUE(app::UnityShowAds("100001", "256"));
    expectCalls({{app::kPromoClass, "Script_BannerAdClickHandler", {2, 1}, "(II)V"},
                 {app::kPromoClass, "Script_linkToClickHandler", {5}, "(I)V"},
                 {app::kUnityClass, "Script_InitUnitySdk", {"1234567", false, true}, "(Ljava/lang/String;ZZ)V"},
                 {app::kUnityClass, "Script_ShowAds", {"100001", "256"}, kSS}},
                "advert calls");
}

TEST_F(StoreTest, FreeGiftPromptCountsWhatIsLeftAndItsFirstButtonShowsTheAdvert) {
    struct Row {
        int64_t hadToday;
        std::string count;
    } rows[] = {{0, "10"}, {3, "7"}, {10, "0"}, {-1, "6"}};
    for (const Row& r : rows) {
        host->clear();
        // -1: the player's own count, 4 gifts had today.
        app::MAIN_PLAYER().getBaseAttr()._tuiguang = 4;
        auto prompt = r.hadToday < 0 ? app::CreatePlayButtonLogic() : app::CreatePlayButtonLogic(r.hadToday);
        ASSERT_NE(prompt, nullptr) << r.hadToday;
        const app::OperateParams& p = prompt->ShowData();
        EXPECT_EQ(p.mark, "playads");
        EXPECT_EQ(p.title, "免费礼品");
        EXPECT_EQ(p.content, "观看广告可以得到丰厚的奖励哦！你今日还可以获得" + r.count + "次奖励。");
        p.listenButton(2);
        EXPECT_TRUE(host->calls().empty()) << "button 2 only closes";
        p.listenButton(1);
        expectCalls({{app::kUnityClass, "Script_ShowAds", {"100001", "256"}, kSS}}, "button 1");
    }
}

} // namespace
} // namespace bridgetest
