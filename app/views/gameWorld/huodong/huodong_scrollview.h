#pragma once
// The older activity screen's page (`huodong_scrollview`) and its sign-in cell. Page 1 shows the
// sign-in grid, one cell per day of the sign-in table, eight to a row from the top (at least 4.19
// rows high), a day shaded once the sign-ins made reach it, with the counts and the sign-in and
// make-up buttons; pages 2 and 3 hide the controls and leave the grid empty. The buttons send at
// once on every click, checking nothing; the replies' "refreshlist" redraws the shown page.
//
// `huodong_item` (a view whose update only keeps its data) belongs to the family and is never made
// by the page.
#include <memory>
#include <optional>
#include <vector>

#include "app/commonLib/Value.h"
#include "app/public/global_def.h"
#include "app/views/ViewBase.h"
#include "app/views/gameWorld/mainPage/MainPageWidgets.h"
#include "engine/core/Node.h"

namespace engine::ui {
class ScrollView;
}

namespace app {
class IconBase;
}

namespace app::legacy {

inline constexpr const char* kQiandaoCellLayout = "ui_instance/huodong/huodong_qiandao_item";
inline constexpr const char* kHuodongItemLayout = "ui_instance/huodong/huodong_item_node";

// One day's cell over a copy of the template's "main_layout".
class huodong_qiandao_item {
public:
    explicit huodong_qiandao_item(engine::NodePtr node);
    // The first reward of the day's list; an empty list shows no icon and no count (logged).
    void update(int day, const std::vector<RewardEntry>* rewards);
    void setShaded(bool shaded);
    bool shaded() const;
    engine::Node* getResourceNode() const { return node_.get(); }

private:
    engine::Node* part(std::string_view name) const;

    engine::NodePtr node_;
    std::shared_ptr<IconBase> icon_;
};

class huodong_item : public ViewBase {
public:
    huodong_item();
    std::string_view typeName() const override { return "huodong_item"; }
    void update(const Value& data) { data_ = data; }
    const Value& data() const { return data_; }

private:
    Value data_;
};

class huodong_scrollview {
public:
    static constexpr int kPerRow = 8;
    static constexpr float kStep = 110, kOrigin = 10, kLeastRows = 4.19f, kTail = 120;

    explicit huodong_scrollview(engine::Node* node);
    ~huodong_scrollview();
    huodong_scrollview(const huodong_scrollview&) = delete;
    huodong_scrollview& operator=(const huodong_scrollview&) = delete;

    // Shows page `page` (1 to 3); the shown page again changes nothing. None: the sign-in state
    // changed ("refreshlist"), the shown page is redrawn.
    void updateScrollview(std::optional<int> page);

    std::optional<int> page() const { return page_; }
    size_t cellCount() const { return cells_.size(); }
    huodong_qiandao_item* cell(size_t i) const { return i < cells_.size() ? cells_[i].get() : nullptr; }
    engine::ui::ScrollView* grid() const { return grid_; }
    engine::Node* controls() const { return ctrl_; }
    float contentHeight() const { return contentHeight_; }

    // Where day i (from 1) of n sits.
    static engine::Vec2 placeOf(int i, int n);

private:
    void redraw();

    engine::Node* node_;
    engine::ui::ScrollView* grid_ = nullptr;
    engine::Node* ctrl_ = nullptr;
    engine::NodePtr cellTemplate_;
    std::optional<int> page_;
    std::vector<std::unique_ptr<huodong_qiandao_item>> cells_;
    float contentHeight_ = 0;
    mainpage::OwnedListeners listeners_;
};

} // namespace app::legacy
