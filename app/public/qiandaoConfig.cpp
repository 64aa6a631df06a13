/*
 * Holds the sign-in rewards as a list indexed by day and works out from the clock how many sign-in
 * days have begun. The table is filled by qiandaoConfig_load or replaced by setQiandaoRewardCfg,
 * and its length feeds the date functions: a longer table also means a later end of the activity.
 */
#include "app/public/qiandaoConfig.h"

#include <algorithm>
#include <ctime>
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

// Day 1 is index 0. The pointer leads into the table itself and must not be kept across a load, a
// reset or setQiandaoRewardCfg.
const QiandaoDay* Get_QiandaoDrop(int day) {
    return day >= 1 && day <= Get_QiandaoNum() ? &days()[size_t(day - 1)] : nullptr;
}

void setQiandaoRewardCfg(std::vector<QiandaoDay> table) {
    days() = std::move(table);
}

namespace {
// std::tm counts years from 1900 and months from 0, so October 2015 becomes 115 and 9. The -1 lets
// mktime decide whether daylight saving applies on that date.
int64_t localSeconds(const QiandaoDate& d) {
    std::tm tm{};
    tm.tm_year = d.year - 1900;
    tm.tm_mon = d.month - 1;
    tm.tm_mday = d.day;
    tm.tm_hour = d.hour;
    tm.tm_min = d.min;
    tm.tm_sec = d.sec;
    tm.tm_isdst = -1;
    return int64_t(std::mktime(&tm));
}

// Rounds down where C++ division rounds towards zero: -1 / 86400 is 0, but floorDiv gives -1.
// Without it the second before the start would already count as day 1.
int64_t floorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}
} // namespace

int64_t Get_ChixuTime() {
    return int64_t(Get_QiandaoNum()) * 86400;
}

int64_t Get_QdStartSecond() {
    return localSeconds(eQiandaoStart);
}

int64_t Get_HDEndSecond() {
    return localSeconds(eQiandaoEnd);
}

int64_t Get_QdEndSecond() {
    return Get_QdStartSecond() + Get_ChixuTime();
}

int64_t Get_ShengyuBuQianNum(int64_t now) {
    const int64_t t = std::min(now, Get_QdEndSecond());
    const int64_t n = floorDiv(t - Get_QdStartSecond(), 86400) + 1;
    // At the end moment the division gives the full number of days and the + 1 goes one past it;
    // this cap brings it back.
    return std::min<int64_t>(n, Get_QiandaoNum());
}

int64_t Get_ShengyuBuQianNum() {
    return Get_ShengyuBuQianNum(int64_t(std::time(nullptr)));
}

int string_utf8len(std::string_view text) {
    size_t remaining = text.size();
    int count = 0;
    while (remaining != 0) {
        // A stray continuation byte (0x80 to 0xBF) counts as one character of width 1.
        const auto lead = static_cast<unsigned char>(text[text.size() - remaining]);
        const size_t width = lead >= 0xFC   ? 6
                             : lead >= 0xF8 ? 5
                             : lead >= 0xF0 ? 4
                             : lead >= 0xE0 ? 3
                             : lead >= 0xC0 ? 2
                                            : 1;
        // The smaller value keeps the unsigned remainder from wrapping when the last character is
        // cut short.
        remaining -= std::min(width, remaining);
        ++count;
    }
    return count;
}

void qiandaoConfig_load() {
    std::map<int, RewardEntry> rows;
    tables::loadTable("qiandao_rewardCfg", rows, [](tables::RowReader& r, int) {
        return RewardEntry{r.integer("obj_type"), r.integer("obj_id"), r.integer("obj_lv"), r.integer("obj_num")};
    });
    // The days run 1, 2, 3 ... without a gap: the table ends at the first missing day.
    std::vector<QiandaoDay> table;
    // The map yields the days in ascending order, so comparing with the next expected day finds a
    // gap: rows 1, 2 and 4 leave two days, and a first row other than 1 leaves none.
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
