// The equipment record's arithmetic, the manager's filters, fragments and merge tip, the player's
// wear rule and strongest free pieces, and the equipment list as the handler applies it.
#include "EquipFixture.h"

#include <cmath>
#include <functional>
#include <limits>

#include "app/models/player/model_player.h"

using namespace playertest;

namespace {

// Drives the equipment manager mostly as the server would: a test encodes a list, add, update or
// remove message, delivers it, and reads the result back through the manager's getters. A list
// replaces the whole state, while the other messages change single records found by GUID. Pieces
// count as worn through the team positions, which hold only GUIDs, so tests place those after
// delivering the list. Merge tips live in a separate tip manager whose state persists between
// steps and is reset by hand.
class Equipment : public EquipTest {};

TEST_F(Equipment, MainValueAndScoreFollowTheTemplateAndTheMainLevel) {
    // `offs` are the five secondary values and `mainScore` is the main value's share of `score`,
    // so each row separates the two parts.
    struct Case {
        int id;
        int64_t level;
        std::array<int64_t, 5> offs;
        int64_t mainAttr, mainScore, score;
    };
    // Level adds a tenth of the base value per step, and the result is cut: 60 at level 3 gives 60
    // * 1.3 = 78. Attack scores one to one, hit points a fifth (100 scores 20) and critical
    // nothing, so kCrit scores only its secondary 3 + 4 = 7. The first row adds 1 + 2 + 3 + 4 + 5
    // to 60 for 75.
    const std::vector<Case> cases = {
        {kWeapon60, 0, {1, 2, 3, 4, 5}, 60, 60, 75},
        {kWeapon60, 3, {}, 78, 78, 78},
        {kAtk45, 4, {}, 62, 62, 62},  // 1 + 0.4 is just below 1.4
        {kHp175, 4, {}, 244, 48, 48}, // 244.99...: 244, and 48.99... for the score
        {kHp100, 0, {}, 100, 20, 20},
        {kCrit, 2, {3, 0, 0, 0, 4}, 60, 0, 7},
    };
    for (const Case& c : cases) {
        app::equipment e(app::EquipParams{
            "{g}", c.id, int(c.level), 0, 0, c.offs[0], c.offs[1], c.offs[2], c.offs[3], c.offs[4], {}});
        SCOPED_TRACE(std::to_string(c.id) + " at " + std::to_string(c.level));
        EXPECT_EQ(e.getMainAttr(), c.mainAttr);
        EXPECT_EQ(e.getZhanDouLiMain(), c.mainScore);
        EXPECT_EQ(e.getZhanDouLi(), c.score);
    }
}

TEST_F(Equipment, ExtraAttributesTakeTheirCoefficientsAndSortHighestIdFirst) {
    // The message is written field by field to fix the wire order: piece count, then per piece a
    // GUID, nine integers and a counted list of id and float pairs, and last the fragment count.
    engine::CSendMsg m(app::MSG_MS2C_EQUIPS_LIST);
    m.WriteInt(2);
    for (const char* guid : {"{x}", "{y}"}) {
        m.WriteString(guid);
        for (int64_t v : {int64_t(kWeapon60), int64_t(0), int64_t(0), int64_t(0), int64_t(5), int64_t(9), int64_t(9),
                          int64_t(2), int64_t(0)})
            m.WriteInt(v);
        if (std::string(guid) == "{x}") {
            m.WriteInt(4);
            m.WriteInt(app::E_CRIT);
            m.WriteFloat(0.03);
            m.WriteInt(app::E_HP);
            m.WriteFloat(0.03);
            m.WriteInt(app::E_CRIT_DAMAGE);
            m.WriteFloat(0.05);
            m.WriteInt(app::E_TENACITY);
            m.WriteFloat(0.5);
        } else {
            // The second piece has no extra attributes, yet its count of 0 must still be written,
            // or the reader would take the next field for it.
            m.WriteInt(0);
        }
    }
    m.WriteInt(0);
    deliver(m);
    const app::equipment* x = equips().getEquipByGuid("{x}");
    ASSERT_NE(x, nullptr);
    // Critical damage is doubled, 0.05 to 0.1000, and tenacity takes 0.8, 0.5 to 0.4000; the other
    // two pass unchanged. The values are kept as text with four decimals, and the order differs
    // from the order sent.
    const std::vector<app::EquipExtraAttr> want = {
        {app::E_CRIT_DAMAGE, "0.1000"}, {app::E_CRIT, "0.0300"}, {app::E_TENACITY, "0.4000"}, {app::E_HP, "0.0300"}};
    EXPECT_EQ(x->other_attr, want);
    EXPECT_DOUBLE_EQ(x->otherAttrToTypeStrKey().at("暴伤"), 0.1);
    // The secondary values sent were 5, 9, 9, 2 and 0; a shared maximum is no problem.
    EXPECT_EQ(x->getLargestOff(), 9);
    EXPECT_TRUE(equips().getEquipByGuid("{y}")->otherAttrToTypeStrKey().empty());
    // A type outside the known ones yields a fixed text instead of failing.
    EXPECT_EQ(app::equipment(params("{b}", kBadType)).getTypeName(), "无效的装备类型");
    EXPECT_EQ(x->getTypeName(), "武器");
}

TEST_F(Equipment, TheListDropsAnUnknownTemplateAndAddsRepeatedFragments) {
    // The unknown template sits in the middle on purpose: the piece after it must still be read
    // correctly. The two kTile5 entries add up to 2 + 3 = 5 in one record.
    deliverList({piece("{1}", kWeapon60), piece("{2}", 99999999), piece("{3}", kHp100)},
                {{kTile5, 2}, {kTile5, 3}, {kWeapon60, 1}});
    EXPECT_EQ(guidsOf(equips().getQuan()), (std::vector<std::string>{"{1}", "{3}"}));
    EXPECT_EQ(equips().fragments(), (std::vector<app::EquipFragment>{{kTile5, 5}, {kWeapon60, 1}}));
    // a second list starts from the server's state
    deliverList({}, {});
    EXPECT_EQ(equips().getCount(), 0u);
    EXPECT_TRUE(equips().fragments().empty());
    EXPECT_EQ(tip("zb_gh"), 0);
}

TEST_F(Equipment, FiltersSkipPiecesWornInAnyTeamAndSortTheSmeltingLists) {
    deliverList({piece("{w3}", kWeapon60), piece("{ns}", kNoSmelt), piece("{red}", kRedSmelt),
                 piece("{b}", kWeapon60, 2), piece("{a}", kWeapon60, 2), piece("{h}", kHp100)});
    // Worn in team 3 alone must be enough to keep the piece out of the smelting lists.
    pos(3, 4).setEquip(0, "{w3}"); // worn only in team 3
    // smelting order: quality, main level, template id, GUID
    EXPECT_EQ(guidsOf(equips().getXilianTarg()), (std::vector<std::string>{"{h}", "{a}", "{b}", "{red}"}));
    // {b} was delivered before {a}; they match in quality, level and template, so the GUID decides
    // and {a} comes first.
    EXPECT_EQ(guidsOf(equips().getWithoutHongH()), (std::vector<std::string>{"{h}", "{a}", "{b}", "{ns}"}));
    EXPECT_EQ(guidsOf(equips().getHongWithoutH()), (std::vector<std::string>{"{red}"}));
    // The lists by kind neither sort nor skip worn pieces: {w3} is present and {b} keeps its place
    // before {a}.
    EXPECT_EQ(guidsOf(equips().getWuqi()), (std::vector<std::string>{"{w3}", "{ns}", "{red}", "{b}", "{a}"}));
    EXPECT_EQ(guidsOf(equips().getToukui()), (std::vector<std::string>{"{h}"}));
    EXPECT_EQ(guidsOf(equips().getLv()), (std::vector<std::string>{"{ns}"}));
    EXPECT_EQ(guidsOf(equips().getHong()), (std::vector<std::string>{"{red}"}));
    // A GUID the manager does not hold is left out of the result.
    EXPECT_EQ(guidsOf(equips().getXilianTargWithGuid({"{h}", "{none}", "{a}"})),
              (std::vector<std::string>{"{h}", "{a}"}));
    // the copy is deep
    auto copy = equips().cloneEquipDataToList();
    // Only the copy is raised to level 9; the manager's own piece must still read 0 on the next
    // line.
    copy[0]->mainlevel = 9;
    EXPECT_EQ(equips().getEquipByGuid("{w3}")->getMainLevel(), 0);
    EXPECT_EQ(equips().getMainTypeByGuid("{h}"), "生命");
    // {b} is at level 2, so 60 * 1.2 = 72.
    EXPECT_EQ(equips().getMainAttr("{b}"), 72);
}

TEST_F(Equipment, AnEmptyManagerFiltersToNothing) {
    EXPECT_EQ(equips().getCount(), 0u);
    // Pointers to member functions let one loop call every filter; they must all share one
    // signature to fit in the same list.
    for (auto filter : {&app::model_equipManager::getWuqi, &app::model_equipManager::getBai,
                        &app::model_equipManager::getQuan, &app::model_equipManager::getXilianTarg,
                        &app::model_equipManager::getWithoutHongH, &app::model_equipManager::getHongWithoutH})
        EXPECT_TRUE((equips().*filter)().empty());
}

TEST_F(Equipment, FragmentGainsRaiseTheMergeTipWithoutTheChangeEvent) {
    struct Case {
        const char* what;
        std::vector<app::EquipFragment> before;
        app::EquipFragment gain;
        int tip;
    };
    // kTile5 merges at 5, and the tip rises only when a gain crosses that number from below: 3 + 2
    // reaches it, 5 + 1 had already passed it, and a new entry counts from 0.
    const std::vector<Case> cases = {
        {"3 gaining 2 reaches 5", {{kTile5, 3}}, {kTile5, 2}, 1},
        {"5 gaining 1 was there already", {{kTile5, 5}}, {kTile5, 1}, 0},
        {"a new entry of 7", {}, {kTile5, 7}, 1},
        {"tile_num 0 never", {}, {kWeapon60, 7}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The starting fragments are pushed straight into the field, because addFragment would run
        // the merge check and could raise the tip before the measured gain.
        equips().clearFragments();
        for (const auto& f : c.before)
            equips().fragment.push_back(f);
        // The tip keeps its state between cases, so without this reset a 1 from the first case
        // would fail the second.
        tips().writeTipState("sq_hc", 0);
        heard.clear();
        listen(app::model_tipManager::kModule, app::model_tipManager::kChangeEvent);
        equips().addFragment(c.gain);
        EXPECT_EQ(tip("sq_hc"), c.tip);
        EXPECT_TRUE(heard.empty());
    }
}

TEST_F(Equipment, FragmentUpdatesSetRemoveOrAdd) {
    // Gains add up, 3 + 1 = 4, in a single entry.
    equips().addFragment({kTile5, 3});
    equips().addFragment({kTile5, 1});
    EXPECT_EQ(equips().fragments(), (std::vector<app::EquipFragment>{{kTile5, 4}}));
    tips().writeTipState("sq_hc", 0);
    // An update carries the new total, not a gain, so the count becomes 9 and not 4 + 9 = 13.
    equips().updateFragment({kTile5, 9});
    EXPECT_EQ(equips().fragments(), (std::vector<app::EquipFragment>{{kTile5, 9}}));
    EXPECT_EQ(tip("sq_hc"), 0); // no merge check on an update
    // A count of 0 removes an entry that is held, whereas the same 0 for an id not yet held is
    // appended as it comes.
    equips().updateFragment({kTile5, 0});
    EXPECT_TRUE(equips().fragments().empty());
    equips().updateFragment({kWeapon60, 0});
    EXPECT_EQ(equips().fragments(), (std::vector<app::EquipFragment>{{kWeapon60, 0}}));
    // Neither id is accepted as a fragment, so the one entry from the update above remains alone.
    equips().addFragment({40804, 3});
    equips().addFragment({99999999, 3});
    EXPECT_EQ(equips().fragments().size(), 1u);

    // A gain the count cannot hold stops at the largest count instead of wrapping below zero.
    equips().clearFragments();
    // One below the largest count, so that adding 5 would overflow the 64-bit integer.
    equips().addFragment({kTile5, std::numeric_limits<int64_t>::max() - 1});
    equips().addFragment({kTile5, 5});
    EXPECT_EQ(equips().fragments(), (std::vector<app::EquipFragment>{{kTile5, std::numeric_limits<int64_t>::max()}}));
}

TEST_F(Equipment, ARepeatedGuidReplacesItsRecordAndAnUnheldUpdateChangesNothing) {
    deliverList({piece("{d}", kWeapon60), piece("{e}", kHp100)});
    mw::MS2C_EquipAdd add;
    // The same GUID as a held piece, now at level 5: the record is replaced in its old place and
    // the order stays {d}, {e}.
    add.equips = {piece("{d}", kWeapon60, 5)};
    deliver(mw::encode(app::MSG_MS2C_EQUIPS_ADD, add));
    EXPECT_EQ(guidsOf(equips().getQuan()), (std::vector<std::string>{"{d}", "{e}"}));
    EXPECT_EQ(equips().getEquipByGuid("{d}")->getMainLevel(), 5);
    mw::MS2C_EquipRemove rm;
    rm.guids = {"{d}"};
    deliver(mw::encode(app::MSG_MS2C_EQUIPS_REMOVE, rm));
    EXPECT_EQ(equips().getEquipByGuid("{d}"), nullptr); // no ghost left behind
    // An update never inserts, so a GUID that is not held is ignored.
    deliver(mw::encode(app::MSG_MS2C_EQUIPS_UPDATE, piece("{gone}", kWeapon60, 3)));
    // {e} is held, but the template is unknown, so its old record must stay whole, kHp100
    // included.
    deliver(mw::encode(app::MSG_MS2C_EQUIPS_UPDATE, piece("{e}", 99999999, 3)));
    EXPECT_EQ(equips().getCount(), 1u);
    EXPECT_EQ(equips().getEquipByGuid("{e}")->getTeampleateID(), kHp100);
    deliver(mw::encode(app::MSG_MS2C_EQUIPS_UPDATE, piece("{e}", kHp175, 3)));
    EXPECT_EQ(equips().getEquipByGuid("{e}")->getTeampleateID(), kHp175);
}

TEST_F(Equipment, WearRuleAndTheStrongestFreePieceKeepsTheEarlierOnATie) {
    attr().setLevel(20);
    app::model_player& p = app::MAIN_PLAYER();
    // At player level 20 the limit falls between these two templates: the first may be worn, the
    // second may not.
    EXPECT_TRUE(p.isAllowWearEquip(app::equipment(params("{30}", kLv30))));
    EXPECT_FALSE(p.isAllowWearEquip(app::equipment(params("{31}", kLv31))));
    // {31} has the top level but fails the wear rule, so it must not win despite its strength.
    deliverList({piece("{31}", kLv31, 9), piece("{first}", kWeapon60, 1), piece("{second}", kWeapon60, 1),
                 piece("{worn}", kWeapon60, 9), piece("{t2}", kWeapon60, 8)});
    pos(1, 3).setEquip(0, "{worn}");
    pos(2, 1).setEquip(0, "{t2}");
    auto best = p.getMaxPowerEquipsWithoutEquip();
    // Every piece delivered is a weapon, so the result holds one entry, under key 0.
    ASSERT_EQ(best.size(), 1u);
    EXPECT_EQ(best.at(0)->getGUID(), "{t2}"); // worn only in team 2: free for team 1
    // Once team 1 wears {t2} as well, only {first} and {second} are free. They are equal in
    // strength, and the earlier one in the list wins.
    pos(1, 4).setEquip(0, "{t2}");
    EXPECT_EQ(p.getMaxPowerEquipsWithoutEquip().at(0)->getGUID(), "{first}");
    deliverList({});
    EXPECT_TRUE(p.getMaxPowerEquipsWithoutEquip().empty());
}

TEST_F(Equipment, EveryTruncationOfAListChangesNothing) {
    deliverList({piece("{keep}", kWeapon60)});
    mw::MS2C_EquipsList l;
    l.pieces = {piece("{a}", kWeapon60), piece("{b}", kHp100)};
    // One extra attribute and one fragment are included so that cuts also fall inside the nested
    // lists.
    l.pieces[0].other_attr = {{app::E_HIT, 0.03}};
    l.fragments = {{kTile5, 3}};
    const auto fields = fieldsOf(l);
    // `keep` stops one short of the full message, so every length tried is incomplete. The list
    // must be read in full before it is applied; otherwise an early cut would already have cleared
    // {keep}.
    for (size_t keep = 0; keep < fields.size(); ++keep) {
        SCOPED_TRACE(keep);
        deliver(firstFields(app::MSG_MS2C_EQUIPS_LIST, fields, keep));
        EXPECT_EQ(guidsOf(equips().getQuan()), (std::vector<std::string>{"{keep}"}));
        EXPECT_TRUE(equips().fragments().empty());
    }
}

} // namespace

namespace {

// The older equipment screen's adders: each raises its own field of the record, an update push
// keeps what they raised (the server never sends those fields), an unheld GUID is logged and
// changes nothing, and a level saturates instead of wrapping.
TEST_F(Equipment, TheOlderScreensAddersRaiseTheirFieldAndSurviveAnUpdatePush) {
    deliverList({piece("{d}", kWeapon60, 1)});
    app::model_equipManager& m = equips();
    // The four numbers are the record's whole state after the step, so a change to the wrong field
    // shows up too.
    struct Case {
        const char* what;
        std::function<void()> add;
        int mainlevel, offlevel;
        int64_t yinliang, item;
    };
    // The rows build on one another and must stay in order: level 1 + 3 = 4 is carried through the
    // rest. In the last row 2 plus the largest 64-bit value stops at the largest int, the width of
    // offlevel.
    const Case cases[] = {
        {"strengthen 3", [&] { m.upgradeMainLevel("{d}", 3); }, 4, 0, 0, 0},
        {"wash 2", [&] { m.upgradeOffLevel("{d}", 2); }, 4, 2, 0, 0},
        {"silver 40", [&] { m.updateYinliang("{d}", 40); }, 4, 2, 40, 0},
        {"items 7", [&] { m.updateDaoju("{d}", 7); }, 4, 2, 40, 7},
        {"an unheld piece", [&] { m.upgradeMainLevel("{none}", 5); }, 4, 2, 40, 7},
        {"wash past the top", [&] { m.upgradeOffLevel("{d}", std::numeric_limits<int64_t>::max()); }, 4,
         std::numeric_limits<int>::max(), 40, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.add();
        const app::equipment* e = m.getEquipByGuid("{d}");
        EXPECT_EQ(e->mainlevel, c.mainlevel);
        EXPECT_EQ(e->offlevel, c.offlevel);
        EXPECT_EQ(e->yinliang, c.yinliang);
        EXPECT_EQ(e->item, c.item);
    }
    // A negative amount lowers the level: subtracting the largest int from the saturated value
    // brings it back to 0.
    m.upgradeOffLevel("{d}", -std::numeric_limits<int>::max());
    // The push replaces what the server sends, here the main level 6, and carries over the locally
    // raised silver.
    deliver(mw::encode(app::MSG_MS2C_EQUIPS_UPDATE, piece("{d}", kWeapon60, 6)));
    const app::equipment* e = m.getEquipByGuid("{d}");
    EXPECT_EQ(e->mainlevel, 6) << "the server's level";
    EXPECT_EQ(e->offlevel, 0);
    EXPECT_EQ(e->yinliang, 40) << "kept by the update";
    // The piece is at 6, so the value is worked out for level 7: 60 * 1.7, about 102.
    EXPECT_EQ(m.getMainAttrWithNextLevel("{d}"), int64_t(std::floor(60 * (1 + 7.0 / 10))));
    EXPECT_EQ(m.getOffTypeByGuid("{d}"), "") << "no shipped template names an off type";
    // An unheld GUID gives 0, so a screen can ask without first checking that the piece exists.
    EXPECT_EQ(m.getOffAttrWithNextLevel("{none}"), 0);
}

} // namespace
