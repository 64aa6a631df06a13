#pragma once
// The equipment and hero picker (`UI_Choose`): a popup of two tabs (1 equipment, 2 heroes) whose
// entries the player marks, up to a limit, and whose answer ("choose", "updatedata" at limit 8,
// "updatedataCs" otherwise, {mode = the tab shown, data = the marked GUIDs in list order}) goes to
// the page that opened it. It talks only through the bus and changes no model.
//
// The lists are snapshots of GUIDs taken when a tab or a filter is built (an entry looks its record
// up when it is drawn; one no longer held draws as an empty slot, logged). Every build clears the
// marks; the picks handed in at the opening mark their entries once, in the first build of their
// kind's tab. Pages hold 3 pieces or 4 heroes; a build makes pages 1 and 2, each turn one more.
// An entry counts the marks of its own picker.
//
// Filters: on the hero tab `heroscreen` (("chooseup_ctrl", "updateChoose", {screen})), on the
// equipment tab the bag's `equip_screen` (("backpack_ctrl", "updateScreen", {screen})). The
// equipment groups 1 to 9 narrow the smeltable pieces no team wears (group 0) by slot or quality.
//
// It records the goods sheet's key in ResConfig and keeps the sheet at its close.
#include <memory>
#include <string>
#include <vector>

#include "app/commonLib/Value.h"
#include "app/views/ViewBase.h"
#include "app/views/gameWorld/mainPage/MainPageWidgets.h"

namespace engine::ui {
class PageView;
class CheckBox;
} // namespace engine::ui

namespace app {

class IconBase;
class UI_Choose;

namespace choose {
inline constexpr const char* kTag = "choose";
inline constexpr int kEquipTab = 1, kHeroTab = 2;
inline constexpr int kEquipPerPage = 3, kHeroPerPage = 4;
// The pages a list of n entries takes at k per page: at least 1.
int pageCount(size_t n, int perPage);
// The equipment GUIDs of filter group `screen` (0 to 9; any other value none).
std::vector<std::string> equipGroup(int screen);
// The hero GUIDs of filter group `screen` (0 to 7), highest star first, team members out.
std::vector<std::string> heroGroup(int screen);
// An extra attribute's line: its name, its value x 100 by "%6.2f", then "%".
std::string extraLine(int type, const std::string& attr);
} // namespace choose

// One entry of a page: an equipment piece (`equip_item`) or a hero (`hero_item`).
class choose_item {
public:
    choose_item(UI_Choose& picker, int kind, const engine::Node* templ);
    engine::Node* getResourceNode() const { return node_.get(); }
    // `guid` empty: an empty, hidden slot.
    void update(const std::string& guid, int index, int max, int flag);
    void setTicked(bool ticked);
    bool ticked() const;
    void removeArmature();
    const std::string& guid() const { return guid_; }
    int index() const { return index_; }

private:
    void tap();
    void drawEquip();
    void drawHero();
    engine::Node* part(std::string_view name) const;

    UI_Choose& picker_;
    int kind_;
    engine::NodePtr node_;
    engine::ui::CheckBox* check_ = nullptr;
    std::shared_ptr<IconBase> icon_;
    std::string guid_;
    int index_ = 0, max_ = 0;
};

// One page: a copy of its kind's template with its entries in one row.
class choose_page {
public:
    choose_page(UI_Choose& picker, int kind, const engine::Node* pageTemplate, const engine::Node* itemTemplate);
    engine::NodePtr node() const { return node_; }
    void update(const std::vector<std::string>& list, int page, const std::vector<int>& checks, int max);
    const std::vector<std::unique_ptr<choose_item>>& items() const { return items_; }

private:
    UI_Choose& picker_;
    int kind_;
    engine::NodePtr node_;
    const engine::Node* itemTemplate_;
    std::vector<std::unique_ptr<choose_item>> items_;
};

class UI_Choose : public ViewBase {
public:
    UI_Choose();
    std::string_view typeName() const override { return "UI_Choose"; }

    void setEquipMode(int mode) { mode_ = mode; }
    // The picks of the calling page (their GUIDs) and their kind (1 equipment, 2 heroes).
    void setChoose(std::vector<std::string> guids, int kind);
    // Stores the limit and builds tab 1.
    void setMax(int max);
    void updateDisplay(int tab);
    void updatePage(int page);
    void updateButton(int tab);
    void updateCheck(int index, int value);
    void updateScreen(int screen);
    void updateEquipScreen(int screen);
    int getCountWithChoose() const;
    std::vector<std::string> getChooseData() const;
    // The answer, then the close.
    void confirm();
    void close();
    void removeArmature();
    void popOut();

    int max() const { return max_; }
    int mode() const { return mode_; }
    int displayMode() const { return displayMode_; }
    int page() const { return page_; }
    int maxpage() const { return maxpage_; }
    bool isClosing() const { return closing_; }
    const std::vector<std::string>& rightData() const { return rightData_; }
    const std::vector<int>& checkData() const { return checkData_; }
    size_t builtPages() const { return pages_.size(); }
    choose_page* builtPage(size_t k) const { return k < pages_.size() ? pages_[k].get() : nullptr; }
    engine::Node* part(std::string_view name) const;

private:
    void wire();
    void listen();
    void updateData();
    void clearPages();
    void appendPage(int page);
    // After a filter: the new list, page 1, no marks.
    void rebuild(std::vector<std::string> list, int kind);
    void answer();

    int max_ = 0, mode_ = 0, displayMode_ = choose::kEquipTab;
    std::vector<std::string> choose_;
    int chooseKind_ = 0;
    std::vector<std::string> rightData_, heroData_;
    std::vector<int> checkData_;
    int maxpage_ = 1, page_ = 1;
    std::vector<std::unique_ptr<choose_page>> pages_;
    engine::NodePtr equipPage_, heroPage_, equipItem_, heroItem_;
    engine::ui::PageView* pageView_ = nullptr;
    bool closing_ = false;
    mainpage::OwnedListeners listeners_;
};

} // namespace app
