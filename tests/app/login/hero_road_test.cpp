// Heroes, fragments and hiring over real sockets against the development server, on the manual
// clock: a known account logs in with its heroes, merges, awakens, raises its skill, is reborn,
// splits and turns fragments to hero soul, and finds the same state at its next login; two
// accounts, one hiring the other.
#include "support/LoginFixture.h"

#include <algorithm>
#include <random>

#include "app/models/GameModel.h"
#include "app/models/player/model_user.h"
#include "app/net/HeroMsgs.h"
#include "app/net/HireMsgs.h"
#include "app/net/SendArgs.h"
#include "app/public/global_def.h"
#include "app/public/heroConfig.h"
#include "app/public/msg_c2s.h"
#include "app/public/msg_s2c.h"
#include "app/views/UI_Manager.h"
#include "server/HeroRoutes.h"
#include "server/HeroTables.h"

namespace {

using namespace logintest;
namespace mw = app::msgwire;

// Plays hero, fragment and hiring requests from the client's message layer to the server's stored
// roles and back. An account with a finished role is put into the server's store, the client logs
// in, and request() sends the messages. Replies come in on later frames, so the tests wait for an
// event, a toast or a log line before reading the client's models, and compare these with values
// taken beforehand or with the server's role from stored(). Only events listened for are counted,
// which is why the listeners are set up before each login.
constexpr const char* kPassword = "pw-Secret-1";

class HeroRoad : public LoginTest {
protected:
    // An own account with a created role: the starting heroes a new role is given (seed 7).
    std::string knownAccount(const std::string& account, const std::string& name, int64_t gold = -1) {
        // Works directly on the server's account store and not through the client, so it must run
        // before the login that is to find this role.
        EXPECT_EQ(loginGame->accounts().registerAccount(account, kPassword), engine::eLET_LoginNoError);
        int result = 0;
        const std::string user = loginGame->accounts().checkPassword(account, kPassword, result).value_or("");
        devserver::Role r;
        r.created = true;
        // The letter follows the number of accounts, 1 giving BBBBBBBB and 2 giving CCCCCCCC, so
        // the two accounts of the hiring test differ. Hiring names its players by this guid.
        r.guid = "{" + std::string(8, char('A' + loginGame->accounts().size())) + "-0000-4000-8000-000000000001}";
        r.name = name;
        r.heroTemplateId = 100104;
        r.numId = 10'000'000 + int64_t(loginGame->accounts().size());
        r.level = 20;
        r.gold = devserver::kNewRoleSilver;
        // The fixed seed makes the draw repeatable. The hero test relies on it for its five heroes
        // and for a stack of fragments large enough to merge and awaken.
        std::mt19937_64 random(7);
        devserver::seedStartingHeroes(r, random, serverClock, devserver::shippedHeroTables());
        // The default of -1 keeps the starting silver; 0 is a real amount and is applied.
        if (gold >= 0)
            r.gold = gold;
        EXPECT_TRUE(loginGame->accounts().setRole(user, r));
        return user;
    }
    // The whole login of the account up to the end of the initial data.
    bool login(const std::string& account, bool untilTicking = true) {
        fillLogin(account, kPassword);
        // A method returning bool cannot use a fatal assertion, so it records the failure with the
        // scenes seen, and the caller's ASSERT_TRUE ends the test.
        if (!connectAndLoad()) {
            ADD_FAILURE() << "no loading scene with its requests after the login; scenes "
                          << testing::PrintToString(scenes);
            return false;
        }
        // Without this wait the method returns as soon as the loading scene has sent its requests.
        // The caller must then wait for the data itself, as the second login does with the number
        // of heroes.
        return !untilTicking || runUntil([] { return app::GlobalDataUpdate().isTicking(); });
    }
    // A fresh client state, as after a restart, logged in again.
    bool loginAgain(const std::string& account) {
        server.drop(Side::Game);
        // The server must have let go of the old connection before the client is reset, so that
        // the new login does not overlap with it.
        if (!runUntil([&] { return server.connectionCount(Side::Game) == 0; })) {
            ADD_FAILURE() << "the game connection stays";
            return false;
        }
        app::resetProcess();
        // The qualified call runs the shell's set-up alone. A plain SetUp() would dispatch to this
        // class's own version and run the login fixture's set-up again.
        ShellTest::SetUp(); // a fresh process; the server keeps running with its state
        bootClient();
        listeners.clear(); // they went with the old process's event bus
        recordScenes();
        // Registered before the login starts, so that events raised during it are heard too.
        listenToHeroEvents();
        return login(account, false);
    }
    template <typename T> void request(app::MsgId id, T fields) { mw::sendRequest(id, std::move(fields)); }
    bool heardEvent(const std::string& name, size_t n = 1) {
        // Counts all events of that name since `heard` was last cleared. To wait for a second one,
        // pass 2, as an earlier event would otherwise end the wait at once.
        return runUntil([&] { return heardCount(name) >= n; });
    }
    // Asked for on each use and not kept: loginAgain resets the client in between.
    app::model_heroManager& heroes() { return app::MAIN_PLAYER().getHeroManager(); }
    app::model_playerBaseAttr& attr() { return app::MAIN_PLAYER().getBaseAttr(); }
    std::vector<std::string> toasts() const {
        std::vector<std::string> out;
        for (const testsupport::ShownPrompt& p : testsupport::shownPrompts())
            out.push_back(p.text);
        return out;
    }
    // Returns a copy, so a role taken at the start keeps its values while the server's own moves
    // on. The user must exist.
    devserver::Role stored(const std::string& user) { return loginGame->accounts().find(user)->role; }
    void SetUp() override {
        LoginTest::SetUp();
        recordScenes();
        listenToHeroEvents();
    }
    void listenToHeroEvents() {
        // Events are recorded as module and name joined by an underscore, so "hecheng" is waited
        // for as "model_heroManager_hecheng".
        for (const char* e : {"hecheng", "juexing", "skill", "chongsheng", "suihua", "fenjie"})
            listen(app::kHeroManagerModule, e);
        listen("model_playerBaseAttr", "goldChange");
        listen("netMsg", std::to_string(app::MSG_MS2C_PIECE_HERO_DATA));
        for (app::MsgId id : {app::MSG_MS2C_HIRESYS_HIRELING_INFO, app::MSG_MS2C_HIRESYS_HIRE_RESULT,
                              app::MSG_MS2C_HIRESYS_YIELD_INFO, app::MSG_MS2C_HIRESYS_INFO})
            listen("net", std::to_string(id));
    }
};

// Holds plain values and no hero pointers, because it has to outlive the client reset between the
// two logins.
struct HeroSnapshot {
    int id;
    int skillLv, occupatpower;
    bool operator==(const HeroSnapshot&) const = default;
};
// Keyed by guid, so the order in which the heroes arrive at the next login plays no part in the
// comparison.
std::map<std::string, HeroSnapshot> snapshot(const app::model_heroManager& m) {
    std::map<std::string, HeroSnapshot> out;
    for (const auto& [guid, h] : m.heros)
        out[guid] = {h->id, h->skillLv, h->occupatpower};
    return out;
}
// An entry with count 0 stays in the map and would differ from a missing one, so the comparison
// also covers spent stacks.
std::map<int, int64_t> fragmentsOf(const app::model_heroManager& m) {
    std::map<int, int64_t> out;
    for (const app::FragmentEntry& f : m.fragments)
        out[f.id] = f.count;
    return out;
}

TEST_F(HeroRoad, AKnownAccountWorksItsHeroesAndFindsThemAgainAtTheNextLogin) {
    const std::string user = knownAccount("liubei", "刘备");
    const devserver::Role start = stored(user);
    ASSERT_EQ(start.holdings.heroes.size(), 5u);
    ASSERT_TRUE(login("liubei"));
    // The models fill from messages handled on later frames, so the number of heroes is waited for
    // before any is looked up.
    ASSERT_TRUE(runUntil([&] { return heroes().heros.size() == 5; }));
    for (const devserver::ServerHero& h : start.holdings.heroes) {
        const app::hero* got = heroes().getHero(h.guid);
        ASSERT_NE(got, nullptr) << h.guid;
        EXPECT_EQ(got->id, h.templateId);
        EXPECT_EQ(got->getSkillLv(), 0) << "new heroes stand at skill level 0";
        EXPECT_FALSE(got->getCurLv().has_value());
    }

    // The fragments: of the first template enough to merge and then awaken.
    app::gameTcp().SendMessage(app::MSG_C2MS_PIECE_HERO_GET);
    ASSERT_TRUE(heardEvent("netMsg_" + std::to_string(app::MSG_MS2C_PIECE_HERO_DATA)));
    const app::HeroRow* piece = nullptr;
    // Merging spends `unite` fragments and awakening `wake_tile_num` from the same stack, so both
    // must be covered at once. If several templates fit, the last is kept.
    for (const app::FragmentEntry& f : heroes().fragments)
        if (const app::HeroRow* row = app::GetHeroTemplate(f.id); row && f.count >= row->unite + row->wake_tile_num)
            piece = row;
    ASSERT_NE(piece, nullptr) << "fragments to merge and awaken";
    // A hero already owned cannot be merged again; the refusals test below shows that answer.
    ASSERT_FALSE(heroes().isHave(piece->id));

    // Merge: the new hero arrives before the reply.
    request(app::MSG_C2MS_PIECE_HERO_MERGE, mw::C2MS_PieceMerge{piece->id});
    ASSERT_TRUE(heardEvent("model_heroManager_hecheng"));
    ASSERT_TRUE(heroes().isHave(piece->id));
    // The search asked for at least unite + wake_tile_num. This exact remainder means the stack
    // held just that sum, so the awakening brings it to 0.
    EXPECT_EQ(heroes().getCountOfFragments(piece->id), piece->wake_tile_num);
    std::string merged;
    // The server chose the new guid, so the hero is found by its type, the last three digits of
    // the template id: 100104 gives 104.
    for (const auto& [guid, h] : heroes().heros)
        if (h->getWuJiangType() == piece->id % 1000)
            merged = guid;

    // Awaken: the template moves on, silver and hero soul are pushed, the fragments are spent.
    const int64_t goldBefore = attr().getGold();
    const int64_t soulBefore = attr().getJianghun();
    request(app::MSG_C2MS_SEND_HERO_EVOLUTION, mw::C2MS_HeroGuid{merged});
    ASSERT_TRUE(heardEvent("model_heroManager_juexing"));
    // Awakening changes the template id and keeps the guid, so `merged` names the same hero
    // through the steps that follow.
    EXPECT_EQ(heroes().getHero(merged)->id, piece->wake_des_id);
    EXPECT_EQ(heroes().getHero(merged)->getMaxSkillLv(), 1);
    EXPECT_EQ(attr().getGold(), goldBefore - piece->wake_gold);
    EXPECT_GT(heardCount("model_playerBaseAttr_goldChange"), 0u) << "the silver push";
    EXPECT_EQ(attr().getJianghun(), soulBefore - piece->wake_JH);
    EXPECT_EQ(heroes().getCountOfFragments(piece->id), 0);

    // The skill to its new limit; the next request is refused with its toast.
    request(app::MSG_C2MS_HERO_UPGRADE_SKILL, mw::C2MS_HeroGuid{merged});
    ASSERT_TRUE(heardEvent("model_heroManager_skill"));
    EXPECT_EQ(heroes().getHero(merged)->getSkillLv(), 1);
    // Toasts of earlier steps would end the wait below before the refusal has come.
    testsupport::clearShownPrompts();
    request(app::MSG_C2MS_HERO_UPGRADE_SKILL, mw::C2MS_HeroGuid{merged});
    ASSERT_TRUE(runUntil([&] { return !toasts().empty(); }));
    EXPECT_EQ(toasts(), std::vector<std::string>{"技能强度达到最大"});
    EXPECT_EQ(heroes().getHero(merged)->getSkillLv(), 1);

    // Rebirth: back to the first stage, now with a level, in its place in the lists.
    request(app::MSG_C2MS_HERO_REDUCED, mw::C2MS_HeroGuid{merged});
    ASSERT_TRUE(heardEvent("model_heroManager_chongsheng"));
    const app::hero* reborn = heroes().getHero(merged);
    EXPECT_EQ(reborn->id, piece->id);
    // New heroes have no level at all, as checked above. Comparing the optional with 1 also fails
    // when it is empty, so this proves that rebirth set one.
    EXPECT_EQ(reborn->getCurLv(), 1);
    const std::vector<app::hero*> all = heroes().getHerosQuan();
    // Five starting heroes and the merged one. Awakening and rebirth change a hero in place and
    // add none.
    ASSERT_EQ(all.size(), 6u);
    // Descending by star, then level, then id, with a missing level ranking as 1. The comparison
    // is strict, so equal heroes may stand in either order.
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end(), [](const app::hero* a, const app::hero* b) {
        return std::make_tuple(a->getStar(), a->curLv.value_or(1), a->id) >
               std::make_tuple(b->getStar(), b->curLv.value_or(1), b->id);
    }));
    EXPECT_NE(std::find(all.begin(), all.end(), reborn), all.end());

    // Split one of the drawn heroes, then turn its fragments to hero soul.
    const devserver::ServerHero drawn = start.holdings.heroes[1];
    // Fragments are counted under a piece id derived from the hero's template id, so the template
    // id itself is not used for the look-up.
    const int piecesId = app::GetHeroPieceID(int(drawn.templateId));
    const int64_t split = app::GetHeroTemplate(int(drawn.templateId))->split;
    // Fragments of this kind may be held already. They are included in the sum after the split,
    // and the whole stack is then turned to soul, which is why it must end at 0.
    const int64_t heldBefore = heroes().getCountOfFragments(piecesId);
    request(app::MSG_C2MS_PIECE_HERO_SPLIT, mw::C2MS_PieceSplit{{drawn.guid}});
    ASSERT_TRUE(heardEvent("model_heroManager_suihua"));
    EXPECT_EQ(heroes().getHero(drawn.guid), nullptr);
    EXPECT_EQ(heroes().getCountOfFragments(piecesId), heldBefore + split);
    const int64_t soul = attr().getJianghun();
    request(app::MSG_C2MS_PIECE_TO_SOUL, mw::C2MS_PieceToSoul{piecesId, heldBefore + split});
    ASSERT_TRUE(heardEvent("model_heroManager_fenjie"));
    EXPECT_EQ(attr().getJianghun(), soul + (heldBefore + split) * app::PIECE_TO_SOUL);
    EXPECT_EQ(heroes().getCountOfFragments(piecesId), 0);

    // The next login brings the same heroes, fragments, silver and hero soul.
    const auto heroesBefore = snapshot(heroes());
    const auto fragmentsBefore = fragmentsOf(heroes());
    const int64_t gold = attr().getGold(), jianghun = attr().getJianghun();
    ASSERT_TRUE(loginAgain("liubei"));
    // The text after << is built only when the wait fails. It lists what the server recorded, each
    // line cut to 120 characters.
    ASSERT_TRUE(runUntil([&] { return heroes().heros.size() == heroesBefore.size(); })) << [&] {
        std::string t;
        for (const auto& e : server.transcriptLines())
            t += e.substr(0, 120) + "\n";
        return t;
    }();
    EXPECT_EQ(snapshot(heroes()), heroesBefore);
    EXPECT_EQ(attr().getGold(), gold);
    EXPECT_EQ(attr().getJianghun(), jianghun);
    // Fragment events from before would satisfy the wait below, and the comparison would then run
    // before this login's reply is in.
    heard.clear();
    app::gameTcp().SendMessage(app::MSG_C2MS_PIECE_HERO_GET);
    ASSERT_TRUE(heardEvent("netMsg_" + std::to_string(app::MSG_MS2C_PIECE_HERO_DATA)));
    EXPECT_EQ(fragmentsOf(heroes()), fragmentsBefore);
}

