/*
 * Builds the activity screen and fills it from the sign-in counts held by the player model.
 * create() enters the resource records and loads the sheet before it constructs the screen,
 * because the constructor already draws the sign-in grid from them. The sign-in and make-up
 * buttons only send a request; the grid changes when a "refreshlist" event makes showTab() run
 * again for the tab on show. The exit button, the "close" event and the recharge button all lead
 * to close(), and leaving the scene runs the handler that may release the shared resources.
 */
#include "app/views/gameWorld/huodong2/UI_Huodong.h"

#include <algorithm>

#include "app/commonLib/GlobalEvent.h"
#include "app/commonLib/GlobalTouchControl.h"
#include "app/commonLib/resReleaseLogicByFile.h"
#include "app/config/ResFrameConfig.h"
#include "app/models/player/model_user.h"
#include "app/net/MissionRequests.h"
#include "app/public/qiandaoConfig.h"
#include "app/tools/AudioManager.h"
#include "app/views/UI_Manager.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/base/PopupScreen.h"
#include "app/views/gameWorld/huodong2/RewardIcon.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace app {

namespace {

constexpr const char* kOwner = "UI_Huodong";
constexpr const char* kTag = "huodong";

model_qiandaoManager& signIns() {
    return MAIN_PLAYER().qiandaoManager;
}

// Runs for each screen made and writes the same two records again, so a key released with an
// earlier screen is entered anew. Only the sheet is loaded here, from
// "ui_image/huodong2/huodong.plist"; the picture is just entered in ResConfig.
void enterResources() {
    ResRecord sheet;
    sheet.restype = "plist";
    sheet.respath = "ui_image/huodong2/";
    sheet.res = {"huodong"};
    ResConfig()[kHuodongRes] = sheet;
    ResRecord picture;
    picture.restype = "jpg";
    picture.respath = "ui_image/huodong2/";
    picture.res = {"bg_shouchong"};
    ResConfig()[kShouchongRes] = picture;
    GLOBAL_SPRITE_FRAMES_CACHE()->addSpriteFramesWithFile(std::string(kHuodongRes) + ".plist");
}

} // namespace

// ---------------------------------------------------------------- a day's cell

qiandao_item::qiandao_item() : view_(loadLayoutNode(kQiandaoItemLayout)) {
    if (!view_)
        view_ = std::make_shared<engine::Node>(); // logged by the loader; the grid keeps its count
}

// Shows the first reward of the day only, even when the day's entry lists several. Both branches
// write the icon and the count, because the same cell is drawn again on every refresh and must not
// depend on what it showed before.
void qiandao_item::draw(int day, bool collected) {
    engine::Node* holder = base::need(view_.get(), "Panel_icon", kOwner);
    const QiandaoDay* rewards = Get_QiandaoDrop(day);
    if (!rewards || rewards->empty()) {
        engine::logWarn(kTag, "sign-in day ", day, " has no reward entry; its cell is left empty");
        huodong::putIcon(holder, nullptr);
        base::setText(base::need(view_.get(), "Text_num", kOwner), "");
    } else {
        const RewardEntry& first = rewards->front();
        huodong::putIcon(holder, UIManager::CreateDropOutFrame(first.obj_type, first.obj_id));
        base::setText(base::need(view_.get(), "Text_num", kOwner), "x" + std::to_string(first.obj_num));
    }
    // Set in both directions, so a cell shaded earlier is uncovered again when the count of
    // sign-ins drops.
    base::setVisible(base::need(view_.get(), "Image_shade", kOwner), collected);
}

bool qiandao_item::shaded() const {
    engine::Node* shade = view_->findByName("Image_shade");
    return shade && shade->isVisible();
}

std::string qiandao_item::countText() const {
    auto* t = view_->findByNameAs<engine::ui::Text>("Text_num");
    return t ? t->getString() : "";
}

// ---------------------------------------------------------------- the sign-in tab

qiandao_view::qiandao_view(engine::Node* place) : place_(place) {
    grid_ = base::need(place_, "Panel_grid", kOwner);
}

// Creates the cells that are lacking, then places and fills cells 1 to `days`. With an empty table
// no cell is touched and only the two counts are written.
void qiandao_view::draw() {
    const int days = Get_QiandaoNum();
    // Cells only grow: a shorter table pushed while the screen lives leaves the extra cells as
    // they were drawn.
    while (cells_.size() < size_t(std::max(days, 0))) {
        auto cell = std::make_unique<qiandao_item>();
        // The cell already owns this node through view_, so the grid is given a pointer that
        // shares that ownership. A new shared_ptr built from the raw pointer would count
        // separately and delete the node twice.
        if (grid_)
            grid_->addChild(cell->view()->shared_from_this());
        cells_.push_back(std::move(cell));
    }
    // The shade follows the number of sign-ins and not the calendar: with 3 made, cells 1 to 3 are
    // shaded, whichever days they were made on.
    const int64_t made = signIns().leiji;
    for (int n = 1; n <= days; ++n) {
        qiandao_item& cell = *cells_[size_t(n - 1)];
        // Days count from 1 but columns and rows from 0, hence n - 1. Day 9 gets column 8 of row
        // 0, at x = 50 + 8 * 90 = 770 and y = 320; day 10 wraps to column 0 of row 1, at x = 50
        // and y = 230.
        const int col = (n - 1) % kPerRow, row = (n - 1) / kPerRow;
        cell.view()->setScale(kScale);
        cell.view()->setPosition(kLeft + float(col) * kStep, kTop - float(row) * kStep);
        cell.draw(n, n <= made);
    }
    base::setText(base::need(place_, "Text_leiji", kOwner), "已签到次数:" + std::to_string(made));
    base::setText(base::need(place_, "Text_kebuqian", kOwner), std::to_string(signIns().kebuqian));
}

