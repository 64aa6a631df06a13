/*
 * Keeps accounts with their roles, login tokens, the guild book and the limited-market day in
 * memory behind one mutex, and mirrors them in a JSON state file. The constructor reads that file
 * once; afterwards a method that changes something does so under the lock and ends in saveLocked,
 * which rewrites the whole file. A login name leads through byName_ to a user id, and byUser_ and
 * tokens_ are keyed by that id. Look-ups hand out copies, so edits have to come back through
 * setRole, updateRole or one of the change callbacks, which run with the lock held.
 */
#include "server/Accounts.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>
#include <sodium.h>

#include "engine/base/Log.h"
#include "engine/net/MsgType.h"

namespace devserver {

namespace {
using json = nlohmann::json;
constexpr const char* kTag = "devserver";

// Small on purpose: a development server hashes on its one thread while tests wait; still salted
// and slow enough that a state file does not give its passwords away.
constexpr unsigned long long kHashOps = 2;
// 1 MiB, in bytes. libsodium writes both cost settings into the hash string, so changing them
// affects new hashes while stored ones still verify.
constexpr size_t kHashMemory = 1u << 20;

// The result has two characters per byte: 16 bytes give 32. sodium_bin2hex also writes a closing
// NUL, hence the extra character that pop_back takes off again.
std::string randomHex(size_t bytes) {
    std::string raw(bytes, '\0');
    randombytes_buf(raw.data(), raw.size());
    std::string hex(bytes * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), reinterpret_cast<const unsigned char*>(raw.data()), raw.size());
    hex.pop_back();
    return hex;
}

// What the state file keeps of a token: enough to check one offered, nothing to log in with.
std::string tokenHash(const std::string& token) {
    // No salt goes in, so the same token gives the same digest each time; tokenMatches relies on
    // that to compare by hash. The 32 digest bytes become 64 hex characters.
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(token.data()), token.size());
    std::string hex(sizeof digest * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), digest, sizeof digest);
    hex.pop_back();
    return hex;
}

// The whole-number fields of a role under their names in the state file, which stays readable and
// takes files of an older server. Every field of the role data needs its name here or in the texts
// below; the state-file test gives each field a value of its own and reads the file back.
constexpr std::pair<const char*, int64_t Role::*> kRoleNumbers[] = {
    {"hero", &Role::heroTemplateId},
    {"numId", &Role::numId},
    {"level", &Role::level},
    {"exp", &Role::exp},
    {"gold", &Role::gold},
    {"yuanBao", &Role::yuanBao},
    {"guildPost", &Role::guildPost},
    {"jianghun", &Role::jianghun},
    {"quickFightUsed", &Role::quickFightUsed},
    {"quickFightBought", &Role::quickFightBought},
    {"bossChallengeUsed", &Role::bossChallengeUsed},
    {"bossChallengeBought", &Role::bossChallengeBought},
    {"arenaUsed", &Role::arenaUsed},
    {"arenaBought", &Role::arenaBought},
    {"arenaRank", &Role::arenaRank},
    {"arenaDay", &Role::arenaDay},
    {"equipCapsBought", &Role::equipCapsBought},
    {"cityWarAttacks", &Role::cityWarAttacks},
    {"cityWarAttacksBought", &Role::cityWarAttacksBought},
    {"cityWarDay", &Role::cityWarDay},
    {"goldBuy", &Role::goldBuy},
    {"tuiguang", &Role::tuiguang},
    {"ronglianzhi", &Role::ronglianzhi},
    {"titleExp", &Role::titleExp},
    {"title", &Role::title},
    {"titleExpToday", &Role::titleExpToday},
    {"friendsCaps", &Role::friendsCaps},
    {"equCaps", &Role::equCaps},
    {"shiqi", &Role::shiqi},
    {"merit", &Role::merit},
    {"freeDrawsToday", &Role::freeDrawsToday},
    {"drawsToPurple", &Role::drawsToPurple},
    {"guideMark", &Role::guideMark},
};
// Renaming a key in either table makes roleFrom miss the value in existing state files and fall
// back to the default.
constexpr std::pair<const char*, std::string Role::*> kRoleTexts[] = {
    {"guid", &Role::guid},
    {"name", &Role::name},
    {"guildGuid", &Role::guildGuid},
    {"signature", &Role::signature},
};

