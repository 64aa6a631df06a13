/*
 * Serves the arena ladder, its token shop, the leaderboards, the interaction notices and the world
 * boss. The ladder maps each taken rank to a role or a robot; it is rebuilt at start from the
 * ranks stored with the accounts, and later moves are written back to them. Ladder, notices and
 * boss state share mutex_, and methods ending in Locked expect the caller to hold it. Handlers
 * settle the ladder under that lock, change the role through Accounts, then push the difference
 * between the role before and after. Fights draw their seeds from one counter, so a given seed and
 * fight number replay alike.
 */
#include "server/ArenaRoutes.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>

#include "app/net/ActivitorMsgs.h"
#include "app/net/HeroMsgs.h"
#include "app/net/LoginMsgs.h"
#include "app/public/HeroPower.h"
#include "app/public/catalogues.h"
#include "app/public/global_def.h"
#include "app/public/info_code.h"
#include "engine/base/Log.h"
#include "server/EquipRoutes.h"
#include "server/EquipState.h"
#include "server/HeroTables.h"
#include "server/ItemStore.h"
#include "server/LoginGame.h"
#include "server/RouteBase.h"
#include "server/TeamBattle.h"

namespace devserver {
namespace {
namespace mw = app::msgwire;
using nlohmann::json;
constexpr const char* kTag = "devserver";
constexpr int64_t kDaySeconds = 86400;

// Writes a quoted Lua string literal. The loop reads unsigned bytes, so those of UTF-8 text (128
// and up) are not taken for control characters and pass through unchanged.
void writeText(std::string& out, const std::string& s) {
    out.push_back('"');
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(char(c));
        } else if (c == '\n') {
            // A backslash before a real line break is how a Lua literal holds a newline; a bare
            // break would end the string with an error.
            out += "\\\n";
        } else if (c < 32 || c == 127) {
            char buf[8];
            // The escape is decimal and padded to three digits, so a digit that follows in the
            // text is not read as part of it: byte 1 before the character 2 gives \0012, not \12.
            std::snprintf(buf, sizeof buf, "\\%03u", unsigned(c));
            out += buf;
        } else {
            out.push_back(char(c));
        }
    }
    out.push_back('"');
}

// Writes a JSON value as a Lua table constructor, calling itself for nested values. Objects get
// quoted string keys and arrays get numbers from 1, as Lua counts.
void writeValue(std::string& out, const json& v) {
    if (v.is_object() || v.is_array()) {
        out += "{\n";
        auto entry = [&](auto writeKey, const json& item) {
            out += "\n[";
            writeKey();
            out += "]=";
            writeValue(out, item);
            out += ",\n";
        };
        if (v.is_object()) {
            for (auto it = v.begin(); it != v.end(); ++it)
                entry([&] { writeText(out, it.key()); }, it.value());
        } else {
            // Each element carries its index, so a null in the middle is written as nil at its own
            // place and the later ones keep their positions: [a, null, b] puts b at [3].
            for (size_t i = 0; i < v.size(); ++i)
                entry([&] { out += std::to_string(i + 1); }, v[i]);
        }
        out += "\n}";
    } else if (v.is_string()) {
        writeText(out, v.get<std::string>());
    } else if (v.is_boolean()) {
        out += v.get<bool>() ? "true" : "false";
    } else if (v.is_number()) {
        char buf[40];
        // Fourteen significant digits print whole numbers without a decimal point (120011) and
        // fractions without binary noise (0.95, not 0.94999999999999996).
        std::snprintf(buf, sizeof buf, "%.14g", v.get<double>());
        out += buf;
    } else {
        out += "nil";
    }
}

// What a fighter of the server's own teams (the ladder's robots, the seeded opponents) is shown
// with in the player lists and valued by: its fighting hit points and attack, a quarter of the
// attack as either defence, the rates of a plain hero, skill level 1.
app::HeroPowerStats shownStats(const SimUnit& u) {
    return {.hp = double(u.maxHp),
            .atk = double(u.atk),
            .pdef = double(u.atk / 4),
            .mdef = double(u.atk / 4),
            .hit = 0.95,
            .crit = 0.1,
            .critDamage = 0.5,
            .miss = 0.05,
            .skillLv = 1};
}

// The power the client shows for such a hero, by the one power function.
int64_t unitPower(const SimUnit& u) {
    return app::heroPowerOf(shownStats(u));
}

