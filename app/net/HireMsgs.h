#pragma once
// The hire messages: the own hire information, one page of the hireling list, the hire result
// and the collected yield, and the requests that ask for them.
#include <cstdint>
#include <string>
#include <vector>

#include "app/net/MsgArchive.h"
#include "app/public/info_code.h"

namespace app::msgwire {

// One hired or hireable player's hero, twelve values. Times are the server's, in seconds; the
// two yields per second are floats, every other number an integer.
struct HirelingRecord {
    std::string playerID;
    std::string playerName;
    int64_t playerLv = 0;
    int64_t vipLv = 0;
    int64_t power = 0;
    int64_t heroTempleateID = 0;
    int64_t gyTime = 0; // the current hire began
    double perSecGetExp = 0;
    double perSecGetGold = 0;
    int64_t price = 0;           // the initial price
    int64_t coolTime = 0;        // the protection after a hire ends
    int64_t reducePriceTime = 0; // the price falls from here
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(playerID);
        ar.value(playerName);
        for (int64_t* f : {&playerLv, &vipLv, &power, &heroTempleateID, &gyTime})
            ar.value(*f);
        ar.value(perSecGetExp);
        ar.value(perSecGetGold);
        for (int64_t* f : {&price, &coolTime, &reducePriceTime})
            ar.value(*f);
    }
};

// MSG_MS2C_HIRESYS_INFO: the hired player's id ("" for none), then, only for someone, the record.
struct MS2C_HireInfo {
    std::string gyStrID;
    HirelingRecord hired;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(gyStrID);
        if (!gyStrID.empty())
            hired.Serialize(ar);
    }
};

// MSG_MS2C_HIRESYS_HIRELING_INFO: the page (from 1), the entries of the whole list, the entries
// of this page, then that many records.
struct MS2C_HirelingPage {
    int64_t pageIdx = 0;
    int64_t infoTotalNum = 0;
    std::vector<HirelingRecord> listInfo;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(pageIdx);
        ar.value(infoTotalNum);
        ar.list(listInfo, 12);
    }
};

// MSG_MS2C_HIRESYS_HIRE_RESULT: the result; on success the hired player's id.
struct MS2C_HireResult {
    int64_t result = 0;
    std::string id;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(result);
        if (result == eHS_BuySecced)
            ar.value(id);
    }
};

// MSG_MS2C_HIRESYS_YIELD_INFO: the experience and silver collected.
struct MS2C_HireYield {
    int64_t exp = 0, gold = 0;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(exp);
        ar.value(gold);
    }
};

// ---- requests

// MSG_C2MS_HIRESYS_HIRELING_INFO: the page, from 1.
struct C2MS_HirelingPage {
    int64_t page = 0;
    template <typename Ar> void Serialize(Ar& ar) { ar.value(page); }
};

// MSG_C2MS_HIRESYS_HIRE: the player id of the hireling.
struct C2MS_Hire {
    std::string playerID;
    template <typename Ar> void Serialize(Ar& ar) { ar.value(playerID); }
};

} // namespace app::msgwire
