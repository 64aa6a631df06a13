#pragma once
// The tab bar of the older screens: one design in eight members, one per screen family, told
// apart only by a row of the member table (navigationMembers()). The bar turns its member's tab
// table into copies of the tab template's image inside the list view of the node its screen gives
// it, shows one tab selected and reports a tapped tab on the family's module as
// "clickSubTitleButtom" {sender = {index}}. It keeps no selected index: the selection is what the
// pictures show.
//
// The first kind acts on the end of a touch only, always taken as a tap, fires, then moves the
// highlight; the hero bar tests the touch (a tab carried more than 20 px is no tap), moves the
// highlight, then fires.
//
//   goods_navigation_node bar(mainLayout->getChildByName("guide")->getChildByName("navigation_node"));
//   bar.updateButton(2);
//
// A node without the member's list view logs one line and builds no tabs; a tab picture missing
// from the frame cache draws as the engine's labelled box.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "app/commonLib/GlobalEvent.h"
#include "app/views/ViewBase.h"
#include "app/views/gameWorld/mainPage/MainPageWidgets.h"
#include "engine/texture/ImageRef.h"

namespace engine::ui {
class ImageView;
class ListView;
class Widget;
} // namespace engine::ui

namespace app::legacy {

// One row of a bar's tab table: the label (screens use it as their page key) and the normal and
// selected picture frames.
struct NavigationTab {
    std::string name;
    std::array<std::string, 2> textures;
};

enum class TapKind { First, Hero };

// One member of the bar's family.
struct NavigationMember {
    std::string family;                            // the family word: "goods", "equip", ...
    std::string templateLayout;                    // the tab template view's layout
    std::string listViewName;                      // the list view inside the screen's node
    std::string folder, stem;                      // the tab pictures: folder + stem + number + "_0.png" / "_1.png"
    std::vector<std::pair<std::string, int>> tabs; // label and picture number, in tab order
    TapKind kind = TapKind::First;

    std::string module() const { return family + "_ctrl"; }
    std::string barClass() const { return family + "_navigation_node"; }
    std::string itemClass() const;
    // The picture frame of a picture number, normal (0) or selected (1).
    std::string picture(int number, int state) const;
    std::vector<NavigationTab> list() const;
};

// The eight members, in the order items, equipment, friends, heroes, activity, mail, shop, missions.
const std::vector<NavigationMember>& navigationMembers();
// The member of a family word; null for another word.
const NavigationMember* navigationMember(std::string_view family);

// The tab template view over the member's template layout; `getModelNode()` is its child "image".
class navigation_item_node : public ViewBase {
public:
    explicit navigation_item_node(const NavigationMember& member);
    std::string_view typeName() const override { return "navigation_item_node"; }
    engine::ui::ImageView* getModelNode() const;
};

class navigation_node {
public:
    navigation_node(const NavigationMember& member, engine::Node* root);
    virtual ~navigation_node() = default;
    navigation_node(const navigation_node&) = delete;
    navigation_node& operator=(const navigation_node&) = delete;

    // Tab `index` selected, every other tab normal (an index outside 1..n: all normal).
    void updateButton(int index);
    const std::vector<NavigationTab>& list() const { return list_; }
    const NavigationMember& member() const { return member_; }

    engine::ui::ListView* listView() const { return listView_; }
    size_t tabCount() const;
    // The tab control at 1-based `index`, or null.
    engine::ui::ImageView* tab(int index) const;
    // The picture a tab shows now ("" for no such tab).
    std::string shownPicture(int index) const;
    // The tabs showing their selected picture, 1-based.
    std::vector<int> selectedTabs() const;
    const GlobalEventListenerMap& listeners() const { return listeners_.map(); }

private:
    void initNavigation();
    void onTouch(engine::ui::Widget* sender, int phase);

    const NavigationMember& member_;
    std::vector<NavigationTab> list_;
    // Each built tab's normal and selected pictures, their frames held.
    std::vector<std::array<engine::ImageRef, 2>> pictures_;
    engine::Node* root_;
    engine::ui::ListView* listView_ = nullptr;
    mainpage::OwnedListeners listeners_;
};

enum class Family { goods, equip, friends, heros, huodong, mail, market, mission };
const NavigationMember& memberOf(Family f);

// Each member's two classes, the bar and its tab template view.
template <Family F> class family_navigation_node : public navigation_node {
public:
    explicit family_navigation_node(engine::Node* root) : navigation_node(memberOf(F), root) {}
};
template <Family F> class family_navigation_item_node : public navigation_item_node {
public:
    family_navigation_item_node() : navigation_item_node(memberOf(F)) {}
};

using goods_navigation_node = family_navigation_node<Family::goods>;
using goods_navigation_item_node = family_navigation_item_node<Family::goods>;
using equip_navigation_node = family_navigation_node<Family::equip>;
using equip_navigation_item_node = family_navigation_item_node<Family::equip>;
using friends_navigation_node = family_navigation_node<Family::friends>;
using friends_navigation_item_node = family_navigation_item_node<Family::friends>;
using heros_navigation_node = family_navigation_node<Family::heros>;
using heros_navigation_item_node = family_navigation_item_node<Family::heros>;
using huodong_navigation_node = family_navigation_node<Family::huodong>;
using huodong_navigation_item_node = family_navigation_item_node<Family::huodong>;
using mail_navigation_node = family_navigation_node<Family::mail>;
using mail_navigation_item_node = family_navigation_item_node<Family::mail>;
using market_navigation_node = family_navigation_node<Family::market>;
using market_navigation_item_node = family_navigation_item_node<Family::market>;
using mission_navigation_node = family_navigation_node<Family::mission>;
using mission_navigation_item_node = family_navigation_item_node<Family::mission>;

} // namespace app::legacy
