#pragma once
// The icon classes that every screen draws heroes, equipment, goods, formations and skills with,
// and the drawing functions that fill the same kind of widgets inside other layouts.
//
// The hero, equipment and goods icons work on a copy of the "main_layout" panel of the template
// the UI manager holds, or on a node of the caller's own layout (IconParams::resourceNode):
//
//   auto icon = UIManager::CreateEquipAvatarPart(10011);   // a copy, drawn
//   icon->setCount(3);                                      // "3" (the others show "x3")
//   list->addChild(icon->getResourceNode()->shared_from_this());
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Node.h"

namespace engine::ui {
class ImageView;
class Text;
} // namespace engine::ui

namespace app {

inline constexpr const char* kHeroFrameFallback = "icon/heros/cardframe_gray_small.png";
inline constexpr const char* kHeroSmallFallback = "icon/heros/heroicon0_small.png";
inline constexpr const char* kEquipIconFallback = "icon/equip/equip_10001.png";
inline constexpr const char* kEquipEffectFile = "animation/equip/chengzhuang";
inline constexpr const char* kEquipEffectArmature = "chengzhuang";
inline constexpr const char* kEquipEffectName = "effectArmature";

namespace HERO_ICON_HELPER {
// Frame, portrait and (when given) overlay of a hero; no template, or no frame or role row, gives
// the gray frame and the empty portrait and leaves the overlay alone.
void updateIcon(engine::ui::ImageView* bgImg, engine::ui::ImageView* iconImg, engine::ui::ImageView* guideImg,
                int heroTempleateID);
} // namespace HERO_ICON_HELPER

namespace EQUIP_ICON_HELPER {
// Picture, frame, overlay and the quality effect (orange 5, red 6) of an equipment template; a
// redraw replaces the effect, never adds a second.
void updateIcon(engine::ui::ImageView* bgImg, engine::ui::ImageView* iconImg, engine::ui::ImageView* guide,
                int equipTempleateID, engine::Node* effectNode);
// The strengthen level: 0 hides the label, another shows "+" and the level.
void updateMainAttrLv(engine::ui::Text* label, std::optional<int> level);
} // namespace EQUIP_ICON_HELPER

namespace SKILL_ICON_HELPER {
// The sprite frame of a skill's icon; nothing for a skill without an icon row.
std::optional<std::string> getIconImageName(int skillId);
} // namespace SKILL_ICON_HELPER

// The portrait shown when a hero has no template or no picture row.
inline constexpr const char* kHeroLargeFallbackImage = "icon/heros_big/heroicon0_big.png";

// The optional parameter record of the icon classes.
struct IconParams {
    engine::Node* resourceNode = nullptr; // an existing node to draw into
};

// Draws a hero's large portrait (an image file) on any image widget; -1 or an id without a
// template or without a picture row gives the fallback portrait.
namespace HERO_ICON_LARGE_HELPER {
void updateIcon(engine::ui::ImageView* iconImg, int heroTempleateID);
}

// The part every icon shares: the copied panel (until a layout takes it) and the content node.
class IconBase {
public:
    virtual ~IconBase() = default;
    engine::Node* getResourceNode() const { return content_; }
    // What the drop lists call on any icon; the kinds without such a label ignore them.
    virtual void setCount(double) {}
    virtual void setUPLV(std::optional<int>) {}
    virtual void isFragment(bool) {}
    // Empties the holder of a looping effect, where the icon has one.
    virtual void removeArmature() {}
    virtual int shownID() const = 0;
    float width = 0, height = 0;

protected:
    // From the template's "main_layout" (no resource node) or from the given node.
    void takeCopy(const engine::Node* templ, const char* templateName);
    template <typename T> T* child(const char* name) const;
    engine::NodePtr copy_;
    engine::Node* content_ = nullptr;
};

// The large hero portrait. Without a resource node it works on a copy of the large template's
// "main_layout" (content and root are that copy); with one, root is the given node and content
// its child "main_layout". The content's image "icon" shows the portrait.
class hero_icon_large : public IconBase {
public:
    using Params = IconParams;
    explicit hero_icon_large(const Params& params = {});
    void setAvatarByHeroID(int heroTemplateId);
    int getHeroID() const { return id_; }
    int shownID() const override { return id_; }
    engine::Node* getRootNode() const { return root_; }

private:
    engine::Node* root_ = nullptr;
    int id_ = 0;
};

class hero_icon : public IconBase {
public:
    using Params = IconParams;
    explicit hero_icon(const Params& params = {});
    void setAvatarByHeroID(int heroTemplateId);
    void setCount(double n) override;
    void setUPLV(std::optional<int> level) override;
    void isFragment(bool flag) override;
    engine::Node* getRootNode() const { return root_; }
    int getHeroID() const { return id_; }
    int shownID() const override { return id_; }

private:
    engine::Node* root_ = nullptr;
    int id_ = 0;
};

class equip_icon : public IconBase {
public:
    using Params = IconParams;
    explicit equip_icon(const Params& params = {});
    void setAvatarByID(int equipTemplateId);
    void setCount(double n) override;
    void setUPLV(std::optional<int> level) override;
    void isFragment(bool flag) override;
    void removeArmature() override;
    engine::Node* getRootNode() const { return content_; }
    int getID() const { return id_; }
    int shownID() const override { return id_; }

private:
    int id_ = 0;
};

class goods_icon : public IconBase {
public:
    using Params = IconParams;
    explicit goods_icon(const Params& params = {});
    void setAvatarByID(int id);
    void setCount(double n) override;
    int getID() const { return id_; }
    int shownID() const override { return id_; }
    engine::ui::ImageView* guide = nullptr; // the overlay, open to callers

private:
    int id_ = 0;
};

// Binds to a node with an image child "img" and draws a formation's picture there: the sprite
// frame "icon/formations/" and the table's image name, from the icon atlases the loading scene loads.
class formation_icon {
public:
    void setView(engine::Node* node) { view_ = node; }
    void setFormationID(int id);
    int getFormationID() const { return id_; }
    engine::Node* getView() const { return view_; }

private:
    engine::Node* view_ = nullptr;
    int id_ = 1;
};

// Numbers on icons: the shortest form, no trailing zeros.
std::string iconNumberText(double n);

} // namespace app
