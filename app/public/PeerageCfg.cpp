/*
 * Loads the peerage rows into one static map keyed by rank; GetPeerageCfg gives a pointer into it,
 * or null for a rank without a row.
 */
#include "app/public/PeerageCfg.h"

#include "app/public/TableFile.h"

namespace app {

namespace {
std::map<int, PeerageRow>& rows() {
    static std::map<int, PeerageRow> table;
    return table;
}
} // namespace

const std::map<int, PeerageRow>& PeerageCfg() {
    return rows();
}

const PeerageRow* GetPeerageCfg(int rank) {
    auto it = rows().find(rank);
    return it == rows().end() ? nullptr : &it->second;
}

void PeerageCfg_load() {
    tables::loadTable("PeerageCfg", rows(), [](tables::RowReader& r, int) {
        // Filled by position: swapping two integers such as pdef and mdef would still compile but
        // store them in the wrong members.
        return PeerageRow{r.integer("upgrade_gold"), r.integer("exp"), r.integer("yinliang"), r.text("name"),
                          r.integer("quality"),      r.integer("hp"),  r.integer("atk"),      r.integer("pdef"),
                          r.integer("mdef")};
    });
}

void PeerageCfg_reset() {
    rows().clear();
}

} // namespace app
