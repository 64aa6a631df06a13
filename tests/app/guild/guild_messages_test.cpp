// The guild messages: each reply and request against its wire layout written out by hand (success
// and failure), the handlers reading exactly their fields (a sentinel after them stays unread),
// and what the handlers leave in the guild record, show, send and fire.
#include "../player/PlayerFixture.h"

#include <array>
#include <functional>
#include <set>

#include "app/config/ErrorDescribe.h"
#include "app/models/player/model_user.h"
#include "app/net/GuildMsgs.h"
#include "app/net/GuildRequests.h"
#include "app/net/LoginMsgs.h"
#include "app/public/info_code.h"
#include "app/public/msg_c2s.h"
#include "app/public/msg_s2c.h"
#include "support/DeliverMessage.h"
#include "support/FieldOrderCase.h"
#include "support/HandWrittenMessage.h"
#include "support/PromptRecorders.h"
#include "support/SentRequests.h"

using namespace playertest;
namespace mw = app::msgwire;
using testsupport::Field;

namespace {

// Extra field written behind a message's real fields. deliverLeft gives the number of fields left
// unread, so with the sentinel in place 1 is the exact answer: 0 would mean the handler took the
// sentinel as well, and 2 would mean it stopped one field short.
constexpr int64_t kSentinel = 424242;

// Gives the decoding lambdas below a short condition to put in front of their && chains. A message
// that does not read whole yields false and short-circuits the chain, so the fields of x are
// compared after a successful read and not before.
template <typename T> bool read(engine::CRecvMsg& m, T& out) {
    return mw::readWhole(m, out);
}

// One row per layout: a name, the message id, the fields written out by hand, a lambda that
// decodes a message and checks the struct it fills, and a lambda that encodes the same struct. The
// hand-written fields are the reference for both directions, so a change of field order has to be
// made in the row as well as in the reader and writer. Neighbouring values are best kept
// different: in the first row 3, 7, 60 and 1 all differ, so two swapped members show up in the
// comparison.
std::vector<testsupport::FieldOrderCase> wireCases() {
    using namespace app;
    // The lambdas take this string by copy, with [g], because they are returned inside the vector
    // and run after this function has ended. A capture by reference would be left pointing at a
    // destroyed local.
    const std::string g = "{6C000000-0000-4000-8000-000000000001}";
    return {
        {"guild list",
         MSG_MS2C_GET_GUILD_LIST,
         {1, g, "虎豹骑", "曹纯", "精锐", 3, 7, 60, 1},
         [g](engine::CRecvMsg& m) {
             // The leading 1 among this row's fields is the number of entries, and eight fields
             // per guild follow it. No struct member holds that number; it shows up as the size of
             // guildList.
             mw::MS2C_GetGuildList x;
             // The size is checked together with the read, because taking element 0 of an empty
             // list on the next line would be undefined behaviour. The rows for applicants and
             // members guard their first element in the same way.
             if (!read(m, x) || x.guildList.size() != 1)
                 return false;
             const mw::GuildListEntry& e = x.guildList[0];
             return e.id == g && e.name == "虎豹骑" && e.managerName == "曹纯" && e.declaration == "精锐" &&
                    e.faZhanDu == 3 && e.memberCurNum == 7 && e.memberMaxNum == 60 && e.isApply == 1;
         },
         [g] {
             return mw::encode(MSG_MS2C_GET_GUILD_LIST,
                               mw::MS2C_GetGuildList{{{g, "虎豹骑", "曹纯", "精锐", 3, 7, 60, 1}}});
         }},
        {"update list",
         MSG_MS2C_UPDATE_GUILD_LIST,
         {1, g, "虎豹骑", "精锐", 3, 7, 60},
         [g](engine::CRecvMsg& m) {
             // A brief entry has six fields: the manager's name and the isApply flag of the full
             // list are not on the wire. The showcase row further down decodes into this same
             // struct under another message id, so a change to it alters both replies.
             mw::MS2C_GuildBriefList x;
             return read(m, x) && x.guildList.size() == 1 && x.guildList[0].guid == g &&
                    x.guildList[0].declaration == "精锐" && x.guildList[0].faZhanDu == 3 &&
                    x.guildList[0].memberMaxNum == 60;
         },
         [g] {
             // The nested braces are, from the outside in, the message, its list and one entry.
             // The count in front of the entries is not passed in: the encoder has to derive it
             // from the list, which holds one entry here and must therefore write 1.
             return mw::encode(MSG_MS2C_UPDATE_GUILD_LIST, mw::MS2C_GuildBriefList{{{g, "虎豹骑", "精锐", 3, 7, 60}}});
         }},
        {"withdraw done",
         MSG_MS2C_QUXIAO_SHENQING,
         {eGUILD_QuxiaoSucced, g},
         [g](engine::CRecvMsg& m) {
             // Replies of this shape begin with a result code, and the body follows on success.
             // Here the body is one text, the GUID of the guild whose application was withdrawn.
             mw::MS2C_QuxiaoShenqing x;
             return read(m, x) && x.succeeded() && x.body.value == g;
         },
         [g] {
             return mw::encode(MSG_MS2C_QUXIAO_SHENQING, mw::MS2C_QuxiaoShenqing{eGUILD_QuxiaoSucced, {g}});
         }},
        {"withdraw refused",
         MSG_MS2C_QUXIAO_SHENQING,
         {eGUILD_QuxiaoFalse},
         [](engine::CRecvMsg& m) {
             // On a refusal the result is the whole message. The body has to stay at its empty
             // default, and a reader that went on to ask for the GUID would find no field there
             // and fail to read the message whole.
             mw::MS2C_QuxiaoShenqing x;
             return read(m, x) && x.result == eGUILD_QuxiaoFalse && x.body.value.empty();
         },
         [] {
             return mw::encode(MSG_MS2C_QUXIAO_SHENQING, mw::MS2C_QuxiaoShenqing{eGUILD_QuxiaoFalse, {}});
         }},
        {"created",
         MSG_MS2C_GUILD_CREATE,
         {eGUILD_CreateSuccess, g, 1},
         [g](engine::CRecvMsg& m) {
             mw::MS2C_GuildCreate x;
             return read(m, x) && x.body.guildGUID == g && x.body.post == 1;
         },
         [g] {
             return mw::encode(MSG_MS2C_GUILD_CREATE, mw::MS2C_GuildCreate{eGUILD_CreateSuccess, {g, 1}});
         }},
        {"creation refused",
         MSG_MS2C_GUILD_CREATE,
         {eGUILD_ErrorName},
         [](engine::CRecvMsg& m) {
             mw::MS2C_GuildCreate x;
             return read(m, x) && x.result == eGUILD_ErrorName;
         },
         [] {
             return mw::encode(MSG_MS2C_GUILD_CREATE, mw::MS2C_GuildCreate{eGUILD_ErrorName, {}});
         }},
        {"applied",
         MSG_MS2C_GUILD_JOIN,
         {eGUILD_ApplySucced, g},
         [g](engine::CRecvMsg& m) {
             mw::MS2C_GuildJoin x;
             return read(m, x) && x.body.value == g;
         },
         [g] {
             return mw::encode(MSG_MS2C_GUILD_JOIN, mw::MS2C_GuildJoin{eGUILD_ApplySucced, {g}});
         }},
        {"application refused",
         MSG_MS2C_GUILD_JOIN,
         {eGUILD_FullMember},
         [](engine::CRecvMsg& m) {
             mw::MS2C_GuildJoin x;
             return read(m, x) && x.result == eGUILD_FullMember;
         },
         [] {
             return mw::encode(MSG_MS2C_GUILD_JOIN, mw::MS2C_GuildJoin{eGUILD_FullMember, {}});
         }},
        {"guild info",
         MSG_MS2C_GUILD_GETINFO,
         {eGUILD_FindSucced, 9000, "虎豹骑", "宣言", "公告", 4, 12, 70, 2, "甲", "乙"},
         [](engine::CRecvMsg& m) {
             mw::MS2C_GuildGetInfo x;
             // The reference is bound before the message is read, which works because it refers to
             // x.body itself and not to a copy. The comparisons stand to the right of read() in
             // the && chain, so they see the values it filled in.
             const mw::GuildInfo& i = x.body;
             return read(m, x) && i.curPopularity == 9000 && i.name == "虎豹骑" && i.declaration == "宣言" &&
                    i.announcement == "公告" && i.lv == 4 && i.curMemberNum == 12 && i.maxMemberNum == 70 &&
                    i.systemMsgList == std::vector<std::string>{"甲", "乙"};
         },
         [] {
             // The hand-written fields contain a 2 between the member maximum and the event lines,
             // but the struct does not: the encoder must take it from the two lines in the vector.
             // The decoder does the reverse and turns the 2 into a vector of two texts.
             return mw::encode(
                 MSG_MS2C_GUILD_GETINFO,
                 mw::MS2C_GuildGetInfo{eGUILD_FindSucced, {9000, "虎豹骑", "宣言", "公告", 4, 12, 70, {"甲", "乙"}}});
         }},
        {"guild info refused",
         MSG_MS2C_GUILD_GETINFO,
         {eGUILD_NoGuild},
         [](engine::CRecvMsg& m) {
             mw::MS2C_GuildGetInfo x;
             return read(m, x) && x.result == eGUILD_NoGuild;
         },
         [] {
             return mw::encode(MSG_MS2C_GUILD_GETINFO, mw::MS2C_GuildGetInfo{eGUILD_NoGuild, {}});
         }},
        {"applicants",
         MSG_MS2C_GUILD_GET_APPLYMEMBER,
         {eGUILD_GetSuccess, 1, "{P1}", "张辽", "签名", 30, 1700, 5000, 100002, 11, 12},
         [](engine::CRecvMsg& m) {
             // After the result comes a count and then nine fields per applicant. Three texts are
             // followed by six numbers, and since no two of those six are equal (30, 1700, 5000,
             // 100002, 11, 12), an exchanged pair fails the comparison.
             mw::MS2C_GuildApplyMembers x;
             if (!read(m, x) || x.body.verifyList.size() != 1)
                 return false;
             const mw::GuildApplicant& a = x.body.verifyList[0];
             return a.playerGUID == "{P1}" && a.playerName == "张辽" && a.qianMing == "签名" && a.playerLv == 30 &&
                    a.lastLoginTime == 1700 && a.power == 5000 && a.leaderTempleateID == 100002 && a.addtionHP == 11 &&
                    a.addtionAttack == 12;
         },
         [] {
             return mw::encode(MSG_MS2C_GUILD_GET_APPLYMEMBER,
                               mw::MS2C_GuildApplyMembers{
                                   eGUILD_GetSuccess, {{{"{P1}", "张辽", "签名", 30, 1700, 5000, 100002, 11, 12}}}});
         }},
        {"admitted",
         MSG_MS2C_GUILD_INSERT_MEMBER,
         {eGUILD_InsertSuccess, "张辽"},
         [](engine::CRecvMsg& m) {
             mw::MS2C_GuildInsertMember x;
             return read(m, x) && x.body.value == "张辽";
         },
         [] {
             return mw::encode(MSG_MS2C_GUILD_INSERT_MEMBER,
                               mw::MS2C_GuildInsertMember{eGUILD_InsertSuccess, {"张辽"}});
         }},
        {"refused applicant",
         MSG_MS2C_GUILD_CANCEL_APPLY,
         {eGUILD_CancelSuccess, "张辽"},
         [](engine::CRecvMsg& m) {
             mw::MS2C_GuildCancelApply x;
             return read(m, x) && x.body.value == "张辽";
         },
         [] {
             return mw::encode(MSG_MS2C_GUILD_CANCEL_APPLY, mw::MS2C_GuildCancelApply{eGUILD_CancelSuccess, {"张辽"}});
         }},
        {"members",
         MSG_MS2C_GUILD_GET_MEMBER,
         {eGUILD_GetSuccess, 12, 70, 1, 1, "{P1}", "张辽", "签名", 30, 1700, 5000, 100002, 11, 12, 3, 800},
         [](engine::CRecvMsg& m) {
             // Three numbers stand between the result and the first member: the current count 12,
             // the maximum 70 and the number of entries that follow, 1. The second 1 is already
             // the member's online state. A member has twelve fields: that state, the nine an
             // applicant has in the same order, then the post and the dkp. The 12 in front is a
             // value of its own and need not match the number of entries sent.
             mw::MS2C_GuildGetMember x;
             if (!read(m, x) || x.body.memberList.size() != 1)
                 return false;
             const mw::GuildMember& e = x.body.memberList[0];
             return x.body.curMemberNum == 12 && x.body.maxMemberNum == 70 && e.onlineState == 1 &&
                    e.playerGUID == "{P1}" && e.playerName == "张辽" && e.qianMing == "签名" && e.playerLv == 30 &&
                    e.lastLoginTime == 1700 && e.power == 5000 && e.leaderTempleateID == 100002 && e.addtionHP == 11 &&
                    e.addtionAttack == 12 && e.post == 3 && e.dkp == 800;
         },
         [] {
             return mw::encode(MSG_MS2C_GUILD_GET_MEMBER,
                               mw::MS2C_GuildGetMember{
                                   eGUILD_GetSuccess,
                                   {12, 70, {{1, "{P1}", "张辽", "签名", 30, 1700, 5000, 100002, 11, 12, 3, 800}}}});
         }},
        {"showcase",
         MSG_MS2C_GET_ZHANSHI_LIST,
         {1, g, "虎豹骑", "精锐", 5, 7, 60},
         [](engine::CRecvMsg& m) {
             mw::MS2C_GuildBriefList x;
             return read(m, x) && x.guildList.size() == 1 && x.guildList[0].faZhanDu == 5;
         },
         [g] {
             return mw::encode(MSG_MS2C_GET_ZHANSHI_LIST, mw::MS2C_GuildBriefList{{{g, "虎豹骑", "精锐", 5, 7, 60}}});
         }},
        {"tech list",
         MSG_MS2C_OPEN_KEJI_LIST,
         {2, 1, 3, 2, 0, 77000},
         [](engine::CRecvMsg& m) {
             // The popularity stands behind the list, so it is found correctly just when the count
             // is right. Here 2 announces the pairs (1, 3) and (2, 0), four numbers, and the next
             // one, 77000, is the popularity. With one pair too few read, the 2 of the second pair
             // would be taken for it.
             mw::MS2C_OpenKejiList x;
             return read(m, x) && x.keJiList.size() == 2 && x.keJiList[0].id == 1 && x.keJiList[0].lv == 3 &&
                    x.keJiList[1].id == 2 && x.guildCurPopularity == 77000;
         },
         [] {
             return mw::encode(MSG_MS2C_OPEN_KEJI_LIST, mw::MS2C_OpenKejiList{{{1, 3}, {2, 0}}, 77000});
         }},
        {"tech raised",
         MSG_MS2C_LVUP_KEJI,
         {eGUILD_KejiLvupSucced, 2, 4, 1000},
         [](engine::CRecvMsg& m) {
             mw::MS2C_LvupKeji x;
             return read(m, x) && x.body.id == 2 && x.body.lv == 4 && x.body.guildCurPopularity == 1000;
         },
         [] {
             return mw::encode(MSG_MS2C_LVUP_KEJI, mw::MS2C_LvupKeji{eGUILD_KejiLvupSucced, {2, 4, 1000}});
         }},
        {"declaration",
         MSG_MS2C_SET_XUANYAN,
         {eGUILD_SetXuanyan_Succed, "新宣言"},
         [](engine::CRecvMsg& m) {
             mw::MS2C_SetXuanyan x;
             return read(m, x) && x.body.value == "新宣言";
         },
         [] {
             return mw::encode(MSG_MS2C_SET_XUANYAN, mw::MS2C_SetXuanyan{eGUILD_SetXuanyan_Succed, {"新宣言"}});
         }},
        {"handover",
         MSG_MS2C_ZHUANRANG_GUILD,
         {eGUILD_ShanRang_Succed},
         [](engine::CRecvMsg& m) {
             // This reply has no body even on success: the result is its single field, and the
             // encoder is given empty braces for the rest. The reply to leaving the guild has the
             // same shape.
             mw::MS2C_ZhuanrangGuild x;
             return read(m, x) && x.succeeded();
         },
         [] {
             return mw::encode(MSG_MS2C_ZHUANRANG_GUILD, mw::MS2C_ZhuanrangGuild{eGUILD_ShanRang_Succed, {}});
         }},
        {"notice",
         MSG_MS2C_SET_GONGGAO,
         {eGUILD_SetGonggao_Succed, "新公告"},
         [](engine::CRecvMsg& m) {
             mw::MS2C_SetGonggao x;
             return read(m, x) && x.body.value == "新公告";
         },
         [] {
             return mw::encode(MSG_MS2C_SET_GONGGAO, mw::MS2C_SetGonggao{eGUILD_SetGonggao_Succed, {"新公告"}});
         }},
        {"notice refused",
         MSG_MS2C_SET_GONGGAO,
         {eGUILD_SetGonggao_TaiDuan},
         [](engine::CRecvMsg& m) {
             mw::MS2C_SetGonggao x;
             return read(m, x) && x.result == eGUILD_SetGonggao_TaiDuan && x.body.value.empty();
         },
         [] {
             return mw::encode(MSG_MS2C_SET_GONGGAO, mw::MS2C_SetGonggao{eGUILD_SetGonggao_TaiDuan, {}});
         }},
        {"left",
         MSG_MS2C_GUILD_MEMBER_QUITGUILD,
         {eGUILD_QuitSucced},
         [](engine::CRecvMsg& m) {
             mw::MS2C_GuildQuit x;
             return read(m, x) && x.succeeded();
         },
         [] {
             return mw::encode(MSG_MS2C_GUILD_MEMBER_QUITGUILD, mw::MS2C_GuildQuit{eGUILD_QuitSucced, {}});
         }},
        {"members refused",
         MSG_MS2C_GUILD_GET_MEMBER,
         {eGUILD_NoAccess},
         [](engine::CRecvMsg& m) {
             // A refusal drops everything behind the result, including both member numbers and the
             // entry count. It is therefore a different message from a success with zero entries,
             // which would still carry those three numbers.
             mw::MS2C_GuildGetMember x;
             return read(m, x) && x.result == eGUILD_NoAccess && x.body.memberList.empty();
         },
         [] {
             return mw::encode(MSG_MS2C_GUILD_GET_MEMBER, mw::MS2C_GuildGetMember{eGUILD_NoAccess, {}});
         }},
        {"tech refused",
         MSG_MS2C_LVUP_KEJI,
         {eGUILD_MaxKeji},
         [](engine::CRecvMsg& m) {
             mw::MS2C_LvupKeji x;
             return read(m, x) && x.result == eGUILD_MaxKeji;
         },
         [] {
             return mw::encode(MSG_MS2C_LVUP_KEJI, mw::MS2C_LvupKeji{eGUILD_MaxKeji, {}});
         }},
        {"an empty list",
         MSG_MS2C_GET_GUILD_LIST,
         {0},
         [](engine::CRecvMsg& m) {
             // A list reply without a result code can still be as short as one field: the count 0
             // alone is a whole, valid message and gives an empty list.
             mw::MS2C_GetGuildList x;
             return read(m, x) && x.guildList.empty();
         },
         [] { return mw::encode(MSG_MS2C_GET_GUILD_LIST, mw::MS2C_GetGuildList{}); }},
        // ---- requests
        {"create request",
         MSG_C2MS_GUILD_CREATE,
         {"蜀汉"},
         [](engine::CRecvMsg& m) {
             // From here on the rows are requests, and the decoding lambda stands in for the
             // server. They are checked in both directions like the replies, although the client
             // itself just sends them.
             mw::C2MS_GuildText x;
             return read(m, x) && x.value == "蜀汉";
         },
         [] { return mw::encode(MSG_C2MS_GUILD_CREATE, mw::C2MS_GuildText{"蜀汉"}); }},
        {"expel request",
         MSG_C2MS_GUILD_MAKEMEMBER_QUITGUILD,
         {"张辽", "{P1}"},
         [](engine::CRecvMsg& m) {
             // Both fields are texts, so a swapped name and GUID would still read whole; the
             // comparison of the two values is what catches it. The order is name, then GUID,
             // while the post request below starts with the GUID.
             mw::C2MS_GuildExpel x;
             return read(m, x) && x.playerName == "张辽" && x.playerGUID == "{P1}";
         },
         [] {
             return mw::encode(MSG_C2MS_GUILD_MAKEMEMBER_QUITGUILD, mw::C2MS_GuildExpel{"张辽", "{P1}"});
         }},
        {"post request",
         MSG_C2MS_SET_GUANZHI,
         {"{P1}", 2},
         [](engine::CRecvMsg& m) {
             mw::C2MS_GuildSetPost x;
             return read(m, x) && x.playerGUID == "{P1}" && x.post == 2;
         },
         [] {
             return mw::encode(MSG_C2MS_SET_GUANZHI, mw::C2MS_GuildSetPost{"{P1}", 2});
         }},
        {"tech request",
         MSG_C2MS_LVUP_KEJI,
         {7},
         [](engine::CRecvMsg& m) {
             mw::C2MS_GuildNumber x;
             return read(m, x) && x.value == 7;
         },
         [] { return mw::encode(MSG_C2MS_LVUP_KEJI, mw::C2MS_GuildNumber{7}); }},
    };
}

// Takes the fields by value, so the sentinel is appended to a copy and the caller's table row
// stays as it was written.
std::vector<Field> withSentinel(std::vector<Field> fields) {
    fields.push_back(kSentinel);
    return fields;
}

// Fixture for the tests that run the handlers against the player's guild record. A test delivers a
// written message, then looks at three outcomes: the record through guild(), the events through
// deliverHeard() and the prompts through toasts(). The record lives through a whole test, so rows
// of one table see what earlier rows left there.
class GuildMessages : public PlayerTest {
public:
    // Runs before each test and switches on the recording that toasts() reads. Several tests
    // expect toasts() to be empty without clearing it first, so the record has to be empty when a
    // test starts.
    void SetUp() override {
        PlayerTest::SetUp();
        testsupport::recordPrompts();
    }
    // Returns a reference to the player's own guild record and not a copy, so a value set by a
    // test is what a handler finds, and what a handler writes is visible at the next call.
    app::model_guild& guild() { return app::MAIN_PLAYER().getGuild(); }
    // Delivers the reply and gives what its ("net", id) events carried as msgData.
    std::vector<app::Value> deliverHeard(app::MsgId id, const std::vector<Field>& fields) {
        // The recorded events pile up over a test. Without this, a second delivery of the same id
        // would also return the first one's event, and the expectations of exactly one event would
        // fail in the loops.
        heard.clear();
        // The insertion reports true the first time an id comes up in a test, so each id gets one
        // listener however often it is delivered. ToastsAndEventsByResult sends several ids more
        // than once and still expects one event per delivery.
        if (listened.insert(id).second)
            listen("net", std::to_string(id));
        // The events are collected right after this call, so a handler has to fire its event while
        // the message is being delivered; one put off until later would not be in the result.
        deliver(testsupport::written(id, fields));
        std::vector<app::Value> out;
        // Listeners for ids delivered earlier in the test are still active and write to the same
        // record, so the entries are filtered by name. An event heard on ("net", id) is recorded
        // as "net_" followed by the number.
        for (const Heard& h : heard)
            if (h.name == "net_" + std::to_string(id))
                out.push_back(h.payload.get("msgData"));
        return out;
    }
    std::set<app::MsgId> listened;
    // The texts in the order they were shown, since the start of the test or the last
    // clearShownPrompts(). The comparisons against whole vectors therefore check the number and
    // order of the toasts as well as their wording.
    std::vector<std::string> toasts() const {
        std::vector<std::string> out;
        for (const auto& p : testsupport::shownPrompts())
            out.push_back(p.text);
        return out;
    }
};

} // namespace

