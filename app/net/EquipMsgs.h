#pragma once
// The equipment messages: the list, the four pushes (addition, update, fragment update,
// removal), the replies to the equipment operations and their requests. A reply with a result
// code carries its fields after it only on success. Team positions travel counted from 0.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/net/MsgArchive.h"
#include "app/net/PlayerDataMsgs.h"
#include "app/public/info_code.h"

namespace app::msgwire {

// The equipment record is EquipRecord, the list MS2C_EquipsList and a fragment count IdCount, of
// PlayerDataMsgs.h.

// MSG_MS2C_EQUIPS_ADD: the pieces.
struct MS2C_EquipAdd {
    std::vector<EquipRecord> equips;
    template <typename Ar> void Serialize(Ar& ar) { ar.list(equips, 11); }
};

// MSG_MS2C_EQUIPS_REMOVE: the GUIDs.
struct MS2C_EquipRemove {
    std::vector<std::string> guids;
    template <typename Ar> void Serialize(Ar& ar) { ar.list(guids); }
};

// MSG_MS2C_EQUIPS_SETPOSITION: result; on success team, position from 0, type, GUID.
// MSG_MS2C_EQUIPS_UNLOADPOSITION: the same without the GUID (`withGuid` false).
struct MS2C_EquipPosition {
    bool withGuid = true; // context, not on the wire
    int64_t result = 0;
    int64_t team = 0, pos = 0, type = 0;
    std::string guid;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(result);
        if (result != eEquip_Succed)
            return;
        ar.value(team);
        ar.value(pos);
        ar.value(type);
        if (withGuid)
            ar.value(guid);
    }
};

// One smelting product: object kind, template id, level, count.
struct SmeltProductWire {
    int64_t type = 0, id = 0, lv = 0, num = 0;
    template <typename Ar> void Serialize(Ar& ar) {
        for (int64_t* f : {&type, &id, &lv, &num})
            ar.value(*f);
    }
};

// MSG_MS2C_EQUIPS_SMELT: result; on success the products.
struct MS2C_EquipSmelt {
    int64_t result = 0;
    std::vector<SmeltProductWire> products;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(result);
        if (result == eEquip_Succed)
            ar.list(products, 4);
    }
};

// MSG_MS2C_EQUIPS_WASH, _SWAP, _UPGRADE, _RELIVE_RE: the result alone.
struct MS2C_EquipResult {
    int64_t result = 0;
    template <typename Ar> void Serialize(Ar& ar) { ar.value(result); }
};

// MSG_MS2C_EQUIPS_STRENGTHEN: result; on success the outcome (1: strengthened).
struct MS2C_EquipStrengthen {
    int64_t result = 0, outcome = 0;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(result);
        if (result == eEquip_Succed)
            ar.value(outcome);
    }
};

// MSG_MS2C_EQUIPS_PIECT_UNITE_RE: result; on success the merged template id, fragments used.
struct MS2C_EquipUnite {
    int64_t result = 0, id = 0, count = 0;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(result);
        if (result != eEquip_Succed)
            return;
        ar.value(id);
        ar.value(count);
    }
};

// ---- requests

// MSG_C2MS_EQUIPS_SETPOSITION: team, position from 0, the piece's GUID.
struct C2MS_EquipSetPosition {
    int64_t team = 1, pos = 0;
    std::string guid;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(team);
        ar.value(pos);
        ar.value(guid);
    }
};

// MSG_C2MS_EQUIPS_UNLOADPOSITION: team, position from 0, type.
struct C2MS_EquipUnload {
    int64_t team = 1, pos = 0, type = 0;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(team);
        ar.value(pos);
        ar.value(type);
    }
};

// MSG_C2MS_EQUIPS_STRENGTHEN, _SWAP, _UPGRADE, _RELIVE: the piece's GUID.
struct C2MS_EquipGuid {
    std::string guid;
    template <typename Ar> void Serialize(Ar& ar) { ar.value(guid); }
};

// MSG_C2MS_EQUIPS_WASH: GUID, mode (0 plain, 1 advanced), the locked row numbers.
struct C2MS_EquipWash {
    std::string guid;
    int64_t mode = 0;
    std::vector<int64_t> locks;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(guid);
        ar.value(mode);
        ar.list(locks);
    }
};

// MSG_C2MS_EQUIPS_SMELT: the GUIDs.
struct C2MS_EquipSmelt {
    std::vector<std::string> guids;
    template <typename Ar> void Serialize(Ar& ar) { ar.list(guids); }
};

// MSG_C2MS_EQUIPS_UNITE: the fragment's template id.
struct C2MS_EquipUnite {
    int64_t id = 0;
    template <typename Ar> void Serialize(Ar& ar) { ar.value(id); }
};

} // namespace app::msgwire
