// The idle popups in the game world over real sockets on the manual clock: the fight summary's
// lines as a table (hours past 24, no drops, equipment tallies from quality 5 down with what was
// thrown away, merged items, and the drops left out), the summary's guide flag and reactions, the
// quick-combat confirmation's texts by payment type and its OK, the information sheet's lines by
// the player's level, the auto-sell boxes, and each refusal of the development server as its toast
// with the idle battle and the cards untouched.
#include "OnhookUiFixture.h"

#include <limits>

#include "app/config/ErrorDescribe.h"
#include "app/effect/newbieguide/NewbieGuideManager.h"
#include "app/public/EquipmentConfig.h"
#include "app/public/global_def.h"
#include "app/public/info_code.h"
#include "app/public/itemsCfg.h"
#include "app/public/msg_c2s.h"
#include "app/public/msg_s2c.h"
#include "app/tools/TIME_HELPER.h"
#include "app/views/base/RichTextListView.h"
#include "app/views/battlefield/UI_Onhook_Info.h"
#include "app/views/battlefield/UI_Onhook_offline.h"
#include "app/views/battlefield/UI_Onhook_quickcombat.h"
#include "app/views/battlefield/UI_Onhook_sell.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "support/DeliverMessage.h"
#include "support/HandWrittenMessage.h"
#include "support/ToastWatch.h"

using namespace onhookuitest;

