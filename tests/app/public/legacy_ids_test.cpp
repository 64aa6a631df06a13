// The three equipment requests that the catalogue names without an id take ids of our own in the
// tile past the catalogue's last family: taken by no catalogue id or tile, named for the log, and
// still unknown to the catalogue's own look-up.
#include <gtest/gtest.h>

#include "app/public/catalogues.h"
#include "app/public/msg_legacy.h"

using namespace app;

TEST(LegacyIds, TheThreeRequestsSitInTheTilePastTheCatalogueTakenByNoCatalogueId) {
    loadCatalogues();
    EXPECT_EQ(kLegacyMsgTile, TILE_INTERACT_MSG + 1) << "one past the last family's tile";
    struct Case {
        MsgId id;
        const char* name;
        MsgId offset;
    };
    for (const Case& c : {Case{MSG_C2MS_EQUIPS_SHENGJI, "MSG_C2MS_EQUIPS_SHENGJI", 0},
                          Case{MSG_C2MS_EQUIPS_ACTIVE, "MSG_C2MS_EQUIPS_ACTIVE", 1},
                          Case{MSG_C2MS_EQUIPS_FENJIE, "MSG_C2MS_EQUIPS_FENJIE", 2}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.id, MsgTypeMake(SEGMENT_C2MS, kLegacyMsgTile, c.offset));
        EXPECT_EQ(msg_check().count(c.id), 0u) << "no catalogue value is the same";
        EXPECT_EQ(msgName(c.id), "");
        EXPECT_EQ(msgIdByName(c.name), std::nullopt) << "the catalogue keeps the name without an id";
        EXPECT_EQ(legacyMsgName(c.id), c.name);
    }
    EXPECT_EQ(legacyMsgName(MSG_C2MS_ITEMS_USE), "");
}
