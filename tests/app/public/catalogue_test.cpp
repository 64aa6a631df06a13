// The message and result-code catalogues: the numbering the game server shares, and the load
// errors that stop a catalogue whose numbering would disagree with it.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/public/catalogues.h"

using namespace app;

namespace {

// The first id of a family. Later entries of the same tile follow it one by one, so head plus
// offset gives the expected id of an entry.
MsgId head(MsgId segment, MsgId tile) {
    return MsgTypeMake(segment, tile, 0);
}

// Entries per tile as the game server numbers them, in tile order.
std::vector<size_t> familySizes(std::span<const MsgNamed> catalogue) {
    // An offset of 0 opens a new count: offsets 0, 1, 2, 0, 1 give the sizes 3 and 2. The first
    // entry must therefore have offset 0, since back() needs a count to exist.
    std::vector<size_t> sizes;
    for (const MsgNamed& n : catalogue) {
        if (n.offset == 0)
            sizes.push_back(0);
        ++sizes.back();
    }
    return sizes;
}

class Catalogue : public ::testing::Test {
protected:
    // Ids get their values while the catalogues load, so this has to run before a test body reads
    // them.
    void SetUp() override { loadCatalogues(); }
};

} // namespace

TEST_F(Catalogue, TilesTakeElevenToThirtySixInOrder) {
    // The order of this array is what is being tested: TILE_ROLE must be 11 + 0 and
    // TILE_INTERACT_MSG 11 + 25 = 36. A tile inserted in the middle would shift those after it and
    // disagree with the server.
    const MsgId tiles[] = {TILE_ROLE,        TILE_HERO,        TILE_TEAM,           TILE_WAR,          TILE_MISSION_MSG,
                           TILE_FRIENDS_MSG, TILE_ASSIST_MSG,  TILE_SHOP_MSG,       TILE_MAIL_MSG,     TILE_PIECE_MSG,
                           TILE_ITEMS_MSG,   TILE_GUILD_MSG,   TILE_GOODS_MSG,      TILE_CAMPAIGN_MSG, TILE_PVP_MSG,
                           TILE_VIP_MSG,     TILE_MAZE_MSG,    TILE_GUILD_MAZE_MSG, TILE_DHSHOP_MSG,   TILE_CHAT_MSG,
                           TILE_WAR_RANKING, TILE_HIRESYS_MSG, TILE_MAPWAR_MSG,     TILE_QIYU_MSG,     TILE_DRAW_MSG,
                           TILE_INTERACT_MSG};
    for (size_t i = 0; i < std::size(tiles); ++i)
        EXPECT_EQ(tiles[i], 11 + i) << "tile #" << i;
}

TEST_F(Catalogue, FamiliesAreNumberedFromTheirHeadsWithTheStatedSizes) {
    // One size per tile, in tile order. An entry added to or removed from a family moves the later
    // ids of that family, and its size here must change with it.
    const std::vector<size_t> requests = {18, 7, 4, 8,  3,  12, 1, 8, 5, 4, 3, 31, 10,
                                          8,  6, 2, 12, 14, 8,  6, 2, 4, 3, 5, 3,  2};
    const std::vector<size_t> replies = {40, 9, 4, 10, 4,  10, 2, 6, 4, 5, 4, 31, 15,
                                         7,  9, 4, 23, 27, 9,  6, 2, 4, 4, 5, 1,  3};
    struct Case {
        const char* what;
        std::span<const MsgNamed> catalogue;
        MsgId segment;
        const std::vector<size_t>& sizes;
        size_t total;
    };
    for (const Case& c : {Case{"requests", requestCatalogue(), SEGMENT_C2MS, requests, 189},
                          Case{"replies", replyCatalogue(), SEGMENT_MS2C, replies, 248}}) {
        SCOPED_TRACE(c.what);
        // Checked first and fatally, so a wrong total is reported before the comparisons that
        // depend on the content.
        ASSERT_EQ(c.catalogue.size(), c.total);
        EXPECT_EQ(familySizes(c.catalogue), c.sizes);
        // Starts one below the first tile because the first entry, having offset 0, raises it
        // before it is compared.
        MsgId expectedTile = TILE_ROLE - 1;
        for (const MsgNamed& n : c.catalogue) {
            if (n.offset == 0)
                ++expectedTile;
            ASSERT_EQ(n.tile, expectedTile) << n.name;
            // Ids run from the family's head without a gap; a skipped or doubled number shows at
            // the entry where it happens.
            EXPECT_EQ(n.id, head(c.segment, n.tile) + n.offset) << n.name;
        }
        // A family missing from the end would pass the loop but leave this value below the last
        // tile.
        EXPECT_EQ(expectedTile, TILE_INTERACT_MSG);
    }
}

