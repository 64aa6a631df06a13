/*
 * Builds the shop once, in the constructor of arena_view_2: one offer object per row of the goods
 * table, placed on a grid in the scroll view. After that, showing and hiding the tab only switches
 * visibility and does not refill the offers. Each offer wires its buttons before it is drawn,
 * which works because their actions read heroId_ and id_ at the time of the tap.
 */
#include "app/views/gameWorld/arena/arena_view_2.h"

#include "app/commonLib/GlobalTouchControl.h"
#include "app/net/LoginMsgs.h"
#include "app/net/SendArgs.h"
#include "app/public/msg_c2s.h"
#include "app/tools/AudioManager.h"
#include "app/views/UI_Manager.h"
#include "app/views/ViewBase.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/gameWorld/arena/ArenaRows.h"
#include "app/views/gameWorld/backpack/BagWidgets.h"
#include "engine/base/Log.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"

namespace app {

namespace {
constexpr const char* kOfferOwner = "arena_super_item_node";
constexpr const char* kOwner = "arena_view_2";
} // namespace

arena_super_item_node::arena_super_item_node() : view_(loadLayoutNode(kArenaOfferLayout)) {
    if (!view_)
        view_ = std::make_shared<engine::Node>();
    main_ = base::need(view_.get(), "main_layout", kOfferOwner);
    wire("Image_1", kArenaViewFrame, kArenaViewPressedFrame, [this] {
        // 0 means that the offer is not a whole hero, or not drawn yet, and opens nothing.
        if (heroId_)
            UIManager::createAtlasDialog(Value::record({{"id", heroId_}}));
    });
    wire("Image_1_0", kArenaBuyFrame, kArenaBuyPressedFrame, [this] {
        // An offer that has not been drawn still has id 0 and sends no purchase.
        if (id_)
            msgwire::sendRequest(MSG_C2MS_PVP_BUY_GOODS, msgwire::IntRequest{id_});
    });
}

// The listener keeps normal and pressed as bare pointers, so the strings must outlive the button;
// the callers pass constants.
void arena_super_item_node::wire(const char* name, const char* normal, const char* pressed,
                                 std::function<void()> action) {
    // A direct child: the icons put in later carry names of their own.
    auto* image = dynamic_cast<engine::ui::ImageView*>(base::needChild(main_, name, kOfferOwner));
    if (!image)
        return;
    // Kept for updateDisplay, which shows or hides this button with the kind of goods.
    if (std::string_view(name) == "Image_1")
        viewButton_ = image;
    image->setTouchEnabled(true);
    image->addTouchEventListener([image, normal, pressed, action = std::move(action)](
                                     engine::ui::Widget* w, engine::ui::Widget::TouchEventType t) {
        const bool tap = globalTouchEvent(*w, int(t));
        // Set in every touch phase, before the check for a tap: BEGAN shows the pressed frame and
        // any other phase puts the normal one back, also when the touch does not end as a tap.
        image->loadTexture(t == engine::ui::Widget::TouchEventType::BEGAN ? pressed : normal,
                           engine::TextureResType::PLIST);
        if (!tap)
            return;
        AudioManager::playButton();
        action();
    });
}

void arena_super_item_node::updateDisplay(const ArenaGoodsRow& row) {
    id_ = row.id;
    const RewardEntry& goods = row.goods;
    base::setText(base::needChild(main_, "Text_3", kOfferOwner),
                  UIManager::createDropName(goods.obj_type, goods.obj_id).name);
    base::setText(base::needChild(main_, "Text_3_0", kOfferOwner), std::to_string(row.price_sjl));
    bag::putIcon(base::needChild(main_, "icon_node", kOfferOwner),
                 UIManager::CreateDropOutFrame(goods.obj_type, goods.obj_id));
    // Goods other than a card reset the id, so an offer redrawn from a hero to something else
    // loses both its view button and the dialog behind it.
    heroId_ = goods.obj_type == eDT_Card ? goods.obj_id : 0;
    base::setVisible(viewButton_, heroId_ != 0);
}

arena_view_2::arena_view_2() : view_(loadLayoutNode(kArenaView2Layout)) {
    if (!view_) {
        view_ = std::make_shared<engine::Node>();
        return;
    }
    auto* scroll = base::needAs<engine::ui::ScrollView>(view_.get(), "scrollview", kOwner);
    // Without the scroll view no offers are made and offers_ stays empty.
    if (!scroll)
        return;
    const std::map<int, ArenaGoodsRow>& rows = ArenaGoodses();
    size_t k = 0;
    for (const auto& [id, row] : rows) {
        // Held by pointer because the offer's touch listeners capture its this: the object must
        // keep its address while offers_ grows.
        auto offer = std::make_unique<arena_super_item_node>();
        offer->updateDisplay(row);
        // k / kArenaShopColumns must stay an integer division to give whole rows. For k = 5 the
        // cell is column 1 of the second row: x = 120 + 1 * 240 = 360, y = 518 - 1 * 190 = 328.
        offer->getView()->setPosition(kArenaShopX + float(k % kArenaShopColumns) * kArenaShopCellW,
                                      kArenaShopY - float(k / kArenaShopColumns) * kArenaShopCellH);
        scroll->addChild(offer->getView()->shared_from_this());
        offers_.push_back(std::move(offer));
        ++k;
    }
    const engine::Size inner = scroll->getInnerContainerSize();
    scroll->setInnerContainerSize({inner.width, float(rows.size()) / kArenaShopColumns * kArenaShopCellH});
}

void arena_view_2::updateDisplay() {
    view_->setVisible(true);
}

void arena_view_2::disable() {
    view_->setVisible(false);
}

} // namespace app
