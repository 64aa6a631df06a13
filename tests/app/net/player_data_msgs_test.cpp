// The replies that fill the player's collections, written field by field from their tables of
// fields and decoded into their structs: every field a value of its own, so that a field read in
// another place shows. The client's collection modules decode these structs once they are built;
// until then the development server sends their empty forms.
#include <gtest/gtest.h>

#include "app/net/PlayerDataMsgs.h"
#include "app/public/catalogues.h"

namespace mw = app::msgwire;

TEST(PlayerDataMsgs, EachListReadsTheFieldsOfItsTableInOrder) {
    app::loadCatalogues();

    // The hero list: a count, then GUID, template id, acquisition time, lock flag, skill level and
    // profession-strength level of each hero.
    engine::CSendMsg heroes(app::MSG_MS2C_BACKPACK);
    heroes.WriteInt(1);
    heroes.WriteString("{hero}");
    for (int64_t v : {100104, 1700000000, 1, 3, 2})
        heroes.WriteInt(v);
    engine::CRecvMsg h = engine::CRecvMsg::fromSend(heroes);
    mw::MS2C_Backpack backpack;
    ASSERT_TRUE(mw::decode(h, backpack));
    ASSERT_EQ(backpack.heroes.size(), 1u);
    const mw::HeroRecord& hero = backpack.heroes[0];
    EXPECT_EQ(hero.guid, "{hero}");
    EXPECT_EQ((std::array{hero.id, hero.time, hero.isLocked, hero.skillLv, hero.occupatpower}),
              (std::array<int64_t, 5>{100104, 1700000000, 1, 3, 2}));

    // The teams: for each of five teams its formation, then for each of twelve positions the hero
    // GUID, the war place and the four equipment GUIDs.
    engine::CSendMsg teams(app::MSG_MS2C_TEAM_DATA);
    for (int t = 1; t <= 5; ++t) {
        teams.WriteInt(10 + t);
        for (int p = 1; p <= 12; ++p) {
            teams.WriteString("hero " + std::to_string(t) + "." + std::to_string(p));
            teams.WriteInt(100 * t + p);
            for (int e = 0; e < 4; ++e)
                teams.WriteString("equip " + std::to_string(t) + "." + std::to_string(p) + "." + std::to_string(e));
        }
    }
    engine::CRecvMsg tm = engine::CRecvMsg::fromSend(teams);
    mw::MS2C_TeamData teamData;
    ASSERT_TRUE(mw::decode(tm, teamData));
    EXPECT_EQ(tm.remainingFields(), 0u);
    EXPECT_EQ(teamData.teams[2].formation, 13);
    const mw::TeamPosition& pos = teamData.teams[2].positions[6];
    EXPECT_EQ(pos.heroGuid, "hero 3.7");
    EXPECT_EQ(pos.warPlace, 307);
    EXPECT_EQ(pos.equips[1], "equip 3.7.1");
    EXPECT_EQ(teamData.teams[4].positions[11].equips[3], "equip 5.12.3");

    // The equipment list: a count, then each piece's GUID, template id, main level, the two stone
    // counts, the five deputy attributes and its extra attributes (a count, then id and value);
    // then a count and the fragments as template id and count.
    engine::CSendMsg equips(app::MSG_MS2C_EQUIPS_LIST);
    equips.WriteInt(1);
    equips.WriteString("{equip}");
    for (int64_t v : {20001, 4, 5, 6, 11, 12, 13, 14, 15, 2})
        equips.WriteInt(v);
    equips.WriteInt(7);
    equips.WriteFloat(0.25);
    equips.WriteInt(3);
    equips.WriteFloat(1.5);
    equips.WriteInt(1);
    equips.WriteInt(30011);
    equips.WriteInt(9);
    engine::CRecvMsg em = engine::CRecvMsg::fromSend(equips);
    mw::MS2C_EquipsList list;
    ASSERT_TRUE(mw::decode(em, list));
    ASSERT_EQ(list.pieces.size(), 1u);
    const mw::EquipRecord& piece = list.pieces[0];
    EXPECT_EQ(piece.guid, "{equip}");
    EXPECT_EQ((std::array{piece.id, piece.mainlevel, piece.count_stone_upgrade, piece.count_stone_improve,
                          piece.off_attr_1, piece.off_attr_2, piece.off_attr_3, piece.off_attr_4, piece.off_attr_5}),
              (std::array<int64_t, 9>{20001, 4, 5, 6, 11, 12, 13, 14, 15}));
    ASSERT_EQ(piece.other_attr.size(), 2u);
    EXPECT_EQ(piece.other_attr[0].type_, 7);
    EXPECT_EQ(piece.other_attr[0].attr, 0.25);
    EXPECT_EQ(piece.other_attr[1].type_, 3);
    EXPECT_EQ(piece.other_attr[1].attr, 1.5);
    ASSERT_EQ(list.fragments.size(), 1u);
    EXPECT_EQ(list.fragments[0].id, 30011);
    EXPECT_EQ(list.fragments[0].count, 9);

    // The notice list: a count, then time, type, description and target of each notice.
    engine::CSendMsg notices(app::MSG_MS2C_INTERACT_INIT);
    notices.WriteInt(1);
    notices.WriteInt(1700000000);
    notices.WriteInt(2);
    notices.WriteString("$J 攻打了你的城池");
    notices.WriteString("曹操");
    engine::CRecvMsg nm = engine::CRecvMsg::fromSend(notices);
    mw::MS2C_InteractInit init;
    ASSERT_TRUE(mw::decode(nm, init));
    ASSERT_EQ(init.notices.size(), 1u);
    EXPECT_EQ(init.notices[0].time, 1700000000);
    EXPECT_EQ(init.notices[0].type_, 2);
    EXPECT_EQ(init.notices[0].des, "$J 攻打了你的城池");
    EXPECT_EQ(init.notices[0].target, "曹操");
}
