// The no-guild layer's guild list, fed by list, join and withdraw replies written field by field
// and handed to the client's handlers: lazy pages of ten (one more per scroll to the bottom), the
// rows' texts and buttons by `isApply`, the name and the GUID on the wire, only the success replies
// swapping the first matching entry's buttons (on screen or when its row comes), and a new list
// throwing every row away.
#include "GuildFixture.h"

#include "app/public/info_code.h"
#include "app/views/gameWorld/guild/controler_no_guild_main_layer.h"
#include "engine/ui/ListView.h"

using namespace guildtest;

namespace {

struct Guild {
    std::string id, name;
    int64_t isApply = 0;
};

std::string guidOf(int k) {
    return "{6E000000-0000-4000-8000-0000000001" + std::string(k < 10 ? "0" : "") + std::to_string(k) + "}";
}
std::vector<Guild> guilds(int n) {
    std::vector<Guild> out;
    for (int k = 1; k <= n; ++k)
        out.push_back({guidOf(k), "军团" + std::to_string(k), 0});
    return out;
}

class GuildList : public GuildTest {
protected:
    void SetUp() override {
        GuildTest::SetUp();
        pressGuildButton();
        ASSERT_EQ(sentIds(), std::vector<engine::MsgId>{MSG_C2MS_GET_GUILD_LIST});
        ASSERT_NE(listOf(), nullptr);
    }
    controler_no_guild_juntuan_zhanshi* listOf() const {
        auto* l = dynamic_cast<controler_no_guild_main_layer*>(system->guildLayer());
        return l ? l->guildList() : nullptr;
    }
    engine::ui::ListView* listView() const {
        return listOf()->getView()->findByNameAs<engine::ui::ListView>("ListView");
    }
    // The list reply in its field order: the count, then per guild id, name, leader, declaration,
    // development, members, cap and the application flag.
    void replyList(const std::vector<Guild>& list) {
        std::vector<testsupport::Field> f{int64_t(list.size())};
        for (size_t k = 0; k < list.size(); ++k) {
            for (testsupport::Field x : std::vector<testsupport::Field>{
                     list[k].id, list[k].name, "长" + std::to_string(k + 1), "宣言" + std::to_string(k + 1),
                     int64_t(k + 3), int64_t(10 + k), int64_t(30), list[k].isApply})
                f.push_back(x);
        }
        EXPECT_EQ(testsupport::deliverLeft(testsupport::written(MSG_MS2C_GET_GUILD_LIST, f)), 0u);
        settle();
    }
    // A join or withdraw reply: the result, and the GUID on its success only.
    void replyApply(engine::MsgId id, ResultCode result, const std::string& guid = "") {
        std::vector<testsupport::Field> f{int64_t(result)};
        if (!guid.empty())
            f.push_back(guid);
        EXPECT_EQ(testsupport::deliverLeft(testsupport::written(id, f)), 0u);
        settle();
    }
    void scrollToBottom() {
        listView()->scrollToBottom(0.1f, false);
        settle();
    }
    size_t rows() const { return listView()->getItemCount(); }
    engine::Node* row(int index) const { return listView()->getItem(long(index - 1)); }
    // "join", "cancel" or "both"/"none" by the row's shown buttons.
    std::string buttonsOf(int index) const {
        const bool j = shown(row(index), "btn_join"), c = shown(row(index), "btn_cancel_join");
        return j && c ? "both" : j ? "join" : c ? "cancel" : "none";
    }
};

TEST_F(GuildList, RowsComeTenAtATimeOnEachScrollToTheBottom) {
    struct Case {
        int guilds;
        std::vector<size_t> rowsAfterEachScroll; // the first entry: before any scroll
    };
    const std::vector<Case> cases = {
        {0, {0, 0}}, {3, {3, 3}}, {10, {10, 10}}, {12, {10, 12, 12}}, {25, {10, 20, 25, 25}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.guilds);
        replyList(guilds(c.guilds));
        for (size_t s = 0; s < c.rowsAfterEachScroll.size(); ++s) {
            if (s > 0)
                scrollToBottom();
            EXPECT_EQ(rows(), c.rowsAfterEachScroll[s]) << "after " << s << " scrolls";
        }
        for (int i = 1; size_t(i) <= rows(); ++i) {
            EXPECT_EQ(row(i)->getTag(), i);
            EXPECT_TRUE(row(i)->isVisible());
        }
        EXPECT_EQ(listOf()->entryCount(), size_t(c.guilds));
    }
    EXPECT_TRUE(sentIds().empty()) << "the layer never asks for the list again";
}

TEST_F(GuildList, ARowShowsItsGuildAndOneButtonByItsApplicationFlag) {
    std::vector<Guild> list = guilds(2);
    list[1].isApply = 1;
    replyList(list);
    ASSERT_EQ(rows(), 2u);
    EXPECT_EQ(text(row(1), "name"), "军团1");
    EXPECT_EQ(text(row(1), "junTuanZhang_value"), "长1");
    EXPECT_EQ(text(row(1), "faZhanDu_value"), "3");
    EXPECT_EQ(text(row(1), "memberNum_value"), "10/30");
    EXPECT_EQ(text(row(1), "xuanYan_value"), "宣言1");
    EXPECT_EQ(text(row(2), "memberNum_value"), "11/30");
    EXPECT_EQ(buttonsOf(1), "join");
    EXPECT_EQ(buttonsOf(2), "cancel");
}

TEST_F(GuildList, ApplyingSendsTheNameWithdrawingTheGuidAndOnlySuccessesSwapTheButtons) {
    replyList(guilds(3));
    tap(row(2)->findByName("btn_join"));
    std::vector<engine::CRecvMsg> out = sent.drain();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].GetType(), MSG_C2MS_GUILD_JOIN);
    EXPECT_EQ(out[0].ReadString(), "军团2");
    EXPECT_EQ(buttonsOf(2), "join") << "nothing changes before the reply";

    struct Step {
        const char* what;
        engine::MsgId reply;
        ResultCode result;
        std::string guid;
        std::string row2After;
    };
    const std::vector<Step> steps = {
        {"a refused application", MSG_MS2C_GUILD_JOIN, eGUILD_Applied, "", "join"},
        {"an application for a guild not listed", MSG_MS2C_GUILD_JOIN, eGUILD_ApplySucced, guidOf(9), "join"},
        {"the application accepted", MSG_MS2C_GUILD_JOIN, eGUILD_ApplySucced, guidOf(2), "cancel"},
        {"a refused withdrawal", MSG_MS2C_QUXIAO_SHENQING, eGUILD_QuxiaoFalse, "", "cancel"},
        {"the withdrawal accepted", MSG_MS2C_QUXIAO_SHENQING, eGUILD_QuxiaoSucced, guidOf(2), "join"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.row2After == "join" && buttonsOf(2) == "cancel") {
            tap(row(2)->findByName("btn_cancel_join"));
            std::vector<engine::CRecvMsg> w = sent.drain();
            ASSERT_EQ(w.size(), 1u);
            EXPECT_EQ(w[0].GetType(), MSG_C2MS_QUXIAO_SHENQING);
            EXPECT_EQ(w[0].ReadString(), guidOf(2));
        }
        replyApply(s.reply, s.result, s.guid);
        EXPECT_EQ(buttonsOf(2), s.row2After);
        EXPECT_EQ(buttonsOf(1), "join");
        EXPECT_EQ(buttonsOf(3), "join");
    }
}

