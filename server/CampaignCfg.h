#pragma once
// The campaign tables of the game server: the campaign groups (when an activity opens and what
// it holds), the level campaigns (plays, cost, the instance level of a play), the world-boss
// campaigns with their cheer options and prize tiers, and the campaign descriptions. The client
// never loads them. Look-ups that miss log where they were asked from and "Not found …".
//
//   auto campaigns = devserver::CampaignCfg::load(dataDir + "CampaignCfg.json", error);
//   const devserver::CampaignRow* c = campaigns->GetCampaignLevel(111);
//   std::string level = c->get_level(random);   // "32001", "32002" or "32003"
#include <cstdint>
#include <map>
#include <optional>
#include <source_location>
#include <string>
#include <vector>

#include "server/RandomSource.h"

namespace devserver {

struct CampaignOpenTime {
    std::vector<int64_t> week_day;   // days 1 to 7 on which it opens
    std::vector<int64_t> begin_time; // opening hours of the day
    int64_t duration = 0;            // seconds open from each opening
};

struct CampaignGroupRow {
    int64_t id = 0;
    std::string name;
    int64_t htype = 0;    // activity type
    int64_t limit_lv = 0; // lowest player level allowed; 0 = none
    CampaignOpenTime open_time;
    std::vector<int64_t> campaigns;      // keys of the campaign list, or
    std::vector<int64_t> boss_campaigns; // keys of the boss campaign list
};

struct CampaignRow {
    int64_t id = 0;
    std::string name;
    int64_t play_num = 0, buy_num = 0, energy = 0, Quality = 0, price = 0;
    std::vector<std::string> levelKeys; // the instance level keys a play draws from
    // The instance level key of one play: the one key, or one of three drawn from `random`.
    // These keys name the game server's own level rows, not rows of the instance table.
    std::string get_level(RandomSource& random) const;
};

struct BossSupportReward {
    int64_t expend_gold = 0;   // silver spent on the cheer
    int64_t prize_yuanbao = 0; // yuanbao received
    double effect = 0;
};

struct BossRankReward {
    int64_t win_item_id = 0, lose_item_id = 0, num = 0;
};

struct BossCampaignRow {
    int64_t id = 0;
    std::string name;
    std::vector<std::string> level; // ten level keys: the boss's level 1 to 10 picks one
    int64_t play_sec = 0, relive_sec = 0, relive_times = 0, clear_atk_cd_price = 0;
    std::vector<BossSupportReward> support_reward; // three cheer options
    std::vector<BossRankReward> rank_reward;       // six prize tiers, best first
};

struct BossDetailRow {
    int64_t id = 0;
    std::string title, info, desc; // keys 1 to 4 have a desc only
};

class CampaignCfg {
public:
    // Nothing, with `error` naming the file and the row, for a file that cannot be read or
    // parsed, a malformed row, a key that comes twice or a group naming a campaign without a row.
    static std::optional<CampaignCfg> load(const std::string& file, std::string& error);

    const CampaignGroupRow* GetCampaign(int64_t groupId,
                                        std::source_location where = std::source_location::current()) const;
    const CampaignRow* GetCampaignLevel(int64_t campaignId,
                                        std::source_location where = std::source_location::current()) const;
    const BossCampaignRow* GetBossCampaignLevel(int64_t bossCampaignId,
                                                std::source_location where = std::source_location::current()) const;
    // The group's activity type; nothing (logged as a miss) for a group without a row.
    std::optional<int64_t> CampaignGroup_Gethtype(int64_t groupId,
                                                  std::source_location where = std::source_location::current()) const;
    // The description row of key 1 to 4 or 101 to 104, or null.
    const BossDetailRow* BossDetails(int64_t key) const;
    // The least damage to a world boss that earns a prize.
    int64_t Minimum_Winning_Damage() const { return minimumWinningDamage_; }

    const std::map<int64_t, CampaignGroupRow>& CampaignGroupList() const { return groups_; }
    const std::map<int64_t, CampaignRow>& CampaignList() const { return campaigns_; }
    const std::map<int64_t, BossCampaignRow>& BossCampaignList() const { return bosses_; }

private:
    std::map<int64_t, CampaignGroupRow> groups_;
    std::map<int64_t, CampaignRow> campaigns_;
    std::map<int64_t, BossCampaignRow> bosses_;
    std::map<int64_t, BossDetailRow> details_;
    int64_t minimumWinningDamage_ = 0;
};

} // namespace devserver
