#pragma once
// The UI manager: the factory of prompts and dialogs, and the icon templates it keeps for
// the whole process. Loading it builds the four templates from their layout files.
#include <memory>
#include <string>

#include "engine/core/Node.h"

namespace engine::ui {
class ImageView;
}

namespace app {

class tipView;

inline constexpr const char* HERO_ICON_TEMPLATE = "ui_templeate/icon/hero_icon";
inline constexpr const char* HERO_ICON_LARGE_TEMPLATE = "ui_templeate/icon/hero_icon_large";
inline constexpr const char* EQUIP_ICON_TEMPLATE = "ui_templeate/icon/equip_icon";
inline constexpr const char* GOODS_ICON_TEMPLATE = "ui_templeate/icon/goods_icon";

// The portrait shown when a hero has no template or no picture row.
inline constexpr const char* kHeroLargeFallbackImage = "icon/heros_big/heroicon0_big.png";

// Draws a hero's large portrait (an image file) on any image widget; -1 or an id without a
// template or without a picture row gives the fallback portrait.
namespace HERO_ICON_LARGE_HELPER {
void updateIcon(engine::ui::ImageView* iconImg, int heroTempleateID);
}

// The optional parameter record of the icon classes.
struct IconParams {
    engine::Node* resourceNode = nullptr; // an existing node to draw into
};

// The large hero portrait. Without a resource node it works on a copy of the large template's
// "main_layout" (content and root are that copy); with one, root is the given node and content
// its child "main_layout". The content's image "icon" shows the portrait.
class hero_icon_large {
public:
    using Params = IconParams;
    explicit hero_icon_large(const Params& params = {});

    void setAvatarByHeroID(int heroTemplateId);
    int getHeroID() const { return heroId_; }
    // Null when the template (or the given node) has no "main_layout"; that was logged.
    engine::Node* getResourceNode() const { return content_; }
    engine::Node* getRootNode() const { return root_; }

private:
    engine::NodePtr copy_; // the copied panel until the caller adds it to a layout
    engine::Node* root_ = nullptr;
    engine::Node* content_ = nullptr;
    int heroId_ = 0;
};

class UI_Manager {
public:
    // Builds the templates (again, when loaded a second time).
    static void load();
    // Loads the four templates afresh; icons made afterwards copy the new ones.
    static void initializeUI();
    // A large portrait of the hero, drawn.
    static std::shared_ptr<hero_icon_large> CreateAvatarLargePart(int heroTemplateId,
                                                                  const hero_icon_large::Params& params = {});
    static void unload();
    // Kept outside any scene; screens clone them into their lists.
    static engine::Node* heroIconTemplate();
    static engine::Node* heroIconLargeTemplate();
    static engine::Node* equipIconTemplate();
    static engine::Node* goodsIconTemplate();

    // A new red-dot marker, not yet placed or added anywhere.
    static std::shared_ptr<tipView> createTipView();
};

} // namespace app
