#pragma once
// The VIP manager: the VIP grade and experience, the bought VIP gift packs and the purchase
// counters, as the VIP replies leave them. Made with the player root, before any login. Screens
// read the fields; the replies write them. The used first-recharge double bonuses are the market
// manager's. No sweep-count or battle-speed operations: the VIP table has no such columns.
#include <cstdint>
#include <map>

namespace app {

class model_VIPManager {
public:
    int64_t VipGrade = 0;     // 0: not VIP
    int64_t chongzhijine = 0; // VIP experience
    // VIP level -> 1 when its gift pack was bought; the VIP state sets 0 for every level from 1
    // to the highest first.
    std::map<int64_t, int> giftpackage;
    int64_t purchased_friends = 0, purchased_herolist = 0, purchased_wearhouselist = 0, purchased_equipment = 0,
            purchased_jjc = 0, purchased_tili = 0, purchased_jingli = 0, rushed = 0, jianged = 0, gongzi = 0;
};

} // namespace app
