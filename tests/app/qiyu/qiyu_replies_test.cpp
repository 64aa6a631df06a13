// The encounter and revenge replies fed as field lists written by hand from their layouts, the
// client's connection dialled to a bare listener so that the requests they send are read back:
// the explore's append, the revenge list, the operation replies' list request after every code,
// the revenge reply's emptied list, and the field order of every new request and reply.
#include "../player/PlayerFixture.h"

#include "app/config/ErrorDescribe.h"
#include "app/models/player/model_marketManager.h"
#include "app/net/ModeBattleMsgs.h"
#include "app/net/SocialMsgs.h"
#include "app/public/info_code.h"
#include "app/public/msg_c2s.h"
#include "app/public/msg_s2c.h"
#include "app/views/UI_Manager.h"
#include "support/DeliverMessage.h"
#include "support/FieldOrderCase.h"
#include "support/HandWrittenMessage.h"
#include "support/PromptRecorders.h"
#include "support/SentRequests.h"

using namespace playertest;
using testsupport::Field;
using testsupport::written;

namespace {

// Feeds hand-written server replies to the client and watches four outlets: the player's market
// lists, the toasts, the events heard and the requests sent back. The qiyurefresh flag links two
// replies: an encounter operation sets it and asks for the list, and the list that arrives clears
// it and raises a refresh. Revenge replies empty their list and leave the flag alone. A second
// fixture checks the message layouts in both directions, without the connection.
class QiyuReplies : public PlayerTest {
protected:
    // The base set-up comes first, then the connection, without which no request could be read
    // back. Clearing heard last keeps anything raised during set-up out of the cases'
    // expectations.
    void SetUp() override {
        PlayerTest::SetUp();
        testsupport::recordPrompts();
        ASSERT_TRUE(sent.connect());
        app::qiyurefresh = 0;
        listen("qiyu_ctrl", "refreshlist");
        listen("netMsg", std::to_string(app::MSG_MS2C_OPEN_QIYU_LIST));
        listen("netMsg", std::to_string(app::MSG_MS2C_OPEN_FUCHOU_LIST));
        listen("netMsg", std::to_string(app::MSG_MS2C_GET_NOTICE));
        heard.clear();
    }
    // The flag is a global, so it is put back before the base tears down and cannot reach the next
    // test.
    void TearDown() override {
        app::qiyurefresh = 0;
        PlayerTest::TearDown();
    }
    static uint32_t deliverLeft(const engine::CSendMsg& m) { return testsupport::deliverLeft(m); }
    // Draining consumes the requests: each call returns only what was sent since the one before,
    // so calling it twice for one reply would give an empty second list.
    std::vector<engine::MsgId> sentIds() {
        std::vector<engine::MsgId> out;
        for (engine::CRecvMsg& m : sent.drain())
            out.push_back(m.GetType());
        return out;
    }
    std::vector<std::string> toasts() const {
        std::vector<std::string> out;
        for (const testsupport::ShownPrompt& p : testsupport::shownPrompts())
            out.push_back(p.text);
        return out;
    }
    app::model_marketManager& market() { return app::MAIN_PLAYER().marketManager; }
    testsupport::SentRequests sent;
};

} // namespace

TEST_F(QiyuReplies, AnExploreAppendsItsEncounterOrToastsItsRefusal) {
    // One encounter is already there, so the success below must append at index 1 and not replace
    // the list.
    market().qiyu = {{12, 3, 500, 18, 2600, "袁本初"}};
    // Code; kind, currency kind, amount, level, power, name.
    EXPECT_EQ(deliverLeft(written(app::MSG_MS2C_ADD_QIYU, {app::eQY_TanSuo_Succed, 1, 3, 250000, 0, 0, ""})), 0u);
    ASSERT_EQ(market().qiyu.size(), 2u);
    EXPECT_EQ(market().qiyu[1], (app::QiyuRecord{1, 3, 250000, 0, 0, ""}));
    EXPECT_EQ(heardNames(), std::vector<std::string>{"qiyu_ctrl_refreshlist"});
    EXPECT_TRUE(toasts().empty());

    heard.clear();
    // The extra 7 after the code stays unread, which is the 1 left over: a refusal has no body.
    for (app::ResultCode code : {app::eQY_FullQiyu, app::eQY_NoYuanBao}) {
        testsupport::clearShownPrompts();
        EXPECT_EQ(deliverLeft(written(app::MSG_MS2C_ADD_QIYU, {code, 7})), 1u) << "nothing read after a refusal";
        EXPECT_EQ(toasts(), std::vector<std::string>{app::getErrorDescribe(code)});
    }
    // A cut success appends nothing.
    deliverLeft(written(app::MSG_MS2C_ADD_QIYU, {app::eQY_TanSuo_Succed, 1, 3}));
    EXPECT_EQ(market().qiyu.size(), 2u);
    EXPECT_TRUE(heard.empty());
    // Nothing has drained the requests before this point, so the check covers the success, both
    // refusals and the cut reply.
    EXPECT_TRUE(sentIds().empty());
}