TEST_F(HeroRoad, OneAccountHiresAnotherAndCollectsItsYield) {
    const std::string other = knownAccount("sunce", "孙策");
    // The 15000 silver pays for one hire at the base price, but what remains is too little for the
    // robot tried afterwards.
    const std::string me = knownAccount("liubei", "刘备", 15000);
    const devserver::Role hireling = stored(other);
    ASSERT_TRUE(login("liubei"));

    request(app::MSG_C2MS_HIRESYS_HIRELING_INFO, mw::C2MS_HirelingPage{1});
    ASSERT_TRUE(heardEvent("net_" + std::to_string(app::MSG_MS2C_HIRESYS_HIRELING_INFO)));
    const app::Value page = heard.back().payload;
    // The store holds two accounts, but the one asking is left out of the total.
    EXPECT_EQ(page.get("infoTotalNum").asInt(), 1 + devserver::kHireRobots) << "the other account and the robots";
    std::string robot;
    bool listed = false;
    // Lists in these payloads are indexed from 1 up to and including length().
    for (size_t i = 1; i <= page.get("listInfo").length(); ++i) {
        const app::Value e = page.get("listInfo").get(double(i));
        EXPECT_NE(e.get("playerID").asText(), attr().getGUID()) << "never oneself";
        listed = listed || e.get("playerID").asText() == hireling.guid;
        // Keeps some entry other than the second account, the last one on the page, for the hire
        // that must fail for lack of silver.
        if (e.get("playerID").asText() != hireling.guid)
            robot = e.get("playerID").asText();
    }
    EXPECT_TRUE(listed);

    // The hire: the tip, the toast, and the list screen asks for its page again.
    listeners.push_back(app::createGlobalEventListener(
        "net", std::to_string(app::MSG_MS2C_HIRESYS_HIRE_RESULT), [](engine::EventCustom& e) {
            // Plays the part of the list screen. It asks for the page only after a success, so the
            // two refused hires later cause no further request.
            if (app::usedata(e).get("result").asInt() == app::eHS_BuySecced)
                mw::sendRequest(app::MSG_C2MS_HIRESYS_HIRELING_INFO, mw::C2MS_HirelingPage{1});
        }));
    testsupport::clearShownPrompts();
    request(app::MSG_C2MS_HIRESYS_HIRE, mw::C2MS_Hire{hireling.guid});
    // The first page was heard before the hire, so the second can come only from the listener
    // above. Its arrival means that the hire's result has been handled.
    ASSERT_TRUE(heardEvent("net_" + std::to_string(app::MSG_MS2C_HIRESYS_HIRELING_INFO), 2));
    EXPECT_EQ(toasts(), std::vector<std::string>{"雇佣成功"});
    EXPECT_EQ(attr().getGuYongID(), hireling.guid);
    EXPECT_EQ(app::GAME_MODEL().getTipManager().getTipState("gy_wyb"), 1);
    EXPECT_EQ(attr().getGold(), 15000 - app::HIRE_BASE_PRICE) << "the price long cut to its floor";
    EXPECT_EQ(stored(other).holdings.asHireling.coolTime, serverClock + app::HIRE_FREEZE_SEC);

    // While protected, and without silver: refused, nothing changes.
    testsupport::clearShownPrompts();
    request(app::MSG_C2MS_HIRESYS_HIRE, mw::C2MS_Hire{hireling.guid});
    // Each request meets its own obstacle: the hireling is still protected, while the robot fails
    // on the price. The toasts are compared in the order sent.
    request(app::MSG_C2MS_HIRESYS_HIRE, mw::C2MS_Hire{robot});
    ASSERT_TRUE(runUntil([&] { return toasts().size() == 2; }));
    EXPECT_EQ(toasts(), (std::vector<std::string>{"该英雄正在冷却中", "银两不足"}));
    EXPECT_EQ(attr().getGuYongID(), hireling.guid);
    EXPECT_EQ(stored(me).gold, 15000 - app::HIRE_BASE_PRICE);

    // 120 s of server clock later the yield is the rates times 120.
    testsupport::clearShownPrompts();
    // Yield and protection are counted by this clock, apart from the manual one that drives the
    // frames, so exactly 120 seconds are credited however many frames run.
    serverClock += 120;
    app::gameTcp().SendMessage(app::MSG_C2MS_HIRESYS_GET_YIELD);
    ASSERT_TRUE(runUntil([&] { return !toasts().empty(); }));
    // Takes the rates from the first page heard that lists the hireling. The check that the
    // experience is above 0 guards against rates of zero, with which the comparisons below would
    // prove little.
    const app::Value record = [&] {
        for (const Heard& h : heard)
            if (h.name == "net_" + std::to_string(app::MSG_MS2C_HIRESYS_HIRELING_INFO))
                for (size_t i = 1; i <= h.payload.get("listInfo").length(); ++i)
                    if (h.payload.get("listInfo").get(double(i)).get("playerID").asText() == hireling.guid)
                        return h.payload.get("listInfo").get(double(i));
        return app::Value();
    }();
    // The product is rounded down, not the rate: 0.33 a second would give 39.6 and so 39, where a
    // rate rounded first would give 0.
    const int64_t exp = int64_t(std::floor(record.get("perSecGetExp").asNumber() * 120));
    const int64_t silver = int64_t(std::floor(record.get("perSecGetGold").asNumber() * 120));
    ASSERT_GT(exp, 0);
    EXPECT_EQ(toasts(),
              std::vector<std::string>{"获得经验: " + std::to_string(exp) + "  获得银两: " + std::to_string(silver)});
    // The toast and the new amount of silver need not arrive in the same frame, so the amount is
    // waited for.
    EXPECT_TRUE(runUntil([&] { return attr().getGold() == 15000 - app::HIRE_BASE_PRICE + silver; }));

    // The own hire information names the hireling, with its protection.
    attr().setGuYongID("");
    app::gameTcp().SendMessage(app::MSG_C2MS_HIRESYS_GET_INFO);
    ASSERT_TRUE(heardEvent("net_" + std::to_string(app::MSG_MS2C_HIRESYS_INFO)));
    // The id was emptied before the request, so its value can come only from this reply and is no
    // leftover of the hire.
    EXPECT_EQ(attr().getGuYongID(), hireling.guid);
    EXPECT_EQ(heard.back().payload.get("playerName").asText(), "孙策");
    // serverClock - 120 is the moment of the hire. Collecting the yield has not extended the
    // protection.
    EXPECT_EQ(heard.back().payload.get("coolTime").asInt(), serverClock - 120 + app::HIRE_FREEZE_SEC);
}

} // namespace

