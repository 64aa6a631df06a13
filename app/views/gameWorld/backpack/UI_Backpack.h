#pragma once
// The bag screen (`UI_Backpack`): the player's equipment, items and artifact fragments in three
// tabs, each a page view with a fixed grid per page, built one page ahead of the furthest page
// reached. It changes no state but the order of the equipment manager's lists, which its sorts
// leave behind; every change is a request, and it redraws on the replies' events.
//
// Mode 1 sorts the manager's equipment list in place (quality, level, strengthen level, template
// id, all descending; worn pieces first, in that order); a filter shows a sorted copy of one
// category without moving worn pieces, until a tab is filled again. Mode 3 sorts the fragments by
// count and moves those above their tile_num to the front. The filtered copy holds GUIDs, so a
// list reply while the bag is open leaves no freed record on show.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/views/ViewBase.h"
#include "app/views/gameWorld/backpack/backpack_pages.h"
#include "app/views/gameWorld/mainPage/MainPageWidgets.h"

namespace engine::ui {
class PageView;
}

namespace app {

inline constexpr const char* kBackpackLayout = "ui_instance/backpack/backpack_layer";
inline constexpr const char* kBackpackGoodsRes = "ui_image/goods/goods";

class UI_Backpack : public ViewBase {
public:
    enum Mode { kEquip = 1, kGoods = 2, kFragment = 3 };
    static constexpr int kEquipPageSize = 21, kGoodsPageSize = 21, kFragmentPageSize = 8;

    UI_Backpack();
    std::string_view typeName() const override { return "UI_Backpack"; }

    // The opening: pop-out, then guide positions and the "create" reaction.
    void popOut();
    void close();
    bool isClosing() const { return closing_; }

    // Fills the tab of the mode from page 1 (drops the filter).
    void fill(Mode mode);
    // The equipment filter of a code 0 to 10; any other code is ignored (logged).
    void applyFilter(int code);
    // The page view reported page `page` (from 1), clamped to the last page.
    void onPageTurned(int page);

    Mode mode() const { return mode_; }
    int currentPage() const { return currentPage_; }
    int lastPage() const { return lastPage_; }
    bool filtered() const { return filter_.has_value(); }
    size_t builtPages() const { return pages_.size(); }
    backpack_page* page(int p) const {
        return p >= 1 && size_t(p) <= pages_.size() ? pages_[size_t(p - 1)].get() : nullptr;
    }
    engine::ui::PageView* pageView() const { return pageView_; }
    engine::Node* part(std::string_view name) const;
    // The equipment list on show (the manager's list or the filtered copy), in order.
    std::vector<equipment*> shownEquips() const;

    // The two sorts, in place on the managers' lists.
    static void sortEquipment(std::vector<std::unique_ptr<equipment>>& list);
    static void sortFilter(std::vector<equipment*>& list);
    static void sortFragments(std::vector<EquipFragment>& list);

private:
    void fitToVisible();
    void wire();
    void wireTab(const char* name, Mode mode, const char* reaction);
    void selectTab(Mode mode);
    void listen();
    size_t listSize() const;
    int pageSize() const;
    void buildPage(int p);
    void updatePage(backpack_page& pg, int p);
    void settle(int p);
    void redrawCurrent();
    void refit();
    void writeCapacity();
    void drawFragmentDot();
    void publishGuides();
    // The artifact tab's first combine button, under its key once the tab is drawn.
    void publishFragmentGuide();
    void expand();
    void smelt();

    Mode mode_ = kEquip;
    int currentPage_ = 1;
    int lastPage_ = 1;
    std::optional<std::vector<std::string>> filter_;
    std::vector<std::unique_ptr<backpack_page>> pages_;
    BagTemplates templates_;
    engine::ui::PageView* pageView_ = nullptr;
    bool closing_ = false;
    mainpage::OwnedListeners listeners_;
};

} // namespace app
