// The tip manager: its 24 flags, the change event of every write, and the hint reply from the wire
// landing on the right ids, refused whole when it is short, a flag other than 0 or 1 dropped alone.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/commonLib/GlobalEvent.h"
#include "app/models/GameModel.h"
#include "app/net/ActivitorMsgs.h"
#include "app/net/SocketTcp.h"
#include "app/net/init.h"
#include "app/public/msg_s2c.h"
#include "engine/base/Log.h"
#include "support/EngineFixture.h"

namespace {

using app::Value;

class TipManager : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        app::net_init(); // the catalogue numbers the reply's id, the handlers go into Msg_Logic
        app::createGlobalEventListener("model_tipManager", "tipStateChange",
                                       [this](engine::EventCustom& e) { payloads.push_back(app::usedata(e)); });
    }
    app::model_tipManager& tips() { return app::GAME_MODEL().getTipManager(); }
    // The reply as the connection delivers it.
    void deliver(const engine::CSendMsg& sent) {
        engine::CRecvMsg msg = engine::CRecvMsg::fromSend(sent);
        app::msgProcess_1(msg);
    }
    void deliverFlags(const std::array<int64_t, 19>& flags) {
        app::msgwire::MS2C_GameHint hint;
        hint.flags = flags;
        deliver(app::msgwire::encode(app::MSG_MS2C_GAME_HINT, hint));
    }
    std::map<std::string, int, std::less<>> snapshot() { return tips().tips(); }

    std::vector<Value> payloads; // one per change event
};

// Written out here rather than taken from the code under test.
const std::vector<std::string> kClientIds = {"wj_hc", "zb_gh", "zx_open", "bb_full", "sq_hc"};
const std::array<const char*, 19> kWireOrder = {
    "qy_tsym",  "qy_fc",     "rl_sxcs",        "gy_wyb",        "jt_jgcs",      "jt_sq",     "sd_mf_wj_zm",
    "jjc_csym", "gtzt_jllq", "gtzt_boss_jgcs", "hd_cs",         "hd_worldBoss", "fl_vip_lb", "fl_bj",
    "hd_qd",    "rw_wc",     "hy_sq",          "yj_noReadMail", "fl_yk"};

} // namespace

TEST_F(TipManager, StartsWithTheTwentyFourIdsAtZeroAndKnowsNoOther) {
    EXPECT_EQ(tips().tips().size(), 24u);
    for (const std::string& id : kClientIds)
        EXPECT_EQ(tips().getTipState(id), 0) << id;
    for (const char* id : kWireOrder)
        EXPECT_EQ(tips().getTipState(id), 0) << id;
    EXPECT_EQ(tips().getTipState("11"), std::nullopt);
    EXPECT_EQ(tips().getTipState(""), std::nullopt);
    EXPECT_TRUE(payloads.empty());
}

