#pragma once
// The shop screen (`UI_Market`): a VIP header over four tabs, recruit (1), goods (2), recharge (3)
// and VIP (4), each a controller over its panel of the layout. The header shows the VIP level and
// the experience against the next level's threshold (cumulative, measured from 0; "0/0" and a
// full bar at the highest level). The screen redraws the header on a VIP change and the tab on
// show on a purchase reply; it sends nothing itself.
#include <memory>
#include <optional>
#include <string>

#include "app/views/ViewBase.h"
#include "app/views/gameWorld/mainPage/MainPageWidgets.h"

namespace app {

class zhaomu_view;
class market_view;
class charge_view;
class vip_view;

class UI_Market : public ViewBase {
public:
    enum Tab { kRecruit = 1, kGoods = 2, kCharge = 3, kVip = 4 };

    UI_Market();
    ~UI_Market() override;
    std::string_view typeName() const override { return "UI_Market"; }

    // The opening's pop-out; when it ends the guide positions and ("商店", "create").
    void popOut();
    void close();
    bool isClosing() const { return closing_; }

    // A tab index 1 to 4 becomes the tab on show (none keeps it); the tab is shown and redrawn.
    void updateDisplay(std::optional<int64_t> index = std::nullopt);
    void updateButton(int64_t index);
    void updateVIP();
    void updateGuidePos();

    int current() const { return current_; }
    engine::Node* part(std::string_view name) const;
    zhaomu_view* recruit() const { return recruit_.get(); }
    market_view* goods() const { return goods_.get(); }
    charge_view* charge() const { return charge_.get(); }
    vip_view* vip() const { return vip_.get(); }

    // The header's texts for a VIP grade and experience, against the next level's threshold.
    struct Header {
        std::string level, progress;
        float percent = 0;
    };
    static Header headerFor(int64_t grade, int64_t experience);

private:
    void fitToVisible();
    void wire();
    void wireTab(int index);
    void listen();

    int current_ = kRecruit;
    bool closing_ = false;
    std::unique_ptr<zhaomu_view> recruit_;
    std::unique_ptr<market_view> goods_;
    std::unique_ptr<charge_view> charge_;
    std::unique_ptr<vip_view> vip_;
    mainpage::OwnedListeners listeners_;
};

} // namespace app
