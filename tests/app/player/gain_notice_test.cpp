// The item-gain notice through its handler: the entries merged by their kinds, the event fired for
// a count above 0 (with an empty list too), the item manager opening the items-obtained popup on
// it, also for an encounter's own list; and the generic error notice and the capacity purchase's
// answer, each its code's text as a toast.
#include "HeroFixture.h"

#include "app/MyApp.h"
#include "app/net/ItemMsgs.h"
#include "app/public/global_def.h"
#include "app/public/info_code.h"
#include "app/public/msg_s2c.h"
#include "app/views/ViewBase.h"
#include "app/views/dialogs/GameDialogs.h"
#include "support/DeliverMessage.h"
#include "support/HandWrittenMessage.h"

using namespace playertest;
using testsupport::Field;
using testsupport::written;

namespace {

constexpr int64_t kSentinel = 424242;

// One reward entry as the event carries it.
struct Gain {
    int64_t type_, ID, lv, num;
    bool operator==(const Gain&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Gain& g) {
    return o << "{" << g.type_ << ", " << g.ID << ", " << g.lv << ", " << g.num << "}";
}

class GainNotice : public HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        listen("netMsg", std::to_string(app::MSG_MS2C_GET_NOTICE));
    }
    // Delivers a notice of the entries, each four integers, with one field after it that nothing
    // reads; the fields left over.
    uint32_t notice(const std::vector<Gain>& entries) {
        std::vector<Field> fields{int64_t(entries.size())};
        for (const Gain& g : entries)
            for (int64_t v : {g.type_, g.ID, g.lv, g.num})
                fields.emplace_back(v);
        fields.emplace_back(kSentinel);
        return testsupport::deliverLeft(written(app::MSG_MS2C_GET_NOTICE, fields));
    }
    static std::vector<Gain> gains(const app::Value& payload) {
        std::vector<Gain> out;
        const app::Value list = payload.get("data");
        for (size_t i = 1; i <= list.length(); ++i) {
            const app::Value e = list.get(app::Value(int64_t(i)));
            out.push_back({e.get("type_").asInt(), e.get("ID").asInt(), e.get("lv").asInt(), e.get("num").asInt()});
        }
        return out;
    }
    // The items-obtained popups on the current scene.
    static std::vector<app::goods_get*> popups() {
        std::vector<app::goods_get*> out;
        std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
            if (auto* p = dynamic_cast<app::goods_get*>(n))
                out.push_back(p);
            for (const auto& c : n->getChildren())
                walk(c.get());
        };
        if (app::ViewBase* scene = app::APP ? app::APP->getCurScene() : nullptr)
            walk(scene);
        return out;
    }
};

} // namespace

