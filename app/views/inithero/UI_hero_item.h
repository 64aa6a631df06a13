#pragma once
// One starting hero on the role-creation screen: its large portrait, name and level-1 values, the
// chosen mark, a touch panel that chooses it and a button that opens its handbook entry.
#include <memory>
#include <string>

#include "app/views/ViewBase.h"

namespace app {

struct HeroRow;
class hero_icon_large;

inline constexpr const char* kHeroItemLayout = "ui_instance/login/choose_item";
// The sheet of the two card backs, which the role-creation screen loads for its items.
inline constexpr const char* kHeroItemSheet = "ui_image/inithero/inithero.plist";
inline constexpr const char* kHeroItemChosenFrame = "ui_image/inithero/chooseback_1.png";
inline constexpr const char* kHeroItemNotChosenFrame = "ui_image/inithero/chooseback_0.png";

class UI_hero_item : public ViewBase {
public:
    UI_hero_item();

    // The touch panel passes touches on and fires ("models_inithero", "choosehero", {template id})
    // on a click; button_see asks for the hero's handbook entry.
    void registerEvent();
    // Fills the item for a hero template: portrait, name and the four values at level 1.
    void setData(int templateId);
    void setChooseDisplay(bool chosen);

    int HeroTemple = 0;
    const HeroRow* heroTemplate = nullptr; // null for an id the hero table lacks

    engine::Node* layoutNode(std::string_view name) const;
    const hero_icon_large* avatar() const { return avatar_.get(); }

private:
    std::shared_ptr<hero_icon_large> avatar_;
};

// The texts of the four values at level 1, as the item shows them.
struct HeroItemTexts {
    std::string act, hp, defenseW, defenseF;
};
HeroItemTexts heroItemTexts(int templateId);

} // namespace app
