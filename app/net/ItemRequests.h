#pragma once
// The requests of the bag and its dialogs, each sent through gameTcp() with the layout the game
// server decodes (ItemMsgs.h, EquipMsgs.h). None takes a touch lock or waits: the outcome comes
// back as the server's pushes and replies.
#include <cstdint>
#include <string>
#include <vector>

namespace app {

// MSG_C2MS_ITEMS_USE: uses `count` of item `id` (a count of 0 is sent too).
void sendItemsUse(int64_t id, int64_t count);
// MSG_C2MS_ITEMS_SELL: sells `count` of item `id`, as the one kind of the request.
void sendItemsSell(int64_t id, int64_t count);
// MSG_C2MS_EQUIPS_UNITE: combines the fragments of equipment template `id` into a piece.
void sendEquipsUnite(int64_t id);
// MSG_C2MS_BUY_GOODS: buys purchase `kind` (msgwire::kBuyEquipCapacity for the equipment bag).
void sendBuyGoods(int64_t kind);
// MSG_C2MS_EQUIPS_STRENGTHEN: one strengthen step of the piece.
void sendEquipStrengthen(const std::string& guid);
// MSG_C2MS_EQUIPS_WASH: draws the piece's unlocked deputy rows again; `advanced` for the paid
// mode; `locks` the locked rows, numbered as the dialog shows them (from 1).
void sendEquipWash(const std::string& guid, bool advanced, const std::vector<int64_t>& locks);
// MSG_C2MS_EQUIPS_SWAP: the piece's two attack attributes trade places.
void sendEquipSwap(const std::string& guid);
// MSG_C2MS_EQUIPS_UPGRADE: ranks the piece up.
void sendEquipUpgrade(const std::string& guid);

} // namespace app
