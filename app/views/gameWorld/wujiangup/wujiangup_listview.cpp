/*
 * Draws the hero rows and the portrait, and keeps the two in step through global events instead of
 * direct calls. A tapped row sends its hero out in two events: one makes the panel take that hero,
 * the other makes the list move its highlight. The list keeps GUIDs in `shown_` and makes its rows
 * from them. A filter or a reload replaces `shown_` and rebuilds the rows, while the hero
 * manager's events redraw the existing rows in place.
 */
#include "app/views/gameWorld/wujiangup/wujiangup_listview.h"

#include <algorithm>

#include "app/commonLib/GlobalEvent.h"
#include "app/commonLib/GlobalTouchControl.h"
#include "app/config/ResFrameConfig_ResIDConfig.h"
#include "app/models/player/model_user.h"
#include "app/tools/AudioManager.h"
#include "app/views/UI_Manager.h"
#include "app/views/ViewBase.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/gameWorld/wujiang/wujiang_pages.h"
#include "app/views/ui_templeate/icons.h"
#include "engine/base/Log.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"

namespace app {

namespace {

constexpr const char* kRowOwner = "wujiangup_listitem";
constexpr const char* kListOwner = "wujiangup_listview";
constexpr const char* kPanelOwner = "wujiang_panel";

model_heroManager& heroes() {
    return MAIN_PLAYER().getHeroManager();
}

// Value 0 has no case of its own: it falls to the default, the whole list, which is what a reload
// asks for. `updateScreen` lets only 0 to 7 through, so no other value gets here.
std::vector<hero*> groupOf(int value) {
    const model_heroManager& m = heroes();
    switch (value) {
    case 1:
        return m.getHerosWei();
    case 2:
        return m.getHerosShu();
    case 3:
        return m.getHerosWu();
    case 4:
        return m.getHerosQun();
    case 5:
        return m.getHerosFu();
    case 6:
        return m.getHerosMing();
    case 7:
        return m.getHerosShen();
    default:
        return m.getHerosQuan();
    }
}

} // namespace

namespace wujiangup {

// Rotating items 0 to k by one puts item k first, shifts those before it down one and leaves those
// after it in place, so the forward walk skips and repeats none. Each later member lands ahead of
// the earlier ones: with B and D in the team, A B C D becomes B A C D, then D B A C. The others
// keep their order.
std::vector<hero*> membersToFront(std::vector<hero*> sorted) {
    for (size_t k = 0; k < sorted.size(); ++k)
        if (sorted[k]->isInTeam())
            std::rotate(sorted.begin(), sorted.begin() + long(k), sorted.begin() + long(k) + 1);
    return sorted;
}

// Up to 3 rows hang from a fixed height: 297, 187, 77. From 4 rows on, the last row stands at 0: 5
// rows give 440, 330, 220, 110, 0. The first branch also keeps n = 0 away from `n - 1`, which
// would wrap around in size_t.
float rowY(size_t k, size_t n) {
    const float first = n <= 3 ? kShortListTop : kRowStep * float(n - 1);
    return first - kRowStep * float(k);
}

} // namespace wujiangup

// ---------------------------------------------------------------- a row

wujiangup_listitem::wujiangup_listitem(const engine::Node* rowTemplate)
    : node_(rowTemplate ? rowTemplate->clone() : engine::Node::create()) {
    // The handler reads `guid_` at the tap, so a row redrawn for another hero needs no new
    // handler. It captures `this`, so the row object has to live as long as its node can be
    // tapped.
    wujiang::onTap(part("bg"), [this] {
        AudioManager::playButton();
        const hero* h = heroes().getHero(guid_);
        if (!h) {
            engine::logInfo(wujiangup::kTag, "row of hero ", guid_, " picked, but it is no longer held");
            return;
        }
        const Value data = Value::record({{"guid", guid_}, {"id", int64_t(h->getTempleateID())}});
        dispatchGlobaleEvent("wujiang_ctrl", "updatePanel", Value::record({{"data", data}}));
        dispatchGlobaleEvent("wujiangup_ctrl", "updateChoose", Value::record({{"data", data}}));
    });
}

// A row's parts are children of its panel: a search through the row would meet the hero icon's
// nodes of the same names first once the icon is in.
engine::Node* wujiangup_listitem::part(std::string_view name) const {
    return base::needChild(node_.get(), name, kRowOwner);
}

void wujiangup_listitem::update(const std::string& guid) {
    // Stored before the lookup, so `guid()` gives the new id even when the hero is gone. The early
    // return below then leaves the highlight and the team mark untouched too.
    guid_ = guid;
    const hero* h = heroes().getHero(guid);
    if (!h) {
        engine::logInfo(wujiangup::kTag, "hero ", guid, " is no longer held: its row stays as drawn");
        return;
    }
    base::setText(part("name"), h->getName(), h->getStarColor());
    icon_ = UIManager::CreateDropOutFrame("卡片", h->getTempleateID());
    if (icon_) {
        // The awakening level is the two digits above the last three of the template id: 1203045 /
        // 1000 is 1203, and % 100 leaves 3. Zero is passed on as no value, not as level 0.
        const int awakening = (h->getTempleateID() / 1000) % 100;
        icon_->setUPLV(awakening > 0 ? std::optional<int>(awakening) : std::nullopt);
    }
    wujiang::putIcon(part("icon_node"), icon_);
    base::setText(part("name_0_0"), std::to_string(h->getPower(mainpage::playerLevel())));
    isInTeam(h->isInTeam());
    // A completed redraw ends without the highlight, so a caller that wants it kept has to call
    // `updateChoose` afterwards.
    isChoose(false);
}

void wujiangup_listitem::isChoose(bool on) {
    base::setVisible(part("bg2"), on);
}

void wujiangup_listitem::isInTeam(bool on) {
    base::setVisible(part("Panel_1"), on);
}

// Read from the node, with no flag kept beside it, so the answer is what is drawn. A row without
// the mark counts as not chosen.
bool wujiangup_listitem::chosen() const {
    engine::Node* mark = node_->getChildByName("bg2");
    return mark && mark->isVisible();
}

// ---------------------------------------------------------------- the list

wujiangup_listview::wujiangup_listview(engine::Node* root) : root_(root) {
    scroll_ = base::needAs<engine::ui::ScrollView>(root, "ScrollView_1", kListOwner);
    engine::NodePtr layout = loadLayoutNode("ui_instance/wujiangup/wujiang_item");
    engine::Node* main = layout ? layout->getChildByName("main_layout") : nullptr;
    if (!main)
        engine::logError(wujiangup::kTag, "the hero row layout has no main_layout: rows are empty nodes");
    rowTemplate_ = main ? main->clone() : engine::Node::create();
    listeners_.set(createGlobalEventListenerWithConfig({
        mainpage::on("wujiang_ctrl", "updateScreen",
                     [this](engine::EventCustom& e) {
                         const Value v = usedata(e).get("screen");
                         // A missing or non-number `screen` becomes -1, which `updateScreen`
                         // refuses; it must not pass for 0, the full list.
                         updateScreen(v.isNumber() ? int(v.asInt()) : -1);
                     }),
        mainpage::on("wujiangup_ctrl", "updateChoose",
                     [this](engine::EventCustom& e) { updateChoose(usedata(e).get("data").get("guid").asText("")); }),
        mainpage::on(kHeroManagerModule, "skill", [this](engine::EventCustom&) { updateList(); }),
        mainpage::on(kHeroManagerModule, "zhiye", [this](engine::EventCustom&) { updateList(); }),
        mainpage::on(kHeroManagerModule, "juexing", [this](engine::EventCustom&) { updateList(); }),
    }));
    listeners_.removeOnExit(root);
}

wujiangup_listview::~wujiangup_listview() = default;

void wujiangup_listview::update(bool reload) {
    // Without `reload` the filter and the GUIDs stay, and the rows are only made again from them.
    if (reload) {
        screen_ = 0;
        shown_.clear();
        for (const hero* h : wujiangup::membersToFront(groupOf(0)))
            shown_.push_back(h->getGUID());
    }
    rebuild();
}

void wujiangup_listview::updateScreen(int value) {
    if (value < 0 || value > 7) {
        engine::logWarn(wujiangup::kTag, "filter value ", value, " is not 0 to 7: the hero list stays as it is");
        return;
    }
    screen_ = value;
    shown_.clear();
    for (const hero* h : wujiangup::membersToFront(groupOf(value)))
        shown_.push_back(h->getGUID());
    rebuild();
}

void wujiangup_listview::rebuild() {
    // A row and the scroll view share ownership of the row's node, so both have to let go of it.
    // Without a scroll view the list ends with no rows, though `shown_` stays filled.
    rows_.clear();
    if (!scroll_)
        return;
    scroll_->removeAllChildren();
    const size_t n = shown_.size();
    const engine::Size view = scroll_->getContentSize();
    // The content must grow with the rows because `rowY` counts from its bottom: 5 rows make it
    // 550 high, with the first row at 440.
    scroll_->setInnerContainerSize({view.width, wujiangup::kRowStep * float(n)});
    for (size_t k = 0; k < n; ++k) {
        auto row = std::make_unique<wujiangup_listitem>(rowTemplate_.get());
        row->update(shown_[k]);
        row->getResourceNode()->setPosition(0, wujiangup::rowY(k, n));
        scroll_->addChild(row->getResourceNode()->shared_from_this());
        rows_.push_back(std::move(row));
    }
}

void wujiangup_listview::updateList() {
    for (const auto& row : rows_)
        row->update(row->guid());
}

// An empty GUID clears the highlight on all rows, and so does an event that carries none.
void wujiangup_listview::updateChoose(const std::string& guid) {
    for (const auto& row : rows_)
        row->isChoose(!guid.empty() && row->guid() == guid);
}

// ---------------------------------------------------------------- the portrait panel

wujiang_panel::wujiang_panel(engine::Node* root) : root_(root) {
    // The payload is ignored: whichever hero changed, the panel redraws the one it holds.
    auto redraw = [this](engine::EventCustom&) { updateDisplay(); };
    listeners_.set(createGlobalEventListenerWithConfig({
        mainpage::on("wujiang_ctrl", "updatePanel",
                     [this](engine::EventCustom& e) {
                         const std::string guid = usedata(e).get("data").get("guid").asText("");
                         // An event without a GUID keeps the current hero and only redraws it.
                         if (!guid.empty())
                             guid_ = guid;
                         updateDisplay();
                     }),
        mainpage::on(kHeroManagerModule, "skill", redraw),
        mainpage::on(kHeroManagerModule, "zhiye", redraw),
        mainpage::on(kHeroManagerModule, "juexing", redraw),
    }));
    listeners_.removeOnExit(root);
}

wujiang_panel::~wujiang_panel() = default;

void wujiang_panel::updateDisplay() {
    const hero* h = heroes().getHero(guid_);
    if (!h) {
        engine::logInfo(wujiangup::kTag, "hero ", guid_, " is no longer held: the portrait stays as drawn");
        return;
    }
    base::setText(base::need(root_, "Text_3_1", kPanelOwner), h->getName(), h->getStarColor());
    base::setText(base::need(root_, "Text_3_0_0", kPanelOwner), std::to_string(h->getPower(mainpage::playerLevel())));
    engine::Node* holder = base::need(root_, "icon_node", kPanelOwner);
    HERO_ICON_LARGE_HELPER::updateIcon(base::needAs<engine::ui::ImageView>(holder, "Image_32", kPanelOwner),
                                       h->getTempleateID());
}

} // namespace app