TEST_F(Catalogue, NamedPositionsAndTheReplyDefinedTwice) {
    struct Case {
        MsgId id;
        MsgId expected;
        const char* what;
    };
    // The goods family holds the name that is defined twice, at offsets 11 and 13, so several
    // cases below count from its head.
    const MsgId goods = head(SEGMENT_MS2C, TILE_GOODS_MSG);
    for (const Case& c : {
             Case{MSG_C2MS_ROLE_CREATE_ROLE, head(SEGMENT_C2MS, TILE_ROLE), "request head"},
             Case{MSG_C2MS_ROLE_GET_RANDOM_NAME, head(SEGMENT_C2MS, TILE_ROLE) + 2, "random name"},
             Case{MSG_C2MS_GUILD_OPEN_CHAT, head(SEGMENT_C2MS, TILE_GUILD_MSG) + 30, "guild open chat"},
             Case{MSG_C2MS_INTERACT_DEL, head(SEGMENT_C2MS, TILE_INTERACT_MSG) + 1, "interact del"},
             Case{MSG_C2MS_HERO_UPGRADE_SKILL, head(SEGMENT_C2MS, TILE_HERO) + 4, "skill upgrade"},
             Case{MSG_MS2C_ERROR_INFO, head(SEGMENT_MS2C, TILE_ROLE) + 39, "largest offset"},
             Case{MSG_MS2C_DRAW_UPDATE, head(SEGMENT_MS2C, TILE_DRAW_MSG), "only entry of its family"},
             Case{MSG_MS2C_EQUIPS_STRENGTHEN, goods + 10, "before the nameless id"},
             Case{MSG_MS2C_EQUIPS_PIECT_UNITE_RE, goods + 12, "after the nameless id"},
             Case{MSG_MS2C_EQUIPS_UPGRADE, goods + 13, "the later of its two ids"},
             Case{MSG_MS2C_EQUIPS_RELIVE_RE, goods + 14, "family end"},
             Case{MSG_MS2C_INTERACT_DEL, head(SEGMENT_MS2C, TILE_INTERACT_MSG) + 2, "last reply"},
         })
        EXPECT_EQ(c.id, c.expected) << c.what;

    EXPECT_EQ(msgName(goods + 11), "") << "the first id of the name defined twice keeps no name";
    // The first definition must keep its place in the numbering. If its id were given back, offset
    // 12 and those after it would move down by one.
    EXPECT_TRUE(msg_check().count(goods + 11)) << "and stays taken";
    // Looking the name up gives the later definition, the same id its variable holds.
    EXPECT_EQ(msgIdByName("MSG_MS2C_EQUIPS_UPGRADE"), goods + 13);
    EXPECT_EQ(msgIdByName("MSG_C2MS_EQUIPS_FENJIE"), std::nullopt) << "names only old screens use get no id";
}

TEST_F(Catalogue, EveryIdIsDistinctAboveTheReservedValuesAndNamed) {
    // The tiles are recorded in the same set as the messages: 26 + 189 + 248 = 463, so no value
    // was taken twice.
    EXPECT_EQ(msg_check().size(), 463u) << "26 tiles, 189 requests, 248 reply definitions";
    EXPECT_EQ(last_msg_type(), MSG_MS2C_INTERACT_DEL);

    std::set<MsgId> ids;
    std::set<std::string_view> names;
    for (auto catalogue : {requestCatalogue(), replyCatalogue()})
        for (const MsgNamed& n : catalogue) {
            // 36 is the last tile's number, so a message id can never be mistaken for a tile.
            EXPECT_GT(n.id, 36u) << n.name;
            EXPECT_TRUE(ids.insert(n.id).second) << n.name;
            names.insert(n.name);
            // The entry at this id still carries its name in the catalogue, but lookup goes to the
            // later id in one direction and finds no name in the other, so the round trip is left
            // out.
            if (n.id != head(SEGMENT_MS2C, TILE_GOODS_MSG) + 11) {
                EXPECT_EQ(msgName(n.id), n.name);
                EXPECT_EQ(msgIdByName(n.name), n.id);
            }
        }
    // One name appears twice among the 248 replies, which leaves 247 different ones.
    EXPECT_EQ(names.size(), 189u + 247u);

    // The native module's ids: apart from each other, from the tiles and from every catalogue id.
    std::set<MsgId> native;
    // These ids are not made by the allocator, so nothing but this check shows that they stay
    // clear of it. A shared value would make msgName ambiguous.
    for (const NativeMsgName& n : nativeMsgNames()) {
        EXPECT_TRUE(native.insert(n.id).second) << n.name;
        EXPECT_FALSE(ids.count(n.id)) << n.name;
        EXPECT_FALSE(n.id >= TILE_ROLE && n.id <= TILE_INTERACT_MSG) << n.name;
        EXPECT_EQ(msgName(n.id), n.name);
    }
    EXPECT_EQ(native.size(), std::size(engine::kModuleMsgIds));
    // The two connection notices must lie at or below the allocator's start, so counting up from
    // there cannot reach them.
    for (MsgId notice : {eNetMsg_Connect, eNetMsg_Discon})
        EXPECT_LE(notice, MsgAllocator::kStart);
}

