/*
 * Fills the older shop's scroll view with rows cloned from templates that the constructor loads. A
 * mode change drops the old rows, reads the new mode's keys, then fills, places and wires one row
 * per key, in key order. Rows are numbered from 1; a tap hands its number to clicked, which turns
 * it back into a key of the shown mode and sends a purchase only in mode 2.
 */
#include "app/views/gameWorld/market/market_scrollview.h"

#include <algorithm>
#include <cmath>

#include "app/commonLib/GlobalTouchControl.h"
#include "app/net/ShopRequests.h"
#include "app/public/VipConfig.h"
#include "app/public/saleConfig.h"
#include "app/views/UI_Manager.h"
#include "app/views/ViewBase.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/base/VisibleArea.h"
#include "app/views/ui_templeate/icons.h"
#include "engine/base/Log.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

namespace app::legacy {

namespace {
constexpr const char* kTag = "market";
constexpr const char* kOwner = "market_scrollview";
constexpr int kFirstProduct = 101;
using Type = engine::ui::Widget::TouchEventType;

std::string priceText(double price) {
    return iconNumberText(price);
}
} // namespace

// ---------------------------------------------------------------- rows

engine::Node* market_row::part(engine::Node* in, std::string_view name) const {
    return in ? base::needChild(in, name, kOwner) : nullptr;
}

void market_row::putIcon(engine::Node* body, int id) {
    engine::Node* holder = part(body, "icon_node");
    if (!holder)
        return;
    // Emptied first, so that a second update replaces the icon instead of stacking another on it.
    holder->removeAllChildren();
    icon_ = UIManager::CreateDropOutFrame("道具", id);
    if (engine::Node* n = icon_ ? icon_->getResourceNode() : nullptr) {
        // The node must leave any parent it has before the holder can adopt it. It is moved, not
        // discarded, hence no cleanup; icon_ keeps the icon object alive as long as the row.
        n->removeFromParentAndCleanup(false);
        n->setCascadeOpacityEnabled(true);
        n->setPosition(50, 50);
        holder->addChild(n->shared_from_this());
    }
}

void market_item::update(int key, int number) {
    // Set before the lookup, so a row without data still reports its place in the list.
    number_ = number;
    engine::Node* body = part(node_.get(), "main_node");
    const ShopStorageRow* row = GetShopStorage(key);
    if (!row) {
        engine::logError(kTag, "goods ", key, " has no row in the goods table; its row stays empty");
        return;
    }
    base::setText(part(body, "name"), row->name);
    base::setText(part(body, "descrip"), row->subscription);
    base::setText(part(body, "price"), std::to_string(row->price));
    putIcon(body, row->icon);
}

void market_recharge_item::update(int key, int number) {
    number_ = number;
    key_ = key;
    engine::Node* body = part(node_.get(), "main_node");
    const RechargeRow* row = GetRechargeCfg(key);
    if (!row) {
        engine::logError(kTag, "recharge product ", key, " has no row; its row stays empty");
        return;
    }
    engine::Node* monthly = part(body, "title_node_1");
    // Type 1 uses the first title node and writes the name into it; other types show the second,
    // whose content stays as the layout has it.
    const bool card = row->type_ == 1;
    base::setVisible(monthly, card);
    base::setVisible(part(body, "title_node_2"), !card);
    if (card)
        base::setText(part(monthly, "name"), row->name);
    base::setText(part(body, "descrip"), row->descrip);
    base::setText(part(body, "price"), priceText(row->price));
    putIcon(body, row->icon);
}

void market_vip_item::update(int level, int number) {
    number_ = number;
    const VipRow* row = GetVipCfg(level);
    // The title takes the row's position, not the level. Both agree because keysOf(3) counts up
    // from 1 without gaps.
    base::setText(part(node_.get(), "title"), "VIP" + std::to_string(number));
    if (!row) {
        engine::logError(kTag, "VIP level ", level, " has no row; its text stays empty");
        return;
    }
    base::setText(part(node_.get(), "descrip"), row->info);
}

// ---------------------------------------------------------------- the list

market_scrollview::market_scrollview(engine::Node* node) : node_(node) {
    if (!node_) {
        engine::logError(kTag, "market_scrollview: no list node; the list stays empty");
        // scroll_ stays null here, which makes every later updateScrollview return before it
        // touches the list.
        return;
    }
    base::fitVisible(node_);
    scroll_ = base::needAs<engine::ui::ScrollView>(node_, "scrollview", kOwner);
    panel_ = loadLayoutNode(kMarketRechargePanelLayout);
    if (panel_) {
        panel_->setPosition(0, 460);
        panel_->setCascadeOpacityEnabled(true);
        panel_->setVisible(false);
        node_->addChild(panel_);
    }
    itemTemplate_ = loadLayoutNode(kMarketItemLayout);
    rechargeTemplate_ = loadLayoutNode(kMarketRechargeItemLayout);
    vipTemplate_ = loadLayoutNode(kMarketVipItemLayout);
}

market_scrollview::~market_scrollview() = default;

engine::Vec2 market_scrollview::pairPlace(int i, int n) {
    const float lines = std::max(float((n + 1) / 2), kLeastRows);
    const int line = (i + 1) / 2;
    return {kColumnStep * float((i - 1) % 2), kRowY0 + kRowStep * (lines - float(line))};
}

engine::Vec2 market_scrollview::vipPlace(int i, int n) {
    // Row n sits at the bottom: with n = 3, row 1 is at y 650 and row 3 at y 10.
    return {kVipX, kRowY0 + kVipStep * float(n - i)};
}

std::vector<int> market_scrollview::keysOf(int mode) {
    std::vector<int> keys;
    if (mode == 1) {
        // Stops at the first missing key: a table with 1, 2 and 4 lists only 1 and 2. The recharge
        // branch walks the whole map instead, so gaps there do no harm.
        for (int k = 1; GetShopStorage(k); ++k)
            keys.push_back(k);
    } else if (mode == 2) {
        for (const auto& [k, row] : saleConfig())
            if (k >= kFirstProduct)
                keys.push_back(k);
    } else if (mode == 3) {
        for (int k = 1; GetVipCfg(k); ++k)
            keys.push_back(k);
    }
    return keys;
}

void market_scrollview::bindTap(market_row& row) {
    engine::ui::Widget* control = row.touch_;
    if (!control)
        return;
    // The listener takes a copy of the number, so it depends on the list but not on the row
    // object.
    const int number = row.number();
    control->setTouchEnabled(true);
    control->addTouchEventListener([this, number](engine::ui::Widget* w, Type type) {
        // globalTouchEvent stands first so that it sees every phase of the touch; only the end of
        // an accepted one counts as a tap.
        if (globalTouchEvent(*w, int(type)) && type == Type::ENDED)
            clicked(number);
    });
}

void market_scrollview::updateScrollview(int mode) {
    // mode_ starts at 0, which is no valid mode, so the first valid call builds the list.
    if (mode == mode_)
        return;
    if (mode < 1 || mode > 3) {
        engine::logError(kTag, "market_scrollview: no mode ", mode, "; the list stays as it is");
        return;
    }
    if (!scroll_)
        return;
    mode_ = mode;
    ++rebuilds_;
    scroll_->removeAllChildren();
    rows_.clear();
    keys_ = keysOf(mode);
    if (panel_)
        panel_->setVisible(mode != 1);
    const int n = int(keys_.size());
    const engine::NodePtr& tmpl = mode == 1 ? itemTemplate_ : mode == 2 ? rechargeTemplate_ : vipTemplate_;
    if (!tmpl) {
        engine::logError(kTag, "market_scrollview: mode ", mode, " has no row layout; the list stays empty");
    }
    // Without a template no row is made, yet keys_ stays filled and the content is still sized for
    // n rows.
    for (int i = 1; tmpl && i <= n; ++i) {
        std::unique_ptr<market_row> row;
        if (mode == 3) {
            // VIP rows clone only the template's main_node, not the whole layout. Its absence
            // would hit each row alike, so the loop ends after one log line.
            engine::Node* body = tmpl->getChildByName("main_node");
            if (!body) {
                engine::logError(kTag, "market_scrollview: the VIP row layout has no main_node; no rows");
                break;
            }
            auto vip = std::make_unique<market_vip_item>(body->clone());
            vip->node_->setPosition(vipPlace(i, n));
            vip->touch_ = dynamic_cast<engine::ui::Widget*>(vip->part(vip->node_.get(), "bg"));
            vip->update(keys_[size_t(i - 1)], i);
            row = std::move(vip);
        } else {
            engine::NodePtr node = tmpl->clone();
            node->setPosition(pairPlace(i, n));
            auto* body = dynamic_cast<engine::ui::Widget*>(base::needChild(node.get(), "main_node", kOwner));
            if (body) {
                // Lets touches on the row reach the scroll view too, so a drag that starts on a
                // row can scroll the list.
                body->setPropagateTouchEvents(true);
                body->setCascadeOpacityEnabled(true);
            }
            if (mode == 1) {
                auto goods = std::make_unique<market_item>(node);
                goods->update(keys_[size_t(i - 1)], i);
                row = std::move(goods);
            } else {
                auto product = std::make_unique<market_recharge_item>(node);
                product->update(keys_[size_t(i - 1)], i);
                row = std::move(product);
            }
            row->touch_ = body;
        }
        // Must follow update and the setting of touch_: bindTap copies the row's number and does
        // nothing without a control.
        bindTap(*row);
        scroll_->addChild(row->node_);
        rows_.push_back(std::move(row));
    }
    const float width = scroll_->getContentSize().width;
    // Five goods take 3 lines: 130 * 3 + 120 = 510. Three VIP levels take 320 * 3 + 120 = 1080.
    const float height = mode == 3 ? kVipStep * float(n) + kTail : kRowStep * float((n + 1) / 2) + kTail;
    scroll_->setInnerContainerSize({width, height});
    // Comes after the resize, because where the top lies depends on the content's height.
    scroll_->jumpToTop();
}

void market_scrollview::clicked(int number) {
    if (mode_ != 2)
        return;
    // The method is public, so the number is checked here. Row 1 is keys_[0].
    if (number < 1 || number > int(keys_.size())) {
        engine::logError(kTag, "market_scrollview: no recharge row ", number, "; nothing sent");
        return;
    }
    sendBuyYuanbao(keys_[size_t(number - 1)]);
}

} // namespace app::legacy
