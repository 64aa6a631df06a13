// Two accounts on one development server over real sockets, on the manual clock: the client's
// player opens the arena (its information, then its targets), challenges the other account's role
// and plays the record, while the other account, online on a bare connection, receives the notice;
// both stand on the power leaderboard. In the game world the trial's first boss opens one dialog,
// whose attack button asks the server for the fight and gets its reply. Each case ends with the
// road's log check.
#include "ScreenRoadFixture.h"

#include <algorithm>

#include "app/components/component_layerManager.h"
#include "app/models/Data_Battle.h"
#include "app/models/model_bossManager.h"
#include "app/models/player/model_user.h"
#include "app/net/ArenaMsgs.h"
#include "app/net/LoginMsgs.h"
#include "app/net/PlayerDataMsgs.h"
#include "app/net/SendArgs.h"
#include "app/public/info_code.h"
#include "app/public/init.h"
#include "app/public/msg_c2s.h"
#include "app/public/msg_s2c.h"
#include "app/public/qiandaoConfig.h"
#include "app/views/UI_Manager.h"
#include "app/views/dialogs/GameDialogs.h"
#include "app/views/gameWorld/trial/UI_Trial.h"
#include "app/views/gameWorld/trial/trialSystem.h"
#include "engine/base/Log.h"
#include "engine/net/NetTestPeer.h"
#include "server/ArenaRoutes.h"

namespace {

namespace mw = app::msgwire;
using namespace std::chrono_literals;

devserver::Role createdRole(const std::string& name) {
    devserver::Role r;
    r.created = true;
    r.name = name;
    r.level = 3;
    r.gold = 1000;
    r.guid = "{0A1B2C3D-0000-4000-8000-0000000000" + std::to_string(10 + name.size()) + "}";
    return r;
}

class ArenaRoad : public roadtest::ScreenRoad {
protected:
    void SetUp() override {
        ScreenRoad::SetUp();
        routeIdleUnanswered();
        devserver::ArenaOptions options;
        options.seed = 11;
        options.serverClock = [this] { return serverClock.load(); };
        arena = std::make_unique<devserver::ArenaRoutes>(server, *loginGame, options);
        app::PVPQC.clear();
    }
    void dropRoutes() override {
        peer.reset();
        peerInbox.reset();
        arena.reset();
    }
    std::string userOf(const std::string& account, const std::string& password) {
        int result = 0;
        return loginGame->accounts().checkPassword(account, password, result).value_or("");
    }
    // The second account online on a bare connection of its own.
    bool secondOnline(const std::string& user) {
        peerInbox = std::make_unique<nettest::Inbox>("arena-road-peer");
        peer = engine::CTcpClient::createWithScript("127.0.0.1", server.msPort(), peerInbox->name());
        peer->ChangeToConnectState();
        if (!nettest::pollUntil(*peer, [&] { return peerInbox->count(engine::eNetMsg_Connect) == 1; }))
            return false;
        const std::string token = loginGame->accounts().issueToken(user);
        peer->SendMsg(mw::encode(app::MSG_C2MS_LOGIN_ValidateInfo,
                                 mw::C2MS_LoginValidateInfo{user, token, loginGame->acceptedVersion()}));
        return nettest::pollUntil(*peer, [&] { return peerInbox->count(app::MSG_MS2C_ROLE_DATA_LOGIN) == 1; });
    }
    // Runs client frames and polls the bare connection until `done`.
    bool runBoth(const std::function<bool()>& done, std::chrono::milliseconds timeout = 3000ms) {
        return runUntil(
            [&] {
                peer->ListnerMsgWithScript();
                return done();
            },
            timeout);
    }
    size_t sentCount(const char* name) {
        size_t n = 0;
        for (const devserver::TranscriptEntry& e : server.transcript())
            n += e.direction == devserver::TranscriptEntry::Direction::In && e.name == name;
        return n;
    }

    std::unique_ptr<devserver::ArenaRoutes> arena;
    std::unique_ptr<nettest::Inbox> peerInbox;
    std::shared_ptr<engine::CTcpClient> peer;
};

} // namespace

