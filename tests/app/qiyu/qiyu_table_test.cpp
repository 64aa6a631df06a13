// The encounter table as the load order leaves it: every kind's weight, picture, choices and the
// placeholders of its texts, the revenge event, the weighted draw and the choice look-up, and the
// row text with its two placeholders.
#include "../player/HeroFixture.h"

#include "app/public/itemsCfg.h"
#include "app/public/qiyuConfig.h"

using namespace playertest;
using namespace app;

namespace {
// Holds the encounter kinds against a hand-written copy, then tries the functions that use them.
// The weights checked in the first case add up to 60, and the draw hands that sum to its random
// source and walks the kinds by it. The story cases fill the placeholders whose place in the texts
// the first case pins.
class QiyuTable : public HeroTest {};

bool holds(const std::string& text, const char* what) {
    return text.find(what) != std::string::npos;
}
} // namespace

TEST_F(QiyuTable, ThirteenKindsWithTheirWeightsPicturesAndChoices) {
    struct Case {
        int kind, odds, icon, result1;
        const char* chat1;
        int result2;
        const char* chat2;
    };
    const Case cases[] = {
        {1, 5, 11026, 1, "打赏他", 99, "转身走开"},     {2, 5, 11036, 1, "资助他", 99, "不管他"},
        {3, 5, 11033, 1, "试试看", 99, "默默走开"},     {4, 1, 11032, 4, "当然愿意", 99, "骗子罢了"},
        {5, 3, 11035, 3, "贡献一些", 99, "装神弄鬼"},   {6, 2, 11028, 5, "打开宝箱", 2, "打开锦囊"},
        {7, 2, 11034, 2, "恭敬道谢", 99, "委婉拒绝"},   {8, 3, 11031, 6, "走左边", 6, "走右边"},
        {9, 2, 11029, 5, "立刻清点", 7, "分发手下"},    {10, 1, 11030, 8, "前去寻宝", 99, "丢掉宝图"},
        {11, 1, 11031, 8, "过关斩将", 99, "绕道而行"},  {12, 15, 11027, 9, "捞他一笔", 99, "以和为贵"},
        {13, 15, 11027, 9, "伸张正义", 99, "胆小怕事"},
    };
    ASSERT_EQ(Qiyu_Type_OddConfig().size(), 13u);
    int sum = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const QiyuKind* k = qiyuKind(c.kind);
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(k->Odds, c.odds);
        EXPECT_EQ(k->icon, c.icon);
        EXPECT_TRUE(SimilarItemDisplayConfig().contains(k->icon)) << "the picture is a display item";
        EXPECT_EQ(k->botton1.result, c.result1);
        EXPECT_EQ(k->botton1.chat, c.chat1);
        EXPECT_EQ(k->botton2.result, c.result2);
        EXPECT_EQ(k->botton2.chat, c.chat2);
        // "$J" exactly in the kinds whose first choice pays silver, "$R" in the challenges.
        EXPECT_EQ(holds(k->shuoming, "$J"), c.kind <= 5);
        EXPECT_EQ(holds(k->shuoming, "$R"), c.kind >= 12);
        // Of the two challenges only kind 12 names the rival in its success text; kind 13 must
        // not.
        EXPECT_EQ(holds(k->botton1.jieguowenzi, "$R"), c.kind == 12);
        EXPECT_EQ(k->botton1.jieguoshibai != " ", c.kind >= 12) << "failure texts only in the challenges";
        // A single space, not an empty string, marks a missing text. Result 99 and that mark go
        // together on the second choice; kinds 6, 8 and 9 have another result there and so need a
        // text.
        EXPECT_EQ(k->botton2.result == 99, k->botton2.jieguowenzi == " ");
        sum += k->Odds;
    }
    EXPECT_EQ(sum, 60);
    EXPECT_EQ(qiyuKind(0), nullptr);
    EXPECT_EQ(qiyuKind(14), nullptr);

    const QiyuKind& f = Fuchou_Info_config();
    EXPECT_EQ(f.icon, 11027);
    EXPECT_TRUE(holds(f.shuoming, "$R"));
    EXPECT_FALSE(holds(f.shuoming, "$J"));
    EXPECT_EQ(f.botton1.result, 9);
    EXPECT_EQ(f.botton1.chat, "报仇雪恨");
    EXPECT_EQ(f.botton1.jieguowenzi, " ");
    EXPECT_EQ(f.botton1.jieguoshibai, " ");
    EXPECT_EQ(f.botton2.result, 99);
    EXPECT_EQ(f.botton2.chat, "忍气吞声");
    EXPECT_EQ(Qy_Max_Number, 10);
    EXPECT_EQ(Qy_Tansuo_YuanBao, 50);
}

TEST_F(QiyuTable, TheDrawWalksTheWeightsInOrder) {
    // Running sums decide: kind 1 covers 1 to 5, kind 2 covers 6 to 10, kind 4 only 16, kind 12
    // covers 31 to 45 and kind 13 ends at 60. Numbers outside 1 to 60 give kind 1.
    for (auto [r, kind] : {std::pair{1, 1}, {5, 1}, {6, 2}, {16, 4}, {30, 11}, {31, 12}, {60, 13}, {0, 1}, {61, 1}}) {
        int asked = 0;
        EXPECT_EQ(GetQiyu_Type([&](int sum) {
                      asked = sum;
                      return r;
                  }),
                  kind)
            << "r = " << r;
        EXPECT_EQ(asked, 60);
    }
    EXPECT_EQ(Qy_GetBotton_result(8, 2), 6);
    EXPECT_EQ(Qy_GetBotton_result(1, 2), 99);
    // Choice 7 does not exist and gets the same 99 as choice 2, whereas the unknown kind 14 below
    // gives 0.
    EXPECT_EQ(Qy_GetBotton_result(1, 7), 99);
    EXPECT_EQ(Qy_GetBotton_result(12, 1), 9);
    EXPECT_EQ(Qy_GetBotton_result(14, 1), 0);
}

TEST_F(QiyuTable, TheRowTextTakesThePriceAndTheRivalLiterally) {
    EXPECT_EQ(qiyuStory("给我$J两", 250000, "", 0, 0), "给我250000两");
    // The rival's own name contains both placeholders and must come through unchanged, so text
    // that was filled in is not searched again.
    EXPECT_EQ(qiyuStory("$R来了", 0, "曹$J操$R", 1200, 31), "<曹$J操$R>(战斗力:1200 等级:31)来了");
    EXPECT_EQ(qiyuStory("没有占位", 5, "x", 1, 2), "没有占位");
    // An empty name keeps its brackets and the figures.
    EXPECT_EQ(qiyuStory("$R", 0, "", 7, 3), "<>(战斗力:7 等级:3)");
    const std::string story = qiyuStory(qiyuKind(1)->shuoming, 250000, "", 0, 0);
    EXPECT_TRUE(holds(story, "250000")) << story;
    EXPECT_FALSE(holds(story, "$J"));
}
