// The friends screen, its rows and its dialogs as the player sees them, on a client started the
// way it starts, the pools filled by the friend replies' real handlers: paging, the rows of each
// list, the offline friend's dialog, the mail dialog's request and every layout's bound names.
#include <gtest/gtest.h>

#include "../prompts/PromptsFixture.h"
#include "app/models/player/model_friendsManager.h"
#include "app/models/player/model_user.h"
#include "app/net/MessageLogic.h"
#include "app/net/SocketTcp.h"
#include "app/public/msg_s2c.h"
#include "app/update/ManageResUpdate.h"
#include "app/views/UI_Manager.h"
#include "app/views/gameWorld/friends2/UI_Friends.h"
#include "app/views/gameWorld/friends2/friends_dialog.h"
#include "engine/base/Log.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "support/HandWrittenMessage.h"

namespace {

using namespace app;
using testsupport::Field;

// Drives the friends screen and its dialogs from hand-written server messages and reads the result
// back from the widgets by node name. A message goes through the handler registered for its type,
// which fills the player's pools; the screen then builds its pages from those pools. The tests
// deliver a list before they open the screen on it, then change pages, switch lists or deliver
// further messages while it stands open. All tests share the one main player, so the pools and the
// friend limit are state that the helpers and the views both work on.
class FriendsScreen : public prompttest::PromptTest {
protected:
    void SetUp() override {
        PromptTest::SetUp();
        ManageResUpdate().LoadingScripte();
        // The limit is the second number of the counter, as in "8/20"; the paging test later
        // replaces it with 30 by message.
        MAIN_PLAYER().getBaseAttr().FriendsCaps = 20;
    }
    // Writes the fields in the order given, turns the result into a received message and calls its
    // handler directly, so the effects are there on return. A missing handler fails the test but
    // leaves only this helper; the caller runs on.
    static void deliver(engine::MsgId id, const std::vector<Field>& fields) {
        engine::CRecvMsg msg = engine::CRecvMsg::fromSend(testsupport::written(id, fields));
        MsgHandler handler = Msg_Logic().find(msg.GetType());
        ASSERT_TRUE(handler);
        handler(gameTcp(), msg);
    }
    // n friends, the first offline and the rest online with a leader.
    static void friendsOf(int n) {
        // The count comes first, then each friend's online flag, guid and name; four more numbers
        // follow for online friends only. friendsOf(2) writes 2, then 0 "{F000}" "友0", then 1
        // "{F001}" "友1" 11 1 1000 10001, then the closing 0.
        std::vector<Field> f{int64_t(n)};
        for (int i = 0; i < n; ++i) {
            char guid[40];
            std::snprintf(guid, sizeof guid, "{F%03d}", i);
            f.insert(f.end(), {int64_t(i == 0 ? 0 : 1), guid, "友" + std::to_string(i)});
            if (i != 0)
                f.insert(f.end(), {int64_t(10 + i), int64_t(1), int64_t(1000 * i), int64_t(10001)});
        }
        f.push_back(int64_t(0));
        deliver(MSG_MS2C_FRIENDS_DATA, f);
    }
    // The popup layer holds the screen as well as the caller, so dropping the returned pointer
    // does not take it off the layer.
    std::shared_ptr<UI_Friends> open() {
        auto screen = UI_Friends::create();
        layer(LAYER_ID_POPUP)->addChild(screen);
        return screen;
    }
    static std::string text(engine::Node* root, std::string_view name) {
        auto* t = root ? root->findByNameAs<engine::ui::Text>(name) : nullptr;
        return t ? t->getString() : "<none>";
    }
    // Walks all the rows a page has, since a short page hides its surplus rows and does not drop
    // them. The page must already be built.
    static size_t shownRows(friends_page* page) {
        size_t n = 0;
        for (size_t i = 0; i < kFriendsPerPage; ++i)
            n += page->row(i)->node()->isVisible();
        return n;
    }
    // This view's own count is the pages built so far, while the screen's pageCount() is the pages
    // the list needs.
    static engine::ui::PageView* pages(UI_Friends& s) {
        return s.part("guide")->findByNameAs<engine::ui::PageView>("PageView_1");
    }
};

} // namespace

