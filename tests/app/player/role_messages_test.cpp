// The role messages: the role data at login as the development server encodes it, where its
// fields land, where the client goes next, and the single-value pushes; a short message of any of
// them changes nothing.
#include "PlayerFixture.h"

#include "app/net/RoleMsgs.h"
#include "app/public/msg_def.h"
#include "app/public/msg_s2c.h"
#include "app/tools/Script2J.h"
#include "engine/base/Log.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/UserDefault.h"
#include "server/LoginGame.h"

using namespace playertest;
namespace mw = app::msgwire;
using app::Value;

namespace {

// A created role for the tests to copy and adjust. Within each used and bought pair the two
// numbers differ, so a decoder or handler that swapped them would be noticed. The guild and the
// draw results stay at their defaults; a test that needs them sets them on its own copy.
devserver::Role knownRole() {
    devserver::Role r;
    r.created = true;
    r.guid = "{0A1B2C3D-0000-4000-8000-00000000002A}";
    r.name = "刘备";
    r.numId = 12345678;
    r.level = 5;
    r.exp = 40;
    r.gold = 1500;
    r.yuanBao = 60;
    r.signature = "桃园结义";
    r.jianghun = 320;
    r.quickFightUsed = 2, r.quickFightBought = 1;
    r.bossChallengeUsed = 4, r.bossChallengeBought = 3;
    r.arenaUsed = 6, r.arenaBought = 2;
    r.cityWarAttacks = 3, r.cityWarAttacksBought = 1;
    r.goldBuy = 2;
    r.tuiguang = 4;
    r.ronglianzhi = 900;
    r.titleExp = 70, r.title = 2, r.titleExpToday = 11;
    r.friendsCaps = 20, r.equCaps = 100;
    r.shiqi = 8, r.merit = 33;
    r.freeDrawsToday = 1, r.drawsToPurple = 7;
    // The landing test expects this one number to give two values: the mark 1207 itself and the
    // step position 7.
    r.guideMark = 1207;
    return r;
}

// The server's encoding of the role data, with one more field after it.
constexpr int64_t kSentinel = 424242;
// The extra integer shows whether a decoder consumed exactly the role data. One that stops early
// reads a real field where the sentinel should be, and one that goes too far swallows the
// sentinel.
engine::CSendMsg roleDataWithSentinel(const devserver::Role& r) {
    engine::CSendMsg m = mw::encode(app::MSG_MS2C_ROLE_DATA_LOGIN, devserver::roleDataLogin(r));
    m.WriteInt(kSentinel);
    return m;
}

// The role data of 曹操 by hand up to its count of draw results (the integers before it all
// `integer`); the caller writes what follows.
engine::CSendMsg roleDataUpToTheDrawCount(int64_t integer, int64_t drawCount) {
    // Fields counted from 0: strings at 0 and 1, six integers at 2 to 7, a string at 8, an integer
    // at 9, a string at 10, integers at 11 to 31, and the draw count at 32.
    // AShortMessageChangesNothing picks its strings by the same indices, so a change of layout has
    // to be made in both places.
    engine::CSendMsg m(app::MSG_MS2C_ROLE_DATA_LOGIN);
    m.WriteString("{g}");
    m.WriteString("曹操");
    // Only these six carry the caller's number; the integers further on are fixed at 1.
    for (int i = 0; i < 6; ++i)
        m.WriteInt(integer);
    m.WriteString("{guild}");
    m.WriteInt(1);
    m.WriteString("");
    for (int i = 0; i < 21; ++i)
        m.WriteInt(1);
    // The count is written as given and nothing ties it to what follows, so a caller can announce
    // more results than it writes.
    m.WriteInt(drawCount);
    return m;
}

// Sets the flag and the name, which the scene after login is chosen by, and a placeholder GUID.
// Everything else keeps the struct's defaults, so a test states only the values it checks.
mw::MS2C_RoleDataLogin loginData(int64_t chosen, const std::string& name) {
    mw::MS2C_RoleDataLogin d;
    d.roleChosen = chosen;
    d.name = name;
    d.guid = "{g}";
    return d;
}

} // namespace

