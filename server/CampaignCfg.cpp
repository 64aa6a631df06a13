/*
 * Loads the campaign JSON into maps keyed by row id and hands out pointers to the rows. load fills
 * a local table section by section, with error as the shared sign of failure, then checks that the
 * keys a group names exist, and gives the table out only if error is still empty. The look-ups
 * return pointers into the maps, so a row may be used only as long as the CampaignCfg that owns
 * it. get_level works on a loaded row and relies on checks made in load.
 */
#include "server/CampaignCfg.h"

#include "server/ConfigCheck.h"
#include "server/TableReader.h"

namespace devserver {

namespace {

// Files a finished row under its id. A row whose reading failed is dropped, and for a repeated id
// the first row stays while error is set, which makes load as a whole fail.
template <typename RowT> void keep(std::map<int64_t, RowT>& rows, RowT row, const tables::Row& r, std::string& error) {
    if (!r.ok())
        return;
    // Copied before the move, so neither the key nor the error text depends on a moved-from row.
    const int64_t id = row.id;
    if (!rows.emplace(id, std::move(row)).second)
        error = r.where() + ": key " + std::to_string(id) + " comes twice";
}

// `where` comes from the default argument of the public getter, so a miss is logged with the place
// that called the getter, not with a line in here.
template <typename RowT>
const RowT* find(const std::map<int64_t, RowT>& rows, int64_t id, const char* what, const std::source_location& where) {
    auto it = rows.find(id);
    if (it != rows.end())
        return &it->second;
    configNotFound(std::string(what) + "(" + std::to_string(id) + ")", where);
    return nullptr;
}

} // namespace

std::string CampaignRow::get_level(RandomSource& random) const {
    // A single key is returned without a draw, so such a campaign does not advance the random
    // sequence. load refuses a row without keys, so a loaded row has at least one.
    if (levelKeys.size() == 1)
        return levelKeys.front();
    return random.RandomSelect(levelKeys);
}

std::optional<CampaignCfg> CampaignCfg::load(const std::string& file, std::string& error) {
    std::optional<nlohmann::json> doc = tables::readDocument(file, error);
    if (!doc)
        return std::nullopt;
    // Filled locally, so a failed load never gives out a half-read table.
    CampaignCfg t;
    tables::readSection(file, *doc, "CampaignGroupList", error, [&](tables::Row& r) {
        CampaignGroupRow g;
        g.id = r.integer("id");
        g.name = r.text("name");
        g.htype = r.integer("htype");
        g.limit_lv = r.integer("limit_lv");
        if (const nlohmann::json* open = r.object("open_time")) {
            // The nested reader extends the outer row's position text and shares its error string,
            // so a message points at the inner object.
            tables::Row o(r.where() + " open_time", *open, error);
            g.open_time = {o.integers("week_day"), o.integers("begin_time"), o.integer("duration")};
        }
        // The two lists are alternatives: when boss_campaigns is present, campaigns is not read
        // and stays empty. The reference check below can therefore walk both.
        if (r.has("boss_campaigns"))
            g.boss_campaigns = r.integers("boss_campaigns");
        else
            g.campaigns = r.integers("campaigns");
        keep(t.groups_, std::move(g), r, error);
    });
    tables::readSection(file, *doc, "CampaignList", error, [&](tables::Row& r) {
        CampaignRow c;
        c.id = r.integer("id");
        c.name = r.text("name");
        c.play_num = r.integer("play_num");
        c.buy_num = r.integer("buy_num");
        c.energy = r.integer("energy");
        c.Quality = r.integer("Quality");
        c.price = r.integer("price");
        c.levelKeys = r.texts("get_level");
        // Asking r.ok() first keeps an earlier, more exact message from being replaced by this
        // one.
        if (r.ok() && c.levelKeys.empty())
            error = r.where() + ": get_level names no level";
        keep(t.campaigns_, std::move(c), r, error);
    });
    tables::readSection(file, *doc, "BossCampaignList", error, [&](tables::Row& r) {
        BossCampaignRow b;
        b.id = r.integer("id");
        b.name = r.text("name");
        b.level = r.texts("level");
        b.play_sec = r.integer("play_sec");
        b.relive_sec = r.integer("relive_sec");
        b.relive_times = r.integer("relive_times");
        b.clear_atk_cd_price = r.integer("clear_atk_cd_price");
        if (const nlohmann::json* list = r.list("support_reward"))
            for (size_t i = 0; i < list->size() && r.ok(); ++i) {
                tables::Row s(r.where() + " support_reward " + std::to_string(i + 1), (*list)[i], error);
                // The braces fill the struct in its declared order. Silver and yuanbao have the
                // same type, so reordering the members of BossSupportReward would swap them
                // without a compile error.
                b.support_reward.push_back({s.integer("expend_gold"), s.integer("prize_yuanbao"), s.number("effect")});
            }
        if (const nlohmann::json* list = r.list("rank_reward"))
            for (size_t i = 0; i < list->size() && r.ok(); ++i) {
                // Entries are counted from 1 in messages: i = 0 is reported as "rank_reward 1".
                tables::Row s(r.where() + " rank_reward " + std::to_string(i + 1), (*list)[i], error);
                b.rank_reward.push_back({s.integer("win_item_id"), s.integer("lose_item_id"), s.integer("num")});
            }
        // The boss's level from 1 to 10 picks one of these keys, so a shorter list would leave
        // some level without one.
        if (r.ok() && b.level.size() != 10)
            error = r.where() + ": level holds " + std::to_string(b.level.size()) + " keys, not ten";
        keep(t.bosses_, std::move(b), r, error);
    });
    tables::readSection(file, *doc, "BossDetails", error, [&](tables::Row& r) {
        BossDetailRow d;
        d.id = r.integer("id");
        d.title = r.text("title", "");
        d.info = r.text("info", "");
        d.desc = r.text("desc");
        keep(t.details_, std::move(d), r, error);
    });
    // Must come before the reference check: keep drops faulty rows, so a group could otherwise be
    // blamed for naming a row that was merely unreadable.
    if (!error.empty())
        return std::nullopt;
    auto damage = doc->find("Minimum_Winning_Damage");
    // Only JSON integers pass; 5000 is accepted, 5000.0 is not.
    if (damage == doc->end() || !damage->is_number_integer()) {
        error = file + ": Minimum_Winning_Damage is not a whole number";
        return std::nullopt;
    }
    t.minimumWinningDamage_ = damage->get<int64_t>();
    // Every member a group names has its row.
    for (const auto& [id, g] : t.groups_) {
        // error is assigned rather than appended to, so of several missing keys the last one found
        // is reported.
        for (int64_t c : g.campaigns)
            if (!t.campaigns_.count(c))
                error = file + ": campaign group " + std::to_string(id) + " names campaign " + std::to_string(c) +
                        ", which has no row";
        for (int64_t b : g.boss_campaigns)
            if (!t.bosses_.count(b))
                error = file + ": campaign group " + std::to_string(id) + " names boss campaign " + std::to_string(b) +
                        ", which has no row";
    }
    if (!error.empty())
        return std::nullopt;
    return t;
}

const CampaignGroupRow* CampaignCfg::GetCampaign(int64_t groupId, std::source_location where) const {
    return find(groups_, groupId, "campaign group", where);
}

const CampaignRow* CampaignCfg::GetCampaignLevel(int64_t campaignId, std::source_location where) const {
    return find(campaigns_, campaignId, "campaign", where);
}

const BossCampaignRow* CampaignCfg::GetBossCampaignLevel(int64_t bossCampaignId, std::source_location where) const {
    return find(bosses_, bossCampaignId, "boss_campaign", where);
}

std::optional<int64_t> CampaignCfg::CampaignGroup_Gethtype(int64_t groupId, std::source_location where) const {
    // A group without a row gives nothing rather than reading a row that is not there.
    const CampaignGroupRow* g = GetCampaign(groupId, where);
    if (!g)
        return std::nullopt;
    return g->htype;
}

// Unlike the other look-ups, a miss here is not logged; the caller just gets null.
const BossDetailRow* CampaignCfg::BossDetails(int64_t key) const {
    auto it = details_.find(key);
    return it == details_.end() ? nullptr : &it->second;
}

} // namespace devserver
