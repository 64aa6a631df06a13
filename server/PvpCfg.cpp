/*
 * Picks random battle rewards by player level. Loading reads three band tables and the hero pools,
 * and builds the fixed draw lines; the public getters then find the band for a level and run the
 * draw it names. A draw chooses a line by a random fraction, then an id and a count from that
 * line. The random source belongs to the caller and advances with each draw, so the order of the
 * random calls decides what a given seed yields.
 */
#include "server/PvpCfg.h"

#include "app/public/global_def.h"
#include "engine/base/Log.h"
#include "server/TableReader.h"

namespace devserver {

namespace {

constexpr const char* kTag = "PvpCfg";

// Both ends are included and the scale is applied last: range(1, 3) gives 1, 2, 3 and range(1, 10,
// 10000) gives 10000 to 100000 in steps of 10000.
std::vector<int64_t> range(int64_t from, int64_t to, int64_t scale = 1) {
    std::vector<int64_t> out;
    for (int64_t v = from; v <= to; ++v)
        out.push_back(v * scale);
    return out;
}

// The id is drawn before the count, and both are drawn even from lists of one element. Swapping
// them would change the results of a seed.
RewardEntry pick(const RewardDrawLine& line, RandomSource& random) {
    const int64_t id = random.RandomSelect(line.ids);
    const int64_t num = random.RandomSelect(line.counts);
    return {line.obj_type, id, 0, num};
}

// The line whose bound `r` is under; the last line takes what is left.
const RewardDrawLine& lineFor(const std::vector<RewardDrawLine>& lines, size_t first, double r) {
    // The loop stops short of the last line, so its bound is not looked at and a line is found for
    // whatever fraction comes. The list must not be empty.
    for (size_t i = first; i + 1 < lines.size(); ++i)
        if (r < lines[i].below)
            return lines[i];
    return lines.back();
}

// The first row of that name decides, and later ones are not looked at. Ids that are not integers
// are skipped; a pool left with none counts as missing.
bool poolFrom(const nlohmann::json& doc, const char* name, std::vector<int64_t>& out) {
    for (const nlohmann::json& row : doc)
        if (row.is_object() && row.value("id", "") == name && row.contains("ids") && row["ids"].is_array()) {
            for (const nlohmann::json& id : row["ids"])
                if (id.is_number_integer())
                    out.push_back(id.get<int64_t>());
            return !out.empty();
        }
    return false;
}

} // namespace

std::optional<PvpCfg> PvpCfg::load(const std::string& file, const std::string& heroPoolsFile, std::string& error) {
    std::optional<nlohmann::json> doc = tables::readDocument(file, error);
    if (!doc)
        return std::nullopt;
    PvpCfg t;
    for (auto [name, bands] : {std::pair{"PvpRewardCfg", &t.pvp_}, std::pair{"AranaRewardCfg", &t.arena_},
                               std::pair{"MapRewardCfg", &t.map_}}) {
        tables::readSection(file, *doc, name, error, [&](tables::Row& r) {
            RewardBand b{r.integer("max_lv"), r.text("drop_fun")};
            // Names are checked at load because draw treats a name it does not know as the
            // city-war draw. A row that failed to read keeps its own error.
            if (r.ok() && b.drop_fun != "encounter_pvp" && b.drop_fun != "arena" && b.drop_fun != "city_war")
                error = r.where() + ": drop_fun \"" + b.drop_fun + "\" names no draw";
            bands->push_back(std::move(b));
        });
    }
    std::optional<nlohmann::json> pools = tables::readDocument(heroPoolsFile, error);
    // Catches errors from the band tables above as well as from reading the pool file.
    if (!error.empty())
        return std::nullopt;
    std::vector<int64_t> cards8, cards10, cards11;
    if (!pools->is_array() || !poolFrom(*pools, "Cards_8", cards8) || !poolFrom(*pools, "Cards_10", cards10) ||
        !poolFrom(*pools, "Cards_11", cards11)) {
        error = heroPoolsFile + ": lacks the pools Cards_8, Cards_10 and Cards_11";
        return std::nullopt;
    }
    std::vector<int64_t> cards10_10_11 = cards10; // Cards_10 twice, then Cards_11
    cards10_10_11.insert(cards10_10_11.end(), cards10.begin(), cards10.end());
    cards10_10_11.insert(cards10_10_11.end(), cards11.begin(), cards11.end());

    std::vector<int64_t> equipPieces;
    // Five bases with four pieces each give 20 ids, from 110011 to 110014 and so on.
    for (int64_t base : {110010, 130010, 140010, 150010, 160010})
        for (int64_t k = 1; k <= 4; ++k)
            equipPieces.push_back(base + k);
    // Bounds are cumulative and must rise: a line's chance is its bound less the one before, so
    // the cards8 line has 0.92 - 0.85, or 7 in 100. A fraction of 0.32 passes 0.3 and takes item
    // 81013. Repeated counts are weights: 10 yuanbao comes up twice in five.
    t.encounterLines_ = {
        {0.1, app::eDT_Gold, {0}, range(1, 10, 10000)},
        {0.2, app::eDT_Item, {81011}, {1}},
        {0.3, app::eDT_Item, {81012}, {1}},
        {0.35, app::eDT_Item, {81013}, {1}},
        {0.45, app::eDT_Item, {90001}, range(1, 10)},
        {0.55, app::eDT_Item, {90002}, range(1, 10)},
        {0.65, app::eDT_Item, {90003}, range(1, 5)},
        {0.75, app::eDT_Item, {10005}, range(1, 3)},
        {0.85, app::eDT_YuanBao, {0}, {10, 10, 20, 20, 30}},
        {0.92, app::eDT_CardPiece, cards8, {1}},
        {0.97, app::eDT_CardPiece, cards10_10_11, {1}},
        {1, app::eDT_EquipPiece, equipPieces, {1}},
    };
    // The first line is given every time and its bound is not used. The bounds of the other three
    // start afresh, for chances of 60, 30 and 10 in 100.
    t.arenaLines_ = {
        {1, app::eDT_CardPiece, {100004, 100005}, {1}},
        {0.6, app::eDT_Item, {10001}, {1}},
        {0.9, app::eDT_Item, {10002}, {1}},
        {1, app::eDT_Item, {10003}, {1}},
    };
    t.cityWarLines_ = {{1, app::eDT_Item, {90011, 90021, 90031, 90041}, {1, 1, 1, 2}}};
    return t;
}

std::vector<RewardEntry> PvpCfg::draw(const std::string& drop_fun, RandomSource& random) const {
    if (drop_fun == "encounter_pvp")
        return {pick(lineFor(encounterLines_, 0, random.real()), random)};
    if (drop_fun == "arena") {
        RewardEntry hero = pick(arenaLines_.front(), random);
        return {hero, pick(lineFor(arenaLines_, 1, random.real()), random)};
    }
    return {pick(cityWarLines_.front(), random)};
}

std::vector<RewardEntry> PvpCfg::banded(const std::vector<RewardBand>& bands, const char* table, int64_t level,
                                        RandomSource& random, const std::source_location& where) const {
    // Bands are tried in file order, so they must rise by max_lv. With bands to 10 and 20, level
    // 10 takes the first, 11 the second, and 21 gets an empty list and the warnings.
    for (const RewardBand& b : bands)
        if (b.max_lv >= level)
            return draw(b.drop_fun, random);
    engine::logWarn(kTag, "asked by ", where.function_name(), " at ", where.file_name(), ":", where.line());
    engine::logWarn(kTag, table, ": no band reaches level ", level, "; no reward");
    return {};
}

std::vector<RewardEntry> PvpCfg::GetPvpReward(int64_t playerLevel, RandomSource& random,
                                              std::source_location where) const {
    return banded(pvp_, "PvpRewardCfg", playerLevel, random, where);
}
std::vector<RewardEntry> PvpCfg::GetAranaReward(int64_t playerLevel, RandomSource& random,
                                                std::source_location where) const {
    return banded(arena_, "AranaRewardCfg", playerLevel, random, where);
}
std::vector<RewardEntry> PvpCfg::GetMapReward(int64_t playerLevel, RandomSource& random,
                                              std::source_location where) const {
    return banded(map_, "MapRewardCfg", playerLevel, random, where);
}

} // namespace devserver
