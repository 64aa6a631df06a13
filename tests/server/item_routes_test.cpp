// The development server's items: the use rules family by family, the sale, the capacity purchase
// and the equipment operations' costs; each refusal changes nothing; what goes out and in which
// order over a bare connection; and an older state file's items folded into the one store.
#include "tests/server/ModeServerFixture.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/net/EquipMsgs.h"
#include "app/net/ItemMsgs.h"
#include "app/net/RoleMsgs.h"
#include "app/public/global_def.h"
#include "app/public/info_code.h"
#include "app/public/itemsCfg.h"
#include "build_paths.h"
#include "server/EquipRoutes.h"
#include "server/HeroRoutes.h"
#include "server/HeroTables.h"
#include "server/ItemRoutes.h"
#include "server/ItemStore.h"
#include "server/ServerTables.h"
#include "support/EngineFixture.h"

namespace {

using namespace servertest;
using devserver::Role;

// A role with the given items and room for `room` more pieces of equipment.
Role holding(std::map<int64_t, int64_t> items, int64_t room = 5) {
    // Gold and yuanbao are plentiful and no equipment is held, so a refusal comes from the items,
    // the count or the room under test and not from money.
    Role r;
    r.created = true;
    r.items = std::move(items);
    r.equCaps = room;
    r.gold = 100000;
    r.yuanBao = 1000;
    return r;
}

// One row of the use table. heldAfter is a partial list: an id missing from it is not checked, so
// an empty map on a successful row says nothing about what is left.
struct UseCase {
    const char* what;
    std::map<int64_t, int64_t> held;
    int64_t item, count;
    int64_t room;
    int64_t refusal;                      // 0: it stands
    std::map<int64_t, int64_t> heldAfter; // on success
    bool notice;                          // a gain notice is sent
};

// The gain notice among the pushes, or none.
std::optional<mw::MS2C_GetNotice> noticeOf(const std::vector<engine::CSendMsg>& pushes) {
    // Each outgoing message is turned into an incoming one and decoded as a receiver would do it.
    // A notice that does not read whole is passed over, so it counts as no notice.
    for (const engine::CSendMsg& m : pushes)
        if (m.GetType() == app::MSG_MS2C_GET_NOTICE) {
            engine::CRecvMsg in = engine::CRecvMsg::fromSend(m);
            mw::MS2C_GetNotice n;
            if (mw::readWhole(in, n))
                return n;
        }
    return std::nullopt;
}

} // namespace