// Counterpart of roleFrom: a key added or changed here needs the same change there, or the value
// is lost at the next start.
json roleJson(const Role& r) {
    json j = {{"created", r.created}};
    for (const auto& [key, field] : kRoleNumbers)
        j[key] = r.*field;
    for (const auto& [key, field] : kRoleTexts)
        j[key] = r.*field;
    // Each draw is a bare array of four numbers, read back by position, so their order is part of
    // the file format.
    json draws = json::array();
    for (const app::msgwire::DrawResult& d : r.draws)
        draws.push_back({d.type_, d.id, d.level, d.num});
    j["draws"] = draws;
    j["holdings"] = holdingsJson(r.holdings);
    j["idle"] = idleJson(r.idle);
    j["shop"] = shopJson(r.shop);
    j["welfare"] = welfareJson(r.welfare);
    j["items"] = itemsJson(r.items);
    j["modes"] = modesJson(r.modes);
    j["social"] = socialJson(r.social);
    j["equipment"] = equipHoldingsJson(r.equipment);
    return j;
}

// A field the file lacks keeps the new role's default (files of an older server lack most).
Role roleFrom(const json& j) {
    Role r;
    r.created = j.value("created", false);
    // The default passed in is the value the fresh role already holds. A key that is present with
    // the wrong type throws instead, and load then sets the whole file aside.
    for (const auto& [key, field] : kRoleNumbers)
        r.*field = j.value(key, r.*field);
    for (const auto& [key, field] : kRoleTexts)
        r.*field = j.value(key, r.*field);
    // An entry with fewer than four numbers makes at() throw, which also ends in load's catch.
    for (const json& d : j.value("draws", json::array()))
        r.draws.push_back(
            {d.at(0).get<int64_t>(), d.at(1).get<int64_t>(), d.at(2).get<int64_t>(), d.at(3).get<int64_t>()});
    r.holdings = holdingsFrom(j.value("holdings", json::object()));
    r.idle = idleFrom(j.value("idle", json::object()));
    r.shop = shopFrom(j.value("shop", json::object()));
    r.welfare = welfareFrom(j.value("welfare", json::object()));
    // Takes the whole role object, not just its "items" member as the neighbouring readers do with
    // theirs.
    r.items = itemsFrom(j);
    r.modes = modesFrom(j.value("modes", json::object()));
    r.social = socialFrom(j.value("social", json::object()));
    r.equipment = equipHoldingsFrom(j.value("equipment", json::object()));
    return r;
}
} // namespace

// An empty stateFile means memory only: both load and saveLocked are skipped. sodium_init returns
// 1 when the library was already initialised, so just a negative value counts as failure.
Accounts::Accounts(std::string stateFile) : stateFile_(std::move(stateFile)) {
    if (sodium_init() < 0)
        engine::logError(kTag, "libsodium does not start");
    if (!stateFile_.empty())
        load();
}

void Accounts::load() {
    std::ifstream in(stateFile_);
    if (!in)
        return; // a first start: the file is written at the first change
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, bad syntax gives a discarded value; it is thrown as an error inside the
    // try so that syntax and content errors share one recovery.
    json doc = json::parse(text.str(), nullptr, false);
    try {
        if (doc.is_discarded() || !doc.is_object())
            throw std::runtime_error("not a JSON object");
        // "nextUser" and "accounts" are required, since at() throws when they are missing;
        // "guilds" and "limitedMarket" below may be absent.
        nextUser_ = doc.at("nextUser").get<int64_t>();
        for (const json& a : doc.at("accounts")) {
            Account acc{a.at("name").get<std::string>(), a.at("passwordHash").get<std::string>(),
                        a.at("userID").get<std::string>(), roleFrom(a.at("role"))};
            // The name and token indexes are filled first, because acc is moved from at the end of
            // the loop body.
            byName_[acc.name] = acc.userID;
            if (const std::string token = a.value("tokenHash", std::string()); !token.empty())
                tokens_[acc.userID] = token;
            byUser_[acc.userID] = std::move(acc);
        }
        // A file of an older server has no guilds: they are seeded at the start.
        guilds_ = guildBookFrom(doc.value("guilds", json::object()));
        limitedDay_ = limitedDayFrom(doc.value("limitedMarket", json::object()));
        engine::logInfo(kTag, "accounts from ", stateFile_, ": ", byUser_.size());
    } catch (const std::exception& e) {
        engine::logError(kTag, stateFile_, " is damaged (", e.what(), "); set aside, starting without accounts");
        // The error may come midway: if the third account is malformed, the first two are already
        // stored. Everything is reset so that no half-read state remains, and the rename keeps the
        // next save from overwriting the damaged file.
        byUser_.clear();
        byName_.clear();
        tokens_.clear();
        nextUser_ = 1;
        guilds_ = GuildBook{};
        limitedDay_ = LimitedDay{};
        std::error_code ec;
        std::filesystem::rename(stateFile_, stateFile_ + ".corrupt", ec);
    }
}

