#pragma once
// The player root (`model_player`, reached as MAIN_PLAYER): everything the client knows about the
// logged-in role, as the base attributes and one manager per area of the game. Made once per
// process with USER (model_user.h) and never rebuilt: a new login, a reconnect or a logout leaves
// the same object, and a new login overwrites only what its messages carry.
//
// The fields are made in this order, each by its own constructor; the base attributes register
// net listeners, so the message catalogue must be loaded before the root is made.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "app/models/model_bossManager.h"
#include "app/models/player/drawcardManager.h"
#include "app/models/player/model_JJCManager.h"
#include "app/models/player/model_RankingManager.h"
#include "app/models/player/model_VIPManager.h"
#include "app/models/player/model_equipManager.h"
#include "app/models/player/model_friendsManager.h"
#include "app/models/player/model_fuliManager.h"
#include "app/models/player/model_goodsManager.h"
#include "app/models/player/model_guild.h"
#include "app/models/player/model_helperManager.h"
#include "app/models/player/model_heroManager.h"
#include "app/models/player/model_mailManager.h"
#include "app/models/player/model_marketManager.h"
#include "app/models/player/model_missionManager.h"
#include "app/models/player/model_notifyManager.h"
#include "app/models/player/model_playerBaseAttr.h"
#include "app/models/player/model_qiandaoManager.h"
#include "app/models/player/team/model_teamManager.h"

namespace app {

class model_player {
public:
    // The world-boss manager is made with the root; the boss reply fills that same instance.
    model_player() { (void)app::bossManager(); }
    model_player(const model_player&) = delete;
    model_player& operator=(const model_player&) = delete;

    model_playerBaseAttr& getBaseAttr() { return baseAttr; }
    model_heroManager& getHeroManager() { return heroManager; }
    model_goodsManager& getGoodsManager() { return goodsManager; }
    model_teamManager& getTeamManager() { return teamManager; }
    model_equipManager& getEquipManager() { return equipManager; }
    model_guild& getGuild() { return guild; }

    // ---- equipment rules
    // A piece may be worn when its template level is at most the player's level + 10.
    bool isAllowWearEquip(const equipment& equip) const;
    // For each type, a copy of the strongest piece the player may wear that no position of the
    // selected team wears (pieces worn only in other teams count as free); the earlier piece in
    // the list keeps a tie; types without such a piece are absent.
    std::map<int, std::unique_ptr<equipment>> getMaxPowerEquipsWithoutEquip() const;

    model_playerBaseAttr baseAttr;
    model_heroManager heroManager{*this};
    model_goodsManager goodsManager;
    model_missionManager missionManager;
    model_marketManager marketManager;
    model_equipManager equipManager{*this};
    model_teamManager teamManager{*this};
    model_helperManager helperManager;
    model_friendsManager friendsManager;
    model_mailManager mailManager;
    model_fuliManager fuliManager;
    model_VIPManager VIPManager;
    model_JJCManager JJCManager;
    model_guild guild;
    model_qiandaoManager qiandaoManager;
    // The world-boss slots stay with the boss reply's own instance (model_bossManager.h), which
    // the boss information fills; the root makes it and hands it out.
    model_bossManager& bossManager() { return app::bossManager(); }
    app::drawcardManager drawcardManager;
    model_notifyManager notifyManager;
    model_RankingManager rankManager;

    // Written by the role data at login; nothing reads them yet.
    int64_t _numID = 0;
    std::string _signature;
    int64_t _shiqi = 0;
};

} // namespace app