namespace {

using Role = devserver::Role;
using app::IdleDropData;
using app::IdleResultRecord;

// The first row of that quality in the table's own order is taken, so tests do not depend on
// particular ids. A missing quality is recorded as a failure without stopping the test, and 0 is
// returned.
int64_t equipOfQuality(int q) {
    for (const auto& [id, row] : app::EquipConfig())
        if (row.quality == q)
            return id;
    ADD_FAILURE() << "no equipment of quality " << q;
    return 0;
}

// Each expected line begins with this prefix. The two helpers below add the fixed first and second
// line, and in both the line break sits inside the last coloured part, before its closing tag.
const std::string L = "[d=4][/]";
std::string timeLine(const std::string& t, int64_t runs) {
    return L + "战斗时间:[color=0|128|0]" + t + "[/] 战斗次数:[color=0|128|0]" + std::to_string(runs) + "次\n[/]";
}
std::string gainLine(int64_t exp, int64_t silver) {
    return L + "获得经验:[color=0|128|0]" + std::to_string(exp) + "[/] 获得银两:[color=0|128|0]" +
           std::to_string(silver) + "\n[/]";
}

TEST_F(OnhookUiTest, TheFightSummarysLinesTellTimeFightsGainsAndDropsAsATable) {
    const int64_t white = equipOfQuality(1), blue = equipOfQuality(3), orange = equipOfQuality(5),
                  red = equipOfQuality(6);
    const app::ItemRow* token = app::GetItemCfg(app::eSTID_QuickPlay);
    ASSERT_NE(token, nullptr);
    const std::string tokenColour = "[color=12|108|255]"; // quality 3
    // The colour above is written out for quality 3. This check stops the test with a clear reason
    // if the item's quality changes in the table.
    ASSERT_EQ(token->quality, 3);
    struct Case {
        std::string label;
        IdleResultRecord record;
        std::vector<std::string> lines;
    };
    // The builder fills the totals with 999 on purpose: if the summary used them, the expected
    // sums would not match.
    auto rec = [](int64_t seconds, int64_t runs, std::vector<IdleDropData> drops) {
        IdleResultRecord r;
        r.offlinetime = seconds;
        r.runtime = runs;
        r.sumexp = 999; // not read: the summary sums the drops
        r.sumgold = 999;
        // The count is taken before the drops are moved into the record. The other way round it
        // would be 0.
        r.dropcount = int64_t(drops.size());
        r.dropGoods = std::move(drops);
        return r;
    };
    // The last two numbers of a drop are how many fell and how many reached the bag: blue 3 and 1
    // reads as 3 with 2 thrown away, and 3 and 3 has no such note. The equipment goes in as
    // quality 1, 3, 5 and must come out as 5, 3, 1. Fragments of different ids share one line, 2 +
    // 1 = 3.
    const std::vector<Case> cases = {
        {"no drops: two lines", rec(0, 0, {}), {timeLine("00小时00分00秒", 0), gainLine(0, 0)}},
        {"hours run past 24", rec(25 * 3600 + 61, 3, {}), {timeLine("25小时01分01秒", 3), gainLine(0, 0)}},
        {"experience, silver and fragments are summed",
         rec(60, 2,
             {{app::eDT_PlayerExp, 0, 0, 30, 30},
              {app::eDT_Gold, 0, 0, 500, 500},
              {app::eDT_PlayerExp, 0, 0, 12, 12},
              {app::eDT_CardPiece, 1001, 0, 2, 2},
              {app::eDT_CardPiece, 1002, 0, 1, 1}}),
         {timeLine("00小时01分00秒", 2), gainLine(42, 500), L + "掉落:[color=12|108|255]副将碎片 x 3\n[/]"}},
        {"equipment with some thrown away, from quality 5 down",
         rec(60, 1,
             {{app::eDT_Equip, white, 1, 1, 1}, {app::eDT_Equip, blue, 1, 3, 1}, {app::eDT_Equip, orange, 1, 2, 2}}),
         {timeLine("00小时01分00秒", 1), gainLine(0, 0), L + "掉落:[color=255|158|12]橙色装备 x 2个\n[/]",
          L + "掉落:[color=12|108|255]蓝色装备 x 3个(丢弃2个)\n[/]",
          L + "掉落:[color=170|170|170]白色装备 x 1个\n[/]"}},
        {"all of it reached the bag",
         rec(60, 1, {{app::eDT_Equip, blue, 1, 3, 3}}),
         {timeLine("00小时01分00秒", 1), gainLine(0, 0), L + "掉落:[color=12|108|255]蓝色装备 x 3个\n[/]"}},
        {"one line per item id",
         rec(60, 1, {{app::eDT_Item, app::eSTID_QuickPlay, 0, 2, 2}, {app::eDT_Item, app::eSTID_QuickPlay, 0, 3, 3}}),
         {timeLine("00小时01分00秒", 1), gainLine(0, 0), L + "掉落:" + tokenColour + token->name + " x 5个\n[/]"}},
        {"left out: no row, quality 6 equipment, other kinds, ids out of range",
         rec(60, 1,
             {{app::eDT_Equip, 99999999, 1, 1, 1},
              {app::eDT_Equip, red, 1, 1, 1},
              {app::eDT_Item, 99999999, 0, 1, 1},
              {app::eDT_Item, int64_t(1) << 40, 0, 1, 1},
              {app::eDT_YuanBao, 0, 0, 50, 50},
              {77, 0, 0, 5, 5}}),
         {timeLine("00小时01分00秒", 1), gainLine(0, 0)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The copy is compared after two calls, which shows that building the lines neither uses
        // up nor reorders the record's drops.
        const IdleResultRecord before = c.record;
        EXPECT_EQ(app::onhookSummaryLines(c.record), c.lines);
        EXPECT_EQ(app::onhookSummaryLines(c.record), c.lines) << "shown again, the same lines";
        EXPECT_EQ(c.record.dropGoods, before.dropGoods);
    }
}

// The texts of the list's lines run together, line breaks left out.
std::string shownText(const app::richTextListView& list) {
    // Elements that are not text are skipped. Comparing single bytes with the line break is fine
    // for Chinese text in UTF-8, where no byte of a longer character equals it.
    std::string out;
    for (engine::ui::RichText* line : list.lines())
        for (const auto& e : line->getElements())
            if (auto* t = dynamic_cast<const engine::ui::RichElementText*>(e.get()))
                for (char ch : t->getText())
                    if (ch != '\n')
                        out += ch;
    return out;
}

TEST_F(OnhookUiTest, TheFightSummaryHoldsTheGuideWhileShownAndReportsItsTitle) {
    ASSERT_TRUE(enterGameWorld());
    std::vector<app::Value> reactions;
    listeners.push_back(app::createGlobalEventListener(
        "newbieguide", "reaction", [&](engine::EventCustom& e) { reactions.push_back(app::usedata(e)); }));
    IdleResultRecord r;
    r.offlinetime = 3600;
    r.runtime = 60;
    r.dropGoods = {{app::eDT_PlayerExp, 0, 0, 100, 100}};
    // Type 0 is the offline summary and type 1 the quick-combat one. The same record goes into
    // both, so what differs is the title.
    for (int viewtype : {0, 1}) {
        SCOPED_TRACE(viewtype);
        reactions.clear();
        const std::string title = viewtype == 0 ? "离线战斗信息" : "快速战斗信息";
        auto popup = std::dynamic_pointer_cast<app::UI_Onhook_offline>(app::createOnhookSummaryPopup(viewtype, r));
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->title->getString(), title);
        EXPECT_EQ(popup->getPosition(), (engine::Vec2{0, 0})) << "the centre of the 1280 x 720 screen less (640, 360)";
        ASSERT_NE(popup->list, nullptr);
        // The two lines stand together without a space because the helper drops the break between
        // them. Experience and silver add no drop line of their own.
        EXPECT_EQ(shownText(*popup->list), "战斗时间:01小时00分00秒 战斗次数:60次获得经验:100 获得银两:0");
        EXPECT_TRUE(reactions.empty()) << "nothing before it stands in the scene";
        // Entering the scene is what reports the reaction and sets the guide flag, not creating
        // the popup. That is why the list of reactions is checked as empty just before.
        app::APP->getCurScene()->addChildToLayer(app::LAYER_ID_NOTICE, popup);
        ASSERT_EQ(reactions.size(), 1u);
        // The first entry is the same for both types. The third holds the actual title, so a guide
        // step can tell the two summaries apart by it.
        EXPECT_EQ(reactions[0], app::Value::list({"离线战斗信息", "create", app::Value(title)}));
        EXPECT_TRUE(app::NewbieGuideManager().logicConfig["UI_Onhook_offline"]);
        // The rectangle is 60 wide and its position lies 30 in from the button's corner, so the
        // position is its middle.
        const engine::Vec2 o = popup->exitButton->convertToWorldSpace({0, 0});
        auto rect = app::NewbieGuideManager().getNewbieGuideConfigPosByKey("onhook_offline_exit");
        ASSERT_TRUE(rect);
        EXPECT_DOUBLE_EQ(rect->pos_x, o.x + 30);
        EXPECT_DOUBLE_EQ(rect->pos_y, o.y + 30);
        EXPECT_DOUBLE_EQ(rect->w, 60);
        tap(popup->exitButton);
        ASSERT_EQ(reactions.size(), 2u);
        EXPECT_EQ(reactions[1], app::Value::list({"离线战斗信息", "exit", app::Value(title)}));
        EXPECT_FALSE(app::NewbieGuideManager().logicConfig["UI_Onhook_offline"]);
        EXPECT_EQ(popup->getParent(), nullptr) << "closed";
    }
    // Removed some other way (a logout's scene change), it gives the flag back too.
    auto popup = app::createOnhookSummaryPopup(0, r);
    // This popup is never tapped. Taking it out of its parent must clear the flag as the exit
    // button does, or the guide would stay held by a popup that no longer exists.
    app::APP->getCurScene()->addChildToLayer(app::LAYER_ID_NOTICE, popup);
    EXPECT_TRUE(app::NewbieGuideManager().logicConfig["UI_Onhook_offline"]);
    popup->removeFromParent();
    EXPECT_FALSE(app::NewbieGuideManager().logicConfig["UI_Onhook_offline"]);
}

// ---------------------------------------------------------------- quick combat

struct QuickCase {
    // Type 0 pays with yuanbao and type 1 with a token. The allowance block belongs to type 0, so
    // it is empty in the token case.
    std::string label;
    int64_t vip, used, yuanbao, tokens;
    int type;
    std::vector<std::string> texts, allowance; // the elements of the two blocks
};

void PrintTo(const QuickCase& c, std::ostream* os) {
    *os << c.label;
}

class OnhookQuickCombat : public OnhookUiTest, public ::testing::WithParamInterface<QuickCase> {};

// The price depends on the purchases already made: 20 with none used and 60 with two. The second
// case also owns a token, yet its type is 0, so a purchase left goes before a token. In the token
// case the 3 purchases of grade 0 are used up, and the fight lasts 30 minutes instead of 2 hours.
INSTANTIATE_TEST_SUITE_P(
    ByPaymentType, OnhookQuickCombat,
    ::testing::Values(QuickCase{"yuanbao_first_of_the_day",
                                0,
                                0,
                                100,
                                0,
                                0,
                                {" 是否花费", "20元宝", "快速战斗", "2小时", "?当前拥有元宝数:", "100个"},
                                {"VIP0", "今日剩余战斗次数", "3次"}},
                      QuickCase{"yuanbao_third_of_the_day",
                                1,
                                2,
                                500,
                                1,
                                0,
                                {" 是否花费", "60元宝", "快速战斗", "2小时", "?当前拥有元宝数:", "500个"},
                                {"VIP1", "今日剩余战斗次数", "2次"}},
                      QuickCase{
                          "token",
                          0,
                          3,
                          0,
                          4,
                          1,
                          {"    是否消耗1个道具", "快速战斗令", "进行快速战斗", "30分钟", "?当前拥有令牌数:", "4个"},
                          {}}),
    [](const auto& info) { return info.param.label; });

// A null text gives an empty list, so the token case passes whether its allowance block is missing
// or has no text.
std::vector<std::string> texts(const engine::ui::RichText* t) {
    std::vector<std::string> out;
    if (t)
        for (const auto& e : t->getElements())
            if (auto* text = dynamic_cast<const engine::ui::RichElementText*>(e.get()))
                out.push_back(text->getText());
    return out;
}

TEST_P(OnhookQuickCombat, TheConfirmationTellsThePriceOrTheTokenAndItsOkAsksForTheQuickCombat) {
    const QuickCase& c = GetParam();
    ASSERT_TRUE(enterGameWorld([&](Role& r) {
        r.idle.vip = c.vip;
        r.quickFightUsed = c.used;
        r.yuanBao = c.yuanbao;
        if (c.tokens)
            r.items[app::eSTID_QuickPlay] = c.tokens;
    }));
    ASSERT_TRUE(runUntil([&] {
        return app::MAIN_PLAYER().VIPManager.VipGrade == c.vip &&
               app::MAIN_PLAYER().getGoodsManager().getCount(app::eSTID_QuickPlay) == c.tokens;
    }));
    // The model's own choice is compared with the case first. The popup is then made with that
    // type, so the two cannot drift apart unnoticed.
    EXPECT_EQ(app::Data_Battle_Onhook().getquickcombatType(), c.type);
    auto popup = std::dynamic_pointer_cast<app::UI_Onhook_quickcombat>(app::createOnhookQuickCombatPopup(c.type));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->xiaohaoType, c.type);
    EXPECT_EQ(texts(popup->priceText.get()), c.texts);
    EXPECT_EQ(texts(popup->allowanceText.get()), c.allowance);
    const auto& elements = popup->priceText->getElements();
    // The texts alternate between plain words and values: even positions are white and odd ones,
    // such as the price and the amount owned, are red. An element added in the middle would shift
    // the colours of those after it.
    for (size_t i = 0; i < elements.size(); ++i)
        EXPECT_EQ(elements[i]->getColor(), i % 2 ? (engine::Color3B{255, 0, 0}) : (engine::Color3B{255, 255, 255}))
            << i;

    showBattleView();
    std::vector<std::string> order;
    // Both listeners are registered before the popup is added, because the show reaction fires
    // during the adding. They write to one list, so the order between the two kinds of event is
    // kept.
    listeners.push_back(app::createGlobalEventListener("newbieguide", "reaction", [&](engine::EventCustom& e) {
        order.push_back(app::usedata(e).get(2).asText(""));
    }));
    listeners.push_back(app::createGlobalEventListener("onhook", "msg_quickcombat", [&](engine::EventCustom& e) {
        order.push_back("msg_quickcombat " + std::to_string(app::usedata(e).get(1).asInt(-1)));
    }));
    addToBattleUi(popup);
    EXPECT_EQ(order, (std::vector<std::string>{"prompt_quickfight_show"}));
    ASSERT_TRUE(app::NewbieGuideManager().getNewbieGuideConfigPosByKey("quickfight_button_ok"));
    EXPECT_DOUBLE_EQ(app::NewbieGuideManager().getNewbieGuideConfigPosByKey("quickfight_button_ok")->w, 150);
    tap(popup->okButton);
    // Here the event comes before the guide reaction, the reverse of the bar's own buttons. The
    // number after the event is the payment type that was confirmed.
    EXPECT_EQ(order, (std::vector<std::string>{"prompt_quickfight_show", "msg_quickcombat " + std::to_string(c.type),
                                               "prompt_quickfight_button_ok"}));
    EXPECT_EQ(popup->getParent(), nullptr);
}

TEST_F(OnhookUiTest, NoQuickCombatLeftAndNoTokenOpensNoConfirmation) {
    // Five used against the 3 allowed at grade 0 must give 0 left and not -2. With no token
    // either, the type is 2, for which no popup is made and the caller gets null.
    ASSERT_TRUE(enterGameWorld([](Role& r) { r.quickFightUsed = 5; }));
    ASSERT_TRUE(runUntil([] { return app::Data_Battle_Onhook().QuickFightTime == 5; }));
    EXPECT_EQ(app::Data_Battle_Onhook().getquickcombatType(), 2);
    EXPECT_EQ(app::Data_Battle_Onhook().getQuickFightNum(), 0);
    EXPECT_EQ(app::createOnhookQuickCombatPopup(2), nullptr);
}

// ---------------------------------------------------------------- information and auto-sell

class OnhookInfoSheet : public OnhookUiTest, public ::testing::WithParamInterface<int64_t> {};

INSTANTIATE_TEST_SUITE_P(ByPlayerLevel, OnhookInfoSheet, ::testing::Values(11, 12));

// Idle level 1: ten levels above it still earn experience, eleven do not.
TEST_P(OnhookInfoSheet, TheSheetShowsTheHourlyFiguresUntilTheLevelPassesTheIdleLevelByTen) {
    const int64_t level = GetParam();
    // No idle record answered meanwhile: each would count in the statistics the sheet reads (on a
    // slow build one could be counted before the figures reach the client).
    swallowIdle = 1000;
    // These figures give the texts below. Seven wins in 10 fights is 70%, 300 seconds over 10
    // fights is 30 seconds each, and 3600 / 30 is 120 fights an hour. At that pace 84000 silver an
    // hour is 700 a fight, and 840 experience is 7 a fight.
    ASSERT_TRUE(enterGameWorld([&](Role& r) {
        r.level = level;
        r.idle.fights = 10;
        r.idle.seconds = 300;
        r.idle.wins = 7;
    }));
    // The win rate of 70 marks the moment the statistics have arrived. The sheet is created after
    // it, since its texts are compared right after creation.
    ASSERT_TRUE(runUntil([] { return app::Data_Battle_Onhook().winfficiency == 70; }));
    ASSERT_EQ(app::MAIN_PLAYER().getBaseAttr().getLv(), level);
    auto sheet = std::dynamic_pointer_cast<app::UI_Onhook_Info>(app::createOnhookInfoPopup());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->fficiency->getString(), "战斗次数: 120次/小时");
    EXPECT_EQ(sheet->time->getString(), "平均用时: 30秒/次");
    EXPECT_EQ(sheet->gold->getString(), "金币获得: 84000/小时");
    if (level == 11) {
        EXPECT_EQ(sheet->exp->getString(), "经验获得: 840/小时");
        EXPECT_EQ(sheet->exp->getTextColor(), (engine::Color4B{255, 255, 255, 255}));
        const int64_t need = app::MAIN_PLAYER().getBaseAttr().getToNextLvNeedExp();
        // The seconds are rounded up, so the sheet never promises the next level too early.
        EXPECT_EQ(sheet->upgradetime->getString(),
                  "预计升级: " + app::TIME_HELPER::getTimeDesByMax((need * 3600 + 839) / 840));
    } else {
        EXPECT_EQ(sheet->exp->getString(), "经验获得: 等级>关卡10级无经验");
        EXPECT_EQ(sheet->exp->getTextColor(), (engine::Color4B{255, 0, 0, 255}));
        EXPECT_EQ(sheet->upgradetime->getString(), "预计升级: ----");
    }
    showBattleView();
    addToBattleUi(sheet);
    tap(sheet->root->findByName("exit"));
    EXPECT_EQ(sheet->getParent(), nullptr) << "its exit closes it";
}

