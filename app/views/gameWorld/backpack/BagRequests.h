#pragma once
// The requests the bag and its dialogs send, each through its message struct, and the item
// table's use mark as the dialogs read it.
#include <cstdint>
#include <string>
#include <vector>

#include "app/public/itemsCfg.h"

namespace app::bagrequests {

// Whether the item can be used (the table's use mark).
bool hasUse(const ItemRow& row);
// MSG_C2MS_ITEMS_SELL: one kind, the id and the quantity.
void sendItemsSell(int64_t id, int64_t quantity);
// MSG_C2MS_ITEMS_USE: the id and the quantity.
void sendItemsUse(int64_t id, int64_t quantity);
// MSG_C2MS_EQUIPS_UNITE: the fragment's template id.
void sendEquipsUnite(int64_t templateId);
// MSG_C2MS_BUY_GOODS with the purchase kind of the equipment capacity.
inline constexpr int64_t kBuyEquipCapacity = 5;
void sendBuyEquipCapacity();
// MSG_C2MS_EQUIPS_STRENGTHEN, _SWAP, _UPGRADE: the piece's GUID.
void sendEquipsStrengthen(const std::string& guid);
void sendEquipsSwap(const std::string& guid);
void sendEquipsUpgrade(const std::string& guid);
// MSG_C2MS_EQUIPS_WASH: GUID, mode (0 plain, 1 advanced), the locked row numbers.
void sendEquipsWash(const std::string& guid, int64_t mode, const std::vector<int64_t>& lockedRows);

} // namespace app::bagrequests
