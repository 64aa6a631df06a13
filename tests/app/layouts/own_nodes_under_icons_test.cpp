// Rows that hold an icon find their own nodes, not the icon's nodes of the same names: a mail row
// with an equipment attachment (the icon has an "Image_2", the row's unread mark is "Image_2") and
// an upgrade list row whose icon carries a "Panel_1" and a "bg2" (the row's in-team and chosen
// marks), on a client started the way it starts.
#include <gtest/gtest.h>

#include "../prompts/PromptsFixture.h"
#include "app/models/player/model_user.h"
#include "app/public/info_code.h"
#include "app/update/ManageResUpdate.h"
#include "app/views/ViewBase.h"
#include "app/views/gameWorld/mail2/mail_view.h"
#include "app/views/gameWorld/wujiangup/UI_Wujiangup.h"
#include "app/views/gameWorld/wujiangup/wujiangup_listview.h"

namespace {

using namespace app;

class OwnNodesUnderIcons : public prompttest::PromptTest {
protected:
    void SetUp() override {
        PromptTest::SetUp();
        ManageResUpdate().LoadingScripte();
        heroes().clearHeros();
    }
    void TearDown() override {
        heroes().clearHeros();
        PromptTest::TearDown();
    }
    static model_heroManager& heroes() { return MAIN_PLAYER().getHeroManager(); }
    static bool shown(const engine::Node* n) { return n && n->isVisible(); }
    // The node `name` inside the icon that `holder` holds, or null.
    static engine::Node* inIcon(const engine::Node* holder, const char* name) {
        return holder && holder->getChildrenCount() == 1 ? holder->getChildren()[0]->findByName(name) : nullptr;
    }
};

TEST_F(OwnNodesUnderIcons, AMailRowShowsItsOwnUnreadMarkBesideAnEquipmentIcon) {
    engine::NodePtr layout = loadLayoutNode("ui_instance/mail2/mail_item");
    ASSERT_NE(layout, nullptr);
    mail_item row(layout->getChildByName("Panel_1")->clone());
    mail m;
    m.guid = "{4D41494C-0001-4000-8000-0000000000BB}";
    m.adjunctType = eDT_Equip;
    m.adjunctID = 10001;
    m.adjunctNum = 1;
    for (int64_t read : {0, 1}) {
        m.Read_Time = read;
        row.update(m);
        engine::Node* holder = row.getResourceNode()->getChildByName("Panel_2");
        ASSERT_NE(inIcon(holder, "Image_2"), nullptr) << "the equipment icon has its own Image_2";
        EXPECT_EQ(shown(row.getResourceNode()->getChildByName("Image_2")), read == 0) << read;
        EXPECT_FALSE(shown(inIcon(holder, "Image_2"))) << "the icon's fragment mark stays hidden, read " << read;
    }
}

TEST_F(OwnNodesUnderIcons, AnUpgradeRowMarksItselfWhateverItsIconHolds) {
    heroes().add({.id = 100005, .GUID = "{E0000000-0000-4000-8000-000000100005}"});
    auto screen = std::make_shared<UI_Wujiangup>();
    layer(LAYER_ID_POPUP)->addChild(screen);
    wujiangup_listview* list = screen->list();
    ASSERT_EQ(list->rowCount(), 1u);
    wujiangup_listitem* row = list->row(0);
    engine::Node* own = row->getResourceNode();
    engine::Node* holder = own->getChildByName("icon_node");
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->getChildrenCount(), 1u);
    // An icon with nodes of the row's names, hidden: the row's marks are still its own.
    for (const char* name : {"Panel_1", "bg2"}) {
        engine::NodePtr decoy = engine::Node::create();
        decoy->setName(name);
        decoy->setVisible(false);
        holder->getChildren()[0]->addChild(decoy);
    }
    for (bool on : {true, false}) {
        row->isInTeam(on);
        row->isChoose(on);
        EXPECT_EQ(shown(own->getChildByName("Panel_1")), on) << on;
        EXPECT_EQ(shown(own->getChildByName("bg2")), on) << on;
        EXPECT_EQ(row->chosen(), on) << on;
        EXPECT_FALSE(shown(inIcon(holder, "Panel_1")));
        EXPECT_FALSE(shown(inIcon(holder, "bg2")));
    }
}

} // namespace
