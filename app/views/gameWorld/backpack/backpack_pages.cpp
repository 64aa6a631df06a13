/*
 * Turns the bag's lists into grids of slots, one page at a time. BagTemplates loads the layouts; a
 * page clones its page layout once, and an update empties the holders and clones a fresh slot for
 * each entry the page covers. The three update methods supply only the drawing of one slot, while
 * rebuild does the paging and clearing. Tap handlers keep ids or GUIDs instead of pointers into
 * the list, so a slot does not depend on the list it was drawn from.
 */
#include "app/views/gameWorld/backpack/backpack_pages.h"

#include "app/commonLib/GlobalTouchControl.h"
#include "app/commonLib/LayoutFunctions.h"
#include "app/models/player/model_user.h"
#include "app/net/ItemRequests.h"
#include "app/public/EquipmentConfig.h"
#include "app/public/itemsCfg.h"
#include "app/tools/AudioManager.h"
#include "app/views/UI_Manager.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/gameWorld/backpack/BagWidgets.h"
#include "engine/base/Log.h"
#include "engine/ui/Widget.h"

namespace app {

namespace {

constexpr const char* kOwner = "backpack_page";

// A missing layout is logged and gives null, which the pages tolerate: a null page template
// becomes an empty node without holders, and a null slot template leaves the holders empty.
engine::NodePtr loadTemplate(const char* layout) {
    engine::NodePtr n = createViewWithLayout(layout);
    if (!n)
        engine::logError(bag::kTag, "the bag's template ", layout, " is missing");
    return n;
}

// A tap on the slot's button: a touch that ends where it began (a drag turns the page).
void onSlotTap(engine::Node* slot, std::function<void()> fn) {
    auto* button = base::needAs<engine::ui::Widget>(slot, "button_item", kOwner);
    if (!button)
        return;
    button->addTouchEventListener([fn = std::move(fn)](engine::ui::Widget* w, engine::ui::Widget::TouchEventType t) {
        if (globalTouchEvent(*w, int(t)))
            fn();
    });
}

} // namespace

void BagTemplates::load() {
    equipPage = loadTemplate("ui_instance/backpack/backpack_equip");
    goodsPage = loadTemplate("ui_instance/backpack/backpack_goods");
    fragmentPage = loadTemplate("ui_instance/backpack/backpack_fragment");
    equipSlot = loadTemplate("ui_instance/backpack/backpack_equip_item");
    goodsSlot = loadTemplate("ui_instance/backpack/backpack_goods_item");
    fragmentSlot = loadTemplate("ui_instance/backpack/backpack_fragment_item");
}

// The templates are held by reference, so they must stay alive for as long as the page is updated.
// The view is a clone, so one loaded template serves any number of pages.
backpack_page::backpack_page(const BagTemplates& templates, engine::NodePtr pageTemplate, int slots)
    : templates_(templates), view_(pageTemplate ? pageTemplate->clone() : engine::Node::create()), slots_(slots) {}

engine::Node* backpack_page::holder(int k) const {
    return view_ ? view_->getChildByName("slot_" + std::to_string(k)) : nullptr;
}

// Null both for a missing holder and for one without a child, which is how a place past the end of
// the list looks after rebuild.
engine::Node* backpack_page::slotView(int k) const {
    engine::Node* h = holder(k);
    return h && h->getChildrenCount() > 0 ? h->getChildren().front().get() : nullptr;
}

void backpack_page::removeArmatures() {
    // Places past the end of the list keep a null entry, hence the test.
    for (const auto& icon : icons_)
        if (icon)
            icon->removeArmature();
}

// page counts from 1. The glows are removed while icons_ still holds the old icons; then icons_
// gets one null per slot, so that fill can store an icon by position. fill runs before this
// returns, which is why the callers may capture their list by reference.
void backpack_page::rebuild(size_t listSize, int page, const std::function<void(size_t, engine::Node*)>& fill,
                            const engine::NodePtr& slotTemplate) {
    removeArmatures();
    icons_.assign(size_t(slots_), nullptr);
    for (int k = 1; k <= slots_; ++k) {
        engine::Node* h = holder(k);
        if (!h) {
            engine::logError(bag::kTag, "the bag's page has no holder slot_", k);
            continue;
        }
        h->removeAllChildren();
        // Holders count from 1, the list from 0: slot_3 on page 2 of a 21-slot page shows index 1
        // * 21 + 2 = 23.
        const size_t index = size_t(page - 1) * size_t(slots_) + size_t(k - 1);
        if (index >= listSize || !slotTemplate)
            continue; // past the end of the list: the slot stays hidden (not made)
        engine::NodePtr slot = slotTemplate->clone();
        h->addChild(slot);
        fill(index, slot.get());
    }
}

// ---------------------------------------------------------------- equipment

backpack_equip::backpack_equip(const BagTemplates& t) : backpack_page(t, t.equipPage, kEquipSlots) {}

void backpack_equip::update(const std::vector<equipment*>& list, int page) {
    rebuild(
        list.size(), page,
        [&](size_t index, engine::Node* slot) {
            const equipment* piece = list[index];
            const EquipRow* row = GetEquipTemplate(piece->id);
            auto icon = UIManager::CreateDropOutFrame("装备", piece->id);
            // A piece that was never strengthened (level 0) passes no level instead of a zero.
            if (icon)
                icon->setUPLV(piece->mainlevel > 0 ? std::optional<int>(piece->mainlevel) : std::nullopt);
            bag::putIcon(base::need(slot, "icon", kOwner), icon);
            // index runs through the whole list, icons_ through this page only: index 23 with 21
            // slots goes to place 2, the icon of slot_3.
            icons_[index % size_t(slots_)] = icon;
            if (!row)
                engine::logWarn(bag::kTag, "equipment template ", piece->id, " has no row: its slot shows the id");
            bag::setText(base::need(slot, "text_lv", kOwner),
                         row ? std::to_string(row->lv) : std::to_string(piece->id));
            bag::setVisible(base::need(slot, "image_worn", kOwner),
                            MAIN_PLAYER().getTeamManager().isTakeEquip(piece->guid));
            // The GUID is copied and the piece looked up at the tap, because the record drawn here
            // may have been replaced by then.
            onSlotTap(slot, [guid = piece->guid] {
                AudioManager::playButton();
                UIManager::createEquipDialog(MAIN_PLAYER().getEquipManager().getEquipByGuid(guid), Value());
            });
        },
        templates_.equipSlot);
}

// ---------------------------------------------------------------- items

backpack_goods::backpack_goods(const BagTemplates& t) : backpack_page(t, t.goodsPage, kGoodsSlots) {}

void backpack_goods::update(const std::vector<GoodsEntry>& list, int page) {
    rebuild(
        list.size(), page,
        [&](size_t index, engine::Node* slot) {
            const GoodsEntry& entry = list[index];
            auto icon = UIManager::CreateDropOutFrame("道具", int(entry.id));
            bag::putIcon(base::need(slot, "icon", kOwner), icon);
            icons_[index % size_t(slots_)] = icon;
            const ItemRow* row = GetItemCfg(int(entry.id));
            if (!row)
                engine::logWarn(bag::kTag, "item ", entry.id, " has no row: its slot shows the id");
            bag::setText(base::need(slot, "text_name", kOwner), row ? row->name : std::to_string(entry.id),
                         bag::qualityColour(row ? std::optional<int>(row->quality) : std::nullopt));
            bag::setText(base::need(slot, "text_count", kOwner), "x" + std::to_string(entry.count));
            // The id is copied: entry refers to an element of the list, which may have changed by
            // the time of the tap.
            onSlotTap(slot, [id = entry.id] {
                AudioManager::playButton();
                UIManager::createGoodsDialog(Value::record({{"id", id}}));
            });
        },
        templates_.goodsSlot);
}

// ---------------------------------------------------------------- fragments

backpack_fragment::backpack_fragment(const BagTemplates& t) : backpack_page(t, t.fragmentPage, kFragmentSlots) {}

void backpack_fragment::update(const std::vector<EquipFragment>& list, int page) {
    rebuild(
        list.size(), page,
        [&](size_t index, engine::Node* slot) {
            const EquipFragment& f = list[index];
            auto icon = UIManager::CreateDropOutFrame("装备碎片", f.id);
            bag::putIcon(base::need(slot, "icon", kOwner), icon);
            icons_[index % size_t(slots_)] = icon;
            const EquipRow* row = GetEquipTemplate(f.id);
            if (!row)
                engine::logWarn(bag::kTag, "fragment template ", f.id, " has no row: its slot shows the id");
            bag::setText(base::need(slot, "text_name", kOwner), row ? row->name : std::to_string(f.id),
                         bag::qualityColour(row ? std::optional<int>(row->quality) : std::nullopt));
            // Without a row the needed count reads 0, so five held fragments show as "5/0".
            bag::setText(base::need(slot, "text_count", kOwner),
                         std::to_string(f.count) + "/" + std::to_string(row ? row->tile_num : 0));
            bag::bindSounded(slot, "button_hecheng", kOwner, [id = f.id] {
                bag::guideReaction("click_button_hc");
                sendEquipsUnite(id);
            });
        },
        templates_.fragmentSlot);
}

} // namespace app
