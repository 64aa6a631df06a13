#pragma once
// The hero upgrade screen's hero list (`wujiangup_listview`) with its rows
// (`wujiangup_listitem`) and the screen's portrait panel (`wujiang_panel`). The list shows the
// owned heroes (or a filter value's group) sorted, then with each team member moved to the front
// walking first to last; rows stand 110 apart from the top of the content. Rows and the panel hold
// GUIDs and look their hero up at each redraw; a hero no longer held leaves its row or the panel
// as drawn, logged.
#include <memory>
#include <string>
#include <vector>

#include "app/views/gameWorld/mainPage/MainPageWidgets.h"
#include "engine/core/Node.h"

namespace engine::ui {
class ScrollView;
}

namespace app {

class hero;
class IconBase;

namespace wujiangup {
inline constexpr const char* kTag = "wujiangup";
inline constexpr float kRowStep = 110;
inline constexpr float kShortListTop = 297; // 2.7 rows: a list of 3 or fewer starts at the top
// Sorted heroes with each team member taken out and put first, walking first to last.
std::vector<hero*> membersToFront(std::vector<hero*> sorted);
// The y of row k (from 0) of n rows, from the bottom of the content.
float rowY(size_t k, size_t n);
} // namespace wujiangup

class wujiangup_listitem {
public:
    // `rowTemplate`: the row layout's "main_layout", copied.
    explicit wujiangup_listitem(const engine::Node* rowTemplate);
    void update(const std::string& guid);
    void isChoose(bool on);
    void isInTeam(bool on);
    const std::string& guid() const { return guid_; }
    engine::Node* getResourceNode() const { return node_.get(); }
    bool chosen() const;

private:
    engine::Node* part(std::string_view name) const;
    engine::NodePtr node_;
    std::string guid_;
    std::shared_ptr<IconBase> icon_;
};

class wujiangup_listview {
public:
    // `root`: the list's node ("ProjectNode_1"), which holds "ScrollView_1".
    explicit wujiangup_listview(engine::Node* root);
    ~wujiangup_listview();
    // With `reload` the full list is taken afresh; then every row is rebuilt.
    void update(bool reload);
    // A filter value 0 to 7 (anything else changes nothing, logged).
    void updateScreen(int value);
    // Redraws each row for its hero, order kept, highlights cleared.
    void updateList();
    void updateChoose(const std::string& guid);

    size_t rowCount() const { return rows_.size(); }
    wujiangup_listitem* row(size_t k) const { return k < rows_.size() ? rows_[k].get() : nullptr; }
    const std::vector<std::string>& shown() const { return shown_; }
    int screen() const { return screen_; }
    engine::ui::ScrollView* scroll() const { return scroll_; }

private:
    void rebuild();
    engine::Node* root_;
    engine::ui::ScrollView* scroll_ = nullptr;
    engine::NodePtr rowTemplate_;
    std::vector<std::string> shown_;
    std::vector<std::unique_ptr<wujiangup_listitem>> rows_;
    int screen_ = 0;
    mainpage::OwnedListeners listeners_;
};

class wujiang_panel {
public:
    explicit wujiang_panel(engine::Node* root);
    ~wujiang_panel();
    void setHero(const std::string& guid) { guid_ = guid; }
    // Redraws for its hero.
    void updateDisplay();
    const std::string& guid() const { return guid_; }

private:
    engine::Node* root_;
    std::string guid_;
    mainpage::OwnedListeners listeners_;
};

} // namespace app
