#pragma once
// The replies that bring a battle of the friend duel, the city war, the encounter and the
// revenge. Each carries its battle record between fields of its own; the record is not here (the
// client's record parser and the development server's simulation each keep their own definition
// of it, so that the two check each other). A reply's struct holds the fields on both sides of
// the record and reads or writes one side at a time, as `side` says.
#include <cstdint>
#include <string>
#include <vector>

#include "app/net/MsgArchive.h"

namespace app::msgwire {

// Which fields of a reply a Serialize run covers: those before the battle record or those after.
enum class RecordSide { Before, After };

// One drop of a city-war attack: kind, template id, level, count.
struct MapWarDrop {
    int64_t droptype = 0, dropid = 0, dropgrade = 0, count = 0;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(droptype);
        ar.value(dropid);
        ar.value(dropgrade);
        ar.value(count);
    }
};

// One reward of an encounter or a revenge: object kind, template id, level, count.
struct QiyuReward {
    int64_t type_ = 0, ID = 0, lv = 0, num = 0;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(type_);
        ar.value(ID);
        ar.value(lv);
        ar.value(num);
    }
};

// MSG_MS2C_FRIEND_COMBAT_RE: the result code; on eFI_Success the battle record follows, and
// nothing after it.
struct Msg_MS2C_FRIEND_COMBAT_RE {
    RecordSide side = RecordSide::Before; // context
    int64_t result = 0;
    template <typename Ar> void Serialize(Ar& ar) {
        if (side == RecordSide::Before)
            ar.value(result);
    }
};

// MSG_MS2C_MAPWAR_ATTACK_RE: the result code; on eMW_Secced (`succeed`, context) the battle flag
// (1: a battle record follows), then after the record the attack result (1: the seat was won),
// the drops, the city id and the seat.
struct Msg_MS2C_MAPWAR_ATTACK_RE {
    RecordSide side = RecordSide::Before; // context
    int64_t succeed = 0;                  // context: the value of eMW_Secced
    int64_t operateResult = 0;
    int64_t battleResult = 0;
    int64_t attackResult = 0;
    std::vector<MapWarDrop> dropList;
    int64_t cityID = 0, cityPos = 0;
    template <typename Ar> void Serialize(Ar& ar) {
        if (side == RecordSide::Before) {
            ar.value(operateResult);
            if (operateResult == succeed)
                ar.value(battleResult);
            return;
        }
        ar.value(attackResult);
        ar.list(dropList, 4);
        ar.value(cityID);
        ar.value(cityPos);
    }
};

// MSG_MS2C_OPERATION_QIYU: the result code; on eQY_GetSecced (`succeed`, context) the battle flag
// (1: a battle record follows), then after the record the rewards.
struct Msg_MS2C_OPERATION_QIYU {
    RecordSide side = RecordSide::Before; // context
    int64_t succeed = 0;                  // context: the value of eQY_GetSecced
    int64_t result = 0;
    int64_t battleResult = 0;
    std::vector<QiyuReward> rewards;
    template <typename Ar> void Serialize(Ar& ar) {
        if (side == RecordSide::Before) {
            ar.value(result);
            if (result == succeed)
                ar.value(battleResult);
            return;
        }
        ar.list(rewards, 4);
    }
};

// MSG_MS2C_OPERATION_FUCHOU: as the encounter's, on eQY_FuChou_Succed (`succeed`, context).
struct Msg_MS2C_OPERATION_FUCHOU {
    RecordSide side = RecordSide::Before; // context
    int64_t succeed = 0;                  // context: the value of eQY_FuChou_Succed
    int64_t result = 0;
    int64_t battleResult = 0;
    std::vector<QiyuReward> rewards;
    template <typename Ar> void Serialize(Ar& ar) {
        if (side == RecordSide::Before) {
            ar.value(result);
            if (result == succeed)
                ar.value(battleResult);
            return;
        }
        ar.list(rewards, 4);
    }
};

} // namespace app::msgwire
