/*
 * Shows the bag as three tabs (equipment, goods, fragments) over one page view. fill switches the
 * tab: it drops the old pages, sorts the list, counts the pages and builds the first; settle then
 * writes the page label and keeps one page built ahead of the one on show. Global events lead to
 * redrawCurrent, applyFilter or refit, which work on the same mode_, filter_, pages_, currentPage_
 * and lastPage_. Page numbers count from 1, while the page view's indexes count from 0.
 */
#include "app/views/gameWorld/backpack/UI_Backpack.h"
#include "app/effect/newbieguide/NewbieGuideManager.h"

#include <algorithm>

#include "app/commonLib/GlobalEvent.h"
#include "app/commonLib/GlobalTouchControl.h"
#include "app/config/ResFrameConfig.h"
#include "app/models/GameModel.h"
#include "app/models/player/model_user.h"
#include "app/net/ItemMsgs.h"
#include "app/net/ItemRequests.h"
#include "app/public/EquipmentConfig.h"
#include "app/public/msg_s2c.h"
#include "app/tools/AudioManager.h"
#include "app/views/UI_Manager.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/base/PopupScreen.h"
#include "app/views/gameWorld/backpack/BagWidgets.h"
#include "app/views/gameWorld/backpack/EquipFilter.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/PageView.h"

namespace app {

namespace {

constexpr const char* kOwner = "UI_Backpack";
constexpr const char* kTab0 = "ui_image/common/image/tab_0";
constexpr const char* kTab1 = "ui_image/common/image/tab_1";
constexpr engine::Vec2 kTabTipPos{48, 85};

model_equipManager& equips() {
    return MAIN_PLAYER().getEquipManager();
}

// Quality, level, strengthen level, template id: all descending.
bool before(const equipment& a, const equipment& b) {
    // A piece without a template row counts as quality 0 and level 0, so it sorts behind pieces
    // with higher values instead of failing.
    const EquipRow* ra = GetEquipTemplate(a.id);
    const EquipRow* rb = GetEquipTemplate(b.id);
    const int qa = ra ? ra->quality : 0, qb = rb ? rb->quality : 0;
    if (qa != qb)
        return qa > qb;
    const int la = ra ? ra->lv : 0, lb = rb ? rb->lv : 0;
    if (la != lb)
        return la > lb;
    if (a.mainlevel != b.mainlevel)
        return a.mainlevel > b.mainlevel;
    return a.id > b.id;
}

// Rounds up and never gives less than 1, so an empty list still has a page to show: 21 entries at
// 10 a page give 3, and 0 entries give 1.
int pagesFor(size_t count, int size) {
    return std::max(1, int((count + size_t(size) - 1) / size_t(size)));
}

} // namespace

// Reorders the manager's own list. The partition must follow the sort: it brings the pieces the
// teams have taken to the front and, being stable, keeps the sorted order within both groups.
void UI_Backpack::sortEquipment(std::vector<std::unique_ptr<equipment>>& list) {
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return before(*a, *b); });
    const model_teamManager& teams = MAIN_PLAYER().getTeamManager();
    std::stable_partition(list.begin(), list.end(), [&](const auto& e) { return teams.isTakeEquip(e->guid); });
}

// Sorts only the pointers in the given list; unlike sortEquipment, it does not bring the teams'
// pieces to the front.
void UI_Backpack::sortFilter(std::vector<equipment*>& list) {
    std::stable_sort(list.begin(), list.end(), [](const equipment* a, const equipment* b) { return before(*a, *b); });
}

// Sorts by count first, then moves the fragments that pass the template test to the front, each
// group keeping its descending counts. A fragment without a template row stays in the rear group.
void UI_Backpack::sortFragments(std::vector<EquipFragment>& list) {
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.count > b.count; });
    std::stable_partition(list.begin(), list.end(), [](const EquipFragment& f) {
        const EquipRow* row = GetEquipTemplate(f.id);
        return row && f.count > row->tile_num;
    });
}