TEST_F(OnhookUiTest, TheAutoSellBoxesShowAndWriteTheFourChoices) {
    ASSERT_TRUE(enterGameWorld());
    // The flags are set before the popup is created, because the boxes take their state from the
    // model at that point. Box i stands for flag i.
    app::Data_Battle_Onhook().sellType = {false, true, false, true};
    auto popup = std::dynamic_pointer_cast<app::UI_Onhook_sell>(app::createOnhookSellPopup());
    ASSERT_NE(popup, nullptr);
    for (size_t i = 0; i < 4; ++i) {
        ASSERT_NE(popup->boxes[i], nullptr);
        EXPECT_EQ(popup->boxes[i]->isSelected(), i == 1 || i == 3) << i;
    }
    showBattleView();
    addToBattleUi(popup);
    // One box is switched on and the other off, which covers both directions. The model is checked
    // right after the taps, with no confirmation step in between, and flags 2 and 3 must keep
    // their values.
    tap(popup->boxes[0]);
    tap(popup->boxes[1]);
    EXPECT_EQ(app::Data_Battle_Onhook().sellType, (std::array<bool, 4>{true, false, false, true}));
}

// ---------------------------------------------------------------- refusals

struct RefusalCase {
    // A case holds the role to start with, the message with its fields, and the expected code. The
    // role is set by a function, so a case touches just the fields that matter to it.
    std::string label;
    std::function<void(Role&)> role;
    const app::MsgId* message; // the catalogues number their ids and codes when they load
    std::vector<int64_t> fields;
    const app::ResultCode* code;
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.label;
}

