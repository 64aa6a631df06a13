#pragma once
// The hireling list (`controler_yongjun_list_main_node` over `yongjun_list`, with
// `controler_yongjun_hero_list` over `heroList`): the players that can be hired, ten a page, over
// the endless page view on `PageView_1`. Only the current page holds rows; each row with a hire
// record runs its own countdown, ticking once a second ("保护倒计时:" or "降价倒计时:" and the
// time, the price recomputed; at the floor "已为最低身价" and no more ticks), and a row of a player
// never hired reads "没被雇佣". Both controllers take a page reply only for the current page. A hire
// is checked first (not oneself, not the one already hired) and, after a success, the current page
// is asked again; so is it after a swipe and on the refresh button.
#include <cstdint>
#include <memory>
#include <vector>

#include "app/commonLib/Value.h"
#include "app/views/gameWorld/guyong/guyongSystem.h"
#include "app/views/gameWorld/mainPage/MainPageWidgets.h"
#include "engine/core/Node.h"

namespace app {

class controler_pageView;

class controler_yongjun_hero_list {
public:
    explicit controler_yongjun_hero_list(engine::Node* view);
    ~controler_yongjun_hero_list();
    int getCurPageIdx() const;
    int pageCount() const;
    bool isReady() const { return ready_; }
    // The page reply: stored and drawn when it is for the current page; false otherwise.
    bool onPage(const Value& payload);
    // Rows on the current page.
    std::vector<engine::Node*> rows() const;
    const std::vector<Value>& entries() const { return entries_; }
    controler_pageView* pager() const { return pager_.get(); }
    // The hire button of row `tag` (from 1).
    void hireRow(int tag);

private:
    void drawPage(int dataPage, engine::Node* page);
    engine::Node* listOf(engine::Node* page) const;
    void askCurrentPage() const;

    engine::Node* view_ = nullptr;
    std::unique_ptr<controler_pageView> pager_;
    engine::NodePtr template_;
    std::vector<Value> entries_;
    bool ready_ = false;
    mainpage::OwnedListeners listeners_;
};

class controler_yongjun_list_main_node {
public:
    explicit controler_yongjun_list_main_node(engine::Node* view);
    ~controler_yongjun_list_main_node();
    void setVisible(bool visible);
    int getCurPageIdx() const { return list_ ? list_->getCurPageIdx() : 1; }
    controler_yongjun_hero_list* heroList() const { return list_.get(); }
    engine::Node* getView() const { return view_; }

private:
    engine::Node* view_ = nullptr;
    std::unique_ptr<controler_yongjun_hero_list> list_;
    mainpage::OwnedListeners listeners_;
};

// Whether a hire record carries every field the rows draw.
bool isHireRecord(const Value& record);

} // namespace app
