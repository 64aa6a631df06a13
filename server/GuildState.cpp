/*
 * Keeps the guilds in memory, fills a new book with robot guilds, and turns the book into JSON and
 * back. Look-ups scan the vectors in order and return pointers into them, so a pointer goes stale
 * once its vector grows or loses an element. GUIDs come from a counter in the book, saved with the
 * guilds so that numbering carries on after a reload. The JSON keys are written and read by
 * separate functions, and a field added to one side has to be added to the other.
 */
#include "server/GuildState.h"

#include <cstdio>

#include <nlohmann/json.hpp>

namespace devserver {

using json = nlohmann::json;

// An empty user never matches: robots carry an empty user, and a caller without a user id would
// otherwise be taken for the first robot.
const GuildPerson* ServerGuild::member(const std::string& user) const {
    for (const GuildPerson& p : members)
        if (!user.empty() && p.user == user)
            return &p;
    return nullptr;
}

bool ServerGuild::applied(const std::string& user) const {
    for (const GuildPerson& p : applicants)
        if (!user.empty() && p.user == user)
            return true;
    return false;
}

void ServerGuild::addEvent(std::string line) {
    events.push_back(std::move(line));
    // With 21 lines held and a limit of 20, the range from begin to end - 20 is one line, the
    // oldest. The size test has to come first, since with fewer lines end - 20 would lie before
    // begin.
    if (events.size() > kGuildEventLines)
        events.erase(events.begin(), events.end() - long(kGuildEventLines));
}

ServerGuild* GuildBook::byName(const std::string& name) {
    for (ServerGuild& g : guilds)
        if (g.name == name)
            return &g;
    return nullptr;
}

ServerGuild* GuildBook::byGuid(const std::string& guid) {
    for (ServerGuild& g : guilds)
        if (g.guid == guid)
            return &g;
    return nullptr;
}

ServerGuild* GuildBook::ofMember(const std::string& user) {
    for (ServerGuild& g : guilds)
        if (g.member(user))
            return &g;
    return nullptr;
}

std::string GuildBook::newGuid() {
    char guid[40];
    // The counter is printed as twelve hex digits: 1 ends the GUID in 000000000001 and 26 ends it
    // in 00000000001A. The result is 38 characters, which fits the buffer with its terminator.
    std::snprintf(guid, sizeof guid, "{6C000000-0000-4000-8000-%012llX}", (unsigned long long)nextGuild++);
    return guid;
}

namespace {
constexpr const char* kGuildNames[kSeededGuilds] = {"桃园结义", "虎豹骑", "白马义从", "陷阵营",   "无当飞军", "解烦营",
                                                    "丹阳兵",   "青州兵", "西凉铁骑", "先登死士", "大戟士",   "白毦兵"};
constexpr const char* kRobotNames[] = {"张辽",   "徐晃", "张郃", "于禁", "乐进", "典韦",   "许褚", "夏侯惇",
                                       "夏侯渊", "曹仁", "关羽", "张飞", "赵云", "马超",   "黄忠", "魏延",
                                       "周瑜",   "鲁肃", "吕蒙", "陆逊", "甘宁", "太史慈", "吕布", "貂蝉"};
constexpr int64_t kRobotTemplates[] = {100001, 100002, 100003, 100004};

// Everything follows from the arguments without randomness, so the same indexes give the same
// person. user stays empty, which is what marks a robot.
GuildPerson robot(size_t guild, size_t k, int64_t post, bool online, int64_t now) {
    GuildPerson p;
    char guid[40];
    // Both indexes go in one-based as six hex digits: guild 1 with k 10 ends in 00000200000B.
    std::snprintf(guid, sizeof guid, "{6D000000-0000-4000-8000-%06zX%06zX}", guild + 1, k + 1);
    p.guid = guid;
    p.name = std::string(kRobotNames[(guild * 5 + k) % std::size(kRobotNames)]) + std::to_string(guild + 1) +
             std::to_string(k + 1);
    p.post = post;
    // Levels run from 20 to 59. For guild 1 and k 2 the sum is 7 + 6 = 13, giving level 33 and a
    // power of 3000 + 33 * 150 = 7950.
    p.level = 20 + int64_t((guild * 7 + k * 3) % 40);
    p.power = 3000 + p.level * 150;
    p.leaderTemplate = kRobotTemplates[(guild + k) % std::size(kRobotTemplates)];
    p.signature = "为国尽忠";
    p.lastLogin = online ? 0 : now - int64_t(3600 * (k + 1));
    p.contribution = int64_t(100 * (10 - k));
    return p;
}
} // namespace

// Appends without looking at book.seeded or at guilds already present, so the caller has to test
// the flag first; a second call would add twelve more guilds under new GUIDs.
void seedGuilds(GuildBook& book, size_t sciences, int64_t now) {
    for (size_t i = 0; i < kSeededGuilds; ++i) {
        ServerGuild g;
        g.guid = book.newGuid();
        g.name = kGuildNames[i];
        g.level = 1 + int64_t(i % 10);
        g.resource = 10000 * int64_t(i + 1);
        g.declaration = "欢迎加入" + g.name;
        g.announcement = "每日按时上线";
        g.open = i == 0;
        g.sciences.assign(sciences, 0);
        // One leader, one vice leader, two officers and members; the later members offline.
        const int64_t posts[] = {1, 2, 3, 3, 4, 4, 4};
        for (size_t k = 0; k < std::size(posts); ++k)
            g.members.push_back(robot(i, k, posts[k], k < 4, now));
        g.leader = g.members.front().name;
        // Guilds 1, 4, 7 and 10 get an applicant. Its k of 10 lies past the members' 0 to 6, so
        // its GUID differs from theirs.
        if (i % 3 == 1)
            g.applicants.push_back(robot(i, 10, 4, true, now));
        g.addEvent(g.leader + "创建了军团");
        book.guilds.push_back(std::move(g));
    }
    book.seeded = true;
}

namespace {
json personJson(const GuildPerson& p) {
    return {{"user", p.user},
            {"guid", p.guid},
            {"name", p.name},
            {"post", p.post},
            {"level", p.level},
            {"power", p.power},
            {"leaderTemplate", p.leaderTemplate},
            {"signature", p.signature},
            {"lastLogin", p.lastLogin},
            {"contribution", p.contribution}};
}

// Missing keys fall back to the defaults GuildPerson declares, such as post 4 and level 1, so an
// entry with few fields still loads.
GuildPerson personFrom(const json& j) {
    GuildPerson p;
    p.user = j.value("user", std::string());
    p.guid = j.value("guid", std::string());
    p.name = j.value("name", std::string());
    p.post = j.value("post", int64_t(4));
    p.level = j.value("level", int64_t(1));
    p.power = j.value("power", int64_t(0));
    p.leaderTemplate = j.value("leaderTemplate", int64_t(0));
    p.signature = j.value("signature", std::string());
    p.lastLogin = j.value("lastLogin", int64_t(0));
    p.contribution = j.value("contribution", int64_t(0));
    return p;
}

// Entries that are not objects are skipped, because personFrom calls value on them and nlohmann
// throws when that is done on anything but an object.
std::vector<GuildPerson> peopleFrom(const json& j, const char* key) {
    std::vector<GuildPerson> out;
    for (const json& p : j.value(key, json::array()))
        if (p.is_object())
            out.push_back(personFrom(p));
    return out;
}
} // namespace

json guildBookJson(const GuildBook& book) {
    json guilds = json::array();
    for (const ServerGuild& g : book.guilds) {
        // Starting from json::array() makes an empty list come out as [] instead of null.
        json members = json::array(), applicants = json::array();
        for (const GuildPerson& p : g.members)
            members.push_back(personJson(p));
        for (const GuildPerson& p : g.applicants)
            applicants.push_back(personJson(p));
        guilds.push_back({{"guid", g.guid},
                          {"name", g.name},
                          {"leader", g.leader},
                          {"declaration", g.declaration},
                          {"announcement", g.announcement},
                          {"level", g.level},
                          {"resource", g.resource},
                          {"members", members},
                          {"applicants", applicants},
                          {"events", g.events},
                          {"sciences", g.sciences},
                          {"open", g.open}});
    }
    return {{"seeded", book.seeded},
            {"nextGuild", book.nextGuild},
            {"guilds", guilds},
            {"cityWar", cityWarJson(book.cityWar)}};
}

GuildBook guildBookFrom(const json& j) {
    GuildBook book;
    if (!j.is_object())
        return book;
    book.seeded = j.value("seeded", false);
    // Restoring the counter keeps newGuid from handing out a number that a loaded guild already
    // carries.
    book.nextGuild = j.value("nextGuild", int64_t(1));
    for (const json& g : j.value("guilds", json::array())) {
        if (!g.is_object() || !g.contains("guid") || !g["guid"].is_string())
            continue; // a guild without its key is dropped
        ServerGuild s;
        s.guid = g["guid"].get<std::string>();
        s.name = g.value("name", std::string());
        s.leader = g.value("leader", std::string());
        s.declaration = g.value("declaration", std::string());
        s.announcement = g.value("announcement", std::string());
        s.level = g.value("level", int64_t(1));
        s.resource = g.value("resource", int64_t(0));
        s.members = peopleFrom(g, "members");
        s.applicants = peopleFrom(g, "applicants");
        for (const json& e : g.value("events", json::array()))
            if (e.is_string())
                s.events.push_back(e.get<std::string>());
        for (const json& e : g.value("sciences", json::array()))
            if (e.is_number_integer())
                s.sciences.push_back(e.get<int64_t>());
        s.open = g.value("open", false);
        book.guilds.push_back(std::move(s));
    }
    if (j.contains("cityWar"))
        book.cityWar = cityWarFrom(j["cityWar"]);
    return book;
}

} // namespace devserver