// A robot of the ladder: weaker down the ranks, with a seeded spread.
SimTeam robotTeam(int64_t robot, uint64_t seed) {
    // Each robot has a generator of its own, so its team depends only on the seed and its number,
    // not on how many robots are made or in which order.
    std::mt19937_64 random(seed * 1000003 + uint64_t(robot));
    SimTeam team = defaultPlayerTeam();
    // Robot 1 gets 1.46 times the default team and robot 10 gets 1.1; from robot 13 (0.98) on they
    // are weaker than the default. The factor reaches zero between robots 37 and 38, where the
    // floors below take over.
    const double scale = 1.5 - 0.04 * double(robot);
    for (std::vector<SimUnit>* units : {&team.starters, &team.substitutes})
        for (SimUnit& u : *units) {
            // One draw per unit, 0.90 to 1.10 in steps of 0.01, is used for both hit points and
            // attack. Draws go through the starters first and then the substitutes, so changing
            // that order changes the teams made from a seed.
            const double spread = 0.9 + double(random() % 21) / 100.0;
            u.maxHp = std::max<int64_t>(500, int64_t(double(u.maxHp) * scale * spread));
            u.atk = std::max<int64_t>(50, int64_t(double(u.atk) * scale * spread));
        }
    return team;
}

// A role's place on the power board: the power of its team 1 as the team power update gives it,
// the figure the client shows as the player's own (by the same power function as a robot's).
int64_t rolePower(const Role& r) {
    return teamPowerOf(r, shippedHeroTables(), shippedEquipTables()).teams[0].power;
}
} // namespace

// Gives the text form in which a ladder row carries its player; rowLocked sends the result as a
// plain string.
std::string serialisedValue(const json& value) {
    std::string out;
    writeValue(out, value);
    return out;
}

// Sums the starters only; substitutes fight but add nothing to the figure. The leaderboard and the
// ladder rows both use this sum, so a robot shows the same power in both.
int64_t teamPower(const SimTeam& team) {
    int64_t p = 0;
    for (const SimUnit& u : team.starters)
        p += unitPower(u);
    return p;
}

// Builds the player table of a ladder row from the fighting team. The stats shown and the power
// come from the same shownStats, so the two agree.
json arenaPlayerInfo(const std::string& name, const SimTeam& team) {
    // The equipment the ladder players show: a weapon, some armour, and empty slots between.
    static const int64_t kShownEquips[] = {120011, 120012, 120013, 120014};
    json members = json::array();
    for (size_t k = 0; k < team.starters.size(); ++k) {
        const SimUnit& u = team.starters[k];
        const app::HeroPowerStats shown = shownStats(u);
        json hero = {{"hero_t_id", u.actorID},
                     {"hp", int64_t(shown.hp)},
                     {"atk", int64_t(shown.atk)},
                     {"pdef", int64_t(shown.pdef)},
                     {"mdef", int64_t(shown.mdef)},
                     {"miss", shown.miss},
                     {"hit", shown.hit},
                     {"crit", shown.crit},
                     {"crit_damage", shown.critDamage},
                     {"tenacity", 0.05},
                     {"skill_lv", shown.skillLv}};
        // The hero's power is carried for some heroes only, as the game server sends it.
        if (k % 2 == 0)
            hero["fc"] = unitPower(u);
        // Slot j of the list, or null where the hero wears nothing: the member k wears slots 1 to
        // k + 1 every other one, so some lists have holes and the last slots are absent.
        json equips = json::array();
        // For the third member (k = 2) this gives 120011 at level 2, null, then 120013 at level 4.
        // The null has to stay in the list, since it holds the place of slot 2.
        for (size_t j = 0; j <= k && j < 4; ++j)
            equips.push_back(j % 2 == 0 ? json{{"t_id", kShownEquips[j]}, {"main_lv", int64_t(k + j)}} : json());
        members.push_back({{"battle_pos", u.pos}, {"hero_img", hero}, {"equips", equips}});
    }
    return {{"owner_name", name}, {"fc", teamPower(team)}, {"members", members}};
}

// Builds the 28 days of sign-in rewards. The test for 7 comes first, so day 14, which is also
// even, pays 280 yuanbao and not tokens. Day 1 pays 5000 gold and day 2 pays two arena tokens.
mw::MS2C_QiandaoConfig serverQiandaoConfig() {
    mw::MS2C_QiandaoConfig c;
    for (int day = 1; day <= 28; ++day) {
        if (day % 7 == 0)
            c.days.push_back({app::eDT_YuanBao, 0, 0, 20 * day});
        else if (day % 2 == 0)
            c.days.push_back({app::eDT_Item, int(kArenaTokenItem), 0, day});
        else
            c.days.push_back({app::eDT_Gold, 0, 0, 5000 * day});
    }
    return c;
}

