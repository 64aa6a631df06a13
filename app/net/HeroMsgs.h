#pragma once
// The hero and fragment messages: the hero list and its changes, the results of the hero
// operations, the fragment data and the fragment results, and the requests that ask for them.
// A result reply carries its fields after the result only on success.
#include <cstdint>
#include <string>
#include <vector>

#include "app/net/MsgArchive.h"
#include "app/public/info_code.h"

namespace app::msgwire {

// One owned hero: GUID, template id, acquisition time, lock flag, skill level, profession-strength
// level. No level and no experience travel with it.
struct HeroWire {
    std::string guid;
    int64_t templateId = 0;
    int64_t acquired = 0; // server time; nothing in the client reads it
    int64_t isLocked = 0;
    int64_t skillLv = 0;
    int64_t occupatpower = 0;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(guid);
        for (int64_t* f : {&templateId, &acquired, &isLocked, &skillLv, &occupatpower})
            ar.value(*f);
    }
};

// MSG_MS2C_BACKPACK (the whole hero list) and MSG_MS2C_ADD_HERO: a count, then the heroes.
struct MS2C_HeroList {
    std::vector<HeroWire> heroes;
    template <typename Ar> void Serialize(Ar& ar) { ar.list(heroes, 6); }
};

// MSG_MS2C_DEL_HERO: a count, then the GUIDs.
struct MS2C_DelHero {
    std::vector<std::string> guids;
    template <typename Ar> void Serialize(Ar& ar) { ar.list(guids); }
};

// MSG_MS2C_SEND_HERO_LEVELUP: result; on success GUID, level, experience.
struct MS2C_HeroLevelUp {
    int64_t result = 0;
    std::string guid;
    int64_t level = 0, exp = 0;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(result);
        if (result != eHUE_Success)
            return;
        ar.value(guid);
        ar.value(level);
        ar.value(exp);
    }
};

// MSG_MS2C_SEND_HERO_EVOLUTION (awakening): result; on success GUID, the new template id.
// MSG_MS2C_HERO_OCCU_UPGRADE: result; on success GUID, the new profession-strength level.
// MSG_MS2C_HERO_UPGRADE_SKILL_RE: result; on success GUID, an upgrade flag nothing reads.
struct MS2C_HeroGuidValue {
    int64_t result = 0;
    std::string guid;
    int64_t value = 0;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(result);
        if (result != eHUE_Success)
            return;
        ar.value(guid);
        ar.value(value);
    }
};

// MSG_MS2C_HERO_REDUCED (rebirth): result; on success GUID, the template id after it, the level.
struct MS2C_HeroReduced {
    int64_t result = 0;
    std::string guid;
    int64_t templateId = 0, level = 0;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(result);
        if (result != eHUE_Success)
            return;
        ar.value(guid);
        ar.value(templateId);
        ar.value(level);
    }
};

// One fragment count: fragment id (0: the universal fragments), number.
struct FragmentWire {
    int64_t id = 0, count = 0;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(id);
        ar.value(count);
    }
};

// MSG_MS2C_PIECE_HERO_DATA: a count, then the pairs. MSG_MS2C_PIECE_UPDATE is one FragmentWire.
struct MS2C_FragmentData {
    std::vector<FragmentWire> pieces;
    template <typename Ar> void Serialize(Ar& ar) { ar.list(pieces, 2); }
};

// MSG_MS2C_PIECE_HERO_MERGE_RE: result; on success an id nothing reads.
struct MS2C_PieceMerge {
    int64_t result = 0;
    int64_t id = 0;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(result);
        if (result == ePH_Success)
            ar.value(id);
    }
};

// MSG_MS2C_PIECE_HERO_SPLIT_RE and MSG_MS2C_PIECE_TO_SOUL_RE: the result alone.
struct MS2C_PieceResult {
    int64_t result = 0;
    template <typename Ar> void Serialize(Ar& ar) { ar.value(result); }
};

// ---- requests

// MSG_C2MS_SEND_HERO_EVOLUTION, MSG_C2MS_HERO_UPGRADE_SKILL, MSG_C2MS_HERO_OCCU_UPGRADE,
// MSG_C2MS_HERO_REDUCED: the hero's GUID.
struct C2MS_HeroGuid {
    std::string guid;
    template <typename Ar> void Serialize(Ar& ar) { ar.value(guid); }
};

// MSG_C2MS_SEND_HERO_LEVELUP: the hero's GUID, the levels to rise.
struct C2MS_HeroLevelUp {
    std::string guid;
    int64_t levels = 0;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(guid);
        ar.value(levels);
    }
};

// MSG_C2MS_PIECE_HERO_MERGE: the fragment id.
struct C2MS_PieceMerge {
    int64_t id = 0;
    template <typename Ar> void Serialize(Ar& ar) { ar.value(id); }
};

// MSG_C2MS_PIECE_HERO_SPLIT: a count, then the heroes' GUIDs.
struct C2MS_PieceSplit {
    std::vector<std::string> guids;
    template <typename Ar> void Serialize(Ar& ar) { ar.list(guids); }
};

// MSG_C2MS_PIECE_TO_SOUL: the fragment id and the number of fragments.
struct C2MS_PieceToSoul {
    int64_t id = 0, count = 0;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(id);
        ar.value(count);
    }
};

} // namespace app::msgwire
