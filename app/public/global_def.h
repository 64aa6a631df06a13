#pragma once
// The enumerations and constants that the shared tables, the wire and the screens have in
// common with the game server. They are compile-time values, so they exist before any table
// loads (the hero table keys a map by the professions as it loads). The numbers are the
// server's: attribute ids travel on the wire and key the attribute names; object kinds, attack
// types and professions arrive in rewards, monsters and hero rows. Header only, so that the
// development server can use the same definitions.
#include "engine/net/MsgType.h"

namespace app {

// The login result codes come with the native message module.
using enum engine::eLoginErrorType;

// Battle attributes, numbered from 1 (the extra attributes of equipment carry them).
enum eBattleAttrType : int {
    E_HP = 1,
    E_ATK,
    E_PATK,
    E_MATK,
    E_DEF,
    E_PDEF,
    E_MDEF,
    E_MISS,
    E_HIT,
    E_TENACITY,
    E_CRIT,
    E_CRIT_DAMAGE,
    E_SKILL_LV,
};
static_assert(E_SKILL_LV == 13);

// Kinds of an interaction notice from the server.
enum eInteractionEventType : int { IET_ARENA = 1, IET_MAP_WAR, IET_QYFC };
// Leaderboards, as the ranking request names them.
enum eRankType : int { RT_FC = 1, RT_LV, RT_GOLD };

// Hiring other players' heroes, and page sizes.
inline constexpr int HIRE_BASE_PRICE = 10000;       // price cuts stop here
inline constexpr int HIRE_FREEZE_SEC = 60 * 60;     // protection after a hire
inline constexpr int HIRE_REDUCE_SEC = 6 * 60 * 60; // one price cut per full period
inline constexpr double HIRE_CHANGE_SCALE = 0.1;    // share of the price taken off per cut
inline constexpr int HIRE_NUM_PER_GAGE = 10;
inline constexpr int INFO_NUM_PER_GAGE = 100;

// Object kinds: the obj_type of a reward entry.
enum eDropType : int {
    eDT_Card = 1,   // a hero; obj_id is its template id
    eDT_CardPiece,  // hero fragments; obj_id is the base template id
    eDT_Equip,      // equipment; obj_id is its template id
    eDT_EquipPiece, // equipment fragments
    eDT_Item,
    eDT_Gold, // silver
    eDT_YuanBao,
    eDT_PlayerExp,
    eDT_VipExp,
    eDT_Stamina,
    eDT_Vigour,
    eDT_JiangHun, // hero soul, spent on awakening
    eDT_Shiqi,
    eDT_GongXun,
    eDT_HeroExp,
    eDT_PeerageExp,
    eDT_SmeltValue,
};

// Attack types; a hero's attack-type text compares with eHT_Physical, so the two differ.
enum eHeroAttackType : int { eHT_Physical = 1, eHT_Magic = 2 };
static_assert(eHT_Physical != eHT_Magic);

// Professions: the numbers 1 to 6 that hero rows and the profession table carry.
enum eHeroProfession : int { eHP_Define = 1, eHP_PAttack, eHP_Balanced, eHP_MAttack, eHP_Assist, eHP_Other };
static_assert(eHP_Other == 6);

// The kind of the player's item store (only the server's row functions use it).
enum ePlayerStoreType : int { ePST_Items = 1 };

// Team sizes.
inline constexpr int MaxPlayerTeamNum = 5;
inline constexpr int MaxTeamMemberNum = 12;
inline constexpr int EquipTypeNum = 4;

// A reward, price or package entry; on the wire the four values go as integers in this order.
struct RewardEntry {
    int obj_type = 0; // eDT_...
    int obj_id = 0;   // template id; 0 for currencies and points
    int obj_lv = 0;   // level of a granted hero, else 0
    int obj_num = 0;  // count or amount
};

// Set by the shared-table loader before any table: the client keeps the rows' data and never
// builds their server logic. (The server's table-check switch has no client counterpart: on the
// client a missing key is never logged by the getters, and the load checks never run.)
inline bool ClientSkillConfig = false;

} // namespace app
