#include "app/views/gameWorld/legacy/navigation_node.h"

namespace app::legacy {

// One row per family, in the order of the Family enumeration. The friends template's name has no
// "_node"; its tab 3 shows tab 2's pictures; the hero pictures lie in "buttons/" and do not follow
// the tab order; the shop's and the missions' are numbered from 1.
const std::vector<NavigationMember>& navigationMembers() {
    static const std::vector<NavigationMember> members = {
        {"goods", "ui_instance/goods/goods_navigation_item_node", "navigation_list", "ui_image/goods/",
         "goods_navigation_button_", {{"道具列表", 0}, {"道具出售", 1}}, TapKind::First},
        {"equip", "ui_instance/equip/equip_navigation_item_node", "navigation_list", "ui_image/equip/",
         "equip_navigation_button_",
         {{"装备列表", 0}, {"装备强化", 1}, {"装备洗炼", 2}, {"装备分解", 3}, {"装备碎片", 4}}, TapKind::First},
        {"friends", "ui_instance/friends/friends_navigation_item", "navigation_list", "ui_image/friends/",
         "friends_navigation_button_", {{"好友列表", 0}, {"好友邀请", 1}, {"推荐好友", 1}}, TapKind::First},
        {"heros", "ui_instance/heros/heros_navigation_item_node", "navigation_list", "ui_image/heros/buttons/",
         "heros_navigation_button_",
         {{"武将列表", 0}, {"武将升级", 1}, {"武将觉醒", 2}, {"职业强化", 9}, {"武将技能", 3}, {"武将重生", 4},
          {"武将碎化", 6}, {"碎片列表", 5}, {"武将招募", 8}, {"武将图鉴", 7}},
         TapKind::Hero},
        {"huodong", "ui_instance/huodong/huodong_navigation_item_node", "navigation_node", "ui_image/huodong/",
         "huodong_navigation_button_", {{"签到", 0}, {"首充礼包", 1}, {"各种活动", 2}}, TapKind::First},
        {"mail", "ui_instance/mail/mail_navigation_item_node", "navigation_node", "ui_image/mail/",
         "mail_navigation_button_", {{"全部邮件", 0}, {"好友邮件", 1}, {"系统邮件", 2}}, TapKind::First},
        {"market", "ui_instance/market/market_navigation_item_node", "navigation_node", "ui_image/market/",
         "market_navigation_button_", {{"商店", 1}, {"充值", 2}, {"VIP", 3}}, TapKind::First},
        {"mission", "ui_instance/mission/mission_navigation_item_node", "navigation_list", "ui_image/mission/",
         "mission_navigation_button_", {{"普通任务", 1}, {"日常任务", 2}, {"成就任务", 3}}, TapKind::First},
    };
    return members;
}

} // namespace app::legacy
