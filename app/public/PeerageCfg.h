#pragma once
// The 51 peerage ranks, from the lowest military post to emperor, with the bonuses each grants.
#include <map>
#include <string>

namespace app {

struct PeerageRow {
    int upgrade_gold = 0;
    int exp = 0;      // the next promotion needs the exp of the rank above the player's
    int yinliang = 0; // the price of the next promotion is the yinliang of the player's rank
    std::string name;
    int quality = 0;
    int hp = 0, atk = 0, pdef = 0, mdef = 0;
};

// Ranks 1 to 51; the row count is the top rank.
const std::map<int, PeerageRow>& PeerageCfg();
const PeerageRow* GetPeerageCfg(int rank);

// For the shared-table loader.
void PeerageCfg_load();
void PeerageCfg_reset();

} // namespace app
