// The guild showcase and the bidding dialog of the own-guild layer: the bid's text read as a
// decimal number and its three checks in order; the showcase's first ten entries (none at 0, ten
// of 25 in the reply's order, the level icon, "我是团长"), a reply replacing the rows, a tab change
// dropping it; the dialog's bids going out by SendMessage's rule (a negative and a fractional one
// too), the popup mask, and the bid reply closing the dialog only on success.
#include "GuildFixture.h"

#include <cmath>

#include "app/public/guildConfig.h"
#include "app/public/info_code.h"
#include "app/views/gameWorld/guild/owner_guild/controler_guild_bidding_node.h"
#include "app/views/gameWorld/guild/owner_guild/controler_owner_guild_juntuan_zhanshi_node.h"
#include "app/views/gameWorld/guild/owner_guild/controler_owner_guild_main_layer.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/TextField.h"

using namespace guildtest;

namespace {

TEST(GuildBidding, TheTextIsADecimalNumberWithASignAndAFraction) {
    struct Case {
        const char* text;
        std::optional<double> amount;
    };
    const Case cases[] = {
        {"600", 600},
        {" 7 ", 7},
        {"+3", 3},
        {"-5", -5},
        {"2.5", 2.5},
        {"-1.5", -1.5},
        {"7.", 7},
        {".25", 0.25},
        {"0", 0},
        {"-0", 0},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"abc", std::nullopt},
        {"12a", std::nullopt},
        {"1e3", std::nullopt},
        {"0x10", std::nullopt},
        {"inf", std::nullopt},
        {"-", std::nullopt},
        {".", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1 2", std::nullopt},
        {"--1", std::nullopt},
        {"一百", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(guildBidAmount(c.text), c.amount);
    }
    // Past a double: endless (more than any yuanbao), or 0 for a fraction too small.
    const std::string huge(400, '9');
    EXPECT_EQ(guildBidAmount(huge), HUGE_VAL);
    EXPECT_EQ(guildBidAmount("-" + huge), -HUGE_VAL);
    EXPECT_EQ(guildBidRefusal(guildBidAmount(huge), INT64_MAX), std::string(kBidNoYuanbao));
    EXPECT_EQ(guildBidAmount("0." + std::string(400, '0') + "1"), 0.0);
}

TEST(GuildBidding, TheChecksStopAtTheFirstThatFails) {
    struct Case {
        const char* text;
        int64_t yuanBao;
        const char* refusal; // null: the bid goes out
    };
    const Case cases[] = {
        {"abc", 600, kBidNotANumber}, {"", 600, kBidNotANumber},   {"abc", 0, kBidNotANumber},
        {"0", 600, kBidZero},         {"0", 0, kBidZero},          {"0.0", 0, kBidZero},
        {"600", 600, nullptr},        {"601", 600, kBidNoYuanbao}, {"600.5", 600, kBidNoYuanbao},
        {"-5", 600, nullptr},         {"2.5", 600, nullptr},       {"-5", 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " with " + std::to_string(c.yuanBao));
        const char* got = guildBidRefusal(guildBidAmount(c.text), c.yuanBao);
        EXPECT_EQ(got ? std::string(got) : "<sent>", c.refusal ? std::string(c.refusal) : "<sent>");
    }
}

class GuildShowcaseBidding : public GuildTest {
protected:
    void SetUp() override {
        GuildTest::SetUp();
        MAIN_PLAYER().getGuild().setGUID(kGuild);
        pressGuildButton();
        own = dynamic_cast<controler_owner_guild_main_layer*>(system->guildLayer());
        ASSERT_NE(own, nullptr);
        sentIds();
    }
    // A showcase reply of `n` guilds, the i-th of level i.
    static engine::CSendMsg showcaseReply(int n, const std::string& prefix = "军团") {
        std::vector<testsupport::Field> f{int64_t(n)};
        for (int i = 1; i <= n; ++i)
            for (testsupport::Field x :
                 std::vector<testsupport::Field>{"{G" + std::to_string(i) + "}", prefix + std::to_string(i),
                                                 "宣言" + std::to_string(i), int64_t(i), int64_t(i + 1), int64_t(40)})
                f.push_back(x);
        return testsupport::written(MSG_MS2C_GET_ZHANSHI_LIST, f);
    }
    // The texts of the toasts on the notice layer, oldest first.
    std::vector<std::string> toasts() const {
        std::vector<std::string> out;
        for (auto& c : layer(LAYER_ID_NOTICE)->getChildren())
            if (c->getName() == "UI_Prompt_Bar")
                out.push_back(text(c.get(), "Text_1"));
        return out;
    }
    engine::ui::ListView* rows() const { return own->showcase()->listView(); }
    void bid(const std::string& text) {
        own->bidding()->amountField()->setString(text);
        tap(own->bidding()->getView()->findByName("btn_ok"));
    }

    controler_owner_guild_main_layer* own = nullptr;
};

TEST_F(GuildShowcaseBidding, TheShowcaseShowsTheFirstTenEntriesAndGoesWithATabChange) {
    own->openShowcase();
    ASSERT_NE(own->showcase(), nullptr);
    EXPECT_EQ(own->showcase()->getView()->getParent(), own->getView()->findByName("guildShow"));
    EXPECT_FALSE(own->popupMask()->isVisible()) << "no mask for the showcase";
    own->openShowcase();
    std::vector<engine::CRecvMsg> asked = sent.drain();
    ASSERT_EQ(asked.size(), 1u) << "one showcase, one request";
    EXPECT_EQ(asked[0].GetType(), MSG_C2MS_GET_ZHANSHI_LIST);
    EXPECT_EQ(asked[0].fieldCount(), 0u);

    testsupport::deliverLeft(showcaseReply(0));
    EXPECT_EQ(rows()->getItemCount(), 0u);
    testsupport::deliverLeft(showcaseReply(25));
    ASSERT_EQ(rows()->getItemCount(), 10u);
    EXPECT_EQ(own->showcase()->guilds().length(), 25u);
    for (int i = 1; i <= 10; ++i) {
        SCOPED_TRACE(i);
        engine::Node* row = rows()->getItem(i - 1);
        EXPECT_EQ(row->getTag(), i);
        EXPECT_TRUE(row->isVisible());
        EXPECT_EQ(text(row, "name"), "军团" + std::to_string(i));
        EXPECT_EQ(text(row, "junTuanZhang_value"), "我是团长");
        EXPECT_EQ(text(row, "faZhanDu_value"), std::to_string(i));
        EXPECT_EQ(text(row, "memberNum_value"), std::to_string(i + 1) + "/40");
        EXPECT_EQ(text(row, "xuanYan_value"), "宣言" + std::to_string(i));
        EXPECT_EQ(row->findByNameAs<engine::ui::ImageView>("icon")->getImage().name, Guild_getImageName(i));
    }
    EXPECT_EQ(Guild_getImageName(10), "icon/guild_lv/ghlv_2.png");
    EXPECT_EQ(Guild_getImageName(11), "icon/guild_lv/ghlv_3.png");
    settle(0.5);
    EXPECT_EQ(rows()->getItemCount(), 10u) << "scrolling fetches nothing";

    // A second reply replaces every row.
    testsupport::deliverLeft(showcaseReply(3, "新"));
    ASSERT_EQ(rows()->getItemCount(), 3u);
    EXPECT_EQ(text(rows()->getItem(0), "name"), "新1");

    // A tab change drops it; opening again asks again; its exit drops it too.
    tap(own->tabList()->tab(3));
    EXPECT_EQ(own->showcase(), nullptr);
    EXPECT_EQ(own->getView()->findByName("guildShow")->getChildrenCount(), 0u);
    sentIds();
    own->openShowcase();
    EXPECT_EQ(sentIds(), std::vector<engine::MsgId>{MSG_C2MS_GET_ZHANSHI_LIST});
    tap(own->showcase()->getView()->findByName("button_exit"));
    EXPECT_EQ(own->showcase(), nullptr);
    EXPECT_TRUE(sentIds().empty());
}

TEST_F(GuildShowcaseBidding, TheDialogChecksThenSendsByTheFieldRuleAndClosesOnASuccessOnly) {
    MAIN_PLAYER().getBaseAttr().setYuanBao(600);
    own->openBidding();
    ASSERT_NE(own->bidding(), nullptr);
    EXPECT_EQ(own->bidding()->getView()->getParent(), own->getView()->findByName("biddingDialog"));
    EXPECT_TRUE(own->popupMask()->isVisible());
    controler_guild_bidding_node* first = own->bidding();
    own->openBidding();
    EXPECT_EQ(own->bidding(), first) << "one dialog at a time";

    // Refused here: nothing goes out.
    for (const auto& [typed, toast] : std::vector<std::pair<std::string, std::string>>{
             {"abc", kBidNotANumber}, {"", kBidNotANumber}, {"0", kBidZero}, {"601", kBidNoYuanbao}}) {
        SCOPED_TRACE(typed);
        const size_t before = toasts().size();
        bid(typed);
        ASSERT_EQ(toasts().size(), before + 1);
        EXPECT_EQ(toasts().back(), toast);
        EXPECT_TRUE(sentIds().empty());
    }

    // Sent: an integer field for a whole amount or a negative fraction (its whole part), a float
    // field for a positive fraction.
    const size_t shown = toasts().size();
    for (const char* typed : {"600", "-3", "2.5", "-1.5"})
        bid(typed);
    EXPECT_EQ(toasts().size(), shown) << "no toast for a bid that goes";
    std::vector<engine::CRecvMsg> out = sent.drain();
    ASSERT_EQ(out.size(), 4u);
    for (engine::CRecvMsg& m : out)
        EXPECT_EQ(m.GetType(), MSG_C2MS_YUANBAO_JINGBIAO);
    EXPECT_EQ(out[0].nextTag(), engine::wire::Tag::Int);
    EXPECT_EQ(out[0].ReadIntData(), 600);
    EXPECT_EQ(out[1].nextTag(), engine::wire::Tag::Int);
    EXPECT_EQ(out[1].ReadIntData(), -3);
    EXPECT_EQ(out[2].nextTag(), engine::wire::Tag::Float);
    EXPECT_EQ(out[2].ReadFloat(), 2.5);
    EXPECT_EQ(out[3].nextTag(), engine::wire::Tag::Int);
    EXPECT_EQ(out[3].ReadIntData(), -1);
    for (engine::CRecvMsg& m : out) {
        EXPECT_FALSE(m.isBad());
        EXPECT_EQ(m.remainingFields(), 0u);
    }

    // A refused bid keeps the dialog, its amount and the mask; a successful one closes both.
    testsupport::deliverLeft(testsupport::written(MSG_MS2C_YUANBAO_JINGBIAO, {int64_t(eGUILD_Yuanbaobuzu)}));
    ASSERT_EQ(own->bidding(), first);
    EXPECT_EQ(first->amountField()->getString(), "-1.5");
    EXPECT_TRUE(own->popupMask()->isVisible());
    testsupport::deliverLeft(testsupport::written(MSG_MS2C_YUANBAO_JINGBIAO, {int64_t(eGUILD_Jingbiaochenggong)}));
    EXPECT_EQ(own->bidding(), nullptr);
    EXPECT_FALSE(own->popupMask()->isVisible());
    EXPECT_EQ(own->getView()->findByName("biddingDialog")->getChildrenCount(), 0u);
    testsupport::deliverLeft(testsupport::written(MSG_MS2C_YUANBAO_JINGBIAO, {int64_t(eGUILD_Jingbiaochenggong)}));

    // Its exit closes it and hides the mask; the showcase's bid event opens it.
    own->openShowcase();
    own->openBidding();
    ASSERT_NE(own->bidding(), nullptr);
    tap(own->bidding()->getView()->findByName("button_exit"));
    EXPECT_EQ(own->bidding(), nullptr);
    EXPECT_FALSE(own->popupMask()->isVisible());
    EXPECT_NE(own->showcase(), nullptr) << "the showcase stays";
}

} // namespace