TEST(ItemRules, EachUseFamilyChecksAndGrantsByItsRule) {
    app::loadCatalogues();
    const devserver::ItemTables& t = devserver::shippedItemTables();
    ASSERT_FALSE(t.drops.empty());
    // The rows come in contrasts. Three keys with two boxes are refused although the keys suffice,
    // because each use takes one of both. 31 pieces are refused although 40 are held. With no
    // room, three kinds of box or pack are refused but the keyed box 81001 stands. A count of 0 is
    // accepted and answered with an empty notice, while -1 is refused.
    const std::vector<UseCase> cases = {
        {"3 gold boxes with 3 keys", {{81003, 3}, {81013, 3}}, 81003, 3, 5, 0, {}, true},
        {"3 keys with 2 boxes", {{81003, 2}, {81013, 3}}, 81013, 3, 5, app::eIE_NotEnough, {}, false},
        {"a key with its box", {{81002, 1}, {81012, 2}}, 81012, 1, 5, 0, {{81012, 1}}, true},
        {"more than held", {{40001, 1}}, 40001, 2, 5, app::eIE_NotEnough, {}, false},
        {"more than 30", {{20001, 40}}, 20001, 31, 5, app::eIE_TooMuch, {}, false},
        {"an item without a rule", {{10010, 2}}, 10010, 1, 5, app::eIE_CantUse, {}, false},
        {"a box needing room with the bag full", {{40001, 1}}, 40001, 1, 0, app::eDC_NotEnougthEquipSpace, {}, false},
        {"a pack needing room with the bag full", {{70005, 1}}, 70005, 1, 0, app::eDC_NotEnougthEquipSpace, {}, false},
        {"an artefact box needing room", {{81005, 1}}, 81005, 1, 0, app::eDC_NotEnougthEquipSpace, {}, false},
        {"a keyed box needs no room", {{81001, 1}, {81011, 1}}, 81001, 1, 0, 0, {}, true},
        {"a usable item granting nothing", {{20003, 2}}, 20003, 2, 5, 0, {}, false},
        {"an item with an empty notice", {{50004, 1}}, 50004, 1, 5, 0, {}, true},
        {"a count of 0 rolls nothing", {{81003, 1}, {81013, 1}}, 81003, 0, 5, 0, {{81003, 1}, {81013, 1}}, true},
        {"a count below 0", {{81003, 1}}, 81003, -1, 5, app::eIE_NotSenderror, {}, false},
    };
    // One generator serves all rows. The checks look at refusals, counts and the presence of a
    // notice, so adding or moving a row does not upset the others through different rolls.
    std::mt19937_64 random(5);
    for (const UseCase& c : cases) {
        SCOPED_TRACE(c.what);
        Role r = holding(c.held, c.room);
        // useItem changes the role in place, so the copy is what a refused use is compared with.
        const Role before = r;
        const devserver::ItemOutcome o = devserver::useItem(r, c.item, c.count, t, random);
        EXPECT_EQ(o.refusal, c.refusal);
        if (c.refusal) {
            EXPECT_EQ(r.items, before.items) << "nothing removed";
            EXPECT_TRUE(o.pushes.empty());
            continue;
        }
        for (const auto& [id, n] : c.heldAfter)
            EXPECT_EQ(devserver::heldItems(r, id), n) << id;
        const std::optional<mw::MS2C_GetNotice> notice = noticeOf(o.pushes);
        EXPECT_EQ(notice.has_value(), c.notice);
        // EXPECT_EQ above does not stop the test, so the notice is tested again before it is
        // dereferenced.
        if (c.count == 0 && notice) {
            EXPECT_TRUE(notice->entries.empty()) << "an empty notice";
        }
    }
}

// Follows one use of three boxes through its whole push list, whose length is tied to the notice:
// two removals, three entries and the notice make 2 + 3 + 1 = 6 pushes.
TEST(ItemRules, BoxAndKeyGoOneEachAndRollIndependently) {
    app::loadCatalogues();
    std::mt19937_64 random(9);
    Role r = holding({{81003, 3}, {81013, 3}});
    const devserver::ItemOutcome o = devserver::useItem(r, 81003, 3, devserver::shippedItemTables(), random);
    ASSERT_EQ(o.refusal, 0);
    EXPECT_EQ(devserver::heldItems(r, 81003), 0);
    EXPECT_EQ(devserver::heldItems(r, 81013), 0);
    // the two removals, then one push per gained entry, then the one notice
    ASSERT_GE(o.pushes.size(), 3u);
    EXPECT_EQ(o.pushes[0].GetType(), app::MSG_MS2C_ITEMS_DEL);
    EXPECT_EQ(o.pushes[1].GetType(), app::MSG_MS2C_ITEMS_DEL);
    EXPECT_EQ(o.pushes.back().GetType(), app::MSG_MS2C_GET_NOTICE);
    const std::optional<mw::MS2C_GetNotice> notice = noticeOf(o.pushes);
    ASSERT_TRUE(notice);
    EXPECT_EQ(o.pushes.size(), 2 + notice->entries.size() + 1) << "each entry granted by its own push";
    // each of the three rolls of the gold box's table gives one entry
    EXPECT_EQ(notice->entries.size(), 3u);
    // A counterpart to the rolled box: two uses of this item give one entry of 2000, not two
    // entries of 1000, and the role's jianghun rises by the same amount from 0.
    Role soul = holding({{50002, 2}});
    const devserver::ItemOutcome s = devserver::useItem(soul, 50002, 2, devserver::shippedItemTables(), random);
    ASSERT_TRUE(noticeOf(s.pushes));
    EXPECT_EQ(noticeOf(s.pushes)->entries, (std::vector<mw::GainWire>{{app::eDT_JiangHun, 0, 0, 2000}}));
    EXPECT_EQ(soul.jianghun, 2000);
}

