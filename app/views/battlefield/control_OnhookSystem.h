#pragma once
// The idle battle controller `Control_Onhook` (class control_OnhookSystem): the battle the game
// world plays beneath the main page, one server-computed idle record after another, whenever no
// other battle mode holds the battlefield.
//
// It answers the ("onhook", ...) family: "initialize" builds the bottom bar once with a card per
// open level; "create" starts the idle record waiting in the play queue; "execute_request_msg"
// asks the idle model for the next record; the bar's and the cards' buttons, the model's changes
// and the idle replies arrive as further members of the family. A quick combat whose result the
// link took is not waited for past the reconnect: the day's count in the role data asked again
// tells whether the server fought it, and the guide hears which (its report step then points at
// the idle battle's exit, or its quick-combat step shows again). Outside it listens to the
// campaign entry's ("controler_mainpage_zhanyi1_layer", "zhanyi_touched") (watch: the record
// goes on past its pause point), the switch's ("battlefield", "cut") (hand over: the idle result
// at once), the VIP grade change and the guide's ("newbieguide", "updatapos").
//
// Every record that starts while the battle view is hidden gets a pause point, drawn uniformly
// (inning, then bout of it, then action of that bout) from a seedable random source; the replay
// freezes after that action until the player watches. A record with no record waiting in the
// queue at "create" (no first idle record came) starts nothing: the scheduler is asked for the
// next battle instead.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/views/battlefield/OnhookPopups.h"
#include "engine/core/EventDispatcher.h"

namespace app {

inline constexpr const char* kQuickCombatUsedUpText = "今日战斗次数用尽";
inline constexpr double kIdleEntranceDelaySeconds = 1.0;

class control_OnhookSystem {
public:
    // A whole number drawn uniformly from [lo, hi] (lo <= hi).
    using Draw = std::function<int64_t(int64_t lo, int64_t hi)>;

    control_OnhookSystem();
    ~control_OnhookSystem();
    control_OnhookSystem(const control_OnhookSystem&) = delete;
    control_OnhookSystem& operator=(const control_OnhookSystem&) = delete;

    // The pause-point draw: a seeded generator of its own, or a draw put in its place.
    void seedPauseDraw(uint64_t seed);
    void setPauseDraw(Draw draw) { draw_ = std::move(draw); }

    // Logout: bar and cards forgotten, states back to their start.
    void ResetGame();
    void event_show();
    void event_hide();
    // Sets OnhookLogicState; neither pauses nor resumes the replay.
    void PauseOnhookExecute(int state) { OnhookLogicState = state; }
    // Hides the level list when it is shown.
    void hideLevelList();
    void refreshOnhookUI();
    // The pause point of the record that starts (nothing while the battle view is shown).
    void onhookDataLogicHandle();

    int OnhookLogicState = 0;  // 0 nothing started, 1 running, 2 another battle holds the field
    int OnhookLevelState = -1; // level list: -1 hidden, 1 shown
    OnhookBottomBarPtr UI_Bottom;
    std::map<int64_t, OnhookLevelCardPtr> ShowLevelList;
    OnhookLevelCard* OnhookLevelItem = nullptr;
    int64_t recordVipGrade = 0;

private:
    void initialize();
    void create();
    void infoupdata();
    void dataCut(int64_t key);
    void addLevel(int64_t key);
    void toggleLevelList();
    void closeOnhook();
    void handOver(const std::string& prompt, bool evenWhenOver);
    void watch();
    void vipChanged();
    void createQuickCombat();
    // After a reconnect: a quick combat still awaited given up, its fate told to the guide.
    void afterReconnect();
    void placePopup(engine::NodePtr popup);
    OnhookLevelCardPtr cardOf(int64_t key) const;
    int64_t draw(int64_t lo, int64_t hi);

    // A quick combat sent and its result not in: its payment (0 a day's count, 1 a token) and the
    // day's count used at the send.
    struct QuickAwaited {
        int64_t payment = 0;
        int64_t usedAtSend = 0;
    };
    std::optional<QuickAwaited> quickAwaited_;
    std::vector<engine::ListenerId> listeners_;
    std::mt19937_64 rng_;
    Draw draw_;
};

control_OnhookSystem& Control_Onhook();
bool isOnhookLoaded();
void loadControlOnhook();
void resetControlOnhook();

} // namespace app
