#pragma once
// The player's teams as the client knows them (`model_teamManager`, the player root's
// teamManager): five teams (`model_team`), each with a formation, a team power and twelve battle
// positions (`model_team_battleHeroManager` of `model_team_battleHeroPos`). A position holds a
// hero GUID, the hero's war place (1-6 field, TIBU_START_IDX and up bench, -1 none), one
// equipment GUID per type, the server's attributes of the hero and the better-equipment tags.
//
// The server owns the teams: the team and equipment handlers write them, screens read them.
// The selected team is team 1 for the whole process. Made once with the player root and never
// rebuilt; positions hold GUIDs only.
//
// A war place from a formation cell (the old setPosOnWarWithFormationPos) has no defined
// mapping and nothing calls it: not provided.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/commonLib/GlobalEvent.h"
#include "app/public/global_def.h"
#include "app/tools/SortRule.h"

namespace app {

class model_player;
class equipment;

inline constexpr int TIBU_START_IDX = 7;

// Events name their sender by index: a team by its index 1 to 5 ("sender"), a position by its
// index in its team ("sender").

// The hero at a position and its attributes as the server computed them.
struct TeamHeroAttr {
    std::string guid = NULL_GUID;
    double hp = 0, atk = 0, pdef = 0, mdef = 0, miss = 0, hit = 0, crit = 0, crit_damage = 0, tenacity = 0, skillLv = 0;
    double delta_hp = 0, delta_atk = 0, delta_pdef = 0, delta_mdef = 0, delta_miss = 0, delta_hit = 0, delta_crit = 0,
           delta_crit_damage = 0, delta_tenacity = 0, delta_skill_lv = 0;
    std::optional<int64_t> power; // none until the first team power update
};

class model_team_battleHeroPos {
public:
    static constexpr const char* kModule = "model_team_battleHeroPos";
    model_team_battleHeroPos(const model_player& owner, int idx) : owner_(&owner), _idxInGroup(idx) {}

    int getIdxInGroup() const { return _idxInGroup; }
    void setHeroGUID(const std::string& guid) { _heroAttr.guid = guid; }
    const std::string& getHeroGUID() const { return _heroAttr.guid; }
    const TeamHeroAttr& getHeroAttr() const { return _heroAttr; }
    // Copies the 21 attribute values; the hero GUID stays.
    void setHeroAttrWithoutGUID(const TeamHeroAttr& heroAttr);
    // Equipment types 0 to 3; another type writes nothing and reads NULL_GUID.
    void setEquip(int type, const std::string& guid);
    const std::string& getEquip(int type) const;
    const std::string& getEquipGUID(int slot) const { return getEquip(slot - 1); }
    bool hasEquip(std::string_view equipGUID) const;
    int getWaitUpdateEquipTag(int type) const;
    void setWaitUpdateEquipTag(int type, int tag);
    // Recomputes the tag of one type against the strongest free piece of it (none: tag 0).
    int updateWaitUpdateEquipTagMap(const equipment* equip, int equipType);
    void setPosOnWar(int pos);
    void setPosOnWarUseTibuStartIdx(int idx);
    void setPosOnWarUseZhuLiStartIdx(int idx);
    void swapPosOnWar(model_team_battleHeroPos& other);
    int getPosOnWar() const { return _posOnWar; }
    bool isZhuLiOnWar() const { return _posOnWar > 0 && _posOnWar < TIBU_START_IDX; }
    bool isTiBuOnWar() const { return _posOnWar >= TIBU_START_IDX; }
    std::optional<int> getTiBuPos() const;
    std::optional<int> getStandPosOnWar(int formationID) const;

private:
    void firePosOnWarChange();

    const model_player* owner_;
    int _idxInGroup;
    int _posOnWar = -1;
    std::array<std::string, EquipTypeNum> _equipMap{NULL_GUID, NULL_GUID, NULL_GUID, NULL_GUID};
    std::array<int, EquipTypeNum> _waitUpdateEquipTagMap{};
    TeamHeroAttr _heroAttr;
};

class model_team_battleHeroManager {
public:
    explicit model_team_battleHeroManager(const model_player& owner);

    // Positions 1 to 12; another index is null.
    model_team_battleHeroPos* getPos(int idx);
    const model_team_battleHeroPos* getPos(int idx) const;
    model_team_battleHeroPos& getLeaderPos() { return _poses[0]; }
    bool isLeader(std::string_view heroGUID) const { return _poses[0].getHeroGUID() == heroGUID; }
    bool hasHero(std::string_view heroGUID) const;
    bool isEmptyPos(int posIdx) const;
    bool hasEmptyPos() const;
    std::optional<int> getPosIdxWithPosOnWar(int posOnWar) const;
    std::optional<int> getPosIdxWithEquip(std::string_view equipGUID) const;
    std::vector<model_team_battleHeroPos*> getZhuLiListOnBattlePosIdxList();
    std::vector<model_team_battleHeroPos*> getTiBuOnBattlePosIdxList();
    void updateWaitEquipTag();

private:
    const model_player* owner_;
    std::vector<model_team_battleHeroPos> _poses;
};

class model_team {
public:
    static constexpr const char* kModule = "model_team";
    model_team(const model_player& owner, int idx) : _idx(idx), _battleHeroManager(owner) {}
    int getIdx() const { return _idx; }

    model_team_battleHeroManager& getBattleHeroManager() { return _battleHeroManager; }
    const model_team_battleHeroManager& getBattleHeroManager() const { return _battleHeroManager; }
    void setPowerValue(int64_t value);
    int64_t getPowerValue() const { return _powerValue; }
    void setFormationID(int id);
    int getFormationID() const { return _formationID; }

private:
    int _idx;
    int64_t _powerValue = 0;
    int _formationID = 1;
    model_team_battleHeroManager _battleHeroManager;
};

class model_teamManager {
public:
    static constexpr const char* kModule = "model_teamManager";
    explicit model_teamManager(const model_player& owner);

    // Teams 1 to 5; another index is null.
    model_team* getTeam(int idx);
    const model_team* getTeam(int idx) const;
    model_team& getCurSelTeam() { return _teams[size_t(_curSelTeamIdx - 1)]; }
    const model_team& getCurSelTeam() const { return _teams[size_t(_curSelTeamIdx - 1)]; }
    int getCurSelTeamIdx() const { return _curSelTeamIdx; }
    void setCurSelTeam(int idx);
    void selectNextTeam();
    void selectPrepTeam();
    void clearTeamData();
    // Whether any position of any team holds the hero / wears the piece.
    bool isInTeam(std::string_view heroGuid) const;
    bool isTakeEquip(std::string_view equipGuid) const;

private:
    const model_player* owner_;
    std::vector<model_team> _teams;
    int _curSelTeamIdx = 1;
};

} // namespace app

namespace app::MySort {

// teamPro over every team: the heroes of any team move to the front, each group keeping its order.
template <typename Hero> void AllTeamPro(std::vector<Hero>& heroes, const model_teamManager& teams) {
    teamPro(heroes, [&teams](const Hero& h) { return teams.isInTeam(h.guid); });
}

} // namespace app::MySort
