// The account, register and server-list popups: hidden passwords, going to registration and
// back, the server grid's places and the scrolling that reaches its last row, the recent row, and
// tap against drag; and the layouts holding every node the screens look up.
#include "LoginViewFixture.h"

#include "engine/layout/LayoutLoader.h"

using namespace loginviewtest;

namespace {

// Most tests here fill the server list or the recent list in the login data, enter the login
// scene, open a popup with press() and read its nodes back. The data must be set before the popup
// opens, because the checks look at the items built on opening. Positions are compared with the
// grid's own arithmetic, and touches are injected at world positions, so an item has to be in view
// before it can be hit. The layout test at the end needs no scene: it loads each layout by itself
// and walks the node names.
class LoginPopupsTest : public LoginViewTest {
public:
    // `count` servers numbered from 1, all in the normal state.
    static void serversOf(int count) {
        // The list is keyed by server number from 1, not by position from 0, and clearing it first
        // drops entries it already held.
        auto& list = app::Data_Login().ServerList;
        list.clear();
        for (int i = 1; i <= count; ++i)
            list[i] = {"服务器" + std::to_string(i), "127.0.0.1", 7000 + i, 1, 10000 + i};
    }
    // Null means either that the button could not be tapped or that no popup of this type was open
    // one frame later.
    app::UI_serverList* openServerList() {
        if (!press("newserverlist"))
            return nullptr;
        return dynamic_cast<app::UI_serverList*>(popup("UI_serverList"));
    }
    // The pointers are borrowed from the container and serve only while the popup lives; the tests
    // rely on their order, item 0 being server 1.
    static std::vector<engine::Node*> gridItems(app::UI_serverList& list) {
        std::vector<engine::Node*> out;
        for (const auto& child : list.scrollView()->getInnerContainer()->getChildren())
            out.push_back(child.get());
        return out;
    }
    // Whether the item lies wholly inside the scroll area as it is scrolled now.
    static bool inView(app::UI_serverList& list, const engine::Node& item) {
        // Both boxes are in world coordinates, so the item's box moves with the scrolling while
        // the area's stays. Only the vertical extent is compared, with 0.01 allowed for float
        // rounding.
        const engine::Rect area = list.scrollView()->getWorldBoundingBox();
        const engine::Rect box = item.getWorldBoundingBox();
        return box.getMinY() >= area.getMinY() - 0.01f && box.getMaxY() <= area.getMaxY() + 0.01f;
    }
};

} // namespace

TEST_F(LoginPopupsTest, PasswordFieldsHideWhatIsTyped) {
    ASSERT_TRUE(enterLoginScene());
    ASSERT_TRUE(press("loginass"));
    ASSERT_TRUE(scene()->fillField("UI_LoginAccount", "input_1", "zhaoyun01"));
    ASSERT_TRUE(scene()->fillField("UI_LoginAccount", "input_2", "secret9"));
    EXPECT_EQ(field("UI_LoginAccount", "input_1")->getDisplayedText(), "zhaoyun01");
    EXPECT_EQ(field("UI_LoginAccount", "input_2")->getDisplayedText(), "*******");
    EXPECT_EQ(field("UI_LoginAccount", "input_2")->getString(), "secret9");

    ASSERT_TRUE(press("button_register"));
    for (const char* input : {"input_2", "input_3"}) {
        SCOPED_TRACE(input);
        // The text is eight bytes in UTF-8 but four characters, and four stars are expected: the
        // mask counts characters, not bytes.
        ASSERT_TRUE(scene()->fillField("UI_Register", input, "秘密ab"));
        EXPECT_TRUE(field("UI_Register", input)->isPasswordEnabled());
        EXPECT_EQ(field("UI_Register", input)->getDisplayedText(), "****");
    }
    ASSERT_TRUE(scene()->fillField("UI_Register", "input_1", "zhaoyun01"));
    EXPECT_EQ(field("UI_Register", "input_1")->getDisplayedText(), "zhaoyun01");
}

TEST_F(LoginPopupsTest, CancellingRegistrationOpensAFreshAccountPopup) {
    ASSERT_TRUE(enterLoginScene());
    ASSERT_TRUE(press("loginass"));
    // This text is typed only so that the empty field found after cancelling proves the popup is a
    // new one.
    ASSERT_TRUE(scene()->fillField("UI_LoginAccount", "input_1", "typed-before"));
    ASSERT_TRUE(press("button_register"));
    ASSERT_TRUE(press("button_cancel"));
    EXPECT_EQ(popup("UI_Register"), nullptr);
    ASSERT_NE(popup("UI_LoginAccount"), nullptr);
    EXPECT_EQ(field("UI_LoginAccount", "input_1")->getString(), "");
    // The logic must point at the new popup, not at the one that registration replaced.
    EXPECT_EQ(scene()->loginLogic()->accountPopup(), popup("UI_LoginAccount"));
    // The shade keeps touches off the scene beneath: the start button does not act.
    ASSERT_TRUE(press("Panel_loginbutton"));
    EXPECT_EQ(lockCount(), 0);
}

