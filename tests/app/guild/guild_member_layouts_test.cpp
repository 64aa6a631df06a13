// The member popup's button layouts: which of the eight a viewer gets by its post and the viewed
// member's, and the keys of each in slot order.
#include <gtest/gtest.h>

#include "app/views/gameWorld/guild/owner_guild/controler_guild_look_member_node.h"
#include "app/views/gameWorld/guild/owner_guild/controler_guild_member_verify_list.h"

namespace {

using namespace app;

TEST(GuildMemberLayouts, TheViewersPostAndTheViewedMemberChooseOneOfEight) {
    struct Case {
        int64_t viewer, member;
        bool own;
        int layout;
    };
    const Case cases[] = {
        {1, 1, true, 1},  {1, 2, false, 2}, {1, 3, false, 3}, {1, 4, false, 3}, {2, 2, true, 4},
        {2, 1, false, 5}, {2, 3, false, 6}, {2, 4, false, 6}, {3, 3, true, 7},  {4, 4, true, 7},
        {3, 1, false, 8}, {4, 2, false, 8}, {3, 4, false, 8}, {4, 3, false, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "viewer " << c.viewer << ", member " << c.member << ", own " << c.own);
        EXPECT_EQ(guildMemberLayoutNumber(c.viewer, c.member, c.own), c.layout);
    }
}

TEST(GuildMemberLayouts, EachLayoutsKeysInSlotOrder) {
    using V = std::vector<std::string>;
    const V want[] = {
        {kActTransfer, kActDissolve},
        {kActKick, kActFriend, kActMail, kActRevoke},
        {kActKick, kActFriend, kActMail, kActAppoint},
        {kActLeave},
        {kActFriend, kActMail},
        {kActKick, kActFriend, kActMail},
        {kActLeave},
        {kActFriend, kActMail},
    };
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(guildMemberButtonLayout(n), want[n - 1]) << "layout " << n;
    EXPECT_TRUE(guildMemberButtonLayout(0).empty());
    EXPECT_TRUE(guildMemberButtonLayout(9).empty());
    // Neither the spar nor the view-team button is in any layout.
    for (int n = 1; n <= 8; ++n)
        for (const std::string& key : guildMemberButtonLayout(n))
            EXPECT_TRUE(key != kActSpar && key != kActFormation);
}

} // namespace

namespace {

TEST(GuildLastLogin, TheSpanIsTheLargestWholeUnitAndAMinuteAtLeast) {
    struct Case {
        int64_t elapsed;
        const char* text;
    };
    const Case cases[] = {
        {30, "登陆: 1分钟前"},
        {-5, "登陆: 1分钟前"}, // a login a few seconds ahead of the estimate
        {59, "登陆: 1分钟前"},
        {60, "登陆: 1分钟前"},
        {3600 + 59 * 60, "登陆: 1小时前"},
        {86400 + 3600 + 60, "登陆: 1天前"},
        {3 * 86400, "登陆: 3天前"},
        {25 * 60 + 59, "登陆: 25分钟前"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::guildLastLoginText(c.elapsed), c.text) << c.elapsed;
}

} // namespace