UI_Backpack::UI_Backpack() : ViewBase("UI_Backpack", kBackpackLayout) {
    fitToVisible();
    listen();
    ResRecord goods;
    goods.restype = "plist";
    goods.respath = "ui_image/goods/";
    goods.res = {"goods"};
    ResConfig()[kBackpackGoodsRes] = goods;
    wire();
    selectTab(kEquip);
    // The templates and the page view must be in place before fill, which builds the first pages
    // from the templates and adds them to the view.
    templates_.load();
    pageView_ = base::needAs<engine::ui::PageView>(getResourceNode(), "PageView_1", kOwner);
    if (pageView_)
        pageView_->addEventListener([this](engine::ui::Widget*, engine::ui::PageView::EventType) {
            // The view's index starts at 0: index 0 is page 1.
            onPageTurned(int(pageView_->getCurPageIndex()) + 1);
        });
    fill(kEquip);
    drawFragmentDot();
}

engine::Node* UI_Backpack::part(std::string_view name) const {
    return base::need(getResourceNode(), name, kOwner);
}

void UI_Backpack::fitToVisible() {
    base::fitPopupToVisible(*this, getResourceNode());
}

void UI_Backpack::listen() {
    listeners_.set(createGlobalEventListenerWithConfig({
        mainpage::on("backpack_ctrl", "updatePanel", [this](engine::EventCustom&) { redrawCurrent(); }),
        mainpage::on("backpack_ctrl", "updateScreen",
                     [this](engine::EventCustom& e) { applyFilter(int(usedata(e).get("screen").asInt(-1))); }),
        mainpage::on(model_goodsManager::kModule, "refreshgoods",
                     [this](engine::EventCustom&) {
                         // The other tabs need nothing here: fill counts the goods afresh when
                         // their tab is opened.
                         if (mode_ == kGoods)
                             refit();
                     }),
        mainpage::on(kEquipManagerModule, "equiphecheng",
                     [this](engine::EventCustom&) {
                         // Off this tab the event can be ignored, since fill sorts and counts the
                         // fragments when the tab is opened.
                         if (mode_ != kFragment)
                             return;
                         sortFragments(equips().fragment);
                         refit();
                     }),
        mainpage::on("netMsg", std::to_string(MSG_MS2C_ROLE_UPDATA_EQUIP_LIMIT),
                     [this](engine::EventCustom&) { writeCapacity(); }),
    }));
    // The callbacks capture this screen, so they must not outlive its time on stage.
    listeners_.removeOnExit(this);
}

// ---------------------------------------------------------------- controls

void UI_Backpack::wire() {
    engine::Node* root = getResourceNode();
    wireTab("tab_zhuangbei", kEquip, "choose_zhuangbei");
    wireTab("tab_daoju", kGoods, nullptr);
    wireTab("tab_shenqi", kFragment, "choose_sq");
    base::bindButton(root, "button_exit", kOwner, [this](engine::ui::Widget*) {
        bag::guideReaction("click_exit");
        AudioManager::playButton();
        close();
    });
    base::bindButton(root, "button_screen", kOwner, [](engine::ui::Widget*) { UIManager::createEquipScreenDialog(); });
    base::bindButton(root, "button_expand", kOwner, [this](engine::ui::Widget*) { expand(); });
    bag::bindSounded(root, "button_ronglian", kOwner, [this] { smelt(); });
}

// Each accepted tap runs fill, even on the tab already shown, which clears the filter and goes
// back to page 1. A null reaction reports nothing to the guide.
void UI_Backpack::wireTab(const char* name, Mode mode, const char* reaction) {
    auto* tab = base::needAs<engine::ui::Widget>(getResourceNode(), name, kOwner);
    if (!tab)
        return;
    tab->setTouchEnabled(true);
    tab->addTouchEventListener([this, mode, reaction](engine::ui::Widget* w, engine::ui::Widget::TouchEventType t) {
        // Taps during the closing are dropped, so no pages are rebuilt on a screen that is going
        // away.
        if (!globalTouchEvent(*w, int(t)) || closing_)
            return;
        AudioManager::playButton();
        selectTab(mode);
        fill(mode);
        // Comes after fill, because the rectangle is taken from the new first page, and before the
        // reaction, so the guide has it when the reaction arrives.
        if (mode == kFragment)
            publishFragmentGuide();
        if (reaction)
            bag::guideReaction(reaction);
    });
}