// The caller must hold mutex_; this method does not lock it itself.
void Accounts::saveLocked() const {
    if (stateFile_.empty())
        return;
    json accounts = json::array();
    for (const auto& [id, a] : byUser_) {
        json entry = {{"name", a.name}, {"passwordHash", a.passwordHash}, {"userID", a.userID}};
        if (auto token = tokens_.find(id); token != tokens_.end())
            entry["tokenHash"] = token->second;
        entry["role"] = roleJson(a.role);
        accounts.push_back(std::move(entry));
    }
    // Written beside the state file and then renamed over it, so a write that fails here leaves
    // the previous file in place.
    const std::string tmp = stateFile_ + ".tmp";
    {
        // The inner block closes the stream, and so flushes it, before the rename.
        std::ofstream out(tmp, std::ios::trunc);
        out << json{{"nextUser", nextUser_},
                    {"accounts", accounts},
                    {"guilds", guildBookJson(guilds_)},
                    {"limitedMarket", limitedDayJson(limitedDay_)}}
                   .dump(2)
            << "\n";
        if (!out) {
            engine::logError(kTag, "cannot write ", tmp);
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, stateFile_, ec);
    if (ec)
        engine::logError(kTag, "cannot replace ", stateFile_, ": ", ec.message());
}

// The caller must hold mutex_. With nextUser_ at 1 the id is "100001" and the counter moves to 2;
// the counter is saved too, so ids are not handed out again after a restart.
std::string Accounts::newUserIdLocked() {
    return std::to_string(100000 + nextUser_++);
}

int Accounts::registerAccount(const std::string& name, const std::string& password) {
    if (name.empty())
        return engine::eLET_NoAccount;
    if (password.empty())
        return engine::eLET_ErrorPassWordLenth;
    char hash[crypto_pwhash_STRBYTES];
    // Hashing is slow by design, so it runs before the lock is taken and does not hold up other
    // callers.
    if (crypto_pwhash_str(hash, password.data(), password.size(), kHashOps, kHashMemory) != 0)
        return engine::eLET_ServerBusy;
    std::lock_guard lock(mutex_);
    // Checked before an id is drawn, so a refused name uses up none.
    if (byName_.count(name))
        return engine::eLET_RepeatAccount;
    Account a{name, hash, newUserIdLocked(), {}};
    byName_[name] = a.userID;
    byUser_[a.userID] = std::move(a);
    saveLocked();
    return engine::eLET_LoginNoError;
}

// Sets result on each path, and returns the user id just when the password fits.
std::optional<std::string> Accounts::checkPassword(const std::string& name, const std::string& password, int& result) {
    std::string hash, userID;
    {
        std::lock_guard lock(mutex_);
        auto it = byName_.find(name);
        // An empty hash marks an account made by channelAccount; it has no password to check and
        // is reported as no account.
        if (it == byName_.end() || byUser_.at(it->second).passwordHash.empty()) {
            result = engine::eLET_NoAccount;
            return std::nullopt;
        }
        userID = it->second;
        // Copied out so that the slow verification below runs without the lock.
        hash = byUser_.at(userID).passwordHash;
    }
    if (crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) != 0) {
        result = engine::eLET_ErroreMailOrPassword;
        return std::nullopt;
    }
    result = engine::eLET_LoginNoError;
    return userID;
}

// Finds or creates under a single lock, so two simultaneous calls with the same new name end up
// with one account.
std::string Accounts::channelAccount(const std::string& name) {
    std::lock_guard lock(mutex_);
    if (auto it = byName_.find(name); it != byName_.end())
        return it->second;
    Account a{name, "", newUserIdLocked(), {}};
    byName_[name] = a.userID;
    // Copied before the move below, which leaves a.userID unspecified.
    const std::string id = a.userID;
    byUser_[id] = std::move(a);
    saveLocked();
    return id;
}

