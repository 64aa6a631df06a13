/*
 * Fills one page of the hero collection with cards and handles the taps on them. A page rebuilds
 * its cards on each update: a card's constructor copies the shared layout and wires the buttons
 * once, then its own update fills it from the hero manager or the template table. An id or GUID
 * that finds no record is stored as 0 or "", and the tap handlers check for that before acting.
 * Taps lead out through a global event, a dialog, or a confirmed request to the server.
 */
#include "app/views/gameWorld/wujiang/wujiang_pages.h"

#include <map>

#include "app/commonLib/GlobalEvent.h"
#include "app/commonLib/GlobalTouchControl.h"
#include "app/config/ResFrameConfig_ResIDConfig.h"
#include "app/models/player/model_user.h"
#include "app/net/HeroMsgs.h"
#include "app/net/SendArgs.h"
#include "app/public/heroConfig.h"
#include "app/public/msg_c2s.h"
#include "app/tools/AudioManager.h"
#include "app/views/UI_Manager.h"
#include "app/views/ViewBase.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/gameWorld/mainPage/MainPageWidgets.h"
#include "app/views/ui_templeate/icons.h"
#include "engine/base/Log.h"
#include "engine/ui/Widget.h"

namespace app {

namespace wujiang {

// Hero stars share the equipment quality colour table; a row that exists but has no colour set
// also gives white.
engine::Color3B starColour(int star) {
    const ResIDRecord* row = ResIDConfig().getEquipQualityInfo(star);
    return row && row->hasColor ? row->color : engine::Color3B::white();
}

// A null node, or one that is not a widget, is left alone, so callers can pass the result of
// part() unchecked.
void onTap(engine::Node* node, std::function<void()> fn) {
    auto* widget = dynamic_cast<engine::ui::Widget*>(node);
    if (!widget)
        return;
    widget->setSwallowTouches(false);
    // The listener runs for each phase of a touch; globalTouchEvent decides which one counts as
    // the tap, so fn must not be called outside that test.
    widget->addTouchEventListener([fn = std::move(fn)](engine::ui::Widget* w, engine::ui::Widget::TouchEventType t) {
        if (globalTouchEvent(*w, int(t)))
            fn();
    });
}

} // namespace wujiang

namespace {

using namespace wujiang;

model_heroManager& heroes() {
    return MAIN_PLAYER().getHeroManager();
}

// The item layouts, loaded once per process (their nodes are copied for each item).
const engine::Node* itemTemplate(const char* layout) {
    static std::map<std::string, engine::NodePtr> loaded;
    // The lookup inserts a null pointer on the first use of a layout. A map's references stay
    // valid as it grows, so slot can be filled below.
    engine::NodePtr& slot = loaded[layout];
    if (!slot) {
        engine::NodePtr root = loadLayoutNode(layout);
        engine::Node* main = root ? root->getChildByName("main_layout") : nullptr;
        if (!main) {
            engine::logError(kTag, layout, " has no main_layout: its items are empty nodes");
            // The empty node is kept like a real template, so a bad layout is reported once and
            // not loaded again.
            slot = engine::Node::create();
        } else {
            slot = main->clone();
        }
    }
    // The map keeps ownership: callers must clone the result and never put it in a scene, since
    // later items are copied from it.
    return slot.get();
}

void setText(engine::Node* n, const std::string& s, engine::Color3B c) {
    base::setText(n, s, c);
}

} // namespace

// The template is never null, so a layout that failed to load still gives an item with a node,
// only without parts.
wujiang_item_base::wujiang_item_base(const char* layout) : node_(itemTemplate(layout)->clone()), owner_(layout) {
    if (auto* w = dynamic_cast<engine::ui::Widget*>(node_.get()))
        w->setSwallowTouches(false);
}

// An item's parts are children of its panel: a search through the item would meet the icon's
// nodes of the same names first once the icon is in.
engine::Node* wujiang_item_base::part(std::string_view name) const {
    return base::needChild(node_.get(), name, owner_);
}

// ---------------------------------------------------------------- heroes

wujiang_wujiang_item::wujiang_wujiang_item() : wujiang_item_base("ui_instance/wujiang/wujiang_wujiang_item") {
    // The handler keeps a bare `this`, so an item must stay at one address while its node can be
    // touched; the page holds items by unique_ptr for that.
    onTap(part("btn_ck"), [this] { view(); });
}

// A GUID whose hero has gone is treated as an empty slot and forgotten, so guid() then returns "".
void wujiang_wujiang_item::update(const std::string& guid) {
    const hero* h = guid.empty() ? nullptr : heroes().getHero(guid);
    if (!guid.empty() && !h)
        engine::logInfo(kTag, "hero ", guid, " is no longer held: its slot is empty");
    guid_ = h ? guid : std::string();
    for (const char* name : {"Text_3", "Text_3_0", "Text_3_0_0", "btn_ck", "Image_3", "icon_node"})
        base::setVisible(part(name), h != nullptr);
    // Set apart from the loop above because the mark needs both a hero and its place in the team.
    base::setVisible(part("Image_2"), h && h->isInTeam());
    if (!h) {
        // The item itself stays visible when empty, unlike the fragment and atlas items, so the
        // old portrait has to be taken out of its holder.
        icon_.reset();
        if (engine::Node* holder = part("icon_node"))
            holder->removeAllChildren();
        return;
    }
    icon_ = UIManager::CreateDropOutFrame("大卡片", h->getTempleateID());
    putIcon(part("icon_node"), icon_);
    setText(part("Text_3"), h->getName(), h->getStarColor());
    base::setText(part("Text_3_0_0"), std::to_string(h->getPower(mainpage::playerLevel())));
}

void wujiang_wujiang_item::view() {
    AudioManager::playButton();
    const hero* h = guid_.empty() ? nullptr : heroes().getHero(guid_);
    if (!h)
        return; // an empty slot (or a hero gone since the page was filled) opens nothing
    // The receiver gets both the GUID of this one hero and its template id, nested under "data".
    dispatchGlobaleEvent(
        "wujiangup_ctrl", "open",
        Value::record({{"data", Value::record({{"guid", h->getGUID()}, {"id", int64_t(h->getTempleateID())}})}}));
}

// ---------------------------------------------------------------- fragments

wujiang_fragment_item::wujiang_fragment_item() : wujiang_item_base("ui_instance/wujiang/wujiang_fragment_item") {
    onTap(part("btn_hc"), [this] { merge(); });
    onTap(part("btn_fj"), [this] { decompose(); });
    // The places are read before any update can move the decompose button; read later, they could
    // already be the centred ones.
    if (engine::Node* m = part("btn_hc"))
        mergeX_ = m->getPosition().x;
    if (engine::Node* f = part("btn_fj"))
        splitX_ = f->getPosition().x;
}

// A fragment's id is also the template id of the hero it builds, so the one number serves the row,
// the count and the ownership test.
void wujiang_fragment_item::update(int fragmentId) {
    const HeroRow* row = fragmentId ? GetHeroTemplate(fragmentId) : nullptr;
    if (fragmentId && !row)
        engine::logWarn(kTag, "fragment ", fragmentId, " has no hero template: its slot is empty");
    id_ = row ? fragmentId : 0;
    const bool filled = row != nullptr;
    for (const char* name : {"Text_3", "Text_3_0", "btn_hc", "btn_fj", "Image_2"})
        base::setVisible(part(name), filled);
    base::setVisible(node_.get(), filled);
    if (!filled) {
        icon_.reset();
        return;
    }
    icon_ = UIManager::CreateDropOutFrame("碎片", id_);
    putIcon(part("icon_node"), icon_);
    setText(part("Text_3"), row->name, starColour(row->star));
    // Held over needed: 12 fragments of a hero with a unite of 30 read "12/30".
    base::setText(part("Text_3_0"),
                  std::to_string(heroes().getCountOfFragments(id_)) + "/" + std::to_string(row->unite));
    // The loop above showed both buttons and the mark; ownership alone now corrects that, whatever
    // the count is.
    const bool owned = heroes().isHave(id_);
    engine::Node* merge = part("btn_hc");
    engine::Node* split = part("btn_fj");
    base::setVisible(merge, !owned);
    base::setVisible(part("Image_2"), owned);
    // With layout places 100 and 200, an owned hero's button goes to 150 and any other's back to
    // 200. Working from the saved places keeps repeated updates from drifting.
    if (merge && split) // the decompose button alone stands centred where the pair would
        split->setPosition(owned ? (mergeX_ + splitX_) / 2 : splitX_, split->getPosition().y);
}

void wujiang_fragment_item::merge() {
    AudioManager::playButton();
    // The prompt answers later, when the page may have destroyed this item, so the callback takes
    // a copy of the id and not `this`.
    const int id = id_;
    if (!id)
        return;
    OperateParams ask;
    ask.title = "合成";
    ask.content = "确定合成?";
    ask.listenButton = [id](int button) {
        // Other buttons send nothing. The card is not changed here either; it shows new counts
        // only after another update.
        if (button == 1)
            msgwire::sendRequest(MSG_C2MS_PIECE_HERO_MERGE, msgwire::C2MS_PieceMerge{id});
    };
    UIManager::CreatePrompt_Operate_1(std::move(ask));
}

// There is no prompt on this path: the dialog takes the count as its upper limit and sends the
// request itself.
void wujiang_fragment_item::decompose() {
    AudioManager::playButton();
    if (!id_)
        return;
    UIManager::createFragmentFjDialog(Value::record({{"id", id_}, {"count", heroes().getCountOfFragments(id_)}}));
}

// ---------------------------------------------------------------- atlas

wujiang_atlas_item::wujiang_atlas_item() : wujiang_item_base("ui_instance/wujiang/wujiang_atlas_item") {
    // id_ is read at the tap, so the handler wired here serves whatever template update sets
    // later.
    onTap(part("btn_ck"), [this] {
        AudioManager::playButton();
        if (id_)
            UIManager::createAtlasDialog(Value::record({{"id", id_}}));
    });
}

// Only the template row is used, so a hero the player does not own looks the same as an owned one.
void wujiang_atlas_item::update(int templateId) {
    const HeroRow* row = templateId ? GetHeroTemplate(templateId) : nullptr;
    if (templateId && !row)
        engine::logWarn(kTag, "atlas row ", templateId, " has no hero template: its slot is empty");
    id_ = row ? templateId : 0;
    base::setVisible(node_.get(), row != nullptr);
    base::setVisible(part("Text_3"), row != nullptr);
    base::setVisible(part("btn_ck"), row != nullptr);
    if (!row) {
        icon_.reset();
        return;
    }
    icon_ = UIManager::CreateDropOutFrame("卡片", id_);
    putIcon(part("icon_node"), icon_);
    setText(part("Text_3"), row->name, starColour(row->star));
}

// ---------------------------------------------------------------- pages

wujiang_page::wujiang_page(int kind, const engine::Node* pageTemplate)
    : kind_(kind), node_(pageTemplate ? pageTemplate->clone() : engine::Node::create()) {}

// Any kind other than 1 or 2 counts as the atlas, which matches the last branch of update.
int wujiang_page::size() const {
    return kind_ == 1 ? kHeroPageSize : kind_ == 2 ? kFragmentPageSize : kAtlasPageSize;
}

// Pages count from 1. A page of 0 wraps the unsigned index far past the end of the list, which
// leaves every slot empty.
void wujiang_page::update(const std::vector<std::string>& guids, const std::vector<int>& ids, int page) {
    // The old nodes leave the page before their items are destroyed, because the nodes' touch
    // handlers point into the items.
    node_->removeAllChildren();
    items_.clear();
    const int n = size();
    const engine::Size area = node_->getContentSize();
    const int rows = n / 4;
    const float cw = area.width / 4, ch = area.height / float(rows);
    for (int k = 0; k < n; ++k) {
        // On page 3 of the fragments, k = 1 gives 2 * 8 + 1 = 17, the eighteenth entry.
        const size_t index = size_t(page - 1) * size_t(n) + size_t(k);
        std::unique_ptr<wujiang_item_base> item;
        if (kind_ == 1) {
            auto h = std::make_unique<wujiang_wujiang_item>();
            h->update(index < guids.size() ? guids[index] : std::string());
            item = std::move(h);
        } else if (kind_ == 2) {
            auto f = std::make_unique<wujiang_fragment_item>();
            f->update(index < ids.size() ? ids[index] : 0);
            item = std::move(f);
        } else {
            auto a = std::make_unique<wujiang_atlas_item>();
            a->update(index < ids.size() ? ids[index] : 0);
            item = std::move(a);
        }
        engine::Node* view = item->getResourceNode();
        const engine::Size cell = view->getContentSize();
        const int row = k / 4, col = k % 4;
        // y grows upwards, so the row is flipped: of 8 items, k = 1 lands in the upper row and k =
        // 5 in the lower, both in column 1. The halves centre the item in its cell, taking its
        // position as the lower left corner.
        view->setPosition(col * cw + (cw - cell.width) / 2, (float(rows - 1 - row)) * ch + (ch - cell.height) / 2);
        // The page's node and the item share ownership of the view.
        node_->addChild(view->shared_from_this());
        items_.push_back(std::move(item));
    }
}

} // namespace app
