// What the role-creation screen finds in its layout files, and the large hero portrait it shows:
// the portrait by template id, drawn into a node of the caller's, and copied from the templates the
// UI manager holds at the moment it is made.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/config/ResFrameConfig_ResIDConfig.h"
#include "app/public/heroConfig.h"
#include "app/public/init.h"
#include "app/shell/ShellFixture.h"
#include "app/update/GameUpdateConfig.h"
#include "app/update/ManageResUpdate.h"
#include "app/views/UI_Manager.h"
#include "app/views/ViewBase.h"
#include "app/views/inithero/UI_InviHero.h"
#include "app/views/inithero/UI_hero_item.h"
#include "build_paths.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

namespace {

using testsupport::ShellTest;

// Looks at direct children only, unlike the findByName searches below. A null parent, a missing
// child and a child of another type all give null, so a lookup can be passed on without a check in
// between.
template <typename T> T* childAs(const engine::Node* parent, const char* name) {
    return parent ? dynamic_cast<T*>(parent->getChildByName(name)) : nullptr;
}

class InitHeroLayouts : public ShellTest {
protected:
    // A failed startup returns before the scripts are loaded, and googletest then skips the test
    // body, so no test goes on to read templates or tables that were never set up.
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(app::runStartup());
        app::ManageResUpdate().LoadingScripte();
    }
};

// Checks names together with widget types, because a node of the wrong type is as useless to a
// typed lookup as a missing one. Nodes that are searched further are asserted; the leaves are only
// expected, so one run reports every missing leaf.
TEST_F(InitHeroLayouts, EveryNodeTheScreenLooksUpIsInItsLayouts) {
    engine::NodePtr screen = app::loadLayoutNode(app::kInitHeroLayout);
    ASSERT_NE(screen, nullptr);
    auto* main = childAs<engine::ui::Widget>(screen.get(), "main_layout");
    ASSERT_NE(main, nullptr);
    EXPECT_NE(main->findByNameAs<engine::ui::Button>("ok"), nullptr);
    EXPECT_NE(main->findByName("heronode"), nullptr);
    engine::Node* nameinfo = main->findByName("nameinfo");
    ASSERT_NE(nameinfo, nullptr);
    // Searched below nameinfo, not below the whole screen: a field or button of the same name
    // elsewhere in the layout would not count.
    EXPECT_NE(nameinfo->findByNameAs<engine::ui::TextField>("name"), nullptr);
    EXPECT_NE(nameinfo->findByNameAs<engine::ui::Button>("b_request"), nullptr);

    engine::NodePtr item = app::loadLayoutNode(app::kHeroItemLayout);
    ASSERT_NE(item, nullptr);
    // The item layout spells this name differently from the screen's main_layout, and the lookup
    // must match the file letter for letter.
    auto* mian = childAs<engine::ui::Widget>(item.get(), "mian_layout");
    ASSERT_NE(mian, nullptr);
    for (const char* label :
         {"heroname", "attribute_act", "attribute_act_f", "attribute_hp", "attribute_defense_w", "attribute_defense_f"})
        EXPECT_NE(mian->findByNameAs<engine::ui::Text>(label), nullptr) << label;
    EXPECT_NE(mian->findByName("roleimage"), nullptr);
    EXPECT_NE(mian->findByNameAs<engine::ui::ImageView>("back"), nullptr);
    EXPECT_NE(mian->findByNameAs<engine::ui::Button>("button_see"), nullptr);
    // Beside mian_layout, above it, so that it sees a touch first.
    auto* panel = childAs<engine::ui::Widget>(item.get(), "tounchcontrol");
    ASSERT_NE(panel, nullptr);
    // The taps that choose a hero are aimed at this panel, so with touch switched off no hero
    // could be chosen.
    EXPECT_TRUE(panel->isTouchEnabled());

    ASSERT_NE(app::UIManager::heroIconLargeTemplate(), nullptr);
    auto* portraitPanel = app::UIManager::heroIconLargeTemplate()->getChildByName("main_layout");
    ASSERT_NE(portraitPanel, nullptr);
    // The icon has to be a direct child of main_layout, since portraitOf reads it from there
    // without a deeper search.
    EXPECT_NE(childAs<engine::ui::ImageView>(portraitPanel, "icon"), nullptr);
}

