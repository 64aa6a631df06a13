/*
 * Converts an account's hero holdings to JSON and back, and finds an owned hero by guid. The
 * writer and the reader share their key names by hand, so a key changed in one must change in the
 * other or its value falls back to the default on load.
 */
#include "server/HeroState.h"

#include <nlohmann/json.hpp>

namespace devserver {

using json = nlohmann::json;

// The pointer leads into the heroes vector, so adding or removing a hero can leave it dangling.
ServerHero* HeroHoldings::find(const std::string& guid) {
    for (ServerHero& h : heroes)
        if (h.guid == guid)
            return &h;
    return nullptr;
}

json holdingsJson(const HeroHoldings& h) {
    json heroes = json::array();
    for (const ServerHero& x : h.heroes)
        heroes.push_back({{"guid", x.guid},
                          {"id", x.templateId},
                          {"acquired", x.acquired},
                          {"locked", x.isLocked},
                          {"skillLv", x.skillLv},
                          {"occupatpower", x.occupatpower},
                          {"level", x.level}});
    json fragments = json::array();
    // Each entry becomes a two-number array, so id 100012 with count 30 is stored as [100012,30]
    // and the ids stay numbers, which object keys could not be.
    for (const auto& [id, count] : h.fragments)
        fragments.push_back({id, count});
    const HireTerms& t = h.asHireling;
    return {
        {"heroes", heroes},
        {"fragments", fragments},
        {"universalFragments", h.universalFragments},
        {"nextHeroSerial", h.nextHeroSerial},
        {"hiredPlayer", h.hiredPlayer},
        {"lastCollected", h.lastCollected},
        {"hireTerms",
         {{"price", t.price}, {"gyTime", t.gyTime}, {"coolTime", t.coolTime}, {"reducePriceTime", t.reducePriceTime}}}};
}

// Only absent keys get defaults; a present key of the wrong type makes the JSON library throw.
// Anything but an object gives fresh holdings.
HeroHoldings holdingsFrom(const json& j) {
    HeroHoldings h;
    if (!j.is_object())
        return h;
    for (const json& x : j.value("heroes", json::array())) {
        ServerHero s;
        s.guid = x.value("guid", std::string());
        s.templateId = x.value("id", int64_t(0));
        s.acquired = x.value("acquired", int64_t(0));
        s.isLocked = x.value("locked", int64_t(0));
        s.skillLv = x.value("skillLv", int64_t(0));
        s.occupatpower = x.value("occupatpower", int64_t(0));
        s.level = x.value("level", int64_t(1));
        h.heroes.push_back(std::move(s));
    }
    for (const json& f : j.value("fragments", json::array()))
        h.fragments[f.at(0).get<int64_t>()] = f.at(1).get<int64_t>();
    h.universalFragments = j.value("universalFragments", int64_t(0));
    h.nextHeroSerial = j.value("nextHeroSerial", int64_t(1));
    h.hiredPlayer = j.value("hiredPlayer", std::string());
    h.lastCollected = j.value("lastCollected", int64_t(0));
    // The empty object as default lets the four reads below work when the terms are absent.
    const json t = j.value("hireTerms", json::object());
    h.asHireling = {t.value("price", int64_t(0)), t.value("gyTime", int64_t(0)), t.value("coolTime", int64_t(0)),
                    t.value("reducePriceTime", int64_t(0))};
    return h;
}

} // namespace devserver
