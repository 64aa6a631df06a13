#pragma once
// The event-report list (`UI_Notify`): the reports of what other players did to the player, drawn
// once from the report list when the screen is built, each row ("事件", the description, the time
// and the kind's picture) with a go button that leads to the arena, the city war or the revenge
// tab, asks the server to delete the report and closes the list. A row holds a copy of its report
// and the position it was filled from, which it sends while the list is unchanged (equal reports
// cannot be told apart by their fields); after a change it looks the report up again, and a
// report the list no longer holds sends no deletion (logged).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/commonLib/ListPosition.h"
#include "app/models/player/model_notifyManager.h"
#include "app/views/ViewBase.h"
#include "app/views/gameWorld/mainPage/MainPageWidgets.h"

namespace engine::ui {
class ListView;
}

namespace app {

inline constexpr const char* kNotifyLayout = "ui_instance/notify/notify_layer";

// "时间:" and the local date and time, month and day without a leading zero (2015-9-3 08:05:09).
std::string notifyRowTime(int64_t unixSeconds);
// The picture of a report kind: 11039 arena, 11040 city war, 11027 revenge, 0 none.
int notifyIcon(int64_t kind);

class notify_item {
public:
    explicit notify_item(engine::NodePtr row);
    engine::Node* getResourceNode() const { return row_.get(); }
    // Fills the row with the report at `position` (from 1) of the list.
    void update(const notifyRecord& report, int64_t position);
    const notifyRecord& report() const { return report_; }
    void go();

private:
    engine::NodePtr row_;
    notifyRecord report_;
    FilledPosition filled_;
};

class notify_view {
public:
    explicit notify_view(engine::Node* listArea);
    void update(const std::vector<notifyRecord>& reports);
    size_t rowCount() const { return rows_.size(); }
    notify_item* row(size_t i) const { return i < rows_.size() ? rows_[i].get() : nullptr; }

private:
    engine::ui::ListView* list_ = nullptr;
    engine::NodePtr template_;
    std::vector<std::unique_ptr<notify_item>> rows_;
};

class UI_Notify : public ViewBase {
public:
    static std::shared_ptr<UI_Notify> create() { return std::make_shared<UI_Notify>(); }
    UI_Notify();
    std::string_view typeName() const override { return "UI_Notify"; }

    void popOut();
    void updateDisplay();
    // The pop-back, then the screen leaves its layer.
    void close();
    bool isClosing() const { return closing_; }
    notify_view* list() const { return view_.get(); }

private:
    void fitToVisible();

    bool closing_ = false;
    std::unique_ptr<notify_view> view_;
    mainpage::OwnedListeners listeners_;
};

} // namespace app