class OnhookRefusals : public OnhookUiTest, public ::testing::WithParamInterface<RefusalCase> {};

// Each role is set up so that a single reason for refusal applies. Level 5 is asked for while
// level 2 is the newest, level 2 is swept while level 1 is the last one passed, and level 1 is
// swept at grade 0 although it is passed.
INSTANTIATE_TEST_SUITE_P(EachStageCode, OnhookRefusals,
                         ::testing::Values(RefusalCase{"idle_on_a_level_not_open",
                                                       [](Role& r) { r.idle.passed = 1; },
                                                       &app::MSG_C2MS_WAR_HOOK_BEGIN,
                                                       {5, 1},
                                                       &app::eIE_LevelError},
                                           RefusalCase{"sweep_of_a_level_not_passed",
                                                       [](Role& r) {
                                                           r.idle.passed = 1;
                                                           r.idle.vip = 1;
                                                       },
                                                       &app::MSG_C2MS_WAR_BOSS_RUSH,
                                                       {2},
                                                       &app::eIE_CantGetPass},
                                           RefusalCase{"sweep_below_vip_1",
                                                       [](Role& r) { r.idle.passed = 1; },
                                                       &app::MSG_C2MS_WAR_BOSS_RUSH,
                                                       {1},
                                                       &app::eIE_LevelError},
                                           RefusalCase{"claim_with_no_reward_waiting",
                                                       [](Role& r) { r.idle.passed = 1; },
                                                       &app::MSG_C2MS_WAR_GET_REWARD,
                                                       {1},
                                                       &app::eIE_CantGetPass},
                                           RefusalCase{"quick_combat_without_yuanbao",
                                                       [](Role& r) { r.yuanBao = 0; },
                                                       &app::MSG_C2MS_WAR_QUICK_COMBAT,
                                                       {0},
                                                       &app::eIE_NoEnoughtYB},
                                           RefusalCase{"quick_combat_none_left_today",
                                                       [](Role& r) {
                                                           // The player has plenty of yuanbao here, so the
                                                           // refusal must come from the 3 purchases already
                                                           // used and not from the price.
                                                           r.yuanBao = 1000;
                                                           r.quickFightUsed = 3;
                                                       },
                                                       &app::MSG_C2MS_WAR_QUICK_COMBAT,
                                                       {0},
                                                       &app::eIE_NotEnougthNum},
                                           RefusalCase{"quick_combat_without_a_token",
                                                       [](Role&) {},
                                                       &app::MSG_C2MS_WAR_QUICK_COMBAT,
                                                       {1},
                                                       &app::eIE_NoEnoughtItem}),
                         [](const auto& info) { return info.param.label; });

