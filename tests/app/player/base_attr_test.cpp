// The player root before any login, and the base attributes: each setter fires exactly its own
// event with the new value, the four net listeners, and the derived values with their edges.
#include "PlayerFixture.h"

#include <functional>

#include "app/public/msg_s2c.h"

using namespace playertest;
using app::Value;

// Exercises the player's base attributes through a fixture that listens for the events named in
// kBaseAttrEvents, so `heard` gathers what fires in the order it fired. The tests call setters
// directly or dispatch a "netMsg" event whose data sits under msgData, then compare the stored
// value with the recorded events. Because `heard` only grows, it is cleared before each measured
// step. The derived values are reached by writing fields such as _lv directly, which sidesteps the
// setters. The attack allowance lookup is static and so outlives one object, and the test that
// replaces it puts an empty one back.
class BaseAttr : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        for (const std::string& e : kBaseAttrEvents)
            listen(app::kBaseAttrModule, e);
    }
};

TEST_F(BaseAttr, BeforeAnyLoginEveryFieldHoldsItsStartValueAndEveryManagerExists) {
    app::model_player& player = app::MAIN_PLAYER();
    // Addresses are compared, not contents: both routes must lead to the same object, or a change
    // made through one would be missed by a reader of the other.
    EXPECT_EQ(&player, &app::USER().player);
    EXPECT_EQ(&player.getBaseAttr(), &player.baseAttr);
    const app::model_playerBaseAttr& a = player.getBaseAttr();
    EXPECT_EQ(a.getName(), "");
    EXPECT_EQ(a.getGUID(), "");
    EXPECT_EQ(a.getLv(), 0);
    EXPECT_EQ(a.getJianghun(), 1);
    EXPECT_EQ(a._tuiguang, 1);
    // These fields start without a value at all, which a reader can tell apart from a stored 0.
    EXPECT_FALSE(a._TitleExp_today.has_value());
    EXPECT_FALSE(a._Goldbuy.has_value());
    EXPECT_FALSE(a.FriendsCaps.has_value());
    EXPECT_FALSE(a.equCaps.has_value());
    EXPECT_EQ(a.getLvUpNeedExp(), 0) << "level 0 has no row";
    EXPECT_EQ(a.getExpBarPercent(), 0) << "an empty bar, not a division by nothing";
    EXPECT_EQ(player.getGuild().getGUID(), app::NULL_GUID);
    EXPECT_TRUE(player.drawcardManager.data.empty());
    EXPECT_EQ(&player.bossManager(), &app::bossManager());
    // One listener for each of the four messages dispatched in
    // TheFourNetListenersCallTheirSetters.
    EXPECT_EQ(a.listeners().size(), 4u);
    EXPECT_TRUE(heard.empty()) << "making the root fires nothing";
}