void UI_Backpack::selectTab(Mode mode) {
    const std::pair<const char*, Mode> tabs[] = {
        {"tab_zhuangbei", kEquip}, {"tab_daoju", kGoods}, {"tab_shenqi", kFragment}};
    for (const auto& [name, m] : tabs)
        if (auto* image = dynamic_cast<engine::ui::ImageView*>(part(name)))
            image->loadTexture(m == mode ? kTab1 : kTab0, engine::TextureResType::PLIST);
}

// Only result 1 sends the purchase. Nothing is counted up here: the label is rewritten when the
// equipment limit message arrives.
void UI_Backpack::expand() {
    OperateParams ask;
    ask.title = "扩充";
    ask.content = "确定花费100元宝扩充10个装备上限?";
    ask.listenButton = [](int result) {
        if (result == 1)
            sendBuyGoods(msgwire::kBuyEquipCapacity);
    };
    UIManager::CreatePrompt_Operate_1(std::move(ask));
}

void UI_Backpack::smelt() {
    close();
    dispatchGlobaleEvent("mainpage_popup_buttons2", "ronglian_touched");
}

// ---------------------------------------------------------------- filling and pages

std::vector<equipment*> UI_Backpack::shownEquips() const {
    std::vector<equipment*> out;
    if (!filter_) {
        for (const auto& e : equips().data)
            out.push_back(e.get());
        return out;
    }
    // The filter holds GUIDs, not pointers, and they are looked up at each drawing. A piece that
    // has left the bag is skipped instead of being reached through a dead pointer.
    for (const std::string& guid : *filter_)
        if (equipment* e = equips().getEquipByGuid(guid))
            out.push_back(e);
    return out;
}

size_t UI_Backpack::listSize() const {
    switch (mode_) {
    case kEquip:
        return filter_ ? filter_->size() : equips().data.size();
    case kGoods:
        return MAIN_PLAYER().getGoodsManager().data.size();
    case kFragment:
        return equips().fragment.size();
    }
    return 0;
}

int UI_Backpack::pageSize() const {
    return mode_ == kFragment ? kFragmentPageSize : mode_ == kGoods ? kGoodsPageSize : kEquipPageSize;
}

// Switches the tab from scratch. mode_ and filter_ must be set before listSize, pageSize and
// buildPage, which read them, and the list must be sorted before the first page is drawn from it.
void UI_Backpack::fill(Mode mode) {
    if (pageView_)
        pageView_->removeAllPages();
    // Emptied before mode_ changes: updatePage casts each page to the type that belongs to mode_,
    // so pages of the former tab must not remain.
    pages_.clear();
    mode_ = mode;
    filter_.reset();
    const bool equipTab = mode == kEquip;
    for (const char* name : {"button_screen", "button_expand", "button_ronglian", "image_capacity"})
        bag::setVisible(part(name), equipTab);
    if (mode == kEquip) {
        sortEquipment(equips().data);
        writeCapacity();
    } else if (mode == kFragment) {
        // Opening the tab counts as having seen its tip, so the state is cleared and the dot then
        // redrawn.
        GAME_MODEL().getTipManager().setTipState("sq_hc", 0);
        drawFragmentDot();
        sortFragments(equips().fragment);
    }
    lastPage_ = pagesFor(listSize(), pageSize());
    currentPage_ = 1;
    buildPage(1);
    settle(1);
}