TEST_F(GainNotice, EntriesMergeByTheirKinds) {
    using namespace app;
    struct Case {
        const char* what;
        std::vector<Gain> wire, shown;
    };
    const std::vector<Case> cases = {
        {"the same item twice sums at the place of the first",
         {{eDT_Item, 90002, 0, 2}, {eDT_Gold, 0, 0, 100}, {eDT_Item, 90002, 0, 3}},
         {{eDT_Item, 90002, 0, 5}, {eDT_Gold, 0, 0, 100}}},
        {"two equal ordinary heroes stay two",
         {{eDT_Card, 100104, 1, 1}, {eDT_Card, 100104, 1, 1}},
         {{eDT_Card, 100104, 1, 1}, {eDT_Card, 100104, 1, 1}}},
        {"an experience-card hero merges",
         {{eDT_Card, 40501, 1, 1}, {eDT_Card, 40501, 1, 2}},
         {{eDT_Card, 40501, 1, 3}}},
        {"one template id under two kinds stays two",
         {{eDT_Equip, 10011, 0, 1}, {eDT_EquipPiece, 10011, 0, 4}},
         {{eDT_Equip, 10011, 0, 1}, {eDT_EquipPiece, 10011, 0, 4}}},
        {"entries differing only in level merge, keeping the first level",
         {{eDT_Equip, 10011, 3, 1}, {eDT_Equip, 10011, 7, 1}},
         {{eDT_Equip, 10011, 3, 2}}},
        {"an amount of 0 is dropped, the next of its key appended",
         {{eDT_Item, 81011, 0, 0}, {eDT_Item, 81011, 0, 4}},
         {{eDT_Item, 81011, 0, 4}}},
        {"5, -2, -3 of one key leave one entry of 0",
         {{eDT_YuanBao, 0, 0, 5}, {eDT_YuanBao, 0, 0, -2}, {eDT_YuanBao, 0, 0, -3}},
         {{eDT_YuanBao, 0, 0, 0}}},
        {"kinds that do not merge stay apart and drop what is not above 0",
         {{eDT_PlayerExp, 0, 0, 10}, {eDT_PlayerExp, 0, 0, 10}, {eDT_Stamina, 0, 0, 0}, {eDT_SmeltValue, 0, 0, -1}},
         {{eDT_PlayerExp, 0, 0, 10}, {eDT_PlayerExp, 0, 0, 10}}},
        {"two entries of 0 fire an empty list", {{eDT_Item, 90002, 0, 0}, {eDT_Gold, 0, 0, 0}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        heard.clear();
        const size_t before = popups().size();
        EXPECT_EQ(notice(c.wire), 1u) << "the whole notice read, nothing past it";
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(gains(heard[0].payload), c.shown);
        ASSERT_EQ(popups().size(), before + 1) << "the item manager opens the popup, an empty one too";
        EXPECT_EQ(popups().back()->icons().size(), c.shown.size());
    }
}

TEST_F(GainNotice, ACountOf0OrABadNoticeFiresNothing) {
    const size_t before = popups().size();
    const std::vector<engine::CSendMsg> quiet = {
        written(app::MSG_MS2C_GET_NOTICE, {0}),
        written(app::MSG_MS2C_GET_NOTICE, {2, app::eDT_Item, 90002, 0, 1}), // a count beyond the message
        written(app::MSG_MS2C_GET_NOTICE, {1, app::eDT_Item, 90002, 0}),    // an entry cut short
        written(app::MSG_MS2C_GET_NOTICE, {1, app::eDT_Item, "90002", 0, 1}),
    };
    for (const engine::CSendMsg& m : quiet)
        testsupport::deliverLeft(m);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(popups().size(), before);
    EXPECT_TRUE(app::MAIN_PLAYER().getGoodsManager().data.empty()) << "a notice changes no held amount";
}

// The encounter reply fires the same event with entries without a level, unmerged: the item
// manager opens the popup on it all the same.
TEST_F(GainNotice, AnEncountersOwnListOpensThePopupToo) {
    ASSERT_NE(app::APP->getCurScene(), nullptr);
    const size_t before = popups().size();
    app::Value list = app::Value::table();
    list.push(app::Value::record({{"ID", app::Value(int64_t(0))},
                                  {"type_", app::Value(int64_t(app::eDT_Gold))},
                                  {"num", app::Value(int64_t(500))}}));
    list.push(app::Value::record({{"ID", app::Value(int64_t(90002))},
                                  {"type_", app::Value(int64_t(app::eDT_Item))},
                                  {"num", app::Value(int64_t(2))}}));
    app::dispatchGlobaleEvent("netMsg", std::to_string(app::MSG_MS2C_GET_NOTICE), app::Value::record({{"data", list}}));
    ASSERT_EQ(popups().size(), before + 1);
    ASSERT_EQ(popups().back()->icons().size(), 2u);
    EXPECT_NE(popups().back()->icons()[0], nullptr);
    EXPECT_NE(popups().back()->icons()[1], nullptr);
}

// The generic error notice and the capacity purchase's answer: the code's text as a toast,
// success included, and nothing fired.
TEST_F(GainNotice, TheErrorNoticeAndThePurchaseAnswerShowTheirCodesText) {
    listen("netMsg", std::to_string(app::MSG_MS2C_BUY_GOODS));
    listen("netMsg", std::to_string(app::MSG_MS2C_ERROR_INFO));
    struct Case {
        engine::MsgId id;
        int64_t code;
        const char* toast;
    };
    for (const Case& c : {Case{app::MSG_MS2C_ERROR_INFO, app::eDC_NotEnougthEquipSpace, "装备背包已满"},
                          Case{app::MSG_MS2C_ERROR_INFO, app::eIE_NotEnough, "道具数量不足"},
                          Case{app::MSG_MS2C_BUY_GOODS, app::eBGS_Success, "购买成功"}}) {
        SCOPED_TRACE(c.toast);
        testsupport::clearShownPrompts();
        EXPECT_EQ(testsupport::deliverLeft(written(c.id, {c.code, kSentinel})), 1u);
        EXPECT_EQ(toasts(), std::vector<std::string>{c.toast});
    }
    testsupport::clearShownPrompts();
    testsupport::deliverLeft(written(app::MSG_MS2C_BUY_GOODS, {"确定"}));
    EXPECT_TRUE(toasts().empty()) << "a reply that does not read shows nothing";
    EXPECT_TRUE(heard.empty());
}
