/*
 * Holds heroes by GUID and fragments by id, sorts them into lists for queries, and turns server
 * replies into changes of those records. The constructor checks the message ids, builds the
 * country atlas from the hero table, then registers the listeners. A reply that concerns a hero
 * goes through heroOfEvent to the record, is written into it in place, and is then announced by a
 * module event; a deletion erases the record and announces nothing. Queries hand out pointers to
 * the manager's own records, so a pointer ends with its record, when that is erased or replaced.
 */
#include "app/models/player/model_heroManager.h"

#include <algorithm>
#include <stdexcept>
#include <tuple>

#include "app/commonLib/SaturatingMath.h"
#include "app/models/player/model_player.h"
#include "app/public/msg_s2c.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"

namespace app {

namespace {
constexpr const char* kTag = "player";
// Exclusive bound: the atlas lists take ids up to 100398.
constexpr int kAtlasIdLimit = 100399;

int starOf(int templateId) {
    const HeroRow* row = GetHeroTemplate(templateId);
    // A missing template counts as star 0, so it sorts behind every row with a positive star.
    return row ? row->star : 0;
}

// The list order: higher star, then higher level, then higher id first. A hero without a level
// counts as level 1, so that heroes with and without one still form one order (otherwise three
// heroes of one star could compare in a circle after a rebirth gave one of them a level).
bool heroBefore(const hero* a, const hero* b) {
    // Example: at equal star, a hero without a level and id 100010 has key (star, 1, 100010) and
    // goes before a level 1 hero with id 100005, but after any level 2 hero.
    const auto key = [](const hero* h) { return std::make_tuple(h->getStar(), h->curLv.value_or(1), h->id); };
    if (key(a) != key(b))
        return key(a) > key(b);
    return a->guid < b->guid; // equal entries: any order, the same every time
}

// Higher star first, then higher id. Equal ids give false both ways, as std::sort requires of its
// comparison.
bool rowBefore(int aId, int bId) {
    const int sa = starOf(aId), sb = starOf(bId);
    return sa != sb ? sa > sb : aId > bId;
}

// The int of a payload field, none when the field is not a number.
std::optional<int64_t> number(const Value& payload, const char* field) {
    const Value v = payload.get(field);
    return v.isNumber() ? std::optional<int64_t>(v.asInt()) : std::nullopt;
}

int narrow(int64_t v) {
    // Clamping keeps an oversized number from wrapping into a plausible one: 4295067301 would wrap
    // to 100005, but becomes 2147483647 here.
    return int(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}
} // namespace

model_heroManager::model_heroManager(const model_player& owner) : owner_(owner) {
    // The ids are turned into event names at registration, so they must have their values by now;
    // a listener registered under 0 would not hear its reply later.
    if (MSG_MS2C_SEND_HERO_LEVELUP == 0)
        throw std::logic_error("the hero manager needs the message catalogue loaded before it");
    createAtlasData();
    registerListeners();
}

model_heroManager::~model_heroManager() {
    // Only from the dispatcher that holds them (after the engine went, the ids name nothing).
    engine::Director* director = engine::Director::peek();
    // registeredOn_ is only compared, never dereferenced, so it may point to a dispatcher that is
    // already gone.
    if (director && director->getEventDispatcher() == registeredOn_)
        _globalEventListeners.removeAll();
}

// ---------------------------------------------------------------- records

void model_heroManager::add(const HeroParams& p) {
    if (!HeroTeampleate_isValideID(p.id)) {
        engine::logError(kTag, "**************英雄数据错误*************", p.id);
        return;
    }
    auto h = std::make_unique<hero>(&owner_);
    h->setTempleateID(p.id);
    h->guid = p.GUID;
    // The level stays unset when none was given, unlike in CreateHero; readers must supply their
    // own fallback, as heroBefore does with 1.
    h->curLv = p.LV;
    h->skillLv = p.skillLv.value_or(h->skillLv);
    h->occupatpower = p.occupatpower.value_or(h->occupatpower);
    h->Exp = p.EXP.value_or(0);
    h->baseHP = p.baseHP;
    h->addtionHP = p.addtionHP;
    h->baseAtt = p.baseAtt;
    h->addtionAtt = p.addtionAtt;
    h->isLocked = p.isLocked.value_or(0);
    // Replacing a held GUID destroys the earlier record, and with it the target of any pointer
    // that getHero or a list gave out.
    heros[p.GUID] = std::move(h);
}

// The caller owns the result. It is not entered in heros, so no reply event reaches it and no list
// shows it.
std::unique_ptr<hero> model_heroManager::CreateHero(const HeroParams& p) const {
    auto h = std::make_unique<hero>(&owner_);
    h->setTempleateID(p.id);
    h->guid = p.GUID.empty() ? "1" : p.GUID;
    h->curLv = p.LV.value_or(1);
    h->Exp = p.EXP.value_or(0);
    h->baseHP = p.baseHP;
    h->addtionHP = p.addtionHP;
    h->baseAtt = p.baseAtt;
    h->addtionAtt = p.addtionAtt;
    h->isLocked = p.isLocked.value_or(0);
    return h;
}

hero* model_heroManager::getHero(const std::string& guid) const {
    auto it = heros.find(guid);
    return it == heros.end() ? nullptr : it->second.get();
}

const HeroRow* model_heroManager::getHeroBase(const std::string& guid) const {
    const hero* h = getHero(guid);
    return h ? GetHeroTemplate(h->id) : nullptr;
}

int model_heroManager::getTempleteID(const std::string& guid) const {
    const hero* h = getHero(guid);
    return h ? h->id : -1;
}

bool model_heroManager::isHave(int templateId) const {
    // Template ids that differ only above the last three digits count as the same hero: 100205 and
    // 101205 both ask for type 205.
    for (const auto& [guid, h] : heros)
        if (h->getWuJiangType() == templateId % 1000)
            return true;
    return false;
}

// Only the vector is new: its pointers lead to the held records, in GUID order, and writing
// through them changes the manager's heroes.
std::vector<hero*> model_heroManager::cloneHerosDataToList() const {
    std::vector<hero*> out;
    for (const auto& [guid, h] : heros)
        out.push_back(h.get());
    return out;
}

hero* model_heroManager::getRandHero() const {
    // This is the hero whose GUID comes first in text order, so repeated calls give the same one
    // while the map is unchanged; null when no hero is held.
    return heros.empty() ? nullptr : heros.begin()->second.get();
}

// ---------------------------------------------------------------- fragments

void model_heroManager::addFragment(const FragmentEntry& entry) {
    for (FragmentEntry& f : fragments)
        if (f.id == entry.id) {
            // Adds to the one entry of this id, and the sum stops at the limit of the type instead
            // of overflowing. updateFragment sets the count instead.
            f.count = saturatingAdd(f.count, entry.count);
            return;
        }
    fragments.push_back(entry);
}

void model_heroManager::updateFragment(const FragmentEntry& entry) {
    for (auto it = fragments.begin(); it != fragments.end(); ++it)
        if (it->id == entry.id) {
            it->count = entry.count;
            if (it->count == 0)
                fragments.erase(it);
            // Leave at once: after the erase the iterator is invalid and must not be advanced by
            // the loop.
            return;
        }
    fragments.push_back(entry);
}

int64_t model_heroManager::getCountOfFragments(int fragmentId) const {
    for (const FragmentEntry& f : fragments)
        if (f.id == fragmentId)
            return f.count;
    return 0;
}

// ---------------------------------------------------------------- lists

std::vector<hero*> model_heroManager::herosWhere(int HeroRow::*field, int value) const {
    std::vector<hero*> out;
    // A null field lists every hero and leaves fixProperty unread. Otherwise the member pointer
    // picks the column to compare: getHerosWu passes country and 3.
    for (const auto& [guid, h] : heros)
        if (!field || h->fixProperty->*field == value)
            out.push_back(h.get());
    std::sort(out.begin(), out.end(), heroBefore);
    return out;
}

std::vector<FragmentEntry*> model_heroManager::fragmentsWhere(int HeroRow::*field, int value, bool baseOnly) const {
    std::vector<FragmentEntry*> out;
    for (const FragmentEntry& f : fragments) {
        const HeroRow* row = GetHeroTemplate(f.id);
        // baseOnly counts only together with a field. A star 3 fragment with id 101005 is thus
        // left out of getFragmentsFu, yet stays in its country list and in getFragmentsQuan.
        if (field && (!row || row->*field != value || (baseOnly && f.id >= 101000)))
            continue; // a fragment of a missing template is in no country or star list
        // The cast lets a const query return entries the caller can write to. Each pointer holds
        // until its own entry is erased; changes to other entries do not move it.
        out.push_back(const_cast<FragmentEntry*>(&f));
    }
    std::sort(out.begin(), out.end(), [](const FragmentEntry* a, const FragmentEntry* b) {
        return a->id != b->id ? rowBefore(a->id, b->id) : a < b;
    });
    return out;
}

// Builds a new list from the hero table on each call, with 0 for all stars. Unlike the country
// atlas, it does not reduce the rows to one per hero type.
std::vector<const HeroRow*> model_heroManager::atlasWhere(int star) const {
    std::vector<const HeroRow*> out;
    for (const auto& [id, row] : heroConfig())
        if (id < kAtlasIdLimit && (star == 0 || row.star == star))
            out.push_back(&row);
    std::sort(out.begin(), out.end(), [](const HeroRow* a, const HeroRow* b) { return rowBefore(a->id, b->id); });
    return out;
}

void model_heroManager::createAtlasData() {
    for (int c = 1; c <= 4; ++c) {
        std::map<int, const HeroRow*> byType; // one row per hero type, the highest id
        for (const auto& [i, row] : heroConfig()) {
            // Example: 100205 passes, since 205 is below 400 and the thousands digit is 0; 101205
            // fails on the limit and also on its thousands digit, which is 1.
            if (i >= kAtlasIdLimit || i % 1000 >= 400 || (i % 10000) / 1000 != 0 || row.country != c)
                continue;
            // The lookup inserts a null pointer for a new type, and the reference lets the next
            // lines fill or replace it in place. Of 90205 and 100205 in one country, both type
            // 205, the row of 100205 stays.
            const HeroRow*& kept = byType[i % 1000];
            if (!kept || kept->id < i)
                kept = &row;
        }
        std::vector<const HeroRow*>& list = country[size_t(c)];
        // Clearing allows a rebuild after a table reload. References from getAtlasWei and its
        // siblings stay valid, but row pointers copied out of them earlier do not follow.
        list.clear();
        for (const auto& [type, row] : byType)
            list.push_back(row);
        std::sort(list.begin(), list.end(), [](const HeroRow* a, const HeroRow* b) { return rowBefore(a->id, b->id); });
    }
}

std::vector<hero*> model_heroManager::getXilianTarg() const {
    std::vector<hero*> out;
    for (const auto& [guid, h] : heros)
        if (!h->isInTeam())
            out.push_back(h.get());
    std::sort(out.begin(), out.end(), [](const hero* a, const hero* b) {
        // Ascending, the reverse of the category lists, and level plays no part. The GUID settles
        // equal pairs, so the order is the same every time.
        const auto key = [](const hero* h) { return std::make_tuple(h->getStar(), h->id); };
        return key(a) != key(b) ? key(a) < key(b) : a->guid < b->guid;
    });
    return out;
}

std::vector<hero*> model_heroManager::getXilianTargWithGuid(const std::vector<std::string>& guids) const {
    std::vector<hero*> out;
    // A GUID given twice appears twice in the result.
    for (const std::string& guid : guids)
        if (hero* h = getHero(guid))
            out.push_back(h);
    return out;
}

// ---------------------------------------------------------------- reply events

hero* model_heroManager::heroOfEvent(const Value& payload, const char* what) const {
    const std::string guid = payload.get("guid").asText("");
    hero* h = getHero(guid);
    if (!h)
        engine::logWarn(kTag, what, " for hero ", guid, ", which is not held: ignored");
    return h;
}

void model_heroManager::registerListeners() {
    auto on = [](MsgId id, std::function<void(const Value&)> apply) {
        GlobalEventConfig entry;
        entry.modelName = "netMsg";
        entry.eventName = std::to_string(id);
        entry.callBack = [apply = std::move(apply)](engine::EventCustom& e) { apply(usedata(e)); };
        return entry;
    };
    // The handlers capture this helper and templateOf by value, because they outlive this function
    // and its locals.
    auto fire = [](const char* event, Value payload = {}) {
        dispatchGlobaleEvent(kHeroManagerModule, event, std::move(payload));
    };
    // A new template must exist: a record without its row would answer every getter wrongly.
    auto templateOf = [](const Value& p, const char* field, const char* what) -> std::optional<int> {
        const std::optional<int64_t> id = number(p, field);
        // The check runs on the narrowed id, the same value that is returned, so an id outside the
        // int range cannot pass as another hero's.
        if (!id || !HeroTeampleate_isValideID(narrow(*id))) {
            engine::logWarn(kTag, what, " to template ", id ? std::to_string(*id) : "(none)",
                            ", which the hero table lacks: ignored");
            return std::nullopt;
        }
        return narrow(*id);
    };
    // The handlers keep a pointer to this manager, so it must stay at its address and the
    // destructor must take them off a dispatcher that lives on.
    _globalEventListeners = createGlobalEventListenerWithConfig({
        on(MSG_MS2C_SEND_HERO_LEVELUP,
           [this, fire](const Value& p) {
               if (hero* h = heroOfEvent(p, "level-up")) {
                   // Without curLv in the reply the hero keeps its level, and one that has none
                   // gets 1.
                   h->curLv = narrow(number(p, "curLv").value_or(h->curLv.value_or(1)));
                   h->Exp = number(p, "exp").value_or(h->Exp);
                   fire("shengji");
               }
           }),
        on(MSG_MS2C_SEND_HERO_EVOLUTION,
           [this, fire, templateOf](const Value& p) {
               hero* h = heroOfEvent(p, "awakening");
               // The template is looked at only when the hero is held, so an unheld GUID logs one
               // warning, not two.
               const std::optional<int> id = h ? templateOf(p, "templeateID", "awakening") : std::nullopt;
               if (!id)
                   return;
               h->setTempleateID(*id);
               fire("juexing");
           }),
        on(MSG_MS2C_HERO_UPGRADE_SKILL_RE,
           [this, fire](const Value& p) {
               if (hero* h = heroOfEvent(p, "skill level-up")) {
                   // The reply is read only for its GUID, so the new level is counted here: one
                   // step per reply, stopping at the int limit.
                   h->skillLv = saturatingInt(saturatingAdd(h->skillLv, 1));
                   fire("skill");
               }
           }),
        on(MSG_MS2C_HERO_OCCU_UPGRADE,
           [this, fire](const Value& p) {
               if (hero* h = heroOfEvent(p, "profession strength")) {
                   h->occupatpower = narrow(number(p, "power").value_or(h->occupatpower));
                   fire("zhiye", Value::table());
               }
           }),
        on(MSG_MS2C_HERO_REDUCED,
           [this, fire, templateOf](const Value& p) {
               hero* h = heroOfEvent(p, "rebirth");
               const std::optional<int> id = h ? templateOf(p, "id", "rebirth") : std::nullopt;
               if (!id)
                   return;
               h->setTempleateID(*id);
               // A missing lv means level 1 here, not the old level as in the level-up reply.
               h->curLv = narrow(number(p, "lv").value_or(1));
               fire("chongsheng");
           }),
        on(MSG_MS2C_DEL_HERO, [this](const Value& p) { heros.erase(p.get("guid").asText("")); }),
        on(MSG_MS2C_PIECE_UPDATE,
           [this, fire](const Value& p) {
               const std::optional<int64_t> id = number(p, "ID"), count = number(p, "COUNT");
               if (!id || !count)
                   return engine::logWarn(kTag, "fragment update without an id and a count: ignored");
               // COUNT is the new total, not a difference: 0 for a held id removes its entry. Only
               // the id is narrowed; the count keeps its 64 bits.
               updateFragment({narrow(*id), *count});
               fire("suipian");
           }),
        on(MSG_MS2C_PIECE_HERO_SPLIT_RE, [fire](const Value&) { fire("suihua"); }),
        on(MSG_MS2C_PIECE_HERO_MERGE_RE, [fire](const Value&) { fire("hecheng"); }),
        on(MSG_MS2C_PIECE_TO_SOUL_RE, [fire](const Value&) { fire("fenjie"); }),
    });
    registeredOn_ = GLOBAL_EVENT_DISPTACHER();
}

} // namespace app