TEST(RoleDataWire, TheServersEncodingDecodesWholeAndTheFieldAfterItReadsRight) {
    // This is a plain TEST without a fixture's SetUp, so it loads the catalogues itself.
    app::loadCatalogues();
    devserver::Role fresh; // an account that has no role yet
    fresh.level = 9;       // kept by the server, not sent: the flag says there is no role
    devserver::Role twoDraws = knownRole();
    // The two results differ in all four of their fields, so a mixed-up row or column cannot pass.
    twoDraws.draws = {{1, 100104, 1, 1}, {2, 100106, 0, 5}};
    devserver::Role inGuild = knownRole();
    inGuild.guildGuid = "{77777777-0000-4000-8000-000000000001}";
    inGuild.guildPost = 3;
    struct Case {
        const char* what;
        devserver::Role role;
    };
    // The cases vary what changes the content or length of the message: no role at all, a list of
    // two results, and a guild with its post.
    for (const Case& c : {Case{"a new account", fresh}, Case{"two draw results", twoDraws}, Case{"a guild", inGuild}}) {
        SCOPED_TRACE(c.what);
        engine::CRecvMsg m = engine::CRecvMsg::fromSend(roleDataWithSentinel(c.role));
        mw::MS2C_RoleDataLogin got;
        // An ASSERT, because the checks below would otherwise compare a half-filled struct.
        ASSERT_TRUE(mw::decode(m, got));
        // Had the decoder stopped one field early, this would return the guide mark, which is the
        // last field of the role data, instead of 424242.
        EXPECT_EQ(m.ReadIntData(), kSentinel);
        EXPECT_FALSE(m.isBad());
        // With the sentinel read nothing may be left over, so the encoder wrote no field that the
        // decoder does not know.
        EXPECT_EQ(m.remainingFields(), 0u);

        const devserver::Role& r = c.role;
        // For the new account the expected flag is 0, the GUID is the null GUID and the numbers
        // are 0. The name, guild and signature are compared directly, since that role never set
        // them.
        EXPECT_EQ(got.roleChosen, r.created ? 1 : 0);
        EXPECT_EQ(got.guid, r.created ? r.guid : app::NULL_GUID);
        EXPECT_EQ(got.name, r.name);
        // The new account holds level 9 on the server, yet 0 must arrive.
        EXPECT_EQ(got.level, r.created ? r.level : 0);
        EXPECT_EQ(got.guildGuid, r.guildGuid);
        EXPECT_EQ(got.guildPost, r.guildPost);
        EXPECT_EQ(got.signature, r.signature);
        EXPECT_EQ(got.merit, r.created ? r.merit : 0);
        EXPECT_EQ(got.drawsToPurple, r.created ? r.drawsToPurple : 0);
        // The loop below indexes both lists by the server's count, so a difference in size has to
        // end the test here.
        ASSERT_EQ(got.draws.size(), r.draws.size());
        for (size_t i = 0; i < r.draws.size(); ++i) {
            EXPECT_EQ(got.draws[i].type_, r.draws[i].type_);
            EXPECT_EQ(got.draws[i].id, r.draws[i].id);
            EXPECT_EQ(got.draws[i].level, r.draws[i].level);
            EXPECT_EQ(got.draws[i].num, r.draws[i].num);
        }
        // Without a role, the value the role will start at: no role data follows its creation.
        EXPECT_EQ(got.guideMark, r.created ? r.guideMark : devserver::kNewRoleGuideMark);
    }
}

class RoleMessages : public PlayerTest {};

