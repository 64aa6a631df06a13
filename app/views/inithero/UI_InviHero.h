#pragma once
// The role-creation screen: the four starting heroes, the role-name field, the random-name button
// and the confirm button. It only shows and reports; event_inithero decides.
#include <memory>
#include <string>
#include <vector>

#include "app/views/ViewBase.h"

namespace engine::ui {
class TextField;
}

namespace app {

class UI_hero_item;

inline constexpr const char* kInitHeroLayout = "ui_instance/login/choose_initialrole";

// It loads the items' sheet (kHeroItemSheet) while it lives.
class UI_InviHero : public ViewBase {
public:
    UI_InviHero();
    ~UI_InviHero() override;

    // ok fires ("models_inithero", "queding", {the name field's text}); b_request fires
    // ("models_inithero", "random_name").
    void registerEvent();
    // One item per starting hero in heronode, the first marked chosen.
    void InviHeroList();
    // Marks the item of that hero as chosen and the one chosen before as not.
    void updata_choose(int templateId);
    void updata_name(const std::string& text);
    void openAnimationEffect() {}
    void exit() { removeFromParent(); }

    std::string nameText() const;
    engine::ui::TextField* nameField() const;
    engine::Node* layoutNode(std::string_view name) const;
    const std::vector<std::shared_ptr<UI_hero_item>>& heroItems() const { return items_; }
    UI_hero_item* itemOf(int templateId) const;
    int chosenTemplate() const { return chosen_; }

private:
    std::vector<std::shared_ptr<UI_hero_item>> items_;
    int chosen_ = 0;
};

// Where item `index` (from 1) of the hero list stands in heronode.
inline float heroItemX(int index) {
    return -450.0f + float(index - 1) * 300.0f - 128.0f;
}

} // namespace app