// Takes a code from equipFilter and restarts the equipment tab with the matching pieces. A bad
// code or another tab on show leaves pages and filter as they are. Code 0 also sets a filter: a
// fixed list of the pieces present now, in plain sorted order.
void UI_Backpack::applyFilter(int code) {
    std::optional<std::vector<equipment*>> list = equipFilter(code);
    if (!list) {
        engine::logWarn(bag::kTag, "filter code ", code, " is none of 0 to 10: ignored");
        return;
    }
    if (mode_ != kEquip) {
        engine::logInfo(bag::kTag, "filter code ", code, " while the equipment tab is not shown: ignored");
        return;
    }
    sortFilter(*list);
    // Only the GUIDs are kept; the pointers in the list are valid just for this call.
    filter_.emplace();
    for (const equipment* e : *list)
        filter_->push_back(e->guid);
    if (pageView_)
        pageView_->removeAllPages();
    pages_.clear();
    lastPage_ = pagesFor(filter_->size(), kEquipPageSize);
    currentPage_ = 1;
    buildPage(1);
    // Puts the view back at the first page, in step with currentPage_, in case a later page was on
    // show.
    if (pageView_)
        pageView_->setCurPageIndex(0);
    settle(1);
}

// Appends to both the view and pages_, so p must be the number right after the last page built;
// otherwise positions and page numbers would no longer match.
void UI_Backpack::buildPage(int p) {
    std::unique_ptr<backpack_page> pg;
    if (mode_ == kEquip)
        pg = std::make_unique<backpack_equip>(templates_);
    else if (mode_ == kGoods)
        pg = std::make_unique<backpack_goods>(templates_);
    else
        pg = std::make_unique<backpack_fragment>(templates_);
    // Filled before it is added, so the view never receives a blank page.
    updatePage(*pg, p);
    if (pageView_)
        pageView_->addPage(pg->view());
    pages_.push_back(std::move(pg));
}

// The casts are unchecked and rely on every page in pages_ having been built under the present
// mode_.
void UI_Backpack::updatePage(backpack_page& pg, int p) {
    if (mode_ == kEquip)
        static_cast<backpack_equip&>(pg).update(shownEquips(), p);
    else if (mode_ == kGoods)
        static_cast<backpack_goods&>(pg).update(MAIN_PLAYER().getGoodsManager().data, p);
    else
        static_cast<backpack_fragment&>(pg).update(equips().fragment, p);
}

void UI_Backpack::settle(int p) {
    bag::setText(part("text_page"), "当前页:" + std::to_string(p) + "/" + std::to_string(lastPage_));
    // Pages are built as the player gets near them. With 3 pages in all, opening the tab builds 1
    // and 2, turning to 2 builds 3, and turning to 3 builds nothing.
    if (lastPage_ > p && pages_.size() < size_t(p + 1))
        buildPage(p + 1);
}

void UI_Backpack::onPageTurned(int page) {
    // A page must be both within the list and already built. The inner max keeps the upper limit
    // at 1 or more, as std::clamp needs a range that is not reversed.
    const int clamped = std::clamp(page, 1, std::max(1, std::min(lastPage_, int(pages_.size()))));
    if (clamped != page)
        engine::logWarn(bag::kTag, "the page view reported page ", page, " of ", lastPage_, ": page ", clamped,
                        " is taken");
    currentPage_ = clamped;
    settle(currentPage_);
}

void UI_Backpack::redrawCurrent() {
    // Draws into the existing page, so the page view keeps its pages and position; without such a
    // page nothing happens.
    if (backpack_page* pg = page(currentPage_))
        updatePage(*pg, currentPage_);
}

// Fits the pages to a list whose length has changed without rebuilding the tab. If page 3 was on
// show and only 2 pages remain, the pages after 2 are removed from the back and page 2 becomes the
// current one.
void UI_Backpack::refit() {
    lastPage_ = pagesFor(listSize(), pageSize());
    if (currentPage_ > lastPage_) {
        while (pages_.size() > size_t(lastPage_)) {
            // The view's page goes first, because its node is asked from the object that pop_back
            // destroys.
            if (pageView_)
                pageView_->removePage(pages_.back()->getView());
            pages_.pop_back();
        }
        currentPage_ = lastPage_;
    }
    if (pageView_)
        pageView_->scrollToPage(currentPage_ - 1);
    redrawCurrent();
    // Rewrites the label with the new total and, if the list has grown past the last built page,
    // builds the next one.
    settle(currentPage_);
}

