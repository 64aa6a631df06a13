/*
 * Keeps team state in nested layers, from the set of teams down to a single position, and
 * announces some of the changes through global events. The setters that dispatch store first, so a
 * listener that reads back finds the new value. Callers count teams and positions from 1, while
 * the vectors behind them count from 0. Level checks and equipment comparisons go through the
 * owning player, which must outlive these objects.
 */
#include "app/models/player/team/model_teamManager.h"

#include <algorithm>

#include "app/models/GameModel.h"
#include "app/models/player/model_player.h"
#include "app/public/formationConfig.h"
#include "engine/base/Log.h"

namespace app {

// ---- one position

void model_team_battleHeroPos::setHeroAttrWithoutGUID(const TeamHeroAttr& a) {
    // The struct copy also overwrites the GUID, so the position's own is saved first and put back;
    // otherwise the hero would change with its attributes.
    const std::string guid = _heroAttr.guid;
    _heroAttr = a;
    _heroAttr.guid = guid;
}

void model_team_battleHeroPos::setEquip(int type, const std::string& guid) {
    if (type >= 0 && type < EquipTypeNum)
        _equipMap[size_t(type)] = guid;
}

const std::string& model_team_battleHeroPos::getEquip(int type) const {
    static const std::string none = NULL_GUID;
    return type >= 0 && type < EquipTypeNum ? _equipMap[size_t(type)] : none;
}

bool model_team_battleHeroPos::hasEquip(std::string_view g) const {
    return std::any_of(_equipMap.begin(), _equipMap.end(), [g](const std::string& e) { return e == g; });
}

int model_team_battleHeroPos::getWaitUpdateEquipTag(int type) const {
    return type >= 0 && type < EquipTypeNum ? _waitUpdateEquipTagMap[size_t(type)] : 0;
}

void model_team_battleHeroPos::setWaitUpdateEquipTag(int type, int tag) {
    if (type >= 0 && type < EquipTypeNum)
        _waitUpdateEquipTagMap[size_t(type)] = tag;
}

// The tag is 1 only if the position is open at the player's level and the candidate is strictly
// stronger, or no worn piece is found. Worn 500 against candidate 500 gives 0, against 501 gives
// 1.
int model_team_battleHeroPos::updateWaitUpdateEquipTagMap(const equipment* equip, int equipType) {
    int tag = 0;
    if (equip && BATTLE_POS_OPEN_LV_CHECK(int(owner_->baseAttr.getLv()), _idxInGroup)) {
        const equipment* worn = owner_->equipManager.getEquipByGuid(getEquip(equipType));
        tag = worn && worn->getZhanDouLi() >= equip->getZhanDouLi() ? 0 : 1;
    }
    setWaitUpdateEquipTag(equipType, tag);
    return tag;
}

void model_team_battleHeroPos::firePosOnWarChange() {
    dispatchGlobaleEvent(kModule, "posOnWarChange", Value::record({{"sender", _idxInGroup}}));
}

void model_team_battleHeroPos::setPosOnWar(int pos) {
    _posOnWar = pos;
    firePosOnWarChange();
}
// `idx` counts from 0: 0 gives place 7, the first bench place.
void model_team_battleHeroPos::setPosOnWarUseTibuStartIdx(int idx) {
    setPosOnWar(TIBU_START_IDX + idx);
}
// Also counts from 0: 0 to 5 give places 1 to 6, and 6 would already land on the bench.
void model_team_battleHeroPos::setPosOnWarUseZhuLiStartIdx(int idx) {
    setPosOnWar(1 + idx);
}

// Only the war places change hands; heroes and equipment stay where they are. One event goes out,
// naming this position but not `other`.
void model_team_battleHeroPos::swapPosOnWar(model_team_battleHeroPos& other) {
    std::swap(_posOnWar, other._posOnWar);
    dispatchGlobaleEvent(kModule, "swapPosOnWar", Value::record({{"sender", _idxInGroup}}));
}

std::optional<int> model_team_battleHeroPos::getTiBuPos() const {
    if (!isTiBuOnWar())
        return std::nullopt;
    // Bench numbers start at 1: place 7 gives 1, place 9 gives 3.
    return _posOnWar - TIBU_START_IDX + 1;
}

std::optional<int> model_team_battleHeroPos::getStandPosOnWar(int formationID) const {
    if (!isZhuLiOnWar())
        return std::nullopt;
    return formationConfig_getStandPos(formationID, _posOnWar);
}

// ---- a team's positions

model_team_battleHeroManager::model_team_battleHeroManager(const model_player& owner) : owner_(&owner) {
    // Position i must sit in slot i - 1, since getPos finds it by arithmetic and not by search.
    for (int i = 1; i <= MaxTeamMemberNum; ++i)
        _poses.emplace_back(owner, i);
}

model_team_battleHeroPos* model_team_battleHeroManager::getPos(int idx) {
    return idx >= 1 && idx <= MaxTeamMemberNum ? &_poses[size_t(idx - 1)] : nullptr;
}
const model_team_battleHeroPos* model_team_battleHeroManager::getPos(int idx) const {
    return idx >= 1 && idx <= MaxTeamMemberNum ? &_poses[size_t(idx - 1)] : nullptr;
}

bool model_team_battleHeroManager::hasHero(std::string_view g) const {
    return std::any_of(_poses.begin(), _poses.end(), [g](const auto& p) { return p.getHeroGUID() == g; });
}

// A position still closed at the player's level does not count as empty, nor does an index out of
// range.
bool model_team_battleHeroManager::isEmptyPos(int posIdx) const {
    const model_team_battleHeroPos* p = getPos(posIdx);
    return p && BATTLE_POS_OPEN_LV_CHECK(int(owner_->baseAttr.getLv()), posIdx) && p->getHeroGUID() == NULL_GUID;
}

bool model_team_battleHeroManager::hasEmptyPos() const {
    for (int i = 1; i <= MaxTeamMemberNum; ++i)
        if (isEmptyPos(i))
            return true;
    return false;
}

// Returns the first match, so asking for -1 finds the first position that is not on war.
std::optional<int> model_team_battleHeroManager::getPosIdxWithPosOnWar(int posOnWar) const {
    for (const auto& p : _poses)
        if (p.getPosOnWar() == posOnWar)
            return p.getIdxInGroup();
    return std::nullopt;
}

std::optional<int> model_team_battleHeroManager::getPosIdxWithEquip(std::string_view g) const {
    for (const auto& p : _poses)
        if (p.hasEquip(g))
            return p.getIdxInGroup();
    return std::nullopt;
}

// The pointers lead into `_poses` and die when clearTeamData rebuilds the teams.
std::vector<model_team_battleHeroPos*> model_team_battleHeroManager::getZhuLiListOnBattlePosIdxList() {
    std::vector<model_team_battleHeroPos*> out;
    for (auto& p : _poses)
        if (p.isZhuLiOnWar())
            out.push_back(&p);
    return out;
}

std::vector<model_team_battleHeroPos*> model_team_battleHeroManager::getTiBuOnBattlePosIdxList() {
    std::vector<model_team_battleHeroPos*> out;
    for (auto& p : _poses)
        if (p.isTiBuOnWar())
            out.push_back(&p);
    return out;
}

void model_team_battleHeroManager::updateWaitEquipTag() {
    const auto best = owner_->getMaxPowerEquipsWithoutEquip();
    int s = 0;
    for (int t = 0; t < EquipTypeNum; ++t) {
        auto it = best.find(t);
        // A type without a free piece passes null, which clears its old tags.
        const equipment* e = it == best.end() ? nullptr : it->second.get();
        // No early exit on the first hit, because every position's tag has to be refreshed; one
        // piece may tag several positions.
        for (auto& p : _poses)
            if (p.updateWaitUpdateEquipTagMap(e, t) == 1)
                s = 1;
    }
    engine::logInfo("player", "better-equipment tip zb_gh ", s);
    GAME_MODEL().getTipManager().setTipState("zb_gh", s);
}

// ---- a team

void model_team::setPowerValue(int64_t value) {
    _powerValue = value;
    dispatchGlobaleEvent(kModule, "powerValueChange", Value::record({{"sender", _idx}, {"curPower", value}}));
}

void model_team::setFormationID(int id) {
    _formationID = id;
    dispatchGlobaleEvent(kModule, "formationIDChange", Value::record({{"formationID", id}}));
}

// ---- the five teams

model_teamManager::model_teamManager(const model_player& owner) : owner_(&owner) {
    for (int i = 1; i <= MaxPlayerTeamNum; ++i)
        _teams.emplace_back(owner, i);
}

model_team* model_teamManager::getTeam(int idx) {
    return idx >= 1 && idx <= MaxPlayerTeamNum ? &_teams[size_t(idx - 1)] : nullptr;
}
const model_team* model_teamManager::getTeam(int idx) const {
    return idx >= 1 && idx <= MaxPlayerTeamNum ? &_teams[size_t(idx - 1)] : nullptr;
}

void model_teamManager::setCurSelTeam(int idx) {
    // Clamping (0 becomes 1, 9 becomes 5) keeps the unchecked index in getCurSelTeam valid.
    _curSelTeamIdx = std::clamp(idx, 1, MaxPlayerTeamNum);
    dispatchGlobaleEvent(kModule, "curSelTeamChange");
}
void model_teamManager::selectNextTeam() {
    // Wraps round: 2 gives 3, and 5 gives 5 % 5 + 1 = 1. Unlike setCurSelTeam, stepping dispatches
    // no event.
    _curSelTeamIdx = _curSelTeamIdx % MaxPlayerTeamNum + 1;
}
void model_teamManager::selectPrepTeam() {
    _curSelTeamIdx = _curSelTeamIdx == 1 ? MaxPlayerTeamNum : _curSelTeamIdx - 1;
}

void model_teamManager::clearTeamData() {
    // Destroys the old teams, so pointers and references to them or their positions must not be
    // kept across this call. The new ones start with formation 1 and power 0, and no event is
    // sent.
    _teams.clear();
    for (int i = 1; i <= MaxPlayerTeamNum; ++i)
        _teams.emplace_back(*owner_, i);
    _curSelTeamIdx = 1;
}

// NULL_GUID matches any position without a hero, so callers should pass a real GUID.
bool model_teamManager::isInTeam(std::string_view heroGuid) const {
    return std::any_of(_teams.begin(), _teams.end(),
                       [heroGuid](const model_team& t) { return t.getBattleHeroManager().hasHero(heroGuid); });
}

bool model_teamManager::isTakeEquip(std::string_view equipGuid) const {
    return std::any_of(_teams.begin(), _teams.end(), [equipGuid](const model_team& t) {
        return t.getBattleHeroManager().getPosIdxWithEquip(equipGuid).has_value();
    });
}

} // namespace app
