/*
 * Holds a role's equipment in memory, converts it to and from the account's JSON, and reads the
 * config tables that give pieces their numbers. The writer and reader below share key names and
 * array layouts, so a change to one needs the same change in the other. Pieces live in one list,
 * while team positions refer to them by GUID, with kNullGuid marking an empty place. A piece keeps
 * only its template id and its own rolls and levels; attribute and score are computed from the
 * template when asked for.
 */
#include "server/EquipState.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "build_paths.h"
#include "engine/base/Log.h"
#include "server/Accounts.h"
#include "server/TableReader.h"

namespace devserver {

namespace {
using json = nlohmann::json;
constexpr const char* kTag = "devserver";
} // namespace

// Every hero and equipment slot must start as kNullGuid, since the reader leaves these values in
// place wherever the saved data has nothing.
EquipHoldings::EquipHoldings() {
    for (ServerTeam& t : teams)
        for (ServerTeamPos& p : t.positions) {
            p.hero = kNullGuid;
            p.equips.fill(kNullGuid);
        }
}

// Linear search returning a pointer into pieces, so adding or removing pieces can leave it
// dangling. An unknown GUID gives nullptr.
ServerEquip* EquipHoldings::find(const std::string& guid) {
    for (ServerEquip& e : pieces)
        if (e.guid == guid)
            return &e;
    return nullptr;
}
const ServerEquip* EquipHoldings::find(const std::string& guid) const {
    // The cast is sound because the non-const overload only reads; the result becomes const again
    // on return.
    return const_cast<EquipHoldings*>(this)->find(guid);
}

// Returns zero-based team and position, or {-1, -1} when the piece is unworn, so test the result
// before indexing with it. Pass a real piece's GUID: kNullGuid would match the first empty slot.
std::pair<int, int> EquipHoldings::wornAt(const std::string& guid) const {
    for (int t = 0; t < kTeams; ++t)
        for (int p = 0; p < kTeamPositions; ++p)
            for (const std::string& g : teams[size_t(t)].positions[size_t(p)].equips)
                if (g == guid)
                    return {t, p};
    return {-1, -1};
}

json equipHoldingsJson(const EquipHoldings& h) {
    json pieces = json::array();
    for (const ServerEquip& e : h.pieces) {
        json extras = json::array();
        // Extras are stored as [id, value] pairs in an array, which keeps their order and any
        // repeated id.
        for (const auto& [id, v] : e.extras)
            extras.push_back({id, v});
        pieces.push_back({{"guid", e.guid},
                          {"id", e.id},
                          {"mainlevel", e.mainlevel},
                          {"stoneUpgrade", e.stoneUpgrade},
                          {"stoneImprove", e.stoneImprove},
                          {"off", e.off},
                          {"extras", extras}});
    }
    json fragments = json::array();
    for (const auto& [id, n] : h.fragments)
        fragments.push_back({id, n});
    json teams = json::array();
    for (const ServerTeam& t : h.teams) {
        json poses = json::array();
        for (const ServerTeamPos& p : t.positions)
            poses.push_back({{"hero", p.hero}, {"warPlace", p.warPlace}, {"equips", p.equips}});
        teams.push_back({{"formation", t.formation}, {"positions", poses}});
    }
    // nextSerial has to travel with the pieces, because new GUIDs are drawn from it.
    return {{"pieces", pieces}, {"fragments", fragments}, {"teams", teams}, {"nextSerial", h.nextSerial}};
}

// Anything but a JSON object gives fresh holdings. Most absent keys take defaults, but a piece
// without guid or id throws and so discards the whole read.
EquipHoldings equipHoldingsFrom(const json& j) {
    EquipHoldings h;
    if (!j.is_object())
        return h;
    try {
        for (const json& p : j.value("pieces", json::array())) {
            ServerEquip e;
            e.guid = p.at("guid").get<std::string>();
            e.id = p.at("id").get<int64_t>();
            e.mainlevel = p.value("mainlevel", int64_t(0));
            e.stoneUpgrade = p.value("stoneUpgrade", int64_t(0));
            e.stoneImprove = p.value("stoneImprove", int64_t(0));
            e.off = p.value("off", std::array<int64_t, 5>{});
            for (const json& x : p.value("extras", json::array()))
                e.extras.emplace_back(x.at(0).get<int64_t>(), x.at(1).get<double>());
            h.pieces.push_back(std::move(e));
        }
        for (const json& f : j.value("fragments", json::array()))
            h.fragments[f.at(0).get<int64_t>()] = f.at(1).get<int64_t>();
        const json teams = j.value("teams", json::array());
        // Teams and positions beyond the fixed sizes are ignored, and those the data lacks keep
        // the constructor's empty state.
        for (size_t t = 0; t < teams.size() && t < size_t(kTeams); ++t) {
            h.teams[t].formation = teams[t].value("formation", int64_t(1));
            const json poses = teams[t].value("positions", json::array());
            for (size_t p = 0; p < poses.size() && p < size_t(kTeamPositions); ++p) {
                ServerTeamPos& pos = h.teams[t].positions[p];
                pos.hero = poses[p].value("hero", std::string(kNullGuid));
                pos.warPlace = poses[p].value("warPlace", int64_t(-1));
                // The current array serves as the default, so a position without "equips" stays
                // all kNullGuid.
                pos.equips = poses[p].value("equips", pos.equips);
            }
        }
        h.nextSerial = j.value("nextSerial", int64_t(1));
    } catch (const json::exception& e) {
        engine::logError(kTag, "equipment of an account unreadable (", e.what(), "); read as empty");
        // Returns new holdings rather than h, which may be half filled by the time something
        // throws.
        return EquipHoldings();
    }
    return h;
}

// The pointer refers into this table and lives no longer than it; nullptr means no template has
// the id.
const EquipTemplate* EquipTables::equip(int64_t id) const {
    auto it = equips.find(id);
    return it == equips.end() ? nullptr : &it->second;
}

// Each document is read independently, so one that fails to load leaves its own part empty and the
// others still load. A single error string serves all the reads and is logged once at the end.
EquipTables readEquipTables(const std::string& folder) {
    EquipTables t;
    std::string error;
    if (auto doc = tables::readDocument(folder + "/EquipConfig.json", error)) {
        for (size_t i = 0; i < doc->size(); ++i) {
            tables::Row r("EquipConfig.json row " + std::to_string(i + 1), (*doc)[i], error);
            EquipTemplate e;
            e.id = r.integer("id");
            e.lv = r.integer("lv");
            e.type = r.integer("_type");
            e.tile_num = r.integer("tile_num");
            e.quality = r.integer("quality");
            e.main_attr_type = r.integer("main_attr_type");
            e.main_attr_value = r.number("main_attr_value");
            e.deputy_attr_num = r.integer("deputy_attr_num");
            e.deputy_attr_min = r.number("deputy_attr_min");
            e.deputy_attr_max = r.number("deputy_attr_max");
            e.extra_attr_num_min = r.integer("extra_attr_num_min");
            e.extra_attr_num_max = r.integer("extra_attr_num_max");
            e.extra_attr_min = r.number("extra_attr_min");
            e.extra_attr_max = r.number("extra_attr_max");
            e.up_stairs_odds = r.number("up_stairs_odds");
            e.smelt_value = r.integer("smelt_value");
            e.up_stairs_target = r.integers("up_stairs_target");
            e.strengthen_price = r.integer("strengthen_price");
            e.up_stairs_item_num = r.integer("up_stairs_item_num");
            // A later row with the same id replaces the earlier one.
            t.equips[e.id] = std::move(e);
        }
    }
    if (auto doc = tables::readDocument(folder + "/EquipStrengthenCfg.json", error))
        for (size_t i = 0; i < doc->size(); ++i) {
            tables::Row r("EquipStrengthenCfg.json row " + std::to_string(i + 1), (*doc)[i], error);
            // Both vectors are indexed by row order, the first row being index 0, so the file's
            // order matters.
            t.strengthenOdds.push_back(r.number("odds"));
            t.strengthenStones.push_back(r.integer("num"));
        }
    if (auto doc = tables::readDocument(folder + "/formationConfig.json", error))
        for (size_t i = 0; i < doc->size(); ++i) {
            tables::Row r("formationConfig.json row " + std::to_string(i + 1), (*doc)[i], error);
            const int64_t id = r.integer("id");
            t.openPos[id] = r.integers("Openpos");
            // Every row supplies open positions, but only rows with a "name" key count as player
            // formations.
            if ((*doc)[i].contains("name"))
                t.playerFormations.insert(id);
        }
    if (!error.empty())
        engine::logError(kTag, error);
    return t;
}

const EquipTables& shippedEquipTables() {
    // Read once, on the first call, and kept until the program ends, so later edits to the files
    // need a restart.
    static const EquipTables tables = readEquipTables(DEVSERVER_TABLES_DIR);
    return tables;
}

// Each level adds a tenth of the base value, without compounding, and the result is rounded down:
// base 105 at level 3 gives 105 * 1.3 = 136.5, so 136.
int64_t equipMainAttr(const EquipTemplate& t, int64_t mainlevel) {
    const double q = double(mainlevel) / 10;
    const double f = 1 + q;
    return int64_t(std::floor(t.main_attr_value * f));
}

int64_t equipScore(const EquipTemplate& t, const ServerEquip& e) {
    int64_t main = 0;
    // Type 1 counts for a fifth of its value: base 105 at level 3 gives 136.5 / 5 = 27.3, so 27.
    // Types 2 to 7 count in full, and any other type adds nothing.
    if (t.main_attr_type == 1)
        main = int64_t(std::floor(t.main_attr_value * (1 + double(e.mainlevel) / 10) / 5));
    else if (t.main_attr_type >= 2 && t.main_attr_type <= 7)
        main = equipMainAttr(t, e.mainlevel);
    // The five deputy values in off are added unscaled, and extras don't enter the score. A main
    // part of 27 with off values 10, 5, 0, 0, 0 scores 42.
    return main + e.off[0] + e.off[1] + e.off[2] + e.off[3] + e.off[4];
}

} // namespace devserver