// The limited market's recruit orders: each use grants one hero of the star and faction its goods
// row names, with the hero's push and the gain notice; types the role lacks first, never a type
// twice in one use, and none outside the atlas.
TEST(ItemRules, ARecruitOrderGrantsAHeroOfItsGoodsRowsStarAndFaction) {
    app::loadCatalogues();
    const devserver::HeroTables& heroes = devserver::shippedHeroTables();
    // The expected star and faction are read from the client's own goods file, so the server's
    // rule is checked against the text a player sees and not against its own tables.
    std::ifstream in(std::string(CLIENT_APP_SOURCES) + "/../bundle/src/public/XianGouConfig.json");
    const nlohmann::json goods = nlohmann::json::parse(in);
    const std::map<std::string, int64_t> factions = {{"魏", 1}, {"蜀", 2}, {"吴", 3}, {"群", 4}};
    std::mt19937_64 random(11);
    size_t orders = 0;
    for (const nlohmann::json& row : goods) {
        const int64_t item = row["package"][0]["obj_id"];
        if (item < 30001 || item > 30007)
            continue;
        ++orders;
        SCOPED_TRACE(item);
        const std::string told = row["subscription"];
        // Blue in the text means star 3, and anything else is taken as 4. The assertion on purple
        // further down keeps a text with neither colour from passing as a 4.
        const int64_t star = told.find("蓝色") != std::string::npos ? 3 : 4;
        int64_t country = 0;
        // The faction's character must follow the colour word directly, so "蓝色魏" gives star 3 and
        // country 1. Searching for the character alone could match it elsewhere in the text.
        for (const auto& [name, id] : factions)
            if (told.find("色" + name) != std::string::npos)
                country = id;
        ASSERT_NE(country, 0) << told;
        ASSERT_TRUE(star == 3 || told.find("紫色") != std::string::npos) << told;

        Role r = holding({{item, 3}});
        // Two of the three orders are used in one call, which is what lets the checks below see
        // that one use never repeats a type.
        const devserver::ItemOutcome o = devserver::useItem(r, item, 2, devserver::shippedItemTables(), random, 500);
        ASSERT_EQ(o.refusal, 0);
        EXPECT_EQ(devserver::heldItems(r, item), 1);
        ASSERT_EQ(r.holdings.heroes.size(), 2u) << "two types the role lacked";
        EXPECT_NE(r.holdings.heroes[0].templateId % 1000, r.holdings.heroes[1].templateId % 1000);
        const std::optional<mw::MS2C_GetNotice> notice = noticeOf(o.pushes);
        ASSERT_TRUE(notice);
        ASSERT_EQ(notice->entries.size(), 2u);
        // Heroes and notice entries are compared by the same index, so the notice must name the
        // heroes in the order the role received them.
        for (size_t k = 0; k < 2; ++k) {
            const devserver::ServerHero& h = r.holdings.heroes[k];
            const devserver::HeroTemplate* t = heroes.hero(h.templateId);
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->star, star);
            EXPECT_EQ(t->country, country);
            EXPECT_EQ(devserver::heroStage(h.templateId), 0) << "an unawakened template";
            EXPECT_LT(h.templateId, 100399) << "within the atlas";
            EXPECT_EQ(notice->entries[k], (mw::GainWire{app::eDT_Card, h.templateId, 0, 1}));
        }
        // Counts the hero pushes wherever they stand in the list; their place among the others is
        // not checked here.
        size_t added = 0;
        for (const engine::CSendMsg& m : o.pushes)
            added += m.GetType() == app::MSG_MS2C_ADD_HERO;
        EXPECT_EQ(added, 2u);
    }
    // Without this count the loop would pass with nothing tested if the goods file had no row in
    // the item range.
    EXPECT_EQ(orders, 7u);

    // A role holding every type of the pool gets its fragments, noticed as such.
    Role full = holding({{30001, 1}});
    // grantHero appends its pushes to a list; the ones from this setup are of no interest.
    std::vector<engine::CSendMsg> ignored;
    for (const devserver::HeroTemplate* t : devserver::atlasTemplates(heroes, {3}))
        if (t->country == 1) {
            ASSERT_TRUE(devserver::grantHero(full, t->id, 0, heroes, ignored));
        }
    // Taken after the role has the whole pool, so an unchanged size shows that the next order
    // added no second copy of a hero.
    const size_t held = full.holdings.heroes.size();
    const devserver::ItemOutcome o = devserver::useItem(full, 30001, 1, devserver::shippedItemTables(), random);
    ASSERT_EQ(o.refusal, 0);
    EXPECT_EQ(full.holdings.heroes.size(), held);
    ASSERT_TRUE(noticeOf(o.pushes));
    ASSERT_EQ(noticeOf(o.pushes)->entries.size(), 1u);
    EXPECT_EQ(noticeOf(o.pushes)->entries[0].type_, app::eDT_CardPiece);
}

