#pragma once
// The VIP manager: the VIP grade and experience, the bought VIP gift packs, the purchase counters
// and the used first-recharge double bonuses, as the VIP replies leave them. Made with the player
// root, before any login. The VIP table's rows and the screens' operations come with the shop.
#include <cstdint>
#include <map>

namespace app {

class model_VIPManager {
public:
    int64_t VipGrade = 0;               // 0: not VIP
    int64_t chongzhijine = 0;           // VIP experience
    std::map<int64_t, int> giftpackage; // VIP level -> 1 when its gift pack was bought
    int64_t purchased_friends = 0, purchased_herolist = 0, purchased_wearhouselist = 0, purchased_equipment = 0,
            purchased_jjc = 0, purchased_tili = 0, purchased_jingli = 0, rushed = 0, jianged = 0, gongzi = 0;
    std::map<int64_t, int> shuangbei; // recharge product key -> 1 when its double bonus was used
};

} // namespace app