// Each row starts at its rank and holds until the next row's rank. Keep the rows in rising order,
// because arenaBandOf takes the first match from the end.
const std::vector<ArenaBand>& arenaBands() {
    static const std::vector<ArenaBand> bands = {
        {1, 50000, 280, 40},  {2, 47500, 250, 38},  {3, 45000, 240, 36},  {4, 42500, 230, 34},  {5, 40000, 220, 32},
        {6, 37500, 210, 30},  {7, 35000, 200, 28},  {8, 32500, 190, 26},  {9, 30000, 180, 24},  {10, 27500, 170, 22},
        {11, 25000, 150, 20}, {21, 22500, 140, 19}, {31, 20000, 130, 18}, {41, 17500, 120, 17}, {51, 15000, 110, 16},
        {71, 13750, 100, 15}, {101, 12500, 95, 14}, {201, 11250, 90, 13}, {301, 10000, 85, 12}, {401, 9000, 80, 11},
        {501, 8000, 75, 10},  {701, 7000, 70, 9},   {1001, 6000, 65, 8},  {2001, 5000, 60, 7},  {3001, 4500, 55, 6},
        {4001, 4000, 50, 5},
    };
    return bands;
}

// Scans from the lowest band upwards: rank 15 passes over 21 and stops at the row for 11, and rank
// 9000 gets the row for 4001. A rank below 1 matches no row and falls back to the first.
const ArenaBand& arenaBandOf(int64_t rank) {
    const auto& bands = arenaBands();
    for (auto it = bands.rbegin(); it != bands.rend(); ++it)
        if (it->rank <= rank)
            return *it;
    return bands.front();
}

// Goods by the id the client sends: price in arena tokens, kind, fragment id and number. The buy
// route credits a card piece to the hero fragments and any other kind to the equipment fragments,
// so a good of a third kind needs a branch there too.
const std::map<int64_t, ArenaGood>& arenaGoods() {
    static const std::map<int64_t, ArenaGood> goods = {
        {1, {8, app::eDT_CardPiece, 100004, 1}},   {2, {8, app::eDT_CardPiece, 100005, 1}},
        {3, {80, app::eDT_EquipPiece, 120011, 1}}, {4, {80, app::eDT_EquipPiece, 120012, 1}},
        {5, {80, app::eDT_EquipPiece, 120013, 1}}, {6, {80, app::eDT_EquipPiece, 120014, 1}},
    };
    return goods;
}

// Worked out once from arenaGoods, so a price is changed in one place only.
const std::map<int64_t, int64_t>& arenaGoodsPrices() {
    static const std::map<int64_t, int64_t> prices = [] {
        std::map<int64_t, int64_t> out;
        for (const auto& [id, good] : arenaGoods())
            out[id] = good.price;
        return out;
    }();
    return prices;
}

// ---------------------------------------------------------------- the ladder

ArenaRoutes::ArenaRoutes(DevServer& server, LoginGame& login, ArenaOptions options)
    : server_(server), login_(login), options_(std::move(options)) {
    // Robots must exist before placeRolesLocked refers to them by number. Levels fall by two per
    // robot, from 59 for the first to 1 at the thirtieth, and stay at 1 after that; gold falls by
    // 1000 each, down to 1000 for the last.
    for (int64_t r = 1; r <= kArenaRobots; ++r) {
        Robot robot;
        robot.name = "擂台守将" + std::to_string(r);
        robot.level = std::max<int64_t>(1, 61 - 2 * r);
        robot.gold = 1000 * (kArenaRobots + 1 - r);
        robot.team = robotTeam(r, options_.seed);
        robots_.push_back(std::move(robot));
    }
    {
        std::lock_guard lock(mutex_);
        placeRolesLocked();
    }
    // A role created while this server runs enters the ladder at its foot at once (a role of an
    // older state enters at its first arena visit).
    login_.afterRoleCreated([this](const std::string& user) { rankOf(user); });
    // Routes are installed last, since their handlers read the robots and the ladder. They and the
    // callback above keep this object's address, so it has to outlive their use.
    install(server);
}