// The sale rows share one stock of three 10001 and five 10004. Then the purchases run on a single
// role, each step building on what the last one left.
TEST(ItemRules, SaleAndCapacityPurchase) {
    app::loadCatalogues();
    const devserver::ItemTables& t = devserver::shippedItemTables();
    struct SaleCase {
        const char* what;
        std::vector<mw::IdCount> sold;
        int64_t refusal, silver;
    };
    // Two books at 2000 each give 4000. The last row puts a sellable kind before one without a
    // price: the whole list must be checked before anything is removed, or the first book would be
    // gone when the refusal comes.
    for (const SaleCase& c : std::vector<SaleCase>{
             {"two skill books", {{10001, 2}}, 0, 4000},
             {"an item without a price", {{10004, 1}}, app::eIE_CantSell, 0},
             {"more than held", {{10001, 4}}, app::eIE_NotEnough, 0},
             {"a quantity of 0", {{10001, 0}}, app::eIE_NotSenderror, 0},
             {"a bad kind after a good one changes nothing", {{10001, 1}, {10004, 1}}, app::eIE_CantSell, 0},
         }) {
        SCOPED_TRACE(c.what);
        Role r = holding({{10001, 3}, {10004, 5}});
        const Role before = r;
        const devserver::ItemOutcome o = devserver::sellItems(r, c.sold, t);
        EXPECT_EQ(o.refusal, c.refusal);
        // Holds for refusals too: their silver is 0, so the gold must be as before.
        EXPECT_EQ(r.gold, before.gold + c.silver);
        if (c.refusal) {
            EXPECT_EQ(r.items, before.items);
            continue;
        }
        ASSERT_EQ(o.pushes.size(), 2u);
        EXPECT_EQ(o.pushes[0].GetType(), app::MSG_MS2C_ITEMS_DEL) << "the removal, then the silver";
        EXPECT_EQ(o.pushes[1].GetType(), app::MSG_MS2C_ROLE_UPDATA_GOLD);
    }

    // A purchase costs 100 yuanbao and adds 10 places. From 50 places and 250 yuanbao the first
    // leaves 60 and 150, the second 70 and 50, and the third is refused because 50 does not pay
    // for it.
    Role r = holding({});
    r.equCaps = 50;
    r.yuanBao = 250;
    EXPECT_EQ(devserver::buyGoods(r, 4, t).refusal, app::eBGS_None);
    EXPECT_EQ(devserver::buyGoods(r, 5, t).refusal, 0);
    EXPECT_EQ((std::array{r.equCaps, r.yuanBao, r.equipCapsBought}), (std::array<int64_t, 3>{60, 150, 1}));
    EXPECT_EQ(devserver::buyGoods(r, 5, t).refusal, 0);
    EXPECT_EQ(devserver::buyGoods(r, 5, t).refusal, app::eBGS_NotEnougthYuanBao);
    // With ample yuanbao, the purchase limit is the one reason left for a refusal. Places stay at
    // the 70 reached by the two purchases that stood.
    r.yuanBao = 100000;
    r.equipCapsBought = t.equipBagPurchases.at(0);
    EXPECT_EQ(devserver::buyGoods(r, 5, t).refusal, app::eBGS_FullMAX);
    EXPECT_EQ(r.equCaps, 70) << "a refusal changes nothing";

    // Ten more friend places at a time, up to the most a list has.
    r.friendsCaps = devserver::kFriendCapsMax - devserver::kFriendCapsStep;
    EXPECT_EQ(devserver::buyGoods(r, app::msgwire::kBuyFriendCapacity, t).refusal, 0);
    EXPECT_EQ(r.friendsCaps, devserver::kFriendCapsMax);
    // Read after the purchase that stood, so the comparison below shows the refused one took no
    // yuanbao.
    const int64_t yuanBao = r.yuanBao;
    EXPECT_EQ(devserver::buyGoods(r, app::msgwire::kBuyFriendCapacity, t).refusal, app::eBGS_FullMAX);
    EXPECT_EQ((std::array{r.friendsCaps, r.yuanBao}), (std::array{devserver::kFriendCapsMax, yuanBao}));
}

namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own. The server, its
// accounts and the peers come from ModeServer.
class ItemRoutes : public ModeServer {};

// One piece of the given template with deputy attributes (0, 35, 0, 20, 12).
void onePiece(Role& r, int64_t tpl) {
    devserver::ServerEquip e;
    e.guid = "{E0000000-0000-4000-8000-000000000001}";
    e.id = tpl;
    e.off = {0, 35, 0, 20, 12};
    r.equipment.pieces.push_back(e);
    r.level = 12;
    r.gold = 50000;
    r.yuanBao = 30;
    r.items = {{app::eSTID_Euip_SS, 25}, {app::eSTID_Euip_US, 3}, {81003, 2}, {81013, 1}};
    r.equCaps = 20;
}

} // namespace

// Over a bare connection: a refused use is an error notice and nothing else; a sale's pushes; the
// purchase's reply before its pushes.
TEST_F(ItemRoutes, RefusalsAreErrorNoticesAndRepliesComeBeforeTheirPushes) {
    const std::string user = account([](Role& r) { onePiece(r, 10011); });
    Peer& p = online(user);
    p.send(app::MSG_C2MS_ITEMS_GET, mw::NoFields{});
    const mw::MS2C_ItemsData list = p.reply<mw::MS2C_ItemsData>(app::MSG_MS2C_ITEMS_DATA);
    // Gathered into a map so that the order of the entries on the wire does not matter to the
    // comparison.
    std::map<int64_t, int64_t> listed;
    for (const mw::IdCount& e : list.items)
        listed[e.id] = e.count;
    EXPECT_EQ(listed, role(user).items) << "the item list is the role's store";
    // A mark limits since() to what arrives after it, which keeps the item list above out of the
    // order checks.
    size_t mark = p.mark();
    p.send(app::MSG_C2MS_ITEMS_USE, mw::C2MS_ItemsUse{81013, 2}); // 1 key held
    EXPECT_EQ(p.reply<mw::ResultReply>(app::MSG_MS2C_ERROR_INFO).result, app::eIE_NotEnough);
    // That no removal was sent can be judged only once the server is done with the request, so the
    // count comes after the barrier.
    p.barrier();
    EXPECT_EQ(p.since(mark).front(), app::MSG_MS2C_ERROR_INFO);
    EXPECT_EQ(p.count(app::MSG_MS2C_ITEMS_DEL), 0u);

    mark = p.mark();
    p.send(app::MSG_C2MS_ITEMS_USE, mw::C2MS_ItemsUse{81013, 1});
    // The notice is the last push of a use, so once it is here the removals before it are too. The
    // use starts from the key, yet takes one of each: two boxes and one key become one and none.
    ASSERT_TRUE(p.wait(app::MSG_MS2C_GET_NOTICE));
    const std::vector<engine::MsgId> ids = p.since(mark);
    ASSERT_GE(ids.size(), 3u);
    EXPECT_EQ(ids[0], app::MSG_MS2C_ITEMS_DEL);
    EXPECT_EQ(ids[1], app::MSG_MS2C_ITEMS_DEL);
    EXPECT_EQ(ids.back(), app::MSG_MS2C_GET_NOTICE);
    EXPECT_EQ(devserver::heldItems(role(user), 81003), 1);
    EXPECT_EQ(devserver::heldItems(role(user), 81013), 0);

    // Sets the stored role directly: 150 yuanbao pay for one purchase at 100 and leave 50, too
    // little for the second.
    login->accounts().updateRole(user, [](Role& r) { r.yuanBao = 150; });
    mark = p.mark();
    p.send(app::MSG_C2MS_BUY_GOODS, mw::C2MS_BuyGoods{5});
    ASSERT_TRUE(p.wait(app::MSG_MS2C_ROLE_UPDATA_EQUIP_LIMIT));
    // The whole list is compared, so an extra push or another order fails as well as a missing
    // one.
    EXPECT_EQ(p.since(mark), (std::vector<engine::MsgId>{app::MSG_MS2C_BUY_GOODS, app::MSG_MS2C_ROLE_UPDATA_YUANBAO,
                                                         app::MSG_MS2C_ROLE_UPDATA_EQUIP_LIMIT}));
    EXPECT_EQ(p.reply<mw::ResultReply>(app::MSG_MS2C_BUY_GOODS).result, app::eBGS_Success);
    EXPECT_EQ(role(user).equCaps, 30);
    p.send(app::MSG_C2MS_BUY_GOODS, mw::C2MS_BuyGoods{5});
    // The 2 asks for the second reply of this type, as the first is already in the peer's record.
    EXPECT_EQ(p.reply<mw::ResultReply>(app::MSG_MS2C_BUY_GOODS, 2).result, app::eBGS_NotEnougthYuanBao)
        << "50 yuanbao left";
    EXPECT_EQ(role(user).equCaps, 30);
}