TEST_F(QiyuReplies, EveryOperationReplyAsksForTheListWhichThenRedraws) {
    struct Case {
        const char* label;
        std::vector<Field> fields;
        std::vector<std::string> toasts;
        std::vector<std::string> events;
    };
    const std::string notice = "netMsg_" + std::to_string(app::MSG_MS2C_GET_NOTICE);
    // "paid" carries a 0, the count 2 and two entries of four fields: one of item 10010, then 300
    // gold. "cut" promises two entries but ends inside the first, so no notice is raised, yet the
    // list is still requested: the request does not wait for a body that reads in full.
    const std::vector<Case> cases = {
        {"removed", {app::eQY_DeleteQy}, {}, {}},
        {"refused", {app::eQY_NotEnoughtGold}, {app::getErrorDescribe(app::eQY_NotEnoughtGold)}, {}},
        {"paid", {app::eQY_GetSecced, 0, 2, app::eDT_Item, 10010, 0, 1, app::eDT_Gold, 0, 0, 300}, {}, {notice}},
        {"cut", {app::eQY_GetSecced, 0, 2, app::eDT_Item}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        heard.clear();
        testsupport::clearShownPrompts();
        // Reset for each case, so the 1 expected below can only come from this reply.
        app::qiyurefresh = 0;
        deliverLeft(written(app::MSG_MS2C_OPERATION_QIYU, c.fields));
        EXPECT_EQ(toasts(), c.toasts);
        EXPECT_EQ(heardNames(), c.events);
        EXPECT_EQ(app::qiyurefresh, 1);
        EXPECT_EQ(sentIds(), std::vector<engine::MsgId>{app::MSG_C2MS_OPEN_QIYU_LIST});
    }
    // The list that answers redraws rather than opening a second screen.
    heard.clear();
    // Relies on the flag still being 1 from the last case. The 0 is the count of an empty list,
    // and the plain netMsg event, also listened for, must stay silent.
    deliverLeft(written(app::MSG_MS2C_OPEN_QIYU_LIST, {0}));
    EXPECT_EQ(heardNames(), std::vector<std::string>{"qiyu_ctrl_refreshlist"});
    EXPECT_EQ(app::qiyurefresh, 0);
}

TEST_F(QiyuReplies, TheRevengeListFillsAndEveryRevengeReplyEmptiesIt) {
    // Count; currency kind, price, level, power, name.
    EXPECT_EQ(
        deliverLeft(written(app::MSG_MS2C_OPEN_FUCHOU_LIST, {2, 3, 9000, 21, 3100, "曹孟德", 3, 500, 19, 800, ""})),
        0u);
    ASSERT_EQ(market().fuchou.size(), 2u);
    EXPECT_EQ(market().fuchou[0], (app::FuchouRecord{3, 9000, 21, 3100, "曹孟德"}));
    EXPECT_EQ(market().fuchou[1].name, "");
    EXPECT_EQ(heardNames(), std::vector<std::string>{"netMsg_" + std::to_string(app::MSG_MS2C_OPEN_FUCHOU_LIST)});
    heard.clear();
    // Announces one target but stops after three of its five fields. The two earlier targets must
    // survive, so the stored list may be replaced only once the whole reply has been read.
    deliverLeft(written(app::MSG_MS2C_OPEN_FUCHOU_LIST, {1, 3, 9000, 21}));
    EXPECT_EQ(market().fuchou.size(), 2u) << "a short list changes nothing";
    EXPECT_TRUE(heard.empty());

    // Let go: emptied, nothing asked.
    deliverLeft(written(app::MSG_MS2C_OPERATION_FUCHOU, {app::eQY_FuChou_Succed, 0, 0}));
    EXPECT_TRUE(market().fuchou.empty());
    EXPECT_FALSE(app::UIManager::qiyu().has_value());
    EXPECT_TRUE(sentIds().empty());
    EXPECT_TRUE(toasts().empty());

    // Refused: emptied, toasted, asked again.
    market().fuchou = {{3, 1, 2, 3, "x"}};
    deliverLeft(written(app::MSG_MS2C_OPERATION_FUCHOU, {app::eQY_DeleteFc}));
    EXPECT_TRUE(market().fuchou.empty());
    EXPECT_EQ(toasts(), std::vector<std::string>{app::getErrorDescribe(app::eQY_DeleteFc)});
    EXPECT_EQ(sentIds(), std::vector<engine::MsgId>{app::MSG_C2MS_OPEN_FUCHOU_LIST});
    // The revenge list is asked for again without touching the encounter's flag; setting it would
    // make the next encounter list count as a refresh.
    EXPECT_EQ(app::qiyurefresh, 0);
}

// The result codes are numbered when the catalogues load, as the player fixture has them.
class QiyuFieldOrder : public PlayerTest {};

TEST_F(QiyuFieldOrder, RequestsAndRepliesLieAsTheirLayoutsSay) {
    namespace mw = app::msgwire;
    using testsupport::FieldOrderCase;
    // Each case gives the fields in wire order, a reader that checks every value it decodes, and a
    // writer that builds the same message from the struct. Distinct values within a message, such
    // as 12, 3, 500, 18 and 2600, let a swapped pair show up.
    const FieldOrderCase cases[] = {
        {"explore",
         app::MSG_MS2C_ADD_QIYU,
         {app::eQY_TanSuo_Succed, 12, 3, 500, 18, 2600, "袁本初"},
         [](engine::CRecvMsg& m) {
             mw::MS2C_AddQiyu r;
             return mw::decode(m, r) && r.encounter.id == 12 && r.encounter.type_ == 3 && r.encounter.count == 500 &&
                    r.encounter.level == 18 && r.encounter.zhanli == 2600 && r.encounter.name == "袁本初";
         },
         [] {
             return mw::encode(app::MSG_MS2C_ADD_QIYU,
                               mw::MS2C_AddQiyu{app::eQY_TanSuo_Succed, {12, 3, 500, 18, 2600, "袁本初"}});
         }},
        {"explore refused",
         app::MSG_MS2C_ADD_QIYU,
         {app::eQY_FullQiyu},
         [](engine::CRecvMsg& m) {
             mw::MS2C_AddQiyu r;
             return mw::decode(m, r) && r.result == app::eQY_FullQiyu;
         },
         [] {
             // The struct still holds an empty encounter, but the expected fields are the code
             // alone.
             return mw::encode(app::MSG_MS2C_ADD_QIYU, mw::MS2C_AddQiyu{app::eQY_FullQiyu, {}});
         }},
        {"revenge list",
         app::MSG_MS2C_OPEN_FUCHOU_LIST,
         {1, 3, 9000, 21, 3100, "曹孟德"},
         [](engine::CRecvMsg& m) {
             mw::MS2C_OpenFuchouList r;
             return mw::decode(m, r) && r.targets.size() == 1 && r.targets[0].type_ == 3 &&
                    r.targets[0].price == 9000 && r.targets[0].level == 21 && r.targets[0].zhanli == 3100 &&
                    r.targets[0].name == "曹孟德";
         },
         [] {
             // The leading 1 among the fields is the count, which the struct does not hold
             // separately: it follows from the vector's single target.
             return mw::encode(app::MSG_MS2C_OPEN_FUCHOU_LIST,
                               mw::MS2C_OpenFuchouList{{{3, 9000, 21, 3100, "曹孟德"}}});
         }},
        {"choice without a battle",
         app::MSG_C2MS_OPERATION_QIYU,
         {4, 2},
         [](engine::CRecvMsg& m) {
             mw::Msg_C2MS_OPERATION_QIYU r;
             // Has to be set before decoding: the two values on the wire do not say whether a team
             // follows, so the reader must already know.
             r.withTeam = false;
             return mw::decode(m, r) && r.buykey == 4 && r.operkey == 2;
         },
         [] {
             mw::Msg_C2MS_OPERATION_QIYU r;
             r.buykey = 4;
             r.operkey = 2;
             r.withTeam = false;
             return mw::encode(app::MSG_C2MS_OPERATION_QIYU, r);
         }},
        {"revenge let go",
         app::MSG_C2MS_OPERATION_FUCHOU,
         {1, 2},
         [](engine::CRecvMsg& m) {
             mw::Msg_C2MS_OPERATION_FUCHOU r;
             r.withTeam = false;
             return mw::decode(m, r) && r.buykey == 1 && r.operkey == 2;
         },
         [] {
             mw::Msg_C2MS_OPERATION_FUCHOU r;
             r.buykey = 1;
             r.operkey = 2;
             r.withTeam = false;
             return mw::encode(app::MSG_C2MS_OPERATION_FUCHOU, r);
         }},
    };
    for (const FieldOrderCase& c : cases)
        testsupport::expectFieldOrder(c);
}
