/*
 * Loads missions, condition captions and login batches into one static Tables, then answers field
 * look-ups and two rules: which missions follow a given one, and whether a value meets a
 * condition. The field getters read through rowOrEmpty, so an unknown id yields default values,
 * while Mission_Row and Mission_CheckID tell whether the row exists.
 */
#include "app/public/MissionbaseConfig.h"

#include "app/public/TableFile.h"
#include "engine/base/Log.h"

namespace app {

namespace {
struct Tables {
    std::map<int, MissionRow> missions;
    std::map<int, std::string> captions;
    std::vector<std::vector<int>> batches;
};

Tables& tablesOf() {
    static Tables t;
    return t;
}

const MissionRow& rowOrEmpty(int id) {
    // Static, so the returned reference outlives the call. Its LastMisID is -1 and its numbers are
    // otherwise 0, so an unknown id looks like a mission with none before it.
    static const MissionRow empty;
    const MissionRow* row = Mission_Row(id);
    return row ? *row : empty;
}

RewardEntry readReward(tables::RowReader& r) {
    RewardEntry e;
    const tables::Json* json = r.record("RewardsPara");
    // Without a record the reward keeps its defaults.
    if (!json)
        return e;
    tables::RowReader d(*json);
    e = {d.integer("obj_type"), d.integer("obj_id"), d.integer("obj_lv"), d.integer("obj_num")};
    r.adopt(d, "RewardsPara");
    return e;
}

void loadMissions() {
    tables::loadTable("Mission_BaseInfoSetup", tablesOf().missions, [](tables::RowReader& r, int) {
        MissionRow row;
        row.CType1 = r.integer("CType1");
        row.CPara1 = r.integer("CPara1");
        row.CPara2 = r.integer("CPara2");
        row.RewardsPara = readReward(r);
        row.LastMisID = r.integer("LastMisID");
        row.Caption = r.text("Caption");
        row.BigType = r.integer("BigType");
        return row;
    });
}

// The batches are keyed 1, 2, 3 ... without a gap; they end at the first missing one.
void loadBatches() {
    // Read into a map first, because the gap test below relies on ascending keys.
    std::map<int, std::vector<int>> rows;
    tables::loadTable("Mission_Bown", rows, [](tables::RowReader& r, int) { return r.integers("missions"); });
    auto& batches = tablesOf().batches;
    // A repeated load would otherwise append to the old batches.
    batches.clear();
    for (auto& [key, ids] : rows) {
        // With keys 1, 2 and 4, two batches are stored when 4 arrives; 3 was due, so 4 and all
        // later ones are dropped. This keeps batch k at index k - 1.
        if (key != int(batches.size()) + 1) {
            engine::logError("tables", "Mission_Bown: batch ", key, " after batch ", batches.size(),
                             "; the batches from it are not read");
            break;
        }
        batches.push_back(std::move(ids));
    }
}
} // namespace

const std::map<int, MissionRow>& Mission_BaseInfoSetup() {
    return tablesOf().missions;
}
const std::map<int, std::string>& Mission_Caption() {
    return tablesOf().captions;
}
const std::vector<std::vector<int>>& Mission_Bown() {
    return tablesOf().batches;
}

const MissionRow* Mission_Row(int id) {
    auto it = tablesOf().missions.find(id);
    return it == tablesOf().missions.end() ? nullptr : &it->second;
}

bool Mission_CheckID(int id) {
    return Mission_Row(id) != nullptr;
}

bool Mission_CheckHasMission(std::optional<int> id) {
    return id && Mission_CheckID(*id);
}

std::string Mission_GetCaption(int id) {
    return rowOrEmpty(id).Caption;
}
int Mission_GetLastMisID(int id) {
    return rowOrEmpty(id).LastMisID;
}
RewardEntry Mission_GetRewardsPara(int id) {
    return rowOrEmpty(id).RewardsPara;
}
std::optional<int> Mission_GetCType1(std::optional<int> id) {
    if (!id) {
        engine::logInfo("tables", "#####nil ID");
        return std::nullopt;
    }
    // An id without a row gives 0 here, not an absent value; only a missing id gives that.
    return rowOrEmpty(*id).CType1;
}
int Mission_GetCPara1(int id) {
    return rowOrEmpty(id).CPara1;
}
int Mission_GetCPara2(int id) {
    return rowOrEmpty(id).CPara2;
}
int Mission_GetBigType(int id) {
    return rowOrEmpty(id).BigType;
}

std::string Mission_GetCaptionKey(int kind) {
    auto it = tablesOf().captions.find(kind);
    return it == tablesOf().captions.end() ? std::string() : it->second;
}

std::map<int, int> Mission_GetNextMissionTable(int id) {
    std::map<int, int> next;
    // -1 is the LastMisID of missions with none before them, so searching for it would return
    // every starting mission as a follow-up.
    if (id == -1)
        return next;
    // Scans the whole table, since rows link only backwards; several missions may name the same
    // predecessor.
    for (const auto& [key, row] : tablesOf().missions)
        if (row.LastMisID == id)
            next.emplace(key, row.BigType);
    return next;
}

bool Mission_CompareValue(int kind, int para, std::optional<int64_t> current) {
    if (kind == kMissionArenaRank) {
        // No rank, or rank 0, counts as 5001. A target of 100 is met by rank 50 but not by a
        // missing rank.
        const int64_t rank = current && *current != 0 ? *current : 5001;
        return para >= rank;
    }
    // Other kinds count upwards: a target of 3 is met by 5, and a missing value counts as 0.
    return para <= current.value_or(0);
}

void MissionbaseConfig_load() {
    loadMissions();
    tables::loadTable("Mission_Caption", tablesOf().captions, [](tables::RowReader& r, int) { return r.text("key"); });
    loadBatches();
}

void MissionbaseConfig_reset() {
    tablesOf() = Tables{};
}

} // namespace app
