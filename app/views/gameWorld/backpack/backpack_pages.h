#pragma once
// The bag's page controllers and their slots. A page controller wraps one copy of its page
// template; `update` takes the page's entries of a list and makes its slots anew, each a copy of
// its slot template showing its entry, or hidden past the end of the list.
//
// - backpack_equip: 21 equipment slots (7 x 3): the piece's icon with its strengthen level, the
//   template's level on a badge, a worn mark; a tap opens the equipment dialog.
// - backpack_goods: 21 item slots: icon, name in the quality's colour, "x" and the count; a tap
//   opens the item dialog.
// - backpack_fragment: 8 fragment slots (4 x 2): icon marked as a fragment, name, held "/" the
//   template's tile_num, and a combine button.
// A slot whose item id or template has no row shows the id (logged).
#include <memory>
#include <string>
#include <vector>

#include "app/models/player/model_equipManager.h"
#include "app/models/player/model_goodsManager.h"
#include "app/views/ui_templeate/icons.h"
#include "engine/core/Node.h"

namespace app {

// The templates a bag loads once: a page per mode and a slot per mode.
struct BagTemplates {
    engine::NodePtr equipPage, goodsPage, fragmentPage;
    engine::NodePtr equipSlot, goodsSlot, fragmentSlot;
    void load();
};

class backpack_page {
public:
    static constexpr int kEquipSlots = 21, kGoodsSlots = 21, kFragmentSlots = 8;
    backpack_page(const BagTemplates& templates, engine::NodePtr pageTemplate, int slots);
    virtual ~backpack_page() = default;
    engine::Node* getView() const { return view_.get(); }
    engine::NodePtr view() const { return view_; }
    int slotCount() const { return slots_; }
    // The holder of slot k (from 1) and the slot view in it, if shown.
    engine::Node* holder(int k) const;
    engine::Node* slotView(int k) const;
    // Empties the looping glows of the icons shown.
    void removeArmatures();
    const std::vector<std::shared_ptr<IconBase>>& icons() const { return icons_; }

protected:
    // Clears the slots and calls fill for each index of the page that the list holds.
    void rebuild(size_t listSize, int page, const std::function<void(size_t index, engine::Node* slot)>& fill,
                 const engine::NodePtr& slotTemplate);
    const BagTemplates& templates_;
    engine::NodePtr view_;
    int slots_;
    std::vector<std::shared_ptr<IconBase>> icons_;
};

class backpack_equip : public backpack_page {
public:
    explicit backpack_equip(const BagTemplates& t);
    void update(const std::vector<equipment*>& list, int page);
};

class backpack_goods : public backpack_page {
public:
    explicit backpack_goods(const BagTemplates& t);
    void update(const std::vector<GoodsEntry>& list, int page);
};

class backpack_fragment : public backpack_page {
public:
    explicit backpack_fragment(const BagTemplates& t);
    void update(const std::vector<EquipFragment>& list, int page);
};

} // namespace app