void UI_Backpack::writeCapacity() {
    // A capacity that has not been set is shown as 0.
    const int64_t caps = MAIN_PLAYER().getBaseAttr().equCaps.value_or(0);
    bag::setText(base::need(part("image_capacity"), "text_capacity", kOwner),
                 std::to_string(equips().getCount()) + "/" + std::to_string(caps));
}

void UI_Backpack::drawFragmentDot() {
    mainpage::showTip(part("tab_shenqi"), mainpage::tipState("sq_hc") == 1, kTabTipPos);
}

// ---------------------------------------------------------------- opening and closing

void UI_Backpack::popOut() {
    // The guide rectangles are world positions, so they are taken in the pop-out's callback and
    // not while the body is still being set up. They go out before the "create" reaction, which
    // may start a guide step that uses them.
    base::popOutBody(getResourceNode(), [this] {
        publishGuides();
        bag::guideReaction("create");
    });
}

void UI_Backpack::publishGuides() {
    bag::publishGuide("beibao_shenqi", part("tab_shenqi"), {27, 52}, 50, 100);
    bag::publishGuide("beibao_exit", part("button_exit"), {27, 30}, 50, 100);
    bag::publishGuide("beibao_zhuangbei", part("tab_zhuangbei"), {27, 46}, 50, 100);
    // The first slot of page 1 of the equipment tab, the tab on show at the opening.
    backpack_page* first = page(1);
    engine::Node* slot = first ? first->holder(1) : nullptr;
    // The level badge is looked for inside the slot's content; without one, the slot's holder
    // stands in for it below.
    engine::Node* badge = first && first->slotView(1) ? first->slotView(1)->findByName("image_lv") : nullptr;
    // An empty first slot: its keys go, so that an old rect opens no hole over nothing.
    if (!first || !first->slotView(1)) {
        NewbieGuideManager().SetNewbieGuideConfigByPos("beibao_shenqi_item1_hecheng", std::optional<GuideRect>());
        NewbieGuideManager().SetNewbieGuideConfigByPos("beibao_zhuangbei_item_1", std::optional<GuideRect>());
        return;
    }
    bag::publishGuide("beibao_shenqi_item1_hecheng", badge ? badge : slot, {82, -50}, 50, 50);
    bag::publishGuide("beibao_zhuangbei_item_1", slot, {67, 70}, 100, 100);
}

// Reuses the key that publishGuides set from the equipment tab and points it at the first
// fragment's button_hecheng. Without that button the key is cleared, so the guide does not point
// at the old place.
void UI_Backpack::publishFragmentGuide() {
    backpack_page* first = page(1);
    engine::Node* slot = first ? first->slotView(1) : nullptr;
    engine::Node* button = slot ? slot->findByName("button_hecheng") : nullptr;
    if (!button) {
        NewbieGuideManager().SetNewbieGuideConfigByPos("beibao_shenqi_item1_hecheng", std::optional<GuideRect>());
        return;
    }
    const engine::Size size = button->getContentSize();
    // Half the size moves the rectangle's origin from the button's corner to its middle: an
    // unscaled button of 100 by 40 gives an offset of 50 and 20.
    bag::publishGuide("beibao_shenqi_item1_hecheng", button, {size.width / 2, size.height / 2}, 50, 50);
}

void UI_Backpack::close() {
    // The exit button and smelt both come here; the flag makes a second call do nothing, so the
    // screen is popped and removed once.
    if (closing_)
        return;
    closing_ = true;
    // Only equipment pages are asked to drop their armatures, and only the page on show, before
    // the closing starts.
    if (mode_ == kEquip)
        if (backpack_page* pg = page(currentPage_))
            pg->removeArmatures();
    // The goods sheet stays: other screens draw from the same key's frames.
    base::popBackAndRemove(*this, getResourceNode());
}

} // namespace app
