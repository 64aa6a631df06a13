// The hero and fragment messages: the field order of each against frames written by hand, the
// handlers fed the development server's encoding with one field more after it, and their edge
// cases: empty and replacing lists, fragment ids 0, twice and below 10000, deletions, failures
// that read only their result, and truncated hero lists that change nothing.
#include "HeroFixture.h"

#include <fstream>
#include <limits>
#include <optional>

#include "app/config/ErrorDescribe.h"
#include "app/net/HeroMsgs.h"
#include "app/public/msg_s2c.h"
#include "build_paths.h"
#include "engine/base/Log.h"
#include "fuzz/FuzzSupport.h"

using namespace playertest;
namespace mw = app::msgwire;

namespace {

// Sends encoded hero and fragment messages through the client's handlers and looks at what they
// leave behind: the manager's heroes and fragments, the events fired, the toasts shown and the
// lines logged. The first test stays below the handlers and decodes fields written one by one, so
// a mistake shared by the encoder and the decoder cannot hide. The later ones mostly build their
// messages with the encoder and often append this value, which no message layout contains. A
// handler decodes the message and raises a netMsg event or changes the manager, which then fires
// its own events.
constexpr int64_t kSentinel = 424242;

// The extra integer stands behind the last real field, so a handler that reads one field too many
// picks up 424242 instead of running into the end of the message.
template <typename T> engine::CSendMsg withSentinel(app::MsgId id, T fields) {
    engine::CSendMsg m = mw::encode(id, std::move(fields));
    m.WriteInt(kSentinel);
    return m;
}

// A frame as the table gives it: GUID, template id, acquisition time, lock flag, skill level,
// profession-strength level.
void writeHeroByHand(engine::CSendMsg& m, const std::string& guid, int64_t id, int64_t time, int64_t lock,
                     int64_t skill, int64_t strength) {
    // Six fields for each hero, the string first and five integers after it. The truncation test
    // further down relies on the same spacing.
    m.WriteString(guid);
    m.WriteInt(id);
    m.WriteInt(time);
    m.WriteInt(lock);
    m.WriteInt(skill);
    m.WriteInt(strength);
}

TEST(HeroWire, EachMessageReadsItsFieldsInTheTablesOrder) {
    // A plain TEST has no fixture to prepare anything, so the catalogues are loaded here.
    app::loadCatalogues();
    {
        engine::CSendMsg m(app::MSG_MS2C_BACKPACK);
        // The leading count tells the decoder how many six-field frames follow.
        m.WriteInt(2);
        writeHeroByHand(m, "{a}", 100002, 1700000000, 1, 3, 4);
        writeHeroByHand(m, "{b}", 101104, 1700000001, 0, 1, 0);
        engine::CRecvMsg r = engine::CRecvMsg::fromSend(m);
        mw::MS2C_HeroList got;
        ASSERT_TRUE(mw::decode(r, got));
        ASSERT_EQ(got.heroes.size(), 2u);
        const mw::HeroWire& a = got.heroes[0];
        EXPECT_EQ(a.guid, "{a}");
        EXPECT_EQ(a.templateId, 100002);
        EXPECT_EQ(a.acquired, 1700000000);
        EXPECT_EQ(a.isLocked, 1);
        EXPECT_EQ(a.skillLv, 3);
        EXPECT_EQ(a.occupatpower, 4);
        EXPECT_EQ(got.heroes[1].templateId, 101104);
    }
    // write and check are two halves of one case: the fields write puts down must be exactly the
    // ones check decodes. An ASSERT inside check leaves only that lambda, so the loop carries on
    // with the remaining-fields check and the next case.
    struct Case {
        const char* what;
        std::function<void(engine::CSendMsg&)> write;
        std::function<void(engine::CRecvMsg&)> check;
    };
    const Case cases[] = {
        {"level-up: result, GUID, level, experience",
         [](engine::CSendMsg& m) {
             m.WriteInt(app::eHUE_Success);
             m.WriteString("{g}");
             m.WriteInt(12);
             m.WriteInt(345);
         },
         [](engine::CRecvMsg& r) {
             mw::MS2C_HeroLevelUp x;
             ASSERT_TRUE(mw::decode(r, x));
             EXPECT_EQ(x.guid, "{g}");
             EXPECT_EQ(x.level, 12);
             EXPECT_EQ(x.exp, 345);
         }},
        {"awakening / strength / skill: result, GUID, value",
         [](engine::CSendMsg& m) {
             // Awakening, strength and skill replies share one struct; what the third field means
             // depends on the message it came in.
             m.WriteInt(app::eHUE_Success);
             m.WriteString("{g}");
             m.WriteInt(101002);
         },
         [](engine::CRecvMsg& r) {
             mw::MS2C_HeroGuidValue x;
             ASSERT_TRUE(mw::decode(r, x));
             EXPECT_EQ(x.guid, "{g}");
             EXPECT_EQ(x.value, 101002);
         }},
        {"rebirth: result, GUID, template id, level",
         [](engine::CSendMsg& m) {
             m.WriteInt(app::eHUE_Success);
             m.WriteString("{g}");
             m.WriteInt(100002);
             m.WriteInt(1);
         },
         [](engine::CRecvMsg& r) {
             mw::MS2C_HeroReduced x;
             ASSERT_TRUE(mw::decode(r, x));
             EXPECT_EQ(x.templateId, 100002);
             EXPECT_EQ(x.level, 1);
         }},
        {"fragment data: count, then id and number",
         [](engine::CSendMsg& m) {
             m.WriteInt(2);
             m.WriteInt(100002);
             m.WriteInt(7);
             // The pair with id 0 is decoded like the others; telling it apart from a hero's
             // fragments is left to the handler.
             m.WriteInt(0);
             m.WriteInt(3);
         },
         [](engine::CRecvMsg& r) {
             mw::MS2C_FragmentData x;
             ASSERT_TRUE(mw::decode(r, x));
             ASSERT_EQ(x.pieces.size(), 2u);
             EXPECT_EQ(x.pieces[0].id, 100002);
             EXPECT_EQ(x.pieces[0].count, 7);
             EXPECT_EQ(x.pieces[1].count, 3);
         }},
        {"deletion: count, then GUIDs",
         [](engine::CSendMsg& m) {
             m.WriteInt(2);
             m.WriteString("{x}");
             m.WriteString("{y}");
         },
         [](engine::CRecvMsg& r) {
             mw::MS2C_DelHero x;
             ASSERT_TRUE(mw::decode(r, x));
             EXPECT_EQ(x.guids, (std::vector<std::string>{"{x}", "{y}"}));
         }},
        {"merge: result, then an id",
         [](engine::CSendMsg& m) {
             m.WriteInt(app::ePH_Success);
             m.WriteInt(100002);
         },
         [](engine::CRecvMsg& r) {
             mw::MS2C_PieceMerge x;
             ASSERT_TRUE(mw::decode(r, x));
             EXPECT_EQ(x.id, 100002);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases travel under one message id, which works because decode goes by the struct it
        // is given and not by the message type.
        engine::CSendMsg m(app::MSG_MS2C_SEND_HERO_LEVELUP);
        c.write(m);
        engine::CRecvMsg r = engine::CRecvMsg::fromSend(m);
        c.check(r);
        // Reading the right values is not enough: a field left over would mean that the struct is
        // shorter than the layout. The level-up case writes four fields and must read four.
        EXPECT_EQ(r.remainingFields(), 0u);
    }
}

class HeroMessages : public HeroTest {
protected:
    // The base fixture is set up first, then two kinds of event are recorded: those the manager
    // fires and the netMsg events raised by the handlers. Both end up in heard, so an empty heard
    // means that neither kind came, at least among the names listed here.
    void SetUp() override {
        HeroTest::SetUp();
        for (const char* e : {"shengji", "juexing", "skill", "zhiye", "chongsheng", "suipian"})
            listen(app::kHeroManagerModule, e);
        for (app::MsgId id :
             {app::MSG_MS2C_DEL_HERO, app::MSG_MS2C_PIECE_HERO_DATA, app::MSG_MS2C_PIECE_UPDATE,
              app::MSG_MS2C_PIECE_HERO_MERGE_RE, app::MSG_MS2C_PIECE_HERO_SPLIT_RE, app::MSG_MS2C_PIECE_TO_SOUL_RE})
            listen("netMsg", std::to_string(id));
    }
    // Fills the fields the tests do not vary: acquisition time 1, unlocked, strength level 0.
    static mw::HeroWire w(const std::string& guid, int64_t id, int64_t skill = 0) { return {guid, id, 1, 0, skill, 0}; }
    // Counts by full name, module and event joined by an underscore, since heard mixes both kinds
    // of event. The comparison adds 0 or 1.
    size_t count(const std::string& name) const {
        size_t n = 0;
        for (const Heard& h : heard)
            n += h.name == name;
        return n;
    }
    static std::string net(app::MsgId id) { return "netMsg_" + std::to_string(id); }
};

TEST_F(HeroMessages, TheHeroListReplacesTheHeroesAndAnAdditionKeepsThem) {
    heroes().add({.id = 100003, .GUID = "{old}"});
    deliver(withSentinel(app::MSG_MS2C_BACKPACK, mw::MS2C_HeroList{{w("{a}", 100002, 2), w("{b}", 100104)}}));
    EXPECT_EQ(heroes().heros.size(), 2u);
    EXPECT_EQ(heroes().getHero("{old}"), nullptr);
    const app::hero* a = heroes().getHero("{a}");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getSkillLv(), 2);
    EXPECT_FALSE(a->getCurLv().has_value()) << "the list carries no level";
    EXPECT_EQ(a->Exp, 0);

    // Two heroes arrive but only {c} is new, so the total goes from 2 to 3. {a} takes the place of
    // the one held under its GUID.
    deliver(withSentinel(app::MSG_MS2C_ADD_HERO, mw::MS2C_HeroList{{w("{c}", 100105), w("{a}", 101002)}}));
    EXPECT_EQ(heroes().heros.size(), 3u);
    EXPECT_EQ(heroes().getHero("{a}")->id, 101002) << "a held GUID is replaced";
    EXPECT_TRUE(heard.empty()) << "no event after the list or an addition";

    // An empty list is a valid message and clears the heroes, unlike a truncated one, which must
    // leave them alone.
    deliver(withSentinel(app::MSG_MS2C_BACKPACK, mw::MS2C_HeroList{}));
    EXPECT_TRUE(heroes().heros.empty()) << "count 0";
}

TEST_F(HeroMessages, EveryTruncationOfAHeroListChangesNothing) {
    engine::LogCapture log(engine::LogLevel::Verbose);
    heroes().add({.id = 100003, .GUID = "{kept}"});
    const engine::CSendMsg whole =
        mw::encode(app::MSG_MS2C_BACKPACK, mw::MS2C_HeroList{{w("{a}", 100002), w("{b}", 100104)}});
    const engine::CRecvMsg full = engine::CRecvMsg::fromSend(whole);
    // Two heroes make 1 + 2 * 6 = 13 fields, so the message is cut to every length from 0 to 12. A
    // cut at 7 still holds the whole of {a}, yet nothing may be stored, because the count promises
    // two heroes.
    for (uint32_t fields = 0; fields < full.fieldCount(); ++fields) {
        SCOPED_TRACE(fields);
        engine::CSendMsg cut(app::MSG_MS2C_BACKPACK);
        // Reading uses up the fields, so each round copies from a fresh message.
        engine::CRecvMsg src = engine::CRecvMsg::fromSend(whole);
        // Field 0 is the count and each hero starts with its GUID, so the strings are fields 1 and
        // 7; the others are integers and must be copied as such.
        for (uint32_t i = 0; i < fields; ++i)
            (i == 0 || (i - 1) % 6 != 0) ? cut.WriteInt(src.ReadIntData()) : cut.WriteString(src.ReadString());
        deliver(cut);
        ASSERT_EQ(heroes().heros.size(), 1u);
        EXPECT_NE(heroes().getHero("{kept}"), nullptr);
    }
    // At least one line for each of the 13 cuts, which shows that they were refused and not taken
    // for short lists.
    EXPECT_GE(log.count("malformed message ignored"), size_t(full.fieldCount()));
}

TEST_F(HeroMessages, ThreeDeletionsAreThreeEventsAndTheManagerRemovesEach) {
    deliver(mw::encode(app::MSG_MS2C_BACKPACK,
                       mw::MS2C_HeroList{{w("{a}", 100002), w("{b}", 100104), w("{c}", 100105), w("{d}", 100106)}}));
    deliver(withSentinel(app::MSG_MS2C_DEL_HERO, mw::MS2C_DelHero{{"{a}", "{b}", "{c}"}}));
    // One message with three GUIDs raises one event per GUID, and the manager removes a hero for
    // each.
    EXPECT_EQ(count(net(app::MSG_MS2C_DEL_HERO)), 3u);
    EXPECT_EQ(heroes().heros.size(), 1u);
    EXPECT_NE(heroes().getHero("{d}"), nullptr);
}

TEST_F(HeroMessages, ResultRepliesFireOnSuccessAndToastOnFailure) {
    deliver(mw::encode(app::MSG_MS2C_BACKPACK, mw::MS2C_HeroList{{w("{a}", 100002)}}));
    deliver(withSentinel(app::MSG_MS2C_SEND_HERO_LEVELUP, mw::MS2C_HeroLevelUp{app::eHUE_Success, "{a}", 9, 40}));
    deliver(withSentinel(app::MSG_MS2C_SEND_HERO_EVOLUTION, mw::MS2C_HeroGuidValue{app::eHUE_Success, "{a}", 101002}));
    deliver(withSentinel(app::MSG_MS2C_HERO_UPGRADE_SKILL_RE, mw::MS2C_HeroGuidValue{app::eHUE_Success, "{a}", 1}));
    deliver(withSentinel(app::MSG_MS2C_HERO_OCCU_UPGRADE, mw::MS2C_HeroGuidValue{app::eHUE_Success, "{a}", 2}));
    // The rebirth comes last and undoes two earlier replies: the template returns from 101002 to
    // 100002 and the level drops from 9 to 1. Skill and strength levels keep what their replies
    // gave them.
    deliver(withSentinel(app::MSG_MS2C_HERO_REDUCED, mw::MS2C_HeroReduced{app::eHUE_Success, "{a}", 100002, 1}));
    const app::hero* a = heroes().getHero("{a}");
    EXPECT_EQ(a->id, 100002);
    EXPECT_EQ(a->getCurLv(), 1);
    EXPECT_EQ(a->getSkillLv(), 1);
    EXPECT_EQ(a->occupatpower, 2);
    EXPECT_EQ(heardNames(), (std::vector<std::string>{"model_heroManager_shengji", "model_heroManager_juexing",
                                                      "model_heroManager_skill", "model_heroManager_zhiye",
                                                      "model_heroManager_chongsheng"}));
    EXPECT_TRUE(toasts().empty());

    // A failure carries only its result: the message holds nothing more, and it still reads.
    heard.clear();
    struct Failure {
        app::MsgId id;
        int64_t code;
        std::string text;
    };
    const Failure failures[] = {
        {app::MSG_MS2C_SEND_HERO_LEVELUP, app::eHUE_LevelMax, "英雄满级无法升级"},
        {app::MSG_MS2C_SEND_HERO_EVOLUTION, app::eHUE_NotEnougthPiece, "碎片不足"},
        {app::MSG_MS2C_HERO_UPGRADE_SKILL_RE, app::eHUE_MaxSkillLv, "技能强度达到最大"},
        {app::MSG_MS2C_HERO_OCCU_UPGRADE, app::eHUE_NotEnoughGold, "银两不足"},
        {app::MSG_MS2C_HERO_REDUCED, app::eHUE_CantReduced, "无法重置"},
        {app::MSG_MS2C_PIECE_TO_SOUL_RE, app::ePH_PieceNotEnougth, "碎片不足"},
        {app::MSG_MS2C_SEND_HERO_LEVELUP, 999999, "未知的描述信息999999"},
    };
    for (const Failure& f : failures) {
        engine::CSendMsg m(f.id);
        // Nothing follows the result. A decoder that went on to read the GUID would refuse the
        // message as malformed and the toast would be lost.
        m.WriteInt(f.code);
        deliver(m);
    }
    std::vector<std::string> want;
    for (const Failure& f : failures)
        want.push_back(f.text);
    // Compares the whole list, so the order and number of the toasts count too: one for each
    // failure.
    EXPECT_EQ(toasts(), want);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(heroes().getHero("{a}")->getCurLv(), 1);
}

TEST_F(HeroMessages, FragmentDataSumsRepeatsKeepsTheUniversalCountAndDropsSmallIds) {
    engine::LogCapture log(engine::LogLevel::Verbose);
    heroes().addFragment({100301, 5});
    heroes().universalfrag = 4;
    // The data replaces the earlier list, so 100301 is gone. 100002 sums to 3 + 4 = 7, 9999 lies
    // below 10000 and is dropped, and 100104 makes the second entry.
    deliver(withSentinel(app::MSG_MS2C_PIECE_HERO_DATA,
                         mw::MS2C_FragmentData{{{100002, 3}, {100002, 4}, {9999, 8}, {100104, 2}}}));
    EXPECT_EQ(heroes().getCountOfFragments(100002), 7);
    EXPECT_EQ(heroes().fragments.size(), 2u) << "the earlier fragments are gone, the small id dropped";
    EXPECT_EQ(heroes().universalfrag, 4) << "no id-0 pair: the count stays";
    EXPECT_EQ(log.count("碎片ID错误"), 1u);
    ASSERT_EQ(count(net(app::MSG_MS2C_PIECE_HERO_DATA)), 1u);

    deliver(mw::encode(app::MSG_MS2C_PIECE_HERO_DATA, mw::MS2C_FragmentData{{{0, 6}}}));
    EXPECT_EQ(heroes().universalfrag, 6);
    EXPECT_TRUE(heroes().fragments.empty()) << "id 0 is never an entry";

    // An update sets the universal count: it becomes 9, not 6 + 9 = 15.
    deliver(withSentinel(app::MSG_MS2C_PIECE_UPDATE, mw::FragmentWire{0, 9}));
    EXPECT_EQ(heroes().universalfrag, 9);
    deliver(withSentinel(app::MSG_MS2C_PIECE_UPDATE, mw::FragmentWire{42, 9}));
    EXPECT_EQ(count(net(app::MSG_MS2C_PIECE_UPDATE)), 0u) << "id 0 and small ids fire nothing";
    // The only one of the three updates that concerns a hero's fragments, hence the single suipian
    // event counted below.
    deliver(withSentinel(app::MSG_MS2C_PIECE_UPDATE, mw::FragmentWire{100002, 9}));
    EXPECT_EQ(heroes().getCountOfFragments(100002), 9);
    EXPECT_EQ(count("model_heroManager_suipian"), 1u);
}

namespace {
// A seed of fuzz_net_replies as that target plays it: the reply its first four bytes pick (their
// id when a handler is stored under it, else the handled reply at that index, modulo), with the
// fields the rest describe; `picked` says which reply.
std::optional<engine::CRecvMsg> playedAsFuzzSeed(const std::string& name, engine::MsgId& picked) {
    // The path starts at the source directory set by the build, so the test does not depend on the
    // directory it is run from. A file that cannot be opened reads as empty and gives nullopt.
    std::ifstream in(std::string(CLIENT_APP_SOURCES) + "/../tests/fixtures/fuzz/fuzz_net_replies/" + name,
                     std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty())
        return std::nullopt;
    // Kept in catalogue order, because the modulo pick below depends on the position. A reply
    // added to the catalogue or a newly stored handler can make a seed pick another message.
    std::vector<engine::MsgId> handled;
    for (const app::MsgNamed& reply : app::replyCatalogue())
        if (app::Msg_Logic().find(reply.id))
            handled.push_back(reply.id);
    fuzzsupport::Bytes fields(bytes.data(), bytes.size());
    // Takes the first four bytes; writeFields then goes on from where this read stopped, so the
    // two cannot change places.
    picked = fields.scalar<uint32_t>();
    if (!app::Msg_Logic().find(picked))
        picked = handled[picked % handled.size()];
    engine::CSendMsg sent(picked);
    fuzzsupport::writeFields(fields, sent);
    return fuzzsupport::received(sent);
}
} // namespace

// Fragment counts from the server are summed within 64 bits: the two inputs the long fuzzing
// found (a signed overflow the sanitizer build aborted on) and the edges, through the handler.
TEST_F(HeroMessages, FragmentSumsStopAtTheEdgesOf64Bits) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max(), kMin = std::numeric_limits<int64_t>::min();
    for (const char* seed : {"fragment_count_sum_overflow_1", "fragment_count_sum_overflow_2"}) {
        SCOPED_TRACE(seed);
        engine::MsgId picked = 0;
        std::optional<engine::CRecvMsg> msg = playedAsFuzzSeed(seed, picked);
        ASSERT_TRUE(msg) << "the seed reads as a message";
        // Guards the test itself: if the seed picked another reply, the sums below would no longer
        // be put to the test.
        EXPECT_EQ(picked, app::MSG_MS2C_PIECE_HERO_DATA);
        // The seed is already in received form, so it goes straight to the message processing
        // instead of through deliver.
        app::msgProcess_1(*msg);
        EXPECT_EQ(heroes().getCountOfFragments(1617952885), kMax) << "two counts past the top, summed";
    }
    struct Case {
        const char* what;
        int64_t first, second, sum;
    };
    // A sum beyond either end stays at that end: kMax - 1 plus 1 just reaches the top, and the top
    // twice stays there. Opposite signs cannot overflow, so the bottom and the top give a plain
    // -1.
    for (const Case& c : {Case{"one below the top, plus one", kMax - 1, 1, kMax},
                          Case{"the top twice", kMax, kMax, kMax}, Case{"the bottom, less one", kMin, -1, kMin},
                          Case{"the bottom and the top", kMin, kMax, -1}, Case{"within the range", 5, -3, 2}}) {
        SCOPED_TRACE(c.what);
        deliver(
            mw::encode(app::MSG_MS2C_PIECE_HERO_DATA, mw::MS2C_FragmentData{{{100002, c.first}, {100002, c.second}}}));
        // Each data message replaces the list, so the sum of one case does not carry over into the
        // next.
        EXPECT_EQ(heroes().getCountOfFragments(100002), c.sum);
    }
}

// A skill level-up reply on a hero whose level the server gave at the int range's top keeps it
// there.
TEST_F(HeroMessages, ASkillLevelUpAtTheTopOfTheRangeStaysThere) {
    // The wire field has 64 bits and the hero's skill level is an int, so the value is held at
    // 2147483647 instead of being cut to its low bits, which would give -1.
    deliver(mw::encode(app::MSG_MS2C_BACKPACK,
                       mw::MS2C_HeroList{{w("{A1}", 100002, std::numeric_limits<int64_t>::max())}}));
    app::hero* h = heroes().getHero("{A1}");
    ASSERT_NE(h, nullptr);
    const int top = h->getSkillLv();
    ASSERT_EQ(top, std::numeric_limits<int>::max()) << "the list's value, held at the int range";
    deliver(mw::encode(app::MSG_MS2C_HERO_UPGRADE_SKILL_RE, mw::MS2C_HeroGuidValue{app::eHUE_Success, "{A1}", 1}));
    // One more would overflow the int, which is undefined for signed numbers. The level stays put,
    // but the reply still counts as a success and fires its event.
    EXPECT_EQ(h->getSkillLv(), top);
    EXPECT_EQ(count("model_heroManager_skill"), 1u);
}

TEST_F(HeroMessages, MergeAndSplitFailuresAreOnlyLogged) {
    engine::LogCapture log(engine::LogLevel::Verbose);
    // The player sees no toast for these two, unlike a failed conversion to soul, which does show
    // one. Only the log has the description of the code.
    deliver(mw::encode(app::MSG_MS2C_PIECE_HERO_MERGE_RE, mw::MS2C_PieceMerge{app::ePH_HadHero}));
    deliver(mw::encode(app::MSG_MS2C_PIECE_HERO_SPLIT_RE, mw::MS2C_PieceResult{app::ePH_SplitTargetLock}));
    EXPECT_TRUE(toasts().empty());
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(log.count("已拥有该英雄"), 1u);
    EXPECT_EQ(log.count("英雄已锁定，无法分解"), 1u);
    deliver(withSentinel(app::MSG_MS2C_PIECE_HERO_MERGE_RE, mw::MS2C_PieceMerge{app::ePH_Success, 100002}));
    deliver(withSentinel(app::MSG_MS2C_PIECE_HERO_SPLIT_RE, mw::MS2C_PieceResult{app::ePH_Success}));
    deliver(withSentinel(app::MSG_MS2C_PIECE_TO_SOUL_RE, mw::MS2C_PieceResult{app::ePH_Success}));
    // The netMsg event is what shows success here, as this fixture does not listen to the
    // manager's own events for merging, splitting or conversion.
    EXPECT_EQ(count(net(app::MSG_MS2C_PIECE_HERO_MERGE_RE)), 1u);
    EXPECT_EQ(count(net(app::MSG_MS2C_PIECE_HERO_SPLIT_RE)), 1u);
    EXPECT_EQ(count(net(app::MSG_MS2C_PIECE_TO_SOUL_RE)), 1u);
}

TEST_F(HeroMessages, TheHeroFamilyIsRegisteredOnceAndAHeroLockIsOnlyLogged) {
    EXPECT_TRUE(app::Msg_Logic().find(app::MSG_MS2C_BACKPACK));
    EXPECT_TRUE(app::Msg_Logic().find(app::MSG_MS2C_HERO_LOCK));
    EXPECT_TRUE(app::Msg_Logic().find(app::MSG_MS2C_HIRESYS_INFO));
    engine::LogCapture log(engine::LogLevel::Verbose);
    // The message has no fields at all, and the handler still has to log its name.
    deliver(engine::CSendMsg(app::MSG_MS2C_HERO_LOCK));
    EXPECT_GE(log.count("MSG_MS2C_HERO_LOCK"), 1u);
}

} // namespace
