#pragma once
// The pages and items of the hero collection's three tabs: a page is a fresh copy of its
// template's "main_layout" with its items placed in rows of four; `update`(list, page) makes one
// item per list position of that page (an empty slot past the end).
//
// The items hold GUIDs and template ids, never a record's address: a hero item finds its record
// when its view button is tapped, a fragment item reads the manager's count when it opens a dialog
// (0 once the entry has gone).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/views/base/IconHolder.h"
#include "engine/core/Node.h"

namespace app {

class IconBase;

namespace wujiang {
inline constexpr const char* kTag = "wujiang";
// The rows of four of each kind of page, and its size.
inline constexpr int kHeroPageSize = 4, kFragmentPageSize = 8, kAtlasPageSize = 8;
// The colour of a hero name of that star (white for a star without a colour row).
engine::Color3B starColour(int star);
using base::putIcon;
// Calls fn on a tap that passes the shared tap test; the widget lets touches through.
void onTap(engine::Node* widget, std::function<void()> fn);
} // namespace wujiang

// One item of a page (the hero, fragment and atlas items): its node is a copy of the item
// layout's "main_layout".
class wujiang_item_base {
public:
    virtual ~wujiang_item_base() = default;
    engine::Node* getResourceNode() const { return node_.get(); }

protected:
    explicit wujiang_item_base(const char* layout);
    engine::Node* part(std::string_view name) const;
    engine::NodePtr node_;
    std::string owner_;
};

// A hero slot: the large portrait, name, power and in-team mark of a held hero, or nothing.
class wujiang_wujiang_item : public wujiang_item_base {
public:
    wujiang_wujiang_item();
    void update(const std::string& guid); // "" for an empty slot
    const std::string& guid() const { return guid_; }

private:
    void view();
    std::string guid_;
    std::shared_ptr<IconBase> icon_;
};

// A fragment slot: the fragment icon, name, count / unite, and merge or decompose by ownership.
class wujiang_fragment_item : public wujiang_item_base {
public:
    wujiang_fragment_item();
    void update(int fragmentId); // 0 for an empty slot
    int fragmentId() const { return id_; }
    void merge();
    void decompose();

private:
    int id_ = 0;
    float mergeX_ = 0, splitX_ = 0; // the pair's places in the layout
    std::shared_ptr<IconBase> icon_;
};

// An atlas slot: the small hero icon and name of a template row, or nothing.
class wujiang_atlas_item : public wujiang_item_base {
public:
    wujiang_atlas_item();
    void update(int templateId); // 0 for an empty slot
    int templateId() const { return id_; }

private:
    int id_ = 0;
    std::shared_ptr<IconBase> icon_;
};

// A page of one tab: `kind` 1 heroes (4 a page), 2 fragments (8), 3 atlas (8).
class wujiang_page {
public:
    // `pageTemplate`: the page layout's "main_layout", copied.
    wujiang_page(int kind, const engine::Node* pageTemplate);
    // Heroes by GUID (kind 1) or ids (kinds 2 and 3).
    void update(const std::vector<std::string>& guids, const std::vector<int>& ids, int page);
    engine::Node* getResourceNode() const { return node_.get(); }
    engine::NodePtr node() const { return node_; }
    int kind() const { return kind_; }
    int size() const;
    size_t itemCount() const { return items_.size(); }
    wujiang_item_base* item(size_t k) const { return k < items_.size() ? items_[k].get() : nullptr; }

private:
    int kind_;
    engine::NodePtr node_;
    std::vector<std::unique_ptr<wujiang_item_base>> items_;
};

} // namespace app