// ---------------------------------------------------------------- the screen

std::shared_ptr<UI_Huodong> UI_Huodong::create() {
    enterResources();
    return std::make_shared<UI_Huodong>();
}

UI_Huodong::UI_Huodong() : ViewBase("UI_Huodong", kHuodongLayout) {
    listen();
    releaseOnExit();
    engine::Node* root = getResourceNode();
    // qiandao_ stays null when the layout lacks this node, which is why showTab() tests it before
    // use.
    if (engine::Node* place = base::need(root, "qiandao_view", kOwner))
        qiandao_ = std::make_unique<qiandao_view>(place);
    shouchong_ = base::need(root, "shouchong_view", kOwner);
    wire();
    // selectTab() marks the tab button and showTab() switches the content; neither calls the
    // other, so both are needed here and in a tab's tap handler.
    selectTab(kQiandao);
    fitToVisible();
    showTab(kQiandao);
}

engine::Node* UI_Huodong::part(std::string_view name) const {
    return base::need(getResourceNode(), name, kOwner);
}

void UI_Huodong::fitToVisible() {
    base::fitPopupToVisible(*this, getResourceNode());
}

// A refresh passes the current tab_ back to showTab(), so it never moves the player to another
// tab. While the recharge tab is on show the grid is not redrawn; it catches up when the sign-in
// tab is next shown.
void UI_Huodong::listen() {
    listeners_.set(createGlobalEventListenerWithConfig({
        mainpage::on("huodong_ctrl", "refreshlist", [this](engine::EventCustom&) { showTab(tab_); }),
        mainpage::on("huodong_ctrl", "close", [this](engine::EventCustom&) { close(); }),
    }));
    listeners_.removeOnExit(this);
}

void UI_Huodong::wire() {
    engine::Node* root = getResourceNode();
    wireTab("tab_1", kQiandao);
    wireTab("tab_2", kShouchong);
    base::bindButton(root, "button_exit", kOwner, [this](engine::ui::Widget*) {
        AudioManager::playButton();
        close();
    });
    // Neither looks at the counts: the server decides and refuses with a code.
    base::bindButton(root, "button_qiandao", kOwner, [](engine::ui::Widget*) {
        AudioManager::playButton();
        sendQiandao();
    });
    base::bindButton(root, "button_buqian", kOwner, [](engine::ui::Widget*) {
        AudioManager::playButton();
        sendBuqian();
    });
    base::bindButton(root, "button_chongzhi", kOwner, [this](engine::ui::Widget*) { firstRecharge(); });
}

void UI_Huodong::wireTab(const char* name, int tab) {
    // `tab` is captured by value because the handler runs long after this call has returned.
    base::bindTab(getResourceNode(), name, kOwner, closing_, [this, tab] {
        selectTab(tab);
        showTab(tab);
    });
}

// Compares each tab's number with the chosen one, so the mark goes on for one tab and off for the
// other in the same pass.
void UI_Huodong::selectTab(int tab) {
    const std::pair<const char*, int> tabs[] = {{"tab_1", kQiandao}, {"tab_2", kShouchong}};
    for (const auto& [name, t] : tabs)
        base::setVisible(base::need(part(name), "Image_select", kOwner), t == tab);
}

// An unknown number is refused before tab_ is written, so tab_ holds only 1 or 2 and can be reused
// by a later refresh.
void UI_Huodong::showTab(int tab) {
    if (tab != kQiandao && tab != kShouchong) {
        engine::logWarn(kTag, "activity tab ", tab, " does not exist; tab ", tab_, " stays");
        return;
    }
    tab_ = tab;
    base::setVisible(shouchong_, tab == kShouchong);
    if (qiandao_) {
        base::setVisible(qiandao_->view(), tab == kQiandao);
        if (tab == kQiandao)
            qiandao_->draw();
    }
}

// The shop opens on its recharge tab; this screen closes beneath it.
void UI_Huodong::firstRecharge() {
    AudioManager::playButton();
    dispatchGlobaleEvent("mainpage_popup_buttons2", "shangcheng_touched", Value::record({{"index", Value(3)}}));
    // Sent over the bus instead of calling close(), so each activity screen still listening
    // closes, also one stacked beneath this one.
    dispatchGlobaleEvent("huodong_ctrl", "close");
}

void UI_Huodong::popOut() {
    base::popOutBody(getResourceNode());
}

void UI_Huodong::close() {
    base::closeOnce(closing_, *this, getResourceNode());
}

// The last activity screen out releases the sheet and the picture.
void UI_Huodong::releaseOnExit() {
    // anotherRunning() looks only at running siblings under the same parent and skips this screen
    // itself. A screen without a parent counts as the last one, and both keys are then released.
    addNodeEventHandler([this](engine::NodeEvent e) {
        if (e == engine::NodeEvent::Exit && !huodong::anotherRunning<UI_Huodong>(this))
            release_res(std::vector<std::string>{kHuodongRes, kShouchongRes});
    });
}

} // namespace app
