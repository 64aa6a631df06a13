#pragma once
// The smelting screen's rebirth page (`chongsheng_view`, tab 2) and exchange shop
// (`chongzhu_view`, tab 3, with a `sale_item` view per good).
//
// The rebirth page holds one GUID chosen by the picker (even when no record of it is held) and
// sends MSG_C2MS_EQUIPS_RELIVE or MSG_C2MS_HERO_REDUCED with it; either success empties the slot.
//
// The exchange shop reads the market manager's list and counters (it keeps no copy): the eight
// goods with their discount badges and prices, the free refreshes or what the next refresh takes,
// and the countdown to the next free refresh, which asks for the shop again when it runs out. A
// good is known by the list's generation: a buy confirmed after the list was replaced sends
// nothing. A negative time left shows 00:00:00; a free count above the cap shows as at the cap.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/commonLib/Value.h"
#include "app/models/player/model_marketManager.h"
#include "app/views/ViewBase.h"
#include "app/views/gameWorld/mainPage/MainPageWidgets.h"
#include "engine/core/Scheduler.h"

namespace app {

inline constexpr const char* kSaleItemLayout = "ui_instance/ronglian/sale_item";
inline constexpr int64_t kFreeRefreshSeconds = 7200;

class chongsheng_view {
public:
    explicit chongsheng_view(engine::Node* root);
    engine::Node* getResourceNode() const { return root_; }
    void updateWithChoose(const Value& answer);
    void rebirth();
    void update();
    const std::optional<std::string>& chosen() const { return data_; }
    int mode() const { return mode_; }

private:
    engine::Node* root_ = nullptr;
    engine::Node* slot_ = nullptr;
    std::optional<std::string> data_;
    int mode_ = 0;
    mainpage::OwnedListeners listeners_;
};

class sale_item {
public:
    explicit sale_item(engine::NodePtr view);
    engine::Node* view() const { return view_.get(); }
    void update(const RonglianRecord* good);

private:
    engine::NodePtr view_;
};

class chongzhu_view {
public:
    explicit chongzhu_view(engine::Node* root);
    ~chongzhu_view();
    engine::Node* getResourceNode() const { return root_; }
    // Rebuilds from the market manager; true when the countdown is to run.
    bool update();
    void start();
    void stop();
    bool running() const { return timer_ != 0; }
    int64_t timeLeft() const { return time_; }
    // hh:mm:ss, the hours unwrapped.
    static std::string gettime(int64_t seconds);
    // The discounted price: ceil(price x discount / 10).
    static int64_t price(int64_t price, int64_t discount);
    // The buy of good `position` (1 up) of list generation `generation`: sent only while that list
    // stands.
    static void buy(int64_t position, int64_t generation);
    const std::vector<std::unique_ptr<sale_item>>& items() const { return items_; }

private:
    void tick();
    engine::Node* root_ = nullptr;
    std::vector<std::unique_ptr<sale_item>> items_;
    int64_t time_ = 0;
    engine::SchedulerHandle timer_ = 0;
};

} // namespace app