// The item routes roll the drop tables the start loaded from its data folder: a gold box rolls
// the copy's own table, not the shipped one.
TEST_F(ItemRoutes, ABoxRollsTheDropTableOfTheDataFolderTheStartLoaded) {
    // The whole data folder is copied because the loader reads its other tables from there too;
    // then one file is replaced.
    testsupport::TempDir data;
    for (const auto& entry : std::filesystem::directory_iterator(devserver::shippedTablePaths().dataDir))
        std::filesystem::copy_file(entry.path(), data.file(entry.path().filename().string()));
    // One roll with one possible drop leaves nothing to chance: the box must give seven of item
    // 90002, whatever the generator draws.
    std::ofstream(data.file("ItemDrops.json"))
        << R"([{"id": 35603, "rolls": [{"weight": 1, "drop": [["item", 90002, 0, 7]]}]}])";
    // The server gets a bare pointer into these tables, so this local must outlive its run.
    const std::unique_ptr<const devserver::ServerTables> tables =
        devserver::loadServerTables({devserver::shippedHeroTable(), data.path()});
    ASSERT_TRUE(tables);
    // The tables are switched while the server is down, so that the new start is the one that
    // takes them up.
    stop();
    itemTables = &tables->items;
    start();
    const std::string user = account([](Role& r) { r.items = {{81003, 1}, {81013, 1}}; });
    Peer& p = online(user);
    p.send(app::MSG_C2MS_ITEMS_USE, mw::C2MS_ItemsUse{81003, 1});
    const mw::MS2C_GetNotice notice = p.reply<mw::MS2C_GetNotice>(app::MSG_MS2C_GET_NOTICE);
    EXPECT_EQ(notice.entries, (std::vector<mw::GainWire>{{app::eDT_Item, 90002, 0, 7}}));
    EXPECT_EQ(devserver::heldItems(role(user), 90002), 7);
    stop(); // before the tables go
}

