/*
 * Shows one of three collections (heroes, fragments, atlas) as pages that are built only as the
 * player nears them. A tab or filter choice drops the pages, reads a fresh list of keys from the
 * hero manager, works out the page count and builds page 1; updatePage() then sets the label and
 * builds the following page. Heroes are kept in guids_ and the other two in ids_, with
 * displayMode_ deciding which one counts. Page numbers start at 1 here, while the page view and
 * pages_ count from 0. Filter and merge results arrive as global events, so the dialogs that cause
 * them need no pointer to this screen.
 */
#include "app/views/gameWorld/wujiang/UI_Wujiang.h"

#include <algorithm>

#include "app/commonLib/GlobalEvent.h"
#include "app/commonLib/GlobalTouchControl.h"
#include "app/models/player/model_user.h"
#include "app/tools/AudioManager.h"
#include "app/views/UI_Manager.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/base/PopupScreen.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/PageView.h"

namespace app {

namespace {

constexpr const char* kOwner = "UI_Wujiang";
constexpr const char* kTab0 = "ui_image/common/image/tab_0";
constexpr const char* kTab1 = "ui_image/common/image/tab_1";
// In tab order: tab t uses entry t - 1, here and in pageTemplates_.
constexpr const char* kPageLayouts[3] = {"ui_instance/wujiang/wujiang_wujiang", "ui_instance/wujiang/wujiang_fragment",
                                         "ui_instance/wujiang/wujiang_atlas"};

model_heroManager& heroes() {
    return MAIN_PLAYER().getHeroManager();
}

std::vector<std::string> guidsOf(const std::vector<hero*>& list) {
    std::vector<std::string> out;
    out.reserve(list.size());
    for (const hero* h : list)
        out.push_back(h->getGUID());
    return out;
}

template <typename T> std::vector<int> idsOf(const std::vector<T*>& list) {
    std::vector<int> out;
    out.reserve(list.size());
    for (const T* e : list)
        out.push_back(int(e->id));
    return out;
}

// The fragments in the manager's own order, used while no filter has been applied; fragmentsOf(0)
// asks the manager for its unfiltered list instead.
std::vector<int> managerFragments() {
    std::vector<int> out;
    for (const FragmentEntry& f : heroes().fragments)
        out.push_back(f.id);
    return out;
}

} // namespace

int UI_Wujiang::pageSize(int tab) {
    return tab == kHeroes      ? wujiang::kHeroPageSize
           : tab == kFragments ? wujiang::kFragmentPageSize
                               : wujiang::kAtlasPageSize;
}

// Takes the list by value, so the reordering stays in this copy. For A, B(team), C, D(team) the
// result is B, D, A, C.
std::vector<hero*> UI_Wujiang::inTeamFirst(std::vector<hero*> list) {
    std::stable_partition(list.begin(), list.end(), [](const hero* h) { return h->isInTeam(); });
    return list;
}

// The eight cases must stay in step with the range test in updateScreen(), which dereferences the
// result without checking it. The same holds for fragmentsOf() and atlasOf().
std::optional<std::vector<std::string>> UI_Wujiang::heroesOf(int value) {
    const model_heroManager& m = heroes();
    switch (value) {
    case 0:
        return guidsOf(inTeamFirst(m.getHerosQuan()));
    case 1:
        return guidsOf(inTeamFirst(m.getHerosWei()));
    case 2:
        return guidsOf(inTeamFirst(m.getHerosShu()));
    case 3:
        return guidsOf(inTeamFirst(m.getHerosWu()));
    case 4:
        return guidsOf(inTeamFirst(m.getHerosQun()));
    case 5:
        return guidsOf(inTeamFirst(m.getHerosFu()));
    case 6:
        return guidsOf(inTeamFirst(m.getHerosMing()));
    case 7:
        return guidsOf(inTeamFirst(m.getHerosShen()));
    default:
        return std::nullopt;
    }
}

std::optional<std::vector<int>> UI_Wujiang::fragmentsOf(int value) {
    const model_heroManager& m = heroes();
    switch (value) {
    case 0:
        return idsOf(m.getFragmentsQuan());
    case 1:
        return idsOf(m.getFragmentsWei());
    case 2:
        return idsOf(m.getFragmentsShu());
    case 3:
        return idsOf(m.getFragmentsWu());
    case 4:
        return idsOf(m.getFragmentsQun());
    case 5:
        return idsOf(m.getFragmentsFu());
    case 6:
        return idsOf(m.getFragmentsMing());
    case 7:
        return idsOf(m.getFragmentsShen());
    default:
        return std::nullopt;
    }
}

std::optional<std::vector<int>> UI_Wujiang::atlasOf(int value) {
    const model_heroManager& m = heroes();
    switch (value) {
    case 0:
        return idsOf(m.getAtlasQuan());
    case 1:
        return idsOf(m.getAtlasWei());
    case 2:
        return idsOf(m.getAtlasShu());
    case 3:
        return idsOf(m.getAtlasWu());
    case 4:
        return idsOf(m.getAtlasQun());
    case 5:
        return idsOf(m.getAtlasFu());
    case 6:
        return idsOf(m.getAtlasMing());
    case 7:
        return idsOf(m.getAtlasShen());
    default:
        return std::nullopt;
    }
}

UI_Wujiang::UI_Wujiang() : ViewBase("UI_Wujiang", "ui_instance/wujiang/wujiang_layer") {
    fitToVisible();
    listen();
    wire();
    selectTab(kHeroes);
    // The templates must exist before updateDisplay() below, because its first appendPage()
    // already takes one. A layout without its panel gets an empty node, so the pointer handed to a
    // page is not null on that account.
    for (size_t k = 0; k < pageTemplates_.size(); ++k) {
        engine::NodePtr root = loadLayoutNode(kPageLayouts[k]);
        engine::Node* main = root ? root->getChildByName("main_layout") : nullptr;
        if (!main)
            engine::logError(wujiang::kTag, kPageLayouts[k], " has no main_layout: its pages are empty nodes");
        pageTemplates_[k] = main ? main->clone() : engine::Node::create();
    }
    updateDisplay(kHeroes);
}

engine::Node* UI_Wujiang::part(std::string_view name) const {
    return base::need(getResourceNode(), name, kOwner);
}

void UI_Wujiang::fitToVisible() {
    base::fitPopupToVisible(*this, getResourceNode());
}

void UI_Wujiang::listen() {
    listeners_.set(createGlobalEventListenerWithConfig({
        mainpage::on("wujiang_ctrl", "updateScreen",
                     [this](engine::EventCustom& e) {
                         // A missing or non-numeric value becomes -1, which updateScreen() rejects
                         // with a log line.
                         const Value v = usedata(e).get("screen");
                         updateScreen(v.isNumber() ? int(v.asInt()) : -1);
                     }),
        mainpage::on("wujiangup_ctrl", "open", [this](engine::EventCustom&) { close(); }),
        mainpage::on(kHeroManagerModule, "hecheng", [this](engine::EventCustom&) { refreshFragments(); }),
        mainpage::on(kHeroManagerModule, "fenjie", [this](engine::EventCustom&) { refreshFragments(); }),
    }));
    listeners_.removeOnExit(this);
}

void UI_Wujiang::wire() {
    engine::Node* root = getResourceNode();
    base::bindButton(root, "button_exit", kOwner, [this](engine::ui::Widget*) {
        AudioManager::playButton();
        close();
    });
    // The frame's own "guide", a child of its panel: the hero icons below it have one each.
    engine::Node* guide = base::needPath(root, {"main_layout", "guide"}, kOwner);
    base::bindButton(guide, "Button_1_0", kOwner, [](engine::ui::Widget*) {
        AudioManager::playButton();
        UIManager::createWujiangScreenDialog();
    });
    // Nothing after close() touches the view, which may be destroyed once it has left the scene;
    // the event goes out through a free function.
    base::bindButton(guide, "Button_1", kOwner, [this](engine::ui::Widget*) {
        AudioManager::playButton();
        close();
        dispatchGlobaleEvent("mainpage_popup_buttons2", "shangcheng_touched");
    });
    wireTab("tab_wujiang", kHeroes);
    wireTab("tab_suipian", kFragments);
    wireTab("tab_tujian", kAtlas);
    pageView_ = base::needAs<engine::ui::PageView>(guide, "pageview", kOwner);
    // Fires when the page view turns; its zero-based index becomes the one-based page number.
    if (pageView_)
        pageView_->addEventListener([this](engine::ui::Widget*, engine::ui::PageView::EventType) {
            updatePage(int(pageView_->getCurPageIndex()) + 1);
        });
}

void UI_Wujiang::wireTab(const char* name, int tab) {
    base::bindTab(getResourceNode(), name, kOwner, closing_, [this, tab] {
        selectTab(tab);
        updateDisplay(tab);
    });
}

// Only repaints the three tab images; the list itself changes in updateDisplay().
void UI_Wujiang::selectTab(int tab) {
    const std::pair<const char*, int> tabs[] = {
        {"tab_wujiang", kHeroes}, {"tab_suipian", kFragments}, {"tab_tujian", kAtlas}};
    for (const auto& [name, t] : tabs)
        if (auto* image = dynamic_cast<engine::ui::ImageView*>(part(name)))
            image->loadTexture(t == tab ? kTab1 : kTab0, engine::TextureResType::PLIST);
}

// The page nodes and the objects behind them go together, so that pages_[k] keeps matching page k
// of the view.
void UI_Wujiang::clearPages() {
    if (pageView_)
        pageView_->removeAllPages();
    pages_.clear();
}

size_t UI_Wujiang::listSize() const {
    return displayMode_ == kHeroes ? guids_.size() : ids_.size();
}

// Rounds up, with at least one page so that an empty list still shows 1/1. Nine heroes at 4 a page
// give (9 + 3) / 4 = 3.
void UI_Wujiang::setMaxpage() {
    const size_t size = size_t(pageSize(displayMode_));
    maxpage_ = std::max(1, int((listSize() + size - 1) / size));
}

wujiang_page* UI_Wujiang::fill(wujiang_page& p, int page) {
    p.update(guids_, ids_, page);
    return &p;
}

// The page number must be pages_.size() + 1: the new page goes to the end of both the view and
// pages_, whatever number it was filled for.
void UI_Wujiang::appendPage(int page) {
    auto p = std::make_unique<wujiang_page>(displayMode_, pageTemplates_[size_t(displayMode_ - 1)].get());
    fill(*p, page);
    if (pageView_)
        pageView_->addPage(p->node());
    pages_.push_back(std::move(p));
}

void UI_Wujiang::updateDisplay(int index) {
    // Tested before anything is cleared, so a bad index leaves the current tab whole. It also
    // keeps the template index in appendPage() within 0 to 2.
    if (index < kHeroes || index > kAtlas) {
        engine::logWarn(wujiang::kTag, "collection tab ", index, " does not exist; tab ", displayMode_, " stays");
        return;
    }
    clearPages();
    displayMode_ = index;
    guids_.clear();
    ids_.clear();
    if (index == kHeroes)
        guids_ = *heroesOf(0);
    else if (index == kFragments)
        ids_ = managerFragments();
    else
        ids_ = *atlasOf(0);
    setMaxpage();
    appendPage(1);
    updatePage(1);
}

// Keeps one page built ahead. With three pages, opening builds 1 and 2, turning to 2 builds 3, and
// turning to 3 or back to 1 builds nothing.
void UI_Wujiang::updatePage(int page) {
    page_ = page;
    base::setText(base::need(getResourceNode(), "page", kOwner),
                  "页数:" + std::to_string(page_) + "/" + std::to_string(maxpage_));
    if (maxpage_ > page_ && pages_.size() < size_t(page_ + 1))
        appendPage(page_ + 1);
}

void UI_Wujiang::updateScreen(int value) {
    if (value < 0 || value > 7) {
        engine::logWarn(wujiang::kTag, "filter value ", value, " is not 0 to 7: the collection stays as it is");
        return;
    }
    // Stored only after the range test, which lets refreshFragments() dereference
    // fragmentsOf(*screen_) without a check.
    screen_ = value;
    clearPages();
    guids_.clear();
    ids_.clear();
    if (displayMode_ == kHeroes)
        guids_ = *heroesOf(value);
    else if (displayMode_ == kFragments)
        ids_ = *fragmentsOf(value);
    else
        ids_ = *atlasOf(value);
    setMaxpage();
    appendPage(1);
    // Brings the view back to the first page, since the player may have been further on when the
    // filter was chosen.
    if (pageView_)
        pageView_->scrollToPage(0, 0);
    updatePage(1);
}

// Rereads the list but keeps the player's place as far as the new length allows. With 17 fragments
// at 8 a page and page 3 shown, dropping to 16 leaves two pages: page_ becomes 2, the third page
// is removed and page 2 is filled again.
void UI_Wujiang::refreshFragments() {
    if (displayMode_ != kFragments)
        return; // the other tabs read their lists afresh when they are built
    ids_ = screen_ ? *fragmentsOf(*screen_) : managerFragments();
    setMaxpage();
    page_ = std::min(page_, maxpage_);
    // Pages past the current one go, as they were filled from the old list; updatePage() at the
    // end builds the next one from the new list.
    while (pages_.size() > size_t(page_)) {
        if (pageView_)
            pageView_->removePage(pages_.back()->getResourceNode());
        pages_.pop_back();
    }
    if (pageView_)
        pageView_->scrollToPage(page_ - 1, 0);
    // After the trimming the last page left is the one shown, and it is refilled in place.
    if (!pages_.empty())
        fill(*pages_.back(), page_);
    updatePage(page_);
}

void UI_Wujiang::popOut() {
    base::popOutBody(getResourceNode());
}

void UI_Wujiang::close() {
    // The exit button and the upgrade screen's open event both lead here; only the first call
    // removes the view.
    if (closing_)
        return;
    closing_ = true;
    // Listeners of the bus may be running: the node goes after the current event.
    std::shared_ptr<engine::Node> keep = shared_from_this();
    removeFromParent();
}

} // namespace app
