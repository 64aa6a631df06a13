/*
 * Turns one ladder entry, whose data may lack keys, into a drawn row for the challenge and ranking
 * tabs. fillPlayerRow reads the entry through readRowInfo, logs the missing keys in one line, then
 * writes the texts, the hero picture and the reward that rewardOf finds for the entry's rank.
 * rewardOf and challengesLeft read the current player on each call, and nothing is kept here
 * between calls.
 */
#include "app/views/gameWorld/arena/ArenaRows.h"

#include <cmath>

#include "app/models/player/model_user.h"
#include "app/public/VipConfig.h"
#include "app/views/UI_Manager.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/gameWorld/backpack/BagWidgets.h"
#include "engine/base/Log.h"

namespace app::arena {

namespace {

// Puts the comma only before a second or later key, so two misses read "owner_name, fc".
void note(std::string& missing, const char* key) {
    missing += missing.empty() ? key : std::string(", ") + key;
}

} // namespace

RowInfo readRowInfo(const Value& data) {
    RowInfo info;
    const Value name = data.get("owner_name");
    if (name.isText())
        info.name = name.asText();
    else
        note(info.missing, "owner_name");
    const Value fc = data.get("fc");
    if (fc.isNumber())
        info.fc = fc.asNumber();
    else
        note(info.missing, "fc");
    const Value hero = data.get("members").get(1).get("hero_img").get("hero_t_id");
    if (hero.isNumber())
        info.heroTemplate = int(hero.asInt());
    else
        note(info.missing, "members[1].hero_img.hero_t_id");
    return info;
}

RankReward rewardOf(int64_t rank, bool own) {
    // The cut is for the player's own rank: an own rank of 5001 gives 0 and 0 without a table
    // lookup, while a listed player of rank 5001 is still looked up.
    if (own && rank > kRankedPlaces)
        return {};
    const ArenaRankRewardRow* band = MAIN_PLAYER().JJCManager.getArenaRankReward(rank);
    if (!band)
        return {};
    return {band->rank_reward.yb, band->rank_reward.sjl};
}

std::string powerText(double fc) {
    return "战斗力:" + std::to_string(int64_t(std::floor(fc)));
}

void fillPlayerRow(engine::Node* row, const ArenaRow& entry, const char* owner) {
    if (!row)
        return;
    const RowInfo info = readRowInfo(entry.data);
    if (!info.missing.empty())
        engine::logWarn(kTag, owner, ": the player information of rank ", entry.rank, " lacks ", info.missing,
                        "; drawn with defaults");
    // Direct children: the hero picture put in the row carries names of its own.
    base::setText(base::needChild(row, "name", owner), info.name);
    base::setText(base::needChild(row, "rank", owner), std::to_string(entry.rank));
    base::setText(base::needChild(row, "zhanli", owner), powerText(info.fc));
    engine::Node* holder = base::needChild(row, "iconnode", owner);
    // Rows are filled again on every redraw, so the old picture goes first; an entry without a
    // hero then leaves the holder empty instead of showing the previous player's.
    if (holder)
        holder->removeAllChildren();
    if (info.heroTemplate)
        bag::putIcon(holder, UIManager::CreateDropOutFrame("大卡片", *info.heroTemplate));
    const RankReward reward = rewardOf(entry.rank, false);
    base::setText(base::needChild(row, "Text_4_0", owner), std::to_string(reward.sjl));
    base::setText(base::needChild(row, "Text_4", owner), std::to_string(reward.yb));
}

int64_t challengesLeft() {
    model_player& player = MAIN_PLAYER();
    const VipRow* vip = GetVipCfg(int(player.getBaseAttr().getVIPLv()));
    // Without a VIP row the daily share is 0. With 5 a day, 3 made and 2 bought, the result is 5 -
    // 3 + 2 = 4.
    const int64_t daily = vip ? vip->every_day.jjc_num : 0;
    return daily - player.JJCManager.atttime + player.JJCManager.getatk;
}

} // namespace app::arena