TEST_F(TipManager, EverySetFiresOneEventWithoutPayloadEvenWhenNothingChanged) {
    struct Case {
        const char* what;
        const char* id;
        int state;
    };
    const Case cases[] = {
        {"a client flag raised", "zb_gh", 1},
        {"the same state again", "zb_gh", 1},
        {"a server flag cleared by a screen", "hy_sq", 0},
        {"an id of a screen's own, only to redraw", "11", 0},
        {"a client flag lowered", "zb_gh", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        payloads.clear();
        tips().setTipState(c.id, c.state);
        ASSERT_EQ(payloads.size(), 1u);
        EXPECT_TRUE(payloads[0].isNone());
        EXPECT_EQ(tips().getTipState(c.id), c.state);
    }
    EXPECT_EQ(tips().tips().size(), 25u) << "the screen's own id joined the table";
}

TEST_F(TipManager, AQuietWriteStoresWithoutTheEvent) {
    tips().writeTipState("sq_hc", 1);
    EXPECT_EQ(tips().getTipState("sq_hc"), 1);
    EXPECT_TRUE(payloads.empty());
    tips().setTipState("11", 0); // the next change lets the markers see it
    EXPECT_EQ(payloads.size(), 1u);
    EXPECT_EQ(tips().getTipState("sq_hc"), 1);
}

TEST_F(TipManager, TheHintReplyFromTheWireFillsItsIdsInOrder) {
    tips().setTipState("zb_gh", 1);
    tips().setTipState("sq_hc", 1);
    payloads.clear();

    // Neither symmetric nor periodic, so that a shifted or reversed reading shows.
    const std::array<int64_t, 19> flags = {1, 0, 0, 1, 1, 0, 1, 0, 0, 0, 1, 1, 0, 1, 0, 0, 0, 1, 1};
    deliverFlags(flags);
    ASSERT_EQ(payloads.size(), 1u);
    EXPECT_TRUE(payloads[0].isNone());
    for (size_t i = 0; i < flags.size(); ++i)
        EXPECT_EQ(tips().getTipState(kWireOrder[i]), flags[i]) << kWireOrder[i];
    EXPECT_EQ(tips().getTipState("zb_gh"), 1) << "the client's flags are not the server's";
    EXPECT_EQ(tips().getTipState("sq_hc"), 1);
    EXPECT_EQ(tips().getTipState("wj_hc"), 0);

    // Opening hire raised "gy_wyb"; the next reply's 0 lowers it again (the hire marker is back).
    tips().setTipState("gy_wyb", 1);
    deliverFlags({});
    EXPECT_EQ(payloads.size(), 3u);
    for (const char* id : kWireOrder)
        EXPECT_EQ(tips().getTipState(id), 0) << id;
    EXPECT_EQ(tips().getTipState("zb_gh"), 1);
}

TEST_F(TipManager, AnUnknownIdInTheFlagsIsIgnoredTheRestApplied) {
    tips().updateTipsWithServerMsg(Value::record(
        {{"tipsInfo", Value::record({{"rw_wc", Value(1)}, {"no_such_tip", Value(1)}, {Value(3), Value(1)}})}}));
    ASSERT_EQ(payloads.size(), 1u);
    EXPECT_EQ(tips().getTipState("rw_wc"), 1);
    EXPECT_EQ(tips().getTipState("no_such_tip"), std::nullopt);
    EXPECT_EQ(tips().tips().size(), 24u);
}

TEST_F(TipManager, AMalformedHintReplyChangesNothingAndFiresNothing) {
    std::array<int64_t, 19> set{};
    set.fill(1);
    deliverFlags(set);
    ASSERT_EQ(payloads.size(), 1u);
    ASSERT_EQ(tips().getTipState("fl_yk"), 1);
    payloads.clear();
    const auto before = snapshot();

    struct Case {
        const char* what;
        engine::CSendMsg msg;
    };
    std::vector<Case> cases;
    {
        engine::CSendMsg shorter(app::MSG_MS2C_GAME_HINT);
        for (int i = 0; i < 18; ++i)
            shorter.WriteInt(0);
        cases.push_back({"eighteen flags", shorter});
    }
    {
        engine::CSendMsg text(app::MSG_MS2C_GAME_HINT);
        for (int i = 0; i < 18; ++i)
            text.WriteInt(0);
        text.WriteString("0");
        cases.push_back({"a text where the last flag goes", text});
    }
    engine::LogCapture log(engine::LogLevel::Error);
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t errors = log.lines().size();
        deliver(c.msg);
        EXPECT_EQ(snapshot(), before);
        EXPECT_TRUE(payloads.empty());
        EXPECT_GT(log.lines().size(), errors) << "a line says why";
    }

    // The model's own guard, for callers other than the reply.
    for (const Value& bad : {Value(), Value::record({{"tipsInfo", Value(1)}})}) {
        tips().updateTipsWithServerMsg(bad);
        EXPECT_EQ(snapshot(), before);
        EXPECT_TRUE(payloads.empty());
    }
}

TEST_F(TipManager, AFlagOtherThanZeroOrOneIsDroppedAloneTheRestStoredWithOneEvent) {
    struct Case {
        const char* what;
        size_t at;       // the entry of the wire order that carries the bad flag
        int64_t bad;     // on the wire
        const char* log; // what the line names
    };
    for (const Case& c : {Case{"a flag of 2 late in the reply", 17, 2, "yj_noReadMail"},
                          Case{"a flag of -1 last", 18, -1, "fl_yk"}, Case{"a flag of 7 first", 0, 7, "qy_tsym"}}) {
        SCOPED_TRACE(c.what);
        std::array<int64_t, 19> all{};
        all.fill(1);
        deliverFlags(all);
        payloads.clear();
        std::array<int64_t, 19> flags{}; // every other entry lowers its flag
        flags[c.at] = c.bad;
        engine::LogCapture log(engine::LogLevel::Error);
        deliverFlags(flags);
        EXPECT_EQ(payloads.size(), 1u);
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.count(c.log), 1u);
        for (size_t i = 0; i < kWireOrder.size(); ++i)
            EXPECT_EQ(tips().getTipState(kWireOrder[i]), i == c.at ? 1 : 0) << kWireOrder[i];
    }

    // The same rule for the model's other callers: a fraction and a text are not flags.
    payloads.clear();
    engine::LogCapture log(engine::LogLevel::Error);
    tips().updateTipsWithServerMsg(Value::record(
        {{"tipsInfo", Value::record({{"fl_bj", Value(1)}, {"hy_sq", Value(0.5)}, {"rw_wc", Value("0")}})}}));
    EXPECT_EQ(payloads.size(), 1u);
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(tips().getTipState("fl_bj"), 1);
    EXPECT_EQ(tips().getTipState("hy_sq"), 0) << "as the reply above left it";
    EXPECT_EQ(tips().getTipState("rw_wc"), 0);
}