// The equipment operations take what they cost: stones from the store, silver or yuanbao from
// the role; the wash locks shown rows; a refusal takes nothing.
TEST_F(ItemRoutes, EquipmentOperationsTakeTheirCosts) {
    // The operations run in sequence on one piece, and each check relies on the stones, silver and
    // yuanbao left by the steps before. The reply numbers 2, 3 and 4 count earlier replies of the
    // same type, so a step put in between shifts them.
    const std::string guid = "{E0000000-0000-4000-8000-000000000001}";
    const std::string user = account([](Role& r) { onePiece(r, 10011); });
    Peer& p = online(user);
    const devserver::EquipTemplate* tpl = devserver::shippedEquipTables().equip(10011);
    ASSERT_NE(tpl, nullptr);

    // strengthen from level 0: 20 stones and the template's price, whatever the outcome
    p.send(app::MSG_C2MS_EQUIPS_STRENGTHEN, mw::C2MS_EquipGuid{guid});
    EXPECT_EQ(p.reply<mw::MS2C_EquipStrengthen>(app::MSG_MS2C_EQUIPS_STRENGTHEN).result, app::eEquip_Succed);
    EXPECT_EQ(devserver::heldItems(role(user), app::eSTID_Euip_SS), 5);
    EXPECT_EQ(role(user).gold, 50000 - tpl->strengthen_price);
    // the next step needs more stones than are left: refused, nothing taken
    const int64_t gold = role(user).gold;
    p.send(app::MSG_C2MS_EQUIPS_STRENGTHEN, mw::C2MS_EquipGuid{guid});
    EXPECT_EQ(p.reply<mw::MS2C_EquipStrengthen>(app::MSG_MS2C_EQUIPS_STRENGTHEN, 2).result, app::eEquip_NoItem)
        << "5 stones left, 20 or 50 needed";
    EXPECT_EQ(role(user).gold, gold);
    EXPECT_EQ(devserver::heldItems(role(user), app::eSTID_Euip_SS), 5);

    // the advanced wash with the second shown row locked keeps 20 and costs 20 yuanbao
    const size_t updates = p.count(app::MSG_MS2C_EQUIPS_UPDATE);
    const size_t mark = p.mark();
    // Locks count the shown rows from 1, and attributes at 0 are not shown. In (0, 35, 0, 20, 12)
    // row 1 is 35 and row 2 is 20, which is index 3 of off. The cost takes the 30 yuanbao to 10.
    p.send(app::MSG_C2MS_EQUIPS_WASH, mw::C2MS_EquipWash{guid, 1, {2}});
    EXPECT_EQ(p.reply<mw::MS2C_EquipResult>(app::MSG_MS2C_EQUIPS_WASH).result, app::eEquip_Succed);
    EXPECT_EQ(role(user).equipment.pieces[0].off[3], 20) << "row 2 of (0, 35, 0, 20, 12) is attribute 4";
    EXPECT_EQ(role(user).equipment.pieces[0].off[0], 0) << "an attribute the piece lacks stays 0";
    EXPECT_EQ(role(user).yuanBao, 10);
    const std::vector<engine::MsgId> ids = p.since(mark);
    EXPECT_EQ(ids.front(), app::MSG_MS2C_EQUIPS_UPDATE) << "the update push before the reply";
    EXPECT_EQ(p.count(app::MSG_MS2C_EQUIPS_UPDATE), updates + 1);
    // again: 20 yuanbao, 10 held
    p.send(app::MSG_C2MS_EQUIPS_WASH, mw::C2MS_EquipWash{guid, 1, {2}});
    EXPECT_EQ(p.reply<mw::MS2C_EquipResult>(app::MSG_MS2C_EQUIPS_WASH, 2).result, app::eEquip_NoEnoughYB);
    // the plain wash: the role's level × 1000 silver
    const int64_t before = role(user).gold;
    p.send(app::MSG_C2MS_EQUIPS_WASH, mw::C2MS_EquipWash{guid, 0, {}});
    EXPECT_EQ(p.reply<mw::MS2C_EquipResult>(app::MSG_MS2C_EQUIPS_WASH, 3).result, app::eEquip_Succed);
    EXPECT_EQ(role(user).gold, before - 12 * 1000);
    // a lock outside 1 to 5 is refused
    p.send(app::MSG_C2MS_EQUIPS_WASH, mw::C2MS_EquipWash{guid, 0, {6}});
    EXPECT_EQ(p.reply<mw::MS2C_EquipResult>(app::MSG_MS2C_EQUIPS_WASH, 4).result, app::eEquip_LockIdxErr);

    // the swap: the template's level × 10000 silver
    const int64_t beforeSwap = role(user).gold;
    p.send(app::MSG_C2MS_EQUIPS_SWAP, mw::C2MS_EquipGuid{guid});
    EXPECT_EQ(p.reply<mw::MS2C_EquipResult>(app::MSG_MS2C_EQUIPS_SWAP).result, app::eEquip_Succed);
    EXPECT_EQ(role(user).gold, beforeSwap - tpl->lv * 10000);

    // the rank-up: the template's stones (none for this one) and its level × 10000 silver; without
    // the silver it is refused and the piece keeps its template
    login->accounts().updateRole(user, [](Role& r) { r.gold = 9999; });
    p.send(app::MSG_C2MS_EQUIPS_UPGRADE, mw::C2MS_EquipGuid{guid});
    EXPECT_EQ(p.reply<mw::MS2C_EquipResult>(app::MSG_MS2C_EQUIPS_UPGRADE).result, app::eEquip_NoGlod);
    EXPECT_EQ(role(user).equipment.pieces[0].id, 10011);
    login->accounts().updateRole(user, [](Role& r) { r.gold = 10000; });
    p.send(app::MSG_C2MS_EQUIPS_UPGRADE, mw::C2MS_EquipGuid{guid});
    EXPECT_EQ(p.reply<mw::MS2C_EquipResult>(app::MSG_MS2C_EQUIPS_UPGRADE, 2).result, app::eEquip_Succed);
    EXPECT_EQ(role(user).gold, 0);
    // The piece now has another template of the same type. tpl still points at the one it had
    // before, whose stone count is what the rank-up takes.
    EXPECT_EQ(devserver::shippedEquipTables().equip(role(user).equipment.pieces[0].id)->type, tpl->type);
    EXPECT_EQ(devserver::heldItems(role(user), app::eSTID_Euip_US), 3 - tpl->up_stairs_item_num);
}