// Each round changes one string in the shipped layout, writes the result under the same relative
// name in the update folder and loads the layout the usual way. Finding the change in the loaded
// nodes proves which of the two files was read.
TEST_F(InitHeroLayouts, BothLayoutsAreReadFromTheLoginFolderWhereAnUpdatePackageReplacesThem) {
    struct Case {
        const char* layout; // as the screen loads it
        const char* file;   // the relative name a package carries
        // The string to replace, its replacement, and the name of the node to look for afterwards.
        // The quotes belong to the strings, so only a complete JSON value matches.
        const char *from, *to, *marker;
    };
    for (const Case& c : {Case{app::kInitHeroLayout, "ui_instance/login/choose_initialrole.json",
                               "\"选择你的第一位武将\"", "\"选择你的第一位武将(新)\"", "title"},
                          Case{app::kHeroItemLayout, "ui_instance/login/choose_item.json", "\"name\": \"button_see\"",
                               "\"name\": \"button_see_new\"", "button_see_new"}}) {
        SCOPED_TRACE(c.file);
        std::ifstream shipped(std::string(CLIENT_BUNDLE_DIR) + "/res/" + c.file);
        ASSERT_TRUE(shipped.good()) << "the placeholder ships under this name";
        std::string text((std::istreambuf_iterator<char>(shipped)), std::istreambuf_iterator<char>());
        const size_t at = text.find(c.from);
        // If the shipped layout no longer holds the string, the round stops here instead of
        // testing an unchanged copy.
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::string(c.from).size(), c.to);
        const std::filesystem::path updated = app::EQUIPMENT_RES_PATH() + c.file;
        // An output stream creates the file but not the folders above it.
        std::filesystem::create_directories(updated.parent_path());
        // The unnamed stream closes at the end of this statement, so the whole text is on disk
        // before the layout is loaded.
        std::ofstream(updated) << text;

        engine::NodePtr node = app::loadLayoutNode(c.layout);
        // Removed before the first check that can leave the test, so a failure does not leave the
        // changed layout behind for later tests. The nodes are already built by then.
        std::filesystem::remove(updated);
        ASSERT_NE(node, nullptr);
        engine::Node* marked = node->findByName(c.marker);
        ASSERT_NE(marked, nullptr) << "the package's layout was used";
        // The title is in both layouts: its text tells the package's from the shipped one.
        if (std::string(c.marker) == "title") {
            auto* title = dynamic_cast<engine::ui::Text*>(marked);
            ASSERT_NE(title, nullptr);
            EXPECT_EQ(title->getString(), "选择你的第一位武将(新)");
        }
    }
}

// Names the picture a portrait shows. The fallback text is no image name, so a portrait without a
// node or icon fails a comparison with a readable message.
std::string portraitOf(const app::hero_icon_large& icon) {
    auto* image = childAs<engine::ui::ImageView>(icon.getResourceNode(), "icon");
    return image ? image->getImage().name : "<no icon>";
}

TEST_F(InitHeroLayouts, TheLargePortraitComesFromTheHerosPictureRowOrFallsBack) {
    // A hero whose picture row exists, found in the tables rather than assumed.
    int pictured = 0;
    std::string picture;
    for (const auto& [id, hero] : app::heroConfig()) {
        // Picture rows are keyed by the hero's bigID, not by the template id: hero 100120 shows
        // role_20120.png.
        const app::ResIDRecord* role = app::ResIDConfig().getConfig_role(hero.bigID);
        if (role && !role->bigiconImage.empty()) {
            pictured = id;
            picture = role->bigiconImage;
            break;
        }
    }
    ASSERT_NE(pictured, 0) << "no hero with a picture row";
    // If the found picture were the fallback image, the first case would pass even when no row was
    // ever read.
    ASSERT_NE(picture, app::kHeroLargeFallbackImage);

    const struct {
        int id;
        std::string image;
    } cases[] = {{pictured, picture},
                 {-1, app::kHeroLargeFallbackImage},
                 {0, app::kHeroLargeFallbackImage},
                 {100120, "icon/heros_big/role_20120.png"} /* a starter: its own picture */,
                 {999999, app::kHeroLargeFallbackImage} /* no template */};
    for (const auto& c : cases) {
        auto icon = app::UIManager::CreateAvatarLargePart(c.id);
        ASSERT_NE(icon->getResourceNode(), nullptr) << c.id;
        // Made without a node of the caller's, the portrait has one node serving as both root and
        // resource node; the next test shows the two apart.
        EXPECT_EQ(icon->getRootNode(), icon->getResourceNode());
        EXPECT_EQ(icon->getResourceNode()->getParent(), nullptr) << "the caller places it";
        // The id asked for is kept even when the fallback image is drawn, so it does not tell
        // whether the hero exists.
        EXPECT_EQ(icon->getHeroID(), c.id);
        EXPECT_EQ(portraitOf(*icon), c.image) << c.id;
    }

    // Redrawn in place: the same node shows the next hero.
    auto icon = app::UIManager::CreateAvatarLargePart(-1);
    engine::Node* node = icon->getResourceNode();
    // Starts from the fallback image, so the picture seen afterwards can only come from this call.
    icon->setAvatarByHeroID(pictured);
    EXPECT_EQ(icon->getResourceNode(), node);
    EXPECT_EQ(portraitOf(*icon), picture);
}