TEST_F(LoginPopupsTest, NineServersFillTwoRowsAndOneColumnOfTheThird) {
    serversOf(9);
    ASSERT_TRUE(enterLoginScene());
    app::UI_serverList* list = openServerList();
    ASSERT_NE(list, nullptr);
    const engine::Size area = list->scrollView()->getContentSize();
    std::vector<engine::Node*> items = gridItems(*list);
    ASSERT_EQ(items.size(), 9u);
    const engine::Size item = items[0]->getContentSize();
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i + 1);
        // Four columns to a row: the ninth server, i = 8, lands in column 0 of row 2.
        const int column = i % 4, row = i / 4;
        // Each column is a quarter of the width, so its middle lies an eighth further in; half the
        // item's width is taken off because the position is the item's left edge.
        EXPECT_FLOAT_EQ(items[i]->getPositionX(), column * area.width / 4 + area.width / 8 - item.width / 2);
        // The first row's middle is 30 below the top and each further row is 60 lower.
        EXPECT_FLOAT_EQ(items[i]->getPositionY(), area.height - 30 - item.height / 2 - row * 60);
        EXPECT_EQ(items[i]->findByName("Panel_1")->getTag(), i + 1);
    }
    // The same rule with numbers: row 2 gives 30 + 2 * 60 = 150.
    EXPECT_FLOAT_EQ(items[8]->getPositionY(), area.height - 150 - item.height / 2);
    // Three rows fit, so the content keeps the size of the area and there is nothing to scroll.
    EXPECT_EQ(list->scrollView()->getInnerContainerSize(), area);
}

TEST_F(LoginPopupsTest, ALongServerListGrowsItsContentSoEveryRowCanBeScrolledTo) {
    serversOf(41); // 11 rows, far more than the area shows
    ASSERT_TRUE(enterLoginScene());
    app::UI_serverList* list = openServerList();
    ASSERT_NE(list, nullptr);
    std::vector<engine::Node*> items = gridItems(*list);
    ASSERT_EQ(items.size(), 41u);
    // Forty-one servers make ten full rows and one more, 660 high at 60 a row, so the content must
    // be taller than the area.
    const float inner = list->scrollView()->getInnerContainerSize().height;
    EXPECT_GT(inner, list->scrollView()->getContentSize().height);
    // The first and last items are the extremes of the grid; if both lie within the content, the
    // rows between them do too.
    for (engine::Node* item : {items.front(), items.back()}) {
        EXPECT_GE(item->getPositionY(), 0);
        EXPECT_LE(item->getPositionY() + item->getContentSize().height, inner);
    }
    // Opened at the bottom: the last row shows; at the top the first does.
    EXPECT_TRUE(inView(*list, *items.back()));
    EXPECT_FALSE(inView(*list, *items.front()));
    list->scrollView()->jumpToTop();
    EXPECT_TRUE(inView(*list, *items.front()));
    EXPECT_FALSE(inView(*list, *items.back()));
}

TEST_F(LoginPopupsTest, TheRecentRowShowsOnlyServersTheListHas) {
    struct Case {
        std::vector<int> recent;
        std::vector<int> shown;
        std::vector<float> xs;
    };
    // With servers 1 to 6 in the list, 0 and 7 are left out. Those shown keep their order and
    // stand 220 apart from -30, giving -30, 190 and 410.
    const Case cases[] = {
        {{3, 0, 7}, {3}, {-30}},
        {{2, 5, 1}, {2, 5, 1}, {-30, 190, 410}},
        {{0, 0, 0}, {}, {}},
    };
    serversOf(6);
    ASSERT_TRUE(enterLoginScene());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.recent));
        app::Data_Login().RECOVERY_SERVER_LIST = c.recent;
        app::UI_serverList* list = openServerList();
        ASSERT_NE(list, nullptr);
        const auto& row = list->recentRow()->getChildren();
        // This stops the test on a wrong count, since the loop below indexes the expected values
        // by the row's size.
        ASSERT_EQ(row.size(), c.shown.size());
        for (size_t k = 0; k < row.size(); ++k) {
            EXPECT_EQ(row[k]->findByName("Panel_1")->getTag(), c.shown[k]);
            EXPECT_FLOAT_EQ(row[k]->getPositionX(), c.xs[k]);
            EXPECT_FLOAT_EQ(row[k]->getPositionY(), -50);
        }
        // The popup goes before the next case, so that case opens one built from its own recent
        // list; neither list nor row may be used after this.
        list->removeFromParent();
    }
}