namespace {

TEST_F(HeroRoad, RefusalsChangeNothingAndCarryTheirCodes) {
    // Created before any request, since merge and split failures reach the log and show no toast.
    engine::LogCapture log(engine::LogLevel::Verbose);
    const std::string user = knownAccount("liubei", "刘备");
    // The two extra heroes are stored before the login, so the client receives them with the
    // others.
    ASSERT_TRUE(loginGame->accounts().updateRole(user, [](devserver::Role& r) {
        r.holdings.heroes.push_back({"{last}", 109002, 0, 0, 0, 0, 1});   // the last stage
        r.holdings.heroes.push_back({"{locked}", 100003, 0, 1, 0, 0, 1}); // locked
    }));
    // Taken after the additions, so the comparison at the end covers the last-stage and the locked
    // hero too.
    const devserver::Role start = stored(user);
    ASSERT_TRUE(login("liubei"));
    ASSERT_TRUE(runUntil([&] { return heroes().heros.size() == start.holdings.heroes.size(); }));
    const std::string first = start.holdings.heroes[0].guid; // the chosen hero, stage 0
    int lacking = 0;                                         // fragments too few to merge
    // Looks for a stack too small to merge; the last one found is kept. The assertion stops the
    // test if the draw holds none, as the merge refusal could not be provoked then.
    for (const auto& [id, count] : start.holdings.fragments)
        if (count < app::GetHeroTemplate(int(id))->unite)
            lacking = int(id);
    ASSERT_NE(lacking, 0);
    testsupport::clearShownPrompts();

    // Toasts, in the order the replies come.
    request(app::MSG_C2MS_SEND_HERO_EVOLUTION, mw::C2MS_HeroGuid{"{nobody}"});
    request(app::MSG_C2MS_SEND_HERO_EVOLUTION, mw::C2MS_HeroGuid{"{last}"});
    request(app::MSG_C2MS_SEND_HERO_EVOLUTION, mw::C2MS_HeroGuid{first});
    // This hero has not been awakened, so its skill limit is 0 and level 0 already counts as the
    // highest.
    request(app::MSG_C2MS_HERO_UPGRADE_SKILL, mw::C2MS_HeroGuid{first});
    request(app::MSG_C2MS_HERO_REDUCED, mw::C2MS_HeroGuid{first});
    request(app::MSG_C2MS_PIECE_TO_SOUL, mw::C2MS_PieceToSoul{lacking, 1000});
    // All six requests are sent before the wait, so the comparison by position also checks that
    // the replies keep the order of the requests.
    ASSERT_TRUE(runUntil([&] { return toasts().size() == 6; }));
    EXPECT_EQ(toasts(), (std::vector<std::string>{"查找英雄失败", "英雄无法觉醒", "碎片不足", "技能强度达到最大",
                                                  "无法重置", "碎片不足"}));
    // Merge and split failures are only logged.
    request(app::MSG_C2MS_PIECE_HERO_MERGE, mw::C2MS_PieceMerge{int64_t(app::GetHeroPieceID(100104))});
    request(app::MSG_C2MS_PIECE_HERO_MERGE, mw::C2MS_PieceMerge{lacking});
    request(app::MSG_C2MS_PIECE_HERO_SPLIT, mw::C2MS_PieceSplit{{"{locked}"}});
    // Neither guid can be split, the chosen hero no more than the unknown one, and a list with
    // nothing to split is refused as a whole.
    request(app::MSG_C2MS_PIECE_HERO_SPLIT, mw::C2MS_PieceSplit{{first, "{nobody}"}});
    // The splits were sent last, so once both of their replies are logged, those of the merges are
    // in as well.
    ASSERT_TRUE(runUntil([&] { return log.count("MSG_MS2C_PIECE_HERO_SPLIT_RE: ") >= 2; }));
    EXPECT_EQ(log.count("已拥有该英雄"), 1u);
    EXPECT_EQ(log.count("MSG_MS2C_PIECE_HERO_MERGE_RE: 碎片不足"), 1u);
    EXPECT_EQ(log.count("英雄已锁定，无法分解"), 1u);
    EXPECT_EQ(log.count("没有可分解的英雄"), 1u);
    // Without silver: the profession strength is refused too.
    loginGame->accounts().updateRole(user, [](devserver::Role& r) { r.gold = 0; });
    testsupport::clearShownPrompts();
    request(app::MSG_C2MS_HERO_OCCU_UPGRADE, mw::C2MS_HeroGuid{first});
    ASSERT_TRUE(runUntil([&] { return toasts().size() == 1; }));
    EXPECT_EQ(toasts(), std::vector<std::string>{"银两不足"});

    devserver::Role now = stored(user);
    // Heroes, fragments and hero soul are compared, but not silver, which the test itself set to 0
    // above.
    EXPECT_EQ(now.holdings, start.holdings) << "no refusal changed the heroes or the fragments";
    EXPECT_EQ(now.jianghun, start.jianghun);
    // The client's side as well: no refusal removed a hero or moved the first one to another
    // template.
    EXPECT_EQ(heroes().heros.size(), start.holdings.heroes.size());
    EXPECT_EQ(heroes().getHero(first)->id, start.holdings.heroes[0].templateId);
}

} // namespace
