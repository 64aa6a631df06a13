#pragma once
// The UI manager: the factory of prompts and dialogs, and the icon templates it keeps for
// the whole process. Loading it builds the four templates from their layout files.
#include <memory>
#include <string>

#include "engine/core/Node.h"

namespace app {

class tipView;

inline constexpr const char* HERO_ICON_TEMPLATE = "ui_templeate/icon/hero_icon";
inline constexpr const char* HERO_ICON_LARGE_TEMPLATE = "ui_templeate/icon/hero_icon_large";
inline constexpr const char* EQUIP_ICON_TEMPLATE = "ui_templeate/icon/equip_icon";
inline constexpr const char* GOODS_ICON_TEMPLATE = "ui_templeate/icon/goods_icon";

class UI_Manager {
public:
    // Builds the templates (again, when loaded a second time).
    static void load();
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
