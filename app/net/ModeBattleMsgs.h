#pragma once
// The battle starts of the friend duel, the city war, the encounter and the revenge, and their
// replies. A reply carries the battle record in its middle: each reply struct has the part before
// the record (`head`) and the part after it (`tail`), read and written on either side of the
// record, which the client's record parser and the development server's simulation each handle.
//
//   reply: head, [battle record when head.hasRecord()], [tail when head.hasTail()]
#include <cstdint>
#include <string>
#include <vector>

#include "app/net/MsgArchive.h"
#include "app/net/WarMsgs.h"
#include "app/public/info_code.h"

namespace app::msgwire {

// MSG_C2MS_FRIEND_COMBAT: the friend's GUID, the selected team's index.
struct Msg_C2MS_FRIEND_COMBAT {
    std::string guid;
    int64_t teamdex = 0;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(guid);
        ar.value(teamdex);
    }
};

// MSG_MS2C_FRIEND_COMBAT_RE: a result code; on eFI_Success the record follows, and nothing after.
struct Msg_MS2C_FRIEND_COMBAT_RE {
    struct Head {
        int64_t result = 0;
        bool hasRecord() const { return result == eFI_Success; }
        bool hasTail() const { return false; }
        template <typename Ar> void Serialize(Ar& ar) { ar.value(result); }
    };
    Head head;
};

// MSG_C2MS_MAPWAR_ATTACK: the city id, the seat position, the selected team's index.
struct Msg_C2MS_MAPWAR_ATTACK {
    int64_t cityID = 0, cityPos = 0, teamdex = 0;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(cityID);
        ar.value(cityPos);
        ar.value(teamdex);
    }
};

// MSG_MS2C_MAPWAR_ATTACK_RE: the result code; on eMW_Secced the battle flag (1: a record
// follows), then after the record (or at once for flag 0) the attack result (1: the seat taken),
// the drops, the city id and the seat.
struct Msg_MS2C_MAPWAR_ATTACK_RE {
    struct Head {
        int64_t operateResult = 0;
        int64_t battleResult = 0; // the battle flag
        bool hasRecord() const { return operateResult == eMW_Secced && battleResult == 1; }
        bool hasTail() const { return operateResult == eMW_Secced; }
        template <typename Ar> void Serialize(Ar& ar) {
            ar.value(operateResult);
            if (operateResult == eMW_Secced)
                ar.value(battleResult);
        }
    };
    struct Tail {
        int64_t attackResult = 0;
        std::vector<WarDrop> dropList;
        int64_t cityID = 0, cityPos = 0;
        template <typename Ar> void Serialize(Ar& ar) {
            ar.value(attackResult);
            ar.list(dropList, 4);
            ar.value(cityID);
            ar.value(cityPos);
        }
    };
    Head head;
    Tail tail;
};

// MSG_C2MS_OPERATION_QIYU and MSG_C2MS_OPERATION_FUCHOU: the entry's 1-based position, the choice
// (1 or 2) and, for a choice that leads to a battle, the selected team's index. `withTeam` is
// context, not on the wire: false for the two-field form of a choice without a battle (a reader
// sets it from what the message holds).
struct EncounterOperation {
    int64_t buykey = 0, operkey = 0, teamdex = 0;
    bool withTeam = true;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(buykey);
        ar.value(operkey);
        if (withTeam)
            ar.value(teamdex);
    }
};
struct Msg_C2MS_OPERATION_QIYU : EncounterOperation {};
struct Msg_C2MS_OPERATION_FUCHOU : EncounterOperation {};

// The encounter and revenge replies (`Success` names their success code): a result code; on it the battle flag (1: a
// record follows), then after the record the rewards (kind, template id, level, count).
template <const ResultCode* Success> struct EncounterReply {
    struct Head {
        int64_t result = 0;
        int64_t battleFlag = 0;
        bool hasRecord() const { return result == *Success && battleFlag == 1; }
        bool hasTail() const { return result == *Success; }
        template <typename Ar> void Serialize(Ar& ar) {
            ar.value(result);
            if (result == *Success)
                ar.value(battleFlag);
        }
    };
    struct Tail {
        std::vector<WarDrop> rewards;
        template <typename Ar> void Serialize(Ar& ar) { ar.list(rewards, 4); }
    };
    Head head;
    Tail tail;
};
// MSG_MS2C_OPERATION_QIYU: success is eQY_GetSecced.
struct Msg_MS2C_OPERATION_QIYU : EncounterReply<&eQY_GetSecced> {};
// MSG_MS2C_OPERATION_FUCHOU: success is eQY_FuChou_Succed.
struct Msg_MS2C_OPERATION_FUCHOU : EncounterReply<&eQY_FuChou_Succed> {};

} // namespace app::msgwire