TEST_P(OnhookRefusals, ARefusalIsItsToastAndLeavesTheCardsAndTheIdleBattleAsTheyWere) {
    const RefusalCase& c = GetParam();
    ASSERT_TRUE(enterGameWorld(c.role));
    ASSERT_TRUE(runUntil([] { return app::Data_Battle_Onhook().getOpenLevel() > 0; }));
    buildBar();
    struct Seen {
        int64_t level = 0, open = 0, battleType = 0, logicState = 0;
        std::vector<std::string> titles;
        std::vector<bool> marked, boxes;
        bool operator==(const Seen&) const = default;
    };
    auto seen = [&] {
        Seen s;
        // The model may hold no level data, and 0 stands for that in the snapshot, so the
        // comparison also notices an idle level appearing or vanishing.
        s.level = app::Data_Battle_Onhook().LevelData ? app::Data_Battle_Onhook().LevelData->Key : 0;
        s.open = app::Data_Battle_Onhook().getOpenLevel();
        s.battleType = app::Data_Battle().BattleType;
        s.logicState = app::Control_Onhook().OnhookLogicState;
        for (int64_t key = 1; app::UI_OnhookLevel_item* k = card(key); ++key) {
            s.titles.push_back(k->challengeName->getString());
            s.marked.push_back(k->onhookprompt->isVisible());
            s.boxes.push_back(k->awardBox() != nullptr);
        }
        return s;
    };
    const Seen before = seen();
    // The watch is set up before the message goes out, so the refusal's toast cannot slip by
    // before anyone looks for it.
    const testsupport::ToastWatch refused(notice());
    std::vector<app::SendArg> args(c.fields.begin(), c.fields.end());
    // The message is sent directly, past the buttons and their own checks. The bar would not offer
    // several of these requests, and the answer under test is the server's.
    app::gameTcp().SendMessage(*c.message, args);
    ASSERT_TRUE(runUntil([&] { return refused.shown(); }));
    EXPECT_EQ(refused.text(), app::getErrorDescribe(*c.code));
    // Refreshing the cards makes them read the model again. Without it, a model changed by the
    // refusal could hide behind cards that still show the old state.
    for (int64_t key = 1; app::UI_OnhookLevel_item* k = card(key); ++key)
        k->refresh();
    EXPECT_TRUE(seen() == before);
}

} // namespace

