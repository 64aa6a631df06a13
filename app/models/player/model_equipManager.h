#pragma once
// The equipment manager (`model_equipManager`, the player root's equipManager): the player's
// pieces in arrival order and the equipment fragments, one entry per template. The equipment
// handlers fill and change it; the bag, picker, smelting and team screens read it through the
// filters, which return the manager's own records in list order unless a sort is named.
//
// Made once with the player root, after the message catalogue (its three listeners wait on
// message ids), and never rebuilt. The smelting lists sort by template quality, the piece's main
// level, template id and GUID, all ascending.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/commonLib/GlobalEvent.h"
#include "app/models/player/model_equipment.h"

namespace app {

class model_player;

inline constexpr const char* kEquipManagerModule = "model_equipManager";

struct EquipFragment {
    int id = 0;
    int64_t count = 0;
    bool operator==(const EquipFragment&) const = default;
};

class model_equipManager {
public:
    explicit model_equipManager(const model_player& owner);
    ~model_equipManager();
    model_equipManager(const model_equipManager&) = delete;
    model_equipManager& operator=(const model_equipManager&) = delete;

    // ---- changes (the equipment handlers)
    // Appends the record when its template exists; a record naming a GUID already held replaces
    // that record in place (two records of one GUID would leave a ghost after a removal).
    void addEqu(const EquipParams& params);
    // Overwrites the record of params.guid; an unheld GUID or a template the table lacks is
    // logged and changes nothing.
    void updateEqu(const EquipParams& params);
    void removeEqu(const std::string& guid);
    equipment* getEquipByGuid(const std::string& guid) const;
    void clearEquips() { data.clear(); }
    void addFragment(const EquipFragment& params);
    void updateFragment(const EquipFragment& params);
    void clearFragments() { fragment.clear(); }
    // The merge check: raises "sq_hc" (written without the change event) when a gain of
    // `offcount` has just brought the count to the template's tile_num or past it.
    void checkIfShenqiC(int id, int64_t count, int64_t offcount) const;

    // ---- queries
    std::vector<equipment*> getWuqi() const { return ofType(0); }
    std::vector<equipment*> getToukui() const { return ofType(1); }
    std::vector<equipment*> getFangju() const { return ofType(2); }
    std::vector<equipment*> getXiezi() const { return ofType(3); }
    std::vector<equipment*> getBai() const { return ofQuality(1); }
    std::vector<equipment*> getLv() const { return ofQuality(2); } // green pieces
    std::vector<equipment*> getLan() const { return ofQuality(3); }
    std::vector<equipment*> getZi() const { return ofQuality(4); }
    std::vector<equipment*> getCheng() const { return ofQuality(5); }
    std::vector<equipment*> getHong() const { return ofQuality(6); }
    std::vector<equipment*> getQuan() const;
    size_t getCount() const { return data.size(); }
    std::vector<equipment*> getXilianTarg() const;
    std::vector<equipment*> getWithoutHongH() const;
    std::vector<equipment*> getHongWithoutH() const;
    std::vector<equipment*> getXilianTargWithGuid(const std::vector<std::string>& guids) const;
    std::vector<std::unique_ptr<equipment>> cloneEquipDataToList() const;
    std::string getMainType(int id) const;
    std::string getMainTypeByGuid(const std::string& guid) const;
    int64_t getMainAttr(const std::string& guid) const; // 0 for an unheld GUID
    // The off attribute: its type name ("" when the template has no extra_attr_type) and its value
    // floor(extra_attr_attr * offlevel) (0 without a template value).
    std::string getOffType(int id) const;
    std::string getOffTypeByGuid(const std::string& guid) const;
    int64_t getOffAttr(const std::string& guid) const;
    int64_t getOffAttrWithNextLevel(const std::string& guid) const;
    // The main value one strengthen level up: floor(main_attr + intensify_effect * (mainlevel + 1))
    // when the template has both, else getMainAttr's rule at mainlevel + 1. 0 for an unheld GUID.
    int64_t getMainAttrWithNextLevel(const std::string& guid) const;
    // Add n to mainlevel, offlevel, yinliang or item of the record; an unheld GUID is logged and
    // changes nothing. The levels saturate at the int range.
    void upgradeMainLevel(const std::string& guid, int64_t n);
    void upgradeOffLevel(const std::string& guid, int64_t n);
    void updateYinliang(const std::string& guid, int64_t n);
    void updateDaoju(const std::string& guid, int64_t n);
    const std::vector<EquipFragment>& fragments() const { return fragment; }
    const GlobalEventListenerMap& listeners() const { return _globalEventListeners; }

    std::vector<std::unique_ptr<equipment>> data;
    std::vector<EquipFragment> fragment;

private:
    std::vector<equipment*> ofType(int type) const;
    std::vector<equipment*> ofQuality(int quality) const;
    bool wornInAnyTeam(const equipment& e) const;
    equipment* heldForChange(const std::string& guid, const char* what) const;
    static void smeltOrder(std::vector<equipment*>& list);

    const model_player& owner_;
    GlobalEventListenerMap _globalEventListeners;
};

} // namespace app
