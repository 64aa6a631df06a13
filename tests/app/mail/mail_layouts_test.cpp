// The shipped mail, settings and trial layouts carry every node their screens bind, and the
// sheets hold the frames the layouts and screens name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/views/ViewBase.h"
#include "engine/texture/SpriteFrameCache.h"
#include "engine/ui/TextField.h"
#include "support/EngineFixture.h"

namespace {

class MailLayouts : public testsupport::LayoutTest {};

TEST_F(MailLayouts, EveryBoundNodeIsInItsLayout) {
    struct Case {
        const char* layout;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"ui_instance/mail2/mail_layer",
         {"shadow_layout", "main_layout", "button_exit", "tab_quanbu", "tab_haoyou", "tab_xitong", "guide",
          "ProjectNode_1", "ListView_1", "Button_12", "Button_12_0"}},
        {"ui_instance/mail2/mail_item",
         {"Panel_1", "Text_1", "Text_1_0", "Text_1_1", "Text_1_2", "Image_2", "Panel_2", "btn_1", "btn_2", "name"}},
        {"ui_instance/setting/setting_layer",
         {"shadow_layout", "main_layout", "gonggao", "libao", "tuichu", "yinxiao", "Image_1_0", "Image_1",
          "button_exit"}},
        {"ui_instance/setting/setting_dialog",
         {"shadow_layout", "main_layout", "TextField_2", "button_exit", "button_mail"}},
        {"ui_instance/trial/trial_layer",
         {"main_layout", "button_exit", "boss_node_1", "boss_node_2", "boss_node_3", "boss_node_4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        engine::NodePtr root = app::loadLayoutNode(c.layout);
        ASSERT_NE(root, nullptr);
        for (const std::string& name : c.names)
            EXPECT_NE(root->findByName(name), nullptr) << name;
    }
    // The gift-code field takes at most 32 characters.
    engine::NodePtr gift = app::loadLayoutNode("ui_instance/setting/setting_dialog");
    auto* field = gift->findByNameAs<engine::ui::TextField>("TextField_2");
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->isMaxLengthEnabled());
    EXPECT_EQ(field->getMaxLength(), 32);
    // Both row buttons carry their own label.
    engine::NodePtr row = app::loadLayoutNode("ui_instance/mail2/mail_item");
    for (const char* button : {"btn_1", "btn_2"})
        EXPECT_NE(row->findByName(button)->getChildByName("name"), nullptr) << button;
}

TEST_F(MailLayouts, TheSheetsHoldTheFramesTheScreensName) {
    auto* cache = engine::SpriteFrameCache::getInstance();
    struct Case {
        const char* sheet;
        std::vector<std::string> frames;
    };
    const Case cases[] = {
        {"ui_image/mail2/mail.plist", {"mail_bg.png", "mail_row.png", "mail_unread.png"}},
        {"ui_image/trial/trial.plist", {"trial_bg.png", "trial_boss.png"}},
        {"ui_image/setting/setting.plist",
         {"setting_bg.png", "ui_image/setting/shezhi002", "ui_image/setting/shezhi003"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheet);
        cache->addSpriteFramesWithFile(c.sheet);
        for (const std::string& f : c.frames)
            EXPECT_NE(cache->getSpriteFrameByName(f), nullptr) << f;
    }
}

} // namespace