// ---------------------------------------------------------------- the popups on their roads

namespace {

TEST_F(OnhookUiTest, ALoginAfterAnHourAwayOpensTheOfflineSummaryOverEverything) {
    // The role was last seen 3600 seconds before the server's present time, and this is the hour
    // that the summary's first line must show.
    ASSERT_TRUE(enterGameWorld([&](Role& r) { r.idle.lastSeen = serverClock.load() - 3600; }));
    ASSERT_TRUE(app::Data_Battle().offLineData);
    ASSERT_GT(app::Data_Battle().offLineData->runtime, 0);
    // The summary is looked up right after entering the world, with no further waiting, so it has
    // to be open by then.
    std::vector<app::UI_Onhook_offline*> shown = onNotice<app::UI_Onhook_offline>();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->titleText, "离线战斗信息");
    // Only the start of the text is compared. The number of fights in the hour depends on the
    // simulated battles, so it is checked above merely as greater than 0.
    EXPECT_EQ(shownText(*shown[0]->list).rfind("战斗时间:01小时00分00秒", 0), 0u);
    EXPECT_TRUE(app::NewbieGuideManager().logicConfig["UI_Onhook_offline"]);
}

TEST_F(OnhookUiTest, TheBarsQuickCombatConfirmsThenTheAnswerOpensTheQuickSummary) {
    // A player with no purchase used pays 20 for the first one, so 100 yuanbao is enough and the
    // confirmation is of type 0.
    ASSERT_TRUE(enterGameWorld([](Role& r) { r.yuanBao = 100; }));
    buildBar();
    tap(bar->quickcombat);
    std::vector<app::UI_Onhook_quickcombat*> asks;
    // The confirmation sits on the battle view's layer 4 and not on the notice layer like the
    // summary. If that layer does not exist the list stays empty, and the next check stops the
    // test.
    if (engine::Node* ui = app::battleShowManager().target_->layerNode(4))
        for (const engine::NodePtr& c : ui->getChildren())
            if (auto* q = dynamic_cast<app::UI_Onhook_quickcombat*>(c.get()))
                asks.push_back(q);
    ASSERT_EQ(asks.size(), 1u);
    EXPECT_EQ(asks[0]->xiaohaoType, 0);
    tap(asks[0]->okButton);
    // The OK button sends the request, and the summary opens once the answer is back, so this wait
    // spans the round trip to the server.
    ASSERT_TRUE(runUntil([&] { return !onNotice<app::UI_Onhook_offline>().empty(); }));
    EXPECT_EQ(sent("MSG_C2MS_WAR_QUICK_COMBAT"), (std::vector<std::vector<int64_t>>{{0}}));
    EXPECT_EQ(onNotice<app::UI_Onhook_offline>().front()->titleText, "快速战斗信息");
    EXPECT_EQ(shownText(*onNotice<app::UI_Onhook_offline>().front()->list).rfind("战斗时间:02小时00分00秒", 0), 0u)
        << "the time the server covered";
}

