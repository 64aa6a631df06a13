/*
 * Takes a bag item from its description to a sale or a use, as a chain of dialogs. The item dialog
 * hands its id to a quantity dialog through a UIManager shortcut, then closes. The quantity
 * dialogs share one flow: update() reads the item and the count held and sets the stepper's bound
 * and quantity, redraw() rewrites the labels when the quantity changes, and confirm() sends the
 * request. update() has to come before any press, since the id and the bound are 0 or unset until
 * then.
 */
#include "app/views/dialogs/GoodsDialogs.h"

#include <algorithm>

#include "app/commonLib/SaturatingMath.h"
#include "app/models/player/model_user.h"
#include "app/net/ItemRequests.h"
#include "app/public/itemsCfg.h"
#include "app/public/msg_c2s.h"
#include "app/tools/AudioManager.h"
#include "app/views/UI_Manager.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/gameWorld/backpack/BagWidgets.h"
#include "engine/base/Log.h"

namespace app {

namespace {

// Goes with the item dialog's node lookups and button bindings; the quantity dialogs pass their
// own view name instead.
constexpr const char* kGoodsOwner = "backpack_goods_dialog";

model_goodsManager& goods() {
    return MAIN_PLAYER().getGoodsManager();
}

// The chest and key pairs: using either needs its partner.
constexpr std::pair<int64_t, int64_t> kChestKeys[] = {{81001, 81011}, {81002, 81012}, {81003, 81013}};
// The chests whose contents are pieces of equipment: a full bag refuses them.
constexpr int64_t kEquipmentChests[] = {81001, 81002, 81003, 81005};

// Finds a pair from either side: 81001 gives 81011, and 81011 gives 81001. An id in no pair gives
// nullopt; 81005 is such a chest, so its uses are limited by its own count alone.
std::optional<int64_t> partnerOf(int64_t id) {
    for (const auto& [chest, key] : kChestKeys) {
        if (id == chest)
            return key;
        if (id == key)
            return chest;
    }
    return std::nullopt;
}

} // namespace

// ---------------------------------------------------------------- the item dialog

backpack_goods_dialog::backpack_goods_dialog()
    : GameDialog("backpack_goods_dialog", "ui_instance/backpack/backpack_goods_dialog") {
    engine::Node* root = getResourceNode();
    bag::bindSounded(root, "button_exit", kGoodsOwner, [this] { close(); });
    bag::bindSounded(root, "button_sale", kGoodsOwner, [this] { open(UIManager::createGoodsSaleDialog); });
    bag::bindSounded(root, "button_use", kGoodsOwner, [this] { open(UIManager::createGoodsUseDialog); });
    popOut();
}

// The closing_ test drops a press that comes while the dialog is on its way out, which would
// otherwise open another dialog. The shortcut runs before close(), while id_ is certain to be
// alive.
void backpack_goods_dialog::open(void (*shortcut)(const Value&)) {
    if (closing_)
        return;
    shortcut(Value::record({{"id", id_}}));
    close();
}

void backpack_goods_dialog::update(const Value& data) {
    engine::Node* root = getResourceNode();
    id_ = data.get("id").asInt(0);
    icon_ = UIManager::CreateDropOutFrame("道具", int(id_));
    bag::putIcon(base::need(root, "icon", kGoodsOwner), icon_);
    const ItemRow* row = getItemDisplayConfig(int(id_));
    // The lines after this branch read through row, so an id without one is finished here.
    // Emptying text_info keeps the description of an earlier item from standing under the new id.
    if (!row) {
        engine::logWarn(bag::kTag, "item ", id_, " has no display row: the dialog shows its id alone");
        bag::setText(base::need(root, "text_name", kGoodsOwner), std::to_string(id_));
        bag::setText(base::need(root, "text_info", kGoodsOwner), "");
        bag::setVisible(base::need(root, "button_use", kGoodsOwner), false);
        bag::setVisible(base::need(root, "button_sale", kGoodsOwner), false);
        return;
    }
    bag::setText(base::need(root, "text_name", kGoodsOwner), row->name, bag::qualityColour(row->quality));
    bag::setText(base::need(root, "text_info", kGoodsOwner), row->info);
    bag::setVisible(base::need(root, "button_use", kGoodsOwner), row->use_fun);
    bag::setVisible(base::need(root, "button_sale", kGoodsOwner), row->price > 0);
}

// Replaces the visibility update() took from the row, and a later update() replaces it in turn, so
// a preview is set after update().
void backpack_goods_dialog::isPreview(bool preview) {
    engine::Node* root = getResourceNode();
    bag::setVisible(base::need(root, "button_use", kGoodsOwner), !preview);
    bag::setVisible(base::need(root, "button_sale", kGoodsOwner), !preview);
}

// ---------------------------------------------------------------- the quantity dialogs

GoodsQuantityDialog::GoodsQuantityDialog(std::string name, std::string layout, int64_t repeatFloor)
    : GameDialog(name, std::move(layout)), stepper_(this, repeatFloor) {
    engine::Node* root = getResourceNode();
    const std::string owner = name;
    // redraw() is pure virtual here, so the callback must not run before the derived dialog is
    // constructed; the first quantity is set in the derived update().
    stepper_.onChange([this](int64_t q) { redraw(q); });
    stepper_.bind(base::needAs<engine::ui::Widget>(root, "button_minus", owner),
                  base::needAs<engine::ui::Widget>(root, "button_plus", owner));
    // Works as a toggle: with a bound of 12 and a quantity of 5, one press gives 12 and the next
    // gives 0.
    bag::bindSounded(root, "button_max", owner,
                     [this] { stepper_.setQuantity(stepper_.quantity() == stepper_.bound() ? 0 : stepper_.bound()); });
    bag::bindSounded(root, "button_exit", owner, [this] { close(); });
    // Once closing_ is set a press sends nothing, so a request does not go out again during the
    // close. The dialog closes whatever confirm() decided, even when it refused to send.
    bag::bindSounded(root, "button_ok", owner, [this] {
        if (closing_)
            return;
        confirm();
        close();
    });
    popOut();
}

backpack_goods_sale_dialog::backpack_goods_sale_dialog()
    : GoodsQuantityDialog("backpack_goods_sale_dialog", "ui_instance/backpack/backpack_goods_sale_dialog", 0) {}

void backpack_goods_sale_dialog::update(const Value& data) {
    engine::Node* root = getResourceNode();
    id_ = data.get("id").asInt(0);
    const int64_t held = goods().getCount(id_);
    const ItemRow* row = GetItemCfg(int(id_));
    if (!row)
        engine::logWarn(bag::kTag, "item ", id_, " has no row: its sale shows the id and a price of 0");
    // Set before the quantity, because redraw() multiplies by unitPrice_ whenever the stepper
    // reports a change.
    unitPrice_ = row ? row->price : 0;
    bag::setText(base::need(root, "text_name", getViewName()), row ? row->name : std::to_string(id_));
    bag::setText(base::need(root, "text_held", getViewName()), std::to_string(held));
    stepper_.setBound(held);
    stepper_.setQuantity(0);
}

void backpack_goods_sale_dialog::redraw(int64_t quantity) {
    engine::Node* root = getResourceNode();
    bag::setText(base::need(root, "text_num", getViewName()), std::to_string(quantity));
    // Signed overflow is undefined, so the total goes through saturatingMul instead of a plain
    // product. A price of 250 and a quantity of 4 show 1000.
    bag::setText(base::need(root, "text_price", getViewName()), std::to_string(saturatingMul(unitPrice_, quantity)));
}

void backpack_goods_sale_dialog::confirm() {
    sendItemsSell(id_, stepper_.quantity());
}

backpack_goods_use_dialog::backpack_goods_use_dialog()
    : GoodsQuantityDialog("backpack_goods_use_dialog", "ui_instance/backpack/backpack_goods_use_dialog", 1) {}

// Each use takes one of both partners, so the scarcer one decides: 5 of 81001 and 2 of 81011 give
// 2 for either id.
int64_t backpack_goods_use_dialog::usesPossible(int64_t id) {
    const int64_t held = goods().getCount(id);
    const std::optional<int64_t> partner = partnerOf(id);
    return partner ? std::min(held, goods().getCount(*partner)) : held;
}

void backpack_goods_use_dialog::update(const Value& data) {
    engine::Node* root = getResourceNode();
    id_ = data.get("id").asInt(0);
    available_ = usesPossible(id_);
    const ItemRow* row = GetItemCfg(int(id_));
    if (!row)
        engine::logWarn(bag::kTag, "item ", id_, " has no row: its use shows the id");
    bag::setText(base::need(root, "text_name", getViewName()), row ? row->name : std::to_string(id_));
    bag::setText(base::need(root, "text_available", getViewName()), std::to_string(available_));
    // The 30 is part of the text, so a change to kMostPerUse has to be repeated here.
    bag::setText(base::need(root, "text_limit", getViewName()), "最大一次性使用数量:30");
    // Only the stepper is capped: with 45 uses possible the label shows 45 while the bound is 30.
    stepper_.setBound(std::min(available_, kMostPerUse));
    stepper_.setQuantity(stepper_.bound() == 0 ? 0 : 1);
}

void backpack_goods_use_dialog::redraw(int64_t quantity) {
    bag::setText(base::need(getResourceNode(), "text_num", getViewName()), std::to_string(quantity));
}

void backpack_goods_use_dialog::confirm() {
    // With caps of 100, a count of 100 refuses and 99 lets the request through, whatever the
    // quantity. An absent equCaps counts as 0, which reads as a full bag.
    if (std::find(std::begin(kEquipmentChests), std::end(kEquipmentChests), id_) != std::end(kEquipmentChests)) {
        const int64_t caps = MAIN_PLAYER().getBaseAttr().equCaps.value_or(0);
        if (caps <= int64_t(MAIN_PLAYER().getEquipManager().getCount())) {
            UIManager::CreatePrompt_Bar("装备已满");
            return;
        }
    }
    sendItemsUse(id_, stepper_.quantity());
}

} // namespace app
