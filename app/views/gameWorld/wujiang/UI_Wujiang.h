#pragma once
// The hero collection screen (`UI_Wujiang`): the player's heroes, fragments and the atlas of every
// hero on three tabs, each list on the pages of a page view (4, 8 and 8 a page), narrowed by the
// hero filter dialog; from it the view buttons lead on to the hero upgrade screen (which closes
// it), the atlas dialog, merging and decomposing, and the shop's recruit tab.
//
// It keeps GUIDs (heroes) and template ids (fragments, atlas), never a record's address, so a
// record the manager replaced or dropped is looked up afresh at each fill. Pages are built one
// ahead of the one shown; a filter or a tab build removes them all. It closes at once, without
// the pop-back, and its listeners go with its node; it loads no sheet of its own.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/views/ViewBase.h"
#include "app/views/gameWorld/mainPage/MainPageWidgets.h"
#include "app/views/gameWorld/wujiang/wujiang_pages.h"

namespace engine::ui {
class PageView;
}

namespace app {

class hero;

class UI_Wujiang : public ViewBase {
public:
    enum Tab { kHeroes = 1, kFragments = 2, kAtlas = 3 };

    UI_Wujiang();
    std::string_view typeName() const override { return "UI_Wujiang"; }

    void popOut();
    // Leaves the scene at once.
    void close();
    // Builds a tab: the full list, page 1 (and 2).
    void updateDisplay(int index);
    // The paging step: the label, and the next page built when it is missing.
    void updatePage(int page = 1);
    // A filter value 0 to 7 (anything else changes nothing, logged).
    void updateScreen(int value);
    // After an accepted merge or decompose (fragments tab only).
    void refreshFragments();

    int displayMode() const { return displayMode_; }
    std::optional<int> screen() const { return screen_; }
    int page() const { return page_; }
    int maxpage() const { return maxpage_; }
    size_t pageCount() const { return pages_.size(); }
    wujiang_page* pageAt(size_t k) const { return k < pages_.size() ? pages_[k].get() : nullptr; }
    const std::vector<std::string>& heroGuids() const { return guids_; }
    const std::vector<int>& ids() const { return ids_; }
    engine::ui::PageView* pageView() const { return pageView_; }
    engine::Node* part(std::string_view name) const;

    static int pageSize(int tab);
    // Team members first, each group in its order.
    static std::vector<hero*> inTeamFirst(std::vector<hero*> list);
    // The heroes, fragments or atlas list of a filter value (none for a value out of 0 to 7).
    static std::optional<std::vector<std::string>> heroesOf(int value);
    static std::optional<std::vector<int>> fragmentsOf(int value);
    static std::optional<std::vector<int>> atlasOf(int value);

private:
    void fitToVisible();
    void listen();
    void wire();
    void wireTab(const char* name, int tab);
    void selectTab(int tab);
    void clearPages();
    void setMaxpage();
    size_t listSize() const;
    void appendPage(int page);
    wujiang_page* fill(wujiang_page& p, int page);

    int displayMode_ = kHeroes;
    std::optional<int> screen_;
    int page_ = 1;
    int maxpage_ = 1;
    std::vector<std::string> guids_; // tab 1
    std::vector<int> ids_;           // tabs 2 and 3
    std::vector<std::unique_ptr<wujiang_page>> pages_;
    std::array<engine::NodePtr, 3> pageTemplates_;
    engine::ui::PageView* pageView_ = nullptr;
    bool closing_ = false;
    mainpage::OwnedListeners listeners_;
};

} // namespace app