// The builder that loads the catalogue, fed lists that break the contract.
TEST(CatalogueBuilder, RepeatsAndMissingArgumentsStopLoadingWithTheirTexts) {
    // Definitions write their ids through pointers to these, so a value still 0 afterwards means
    // that its definition was not reached.
    MsgId first = 0, second = 0, after = 0;
    struct Case {
        const char* what;
        std::vector<MsgDefinition> list;
        std::string text;
        std::string where;
    };
    // A definition with neither segment, tile nor number takes the value after the last one. In
    // the last case MSG_A takes number 1 and MSG_B number 0, so the value after MSG_B is the one
    // MSG_A holds. A repeated head is reported by its three arguments, a repeated next value by
    // the value itself.
    const std::vector<Case> cases = {
        {"a head asked for twice",
         {{"MSG_A", &first, SEGMENT_C2MS, 11, 0}, {"MSG_B", &second, SEGMENT_C2MS, 11, 0}, {"MSG_C", &after}},
         "消息类型重复(3,11,0) ",
         "MSG_B"},
        {"a head without a number",
         {{"MSG_A", &first, SEGMENT_C2MS, 11, 0}, {"MSG_B", &second, SEGMENT_C2MS, 12, {}}, {"MSG_C", &after}},
         "_make_msg()，消息参数有空值！",
         "MSG_B"},
        {"a head without a tile",
         {{"MSG_A", &first, SEGMENT_C2MS, 11, 0}, {"MSG_B", &second, SEGMENT_MS2C, {}, 0}, {"MSG_C", &after}},
         "_make_msg()，消息参数有空值！",
         "MSG_B"},
        {"a next value that an earlier head took",
         {{"MSG_A", &first, SEGMENT_C2MS, 11, 1}, {"MSG_B", &second, SEGMENT_C2MS, 11, 0}, {"MSG_C", &after}},
         "消息类型重复(" + std::to_string(MsgTypeMake(SEGMENT_C2MS, 11, 1)) + ") ",
         "MSG_C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases point at the same three variables, so values left from the case before have to
        // be cleared.
        first = second = after = 0;
        // A fresh allocator for each case, since values taken in one would count as repeats in the
        // next.
        MsgAllocator allocator;
        try {
            defineMsgs(allocator, c.list);
            // Reached only when nothing was thrown, so a list that loads in silence fails the test
            // too.
            ADD_FAILURE() << "loading went on";
        } catch (const CatalogueError& e) {
            EXPECT_EQ(e.text(), c.text);
            EXPECT_EQ(e.where(), c.where);
            // rfind with position 0 matches only at the start, so what() may go on after the text.
            EXPECT_EQ(std::string(e.what()).rfind(c.text, 0), 0u) << "the error starts with its text";
        }
        // Definitions before the failing one keep their ids. The number is read from the list
        // because the last case starts at 1 and the others at 0.
        EXPECT_EQ(first, MsgTypeMake(SEGMENT_C2MS, 11, c.list[0].number.value()));
        EXPECT_EQ(after, 0u) << "nothing after the failing definition is defined";
        // MSG_C fails after two good heads, the other cases after one.
        EXPECT_EQ(allocator.check().size(), c.where == "MSG_C" ? 2u : 1u) << "the failing value is not recorded";
    }
}

TEST(CatalogueBuilder, TheNextValueIgnoresATileOrNumberPassedAlong) {
    MsgAllocator allocator;
    // A new allocator stands at 10, so its first next value is 11, the number of the first tile.
    EXPECT_EQ(allocator.last(), 10u);
    EXPECT_EQ(allocator.make(), 11u);
    // Without a segment this is a request for the next value, so 200 and 7 play no part and 12
    // follows 11.
    EXPECT_EQ(allocator.make({}, 200, 7), 12u);
    const MsgId headValue = allocator.make(SEGMENT_MS2C, 12, 0);
    EXPECT_EQ(allocator.make(), headValue + 1) << "a head becomes the last value";
}

// ---------------------------------------------------------------- result codes

TEST_F(Catalogue, ResultCodesAreClassTimesTenThousandPlusDetail) {
    EXPECT_EQ(SERROR_ROLE, 11);
    EXPECT_EQ(SERROR_MWSYS, 31);
    // One past the last class that has codes; it is a class itself but has no detail codes.
    EXPECT_EQ(INVALID_ERROR_TYPE, 32);
    // Class 11 with detail 1 gives 11 * 10000 + 1 = 110001, and class 19 with detail 60 gives
    // 190060. The pairs include last details of a class, which would move if one were added or
    // lost before them.
    for (auto [code, expected] : std::vector<std::pair<ResultCode, ResultCode>>{{eRI_Success, 110001},
                                                                                {eRI_Lingqu_Time_Out, 110018},
                                                                                {eHUE_LevelMax, 120003},
                                                                                {eGUILD_SendMail_False, 190060},
                                                                                {eIE_NoType, 220001},
                                                                                {eIE_InRaceTime, 220007},
                                                                                {eIE_NoErr, 270001},
                                                                                {eMW_NotEnoughtNum, 310006}})
        EXPECT_EQ(code, expected) << resultCodeName(code);

    // Classes and codes are recorded together: 22 + 239 = 261.
    EXPECT_EQ(info_check().size(), 261u) << "22 classes and 239 codes";
    EXPECT_EQ(last_info_code(), 310006);
    ASSERT_EQ(resultClasses().size(), 22u);
    ASSERT_EQ(resultCodes().size(), 239u);

    // Within every class the details run from 1 without a gap, with the stated counts.
    std::map<ResultCode, int> perClass;
    std::set<std::string_view> names;
    for (const InfoNamed& n : resultCodes()) {
        const ResultCode cls = n.code / 10000;
        // A class's counter starts at 0 when first looked up, so its first detail must be 1 and
        // each later one the next number. A gap or a repeat fails at the code concerned.
        EXPECT_EQ(n.code % 10000, ++perClass[cls]) << n.name;
        EXPECT_TRUE(names.insert(n.name).second) << n.name;
        EXPECT_EQ(resultCodeByName(n.name), n.code);
        EXPECT_EQ(resultCodeName(n.code), n.name);
    }
    std::vector<int> counts;
    for (auto [cls, count] : perClass)
        counts.push_back(count);
    // The map is ordered by class, so the counts stand for classes 11 to 31 and add up to 239.
    // There are 21 of them for 22 classes because a class without codes never enters the map.
    EXPECT_EQ(counts, (std::vector<int>{18, 13, 13, 6, 1, 5, 4, 8, 60, 23, 18, 7, 8, 4, 3, 7, 7, 12, 4, 12, 6}));

    // The login codes share the text table: none may equal a detail code.
    std::set<ResultCode> detailCodes;
    for (const InfoNamed& n : resultCodes())
        detailCodes.insert(n.code);
    // Login codes are found by name through the same lookup as the detail codes, so an equal
    // number would give two meanings to one text.
    for (const InfoNamed& n : loginResultCodes()) {
        EXPECT_FALSE(detailCodes.count(n.code)) << n.name;
        EXPECT_EQ(resultCodeByName(n.name), n.code);
    }
    EXPECT_EQ(loginResultCodes().size(), 16u);
}

TEST(ResultCodeBuilder, RepeatsAndMissingArgumentsStopLoadingWithTheirTexts) {
    ResultCode a = 0, b = 0, c = 0;
    struct Case {
        const char* what;
        std::vector<InfoDefinition> list;
        std::string text;
    };
    // As with the messages, the first definition is good, the second breaks the rule and the third
    // asks for the next value.
    const std::vector<Case> cases = {
        {"detail 1 of a class defined twice",
         {{"eA", &a, 11, 1}, {"eB", &b, 11, 1}, {"eC", &c}},
         "消息代码重复(11,1) "},
        {"a class without a detail", {{"eA", &a, 11, 1}, {"eB", &b, 12, {}}, {"eC", &c}}, "_make_info()，参数有空值！"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        a = b = c = 0;
        InfoAllocator allocator;
        try {
            defineInfos(allocator, k.list);
            ADD_FAILURE() << "loading went on";
        } catch (const CatalogueError& e) {
            EXPECT_EQ(e.text(), k.text);
            // In both cases the error names the definition that failed, not the one it collided
            // with.
            EXPECT_EQ(e.where(), "eB");
        }
        // The definition before the failure keeps its code: 11 * 10000 + 1.
        EXPECT_EQ(a, 110001);
        EXPECT_EQ(c, 0) << "nothing after the failing definition is defined";
    }
    InfoAllocator allocator;
    EXPECT_EQ(allocator.make(), 11);
    // The detail 5 has no class to belong to, so the call counts on from 11 to 12 as it would
    // without an argument.
    EXPECT_EQ(allocator.make({}, 5), 12) << "a detail without a class is ignored";
}