// Sends one full role through the handler and checks each destination. The values spread over
// several owners: the base attributes, the player itself, the guild, the onhook data, the arena
// and draw managers, and the guide manager.
TEST_F(RoleMessages, EveryFieldOfTheRoleDataLandsInItsPlace) {
    devserver::Role r = knownRole();
    r.guildGuid = "{77777777-0000-4000-8000-000000000001}";
    r.guildPost = 3;
    r.draws = {{1, 100104, 1, 1}, {2, 100106, 0, 5}};
    // Arms the time-out with an empty callback, so that the check for a cleared scheduler below
    // has something to prove.
    app::gameTcp().OpenMsgTimeOutCheck([] {});
    // The sentinel travels along here too: a surplus field at the end does not stop the handler
    // from applying the message.
    deliver(roleDataWithSentinel(r));

    EXPECT_EQ(app::gameTcp().TimeOutCheckScheduler, 0u) << "the login time-out stopped";
    app::model_player& p = app::MAIN_PLAYER();
    const app::model_playerBaseAttr& a = p.getBaseAttr();
    EXPECT_EQ(a.getGUID(), r.guid);
    EXPECT_EQ(a.getName(), r.name);
    EXPECT_EQ(p._numID, r.numId);
    EXPECT_EQ(a.getGold(), r.gold);
    EXPECT_EQ(a.getYuanBao(), r.yuanBao);
    EXPECT_EQ(a.getLv(), r.level);
    EXPECT_EQ(a.getExp(), r.exp);
    EXPECT_EQ(p.getGuild().getGUID(), r.guildGuid);
    EXPECT_EQ(p.getGuild().getPost(), r.guildPost);
    EXPECT_EQ(p._signature, r.signature);
    EXPECT_EQ(a.getJianghun(), r.jianghun);
    // The used counts of quick fights and boss challenges live in the onhook data, not in the
    // player.
    EXPECT_EQ(app::Data_Battle_Onhook().QuickFightTime, r.quickFightUsed);
    EXPECT_EQ(app::Data_Battle_Onhook().BossChallengeTime, r.bossChallengeUsed);
    // The arena pair goes to the arena manager: 6 used into atttime, 2 bought into getatk.
    EXPECT_EQ(p.JJCManager.atttime, r.arenaUsed);
    EXPECT_EQ(p.JJCManager.getatk, r.arenaBought);
    EXPECT_EQ(a._AtkTime, r.cityWarAttacks);
    EXPECT_EQ(a._AtkTimeBuy, r.cityWarAttacksBought);
    EXPECT_EQ(a._Goldbuy, r.goldBuy);
    EXPECT_EQ(a._tuiguang, r.tuiguang);
    EXPECT_EQ(a.getRongLianZhi(), r.ronglianzhi);
    EXPECT_EQ(a._TitleExp, r.titleExp);
    EXPECT_EQ(a.getTitle(), r.title);
    EXPECT_EQ(a._TitleExp_today, r.titleExpToday);
    EXPECT_EQ(a.FriendsCaps, r.friendsCaps);
    EXPECT_EQ(a.equCaps, r.equCaps);
    EXPECT_EQ(p._shiqi, r.shiqi);
    EXPECT_EQ(p.drawcardManager.drwaedCardTime, r.freeDrawsToday);
    EXPECT_EQ(p.drawcardManager.purpleCardTimes, r.drawsToPurple);
    // This is the number of results in the list, not a value of its own in the role data.
    EXPECT_EQ(p.drawcardManager.drwaedCardNum, 2);
    EXPECT_EQ(p.drawcardManager.data, (std::vector<app::DrawCardResult>{{1, 100104, 1, 1}, {2, 100106, 0, 5}}));
    // The mark is kept whole, while the step position derived from it is 7.
    EXPECT_EQ(app::NewbieGuideManager().EexecuteMark, 1207);
    EXPECT_EQ(app::NewbieGuideManager().EexecuteStepPos, 7);
    EXPECT_TRUE(engine::UserDefault::getInstance()->hasKey(app::kGameSaveEntry)) << "the login data saved";
}

TEST_F(RoleMessages, SilverPremiumAndLevelGoInQuietlyNameAndExperienceWithTheirEvents) {
    // Listens to the whole list of base attribute events, so that an unexpected one from silver,
    // premium currency or level would appear among the names below.
    for (const std::string& e : kBaseAttrEvents)
        listen(app::kBaseAttrModule, e);
    deliver(roleDataWithSentinel(knownRole()));
    // Exact names in exact order: the name is announced before the experience. An ASSERT, because
    // the payload checks index the first two entries.
    ASSERT_EQ(heardNames(),
              (std::vector<std::string>{"model_playerBaseAttr_nameChange", "model_playerBaseAttr_expChange"}));
    EXPECT_EQ(heard[0].payload, Value::record({{"name", "刘备"}}));
    // The role is level 5, so the need must be that of level 5. If the handler stored the
    // experience before the level, the event would carry the need of whatever level was there
    // earlier.
    EXPECT_EQ(heard[1].payload, Value::record({{"exp", 40}, {"lvUpNeedExp", *app::Player_GetNeedExp(5)}}))
        << "the need of the level stored just before";
}