TEST_F(LoginPopupsTest, ADragChoosesNothingATapChoosesEvenTheChosenServer) {
    serversOf(41);
    ASSERT_TRUE(enterLoginScene());
    // The event is listened for by module and name but counted below under the joined name,
    // "login_event_chooseserver".
    listen(app::kLoginModule, "event_chooseserver");
    app::UI_serverList* list = openServerList();
    ASSERT_NE(list, nullptr);
    // The list opens at the bottom, so the last item is in view and a touch at its centre reaches
    // it.
    engine::Node* panel = gridItems(*list).back()->findByName("Panel_1");
    const engine::Vec2 at = engine::worldCenterOf(*panel);
    // The drag starts on the item itself, so it is the movement of 40 that must keep it from
    // counting as a choice.
    engine::injectDrag(at, at + engine::Vec2{0, 40});
    director()->advance(1.0 / 30);
    EXPECT_EQ(heardCount("login_event_chooseserver"), 0u);
    ASSERT_NE(popup("UI_serverList"), nullptr);

    // A tap on the recent row's item of the server already chosen still chooses it.
    app::Data_Login().chooseserver = 1;
    // The popup is reopened because its recent row was built before the recent list was set to
    // {1}.
    list->removeFromParent();
    app::Data_Login().RECOVERY_SERVER_LIST = {1};
    list = openServerList();
    ASSERT_NE(list, nullptr);
    engine::Node* recent = list->recentRow()->getChildren().at(0)->findByName("Panel_1");
    engine::injectTouch(engine::worldCenterOf(*recent));
    director()->advance(1.0 / 30);
    // An assert, because heard.back() below needs at least one entry.
    ASSERT_EQ(heardCount("login_event_chooseserver"), 1u);
    EXPECT_EQ(heard.back().payload.asNumber(), 1);
    EXPECT_EQ(popup("UI_serverList"), nullptr);
}

namespace {
class LoginLayouts : public testsupport::LayoutTest {};
} // namespace

TEST_F(LoginLayouts, EveryNodeTheScreensLookUpIsThere) {
    struct Want {
        const char* layout;
        std::vector<std::vector<const char*>> paths; // each a chain of names, parent to child
    };
    const Want wants[] = {
        {app::kLoginSceneLayout,
         {{"main_layout", "accountNode", "account"},
          {"main_layout", "accountNode", "Image_4"},
          {"main_layout", "layer_back"},
          {"main_layout", "login_title"},
          {"main_layout", "node_newServer", "newserverlist", "Panel_choose_1_3", "bf_name_2"},
          {"main_layout", "node_newServer", "newserverlist", "Panel_choose_1_3", "bf_state_2"},
          {"main_layout", "node_startButton", "Panel_loginbutton", "effectnode"},
          {"main_layout", "loginass"},
          {"main_layout", "versions"}}},
        {app::kAccountPopupLayout,
         {{"input_1", "TextField_1_1"}, {"input_2", "TextField_1_1"}, {"button_login"}, {"button_register"}}},
        {app::kRegisterPopupLayout,
         {{"input_1", "TextField_1_1"},
          {"input_2", "TextField_1_1"},
          {"input_3", "TextField_1_1"},
          {"button_login"},
          {"button_cancel"}}},
        {app::kServerListLayout, {{"ScrollView_2"}, {"recordseverlist"}}},
        {app::kServerItemLayout, {{"Panel_1", "name"}, {"Panel_1", "serverstate"}}},
        {app::kRecentServerItemLayout, {{"Panel_1", "name"}, {"Panel_1", "serverstate"}}},
    };
    for (const Want& w : wants) {
        SCOPED_TRACE(w.layout);
        // This pointer owns the tree, so the raw pointers walked below stay good until the end of
        // the pass.
        engine::NodePtr root = engine::LayoutLoader::getInstance()->createNode(w.layout);
        ASSERT_NE(root, nullptr);
        for (const auto& path : w.paths) {
            const engine::Node* at = root.get();
            for (const char* name : path) {
                // After a missing name the walk stays at null, so the rest of that path is
                // reported as missing too and nothing is dereferenced.
                at = at ? at->findByName(name) : nullptr;
                EXPECT_NE(at, nullptr) << name;
            }
        }
    }
    // The timelines the scene plays, each with the "Finish" the scene waits for.
    for (const char* name : {app::kLoginBackTimeline, app::kNewServerTimeline, app::kStartButtonTimeline}) {
        SCOPED_TRACE(name);
        engine::TimelinePtr timeline = engine::LayoutLoader::getInstance()->createTimeline(name);
        ASSERT_NE(timeline, nullptr);
        // One "Finish" among the events is enough; a timeline without events leaves this false and
        // fails.
        bool finish = false;
        for (const engine::FrameEvent& e : timeline->getEvents())
            finish = finish || e.text == "Finish";
        EXPECT_TRUE(finish);
    }
}