// The plain token goes to the caller and just its hash is kept. A user has one token at a time: a
// new one replaces the last, which then stops matching.
std::string Accounts::issueToken(const std::string& userID) {
    std::string token = randomHex(16);
    std::lock_guard lock(mutex_);
    tokens_[userID] = tokenHash(token);
    saveLocked();
    return token;
}

bool Accounts::tokenMatches(const std::string& userID, const std::string& token) const {
    if (token.empty())
        return false;
    const std::string offered = tokenHash(token);
    std::lock_guard lock(mutex_);
    auto it = tokens_.find(userID);
    // The sizes must agree first, as sodium_memcmp reads offered.size() bytes from both sides; it
    // compares in constant time.
    return it != tokens_.end() && it->second.size() == offered.size() &&
           sodium_memcmp(it->second.data(), offered.data(), offered.size()) == 0;
}

std::optional<Account> Accounts::find(const std::string& userID) const {
    std::lock_guard lock(mutex_);
    auto it = byUser_.find(userID);
    if (it == byUser_.end())
        return std::nullopt;
    return it->second;
}

bool Accounts::roleNameTaken(const std::string& name) const {
    std::lock_guard lock(mutex_);
    // Roles not yet created are skipped, so their default names do not count as taken.
    for (const auto& [id, a] : byUser_)
        if (a.role.created && a.role.name == name)
            return true;
    return false;
}

// Replaces the whole role, including anything changed since the caller took its copy; updateRole
// edits the current one in place.
bool Accounts::setRole(const std::string& userID, const Role& role) {
    std::lock_guard lock(mutex_);
    auto it = byUser_.find(userID);
    if (it == byUser_.end())
        return false;
    it->second.role = role;
    saveLocked();
    return true;
}

// Returns the role as it was before the change, for the caller to compare with, or nothing for an
// unknown user, in which case change is not run.
std::optional<Role> Accounts::updateRole(const std::string& userID, const std::function<void(Role&)>& change) {
    std::lock_guard lock(mutex_);
    auto it = byUser_.find(userID);
    if (it == byUser_.end())
        return std::nullopt;
    Role before = it->second.role;
    change(it->second.role);
    saveLocked();
    return before;
}

bool Accounts::numIdTaken(int64_t numId) const {
    std::lock_guard lock(mutex_);
    for (const auto& [id, a] : byUser_)
        if (a.role.created && a.role.numId == numId)
            return true;
    return false;
}

std::vector<std::pair<std::string, Role>> Accounts::roles() const {
    std::lock_guard lock(mutex_);
    std::vector<std::pair<std::string, Role>> out;
    for (const auto& [id, a] : byUser_)
        out.emplace_back(id, a.role);
    return out;
}

size_t Accounts::size() const {
    std::lock_guard lock(mutex_);
    return byUser_.size();
}

} // namespace devserver

namespace devserver {

// The copies include the password hashes; token hashes live in tokens_ and are not part of them.
std::vector<Account> Accounts::all() const {
    std::lock_guard lock(mutex_);
    std::vector<Account> out;
    out.reserve(byUser_.size());
    for (const auto& [user, account] : byUser_)
        out.push_back(account);
    return out;
}

} // namespace devserver

namespace devserver {

GuildBook Accounts::guilds() const {
    std::lock_guard lock(mutex_);
    return guilds_;
}

// Guild and role edits made in one call reach the file in one save. The look-up gives null for an
// unknown user, and its pointers lead into byUser_, so they must not be kept after the call. As
// mutex_ is held, change should use what it is given and not call methods here that lock.
void Accounts::changeGuilds(const std::function<void(GuildBook&, const RoleOf&)>& change) {
    std::lock_guard lock(mutex_);
    change(guilds_, [this](const std::string& user) -> Role* {
        auto it = byUser_.find(user);
        return it == byUser_.end() ? nullptr : &it->second.role;
    });
    saveLocked();
}

// Unlike updateRole, this runs change for an unknown user as well, with a null role that the
// callback must check for.
void Accounts::changeLimitedDay(const std::string& userID, const std::function<void(LimitedDay&, Role* role)>& change) {
    std::lock_guard lock(mutex_);
    auto it = byUser_.find(userID);
    change(limitedDay_, it == byUser_.end() ? nullptr : &it->second.role);
    saveLocked();
}

LimitedDay Accounts::limitedDay() const {
    std::lock_guard lock(mutex_);
    return limitedDay_;
}

} // namespace devserver
