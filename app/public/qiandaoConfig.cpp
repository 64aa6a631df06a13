#include "app/public/qiandaoConfig.h"

#include <map>

#include "app/public/TableFile.h"
#include "engine/base/Log.h"

namespace app {

namespace {
std::vector<QiandaoDay>& days() {
    static std::vector<QiandaoDay> table;
    return table;
}
} // namespace

const std::vector<QiandaoDay>& qiandao_rewardCfg() {
    return days();
}

int Get_QiandaoNum() {
    return int(days().size());
}

const QiandaoDay* Get_QiandaoDrop(int day) {
    return day >= 1 && day <= Get_QiandaoNum() ? &days()[size_t(day - 1)] : nullptr;
}

void setQiandaoRewardCfg(std::vector<QiandaoDay> table) {
    days() = std::move(table);
}

void qiandaoConfig_load() {
    std::map<int, RewardEntry> rows;
    tables::loadTable("qiandao_rewardCfg", rows, [](tables::RowReader& r, int) {
        return RewardEntry{r.integer("obj_type"), r.integer("obj_id"), r.integer("obj_lv"), r.integer("obj_num")};
    });
    // The days run 1, 2, 3 ... without a gap: the table ends at the first missing day.
    std::vector<QiandaoDay> table;
    for (const auto& [day, entry] : rows) {
        if (day != int(table.size()) + 1) {
            engine::logError("tables", "qiandao_rewardCfg: day ", day, " after day ", table.size(),
                             "; the days from it are not read");
            break;
        }
        table.push_back({entry});
    }
    days() = std::move(table);
}

void qiandaoConfig_reset() {
    days().clear();
}

} // namespace app
