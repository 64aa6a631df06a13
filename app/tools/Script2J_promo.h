#pragma once
// The advert bridge: the daily free-gift rewarded advert and its reward request, and the host's
// interstitial, banner and link calls with their timing rules. Loaded by the channel switch for
// the "googleplay" channel on Android only; the main page shows its advert button only when
// Script2J_promo_isLoaded().
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Scheduler.h"

namespace app {

class UI_Prompt_Operate_1;

inline constexpr const char* kPromoClass = "gamesdk/ScriptCallFunction_promo";
inline constexpr const char* kUnityClass = "gamesdk/ScriptCallFunction_unity";

namespace Script2J_promo {
inline constexpr float GAME_UPDATA_INTERVAL_TIME = 20; // seconds between interstitial checks
}
inline constexpr int64_t kInterstitialQuietSeconds = 6000; // without a touch before one shows
inline constexpr int64_t kBannerQuietHours = 12;           // since the last recharge result
inline constexpr int64_t kAdGiftsPerDay = 10;
inline constexpr const char* kRewardZoneId = "100001";
inline constexpr const char* kRewardId = "256";
inline constexpr const char* kPlayAdsMark = "playads";

// Schedules the interstitial check every GAME_UPDATA_INTERVAL_TIME seconds (one entry at most);
// nothing in the client calls it.
void InitSDK();
// Removes the interstitial check when one is scheduled.
void CloseSDK();
engine::SchedulerHandle promoScheduler();
// The interstitial check: type 3.
void registerScheduleListen();

// Each asks the host only when its rule allows; true when it did.
bool InterstitialAdClickHandler(int type);         // 6000 s since record_operate, which it then restarts
bool BannerAdClickHandler(int type, int position); // 12 h since record_playTime
bool LinkToClickHandler(int type);
bool InitUnitySdk(const std::string& gameId, bool debug, bool testMode);
bool UnityShowAds(const std::string& zoneId, const std::string& rewardId);

// The free-gift prompt ("playads"): the gifts left today are 10 minus `adGiftsToday` (the base
// attributes' _tuiguang); its first button shows the rewarded advert. Opens whatever the count;
// nothing (null) without the bridge.
std::shared_ptr<UI_Prompt_Operate_1> CreatePlayButtonLogic(int64_t adGiftsToday);
// The same with the player's own count (MAIN_PLAYER's base attributes): the main page's button.
std::shared_ptr<UI_Prompt_Operate_1> CreatePlayButtonLogic();
// The prompt's text for that count.
std::string playAdsText(int64_t giftsLeft);

// The host's callback: an advert was watched; MSG_C2MS_GET_AD_GIFT goes to the game server.
void J2ScriptUnity_SendRewardMsg(const std::string& text);

void Script2J_promo_load();
bool Script2J_promo_isLoaded();
void Script2J_promo_reset();

} // namespace app
