#pragma once
// The friend record as the read-only team view takes it (UIManager::createFriendTeamDialog), and
// the record that the arena's ranking builds from a ladder player's information.
//
// The record is a value table:
//   {Name = "...", strength = 12345,
//    teamData = {FormationID = 0, powerValue = 12345,
//                members = {[1] = 101002, [2] = 100005},            -- team position -> template id
//                membersBattlePos = {},                              -- formation position -> team position
//                attr = {[1] = {hp, atk, pdef, mdef, miss, hit, crit, crit_dmg, tenacty, skill_lv,
//                               fighting_capactiy, delta_... (each optional),
//                               equip = {{id = 120011, upgrade_lv = 3}, {id = 0}, {id = 0}, {id = 0}}}}}}
//
// Both readers take data from the network: whatever is missing or of the wrong kind is logged and
// read as nothing (a member left out, a value 0, a slot empty); they never fail.
#include <optional>

#include "app/commonLib/Value.h"
#include "app/models/player/model_friendsManager.h"

namespace app {

inline constexpr int64_t kTeamPositions = 12;

// The record of `f` with its team snapshot (an empty snapshot when it has none).
Value friendTeamRecord(const friends& f);

// The friend record a team view shows; none (logged) when `record` is not a table. A record
// without a snapshot gives a friend without `teamData`.
std::optional<friends> readFriendTeamRecord(const Value& record);

// The viewer record of one arena player's information ({owner_name, fc, members = {{battle_pos,
// hero_img = {hero_t_id, hp, ..., crit_damage, tenacity, skill_lv, fc}, equips = {[j] = {t_id,
// main_lv}}}}}): Name and strength from owner_name and fc, the members by their battle_pos, the
// rates renamed (crit_dmg, tenacty), the hero's power floored (0 when absent), no additions, no
// formation. A member without battle_pos or hero_img (or without a hero template) is left out
// with a log line. None (logged) when the information is not a table.
Value arenaViewerRecord(const Value& playerInfo);

} // namespace app
