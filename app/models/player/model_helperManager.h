#pragma once
// The helper manager: the assist players the server pushes (other players whose leader may help
// in a battle) and the record of every assist player met so far, each with its running number.
// Made with the player root and kept for the process. No screen the client opens reads it.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "app/models/player/model_hero.h"

namespace app {

struct model_helper {
    std::string Name;
    std::string GUID;
    int64_t grade = 10; // no reply fills it: the lists write Grade
    int64_t strength = 1000;
    int64_t title = 1;
    int64_t friendshipValuse = 5;
    int64_t model_helperType = 1; // no reply fills it: the lists write helperType
    std::shared_ptr<const hero> captainhero;
    // Set by the lists: the level, 1 for one of the player's friends when read (else 0), and the
    // running number the record pool gave it.
    int64_t Grade = 0;
    int64_t helperType = 0;
    int64_t NumberID = 0;
};

class model_helperManager {
public:
    static constexpr int64_t kNotPlaced = 10;

    void addHelper(std::shared_ptr<model_helper> h);
    int64_t getHelperCount() const { return int64_t(helperPool.size()); }
    void ClearHelperPool();
    // Numbers the record and keeps a new GUID; from ClearHelperNumValuse on, a new GUID prunes the
    // stored records numbered below ClearHelperNumValuse - 4.
    void addHelperRecord(const std::shared_ptr<model_helper>& h);

    // Nothing in the client calls these.
    void SetDefaultHelper(bool choose);
    void removeAlreadyUse();
    void SetHelperData(std::shared_ptr<model_helper> h) { ChooseHelper = std::move(h); }
    void RemoveHelper(const std::string& guid) { helperPool.erase(guid); }
    void addCurrentUseHelperToRecordPool() { addHelperRecord(ChooseHelper); }
    void ClearHelperRecordPool() { RecordHelperPool.clear(); }
    void HelperRecordSort() const {} // the pool is keyed by GUID: a sort changes nothing

    std::map<std::string, std::shared_ptr<model_helper>> helperPool;
    std::map<std::string, std::shared_ptr<model_helper>> RecordHelperPool;
    bool IsHelperUpData = false;
    int64_t HelperNum = 0;
    std::shared_ptr<model_helper> ChooseHelper;
    int64_t HelperExchangePos = kNotPlaced;
    int64_t RecordHelperNum = 0;
    int64_t ClearHelperNumValuse = 7;
};

} // namespace app