TEST_F(FriendsScreen, PagesOfEightAreBuiltOneAheadAndTheCounterFollowsTheLimit) {
    struct Case {
        int friends;
        int pageCount;
        size_t built;
        size_t firstPageRows;
    };
    // At eight rows a page, 20 friends need three pages (8 + 8 + 4), of which opening builds two.
    // Nine need two, both built at once, and an empty list still has one page with no visible row.
    for (const Case& c : {Case{0, 1, 1, 0}, Case{8, 1, 1, 8}, Case{9, 2, 2, 8}, Case{20, 3, 2, 8}}) {
        SCOPED_TRACE(c.friends);
        friendsOf(c.friends);
        auto s = open();
        EXPECT_EQ(s->pageCount(), c.pageCount);
        EXPECT_EQ(pages(*s)->getPageCount(), c.built);
        EXPECT_EQ(text(s->part("guide"), "Text_1"), "当前页:1/" + std::to_string(c.pageCount));
        EXPECT_EQ(shownRows(s->page(1)), c.firstPageRows);
        EXPECT_EQ(text(s->getResourceNode(), "page_0"), std::to_string(c.friends) + "/20");
        // Takes the screen off the popup layer before the next case opens its own.
        s->removeFromParent();
    }
    // 20 friends: page 2 builds page 3; back on page 1 nothing more.
    friendsOf(20);
    auto s = open();
    s->updatePage(2);
    EXPECT_EQ(text(s->part("guide"), "Text_1"), "当前页:2/3");
    EXPECT_EQ(pages(*s)->getPageCount(), 3u);
    // Entries 17 to 20 are left for the third page.
    EXPECT_EQ(shownRows(s->page(3)), 4u);
    s->updatePage(1);
    EXPECT_EQ(text(s->part("guide"), "Text_1"), "当前页:1/3");
    EXPECT_EQ(pages(*s)->getPageCount(), 3u);
    // A new limit rewrites the counter; a refresh shows its list and leaves the highlight.
    deliver(MSG_MS2C_ROLE_UPDATA_FRIENDLIMIT, {int64_t(30)});
    EXPECT_EQ(text(s->getResourceNode(), "page_0"), "20/30");
    dispatchGlobaleEvent("model_friendsManager", "refreshinvite");
    EXPECT_EQ(s->mode(), 3);
    EXPECT_EQ(s->highlighted(), 1);
}

TEST_F(FriendsScreen, RowsShowTheirListsButtonsAndKeepTheirRecords) {
    friendsOf(11);
    auto s = open();
    s->updatePage(2);
    friends_page* last = s->page(2);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(shownRows(last), 3u) << "entries 9 to 11, five rows hidden";
    // Row 0 of page 2 is index 8 of the list: one full page of eight comes before it.
    EXPECT_EQ(last->row(0)->record()->GUID, s->displayList()[8].GUID);

    // The offline friend: "--" and an empty icon holder; an online one its values and leader.
    for (size_t i = 0; i < 8; ++i) {
        friends_item* row = s->page(1)->row(i);
        const friends& f = *row->record();
        SCOPED_TRACE(f.Name);
        EXPECT_EQ(text(row->node(), "Text_3"), f.Name);
        // The record carries the id in two fields, and both must hold the same value.
        EXPECT_EQ(f.guid, f.GUID);
        const bool online = f.mark_online == 1;
        EXPECT_EQ(text(row->node(), "Text_3_0_0"), online ? std::to_string(f.grade) : "--");
        EXPECT_EQ(text(row->node(), "Text_3_0"), online ? std::to_string(f.strength) : "--");
        EXPECT_EQ(row->node()->findByName("icon_node")->getChildrenCount(), online ? 1u : 0u);
        EXPECT_TRUE(row->node()->findByName("button_ck")->isVisible());
        EXPECT_FALSE(row->node()->findByName("button_agree")->isVisible());
    }
    // A later friends list replaces the pool: the rows keep their copies.
    const std::string shown = s->page(1)->row(0)->record()->Name;
    friendsOf(0);
    EXPECT_EQ(s->page(1)->row(0)->record()->Name, shown);

    // Recommended: asking removes the player at once and redraws tab 2 from page 1.
    deliver(MSG_MS2C_FRIEND_MAKE_LIST,
            {int64_t(1), "{R}", "赵云", int64_t(20), int64_t(1), int64_t(10003), int64_t(0)});
    // The tab highlight and the list are set by separate calls; the applications part below
    // switches the list alone.
    s->updateButton(2);
    s->updateDisplay(2);
    friends_item* ask = s->page(1)->row(0);
    EXPECT_TRUE(ask->node()->findByName("button_jhy")->isVisible());
    EXPECT_FALSE(ask->node()->findByName("button_ck")->isVisible());
    ask->ask();
    EXPECT_TRUE(MAIN_PLAYER().friendsManager.recordPool.empty());
    EXPECT_EQ(s->mode(), 2);
    EXPECT_EQ(shownRows(s->page(1)), 0u);

    // Applications: refusing leaves the applicant until the reply, a failed answer keeps it.
    deliver(MSG_MS2C_APPLICANT_DATA, {int64_t(1), int64_t(0), "{P}", "马超"});
    s->updateDisplay(3);
    friends_item* p = s->page(1)->row(0);
    EXPECT_TRUE(p->node()->findByName("button_jujue")->isVisible());
    p->answer(0);
    EXPECT_EQ(MAIN_PLAYER().friendsManager.verifyPool.size(), 1u) << "not before the reply";
    // A failed result carries no guid. The successful one below names the applicant to remove,
    // "{P}", which matches the one delivered above.
    deliver(MSG_MS2C_FRIEND_AGREE_RESULT, {int64_t(eFI_NoApply), int64_t(0)});
    EXPECT_EQ(shownRows(s->page(1)), 1u);
    deliver(MSG_MS2C_FRIEND_AGREE_RESULT, {int64_t(eFI_Success), int64_t(0), "{P}"});
    EXPECT_EQ(shownRows(s->page(1)), 0u);
}

