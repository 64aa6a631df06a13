#pragma once
// The activity screen (`UI_Huodong`): two tabs, the daily sign-in grid (`qiandao_view`, one
// `qiandao_item` cell a day of the sign-in reward table) with its sign-in and make-up buttons, and
// the first recharge (`shouchong_view`), a picture and a button to the shop's recharge tab. It
// shows the sign-in state the server reported and sends the two requests; every rule is the
// server's, so both buttons are always enabled and ask nothing.
//
// Its two resource keys (the sheet and the first recharge's picture) are entered in ResConfig and
// the sheet loaded when it is made (create()), and released when the last activity screen leaves
// its scene, so that a second screen stacked over the first keeps its frames.
#include <memory>
#include <string>
#include <vector>

#include "app/views/ViewBase.h"
#include "app/views/gameWorld/mainPage/MainPageWidgets.h"

namespace app {

inline constexpr const char* kHuodongLayout = "ui_instance/huodong2/huodong_layer";
inline constexpr const char* kQiandaoItemLayout = "ui_instance/huodong2/qiandao_item";
inline constexpr const char* kHuodongRes = "ui_image/huodong2/huodong";
inline constexpr const char* kShouchongRes = "ui_image/huodong2/bg_shouchong";

// One day's cell: its root node (the grid holds it) and the parts it fills.
class qiandao_item {
public:
    qiandao_item();
    engine::Node* view() const { return view_.get(); }
    // Day `day` (from 1) with the day's rewards, shaded when collected.
    void draw(int day, bool collected);
    bool shaded() const;
    std::string countText() const;

private:
    engine::NodePtr view_;
};

// The sign-in tab over the layout's "qiandao_view".
class qiandao_view {
public:
    explicit qiandao_view(engine::Node* place);
    // Adds the missing cells, places and fills cells 1 to D, writes both counts.
    void draw();
    engine::Node* view() const { return place_; }
    size_t cellCount() const { return cells_.size(); }
    qiandao_item* cell(size_t day) const { return day >= 1 && day <= cells_.size() ? cells_[day - 1].get() : nullptr; }

    static constexpr int kPerRow = 9;
    static constexpr float kScale = 0.8f, kStep = 90, kLeft = 50, kTop = 320;

private:
    engine::Node* place_ = nullptr;
    engine::Node* grid_ = nullptr;
    std::vector<std::unique_ptr<qiandao_item>> cells_;
};

class UI_Huodong : public ViewBase {
public:
    enum Tab { kQiandao = 1, kShouchong = 2 };

    // Enters the resource keys, loads the sheet, then builds the screen on tab 1.
    static std::shared_ptr<UI_Huodong> create();
    UI_Huodong();
    std::string_view typeName() const override { return "UI_Huodong"; }

    void popOut();
    void close();
    bool isClosing() const { return closing_; }
    // Shows the tab: 1 the sign-in view redrawn, 2 the first recharge.
    void showTab(int tab);
    int shownTab() const { return tab_; }
    qiandao_view* signInView() const { return qiandao_.get(); }
    engine::Node* part(std::string_view name) const;

private:
    void releaseOnExit();
    void fitToVisible();
    void listen();
    void wire();
    void wireTab(const char* name, int tab);
    void selectTab(int tab);
    void firstRecharge();

    int tab_ = kQiandao;
    bool closing_ = false;
    std::unique_ptr<qiandao_view> qiandao_;
    engine::Node* shouchong_ = nullptr;
    mainpage::OwnedListeners listeners_;
};

} // namespace app