TEST(GuildMessageLayout, FieldOrderMatchesTheWireLayout) {
    // This is a plain TEST without the GuildMessages fixture, so nothing from its SetUp has run;
    // the catalogues are loaded here, ahead of the first row.
    app::loadCatalogues();
    for (const testsupport::FieldOrderCase& c : wireCases())
        testsupport::expectFieldOrder(c);
}

// Each handler reads its fields and no more: on a failure nothing after the result.
TEST_F(GuildMessages, EachHandlerReadsExactlyItsFields) {
    using namespace app;
    struct Case {
        const char* name;
        MsgId id;
        std::vector<Field> wire;
    };
    const std::string g = "{G}";
    // Most replies appear with a success and a refusal, since the two differ in length. The two
    // rows with a negative count show that it is read as zero entries: for {-3} the handler takes
    // that one field, looks for no guild behind it, and leaves the sentinel.
    const Case cases[] = {
        {"list", MSG_MS2C_GET_GUILD_LIST, {1, g, "n", "m", "d", 1, 2, 3, 0}},
        {"list, a count below zero", MSG_MS2C_GET_GUILD_LIST, {-3}},
        {"update list", MSG_MS2C_UPDATE_GUILD_LIST, {1, g, "n", "d", 1, 2, 3}},
        {"withdraw", MSG_MS2C_QUXIAO_SHENQING, {eGUILD_QuxiaoSucced, g}},
        {"withdraw refused", MSG_MS2C_QUXIAO_SHENQING, {eGUILD_QuxiaoFalse}},
        {"create", MSG_MS2C_GUILD_CREATE, {eGUILD_CreateSuccess, g, 1}},
        {"create refused", MSG_MS2C_GUILD_CREATE, {eGUILD_CreateFalse}},
        {"join", MSG_MS2C_GUILD_JOIN, {eGUILD_ApplySucced, g}},
        {"join refused", MSG_MS2C_GUILD_JOIN, {eGUILD_Applied}},
        {"info", MSG_MS2C_GUILD_GETINFO, {eGUILD_FindSucced, 1, "n", "d", "a", 1, 1, 20, 1, "e"}},
        {"info, events below zero", MSG_MS2C_GUILD_GETINFO, {eGUILD_FindSucced, 1, "n", "d", "a", 1, 1, 20, -1}},
        {"info refused", MSG_MS2C_GUILD_GETINFO, {eGUILD_NoGuild}},
        {"applicants", MSG_MS2C_GUILD_GET_APPLYMEMBER, {eGUILD_GetSuccess, 1, "p", "n", "q", 1, 2, 3, 4, 5, 6}},
        {"applicants refused", MSG_MS2C_GUILD_GET_APPLYMEMBER, {eGUILD_NoAccess}},
        {"admit", MSG_MS2C_GUILD_INSERT_MEMBER, {eGUILD_InsertSuccess, "n"}},
        {"admit refused", MSG_MS2C_GUILD_INSERT_MEMBER, {eGUILD_InsertFalse}},
        {"refuse", MSG_MS2C_GUILD_CANCEL_APPLY, {eGUILD_CancelSuccess, "n"}},
        {"refuse refused", MSG_MS2C_GUILD_CANCEL_APPLY, {eGUILD_CancelFalse}},
        {"members", MSG_MS2C_GUILD_GET_MEMBER, {eGUILD_GetSuccess, 1, 20, 1, 1, "p", "n", "q", 1, 2, 3, 4, 5, 6, 4, 9}},
        {"members refused", MSG_MS2C_GUILD_GET_MEMBER, {eGUILD_NoAccess}},
        {"leave", MSG_MS2C_GUILD_MEMBER_QUITGUILD, {eGUILD_QuitSucced}},
        {"expel", MSG_MS2C_GUILD_MAKEMEMBER_QUITGUILD, {eGUILD_QuitFalse}},
        {"bid", MSG_MS2C_YUANBAO_JINGBIAO, {eGUILD_Jingbiaochenggong}},
        {"showcase", MSG_MS2C_GET_ZHANSHI_LIST, {1, g, "n", "d", 1, 2, 3}},
        {"tech list", MSG_MS2C_OPEN_KEJI_LIST, {1, 1, 2, 300}},
        {"tech raised", MSG_MS2C_LVUP_KEJI, {eGUILD_KejiLvupSucced, 1, 2, 300}},
        {"tech refused", MSG_MS2C_LVUP_KEJI, {eGUILD_NoEnoughRenQi}},
        {"declaration", MSG_MS2C_SET_XUANYAN, {eGUILD_SetXuanyan_Succed, "x"}},
        {"declaration refused", MSG_MS2C_SET_XUANYAN, {eGUILD_SetXuanyan_TaiDuan}},
        {"notice", MSG_MS2C_SET_GONGGAO, {eGUILD_SetGonggao_Succed, "x"}},
        {"notice refused", MSG_MS2C_SET_GONGGAO, {eGUILD_SetGonggao_TaiDuan}},
        {"handover", MSG_MS2C_ZHUANRANG_GUILD, {eGUILD_ShanRang_False}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The sentinel is added at this point and not in the table, so the rows show nothing but
        // real fields. For a refused creation the message is the result and the sentinel, and a
        // handler that went on to the GUID would not leave exactly one field.
        EXPECT_EQ(testsupport::deliverLeft(testsupport::written(c.id, withSentinel(c.wire))), 1u);
    }
}

// The wire holds a result, the numbers 5 and 20, a count of 6 and then twelve fields per member,
// of which the first is the online state, the fifth the level and the eleventh the post. The GUIDs
// "a" to "f" give the reply's order, which the handler has to rearrange.
TEST_F(GuildMessages, TheMemberListComesOnlineFirstByPostThenLevel) {
    using namespace app;
    // Two offline members and two online equals stay in the reply's order.
    const std::vector<Field> wire = {eGUILD_GetSuccess,
                                     5,
                                     20,
                                     6,
                                     1,
                                     "a",
                                     "member50",
                                     "",
                                     50,
                                     0,
                                     0,
                                     0,
                                     0,
                                     0,
                                     4,
                                     0,
                                     0,
                                     "b",
                                     "viceOff",
                                     "",
                                     60,
                                     0,
                                     0,
                                     0,
                                     0,
                                     0,
                                     2,
                                     0,
                                     1,
                                     "c",
                                     "leader30",
                                     "",
                                     30,
                                     0,
                                     0,
                                     0,
                                     0,
                                     0,
                                     1,
                                     0,
                                     2,
                                     "d",
                                     "strangeOff",
                                     "",
                                     70,
                                     0,
                                     0,
                                     0,
                                     0,
                                     0,
                                     1,
                                     0,
                                     1,
                                     "e",
                                     "member40",
                                     "",
                                     40,
                                     0,
                                     0,
                                     0,
                                     0,
                                     0,
                                     4,
                                     0,
                                     1,
                                     "f",
                                     "member40b",
                                     "",
                                     40,
                                     0,
                                     0,
                                     0,
                                     0,
                                     0,
                                     4,
                                     0};
    const std::vector<Value> events = deliverHeard(MSG_MS2C_GUILD_GET_MEMBER, wire);
    ASSERT_EQ(events.size(), 1u);
    const Value list = events[0].get("memberList");
    std::vector<std::string> order;
    // The list in the event is indexed from 1, so the loop runs from 1 up to and including its
    // length, and the index is passed as a number Value.
    for (size_t i = 1; i <= list.length(); ++i)
        order.push_back(list.get(Value(double(i))).get("playerName").asText());
    // Online members come first: leader30 leads with post 1 although its level is the lowest, and
    // the three with post 4 follow by level, 50 before 40. The two at level 40 tie and keep the
    // reply's order. State 2 counts as offline, like 0. Offline members are not sorted among
    // themselves: strangeOff has the better post (1 against 2) and the higher level (70 against
    // 60), yet stays behind viceOff.
    EXPECT_EQ(order,
              (std::vector<std::string>{"leader30", "member50", "member40", "member40b", "viceOff", "strangeOff"}));
    // The 5 is the current member number from the wire, and num below is 6, the number of entries
    // sent. The two differ on purpose of the check: equal values would hide a handler that filled
    // one from the other.
    EXPECT_EQ(events[0].get("curMemberNum").asInt(), 5);
    EXPECT_EQ(events[0].get("num").asInt(), 6);
    EXPECT_EQ(guild().getMemberCurNum(), 0) << "the counts go to the event only";
}

TEST_F(GuildMessages, TheGuildInformationWritesTheRecordAndAFailureLeavesIt) {
    using namespace app;
    // An old line is put in first, so that the empty list expected below proves the reply replaced
    // it. Starting from an empty list, a handler that skipped the write when no lines came would
    // go unnoticed.
    guild().setSystemMsgList({"旧"});
    auto events =
        deliverHeard(MSG_MS2C_GUILD_GETINFO, {eGUILD_FindSucced, 9000, "虎豹骑", "宣言", "公告", 4, 12, 70, 0});
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(guild().getSystemMsgList(), std::vector<std::string>{}) << "no event lines: the list is empty";
    EXPECT_EQ(guild().getName(), "虎豹骑");
    EXPECT_EQ(guild().getDeclarationContent(), "宣言");
    EXPECT_EQ(guild().getAnnouncementContent(), "公告");
    // Compares four values in one go. std::array deduces its element type from the getters, which
    // requires them all to return the same type, and the right-hand side fixes that type as
    // int64_t.
    EXPECT_EQ((std::array{guild().getCurPopularValue(), guild().getLv(), guild().getMemberCurNum(),
                          guild().getMaxMemberNum()}),
              (std::array<int64_t, 4>{9000, 4, 12, 70}));
    EXPECT_EQ(events[0].get("systemMsgNum").asInt(), 0);
    EXPECT_TRUE(toasts().empty());

    events = deliverHeard(MSG_MS2C_GUILD_GETINFO, {eGUILD_NoGuild});
    ASSERT_EQ(events.size(), 1u);
    // The event is compared as a whole and not by one key: on a failure it carries the result and
    // no leftover guild fields. The result is wrapped as a double because that is how the payload
    // holds numbers.
    EXPECT_EQ(events[0], Value::record({{"result", Value(double(eGUILD_NoGuild))}}));
    // Name and popularity still come from the first reply. The refusal travels without guild data,
    // so a handler that stored its empty body would have cleared both here.
    EXPECT_EQ(guild().getName(), "虎豹骑");
    EXPECT_EQ(guild().getCurPopularValue(), 9000);
    EXPECT_EQ(toasts(), std::vector<std::string>{getErrorDescribe(eGUILD_NoGuild)});
}

// The replies' toasts and events by their results.
TEST_F(GuildMessages, ToastsAndEventsByResult) {
    using namespace app;
    struct Case {
        const char* name;
        MsgId id;
        std::vector<Field> wire;
        std::vector<std::string> toasts; // "code" stands for the result's own text
        bool fires;
    };
    // Three patterns meet here: a fixed text on success, the result's own text on a refusal, and
    // silence. A refused withdrawal and an admitted applicant show nothing but still fire their
    // event. The handover is the exception in the other direction: it shows the result's text on
    // success as well as on failure and fires no event in either case.
    const Case cases[] = {
        {"withdrawn", MSG_MS2C_QUXIAO_SHENQING, {eGUILD_QuxiaoSucced, "{G}"}, {"取消申请成功"}, true},
        {"withdraw refused: silent", MSG_MS2C_QUXIAO_SHENQING, {eGUILD_QuxiaoFalse}, {}, true},
        {"applied", MSG_MS2C_GUILD_JOIN, {eGUILD_ApplySucced, "{G}"}, {"已向军团发出加入申请"}, true},
        {"application refused", MSG_MS2C_GUILD_JOIN, {eGUILD_Applied}, {"code"}, true},
        {"members refused", MSG_MS2C_GUILD_GET_MEMBER, {eGUILD_NoAccess}, {"code"}, true},
        {"left", MSG_MS2C_GUILD_MEMBER_QUITGUILD, {eGUILD_QuitSucced}, {"退出军团成功"}, true},
        {"expelled", MSG_MS2C_GUILD_MAKEMEMBER_QUITGUILD, {eGUILD_QuitSucced}, {"踢出成员成功"}, true},
        {"expel refused", MSG_MS2C_GUILD_MAKEMEMBER_QUITGUILD, {eGUILD_QuitFalse}, {"code"}, true},
        {"bid", MSG_MS2C_YUANBAO_JINGBIAO, {eGUILD_Jingbiaochenggong}, {"竞价成功"}, true},
        {"bid refused", MSG_MS2C_YUANBAO_JINGBIAO, {eGUILD_Yuanbaobuzu}, {"code"}, true},
        {"admitted: silent", MSG_MS2C_GUILD_INSERT_MEMBER, {eGUILD_InsertSuccess, "n"}, {}, true},
        {"handover refused", MSG_MS2C_ZHUANRANG_GUILD, {eGUILD_No_FuTuan}, {"code"}, false},
        {"handed over", MSG_MS2C_ZHUANRANG_GUILD, {eGUILD_ShanRang_Succed}, {"code"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Prompts add up over the rows, so they are cleared ahead of each delivery; otherwise the
        // second row would still see the first row's toast.
        testsupport::clearShownPrompts();
        const auto events = deliverHeard(c.id, c.wire);
        std::vector<std::string> want;
        // The first field of every row is its result code, so the code to look up is taken back
        // out of the wire fields and need not be repeated in the table.
        for (const std::string& t : c.toasts)
            want.push_back(t == "code" ? getErrorDescribe(ResultCode(c.wire[0].number)) : t);
        EXPECT_EQ(toasts(), want);
        // An ASSERT, because events[0] is read next and would be out of bounds on an empty vector.
        // The handover rows expect no event, which is why the result check sits behind c.fires.
        ASSERT_EQ(events.size(), c.fires ? 1u : 0u);
        if (c.fires) {
            EXPECT_EQ(events[0].get("result").asInt(), c.wire[0].number);
        }
    }
}

TEST_F(GuildMessages, TheResourceComesFromInformationTechListAndLevelUpButNotTheTexts) {
    using namespace app;
    struct Case {
        const char* name;
        MsgId id;
        std::vector<Field> wire;
        int64_t resource;
    };
    // The rows build on each other and must stay in this order. The first sets the resource to 111
    // and the two texts to the values expected in every row; the next two raise the resource to
    // 222 and 333. The last three must leave it at 333, one because it was refused and two because
    // those replies carry no resource. In the tech list row the fields are one tech, its id 1, its
    // level 2, then 222.
    const Case cases[] = {
        {"information", MSG_MS2C_GUILD_GETINFO, {eGUILD_FindSucced, 111, "n", "宣言", "公告", 1, 1, 20, 0}, 111},
        {"tech list", MSG_MS2C_OPEN_KEJI_LIST, {1, 1, 2, 222}, 222},
        {"tech level-up", MSG_MS2C_LVUP_KEJI, {eGUILD_KejiLvupSucced, 1, 3, 333}, 333},
        {"tech level-up refused", MSG_MS2C_LVUP_KEJI, {eGUILD_NoEnoughRenQi}, 333},
        {"declaration set", MSG_MS2C_SET_XUANYAN, {eGUILD_SetXuanyan_Succed, "新宣言"}, 333},
        {"notice set", MSG_MS2C_SET_GONGGAO, {eGUILD_SetGonggao_Succed, "新公告"}, 333},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        deliverHeard(c.id, c.wire);
        EXPECT_EQ(guild().getCurPopularValue(), c.resource);
        // Checked after every row, so the replies that set a new declaration or notice are shown
        // to leave the record's texts alone. The new text reaches the listeners through the event,
        // as the last check of this test shows for the notice.
        EXPECT_EQ(guild().getDeclarationContent(), "宣言");
        EXPECT_EQ(guild().getAnnouncementContent(), "公告");
    }
    EXPECT_EQ(deliverHeard(MSG_MS2C_SET_GONGGAO, {eGUILD_SetGonggao_Succed, "新公告"}).at(0).get("gongGao").asText(),
              "新公告");
}

// A reply that does not read whole changes nothing: no write, no toast, no event.
TEST_F(GuildMessages, AReplyWhoseCountOverrunsTheMessageIsRefusedWhole) {
    using namespace app;
    // Gives the record a name that the "info events" row would overwrite with its own if the
    // handler stored fields while still reading.
    guild().setName("旧名");
    struct Case {
        const char* name;
        MsgId id;
        std::vector<Field> wire;
    };
    // Each count promises more than the message holds: three guilds with one sent, nine event
    // lines with one sent, a million members with none, five techs with one pair. The last row has
    // no count and breaks off after the GUID, with the post still due. In several rows the leading
    // fields are perfectly readable, which is what makes a partial write possible.
    const Case cases[] = {
        {"list", MSG_MS2C_GET_GUILD_LIST, {3, "{G}", "n", "m", "d", 1, 2, 3, 0}},
        {"info events", MSG_MS2C_GUILD_GETINFO, {eGUILD_FindSucced, 1, "新名", "d", "a", 1, 1, 20, 9, "e"}},
        {"members", MSG_MS2C_GUILD_GET_MEMBER, {eGUILD_GetSuccess, 1, 20, 1000000}},
        {"tech list", MSG_MS2C_OPEN_KEJI_LIST, {5, 1, 2}},
        {"create without its post", MSG_MS2C_GUILD_CREATE, {eGUILD_CreateSuccess, "{NEW}"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(deliverHeard(c.id, c.wire).empty());
    }
    EXPECT_EQ(guild().getName(), "旧名");
    // The GUID "{NEW}" arrived complete and just the post behind it was absent, yet the record
    // still has its starting GUID. Reading has to be finished before the first write.
    EXPECT_EQ(guild().getGUID(), NULL_GUID);
    EXPECT_TRUE(toasts().empty());
}

TEST_F(GuildMessages, TheBodilessAndMazeRepliesDoNothingAndTheGuildChatHasNoHandler) {
    using namespace app;
    const std::vector<MsgId> silent = {MSG_MS2C_GET_SHENQING_GUILD_LIST,
                                       MSG_MS2C_GUILD_DISSOLVE,
                                       MSG_MS2C_RUSH_JINGBIAO_LIST,
                                       MSG_MS2C_OPEN_GUILD_SHOP,
                                       MSG_MS2C_GUILD_SHOP_BUHUO,
                                       MSG_MS2C_ITEM_JINGPAI,
                                       MSG_MS2C_UPDATE_GUILD_INFO,
                                       MSG_MS2C_GUILD_PAY_RES_RE,
                                       MSG_MS2C_SET_GUANZHI,
                                       MSG_MS2C_SENDMAIL_TO_MEMBER,
                                       MSG_MS2C_MAZE_INFO,
                                       MSG_MS2C_MAZE_SELECT_EVENT_RESULT,
                                       MSG_MS2C_MAZE_UPDATE_PK,
                                       MSG_MS2C_GUILD_MAZE_INFO,
                                       MSG_MS2C_GUILD_MAZE_RACE_MEMBER_LIST,
                                       MSG_MS2C_GUILD_MAZE_RACE_RANK,
                                       MSG_MS2C_GUILD_MAZE_UPDATE_DEPTH};
    // The list of ids includes MSG_MS2C_SET_GUANZHI, so the post is given a value to watch. It has
    // to differ from the starting value 1, which is also the first number sent with each message,
    // or a write of 1 would not be noticed.
    guild().setPost(3);
    for (MsgId id : silent) {
        SCOPED_TRACE(msgName(id));
        EXPECT_TRUE(deliverHeard(id, {1, "x"}).empty());
    }
    EXPECT_EQ(guild().getPost(), 3);
    EXPECT_TRUE(toasts().empty());
    // 23 maze and 25 guild-maze ids registered, the two others of the guild maze not.
    size_t maze = 0, guildMaze = 0;
    // Walks the catalogue of replies and counts the ids that have a handler; adding the bool adds
    // 1 or 0. The two prefixes cannot both match, since a guild-maze name continues with GUILD_
    // where the other has MAZE_, so the order of the branches does not matter.
    for (const MsgNamed& m : replyCatalogue()) {
        const std::string_view name = m.name;
        const bool registered = bool(Msg_Logic().find(m.id));
        if (name.starts_with("MSG_MS2C_MAZE_"))
            maze += registered;
        else if (name.starts_with("MSG_MS2C_GUILD_MAZE_"))
            guildMaze += registered;
    }
    EXPECT_EQ(maze, 23u);
    EXPECT_EQ(guildMaze, 25u);
    for (MsgId id : {MSG_MS2C_GUILD_SENDCHAT, MSG_MS2C_GUILD_OPEN_CHAT, MSG_MS2C_GUILD_MAZE_UPDATE_PK,
                     MSG_MS2C_GUILD_MAZE_UPDATE_FLOOR_INFO})
        EXPECT_FALSE(Msg_Logic().find(id)) << msgName(id);
}

// The follow-up requests go out before the event, so that its listeners find them sent.
TEST_F(GuildMessages, CreationStoresTheGuildAndAsksForItsInformationBeforeTheEvent) {
    using namespace app;
    // The recorder is connected before anything is delivered, so that the request a handler sends
    // during the delivery is caught and can be taken out with drain().
    testsupport::SentRequests sent;
    ASSERT_TRUE(sent.connect());
    std::string guidAtEvent;
    int64_t postAtEvent = 0;
    // deliverHeard() would show the record after the delivery has finished. This listener instead
    // copies GUID and post at the moment the event fires, which proves that they were stored
    // earlier. It holds references to locals of this test, so no such event may be delivered
    // through it once the test body has ended.
    listeners.push_back(
        createGlobalEventListener("net", std::to_string(MSG_MS2C_GUILD_CREATE), [&](engine::EventCustom&) {
            guidAtEvent = guild().getGUID();
            postAtEvent = guild().getPost();
        }));
    // A new record already has post 1, the same value the reply brings. Moving it to 4 first makes
    // the 1 seen in the event proof of a write.
    guild().setPost(4);
    deliver(testsupport::written(MSG_MS2C_GUILD_CREATE, {eGUILD_CreateSuccess, "{NEW}", 1}));
    EXPECT_EQ(guidAtEvent, "{NEW}");
    EXPECT_EQ(postAtEvent, 1);
    std::vector<engine::CRecvMsg> out = sent.drain();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].GetType(), MSG_C2MS_GUILD_GETINFO);

    // A refusal sends no follow-up request and leaves the stored guild alone. The drain above
    // emptied the recorder, so whatever is found now could come from this second reply alone.
    deliver(testsupport::written(MSG_MS2C_GUILD_CREATE, {eGUILD_NoenoughGold}));
    EXPECT_TRUE(sent.drain().empty());
    EXPECT_EQ(guild().getGUID(), "{NEW}");
}

TEST_F(GuildMessages, AHandoverAsksForTheMembersOnlyOnSuccess) {
    using namespace app;
    testsupport::SentRequests sent;
    ASSERT_TRUE(sent.connect());
    struct Case {
        ResultCode result;
        size_t requests;
    };
    for (const Case& c : {Case{eGUILD_ShanRang_Succed, 1}, Case{eGUILD_ShanRang_False, 0}, Case{eGUILD_No_FuTuan, 0}}) {
        SCOPED_TRACE(c.result);
        deliver(testsupport::written(MSG_MS2C_ZHUANRANG_GUILD, {c.result}));
        // Draining in each pass empties the recorder, so the number of requests belongs to this
        // reply and is not a running total. The refusals come after the success, where a request
        // left over from it would show.
        std::vector<engine::CRecvMsg> out = sent.drain();
        ASSERT_EQ(out.size(), c.requests);
        if (c.requests) {
            EXPECT_EQ(out[0].GetType(), MSG_C2MS_GUILD_GET_MEMBER);
        }
    }
}

// The requests the screens send, as the server reads them.
TEST_F(GuildMessages, TheRequestsCarryTheirArguments) {
    using namespace app;
    testsupport::SentRequests sent;
    ASSERT_TRUE(sent.connect());
    sendGetGuildList();
    sendGuildJoin("虎豹骑");
    sendQuxiaoShenqing("{G1}");
    sendGuildCreate("蜀汉 ");
    sendGuildGetInfo();
    sendGuildGetMember();
    std::vector<engine::CRecvMsg> out = sent.drain();
    ASSERT_EQ(out.size(), 6u);
    // The requests in sending order; an empty text marks one without fields. The guild name to
    // create keeps its trailing space, so the sender is expected to pass the text on without
    // trimming it.
    const std::vector<std::pair<MsgId, std::string>> want = {
        {MSG_C2MS_GET_GUILD_LIST, ""},    {MSG_C2MS_GUILD_JOIN, "虎豹骑"}, {MSG_C2MS_QUXIAO_SHENQING, "{G1}"},
        {MSG_C2MS_GUILD_CREATE, "蜀汉 "}, {MSG_C2MS_GUILD_GETINFO, ""},    {MSG_C2MS_GUILD_GET_MEMBER, ""}};
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(out[i].GetType(), want[i].first);
        if (!want[i].second.empty()) {
            EXPECT_EQ(out[i].ReadString(), want[i].second);
        }
        // For requests with a text this shows that nothing follows it. For the ones without, where
        // nothing was read, it shows that there is no field at all: an empty text sent by mistake
        // would count as one.
        EXPECT_EQ(out[i].remainingFields(), 0u);
    }
}

TEST(GuildRecord, StartValuesSettersAndTheCopiedEventLines) {
    app::model_guild g;
    EXPECT_EQ(g.getGUID(), app::NULL_GUID);
    EXPECT_FALSE(g.isInGuild());
    // Post and level start at 1 and the other six at 0. Tests that look for a written 1 or 0
    // therefore have to set another value first, as the creation test does with the post.
    EXPECT_EQ((std::array{g.getPost(), g.getLv(), g.getCurPopularValue(), g.getMemberCurNum(), g.getMaxMemberNum(),
                          g.getCurDKP(), g.getInBattleCityID(), g.getInBattleCityPosIdx()}),
              (std::array<int64_t, 8>{1, 1, 0, 0, 0, 0, 0, 0}));
    std::vector<std::string> lines = {"a", "b"};
    g.setSystemMsgList(lines);
    // The source vector grows after it was handed over. The record still returning two lines shows
    // that it keeps its own copy and not a reference to the caller's vector.
    lines.push_back("c");
    EXPECT_EQ(g.getSystemMsgList(), (std::vector<std::string>{"a", "b"}));
    // Real values go in first, so the checks after the clear see them replaced. Clearing resets
    // the city and the position together, each to its own invalid constant.
    g.setInBattleCityID(5);
    g.setInBattleCityPosIdx(2);
    g.clearInBattleCityPosInfo();
    EXPECT_EQ(g.getInBattleCityID(), app::MW_INVALID_CITY_ID);
    EXPECT_EQ(g.getInBattleCityPosIdx(), app::MW_INVALID_CITY_POS_IDX);
    // Two values stand for having no guild, NULL_GUID from the start and the empty text, so
    // membership is to be asked through isInGuild() and not by comparing the GUID with one of
    // them.
    g.setGUID("");
    EXPECT_FALSE(g.isInGuild()) << "an empty GUID text counts as no guild";
    g.setGUID("{G}");
    EXPECT_TRUE(g.isInGuild());
}

// The own-guild layer's requests, field by field in the order the server reads them.
TEST_F(GuildMessages, TheOwnGuildRequestsCarryTheirFieldsInOrder) {
    using namespace app;
    testsupport::SentRequests sent;
    ASSERT_TRUE(sent.connect());
    // The order of these ten calls fixes the indices used below: 0 and 1 have no fields, 2 and 3
    // one text each, 4 two texts, 5 to 7 none, 8 a text and a number, 9 one text. A call added in
    // the middle moves all the later indices.
    sendGuildGetApplyMember();
    sendOpenKejiList();
    sendSetXuanyan("兴复汉室");
    sendSetGonggao("");
    sendGuildExpel("张飞", "{P1}");
    sendGuildDissolve();
    sendGuildQuit();
    sendZhuanrangGuild();
    sendSetGuanzhi("{P2}", 2);
    sendFriendApplyName("关羽");
    std::vector<engine::CRecvMsg> out = sent.drain();
    ASSERT_EQ(out.size(), 10u);
    const MsgId bare[] = {MSG_C2MS_GUILD_GET_APPLYMEMBER, MSG_C2MS_OPEN_KEJI_LIST};
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(out[i].GetType(), bare[i]);
        EXPECT_EQ(out[i].remainingFields(), 0u);
    }
    EXPECT_EQ(out[2].GetType(), MSG_C2MS_SET_XUANYAN);
    EXPECT_EQ(out[2].ReadString(), "兴复汉室");
    EXPECT_EQ(out[3].GetType(), MSG_C2MS_SET_GONGGAO);
    EXPECT_EQ(out[3].ReadString(), "") << "an empty notice goes as an empty text";
    EXPECT_EQ(out[4].GetType(), MSG_C2MS_GUILD_MAKEMEMBER_QUITGUILD);
    // Reading consumes the fields one after the other, so the two calls check the order, name
    // first and GUID second. Exchanging the lines would change what is tested.
    EXPECT_EQ(out[4].ReadString(), "张飞");
    EXPECT_EQ(out[4].ReadString(), "{P1}");
    const MsgId noFields[] = {MSG_C2MS_GUILD_DISSOLVE, MSG_C2MS_GUILD_MEMBER_QUITGUILD, MSG_C2MS_ZHUANRANG_GUILD};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(out[5 + i].GetType(), noFields[i]);
        EXPECT_EQ(out[5 + i].remainingFields(), 0u);
    }
    EXPECT_EQ(out[8].GetType(), MSG_C2MS_SET_GUANZHI);
    EXPECT_EQ(out[8].ReadString(), "{P2}");
    EXPECT_EQ(out[8].ReadIntData(), 2);
    EXPECT_EQ(out[9].GetType(), MSG_C2MS_FRIEND_APPLY_NAME);
    EXPECT_EQ(out[9].ReadString(), "关羽");
    // Runs last, when the expected fields of each request have been read, so a remainder above 0
    // means the sender wrote more than the server takes. Placed earlier, it would count the fields
    // that are still to be checked.
    for (engine::CRecvMsg& m : out)
        EXPECT_EQ(m.remainingFields(), 0u) << msgName(m.GetType());
}

// The purchase of city-war attacks: the result alone, its text shown whatever it is, then the
// event with {result}.
TEST_F(GuildMessages, TheAttackPurchaseReplyToastsEveryCodeAndFiresItsResult) {
    using namespace app;
    // One success and two refusals, all treated alike: the result's own text and one event. This
    // differs from replies such as the withdrawal, which has a fixed text for success and says
    // nothing on a refusal.
    for (ResultCode code : {eMW_Secced, eBGS_NotEnougthYuanBao, eBGS_FullMAX}) {
        SCOPED_TRACE(code);
        testsupport::clearShownPrompts();
        const std::vector<Value> heardData = deliverHeard(MSG_MS2C_MAPWAR_BUY_RE, {code});
        ASSERT_EQ(heardData.size(), 1u);
        EXPECT_EQ(heardData[0].get("result").asInt(-1), code);
        EXPECT_EQ(toasts(), std::vector<std::string>{getErrorDescribe(code)});
    }
    // One field only: a sentinel after it stays unread.
    EXPECT_EQ(testsupport::deliverLeft(testsupport::written(MSG_MS2C_MAPWAR_BUY_RE, {eMW_Secced, kSentinel})), 1u);
}
