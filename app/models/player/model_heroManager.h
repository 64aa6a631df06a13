#pragma once
// The hero manager (`model_heroManager`, the player root's heroManager): the owned heroes by GUID,
// the hero fragments, the count of universal fragments and the atlas of every hero by country.
// It answers the hero, team, smelting and picker screens' queries and applies the results of hero
// operations that the hero and fragment handlers announce as ("netMsg", message id) events; after
// each it fires ("model_heroManager", event), on which the screens redraw.
//
// Made once with the player root, after the shared tables (the atlas is built from the hero
// templates at construction) and the message catalogue (its ten listeners wait on message ids);
// never rebuilt, also not on a second login.
#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/commonLib/GlobalEvent.h"
#include "app/models/player/model_hero.h"

namespace engine {
class EventDispatcher;
}

namespace app {

class model_player;

inline constexpr const char* kHeroManagerModule = "model_heroManager";

// The fragments of one hero: the id is the hero's stage-0 template id.
struct FragmentEntry {
    int id = 0;
    int64_t count = 0;
};

// What `add` and `CreateHero` take; fields left out keep the record's defaults.
struct HeroParams {
    int id = 0;
    std::string GUID = {};
    std::optional<int> LV = {};
    std::optional<int> skillLv = {};
    std::optional<int> occupatpower = {};
    std::optional<int64_t> EXP = {};
    std::optional<int64_t> baseHP = {}, addtionHP = {}, baseAtt = {}, addtionAtt = {};
    std::optional<int> isLocked = {};
};

class model_heroManager {
public:
    // Builds the atlas and registers the listeners; throws when the message catalogue is not
    // loaded yet.
    explicit model_heroManager(const model_player& owner);
    ~model_heroManager();
    model_heroManager(const model_heroManager&) = delete;
    model_heroManager& operator=(const model_heroManager&) = delete;

    // ---- records
    // Holds a new record under GUID, replacing the one held there. A template id the table lacks
    // is logged and nothing is stored.
    void add(const HeroParams& params);
    // A record no manager holds (previews): GUID "1" and level 1 when not given.
    std::unique_ptr<hero> CreateHero(const HeroParams& params) const;
    hero* getHero(const std::string& guid) const;
    // The template row of a held hero; none for an unheld GUID.
    const HeroRow* getHeroBase(const std::string& guid) const;
    // The template id of a held hero; -1 for an unheld GUID.
    int getTempleteID(const std::string& guid) const;
    // Whether a held hero has the hero type (id mod 1000) of `templateId`.
    bool isHave(int templateId) const;
    std::vector<hero*> cloneHerosDataToList() const;
    hero* getRandHero() const;
    void removeHero(const std::string& guid) { heros.erase(guid); }
    void clearHeros() { heros.clear(); }

    // ---- fragments
    void addFragment(const FragmentEntry& entry);
    // Sets the count, removing the entry at 0; an id without an entry is appended, whatever its count.
    void updateFragment(const FragmentEntry& entry);
    int64_t getCountOfFragments(int fragmentId) const;
    void clearFragments() { fragments.clear(); }

    // ---- category lists, in list order (star, level, id: highest first)
    std::vector<hero*> getHerosWei() const { return herosWhere(&HeroRow::country, 1); }
    std::vector<hero*> getHerosShu() const { return herosWhere(&HeroRow::country, 2); }
    std::vector<hero*> getHerosWu() const { return herosWhere(&HeroRow::country, 3); }
    std::vector<hero*> getHerosQun() const { return herosWhere(&HeroRow::country, 4); }
    std::vector<hero*> getHerosFu() const { return herosWhere(&HeroRow::star, 3); }
    std::vector<hero*> getHerosMing() const { return herosWhere(&HeroRow::star, 4); }
    std::vector<hero*> getHerosShen() const { return herosWhere(&HeroRow::star, 5); }
    std::vector<hero*> getHerosQuan() const { return herosWhere(nullptr, 0); }
    std::vector<FragmentEntry*> getFragmentsWei() const { return fragmentsWhere(&HeroRow::country, 1, false); }
    std::vector<FragmentEntry*> getFragmentsShu() const { return fragmentsWhere(&HeroRow::country, 2, false); }
    std::vector<FragmentEntry*> getFragmentsWu() const { return fragmentsWhere(&HeroRow::country, 3, false); }
    std::vector<FragmentEntry*> getFragmentsQun() const { return fragmentsWhere(&HeroRow::country, 4, false); }
    std::vector<FragmentEntry*> getFragmentsFu() const { return fragmentsWhere(&HeroRow::star, 3, true); }
    std::vector<FragmentEntry*> getFragmentsMing() const { return fragmentsWhere(&HeroRow::star, 4, true); }
    std::vector<FragmentEntry*> getFragmentsShen() const { return fragmentsWhere(&HeroRow::star, 5, true); }
    std::vector<FragmentEntry*> getFragmentsQuan() const { return fragmentsWhere(nullptr, 0, false); }
    std::vector<const HeroRow*> getAtlasFu() const { return atlasWhere(3); }
    std::vector<const HeroRow*> getAtlasMing() const { return atlasWhere(4); }
    std::vector<const HeroRow*> getAtlasShen() const { return atlasWhere(5); }
    std::vector<const HeroRow*> getAtlasQuan() const { return atlasWhere(0); }
    // The atlas of a country, built once (the same list on every call).
    const std::vector<const HeroRow*>& getAtlasWei() const { return country[1]; }
    const std::vector<const HeroRow*>& getAtlasShu() const { return country[2]; }
    const std::vector<const HeroRow*>& getAtlasWu() const { return country[3]; }
    const std::vector<const HeroRow*>& getAtlasQun() const { return country[4]; }

    // ---- smelting
    // Every held hero in no team, lowest star first, then lowest template id.
    std::vector<hero*> getXilianTarg() const;
    // The held heroes of the GUIDs in their order; unheld GUIDs are left out.
    std::vector<hero*> getXilianTargWithGuid(const std::vector<std::string>& guids) const;

    // ---- state
    std::map<std::string, std::unique_ptr<hero>> heros;
    std::list<FragmentEntry> fragments; // in order of arrival; a list, so that entries stay put
    int64_t universalfrag = 0;
    std::array<std::vector<const HeroRow*>, 5> country; // index 1 to 4

    const GlobalEventListenerMap& listeners() const { return _globalEventListeners; }

    // Builds the atlas again from the hero table as it is loaded now (its rows point into the
    // table, which a reload of the shared tables replaces).
    void createAtlasData();

private:
    void registerListeners();
    std::vector<hero*> herosWhere(int HeroRow::*field, int value) const;
    std::vector<FragmentEntry*> fragmentsWhere(int HeroRow::*field, int value, bool baseOnly) const;
    std::vector<const HeroRow*> atlasWhere(int star) const;
    // The held hero a reply event names, or none (logged).
    hero* heroOfEvent(const Value& payload, const char* what) const;

    const model_player& owner_;
    GlobalEventListenerMap _globalEventListeners;
    engine::EventDispatcher* registeredOn_ = nullptr;
};

} // namespace app