// The rules the table covers: flag 0 or an empty name leads to hero selection, even during a
// reconnect. A known role leads to the loading scene, except during a reconnect, where no scene is
// asked for and the resumeconnect event fires instead.
TEST_F(RoleMessages, TheSceneAfterTheRoleData) {
    listen("resumeconnect", "succes");
    struct Case {
        const char* what;
        int64_t chosen;
        std::string name;
        bool reconnect;
        std::vector<std::string> scenes;
        // How many resumeconnect events the case should fire.
        size_t succes;
    };
    const std::vector<Case> cases = {
        {"flag 0", 0, "刘备", false, {app::SCENE_ID_SELECT_HERO}, 0},
        {"empty name", 1, "", false, {app::SCENE_ID_SELECT_HERO}, 0},
        {"a known role", 1, "刘备", false, {app::SCENE_ID_GAMEWORLD_RES_LOADING}, 0},
        {"a known role during a reconnect", 1, "刘备", true, {}, 1},
        {"flag 0 during a reconnect", 0, "刘备", true, {app::SCENE_ID_SELECT_HERO}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both recordings grow across deliveries, so each case starts from empty ones.
        scenes.clear();
        heard.clear();
        // Has to be set before the delivery, since the handler chooses its branch by it.
        app::Data_Login().ResumeConnect = c.reconnect;
        deliver(mw::encode(app::MSG_MS2C_ROLE_DATA_LOGIN, loginData(c.chosen, c.name)));
        EXPECT_EQ(scenes, c.scenes);
        EXPECT_EQ(heard.size(), c.succes);
    }
}

// The results of a login replace those of the one before and are never appended. The third login
// has none and must leave an empty list.
TEST_F(RoleMessages, ASecondLoginLeavesOnlyItsOwnDrawResults) {
    mw::MS2C_RoleDataLogin first = loginData(1, "刘备");
    first.draws = {{1, 100104, 1, 1}, {2, 100106, 0, 5}};
    mw::MS2C_RoleDataLogin second = loginData(1, "刘备");
    second.draws = {{3, 30001, 0, 2}};
    deliver(mw::encode(app::MSG_MS2C_ROLE_DATA_LOGIN, first));
    // The address is kept to show that a later login refills the same player object instead of
    // building another, so references taken earlier still point at the current player.
    app::model_player* before = &app::MAIN_PLAYER();
    deliver(mw::encode(app::MSG_MS2C_ROLE_DATA_LOGIN, second));
    EXPECT_EQ(&app::MAIN_PLAYER(), before) << "the same root";
    EXPECT_EQ(app::MAIN_PLAYER().drawcardManager.data, (std::vector<app::DrawCardResult>{{3, 30001, 0, 2}}));
    EXPECT_EQ(app::MAIN_PLAYER().drawcardManager.drwaedCardNum, 1);
    deliver(mw::encode(app::MSG_MS2C_ROLE_DATA_LOGIN, loginData(1, "刘备")));
    EXPECT_TRUE(app::MAIN_PLAYER().drawcardManager.data.empty());
}

// Sets up a known state with one valid login, sends damaged messages, then checks that values,
// scenes, events and the running time-out are all as they were.
TEST_F(RoleMessages, AShortMessageChangesNothing) {
    mw::MS2C_RoleDataLogin known = loginData(1, "刘备");
    known.gold = 100;
    known.level = 3;
    known.draws = {{1, 100104, 1, 1}};
    known.guideMark = 5;
    // The listeners are added after this login, so its own events are not counted.
    deliver(mw::encode(app::MSG_MS2C_ROLE_DATA_LOGIN, known));
    // The valid login asked for a scene, which must not be taken for an effect of the damaged
    // messages.
    scenes.clear();
    for (const std::string& e : kBaseAttrEvents)
        listen(app::kBaseAttrModule, e);
    listen("netMsg", std::to_string(app::MSG_MS2C_ROLE_UPDATA_EXP));
    listen("resumeconnect", "succes");

    // The role data without its guide mark; one with a draw count the message cannot hold.
    mw::MS2C_RoleDataLogin other = loginData(1, "曹操");
    // All of these differ from the known role, so even a partly applied message would be visible.
    other.gold = 999;
    other.level = 40;
    other.draws = {{2, 2, 2, 2}, {3, 3, 3, 3}};
    engine::CSendMsg full = mw::encode(app::MSG_MS2C_ROLE_DATA_LOGIN, other);
    engine::CRecvMsg whole = engine::CRecvMsg::fromSend(full);
    engine::CSendMsg cut(app::MSG_MS2C_ROLE_DATA_LOGIN);
    // Copies every field but the last, which is the guide mark. The copy has to choose the read by
    // index, because strings and integers are read by different calls, and both messages advance
    // together.
    for (uint32_t i = 0; i + 1 < whole.fieldCount(); ++i) {
        // 2 strings, 6 integers, a string, an integer, a string, then integers
        if (i < 2 || i == 8 || i == 10)
            cut.WriteString(whole.ReadString());
        else
            cut.WriteInt(whole.ReadIntData());
    }
    // Announces a million results while a single integer follows.
    engine::CSendMsg lying = roleDataUpToTheDrawCount(1, 1'000'000);
    lying.WriteInt(0);

    // Armed only now, because the valid login above would have stopped it.
    app::gameTcp().OpenMsgTimeOutCheck([] {});
    engine::LogCapture log(engine::LogLevel::Error);
    deliver(cut);
    deliver(lying);
    // And the pushes without their fields.
    for (app::MsgId id : {app::MSG_MS2C_ROLE_UPDATA_GOLD, app::MSG_MS2C_ROLE_UPDATA_EXP, app::MSG_MS2C_ROLE_UPDATA_BOSS,
                          app::MSG_MS2C_ROLE_UPDATA_PEERAGE_INFO, app::MSG_MS2C_ROLE_UPDATA_GUILDID})
        deliver(engine::CSendMsg(id));
    // Two of the three peerage fields. The 500 must not be stored although it arrived intact.
    engine::CSendMsg halfPeerage(app::MSG_MS2C_ROLE_UPDATA_PEERAGE_INFO);
    halfPeerage.WriteInt(500);
    halfPeerage.WriteInt(9);
    deliver(halfPeerage);

    // Eight refusals: the cut role data, the lying count, the five pushes without fields and the
    // half peerage, 1 + 1 + 5 + 1.
    EXPECT_EQ(log.count("malformed message ignored"), 8u);
    EXPECT_EQ(attr().getName(), "刘备");
    EXPECT_EQ(attr().getGold(), 100);
    EXPECT_EQ(attr().getLv(), 3);
    EXPECT_EQ(attr()._TitleExp, 0);
    EXPECT_EQ(app::MAIN_PLAYER().drawcardManager.data.size(), 1u);
    EXPECT_EQ(app::NewbieGuideManager().EexecuteMark, 5);
    EXPECT_TRUE(scenes.empty());
    EXPECT_TRUE(heard.empty());
    EXPECT_NE(app::gameTcp().TimeOutCheckScheduler, 0u) << "still waiting: the time-out ends the wait";
    // No valid login came to stop the time-out, so the test closes it and leaves no timer armed
    // behind it.
    app::gameTcp().CloseMsgTimeOutCheck();
}

// A length check that multiplies the count by four can be deceived by overflow. The message here
// would pass such a check, so it has to be refused by other means and before any value is stored.
TEST_F(RoleMessages, ADrawCountWhoseWeightWrapsIsRefused) {
    mw::MS2C_RoleDataLogin known = loginData(1, "刘备");
    known.gold = 100;
    known.draws = {{1, 100104, 1, 1}};
    deliver(mw::encode(app::MSG_MS2C_ROLE_DATA_LOGIN, known));
    scenes.clear();

    // 2^62 + 1 results of four fields each: 4 x count wraps to 4 in 64 bits, and four fields
    // do follow.
    engine::CSendMsg lying = roleDataUpToTheDrawCount(999, (int64_t(1) << 62) + 1);
    // Together with the guide mark five fields remain, more than the wrapped product of 4 asks
    // for.
    for (int i = 0; i < 4; ++i)
        lying.WriteInt(2);
    lying.WriteInt(0); // guide mark

    engine::LogCapture log(engine::LogLevel::Error);
    deliver(lying);
    EXPECT_EQ(log.count("malformed message ignored"), 1u);
    EXPECT_EQ(attr().getName(), "刘备");
    EXPECT_EQ(attr().getGold(), 100);
    EXPECT_EQ(app::MAIN_PLAYER().drawcardManager.data.size(), 1u);
    EXPECT_TRUE(scenes.empty());
}

// A table of pushes, each with a check of the stored value and the exact events expected. The
// cases share one player and run in order, so a case may rely on what an earlier one stored.
TEST_F(RoleMessages, EachPushChangesItsValueAndFiresItsEvent) {
    using A = app::model_playerBaseAttr;
    // Event names of the net modules are the message number as text, so the listeners and the
    // expected names are both built from this.
    auto id = [](app::MsgId m) { return std::to_string(m); };
    auto one = [](app::MsgId m, int64_t v) { return mw::encode(m, mw::RoleValue{v}); };
    // The used count comes first and the bought count second.
    auto two = [](app::MsgId m, int64_t u, int64_t b) { return mw::encode(m, mw::RoleDayCount{u, b}); };
    const std::string guild = "{77777777-0000-4000-8000-000000000001}";
    struct Case {
        const char* what;
        engine::CSendMsg msg;
        // A closure, so that the state is read after the delivery and not while the table is
        // built.
        std::function<bool()> stored;
        // In the order heard: the model's event comes from inside the net event's delivery, as
        // the base attributes listened first.
        std::vector<Heard> events;
    };
    const std::string gold = id(app::MSG_MS2C_ROLE_UPDATA_GOLD), yb = id(app::MSG_MS2C_ROLE_UPDATA_YUANBAO),
                      lv = id(app::MSG_MS2C_ROLE_UPDATA_LEVEL), exp = id(app::MSG_MS2C_ROLE_UPDATA_EXP),
                      soul = id(app::MSG_MS2C_ROLE_UPDATA_HERO_SOUL), gid = id(app::MSG_MS2C_ROLE_UPDATA_GUILDID),
                      peer = id(app::MSG_MS2C_ROLE_UPDATA_PEERAGE_INFO),
                      smelt = id(app::MSG_MS2C_ROLE_UPDATA_SMELT_VALUE), war = id(app::MSG_MS2C_ROLE_UPDATE_MAPWAR_NUM);
    // The net events that carry a value wrap it in a record under this key; the others are
    // expected with an empty value.
    auto msgData = [](Value v) { return Value::record({{"msgData", v}}); };
    A& a = attr();
    // Written straight to the field, before any listener exists. Starting at 4 makes the level
    // push to 6 a real change.
    a._lv = 4;
    // The order of the rows matters: the level push to 6 comes before the experience push, whose
    // event must report the experience needed at level 6.
    const std::vector<Case> cases = {
        {"silver",
         one(app::MSG_MS2C_ROLE_UPDATA_GOLD, 2500),
         [&] { return a.getGold() == 2500; },
         {{"model_playerBaseAttr_goldChange", Value::record({{"gold", 2500}})},
          {"netMsg_" + gold, msgData(Value::record({{"gold", 2500}}))}}},
        {"premium currency",
         one(app::MSG_MS2C_ROLE_UPDATA_YUANBAO, 75),
         [&] { return a.getYuanBao() == 75; },
         {{"model_playerBaseAttr_yuanBaoChange", Value::record({{"yuanBao", 75}})}, {"netMsg_" + yb, msgData(75)}}},
        {"level",
         one(app::MSG_MS2C_ROLE_UPDATA_LEVEL, 6),
         [&] { return a.getLv() == 6; },
         {{"model_playerBaseAttr_levelChange", Value::record({{"lv", 6}})}, {"netMsg_" + lv, msgData(6)}}},
        {"experience",
         one(app::MSG_MS2C_ROLE_UPDATA_EXP, 90),
         [&] { return a.getExp() == 90; },
         {{"model_playerBaseAttr_expChange", Value::record({{"exp", 90}, {"lvUpNeedExp", *app::Player_GetNeedExp(6)}})},
          {"netMsg_" + exp, msgData(90)}}},
        {"hero soul",
         one(app::MSG_MS2C_ROLE_UPDATA_HERO_SOUL, 410),
         [&] { return a.getJianghun() == 410; },
         {{"model_playerBaseAttr_jianghunChange", Value::record({{"jianghun", 410}})},
          {"netMsg_" + soul, msgData(410)}}},
        {"guild",
         mw::encode(app::MSG_MS2C_ROLE_UPDATA_GUILDID, mw::RoleText{guild}),
         [&] { return app::MAIN_PLAYER().getGuild().getGUID() == guild; },
         {{"net_" + gid, msgData(Value::record({{"guid", guild}}))}}},
        {"guild post",
         one(app::MSG_MS2C_ROLE_UPDATA_GUILDPOSITION, 2),
         [&] { return app::MAIN_PLAYER().getGuild().getPost() == 2; },
         {}},
        {"boss challenges",
         two(app::MSG_MS2C_ROLE_UPDATA_BOSS, 7, 2),
         [&] { return app::Data_Battle_Onhook().BossChallengeTime == 7; },
         {{"onhook_infoupdata", Value()}}},
        {"quick fights",
         two(app::MSG_MS2C_ROLE_UPDATA_QUICK, 5, 1),
         [&] { return app::Data_Battle_Onhook().QuickFightTime == 5; },
         {}},
        {"arena counts, kept nowhere",
         two(app::MSG_MS2C_ROLE_UPDATA_ARENA, 9, 9),
         [&] { return app::MAIN_PLAYER().JJCManager.atttime == 0 && app::MAIN_PLAYER().JJCManager.getatk == 0; },
         {}},
        {"peerage",
         mw::encode(app::MSG_MS2C_ROLE_UPDATA_PEERAGE_INFO, mw::RolePeerage{120, 3, 15}),
         [&] { return a._TitleExp == 120 && a._Title == 3 && a._TitleExp_today == 15; },
         {{"netMsg_" + peer, Value()}}},
        {"smelt value",
         one(app::MSG_MS2C_ROLE_UPDATA_SMELT_VALUE, 640),
         [&] { return a.getRongLianZhi() == 640; },
         {{"netMsg_" + smelt, Value()}}},
        {"city-war attacks",
         two(app::MSG_MS2C_ROLE_UPDATE_MAPWAR_NUM, 4, 2),
         [&] { return a._AtkTime == 4 && a._AtkTimeBuy == 2; },
         {{"net_" + war, Value()}}},
        {"silver purchases", one(app::MSG_MS2C_ROLE_UPDATE_GOLD_NUM, 3), [&] { return a._Goldbuy == 3; }, {}},
        {"advert gifts", one(app::MSG_MS2C_ROLE_UPDATE_AD_GIFT_NUM, 6), [&] { return a._tuiguang == 6; }, {}},
    };
    for (const std::string& e : kBaseAttrEvents)
        listen(app::kBaseAttrModule, e);
    for (const std::string& e : {gold, yb, lv, exp, soul, peer, smelt})
        listen("netMsg", e);
    listen("net", gid);
    listen("net", war);
    listen("onhook", "infoupdata");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the events of the current case may be compared.
        heard.clear();
        engine::LogCapture sent(engine::LogLevel::Warn);
        deliver(c.msg);
        EXPECT_TRUE(c.stored());
        // Also catches surplus events, and the empty lists demand silence. An ASSERT, because the
        // loop indexes both lists.
        ASSERT_EQ(heard.size(), c.events.size());
        for (size_t i = 0; i < heard.size(); ++i) {
            EXPECT_EQ(heard[i].name, c.events[i].name);
            EXPECT_EQ(heard[i].payload, c.events[i].payload) << heard[i].name;
        }
        // Only the city-war update asks for fresh red dots (dropped here: no connection).
        EXPECT_EQ(sent.count("MSG_C2MS_GET_GAME_HINT"), std::string(c.what) == "city-war attacks" ? 1u : 0u);
    }
}

