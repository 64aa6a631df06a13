// The shipped team screen layout's formation node holds every node the formation tab binds,
// under the parent it is looked up in, with the kinds the controllers drive; it starts hidden,
// and so does its drag picture. The grid's and the row's containers hold only their cells and
// slots, since the controllers count them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/layout/LayoutLoader.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

namespace {

class FormationLayout : public testsupport::LayoutTest {};

// Looks a node up and reports a missing one without stopping the test. A null parent yields null,
// so calls can be nested and a missing outer node doesn't crash the inner lookup.
engine::Node* under(engine::Node* parent, const std::string& name) {
    engine::Node* n = parent ? parent->findByName(name) : nullptr;
    EXPECT_TRUE(n) << name;
    return n;
}

// A dynamic_cast of null is null, so a missing node fails here as well as in `under`. A derived
// kind passes, which is why the touch areas are asked for only as Widget.
template <typename T> void expectKind(engine::Node* parent, const std::string& name) {
    EXPECT_TRUE(dynamic_cast<T*>(under(parent, name))) << name;
}

} // namespace

TEST_F(FormationLayout, TheFormationNodeHoldsEveryNameTheTabBindsAndStartsHidden) {
    engine::NodePtr root = engine::LayoutLoader::getInstance()->createNode("ui_instance/team2/team2_main_layer");
    ASSERT_TRUE(root);
    engine::Node* formation = root->getChildByName("formation");
    ASSERT_TRUE(formation);
    // The layout keeps the node hidden; whoever opens the tab has to show it, as the formation
    // fixture's `openTab` does.
    EXPECT_FALSE(formation->isVisible());
    for (const char* n : {"formationType", "showPosGroup", "orderGroup", "btn_close", "dragHeroIcon"})
        under(formation, n);
    expectKind<engine::ui::Text>(formation, "text_powerValue");
    expectKind<engine::ui::Widget>(formation, "btn_close");
    engine::Node* drag = under(formation, "dragHeroIcon");
    // Fatal, since the next line reads the node.
    ASSERT_TRUE(drag);
    EXPECT_FALSE(drag->isVisible());
    for (const char* n : {"bg", "icon", "guide"})
        expectKind<engine::ui::ImageView>(drag, n);

    auto* scroll = dynamic_cast<engine::ui::ScrollView*>(under(under(formation, "formationType"), "scrollView"));
    ASSERT_TRUE(scroll);
    // Together with the six names looked up below, the count leaves no room for a child that isn't
    // a formation button.
    EXPECT_EQ(scroll->getChildren().size(), 6u);
    for (int i = 1; i <= 6; ++i) {
        // Failures inside the helpers report the helper's own line, so the trace has to tell which
        // button was being checked.
        SCOPED_TRACE("zhenxing" + std::to_string(i));
        engine::Node* b = under(scroll, "zhenxing" + std::to_string(i));
        expectKind<engine::ui::Widget>(b, "btn");
        expectKind<engine::ui::CheckBox>(b, "checkBox");
        under(b, "img_pos_selected");
        // Searched inside the button's "icon", so an "img" elsewhere in the button doesn't satisfy
        // it.
        expectKind<engine::ui::ImageView>(under(b, "icon"), "img");
        expectKind<engine::ui::Text>(b, "name");
    }

    engine::Node* grid = under(formation, "showPosGroup");
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->getChildren().size(), 9u);
    for (int c = 1; c <= 9; ++c) {
        SCOPED_TRACE("pos" + std::to_string(c));
        // Only a direct child will do here. Nine children and nine such names mean that the grid
        // holds its cells and nothing else.
        engine::Node* cell = grid->getChildByName("pos" + std::to_string(c));
        ASSERT_TRUE(cell);
        expectKind<engine::ui::Widget>(cell, "img_bottom");
        EXPECT_EQ(cell->findByName("img_bottom")->getParent(), cell) << "tested in the cell's space";
        for (const char* n : {"bg", "icon", "guide"})
            expectKind<engine::ui::ImageView>(cell, n);
        expectKind<engine::ui::Text>(cell, "text_name");
    }

    // The slots are counted in the inner container, so other children of "orderGroup" don't
    // disturb the six.
    engine::Node* slots = under(under(formation, "orderGroup"), "BaseContainer");
    ASSERT_TRUE(slots);
    EXPECT_EQ(slots->getChildren().size(), 6u);
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE("order" + std::to_string(n));
        engine::Node* slot = slots->getChildByName("order" + std::to_string(n));
        ASSERT_TRUE(slot);
        expectKind<engine::ui::Widget>(slot, "btn");
        EXPECT_EQ(slot->findByName("btn")->getParent(), slot);
        expectKind<engine::ui::CheckBox>(slot, "checkBox");
        expectKind<engine::ui::Text>(slot, "name");
        under(slot, "img_lock");
        // Narrowed to the slot's own hero icon first, because names such as "bg" and "icon" recur
        // throughout the layout.
        engine::Node* icon = under(under(slot, "heroIcon"), "main_layout");
        for (const char* part : {"bg", "icon", "guide", "count", "count_0", "Image_1"})
            under(icon, part);
    }
}
