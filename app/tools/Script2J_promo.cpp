/*
 * Passes advert and link requests to two host classes, limits some of them by time, and asks the
 * game server for a gift when the host reports a watched advert. Host requests end in call, which
 * refuses them until Script2J_promo_load has run. The interstitial and banner rules compare device
 * time with moments kept in the login data, so other code that writes those fields shifts the
 * waits. The free-gift prompt leads to UnityShowAds, and the reward request follows from the
 * host's callback, not from the button.
 */
#include "app/tools/Script2J_promo.h"

#include "app/models/Data_Login.h"
#include "app/models/player/model_user.h"
#include "app/net/SocketTcp.h"
#include "app/public/msg_c2s.h"
#include "app/views/UI_Manager.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/HostBridge.h"

namespace app {

namespace {
constexpr const char* kTag = "Script2J_promo";
constexpr const char* kCallbackName = "J2ScriptUnity_SendRewardMsg";
const int kCheckTarget = 0;

struct State {
    bool loaded = false;
    engine::SchedulerHandle Scheduler = 0;
};
State& state() {
    static State s;
    return s;
}

// The signature is written out by each caller and must agree with its args in number, order and
// type.
bool call(const char* cls, const char* method, const engine::HostArgs& args, const char* signature) {
    if (!state().loaded) {
        engine::logDebug(kTag, "no advert bridge here: ", method, " not asked");
        return false;
    }
    engine::HostBridge::callStaticMethod(cls, method, args, signature);
    return true;
}

int64_t now() {
    return engine::Director::getInstance()->getDeviceTime();
}
} // namespace

void InitSDK() {
    State& s = state();
    // A nonzero handle means that a check is already running. Scheduling again would overwrite the
    // handle, and CloseSDK could then stop only the newer entry.
    if (!s.loaded || s.Scheduler != 0)
        return;
    s.Scheduler = engine::Director::getInstance()->getScheduler()->schedule(
        [](float) { registerScheduleListen(); }, &kCheckTarget, Script2J_promo::GAME_UPDATA_INTERVAL_TIME);
}

void CloseSDK() {
    State& s = state();
    if (s.Scheduler == 0)
        return;
    if (engine::Director* director = engine::Director::peek())
        director->getScheduler()->unschedule(s.Scheduler);
    // Zeroed even when there is no director, so that InitSDK can schedule again later.
    s.Scheduler = 0;
    engine::logInfo(kTag, "interstitial check stopped");
}

engine::SchedulerHandle promoScheduler() {
    return state().Scheduler;
}

// The timer may fire every 20 s, but the handler's own quiet period decides whether the host is
// asked.
void registerScheduleListen() {
    InterstitialAdClickHandler(3);
}

bool InterstitialAdClickHandler(int type) {
    if (!state().loaded)
        return false;
    model_Login& login = Data_Login();
    // After 5999 s the quotient is still below 1 and the request is refused; from 6000 s on it
    // passes.
    if ((now() - login.record_operate) / kInterstitialQuietSeconds < 1)
        return false;
    // The wait restarts before the host is asked, so the next check 20 s later is refused whether
    // or not an advert appeared.
    login.record_operate = now();
    return call(kPromoClass, "Script_InterstitialAdClickHandler", {engine::HostValue(type)}, "(I)V");
}

// Refused at 43199 s and allowed from 43200 s, which is 12 hours. Unlike the interstitial, this
// does not move its own time mark, so once the wait is over every call asks the host.
bool BannerAdClickHandler(int type, int position) {
    if (!state().loaded)
        return false;
    if ((now() - Data_Login().record_playTime) / 3600 < kBannerQuietHours)
        return false;
    return call(kPromoClass, "Script_BannerAdClickHandler", {engine::HostValue(type), engine::HostValue(position)},
                "(II)V");
}

bool LinkToClickHandler(int type) {
    return call(kPromoClass, "Script_linkToClickHandler", {engine::HostValue(type)}, "(I)V");
}

bool InitUnitySdk(const std::string& gameId, bool debug, bool testMode) {
    return call(kUnityClass, "Script_InitUnitySdk",
                {engine::HostValue(gameId), engine::HostValue(debug), engine::HostValue(testMode)},
                "(Ljava/lang/String;ZZ)V");
}

bool UnityShowAds(const std::string& zoneId, const std::string& rewardId) {
    return call(kUnityClass, "Script_ShowAds", {engine::HostValue(zoneId), engine::HostValue(rewardId)},
                "(Ljava/lang/String;Ljava/lang/String;)V");
}

std::string playAdsText(int64_t giftsLeft) {
    return "观看广告可以得到丰厚的奖励哦！你今日还可以获得" + std::to_string(giftsLeft) + "次奖励。";
}

// The argument counts gifts already received, not those left: 3 makes the prompt speak of 7 more.
std::shared_ptr<UI_Prompt_Operate_1> CreatePlayButtonLogic(int64_t adGiftsToday) {
    if (!state().loaded) {
        engine::logDebug(kTag, "no advert bridge here: no free-gift prompt");
        return nullptr;
    }
    OperateParams ask;
    ask.mark = kPlayAdsMark;
    ask.title = "免费礼品";
    ask.content = playAdsText(kAdGiftsPerDay - adGiftsToday);
    ask.listenButton = [](int result) {
        // Any other result shows no advert. UnityShowAds tests the loaded flag again at the press,
        // so a prompt still open after a reset asks nothing of the host.
        if (result == 1)
            UnityShowAds(kRewardZoneId, kRewardId);
    };
    return UIManager::CreatePrompt_Operate_1(std::move(ask));
}

std::shared_ptr<UI_Prompt_Operate_1> CreatePlayButtonLogic() {
    return CreatePlayButtonLogic(MAIN_PLAYER().getBaseAttr()._tuiguang);
}

// The host's text is ignored, and the request carries no details of the advert.
void J2ScriptUnity_SendRewardMsg(const std::string&) {
    engine::logInfo(kTag, "an advert was watched: asking for the gift");
    gameTcp().SendMessage(MSG_C2MS_GET_AD_GIFT);
}

void Script2J_promo_load() {
    State& s = state();
    if (s.loaded)
        return;
    s.loaded = true;
    engine::HostBridge::registerCallback(kCallbackName, J2ScriptUnity_SendRewardMsg);
    engine::logInfo(kTag, "advert bridge loaded");
}

bool Script2J_promo_isLoaded() {
    return state().loaded;
}

void Script2J_promo_reset() {
    // Must come before the state is replaced, because CloseSDK needs the stored handle to remove
    // the timer.
    CloseSDK();
    engine::HostBridge::unregisterCallback(kCallbackName);
    state() = State{};
}

} // namespace app