// A quick-combat result as a longer fuzz run found it (the most negative time there is, a wins
// count far out), and the largest time: the reply's handler opens the summary, whose time line
// gives the time whole, hours unwrapped.
TEST_F(OnhookUiTest, AQuickCombatResultOfAnyTimeOpensItsSummary) {
    ASSERT_TRUE(enterGameWorld());
    struct Case {
        int64_t seconds;
        const char* shown;
    };
    // Hours are rounded down, so minutes and seconds stay positive even for a negative time. The
    // smallest value is 1808 seconds below -2562047788015215 hours, which is one hour less plus
    // 1792 seconds, or 29 minutes 52. The largest leaves 1807 seconds, or 30 minutes 07.
    const Case cases[] = {
        {std::numeric_limits<int64_t>::min(), "战斗时间:-2562047788015216小时29分52秒 战斗次数:99次"},
        {std::numeric_limits<int64_t>::max(), "战斗时间:2562047788015215小时30分07秒 战斗次数:99次"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        // The summary of the round before is closed first. Otherwise the wait below would be met
        // at once by the old popup, and its text would be compared with the new case.
        for (app::UI_Onhook_offline* open : onNotice<app::UI_Onhook_offline>())
            open->removeFromParent();
        EXPECT_EQ(testsupport::deliverLeft(
                      testsupport::written(app::MSG_MS2C_WAR_QUICK_RESULT, {c.seconds, 99, -7182959929018286080, 0})),
                  0u);
        ASSERT_TRUE(runUntil([&] { return !onNotice<app::UI_Onhook_offline>().empty(); }));
        const std::string shown = shownText(*onNotice<app::UI_Onhook_offline>().front()->list);
        EXPECT_EQ(shown.rfind(c.shown, 0), 0u) << shown;
    }
}

} // namespace