TEST_F(FriendsScreen, TheOfflineFriendsDialogOffersDeleteMailAndCloseOnly) {
    // Only the name and the two ids are set; the online mark keeps its default, which the dialog
    // has to show as offline.
    friends offline;
    offline.Name = "张飞";
    offline.GUID = offline.guid = "{Z}";
    UIManager::createFriendsDialog(offline);
    director()->advance(0.5);
    friends_dialog* d = nullptr;
    // The dialog is found by its type among the notice layer's children; once one matches, the
    // later ones are passed over.
    for (auto& c : layer(LAYER_ID_NOTICE)->getChildren())
        d = d ? d : dynamic_cast<friends_dialog*>(c.get());
    ASSERT_NE(d, nullptr);
    for (const char* b : {"button_del", "button_mail", "button_exit"})
        EXPECT_TRUE(d->layoutNode(b)->isVisible()) << b;
    for (const char* b : {"button_qie", "button_info"})
        EXPECT_FALSE(d->layoutNode(b)->isVisible()) << b;
    EXPECT_EQ(text(d->getResourceNode(), "name_0"), "--");
    EXPECT_EQ(d->layoutNode("Panel_5")->getChildrenCount(), 0u) << "no leader, an empty holder";
    // "hide" and "unhide" from the spar.
    dispatchGlobaleEvent("model_friendsManager", "hide");
    EXPECT_FALSE(d->isVisible());
    dispatchGlobaleEvent("model_friendsManager", "unhide");
    EXPECT_TRUE(d->isVisible());
}

TEST_F(FriendsScreen, TheMailDialogTakesTheAddresseeOfEveryOpenerAndAtMostAHundredCharacters) {
    // This opener hands over a generic record and not a friends object; the addressee comes from
    // its GUID, and the name plays no part.
    UIManager::createFriendsMailDialog(Value::record({{"GUID", "{M}"}, {"Name", "ignored"}}));
    friends_send_mail* m = nullptr;
    for (auto& c : layer(LAYER_ID_NOTICE)->getChildren())
        m = m ? m : dynamic_cast<friends_send_mail*>(c.get());
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->addressee(), "{M}");
    // The bound name may belong to a holder with the text field inside or to the field itself, so
    // both are tried.
    auto* field = m->layoutNode("TextField_2")->findByNameAs<engine::ui::TextField>("TextField_2");
    if (!field)
        field = dynamic_cast<engine::ui::TextField*>(m->layoutNode("TextField_2"));
    ASSERT_NE(field, nullptr);
    // Each "a" is one byte, so size() counts characters here: 150 go in and 100 stay. Multi-byte
    // text would need another count.
    field->setString(std::string(150, 'a'));
    EXPECT_EQ(field->getString().size(), 100u);
}

TEST_F(FriendsScreen, EveryLayoutLoadsWithTheNamesTheViewsBind) {
    // Must exist before the first layout loads, because each warning it collects is turned into a
    // failure at the end.
    engine::LogCapture log(engine::LogLevel::Warn);
    const std::pair<const char*, std::vector<const char*>> layouts[] = {
        {"ui_instance/friends2/friends_layer",
         {"shadow_layout", "main_layout", "button_exit", "TextField_1", "button_invite", "button_invite_0", "tab_1",
          "tab_2", "tab_3", "page_0", "guide", "PageView_1", "Text_1"}},
        {"ui_instance/friends2/friends_view", {"Panel_1"}},
        {"ui_instance/friends2/friends_item",
         {"main_layout", "Text_3", "Text_3_0_0", "Text_3_0", "Text_3_0_0_0", "icon_node", "button_ck", "button_jhy",
          "button_jujue", "button_agree"}},
        {"ui_instance/friends2/friends_dialog",
         {"shadow_layout", "main_layout", "name", "name_0", "name_1_0", "name_0_1", "Panel_5", "button_del",
          "button_mail", "button_info", "button_qie", "button_exit"}},
        {"ui_instance/friends2/friends_send_mail",
         {"shadow_layout", "main_layout", "TextField_2", "button_mail", "button_exit"}},
    };
    // A layout that does not load ends the test, as there is nothing to search; a missing name is
    // only noted, so one run lists them all.
    for (const auto& [path, names] : layouts) {
        engine::NodePtr root = loadLayoutNode(path);
        ASSERT_NE(root, nullptr) << path;
        for (const char* n : names)
            EXPECT_NE(root->findByName(n), nullptr) << path << " " << n;
    }
    for (const auto& line : log.lines())
        ADD_FAILURE() << "logged: " << line.tag << ": " << line.text;
}