// An older server's file kept the items with the idle battle and the arena tokens apart: both
// load into the one store.
TEST(ItemStateFile, AnOlderFilesItemsFoldIntoTheStore) {
    testsupport::TempDir tmp;
    const std::string path = tmp.path() + "/state.json";
    devserver::Accounts a(path);
    ASSERT_EQ(a.registerAccount("old", "pw"), engine::eLET_LoginNoError);
    int result = 0;
    const std::string user = *a.checkPassword("old", "pw", result);
    Role r;
    r.created = true;
    r.name = "老角色";
    a.setRole(user, r);
    // The file is read while the first store is still open, so setRole must have written it by the
    // time it returned.
    std::ifstream in(path);
    nlohmann::json j = nlohmann::json::parse(in);
    // Closed before the same path is opened for writing below.
    in.close();
    bool found = false;
    // Finds the role by two keys it holds, wherever it is nested in the file, and turns it into
    // the older form: no item store, item pairs under idle and a separate token count. It is a
    // std::function because a lambda held in auto cannot name itself in its own body.
    std::function<void(nlohmann::json&)> rewrite = [&](nlohmann::json& node) {
        if (node.is_object() && node.contains("idle") && node.contains("created")) {
            node.erase("items");
            node["idle"]["items"] = nlohmann::json::array({{10010, 2}, {10011, 1}});
            node["arenaTokens"] = 7;
            found = true;
            return;
        }
        // Objects and arrays are searched further; plain values end the descent.
        if (node.is_structured())
            for (auto& child : node)
                rewrite(child);
    };
    rewrite(j);
    // If no role matched, the file would be unchanged and the test would not be about an older
    // file at all.
    ASSERT_TRUE(found);
    // The temporary stream is flushed and closed at the end of the statement, before the second
    // store opens the file.
    std::ofstream(path) << j.dump();
    devserver::Accounts again(path);
    const Role loaded = again.find(user)->role;
    // The seven arena tokens come back as item 10004 beside the two idle kinds. The map is
    // compared whole, so a stray or doubled entry would fail.
    EXPECT_EQ(loaded.items, (std::map<int64_t, int64_t>{{10004, 7}, {10010, 2}, {10011, 1}}));
}