TEST_F(ArenaRoad, TwoAccountsFightSeeTheNoticeAndStandOnTheLeaderboard) {
    // The second account: a role already on the ladder, online.
    ASSERT_EQ(loginGame->accounts().registerAccount("sunquan", "pw-Zhongmou-2"), engine::eLET_LoginNoError);
    const std::string second = userOf("sunquan", "pw-Zhongmou-2");
    ASSERT_TRUE(loginGame->accounts().setRole(second, createdRole("孙权")));
    const int64_t secondRank = arena->rankOf(second);
    EXPECT_EQ(secondRank, devserver::kArenaRobots + 1) << "a new role enters below the last rank";
    ASSERT_TRUE(secondOnline(second));

    // The client's player logs in with a role of its own and loads the game world.
    useOwnAccount();
    ASSERT_TRUE(loginGame->accounts().setRole(userOf("liubei", "pw-Secret-1"), createdRole("刘备")));
    recordScenes();
    const size_t batches = initialBatches();
    app::Msg_Logic().ConnectLS_Logic();
    ASSERT_TRUE(runBoth([&] { return !scenes.empty(); }));
    ASSERT_TRUE(runBoth([&] { return initialBatches() > batches; }));
    ASSERT_TRUE(runBoth([] { return app::GlobalDataUpdate().isTicking(); }));
    EXPECT_EQ(app::Get_QiandaoNum(), int(devserver::serverQiandaoConfig().days.size()))
        << "the login batch brought the server's sign-in table";

    // The main page asks for the arena information; its reply asks for the targets.
    app::model_JJCManager& jjc = app::MAIN_PLAYER().JJCManager;
    const std::string targetsEvent = std::to_string(app::MSG_MS2C_PVP_TARGET_RE);
    listen("netMsg", targetsEvent);
    app::gameTcp().SendMessage(app::MSG_C2MS_PVP_GET_INFO);
    ASSERT_TRUE(runBoth([&] { return heardCount("netMsg_" + targetsEvent) == 1; }));
    EXPECT_EQ(jjc.rank, secondRank + 1);
    ASSERT_EQ(jjc.targetplayer.size(), 5u);
    EXPECT_EQ(jjc.targetplayer.front().rank, secondRank) << "the five ranks above, the nearest first";
    EXPECT_EQ(jjc.targetplayer.back().rank, secondRank - 4);
    const app::ArenaRow& target = jjc.targetplayer.front();
    EXPECT_EQ(target.data.get("owner_name").asText(), "孙权");

    // The challenge, as the arena screen and the arena battle mode send it.
    std::vector<app::BattleRecordPtr> records;
    listeners.push_back(app::createGlobalEventListener("netMsg", "jjc_result", [&](engine::EventCustom& e) {
        const auto* p = e.get<app::BattleRecordEvent>();
        records.push_back(p ? p->record : nullptr);
    }));
    app::PVPQC = target.data.get("owner_name").asText();
    jjc.preAddLog({target.rank, app::PVPQC});
    mw::sendRequest(app::MSG_C2MS_PVP_BEGIN, mw::C2MS_PvpBegin{target.rank, 1});
    ASSERT_TRUE(runBoth([&] { return !records.empty() && sentCount("MSG_C2MS_PVP_GET_TARGET") == 2; }));
    ASSERT_TRUE(records[0]);
    EXPECT_EQ(records[0]->describe, "刘备 VS 孙权");
    ASSERT_EQ(jjc.log.size(), 1u);
    EXPECT_EQ(jjc.log[0].rank, secondRank);
    EXPECT_EQ(jjc.log[0].name, "孙权");
    EXPECT_EQ(jjc.log[0].result, records[0]->battleResult == 1 ? 1 : 0);
    ASSERT_TRUE(app::UIManager::jjc());
    EXPECT_EQ(app::UIManager::jjc()->size(), 2u) << "silver and tokens kept for the popup";
    ASSERT_TRUE(runBoth([&] { return jjc.atttime == 1; }));

    // The defender, online, hears of it.
    ASSERT_TRUE(runBoth([&] { return peerInbox->count(app::MSG_MS2C_INTERACT_ADD) == 1; }));
    for (engine::CRecvMsg m : peerInbox->got)
        if (m.GetType() == app::MSG_MS2C_INTERACT_ADD) {
            mw::InteractNotice n;
            ASSERT_TRUE(mw::decode(m, n));
            EXPECT_EQ(n.type_, app::IET_ARENA);
            EXPECT_EQ(n.target, "刘备");
            EXPECT_NE(n.des.find("$J"), std::string::npos);
        }
    if (records[0]->battleResult == 1)
        EXPECT_EQ(arena->nameAt(secondRank), "刘备") << "the ranks are swapped on a win";
    else
        EXPECT_EQ(arena->nameAt(secondRank), "孙权");

    // The server's transcript shows the challenge, the record sent and the defender's notice.
    std::string transcript;
    for (const std::string& line : server.transcriptLines())
        transcript += line + "\n";
    EXPECT_NE(transcript.find("MSG_C2MS_PVP_BEGIN"), std::string::npos);
    EXPECT_NE(transcript.find("MSG_MS2C_PVP_PLAY_RESULT"), std::string::npos);
    EXPECT_NE(transcript.find("MSG_MS2C_INTERACT_ADD"), std::string::npos);

    // Both roles stand on the power leaderboard, in order of power.
    const std::string rankEvent = std::to_string(app::MSG_MS2C_RANK_RE);
    listen("netMsg", rankEvent);
    app::model_RankingManager& boards = app::MAIN_PLAYER().rankManager;
    boards.requestRankData(app::RT_FC);
    ASSERT_TRUE(runBoth([&] { return heardCount("netMsg_" + rankEvent) == 1; }));
    std::vector<std::string> names;
    int64_t previous = INT64_MAX;
    for (int64_t p = 1; boards.getRanking(app::RT_FC, p); ++p)
        for (const app::rankingRecord& r : boards.getRanking(app::RT_FC, p)->RecordPool) {
            names.push_back(r.roleName);
            EXPECT_LE(r.rolePowerValue, previous);
            previous = r.rolePowerValue;
        }
    EXPECT_NE(std::find(names.begin(), names.end(), "刘备"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "孙权"), names.end());
    EXPECT_NE(boards.getRankingOneselfLocation(app::RT_FC), app::Value("100+"));
}