TEST_F(GuildList, OnlyTheFirstEntryOfAGuidIsUpdatedAndARowNotYetShownTakesItsFlagWhenItComes) {
    std::vector<Guild> list = guilds(15);
    list[4].id = list[1].id; // entries 2 and 5 share a GUID
    replyList(list);
    replyApply(MSG_MS2C_GUILD_JOIN, eGUILD_ApplySucced, guidOf(2));
    EXPECT_EQ(buttonsOf(2), "cancel");
    EXPECT_EQ(buttonsOf(5), "join");
    replyApply(MSG_MS2C_GUILD_JOIN, eGUILD_ApplySucced, guidOf(13));
    EXPECT_EQ(rows(), 10u);
    scrollToBottom();
    ASSERT_EQ(rows(), 15u);
    EXPECT_EQ(buttonsOf(13), "cancel");
    EXPECT_EQ(buttonsOf(12), "join");
    // A new list throws every row away and starts again from its own flags.
    replyList(guilds(4));
    EXPECT_EQ(rows(), 4u);
    EXPECT_EQ(buttonsOf(2), "join");
}

TEST_F(GuildList, AListReplyWhoseCountOverrunsItChangesNoRow) {
    replyList(guilds(3));
    std::vector<testsupport::Field> f{int64_t(5), guidOf(1), "军团1", "长", "宣言", 1, 2, 30, 0};
    testsupport::deliverLeft(testsupport::written(MSG_MS2C_GET_GUILD_LIST, f));
    settle();
    EXPECT_EQ(rows(), 3u);
    EXPECT_EQ(text(row(1), "junTuanZhang_value"), "长1");
}

} // namespace