// These five messages are accepted without any effect: no base attribute event, no warning and no
// stored value.
TEST_F(RoleMessages, TheMessagesThatCarryNothingDoNothing) {
    for (const std::string& e : kBaseAttrEvents)
        listen(app::kBaseAttrModule, e);
    engine::LogCapture log(engine::LogLevel::Warn);
    for (app::MsgId id : {app::MSG_MS2C_ROLE_DATA, app::MSG_MS2C_EDIT_SIGNATURE_RESULT, app::MSG_MS2C_ROLE_UPDATA_SHIQI,
                          app::MSG_MS2C_ROLE_UPDATA_GONGXUN, app::MSG_MS2C_ROLE_UPDATA_DEPOTLIMIT}) {
        engine::CSendMsg m(id);
        // A field with a value other than 0, so that a handler which did store it would have
        // something to show.
        m.WriteInt(5);
        deliver(m);
    }
    EXPECT_TRUE(heard.empty());
    // Nothing at warning level or above, so the messages are not reported as malformed either.
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(attr().getGold(), 0);
}

// Checks both that the host is told about the role and that this happens after the scene change
// was requested. The host is a recording one, and a listener on the scene transition notes how
// many calls had been made by then.
TEST_F(RoleMessages, OnTheUcChannelTheHostHearsOfTheRoleAfterTheSceneInEveryBranch) {
    auto host = std::make_shared<engine::RecordingHost>("android");
    // The backend is shared by the whole process, so it is put in place first and removed again at
    // the end.
    engine::HostBridge::setBackend(host);
    app::Script2J_load();
    std::vector<size_t> callsAtScene;
    // Runs when a scene change is about to happen and stores the number of host calls so far. A 0
    // means the scene came first.
    listeners.push_back(app::GLOBAL_EVENT_DISPTACHER()->addCustomEventListener(
        app::EVENT_SCENE_TRANSITION_BEFORE,
        [&](engine::EventCustom&) { callsAtScene.push_back(host->count("ucSdkSubmitExtendData")); }));
    struct Case {
        const char* what;
        int loginType;
        int64_t chosen;
        bool reconnect;
        size_t calls;
    };
    // Login type 7 reports the role in each of the three branches; login type 0 changes the scene
    // but reports nothing.
    for (const Case& c : {Case{"role creation", 7, 0, false, 1}, Case{"loading", 7, 1, false, 1},
                          Case{"a reconnect", 7, 1, true, 1}, Case{"own account", 0, 1, false, 0}}) {
        SCOPED_TRACE(c.what);
        // Restarts the count, so that both the listener and the check below see only this case's
        // calls.
        host->clear();
        app::Data_Login().login_type = c.loginType;
        app::Data_Login().ResumeConnect = c.reconnect;
        mw::MS2C_RoleDataLogin d = loginData(c.chosen, "刘备");
        d.level = 5;
        deliver(mw::encode(app::MSG_MS2C_ROLE_DATA_LOGIN, d));
        ASSERT_EQ(host->count("ucSdkSubmitExtendData"), c.calls);
        if (c.calls) {
            // The name is the second argument and the level the third, the level sent as text.
            const engine::HostArgs args = host->calls().back().args;
            ASSERT_EQ(args.size(), 5u);
            EXPECT_EQ(args[1].asString(), "刘备");
            EXPECT_EQ(args[2].asString(), "5");
        }
    }
    // Four cases but three entries, since the reconnect asks for no scene.
    EXPECT_EQ(callsAtScene, (std::vector<size_t>{0, 0, 0})) << "the scene change was asked for first";
    // Undoes the global setup, so that later tests do not reach this recording host.
    app::Script2J_reset();
    engine::HostBridge::setBackend(nullptr);
}