// The trial's first boss opens one dialog, of its own layout; its attack button sends the fight's
// request, the activity id and 1, and the reply comes; a second press waits out the cool-down.
TEST_F(ArenaRoad, ABossInformationOpensOneDialogWhoseAttackGetsItsReply) {
    ASSERT_TRUE(enterWithRole(createdRole("刘备")));
    app::trialSystem* system = app::trialSystemOfRegistry();
    ASSERT_NE(system, nullptr);
    system->open();
    advance(1.0);
    app::UI_Trial* trial = system->openScreen();
    ASSERT_NE(trial, nullptr);
    // The world-boss dialogs on the notice layer, as the load order's opener puts them there.
    auto opened = [] {
        std::vector<app::trial_boss_dialog*> out;
        for (const engine::NodePtr& c : notice()->getChildren())
            if (auto* d = dynamic_cast<app::trial_boss_dialog*>(c.get()))
                out.push_back(d);
        return out;
    };
    tap(trial->part("boss_node_1"));
    ASSERT_TRUE(runUntil([&] { return opened().size() == 1; }));
    advance(0.5);
    app::trial_boss_dialog* dialog = opened().front();
    EXPECT_EQ(dialog->getK(), 101);
    ASSERT_NE(dialog->layoutNode("button_exit"), nullptr);
    engine::Node* attack = dialog->layoutNode("Button_5");
    ASSERT_NE(attack, nullptr) << "the dialog of its layout, with its attack button";
    // The fights as the server got them, each request's fields.
    auto fights = [&] {
        std::vector<std::vector<int64_t>> out;
        for (const devserver::TranscriptEntry& e : server.transcript())
            if (e.direction == devserver::TranscriptEntry::Direction::In && e.name == "MSG_C2MS_CAMPAIGN_BOSS_BEGIN") {
                out.emplace_back();
                for (const auto& f : e.fields)
                    out.back().push_back(f.integer);
            }
        return out;
    };
    engine::LogCapture log(engine::LogLevel::Info);
    tap(attack);
    ASSERT_TRUE(runUntil([&] { return log.count("boss battle result") == 1; }));
    EXPECT_EQ(fights(), (std::vector<std::vector<int64_t>>{{101, 1}}));
    EXPECT_EQ(log.count("boss battle result " + std::to_string(app::eC_Success)), 1u) << "the first is fought";
    tap(attack);
    ASSERT_TRUE(runUntil([&] { return log.count("boss battle result") == 2; }));
    EXPECT_EQ(fights(), (std::vector<std::vector<int64_t>>{{101, 1}, {101, 1}}));
    EXPECT_EQ(opened().size(), 1u) << "no boss information comes unasked";
    EXPECT_EQ(log.count("boss battle result " + std::to_string(app::eC_AtkCD)), 1u)
        << "the second waits out the cool-down";
    tap(dialog->layoutNode("button_exit"));
    advance(0.5);
    EXPECT_TRUE(opened().empty());
}
