#pragma once
// The development server's rules over the shared guild table (the client's
// public/guildConfig.json): the level and post look-ups, the shop goods with their fallback row,
// the restock draw and the race awards. The client loads the same file and calls none of these.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace devserver {

struct GuildGoods {
    int64_t type_ = 0, itemTypeForIcon = 0, itemIDForIcon = 0;
    std::string name;
    int64_t price = 0;
    std::string subscription;
    int64_t saleType = 0, pinzhi = 0;
    struct Entry {
        int64_t kind = 0, id = 0, level = 0, count = 0;
        bool operator==(const Entry&) const = default;
    };
    std::vector<Entry> package;
};

struct GuildDrawGroup {
    int64_t base = 0, sign = 1, divisor = 1;
    std::vector<int64_t> goods;
};

struct GuildTables {
    int64_t needGold = 0, needYuanBao = 0, needLevel = 0, eventMax = 0, restockDraws = 0;
    std::map<int64_t, std::pair<int64_t, int64_t>> levels;    // level -> (nextexp, maxmember)
    std::map<int64_t, std::pair<std::string, int64_t>> posts; // post -> (OffName, Number)
    std::map<int64_t, GuildGoods> goods;
    std::vector<GuildDrawGroup> groups;
    std::map<int64_t, std::vector<std::pair<int64_t, int64_t>>> raceAwards; // key -> (goods, count)
    size_t sciences = 0;
    // Science id -> the resource each level costs (level 1 first), ids in the order the guilds
    // keep their science levels.
    std::map<int64_t, std::vector<int64_t>> scienceCosts;

    int64_t nextexp(int64_t level) const;
    int64_t maxmember(int64_t level) const; // 0 for a level without a row
    int64_t postSeats(int64_t post) const;
    // True for -1 and for levels at or past the number of level rows.
    bool isMaxLevel(int64_t level) const;
    // The goods row; an id without one logs "军团商品ID查找错误: " and the id, and gives row 26.
    const GuildGoods& goodsRow(int64_t id) const;
    // The three draw weights for a science bonus fraction `b`.
    std::vector<int64_t> weights(double b) const;
    // The group a draw of r (1 to the weights' total) lands in: 0, 1 or 2.
    size_t groupOf(const std::vector<int64_t>& weights, int64_t r) const;
    // One goods id drawn for a guild of bonus `b`; `uniform(lo, hi)` draws a whole number in
    // [lo, hi].
    int64_t drawGoods(double b, const std::function<int64_t(int64_t, int64_t)>& uniform) const;
    // One restock: restockDraws (5) draws, in the order drawn.
    std::vector<int64_t> restock(double b, const std::function<int64_t(int64_t, int64_t)>& uniform) const;
    // A new list on every call: the award's goods ids, one per unit won, in the table's order.
    std::vector<int64_t> raceAward(int64_t key) const;
    // One level 0 per science, in id order.
    std::vector<int64_t> initialSciences() const { return std::vector<int64_t>(sciences, 0); }
};

// Reads `path`; nothing, with `error` naming the table and field, when it does not read.
std::optional<GuildTables> readGuildTables(const std::string& path, std::string& error);
// The shipped table, read once (empty and logged should it not read).
const GuildTables& shippedGuildTables();

} // namespace devserver
