#include "server/SocialState.h"

#include <nlohmann/json.hpp>

namespace devserver {

using json = nlohmann::json;

json socialJson(const SocialHoldings& h) {
    json missions = json::array(), applicants = json::array();
    for (const SeededMission& m : h.missions)
        missions.push_back({m.id, m.schedule});
    for (const SeededFriend& f : h.applicants)
        applicants.push_back({{"guid", f.guid},
                              {"name", f.name},
                              {"level", f.level},
                              {"vip", f.vip},
                              {"power", f.power},
                              {"captain", f.captain},
                              {"online", f.online}});
    return {{"seeded", h.seeded},   {"missions", missions}, {"applicants", applicants},
            {"signIns", h.signIns}, {"makeUps", h.makeUps}, {"lastSignDay", h.lastSignDay}};
}

SocialHoldings socialFrom(const json& j) {
    SocialHoldings h;
    if (!j.is_object())
        return h;
    h.seeded = j.value("seeded", false);
    for (const json& m : j.value("missions", json::array()))
        if (m.is_array() && m.size() == 2 && m[0].is_number_integer() && m[1].is_number_integer())
            h.missions.push_back({m[0].get<int64_t>(), m[1].get<int64_t>()});
    for (const json& f : j.value("applicants", json::array())) {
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
    h.lastSignDay = j.value("lastSignDay", int64_t(-1));
    return h;
}

} // namespace devserver