TEST_F(InitHeroLayouts, APortraitDrawsIntoTheCallersNodeAndCopiesTheTemplatesHeldWhenItIsMade) {
    // A node of the caller's with the template's structure.
    engine::NodePtr slot = app::UIManager::heroIconLargeTemplate()->clone();
    app::hero_icon_large::Params params;
    // The parameter is a bare pointer; slot keeps the node alive while the portrait is in use.
    params.resourceNode = slot.get();
    auto bound = app::UIManager::CreateAvatarLargePart(-1, params);
    EXPECT_EQ(bound->getRootNode(), slot.get());
    // With a caller's node the root is that node, and drawing happens in its main_layout child.
    EXPECT_EQ(bound->getResourceNode(), slot->getChildByName("main_layout"));
    EXPECT_EQ(portraitOf(*bound), app::kHeroLargeFallbackImage);

    // A node without main_layout: nothing to draw into, and no crash.
    engine::NodePtr bare = engine::Node::create();
    params.resourceNode = bare.get();
    auto none = app::UIManager::CreateAvatarLargePart(100120, params);
    EXPECT_EQ(none->getResourceNode(), nullptr);
    EXPECT_EQ(none->getHeroID(), 100120);

    // Built afresh, the held templates are new nodes, and a new portrait copies the new ones.
    engine::Node* before = app::UIManager::heroIconLargeTemplate();
    const engine::Node* heroBefore = app::UIManager::heroIconTemplate();
    // Made before the templates are rebuilt and kept until the last check, to show that the
    // rebuild does not reach it.
    auto old = app::UIManager::CreateAvatarLargePart(-1);
    app::UIManager::initializeUI();
    engine::Node* after = app::UIManager::heroIconLargeTemplate();
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before);
    EXPECT_NE(app::UIManager::heroIconTemplate(), heroBefore);
    EXPECT_NE(app::UIManager::equipIconTemplate(), nullptr);
    EXPECT_NE(app::UIManager::goodsIconTemplate(), nullptr);
    // The tag marks the new template. A portrait made after this carries 4242 because it copies
    // the template at that moment, while the older one does not.
    after->getChildByName("main_layout")->setTag(4242);
    EXPECT_EQ(app::UIManager::CreateAvatarLargePart(-1)->getResourceNode()->getTag(), 4242);
    EXPECT_NE(old->getResourceNode()->getTag(), 4242) << "an icon made before keeps its own copy";
}

TEST_F(InitHeroLayouts, AHeroItemShowsItsHeroAndTheChosenFrame) {
    app::UI_hero_item item;
    item.setData(100106);
    // Compares pointers: the item refers to the same record the lookup returns, not to a copy of
    // it.
    EXPECT_EQ(item.heroTemplate, app::GetHeroTemplate(100106));
    // This label and the back image are fetched once and read again after later calls, so setData
    // has to refill the nodes in place and not rebuild them.
    auto* name = dynamic_cast<engine::ui::Text*>(item.layoutNode("heroname"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getString(), "袁绍");
    auto* back = dynamic_cast<engine::ui::ImageView*>(item.layoutNode("back"));
    ASSERT_NE(back, nullptr);
    item.setChooseDisplay(true);
    EXPECT_EQ(back->getImage().name, app::kHeroItemChosenFrame);
    item.setChooseDisplay(false);
    EXPECT_EQ(back->getImage().name, app::kHeroItemNotChosenFrame);

    // Set again, the item shows the new hero with one portrait in its holder.
    item.setData(100104);
    EXPECT_EQ(name->getString(), "大乔");
    // A second portrait added without removing the first would make this 2.
    EXPECT_EQ(item.layoutNode("roleimage")->getChildrenCount(), 1u);

    // A hero the tables lack: an empty item, no crash.
    item.setData(999999);
    EXPECT_EQ(item.heroTemplate, nullptr);
    // The label held 大乔 a moment ago, so an unknown hero must clear the old text and not just skip
    // the update.
    EXPECT_EQ(name->getString(), "");
    EXPECT_EQ(app::heroItemTexts(999999).act, "");
}

} // namespace
