/*
 * Lets the player mark pieces of equipment or heroes up to a limit and answers with their GUIDs in
 * a "choose" event. updateDisplay and rebuild fill rightData_, the list on show, and checkData_,
 * its marks at the same positions; the pages are drawn from both and built one ahead of the page
 * on show. A tapped entry does not write the marks itself: it sends an event to the picker, whose
 * updateCheck does. A new list starts unmarked except for the choice preset by setChoose, which
 * must come before setMax, since setMax draws the first list.
 */
#include "app/views/gameWorld/choose/UI_Choose.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/commonLib/GlobalEvent.h"
#include "app/commonLib/GlobalTouchControl.h"
#include "app/commonLib/resReleaseLogicByFile.h"
#include "app/models/player/model_user.h"
#include "app/public/EquipmentConfig.h"
#include "app/tools/AudioManager.h"
#include "app/views/UI_Manager.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/base/PopupScreen.h"
#include "app/views/gameWorld/wujiang/wujiang_pages.h"
#include "app/views/ui_templeate/icons.h"
#include "engine/base/Log.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"

namespace app {

namespace {

constexpr const char* kOwner = "UI_Choose";
constexpr const char* kGoodsRes = "ui_image/goods/goods";
constexpr const char* kTab0 = "ui_image/common/image/tab_0";
constexpr const char* kTab1 = "ui_image/common/image/tab_1";
constexpr engine::Color3B kLargestOff{255, 90, 0};

std::vector<std::string> guidsOf(const std::vector<equipment*>& pieces) {
    std::vector<std::string> out;
    for (const equipment* e : pieces)
        out.push_back(e->getGUID());
    return out;
}
std::vector<std::string> guidsOf(const std::vector<hero*>& heroes) {
    std::vector<std::string> out;
    for (const hero* h : heroes)
        out.push_back(h->getGUID());
    return out;
}

// The frame's own "guide", a child of its panel: the icons of the pages below it have one each.
engine::Node* frameGuide(engine::Node* root) {
    return base::needPath(root, {"main_layout", "guide"}, kOwner);
}

// The template's node `name` (its first child of that name), or an empty node, logged.
engine::NodePtr templateOf(const char* layout, const char* name) {
    // Only the clone is returned, so the rest of the loaded layout is released here.
    engine::NodePtr root = loadLayoutNode(layout);
    engine::Node* node = root ? root->findByName(name) : nullptr;
    if (!node) {
        engine::logError(choose::kTag, layout, " has no ", name, ": its copies are empty nodes");
        return engine::Node::create();
    }
    return node->clone();
}

} // namespace

namespace choose {

// Rounds up, and an empty list still has one page: 7 entries at 3 per page give (7 + 2) / 3 = 3
// pages, 0 entries give 2 / 3 = 0, raised to 1.
int pageCount(size_t n, int perPage) {
    return std::max(1, int((n + size_t(perPage) - 1) / size_t(perPage)));
}

// The GUIDs of the candidate pieces in one filter group; a code outside 0 to 9 gives an empty
// list.
std::vector<std::string> equipGroup(int screen) {
    const model_equipManager& m = MAIN_PLAYER().getEquipManager();
    if (screen < 0 || screen > 9)
        return {};
    std::vector<equipment*> pieces = m.getXilianTarg();
    // Codes 1 to 4 keep types 0 to 3, codes 5 to 9 keep qualities 1 to 5: code 7 keeps quality 3.
    // Code 0 passes both tests by and keeps the whole list.
    if (screen >= 1 && screen <= 4)
        std::erase_if(pieces, [&](const equipment* e) { return e->getType() != screen - 1; });
    else if (screen >= 5)
        std::erase_if(pieces, [&](const equipment* e) { return e->getQuality() != screen - 4; });
    return guidsOf(pieces);
}

// Codes 1 to 7 each name one group, and any other code, 0 included, takes the default list. Heroes
// in the team are then removed, so they cannot be picked from a filtered list.
std::vector<std::string> heroGroup(int screen) {
    const model_heroManager& m = MAIN_PLAYER().getHeroManager();
    std::vector<hero*> list;
    switch (screen) {
    case 1:
        list = m.getHerosWei();
        break;
    case 2:
        list = m.getHerosShu();
        break;
    case 3:
        list = m.getHerosWu();
        break;
    case 4:
        list = m.getHerosQun();
        break;
    case 5:
        list = m.getHerosFu();
        break;
    case 6:
        list = m.getHerosMing();
        break;
    case 7:
        list = m.getHerosShen();
        break;
    default:
        list = m.getHerosQuan();
        break;
    }
    for (size_t k = list.size(); k-- > 0;) // from the end: the places still to test stay put
        if (list[k]->isInTeam())
            list.erase(list.begin() + long(k));
    return guidsOf(list);
}

// attr is a fraction written as text: "0.125" becomes 12.5 and prints as " 12.50%", padded to six
// characters before the sign. An unknown type leaves the name empty but still shows the value.
std::string extraLine(int type, const std::string& attr) {
    const auto name = AttrType().find(type);
    char value[32];
    std::snprintf(value, sizeof value, "%6.2f", std::strtod(attr.c_str(), nullptr) * 100);
    return (name == AttrType().end() ? std::string() : name->second) + value + "%";
}

} // namespace choose

// ---------------------------------------------------------------- entries

choose_item::choose_item(UI_Choose& picker, int kind, const engine::Node* templ)
    : picker_(picker), kind_(kind), node_(templ ? templ->clone() : engine::Node::create()) {
    check_ = base::needAs<engine::ui::CheckBox>(node_.get(), "CheckBox_1",
                                                kind == choose::kEquipTab ? "equip_item" : "hero_item");
    if (check_)
        check_->setTouchEnabled(false); // the entry's tap decides
    // The handler holds this entry by plain pointer, so the node must not be tapped after the
    // entry is destroyed; clearPages takes the pages out of the view first.
    wujiang::onTap(node_.get(), [this] { tap(); });
}

// An entry's parts are children of its panel: a search through the entry would meet the icon's
// nodes of the same names ("Image_1" of a hero icon) first.
engine::Node* choose_item::part(std::string_view name) const {
    return base::needChild(node_.get(), name, kind_ == choose::kEquipTab ? "equip_item" : "hero_item");
}

// Changes only the look of the box and its text. The mark that counts is in the picker's
// checkData_.
void choose_item::setTicked(bool ticked) {
    if (!check_)
        return;
    check_->setSelected(ticked);
    base::setVisible(check_->getChildByName("Text_tick"), ticked);
}

bool choose_item::ticked() const {
    return check_ && check_->isSelected();
}

// index is the place in the whole list, counted from 1, and flag is the mark stored there. An
// empty guid makes a hidden entry, which keeps its cell on the page but ignores taps.
void choose_item::update(const std::string& guid, int index, int max, int flag) {
    guid_ = guid;
    index_ = index;
    max_ = max;
    if (!guid_.empty()) {
        // The list holds GUIDs taken earlier, so the piece or hero may have left the player since.
        // Such an entry is emptied here, which lets drawEquip and drawHero use the looked-up
        // record without a null test.
        const bool held = kind_ == choose::kEquipTab ? MAIN_PLAYER().getEquipManager().getEquipByGuid(guid_) != nullptr
                                                     : MAIN_PLAYER().getHeroManager().getHero(guid_) != nullptr;
        if (!held) {
            engine::logInfo(choose::kTag, "entry ", index_, " (", guid_, ") is no longer held: an empty slot");
            guid_.clear();
        }
    }
    base::setVisible(node_.get(), !guid_.empty());
    if (guid_.empty())
        return;
    setTicked(flag == 1);
    if (kind_ == choose::kEquipTab)
        drawEquip();
    else
        drawHero();
}

void choose_item::drawEquip() {
    const equipment* e = MAIN_PLAYER().getEquipManager().getEquipByGuid(guid_);
    icon_ = UIManager::CreateDropOutFrame("装备", e->getTeampleateID());
    wujiang::putIcon(part("Panel_2"), icon_);
    base::setText(part("Text_name"), e->getName(), e->getQualityColor());
    engine::Node* plus = part("Text_plus");
    base::setVisible(plus, e->getMainLevel() != 0);
    base::setText(plus, "+" + std::to_string(e->getMainLevel()));
    base::setText(part("Text_lv"), std::to_string(e->getLv()));
    base::setText(part("Text_score"), std::to_string(e->getZhanDouLiMain() + e->getZhanDouLiOff()));
    base::setText(part("Text_main_name"), e->getMainTypeName() + ":");
    base::setText(part("Text_main_value"), std::to_string(e->getMainAttr()));
    // Each value equal to the largest is coloured, so a tie highlights more than one of the five.
    const int64_t offs[] = {e->off_attr_1, e->off_attr_2, e->off_attr_3, e->off_attr_4, e->off_attr_5};
    const int64_t largest = e->getLargestOff();
    for (int k = 0; k < 5; ++k)
        base::setText(part("Text_off_" + std::to_string(k + 1)), std::to_string(offs[k]),
                      offs[k] == largest ? kLargestOff : engine::Color3B::white());
    // The layout has five lines for extra attributes: unused ones are hidden, and a sixth
    // attribute would not be shown.
    for (size_t k = 0; k < 5; ++k) {
        engine::Node* line = part("Text_other_" + std::to_string(k + 1));
        const bool has = k < e->other_attr.size();
        base::setVisible(line, has);
        if (has)
            base::setText(line, choose::extraLine(e->other_attr[k].type_, e->other_attr[k].attr));
    }
}

void choose_item::drawHero() {
    const hero* h = MAIN_PLAYER().getHeroManager().getHero(guid_);
    icon_ = UIManager::CreateDropOutFrame("大卡片", h->id);
    wujiang::putIcon(part("icon_node"), icon_);
    base::setText(part("Text_name"), h->getName(), wujiang::starColour(h->getStar()));
    base::setText(part("Text_power"), std::to_string(h->getPower(mainpage::playerLevel())));
    base::setVisible(part("Text_3_0"), true);
    base::setVisible(part("Image_1"), true);
}

void choose_item::removeArmature() {
    if (icon_)
        icon_->removeArmature();
}

// Reports the new state by event instead of writing it. The limit is tested against the picker's
// marks, which cover the whole list and not just this page, and at the limit only unticking is
// possible.
void choose_item::tap() {
    if (guid_.empty() || picker_.isClosing())
        return;
    AudioManager::playButton();
    if (ticked()) {
        setTicked(false);
        dispatchGlobaleEvent("chooseup_ctrl", "updateCheck",
                             Value::record({{"index", Value(int64_t(index_))}, {"value", Value(int64_t(0))}}));
    } else if (picker_.getCountWithChoose() < max_) {
        // Ticking first does not disturb the count, which is taken from checkData_ and not from
        // the boxes. updateCheck then sets the box again from the stored mark.
        setTicked(true);
        dispatchGlobaleEvent("chooseup_ctrl", "updateCheck",
                             Value::record({{"index", Value(int64_t(index_))}, {"value", Value(int64_t(1))}}));
    } else {
        UIManager::CreatePrompt_Bar("已达到最大可选择数量");
    }
}

// ---------------------------------------------------------------- pages

choose_page::choose_page(UI_Choose& picker, int kind, const engine::Node* pageTemplate,
                         const engine::Node* itemTemplate)
    : picker_(picker), kind_(kind), node_(pageTemplate ? pageTemplate->clone() : engine::Node::create()),
      itemTemplate_(itemTemplate) {}

// Makes all entries anew, including hidden ones past the end of the list, so a page has the same
// number of cells each time. page counts from 1.
void choose_page::update(const std::vector<std::string>& list, int page, const std::vector<int>& checks, int max) {
    node_->removeAllChildren();
    items_.clear();
    const int n = kind_ == choose::kEquipTab ? choose::kEquipPerPage : choose::kHeroPerPage;
    const engine::Size area = node_->getContentSize();
    const float cw = area.width / float(n);
    for (int k = 0; k < n; ++k) {
        // With three entries per page, the first cell of page 2 is at = 3, and its entry gets
        // index 4, the form in which updateCheck expects it.
        const size_t at = size_t(page - 1) * size_t(n) + size_t(k);
        auto item = std::make_unique<choose_item>(picker_, kind_, itemTemplate_);
        item->update(at < list.size() ? list[at] : std::string(), int(at) + 1, max,
                     at < checks.size() ? checks[at] : 0);
        engine::Node* view = item->getResourceNode();
        const engine::Size cell = view->getContentSize();
        // Centres the entry in its column: on a page 900 wide with three columns, a 260 wide entry
        // in the second column stands at 300 + (300 - 260) / 2 = 320.
        view->setPosition(float(k) * cw + (cw - cell.width) / 2, (area.height - cell.height) / 2);
        node_->addChild(view->shared_from_this());
        items_.push_back(std::move(item));
    }
}

// ---------------------------------------------------------------- the picker

UI_Choose::UI_Choose() : ViewBase("UI_Choose", "ui_instance/choose/choose_layer") {
    listen();
    ResRecord goods;
    goods.restype = "plist";
    goods.respath = "ui_image/goods/";
    goods.res = {"goods"};
    ResConfig()[kGoodsRes] = goods;
    wire();
    updateButton(choose::kEquipTab);
    base::fitPopupToVisible(*this, getResourceNode());
    equipPage_ = templateOf("ui_instance/choose/choose_equip", "main_layout");
    heroPage_ = templateOf("ui_instance/choose/choose_hero", "main_layout");
    equipItem_ = templateOf("ui_instance/choose/equip_item", "Panel_1");
    heroItem_ = templateOf("ui_instance/choose/hero_item", "main_layout");
}

engine::Node* UI_Choose::part(std::string_view name) const {
    return base::need(getResourceNode(), name, kOwner);
}

void UI_Choose::listen() {
    // A missing "screen" reads as -1 and a missing "index" as 0, which updateCheck refuses. The
    // "backpack_ctrl" event is the one the equipment filter dialog fires, so the bag's filter
    // dialog serves this picker too.
    listeners_.set(createGlobalEventListenerWithConfig({
        mainpage::on("chooseup_ctrl", "updateChoose",
                     [this](engine::EventCustom& e) { updateScreen(int(usedata(e).get("screen").asInt(-1))); }),
        mainpage::on("chooseup_ctrl", "updateCheck",
                     [this](engine::EventCustom& e) {
                         const Value p = usedata(e);
                         updateCheck(int(p.get("index").asInt(0)), int(p.get("value").asInt(0)));
                     }),
        mainpage::on("backpack_ctrl", "updateScreen",
                     [this](engine::EventCustom& e) { updateEquipScreen(int(usedata(e).get("screen").asInt(-1))); }),
    }));
    listeners_.removeOnExit(this);
}

void UI_Choose::wire() {
    engine::Node* root = getResourceNode();
    // The exit button confirms: leaving by it sends the marks as they stand, even if there are
    // none.
    base::bindButton(root, "button_exit", kOwner, [this](engine::ui::Widget*) {
        AudioManager::playButton();
        confirm();
    });
    base::bindButton(frameGuide(root), "Button_3", kOwner, [this](engine::ui::Widget*) {
        AudioManager::playButton();
        // The filter button opens the dialog that fits the tab on show; its choice comes back
        // through the events set in listen.
        if (displayMode_ == choose::kHeroTab)
            UIManager::createChooseScreenDialog();
        else
            UIManager::createEquipScreenDialog();
    });
    for (int tab : {choose::kEquipTab, choose::kHeroTab}) {
        auto* w = base::needAs<engine::ui::Widget>(root, "tab_" + std::to_string(tab), kOwner);
        if (!w)
            continue;
        w->setTouchEnabled(true);
        w->addTouchEventListener([this, tab](engine::ui::Widget* widget, engine::ui::Widget::TouchEventType t) {
            // Tabs are dead during the closing, as a switch would rebuild the pages under the
            // animation.
            if (!globalTouchEvent(*widget, int(t)) || closing_)
                return;
            AudioManager::playButton();
            updateButton(tab);
            updateDisplay(tab);
        });
    }
    pageView_ = base::needAs<engine::ui::PageView>(frameGuide(root), "PageView_1", kOwner);
    if (pageView_)
        pageView_->addEventListener([this](engine::ui::Widget*, engine::ui::PageView::EventType) {
            // The page view counts from 0, updatePage from 1.
            updatePage(int(pageView_->getCurPageIndex()) + 1);
        });
}

void UI_Choose::popOut() {
    base::popOutBody(getResourceNode());
}

// Only stores the choice. It is applied by the next updateDisplay of the tab named by kind, so a
// choice of heroes waits until the hero tab is opened.
void UI_Choose::setChoose(std::vector<std::string> guids, int kind) {
    choose_ = std::move(guids);
    chooseKind_ = kind;
}

// Sets the limit and draws the equipment tab, because entries receive the limit when they are
// built.
void UI_Choose::setMax(int max) {
    max_ = max;
    updateDisplay(choose::kEquipTab);
}

void UI_Choose::updateButton(int tab) {
    for (int t : {choose::kEquipTab, choose::kHeroTab})
        if (auto* image = dynamic_cast<engine::ui::ImageView*>(part("tab_" + std::to_string(t))))
            image->loadTexture(t == tab ? kTab1 : kTab0, engine::TextureResType::PLIST);
}

void UI_Choose::updateData() {
    heroData_ = guidsOf(MAIN_PLAYER().getHeroManager().getXilianTarg());
}

// The view lets go of the page nodes before the page objects are destroyed, since the tap handlers
// on those nodes point into the objects.
void UI_Choose::clearPages() {
    if (pageView_)
        pageView_->removeAllPages();
    pages_.clear();
}

// Pages are stored in order, so page must be one more than the number already built. The layouts
// are chosen by displayMode_, which has to be set beforehand.
void UI_Choose::appendPage(int page) {
    const bool equip = displayMode_ == choose::kEquipTab;
    auto p = std::make_unique<choose_page>(*this, displayMode_, equip ? equipPage_.get() : heroPage_.get(),
                                           equip ? equipItem_.get() : heroItem_.get());
    // Takes the marks as they are now, so a page built late shows marks set before it existed.
    p->update(rightData_, page, checkData_, max_);
    if (pageView_)
        pageView_->addPage(p->node());
    pages_.push_back(std::move(p));
}

// Shows a tab from its first page with the full list for that tab, dropping any filter and all
// marks. An unknown tab is refused before anything is cleared.
void UI_Choose::updateDisplay(int tab) {
    if (tab != choose::kEquipTab && tab != choose::kHeroTab) {
        engine::logWarn(choose::kTag, "picker tab ", tab, " does not exist; tab ", displayMode_, " stays");
        return;
    }
    updateData();
    clearPages();
    displayMode_ = tab;
    engine::Node* filter = base::need(frameGuide(getResourceNode()), "Button_3", kOwner);
    if (tab == choose::kHeroTab) {
        rightData_ = heroData_;
        base::setVisible(filter, true);
    } else if (mode_ == 1) {
        rightData_ = guidsOf(MAIN_PLAYER().getEquipManager().getWithoutHongH());
        base::setVisible(filter, true);
    } else if (mode_ == 2) {
        rightData_ = guidsOf(MAIN_PLAYER().getEquipManager().getHongWithoutH());
        base::setVisible(filter, false);
    } else {
        // With any other mode the equipment tab is empty, and the filter button keeps the
        // visibility it had.
        rightData_.clear();
    }
    checkData_.assign(rightData_.size(), 0);
    // The preset choice is used once: clearing chooseKind_ keeps it from coming back when the
    // player changes tabs and returns. GUIDs that are not in the list are dropped silently.
    if (chooseKind_ != 0 && chooseKind_ == tab) {
        chooseKind_ = 0;
        for (size_t k = 0; k < rightData_.size(); ++k)
            if (std::find(choose_.begin(), choose_.end(), rightData_[k]) != choose_.end())
                checkData_[k] = 1;
    }
    maxpage_ =
        choose::pageCount(rightData_.size(), tab == choose::kEquipTab ? choose::kEquipPerPage : choose::kHeroPerPage);
    appendPage(1);
    // The second page is ready before the first turn; from then on updatePage keeps one page in
    // reserve.
    if (maxpage_ >= 2)
        appendPage(2);
    if (pageView_)
        pageView_->scrollToPage(0, 0);
    page_ = 1;
    base::setText(base::need(frameGuide(getResourceNode()), "page", kOwner), "当前页:1/" + std::to_string(maxpage_));
}

void UI_Choose::updatePage(int page) {
    base::setText(base::need(frameGuide(getResourceNode()), "page", kOwner),
                  "当前页:" + std::to_string(page) + "/" + std::to_string(maxpage_));
    // Builds the next page only on the first visit: reaching page 3 of 5 with three pages built
    // adds page 4, while going back to page 2 adds nothing. One page is added per call, which
    // counts on pages being turned one at a time.
    if (maxpage_ > page && pages_.size() < size_t(page + 1))
        appendPage(page + 1);
    page_ = page;
}

// Puts a filtered list on show. The marks are cleared because they are tied to positions in the
// old list. updatePage(1) at the end writes the page text and builds page 2 if there is one.
void UI_Choose::rebuild(std::vector<std::string> list, int kind) {
    clearPages();
    rightData_ = std::move(list);
    checkData_.assign(rightData_.size(), 0);
    maxpage_ =
        choose::pageCount(rightData_.size(), kind == choose::kEquipTab ? choose::kEquipPerPage : choose::kHeroPerPage);
    appendPage(1);
    if (pageView_)
        pageView_->scrollToPage(0, 0);
    updatePage(1);
}

// Acts on the hero tab only, and an unknown group leaves the list and its marks as they are.
void UI_Choose::updateScreen(int screen) {
    if (displayMode_ != choose::kHeroTab) {
        engine::logInfo(choose::kTag, "hero group ", screen, " on the equipment tab: nothing changes");
        return;
    }
    if (screen < 0 || screen > 7) {
        engine::logWarn(choose::kTag, "hero group ", screen, " is not 0 to 7: the list stays");
        return;
    }
    rebuild(choose::heroGroup(screen), choose::kHeroTab);
}

void UI_Choose::updateEquipScreen(int screen) {
    // Without this test a filter event arriving on the hero tab would put equipment GUIDs into the
    // hero list.
    if (displayMode_ != choose::kEquipTab) {
        engine::logInfo(choose::kTag, "equipment group ", screen, " on the hero tab: nothing changes");
        return;
    }
    rebuild(choose::equipGroup(screen), choose::kEquipTab);
}

// Counts marks over the whole list, including pages not built yet.
int UI_Choose::getCountWithChoose() const {
    return int(std::count(checkData_.begin(), checkData_.end(), 1));
}

// The GUIDs come in list order, not in the order they were ticked.
std::vector<std::string> UI_Choose::getChooseData() const {
    std::vector<std::string> out;
    for (size_t k = 0; k < rightData_.size() && k < checkData_.size(); ++k)
        if (checkData_[k] == 1)
            out.push_back(rightData_[k]);
    return out;
}

// The only place where a tap changes a mark. index counts from 1; one outside the list, or any
// call during the closing, changes nothing.
void UI_Choose::updateCheck(int index, int value) {
    if (closing_ || index < 1 || size_t(index) > checkData_.size()) {
        engine::logWarn(choose::kTag, "mark of entry ", index, " outside the list of ", checkData_.size(),
                        ": nothing changes");
        return;
    }
    // Clearing a mark is allowed even at the limit; otherwise a full choice could not be altered.
    // With a limit of 3 and three marks set, value 1 brings the prompt and value 0 frees a place.
    if (getCountWithChoose() < max_ || value == 0) {
        checkData_[size_t(index - 1)] = value ? 1 : 0;
    } else {
        UIManager::CreatePrompt_Bar("已达到可选上限");
    }
    // The entry's box follows the flag (a refused mark unticks it again).
    for (const auto& p : pages_)
        for (const auto& item : p->items())
            if (item->index() == index && !item->guid().empty())
                item->setTicked(checkData_[size_t(index - 1)] == 1);
    // With a limit of one, an accepted mark is already the full choice, so it is sent and the
    // picker closes without the exit button.
    if (max_ == 1 && value == 1 && checkData_[size_t(index - 1)] == 1) {
        answer();
        close();
    }
}

// Sends the marked GUIDs together with the tab they belong to. Marks made on the other tab, or
// before a filter, are gone by now and not part of it.
void UI_Choose::answer() {
    Value data = Value::table();
    for (const std::string& g : getChooseData())
        data.push(Value(g));
    // The limit also selects the event: a picker for eight entries answers with "updatedata", any
    // other with "updatedataCs".
    dispatchGlobaleEvent("choose", max_ == 8 ? "updatedata" : "updatedataCs",
                         Value::record({{"mode", Value(int64_t(displayMode_))}, {"data", data}}));
}

// The test keeps a second press during the closing from sending the answer twice.
void UI_Choose::confirm() {
    if (closing_)
        return;
    answer();
    close();
}

// Covers just the page on show, and only on the equipment tab. page_ is raised to at least 1 so
// the index cannot fall below 0.
void UI_Choose::removeArmature() {
    const size_t at = size_t(std::max(1, page_) - 1);
    if (displayMode_ != choose::kEquipTab || at >= pages_.size())
        return;
    for (const auto& item : pages_[at]->items())
        item->removeArmature();
}

void UI_Choose::close() {
    if (closing_)
        return;
    // Set before the animation starts: from here taps, tabs, marks and a second close are ignored.
    closing_ = true;
    removeArmature();
    base::popBackAndRemove(*this, getResourceNode());
}

} // namespace app
