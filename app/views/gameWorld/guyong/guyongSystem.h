#pragma once
// The hiring system (`guyongSystem`, the registry's `guyongSystemInstance`): it opens the hiring
// screen on the main page's hire button (("mainpage_popup_buttons2", "guyong_touched"), fired only
// from level 10), closes it, and offers the time and price rules both panels of the screen use.
//
// "Now" is the server's now, taken afresh at every call: the device clock in whole seconds plus
// the time sync's offset. A hireling's price falls by a tenth for every full period of
// HIRE_REDUCE_SEC counted from `reducePriceTime`, down to HIRE_BASE_PRICE; a fresh hire is
// protected until `coolTime`. Each countdown runs in the protection phase while protected, then in
// the price-cut phase, and never shows 00:00:00: a count that runs out starts again at a full
// period less one second.
//
// The screen's sheet "ui_image/guyong/widget" is entered in ResConfig at construction; the screen
// holds one count of it while open (GuyongSheet.h), shared with the rankings screen.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/views/base/OpenScreen.h"
#include "app/views/gameWorld/GameWorldRegistry.h"
#include "app/views/gameWorld/guyong/GuyongSheet.h"

namespace app {

class controler_guyong_system_main_layer;

namespace hire {
// The rules at a given server time `now`.
int64_t hiredSeconds(int64_t gyTime, int64_t now);
bool isProtected(int64_t coolTime, int64_t now);
int64_t protectRemain(int64_t coolTime, int64_t now);
int64_t cutElapsed(int64_t reducePriceTime, int64_t now);
int64_t nextCutRemain(int64_t reducePriceTime, int64_t now);
double currentPrice(int64_t price, int64_t reducePriceTime, int64_t now);

// One countdown: its phase and its count in whole seconds.
struct Countdown {
    enum class Phase { None, Protection, PriceCut, Lowest };
    Phase phase = Phase::None;
    int64_t count = 0;
    // The protection phase while protected, else the price-cut phase.
    static Countdown start(int64_t coolTime, int64_t reducePriceTime, int64_t now);
    // One second off; at 0 or below the count is HIRE_REDUCE_SEC - 1 and the phase price-cut.
    void tick();
};

// "%02d:%02d:%02d" (hours wrap at 24).
std::string clockText(int64_t seconds);
// "%d天%d小时%d分".
std::string durationText(int64_t seconds);
// A bar's per cent of a count over its full length: 100 - floor(count / full x 100), held within 0
// to 100 (a protection that ends more than its full length ahead would give less than 0).
int barPercent(int64_t count, int64_t full);
} // namespace hire

class guyongSystem : public ScreenSystem {
public:
    guyongSystem();
    ~guyongSystem() override;
    static guyongSystem* getInstance();

    // The rules at the server's now.
    static int64_t YGYSec(int64_t gyTime);
    static bool isProtectStateForBGY(int64_t coolTime);
    static int64_t BGY_protectRemainTime(int64_t coolTime);
    static int64_t compute_BGY_yjjSec(int64_t reducePriceTime);
    static int64_t compute_BGY_nextReducePriceRemainSec(int64_t reducePriceTime);
    static double compute_BGY_CurPrice(int64_t price, int64_t reducePriceTime);
    static int64_t now();

    // Pops the screen back; at the animation's end, only while a screen is still recorded, removes
    // it, forgets it and lets its sheet count go.
    void closeGuYongView();
    controler_guyong_system_main_layer* root() const { return open_.isOpen() ? root_.get() : nullptr; }
    bool isClosing() const { return closing_; }

protected:
    void onOpen(const std::string& module, const std::string& event, const Value& payload) override;

private:
    void forgetScreen();

    base::OpenScreen open_;
    std::shared_ptr<controler_guyong_system_main_layer> root_;
    std::optional<GuyongSheetHold> sheet_;
    bool closing_ = false;
};

} // namespace app