// Seconds since the epoch, from the clock in the options when one is set, so that day changes and
// cool-downs can be driven without waiting.
int64_t ArenaRoutes::now() const {
    if (options_.serverClock)
        return options_.serverClock();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Rebuilds the ladder from the ranks stored in the roles. Robots have no stored rank and are dealt
// out afresh at each start.
void ArenaRoutes::placeRolesLocked() {
    std::vector<std::pair<int64_t, std::string>> placed;
    for (const Account& a : login_.accounts().all())
        if (a.role.created && a.role.arenaRank > 0)
            placed.push_back({a.role.arenaRank, a.userID});
    // Sorting by rank and then user id makes a clash come out the same on every start: the lower
    // user id keeps the rank.
    std::sort(placed.begin(), placed.end());
    for (const auto& [rank, user] : placed) {
        if (ladder_.count(rank)) { // a second role on one rank: it goes below the last
            engine::logWarn(kTag, "arena: two roles on rank ", rank, "; ", user, " placed below the last");
            continue;
        }
        ladder_[rank] = {user, 0};
    }
    // The robots fill the ranks no role holds, in their order.
    int64_t rank = 1;
    // With a role on rank 2, robot 1 takes rank 1 and robot 2 takes rank 3. A role stored far
    // below the last robot keeps its rank, so the ladder can have gaps.
    for (int64_t r = 1; r <= kArenaRobots; ++r) {
        while (ladder_.count(rank))
            ++rank;
        ladder_[rank] = {std::string(), r};
    }
    // Roles that lost a clash are added only now, after the robots, so that the last rank is final
    // and they land below everyone. rankOfLocked also stores their new rank.
    for (const auto& [r, user] : placed) {
        bool onLadder = false;
        for (const auto& [at, slot] : ladder_)
            onLadder = onLadder || slot.user == user;
        if (!onLadder)
            rankOfLocked(user);
    }
}

// Finds the user's rank, or adds the user one below the last and saves that rank. The user must
// not be empty, because robot slots have an empty user and would match. The save takes the
// accounts' lock while mutex_ is held, so code running under the accounts' lock must not call back
// into the ladder.
int64_t ArenaRoutes::rankOfLocked(const std::string& user) {
    for (const auto& [rank, slot] : ladder_)
        if (slot.user == user)
            return rank;
    const int64_t rank = ladder_.empty() ? 1 : ladder_.rbegin()->first + 1;
    ladder_[rank] = {user, 0};
    login_.accounts().updateRole(user, [rank](Role& r) { r.arenaRank = rank; });
    engine::logInfo(kTag, "arena: ", user, " enters the ladder at rank ", rank);
    return rank;
}

int64_t ArenaRoutes::rankOf(const std::string& user) {
    std::lock_guard lock(mutex_);
    return rankOfLocked(user);
}

// Nearest ranks above come first, then ranks below fill what is left: rank 3 gives 2, 1, then 4, 5
// and so on up to kArenaTargets. Rank 1 gets only ranks below it. The upward walk steps over gaps,
// while the downward one stops at the first gap, which also ends it at the foot.
std::vector<int64_t> ArenaRoutes::targetsOfLocked(int64_t rank) const {
    std::vector<int64_t> out;
    for (int64_t r = rank - 1; r >= 1 && int64_t(out.size()) < kArenaTargets; --r)
        if (ladder_.count(r))
            out.push_back(r);
    for (int64_t r = rank + 1; int64_t(out.size()) < kArenaTargets && ladder_.count(r); ++r)
        out.push_back(r);
    return out;
}

std::vector<int64_t> ArenaRoutes::targetsOf(int64_t rank) const {
    std::lock_guard lock(mutex_);
    return targetsOfLocked(rank);
}

std::string ArenaRoutes::nameAtLocked(int64_t rank) const {
    auto it = ladder_.find(rank);
    if (it == ladder_.end())
        return {};
    // Robot numbers start at 1, so that 0 can mark a slot held by a role; hence the minus one for
    // the index.
    if (it->second.robot)
        return robots_[size_t(it->second.robot - 1)].name;
    std::optional<Account> a = login_.accounts().find(it->second.user);
    return a ? a->role.name : std::string();
}

std::string ArenaRoutes::nameAt(int64_t rank) const {
    std::lock_guard lock(mutex_);
    return nameAtLocked(rank);
}

int64_t ArenaRoutes::ladderSize() const {
    std::lock_guard lock(mutex_);
    return int64_t(ladder_.size());
}

// Used both for the row a player sees and for the defending side of the fight, so the team shown
// is the team fought.
SimTeam ArenaRoutes::teamAtLocked(int64_t rank) const {
    auto it = ladder_.find(rank);
    if (it != ladder_.end() && it->second.robot)
        return robots_[size_t(it->second.robot - 1)].team;
    return defaultPlayerTeam(); // the server keeps no teams of the roles yet
}

mw::PvpRow ArenaRoutes::rowLocked(int64_t rank) const {
    return {rank, serialisedValue(arenaPlayerInfo(nameAtLocked(rank), teamAtLocked(rank)))};
}

// Resets the challenge counts when the server day has changed. Days are whole multiples of 86400
// seconds since the epoch, so they turn at midnight UTC. Call it before reading arenaUsed or
// arenaBought, or yesterday's counts still apply.
void ArenaRoutes::freshenDay(const std::string& user) {
    const int64_t today = now() / kDaySeconds;
    login_.accounts().updateRole(user, [today](Role& r) {
        if (r.arenaDay == today)
            return;
        r.arenaDay = today;
        r.arenaUsed = 0;
        r.arenaBought = 0;
    });
}

// Stops at the first session that takes the message, so a user with several sessions gets it once.
// With none connected the push is dropped; a notice can still be fetched later from the stored
// list.
void ArenaRoutes::sendToUser(const std::string& user, const CSendMsg& msg) {
    for (uint64_t connection : login_.sessionsOf(user))
        if (server_.pushTo(connection, msg))
            return;
}

// Takes mutex_ itself, so the caller must have released it. The push is made after the lock is
// dropped, so sending does not hold up the ladder.
void ArenaRoutes::notify(const std::string& user, mw::InteractNotice notice) {
    {
        std::lock_guard lock(mutex_);
        notices_[user].push_back(notice);
    }
    sendToUser(user, mw::encode(app::MSG_MS2C_INTERACT_ADD, notice));
}

// ---------------------------------------------------------------- routes

void ArenaRoutes::install(DevServer& server) {
    auto userOf = [this](Session& s) { return login_.userOf(s); };

    server.route(app::MSG_C2MS_PVP_GET_INFO, [this, userOf](Session& s, CRecvMsg&) {
        const std::string user = userOf(s);
        if (user.empty())
            return;
        s.send(mw::encode(app::MSG_MS2C_PVP_INFO_RE, mw::MS2C_PvpInfo{rankOf(user)}));
    });
    server.route(app::MSG_C2MS_PVP_GET_TARGET, [this, userOf](Session& s, CRecvMsg&) {
        const std::string user = userOf(s);
        if (user.empty())
            return;
        mw::MS2C_PvpRows rows;
        {
            std::lock_guard lock(mutex_);
            // Rank, targets and rows are read under one lock, so a fight ending meanwhile cannot
            // mix two states of the ladder in one reply.
            for (int64_t r : targetsOfLocked(rankOfLocked(user)))
                rows.rows.push_back(rowLocked(r));
        }
        s.send(mw::encode(app::MSG_MS2C_PVP_TARGET_RE, rows));
    });
    server.route(app::MSG_C2MS_PVP_GET_RANK_INFO, [this](Session& s, CRecvMsg& msg) {
        // A request that cannot be decoded, or a page below 1, is answered with page 1.
        mw::IntRequest page{1};
        if (!mw::decode(msg, page) || page.value < 1)
            page.value = 1;
        mw::MS2C_PvpRows rows;
        if (page.value > kArenaPages) { // past every rank: an empty page (no rank arithmetic overflows)
            s.send(mw::encode(app::MSG_MS2C_PVP_RANK_INFO_RE, rows));
            return;
        }
        {
            std::lock_guard lock(mutex_);
            for (int64_t r = (page.value - 1) * kArenaPerPage + 1; r <= page.value * kArenaPerPage; ++r)
                if (ladder_.count(r))
                    rows.rows.push_back(rowLocked(r));
        }
        s.send(mw::encode(app::MSG_MS2C_PVP_RANK_INFO_RE, rows));
    });

    server.route(app::MSG_C2MS_PVP_BEGIN, [this, userOf](Session& s, CRecvMsg& msg) {
        const std::string user = userOf(s);
        mw::C2MS_PvpBegin begin;
        if (user.empty() || !mw::decode(msg, begin))
            return;
        // A refusal carries the result code alone, with no fight record or rewards after it.
        auto refuse = [&](int64_t code) { s.send(mw::encode(app::MSG_MS2C_PVP_PLAY_RESULT, mw::ResultReply{code})); };
        freshenDay(user);
        const Role before = login_.accounts().find(user)->role;
        if (before.arenaUsed >= kArenaChallengesADay + before.arenaBought)
            return refuse(app::ePVP_CantPlay);
        // The challenger fights with team 1 as it stands (the default team for an empty one), as
        // in idle and boss battles; looked up before the ladder is locked.
        const std::vector<SimTeam> attack = playerSide(server_, s, [] { return std::vector{defaultPlayerTeam()}; });
        // A unique_lock, because it must be released before the end of the handler: the refusal
        // path sends a reply, and notify below locks the same mutex.
        std::unique_lock lock(mutex_);
        const int64_t own = rankOfLocked(user);
        // The targets are worked out again here because the ladder may have moved since the client
        // got its list; a rank no longer among them is refused without using up a challenge.
        const std::vector<int64_t> targets = targetsOfLocked(own);
        if (std::find(targets.begin(), targets.end(), begin.rank) == targets.end()) {
            lock.unlock();
            engine::logInfo(kTag, "arena: rank ", begin.rank, " is not among the targets of rank ", own);
            return refuse(app::ePVP_TargetErr);
        }
        // A copy, not a reference: the swap below overwrites this slot before the old holder is
        // written to the challenger's rank.
        const Slot target = ladder_.at(begin.rank);
        BattleSetup setup;
        setup.attack = attack;
        setup.defend = {teamAtLocked(begin.rank)};
        setup.seed = options_.seed + 7919 * ++nextFight_;
        // The fight result comes before the record: the fight (one seed, one fight) is simulated
        // once for its outcome and written again after the result.
        CSendMsg scratch(app::MSG_MS2C_PVP_PLAY_RESULT);
        const int64_t result = writeBattleRecord(scratch, setup).battleResult == 1 ? 1 : 0;
        CSendMsg reply(app::MSG_MS2C_PVP_PLAY_RESULT);
        // The parts are read in the order they are appended: result code, won or lost, fight
        // record, and last the tail with the rewards.
        mw::append(reply, mw::ResultReply{app::ePVP_Succed});
        mw::append(reply, mw::IntRequest{result});
        writeBattleRecord(reply, setup);
        int64_t newRank = own;
        // Only a win over a better rank swaps places: rank 12 beating rank 9 takes 9 and sends the
        // loser to 12. Beating a lower rank pays the winner's reward but moves nobody.
        if (result == 1 && begin.rank < own) {
            ladder_[begin.rank] = {user, 0};
            ladder_[own] = target;
            newRank = begin.rank;
        }
        const std::string attackerName = before.name;
        lock.unlock();
        const ArenaBand& band = arenaBandOf(newRank);
        mw::MS2C_PvpResultTail tail;
        // The band is that of the rank after the fight. A band gold of 30000 pays 3000 for a win
        // and 1500 for a loss; halved tokens round down, so 19 becomes 9.
        const int64_t silver = result ? band.gold / 10 : band.gold / 20;
        const int64_t tokens = result ? band.sjl : band.sjl / 2;
        tail.rewards = {{app::eDT_Gold, 0, 0, silver}, {app::eDT_Item, kArenaTokenItem, 0, tokens}};
        mw::append(reply, tail);
        std::optional<Role> was = login_.accounts().updateRole(user, [&](Role& r) {
            r.arenaRank = newRank;
            r.arenaUsed += 1;
            r.social.arenaWins += result == 1 ? 1 : 0; // the missions count the wins
            r.gold += silver;
            giveItems(r, kArenaTokenItem, tokens);
        });
        // A beaten role needs its new rank stored as well, or the next start would find two roles
        // on one rank. A robot has no account to update.
        if (newRank != own && !target.user.empty())
            login_.accounts().updateRole(target.user, [own](Role& r) { r.arenaRank = own; });
        engine::logInfo(kTag, "arena: ", attackerName, " (rank ", own, ") challenges rank ", begin.rank,
                        result ? ": won" : ": lost");
        // The silver and the tokens come before the fight's reply, so that what the reply redraws
        // reads the new counts; the fight's own rewards make its popup, so no gain notice.
        const Role after = login_.accounts().find(user)->role;
        pushRoleChange(s, before, after);
        s.send(reply);
        s.send(mw::encode(app::MSG_MS2C_PVP_PLAY_NUM_UDDATE, mw::MS2C_PvpPlayNum{after.arenaUsed, after.arenaBought}));
        // The defending role is told of every challenge, whether won or lost.
        if (!target.user.empty())
            notify(target.user, {now(), app::IET_ARENA, kArenaNotice, attackerName});
    });

    server.route(app::MSG_C2MS_PVP_BUY_PLAY_NUM, [this, userOf](Session& s, CRecvMsg&) {
        const std::string user = userOf(s);
        if (user.empty())
            return;
        freshenDay(user);
        const Role before = login_.accounts().find(user)->role;
        int64_t code = app::ePVP_Succed;
        // The limit is tested before the price, so a role that has bought all it may gets the
        // limit code even when it could not pay.
        if (before.arenaBought >= kArenaExtraLimit)
            code = app::ePVP_BuyLimit;
        else if (before.yuanBao < kArenaExtraPrice)
            code = app::ePVP_NoEnoughtYB;
        if (code == app::ePVP_Succed)
            login_.accounts().updateRole(user, [](Role& r) {
                r.yuanBao -= kArenaExtraPrice;
                r.arenaBought += 1;
            });
        s.send(mw::encode(app::MSG_MS2C_PVP_BUY_PLAY_NUM_RE, mw::ResultReply{code}));
        if (code != app::ePVP_Succed)
            return;
        const Role after = login_.accounts().find(user)->role;
        s.send(mw::encode(app::MSG_MS2C_PVP_PLAY_NUM_UDDATE, mw::MS2C_PvpPlayNum{after.arenaUsed, after.arenaBought}));
        pushRoleChange(s, before, after);
    });

    server.route(app::MSG_C2MS_PVP_BUY_GOODS, [this, userOf](Session& s, CRecvMsg& msg) {
        const std::string user = userOf(s);
        mw::IntRequest id;
        if (user.empty() || !mw::decode(msg, id))
            return;
        int64_t code = app::ePVP_Succed;
        auto good = arenaGoods().find(id.value);
        if (good == arenaGoods().end()) {
            engine::logInfo(kTag, "arena: ", user, " asks for good ", id.value, ", which the shop does not sell");
            code = app::ePVP_NoGoods;
        } else if (heldItems(login_.accounts().find(user)->role, kArenaTokenItem) < good->second.price)
            code = app::ePVP_NoEnoughtSJL;
        // The spending and the goods are pushed before the reply, whose toast and redraw then
        // read the new counts: the tokens by the item store's removal, the goods by the fragment
        // pushes of their kind.
        std::vector<CSendMsg> pushes;
        if (code == app::ePVP_Succed) {
            const ArenaGood g = good->second;
            std::optional<Role> before = login_.accounts().updateRole(user, [&](Role& r) {
                takeItems(r, kArenaTokenItem, g.price);
                if (g.kind == app::eDT_CardPiece)
                    r.holdings.fragments[g.id] += g.num;
                else
                    r.equipment.fragments[g.id] += g.num;
            });
            const Role after = login_.accounts().find(user)->role;
            if (before)
                pushes = rolePushes(*before, after);
            // The pushes carry the new total, not the amount gained. The purchase has just created
            // the entry if it was missing, so at() finds it.
            if (g.kind == app::eDT_CardPiece)
                pushes.push_back(
                    mw::encode(app::MSG_MS2C_PIECE_UPDATE, mw::FragmentWire{g.id, after.holdings.fragments.at(g.id)}));
            else
                pushes.push_back(mw::encode(app::MSG_MS2C_EQUIPS_PIECE_UPDATE,
                                            mw::IdCount{g.id, after.equipment.fragments.at(g.id)}));
            engine::logInfo(kTag, "arena: ", user, " buys good ", id.value, " for ", g.price, " tokens");
        }
        sendAll(s, pushes);
        s.send(mw::encode(app::MSG_MS2C_PVP_BUY_GOODS, mw::ResultReply{code}));
    });

    // ---- leaderboards: the roles and the robots, 100 at most
    server.route(app::MSG_C2MS_GET_RANK, [this](Session& s, CRecvMsg& msg) {
        mw::C2MS_GetRank ask;
        if (!mw::decode(msg, ask))
            return;
        mw::MS2C_RankRe board;
        board.type = ask.type;
        board.page = 1;
        // A type outside this range is still answered, with an empty board.
        if (ask.type >= app::RT_FC && ask.type <= app::RT_GOLD) {
            for (const Account& a : login_.accounts().all())
                if (a.role.created)
                    board.entries.push_back({a.role.name, a.role.level, 0, rolePower(a.role), a.role.gold});
            for (const Robot& r : robots_)
                board.entries.push_back({r.name, r.level, 0, teamPower(r.team), r.gold});
            auto key = [&](const mw::RankEntry& e) {
                return ask.type == app::RT_FC ? e.power : ask.type == app::RT_LV ? e.level : e.gold;
            };
            // The sort is stable, so equal entries keep the order they were added in: roles by
            // user id, then robots by number. The cut comes after it, so only the lowest entries
            // are dropped.
            std::stable_sort(board.entries.begin(), board.entries.end(),
                             [&](const mw::RankEntry& a, const mw::RankEntry& b) { return key(a) > key(b); });
            if (int64_t(board.entries.size()) > kLeaderboardSize)
                board.entries.resize(size_t(kLeaderboardSize));
        }
        s.send(mw::encode(app::MSG_MS2C_RANK_RE, board));
    });

    // ---- interaction notices
    server.route(app::MSG_C2MS_INTERACT_INIT, [this, userOf](Session& s, CRecvMsg&) {
        mw::MS2C_InteractInit list;
        {
            std::lock_guard lock(mutex_);
            list.notices = notices_[userOf(s)];
        }
        s.send(mw::encode(app::MSG_MS2C_INTERACT_INIT, list));
    });
    server.route(app::MSG_C2MS_INTERACT_DEL, [this, userOf](Session& s, CRecvMsg& msg) {
        mw::IntRequest position;
        if (!mw::decode(msg, position))
            return;
        {
            std::lock_guard lock(mutex_);
            std::vector<mw::InteractNotice>& list = notices_[userOf(s)];
            // Positions count from 1 in the order the notices arrived, and a deletion moves the
            // later ones up by one. A position outside the list removes nothing but is still
            // echoed back.
            if (position.value >= 1 && position.value <= int64_t(list.size()))
                list.erase(list.begin() + (position.value - 1));
        }
        s.send(mw::encode(app::MSG_MS2C_INTERACT_DEL, position));
    });

    // ---- world boss: asked for only; each information opens a dialog on the client
    server.route(app::MSG_C2MS_CAMPAIGN_BOSS_INFO, [this, userOf](Session& s, CRecvMsg& msg) {
        mw::IntRequest k;
        if (!mw::decode(msg, k))
            return;
        mw::MS2C_CampaignBossInfo info;
        info.activityId = k.value;
        // Ids up to the base get a reply with just the id filled in and create no boss state.
        if (k.value > mw::kBossActivityBase) {
            const std::string user = userOf(s);
            std::lock_guard lock(mutex_);
            const BossMark mark = boss_[{user, k.value}];
            int64_t rank = 1;
            // The rank is one more than the number of other users with strictly more damage, so
            // equals share it: with 500, 300 and 300, both of the latter are second.
            for (const auto& [key, m] : boss_)
                if (key.second == k.value && key.first != user && m.damage > mark.damage)
                    ++rank;
            // The first request for a boss sets it to full hit points; later ones find the value
            // its battles have left.
            auto hp = bossHp_.try_emplace(k.value, kBossMaxHp).first->second;
            info.level = kBossLevel;
            info.hp = hp;
            info.max = kBossMaxHp;
            info.atk = 1;
            info.isdrum = 0;
            info.damage = mark.damage;
            info.rank = rank;
            // Sent as the moment the cool-down ends, not as the seconds left. A negative
            // lastAttack means no attack so far and gives 0.
            info.colddownEnd = mark.lastAttack < 0 ? 0 : mark.lastAttack + kBossCoolDown;
            info.state = hp > 0 ? 0 : 2;
            info.closetime = now() + 3600;
            info.atksign = hp > 0 ? 1 : 0;
        }
        s.send(mw::encode(app::MSG_MS2C_CAMPAIGN_BOSS_INFO, info));
    });
    server.route(app::MSG_C2MS_CAMPAIGN_BOSS_BEGIN, [this, userOf](Session& s, CRecvMsg& msg) {
        mw::C2MS_CampaignBossBegin ask;
        if (!mw::decode(msg, ask))
            return;
        const std::string user = userOf(s);
        mw::MS2C_CampaignBossBattle out;
        std::lock_guard lock(mutex_);
        // The number comes from the same counter as the arena fights and is used up even when the
        // cool-down refuses the attack.
        out.battleRandomId = int64_t(++nextFight_);
        BossMark& mark = boss_[{user, ask.activityId}];
        const int64_t t = now();
        // An attack exactly kBossCoolDown seconds after the last one is accepted. A refused one
        // leaves the mark unchanged, so trying early does not lengthen the wait.
        if (mark.lastAttack >= 0 && t < mark.lastAttack + kBossCoolDown) {
            out.result = app::eC_AtkCD;
        } else {
            std::mt19937_64 random(options_.seed * 31 + uint64_t(out.battleRandomId));
            out.result = app::eC_Success;
            // Between 20000 and 49999, fixed by the options' seed and the battle number.
            out.damage = 20000 + int64_t(random() % 30000);
            mark.damage += out.damage;
            mark.lastAttack = t;
            int64_t& hp = bossHp_.try_emplace(ask.activityId, kBossMaxHp).first->second;
            // Hit points stop at zero, while the user's total keeps the full blow: 25000 against
            // 10000 left leaves 0 and still adds 25000.
            hp = std::max<int64_t>(0, hp - out.damage);
        }
        s.send(mw::encode(app::MSG_MS2C_CAMPAIGN_BOSS_BATTLE_RE, out));
    });
}

} // namespace devserver
