/*
 * Turns SocialHoldings into JSON for the state file and back. Eight whole-number fields go through
 * kCounters, which both directions walk, so one entry there covers writing and reading. The other
 * fields are spelled out in each function, and their key names must match. The reader starts from
 * a default SocialHoldings and fills in what it finds, skipping list elements of the wrong shape.
 */
#include "server/SocialState.h"

#include <utility>

#include <nlohmann/json.hpp>

namespace devserver {

using json = nlohmann::json;

namespace {
// The whole-number fields kept under their own names.
constexpr std::pair<const char*, int64_t SocialHoldings::*> kCounters[] = {
    {"signInStartDay", &SocialHoldings::signInStartDay}, {"newMissionNumber", &SocialHoldings::newMissionNumber},
    {"awakenings", &SocialHoldings::awakenings},         {"arenaWins", &SocialHoldings::arenaWins},
    {"missionDay", &SocialHoldings::missionDay},         {"dayIdleWins", &SocialHoldings::dayIdleWins},
    {"dayArenaWins", &SocialHoldings::dayArenaWins},     {"dayAwakenings", &SocialHoldings::dayAwakenings},
};
} // namespace

json socialJson(const SocialHoldings& h) {
    json missions = json::array(), applicants = json::array();
    // A mission becomes a two-number array: id 2 with schedule 1 is written as [2,1], the shape
    // socialFrom checks for.
    for (const SeededMission& m : h.missions)
        missions.push_back({m.id, m.schedule});
    for (const SeededFriend& f : h.applicants)
        applicants.push_back(friendJson(f));
    json mails = json::array();
    for (const app::msgwire::MailRecord& m : h.mails)
        mails.push_back({{"guid", m.guid},
                         {"readTime", m.readTime},
                         {"sendGuid", m.sendGuid},
                         {"sendName", m.sendName},
                         {"iconId", m.iconId},
                         {"adjunctType", m.adjunctType},
                         {"adjunctId", m.adjunctId},
                         {"adjunctGrade", m.adjunctGrade},
                         {"adjunctNum", m.adjunctNum},
                         {"sendTime", m.sendTime},
                         {"content", m.content}});
    // A braced list whose elements are all pairs starting with a string becomes a JSON object; an
    // element of another shape would turn the whole into an array.
    json out = {{"seeded", h.seeded},         {"missions", missions}, {"applicants", applicants},
                {"signIns", h.signIns},       {"makeUps", h.makeUps}, {"lastSignDay", h.lastSignDay},
                {"mailSeeded", h.mailSeeded}, {"mails", mails},       {"dailiesClaimed", h.dailiesClaimed}};
    for (const auto& [name, field] : kCounters)
        out[name] = h.*field;
    return out;
}

SocialHoldings socialFrom(const json& j) {
    SocialHoldings h;
    // Anything but an object, such as null, yields the defaults; seeded is then false, which lets
    // the role be seeded at its next use.
    if (!j.is_object())
        return h;
    h.seeded = j.value("seeded", false);
    // value() gives the default only for an absent key; a key present with an incompatible type
    // throws. Elements that are not two integers are dropped.
    for (const json& m : j.value("missions", json::array()))
        if (m.is_array() && m.size() == 2 && m[0].is_number_integer() && m[1].is_number_integer())
            h.missions.push_back({m[0].get<int64_t>(), m[1].get<int64_t>()});
    for (const json& f : j.value("applicants", json::array())) {
        // value() throws on anything that is not an object, so such elements are passed over
        // first.
        if (!f.is_object())
            continue;
        SeededFriend a;
        a.guid = f.value("guid", std::string());
        a.name = f.value("name", std::string());
        a.level = f.value("level", int64_t(1));
        a.vip = f.value("vip", int64_t(0));
        a.power = f.value("power", int64_t(0));
        a.captain = f.value("captain", int64_t(0));
        a.online = f.value("online", int64_t(0));
        h.applicants.push_back(std::move(a));
    }
    h.signIns = j.value("signIns", int64_t(0));
    h.makeUps = j.value("makeUps", int64_t(0));
    // The default is -1 because 0 is a real day, the first of the epoch.
    h.lastSignDay = j.value("lastSignDay", int64_t(-1));
    // contains() has to come first, as indexing a const object with an absent key is undefined. A
    // missing or non-integer counter keeps its member default, which is -1 for missionDay and
    // signInStartDay, not 0.
    for (const auto& [name, field] : kCounters)
        if (j.contains(name) && j[name].is_number_integer())
            h.*field = j[name].get<int64_t>();
    for (const json& id : j.value("dailiesClaimed", json::array()))
        if (id.is_number_integer())
            h.dailiesClaimed.push_back(id.get<int64_t>());
    // Read apart from seeded, so a file without this key can hold seeded missions and still count
    // its mailbox as unseeded.
    h.mailSeeded = j.value("mailSeeded", false);
    for (const json& m : j.value("mails", json::array())) {
        if (!m.is_object() || !m.contains("guid") || !m["guid"].is_string())
            continue; // a mail without its key is dropped
        app::msgwire::MailRecord r;
        r.guid = m["guid"].get<std::string>();
        r.readTime = m.value("readTime", int64_t(0));
        r.sendGuid = m.value("sendGuid", std::string());
        r.sendName = m.value("sendName", std::string());
        r.iconId = m.value("iconId", int64_t(0));
        r.adjunctType = m.value("adjunctType", int64_t(0));
        r.adjunctId = m.value("adjunctId", int64_t(0));
        r.adjunctGrade = m.value("adjunctGrade", int64_t(0));
        r.adjunctNum = m.value("adjunctNum", int64_t(0));
        r.sendTime = m.value("sendTime", int64_t(0));
        r.content = m.value("content", std::string());
        h.mails.push_back(std::move(r));
    }
    return h;
}

} // namespace devserver
