#pragma once
// The game dialogs the UI manager opens: the items-obtained popup (goods_get), the world-boss
// attack dialog (trial_boss_dialog) and the dialogs of screens that do not exist yet, each of
// which is a plain view over its own layout until its screen replaces it.
//
// Every dialog's layout is a 1280 x 720 design area with "shadow_layout" (the backdrop) and
// "main_layout" (the body); the view stands at the centre of the screen and its layout is moved
// so that the design area's middle is on the view.
#include <memory>
#include <string>
#include <vector>

#include "app/commonLib/Value.h"
#include "app/views/UI_Manager.h"
#include "app/views/ViewBase.h"

namespace engine::ui {
class ScrollView;
class Widget;
} // namespace engine::ui

namespace app {

class GameDialog : public ViewBase {
public:
    GameDialog(std::string name, std::string layout);
    std::string_view typeName() const override { return "GameDialog"; }

    engine::Node* layoutNode(std::string_view name) const;
    engine::ui::Widget* button(std::string_view name) const;
    // Pop-back, then removal.
    virtual void close();
    bool isClosing() const { return closing_; }

protected:
    void popOut(std::function<void()> done = {});
    bool closing_ = false;
};

// The items-obtained popup: one drop icon and its name per entry, four to a row.
class goods_get : public GameDialog {
public:
    static constexpr float kCellWidth = 120, kCellHeight = 130;
    static constexpr int kPerRow = 4;
    goods_get();
    std::string_view typeName() const override { return "goods_get"; }

    void update(const UIManager::RewardList& list);
    void close() override;
    // The icons shown, by entry position; null where an entry had no icon.
    const std::vector<std::shared_ptr<IconBase>>& icons() const { return icons_; }
    engine::ui::ScrollView* scrollView() const;
    // The scrollable height for `count` entries.
    static float innerHeight(size_t count);

private:
    void wire();
    std::vector<std::shared_ptr<IconBase>> icons_;
};

// The world-boss attack dialog for boss activity k.
class trial_boss_dialog : public GameDialog {
public:
    trial_boss_dialog();
    std::string_view typeName() const override { return "trial_boss_dialog"; }
    void update(int64_t k) { k_ = k; }
    int64_t getK() const { return k_; }

private:
    int64_t k_ = 0;
};

} // namespace app