TEST_F(BaseAttr, EachSetterStoresAndFiresExactlyItsEventWithTheNewValue) {
    using A = app::model_playerBaseAttr;
    attr()._lv = 2; // the experience event carries the need of the level stored at that moment
    // The result is dereferenced at once, so the table must have a row for level 2.
    const int64_t need2 = *app::Player_GetNeedExp(2);
    struct Case {
        // Only the last part of the event name; the module name and an underscore are put before
        // it when the heard names are compared.
        const char* event;
        std::function<void(A&)> set;
        std::function<int64_t(const A&)> stored;
        int64_t value;
        Value payload;
    };
    // Order matters here: the cases share one object, and expChange must run before levelChange.
    // Level 2 is then still stored when setExp(64) builds its payload; after setLevel(9) the need
    // would be that of level 9 and need2 would not match.
    const std::vector<Case> cases = {
        {"goldChange", [](A& a) { a.setGold(777); }, [](const A& a) { return a.getGold(); }, 777,
         Value::record({{"gold", 777}})},
        {"yuanBaoChange", [](A& a) { a.setYuanBao(55); }, [](const A& a) { return a.getYuanBao(); }, 55,
         Value::record({{"yuanBao", 55}})},
        {"expChange", [](A& a) { a.setExp(64); }, [](const A& a) { return a.getExp(); }, 64,
         Value::record({{"exp", 64}, {"lvUpNeedExp", need2}})},
        {"levelChange", [](A& a) { a.setLevel(9); }, [](const A& a) { return a.getLv(); }, 9,
         Value::record({{"lv", 9}})},
        {"jianghunChange", [](A& a) { a.setJianghun(300); }, [](const A& a) { return a.getJianghun(); }, 300,
         Value::record({{"jianghun", 300}})},
        {"vipLvChange", [](A& a) { a.setVIPLv(3); }, [](const A& a) { return a.getVIPLv(); }, 3,
         Value::record({{"vipLv", 3}})},
        {"tiLiChange", [](A& a) { a.setTili(40); }, [](const A& a) { return a.getTili(); }, 40,
         Value::record({{"tiLi", 40}, {"maxTiLi", 100}})},
        {"jingLiChange", [](A& a) { a.setJingLi(12); }, [](const A& a) { return a.getJingLi(); }, 12,
         Value::record({{"jingLi", 12}, {"maxJingLi", 100}})},
        {"jingyanchiChange", [](A& a) { a.setJingyanchi(8); }, [](const A& a) { return a._jingyanchi; }, 8,
         Value::record({{"jingyanchi", 8}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        heard.clear();
        c.set(attr());
        EXPECT_EQ(c.stored(attr()), c.value);
        // An ASSERT, because the next line reads heard[0] and would index an empty list if nothing
        // had fired. Comparing the whole list also catches a second, unwanted event.
        ASSERT_EQ(heardNames(), std::vector<std::string>{std::string(app::kBaseAttrModule) + "_" + c.event});
        EXPECT_EQ(heard[0].payload, c.payload);
    }
    // The name is text; and the same value twice fires twice.
    heard.clear();
    attr().setName("曹操");
    // Gold is already 777 from the first case, so both calls repeat the stored value and each must
    // still fire.
    attr().setGold(777);
    attr().setGold(777);
    EXPECT_EQ(attr().getName(), "曹操");
    EXPECT_EQ(heardNames(),
              (std::vector<std::string>{"model_playerBaseAttr_nameChange", "model_playerBaseAttr_goldChange",
                                        "model_playerBaseAttr_goldChange"}));
    EXPECT_EQ(heard[0].payload, Value::record({{"name", "曹操"}}));
    // The plain setters fire nothing.
    heard.clear();
    attr().setGUID("{guid}");
    attr().setGuYongID("{hired}");
    EXPECT_EQ(attr().getGUID(), "{guid}");
    EXPECT_EQ(attr().getGuYongID(), "{hired}");
    EXPECT_TRUE(heard.empty());
}

TEST_F(BaseAttr, TheFourNetListenersCallTheirSetters) {
    // The event name's second part is text, so the message number is turned into its decimal
    // string.
    auto id = [](app::MsgId m) { return std::to_string(m); };
    struct Case {
        app::MsgId msg;
        // Gold arrives as a record with a gold key, while the other three messages carry a bare
        // number.
        Value msgData;
        const char* event;
        std::function<int64_t()> stored;
    };
    const std::vector<Case> cases = {
        {app::MSG_MS2C_ROLE_UPDATA_GOLD, Value::record({{"gold", 4321}}), "goldChange",
         [&] { return attr().getGold(); }},
        {app::MSG_MS2C_ROLE_UPDATA_YUANBAO, Value(88), "yuanBaoChange", [&] { return attr().getYuanBao(); }},
        {app::MSG_MS2C_ROLE_UPDATA_HERO_SOUL, Value(15), "jianghunChange", [&] { return attr().getJianghun(); }},
        {app::MSG_MS2C_ROLE_UPDATA_LEVEL, Value(12), "levelChange", [&] { return attr().getLv(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        heard.clear();
        // Dispatching the event directly skips message decoding, so only the listener and its
        // setter are under test.
        app::dispatchGlobaleEvent("netMsg", id(c.msg), Value::record({{"msgData", c.msgData}}));
        // The expected number is taken according to the payload's shape: 4321 out of the gold
        // record, or 88, 15 and 12 as they stand.
        EXPECT_EQ(c.stored(), c.msgData.isTable() ? c.msgData.get("gold").asInt() : c.msgData.asInt());
        EXPECT_EQ(heardNames(), std::vector<std::string>{std::string("model_playerBaseAttr_") + c.event});
    }
    // A payload without its number changes nothing.
    heard.clear();
    // Each payload has the wrong shape for its listener: a bare 5 where gold wants a record, and
    // text where the level wants a number. The 4321 and 12 left by the loop must survive.
    app::dispatchGlobaleEvent("netMsg", id(app::MSG_MS2C_ROLE_UPDATA_GOLD), Value::record({{"msgData", 5}}));
    app::dispatchGlobaleEvent("netMsg", id(app::MSG_MS2C_ROLE_UPDATA_LEVEL), Value::record({{"msgData", "twelve"}}));
    EXPECT_EQ(attr().getGold(), 4321);
    EXPECT_EQ(attr().getLv(), 12);
    EXPECT_TRUE(heard.empty());

    // Thrown away, the root leaves no listener behind.
    const std::string gold = app::createGlobaleEventName("netMsg", id(app::MSG_MS2C_ROLE_UPDATA_GOLD));
    // The count of 1 beforehand gives the 0 after resetUser its meaning: a listener was there and
    // went away with the root.
    EXPECT_EQ(app::GLOBAL_EVENT_DISPTACHER()->customListenerCount(gold), 1u);
    app::resetUser();
    EXPECT_EQ(app::GLOBAL_EVENT_DISPTACHER()->customListenerCount(gold), 0u);
}

TEST_F(BaseAttr, DerivedValues) {
    app::model_playerBaseAttr& a = attr();
    // The experience need of the level's row; none past the table.
    struct Need {
        int64_t lv;
        int64_t need;
    };
    // Levels 1 and 200 are the first and last rows; 0, 201 and -3 lie just outside or below the
    // table and must give 0 instead of failing.
    for (Need n : {Need{1, *app::Player_GetNeedExp(1)}, Need{200, *app::Player_GetNeedExp(200)}, Need{0, 0},
                   Need{201, 0}, Need{-3, 0}}) {
        a._lv = n.lv;
        EXPECT_EQ(a.getLvUpNeedExp(), n.need) << "level " << n.lv;
    }
    a._lv = 3;
    a._exp = 100;
    // What is left is the need of the stored level minus the experience held, here the level 3
    // need less 100.
    EXPECT_EQ(a.getToNextLvNeedExp(), *app::Player_GetNeedExp(3) - 100);
    struct Bar {
        int64_t exp, need, percent;
    };
    // The percentage is cut, not rounded: 199 of 200 is 99.5 and shows 99, so the bar is not full
    // before the need is met. A need of 0 or below gives 0 and never reaches the division.
    for (Bar b : {Bar{50, 200, 25}, Bar{199, 200, 99}, Bar{0, 17, 0}, Bar{10, 0, 0}, Bar{10, -1, 0}})
        EXPECT_EQ(app::model_playerBaseAttr::expBarPercent(b.exp, b.need), b.percent) << b.exp << "/" << b.need;

    a._Title = 0;
    EXPECT_EQ(a.getTitleIcon(), "icon/juewei/jw0.png");
    a._Title = 7;
    EXPECT_EQ(a.getTitleIcon(), "icon/juewei/jw7.png");

    // City-war attacks: the VIP row's allowance, not clamped; none for a level without a row.
    app::model_playerBaseAttr::setAtkAllowanceLookup(
        [](int64_t vip) { return vip >= 0 && vip <= 3 ? std::optional<int64_t>(5) : std::nullopt; });
    a._vipLv = 2;
    a._AtkTimeBuy = 1;
    a._AtkTime = 2;
    // Allowance 5 plus 1 bought minus 2 used leaves 4.
    EXPECT_EQ(a.getAtkRemainTime(), 4);
    a._AtkTime = 9;
    // With 9 used, 5 + 1 - 9 gives -3; callers must be ready for a negative remainder.
    EXPECT_EQ(a.getAtkRemainTime(), -3);
    // The lookup above answers only for levels 0 to 3, so level 9 has no row and its base
    // allowance is 0.
    a._vipLv = 9;
    EXPECT_EQ(a.getBaseAtkTime(), 0);
    // An empty function removes the lookup, which also keeps the stub from leaking into later
    // tests.
    app::model_playerBaseAttr::setAtkAllowanceLookup({});
    a._vipLv = 1;
    EXPECT_EQ(a.getBaseAtkTime(), 5) << "no VIP table yet: the allowance of its every row";
    EXPECT_TRUE(a.isVIP());

    a._tiLi = 30;
    struct Enough {
        const char* type;
        int64_t value;
        bool enough;
    };
    // The limit is inclusive: with 30 held, asking for 30 passes and 31 fails. The 精力 rows check a
    // separate field, which is still 0 here.
    for (Enough e : {Enough{"体力", 30, true}, Enough{"体力", 31, false}, Enough{"精力", 0, true},
                     Enough{"精力", 1, false}, Enough{"", -1, true}})
        EXPECT_EQ(a.checkeAttrEnough(e.type, e.value), e.enough) << e.type << " " << e.value;
}
