#pragma once
// The welfare screen (`UI_Fuli`): three tabs over three views, the VIP gift packs
// (`fuli_vip_view`, a `fuli_item` row a VIP level), the two monthly cards (`fuli_monthy_view`) and
// the daily supply (`fuli_buji_view`). It shows the state the VIP and welfare managers keep and
// sends the requests; every rule is the server's, so no button is ever disabled.
//
// Tab 2 is shown only by the monthly-card state's reply (the tap asks for it); tabs 2 and 3 clear
// their red dots (fl_yk, fl_bj) and redraw the tab dots, which follow nothing else while the
// screen stays open. Its sheet "ui_image/fuli/fuli" is entered in ResConfig and loaded when the
// screen is made, and released when the last welfare screen leaves its scene.
#include <memory>
#include <string>
#include <vector>

#include "app/views/ViewBase.h"
#include "app/views/gameWorld/mainPage/MainPageWidgets.h"

namespace engine::ui {
class ScrollView;
}

namespace app {

struct GiftPackRow;

inline constexpr const char* kFuliLayout = "ui_instance/fuli/fuli_layer";
inline constexpr const char* kFuliItemLayout = "ui_instance/fuli/fuli_item";
inline constexpr const char* kFuliRes = "ui_image/fuli/fuli";

// Enters the sheet's resource entry and loads its frames.
void enterFuliResources();

// A gift pack's row: the pack of a VIP level with its prices, icon and bought mark, and a buy
// button that asks the server at once.
class fuli_item {
public:
    fuli_item();
    engine::Node* view() const { return view_.get(); }
    // Level `level`'s pack (null: a level whose pack is missing, an empty row) and its mark.
    void draw(int level, const GiftPackRow* pack, bool bought);
    int level() const { return level_; }
    engine::Node* part(std::string_view name) const;

private:
    engine::NodePtr view_;
    int level_ = 0;
};

// The gift-pack tab: a row per VIP level from 1, rebuilt on tab 1 and on the purchase reply.
class fuli_vip_view {
public:
    explicit fuli_vip_view(engine::Node* place);
    // Removes every row and builds them again; `toTop` scrolls the list to its top.
    void rebuild(bool toTop);
    void show();
    engine::Node* view() const { return place_; }
    engine::ui::ScrollView* list() const { return list_; }
    size_t rowCount() const { return rows_.size(); }
    fuli_item* row(size_t level) const {
        return level >= 1 && level <= rows_.size() ? rows_[level - 1].get() : nullptr;
    }

    // Row i of N stands at kBottom + kRowStep × (H − i), H = max(N, kLeastRows), in a content
    // kRowStep × H + kBottom high: four rows or fewer start at the top of the view.
    static constexpr float kRowStep = 110, kBottom = 10, kLeastRows = 4.5f;
    static float rowY(int level, int levels);
    static float contentHeight(int levels);

private:
    engine::Node* place_ = nullptr;
    engine::ui::ScrollView* list_ = nullptr;
    std::vector<std::unique_ptr<fuli_item>> rows_;
    mainpage::OwnedListeners listeners_;
};

// The monthly-card tab: per card its days left, and a claim button while days are left, else a
// buy button that opens the shop's recharge tab above this screen.
class fuli_monthy_view {
public:
    explicit fuli_monthy_view(engine::Node* place);
    void draw();
    void show();
    engine::Node* view() const { return place_; }
    // The panel of card `type` (1 the monthly card, 2 the premium one).
    engine::Node* panel(int type) const { return type == 1 ? card_ : type == 2 ? pro_ : nullptr; }

private:
    void wire(engine::Node* panel, int type);
    engine::Node* place_ = nullptr;
    engine::Node* card_ = nullptr;
    engine::Node* pro_ = nullptr;
    mainpage::OwnedListeners listeners_;
};

// The supply tab: one claim button, always enabled.
class fuli_buji_view {
public:
    explicit fuli_buji_view(engine::Node* place);
    void show();
    engine::Node* view() const { return place_; }

private:
    engine::Node* place_ = nullptr;
    mainpage::OwnedListeners listeners_;
};

class UI_Fuli : public ViewBase {
public:
    enum Tab { kVip = 1, kMonthly = 2, kBuji = 3 };

    // Enters the resource key, loads the sheet, then builds the screen on tab 1.
    static std::shared_ptr<UI_Fuli> create();
    UI_Fuli();
    std::string_view typeName() const override { return "UI_Fuli"; }

    void popOut();
    void close();
    bool isClosing() const { return closing_; }
    // Shows tab n: 1 the gift list rebuilt at its top, 2 the cards redrawn, 3 the supply; 2 and 3
    // clear their dots first.
    void showTab(int tab);
    int shownTab() const { return tab_; }
    // The tab whose selected frame is on.
    int selectedTab() const { return selected_; }
    fuli_vip_view* vipView() const { return vip_.get(); }
    fuli_monthy_view* monthlyView() const { return monthly_.get(); }
    fuli_buji_view* bujiView() const { return buji_.get(); }
    engine::Node* part(std::string_view name) const;

private:
    void releaseOnExit();
    void fitToVisible();
    void wireTab(const char* name, int tab);
    void selectTab(int tab);
    void drawTabDots();

    int tab_ = kVip;
    int selected_ = kVip;
    bool closing_ = false;
    std::unique_ptr<fuli_vip_view> vip_;
    std::unique_ptr<fuli_monthy_view> monthly_;
    std::unique_ptr<fuli_buji_view> buji_;
    mainpage::OwnedListeners listeners_;
};

} // namespace app
