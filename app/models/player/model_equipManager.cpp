/*
 * Holds the player's equipment records and fragment counts, applies changes to them and answers
 * filtered queries. Changes find their record by GUID with a linear search and overwrite it in
 * place, so a record keeps its address and list position until it is removed. The filters return
 * borrowed pointers into that list, which end with removeEqu or clearEquips. Records enter only
 * with a known template, because the filters read the template row of the pieces they test. The
 * listeners set up at construction pass three network messages on as screen events.
 */
#include "app/models/player/model_equipManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <tuple>

#include "app/commonLib/SaturatingMath.h"
#include "app/models/GameModel.h"
#include "app/models/player/model_player.h"
#include "app/public/msg_s2c.h"
#include "engine/base/Log.h"

namespace app {

namespace {
constexpr const char* kTag = "player";
constexpr int kNoFragmentId = 40804; // not an equipment fragment
} // namespace

model_equipManager::model_equipManager(const model_player& owner) : owner_(owner) {
    // Builds one listener entry; the event name under "netMsg" is the message id in decimal text.
    auto on = [](MsgId id, GlobalEventCallback callBack) {
        GlobalEventConfig entry;
        entry.modelName = "netMsg";
        entry.eventName = std::to_string(id);
        entry.callBack = std::move(callBack);
        return entry;
    };
    // The returned map is kept because the destructor needs it to unregister the callbacks.
    _globalEventListeners = createGlobalEventListenerWithConfig({
        on(MSG_MS2C_EQUIPS_PIECT_UNITE_RE,
           [](engine::EventCustom&) { dispatchGlobaleEvent(kEquipManagerModule, "equiphecheng"); }),
        on(MSG_MS2C_EQUIPS_SMELT,
           [](engine::EventCustom& e) {
               dispatchGlobaleEvent("ronglian_ctrl", "update", Value::record({{"data", usedata(e).get("data")}}));
           }),
        on(MSG_MS2C_EQUIPS_STRENGTHEN,
           [](engine::EventCustom&) {
               dispatchGlobaleEvent("backpack_ctrl", "updatePanel", Value::record({{"sign", ""}}));
           }),
    });
}

model_equipManager::~model_equipManager() {
    _globalEventListeners.removeAll();
}

void model_equipManager::addEqu(const EquipParams& params) {
    // Checked before the GUID look-up, so an unknown template neither adds a record nor overwrites
    // a held one. equipment::row() throws for such an id, and a single bad record would break the
    // filters that call it.
    if (!GetEquipTemplate(params.id)) {
        engine::logWarn(kTag, "装备数据ID错误:", params.id);
        return;
    }
    if (equipment* held = getEquipByGuid(params.guid)) {
        engine::logWarn(kTag, "equipment ", params.guid, " added while held: the record is replaced");
        // assign copies the wire fields only: offlevel, yinliang and item keep their values, and
        // pointers already handed out stay valid.
        held->assign(params);
        return;
    }
    data.push_back(std::make_unique<equipment>(params));
}

void model_equipManager::updateEqu(const EquipParams& params) {
    equipment* held = getEquipByGuid(params.guid);
    if (!held) {
        engine::logWarn(kTag, "equipment update for ", params.guid, ", which is not held: ignored");
        return;
    }
    // Keeps the rule of addEqu that a stored id has a template row.
    if (!GetEquipTemplate(params.id)) {
        engine::logWarn(kTag, "equipment update of ", params.guid, " to template ", params.id,
                        ", which the table lacks: ignored");
        return;
    }
    held->assign(params);
}

// Destroys the record, so pointers from getEquipByGuid or the filters must not be used for it
// afterwards. An unheld GUID changes nothing.
void model_equipManager::removeEqu(const std::string& guid) {
    auto it = std::find_if(data.begin(), data.end(), [&](const auto& e) { return e->guid == guid; });
    if (it != data.end())
        data.erase(it);
}

equipment* model_equipManager::getEquipByGuid(const std::string& guid) const {
    for (const auto& e : data)
        if (e->guid == guid)
            return e.get();
    return nullptr;
}

// params.count is a gain added to the held count, unlike in updateFragment, where it is the new
// total.
void model_equipManager::addFragment(const EquipFragment& params) {
    if (!GetEquipTemplate(params.id) || params.id == kNoFragmentId) {
        engine::logWarn(kTag, "碎片ID有误 ", params.id);
        return;
    }
    for (EquipFragment& f : fragment)
        if (f.id == params.id) {
            f.count = saturatingAdd(f.count, params.count);
            // Passes the new total and the gain, from which the check works out the count before
            // the gain.
            checkIfShenqiC(f.id, f.count, params.count);
            return;
        }
    fragment.push_back(params);
    // For a first entry the total and the gain are the same, so the count before it comes out as
    // 0.
    checkIfShenqiC(params.id, params.count, params.count);
}

// Sets the total of a held fragment, and a total of zero or less removes the entry. An unheld id
// goes through addFragment, which checks the template and runs the merge check; overwriting a held
// total does not run it.
void model_equipManager::updateFragment(const EquipFragment& params) {
    auto it = std::find_if(fragment.begin(), fragment.end(), [&](const EquipFragment& f) { return f.id == params.id; });
    if (it == fragment.end())
        return addFragment(params);
    if (params.count > 0)
        it->count = params.count;
    else
        fragment.erase(it);
}

void model_equipManager::checkIfShenqiC(int id, int64_t count, int64_t offcount) const {
    const EquipRow* row = GetEquipTemplate(id);
    if (!row)
        return;
    const int64_t t = row->tile_num;
    // True only for the gain that crosses the threshold. With tile_num 30, a gain of 10 to reach
    // 35 started from 25 and raises the tip; the next 10, to 45, started from 35 and does not.
    if (count >= t && count - offcount < t)
        GAME_MODEL().getTipManager().writeTipState("sq_hc", 1);
}

std::vector<equipment*> model_equipManager::getQuan() const {
    std::vector<equipment*> out;
    for (const auto& e : data)
        out.push_back(e.get());
    return out;
}

std::vector<equipment*> model_equipManager::ofType(int type) const {
    std::vector<equipment*> out;
    for (const auto& e : data)
        if (e->row()._type == type)
            out.push_back(e.get());
    return out;
}

std::vector<equipment*> model_equipManager::ofQuality(int quality) const {
    std::vector<equipment*> out;
    for (const auto& e : data)
        if (e->row().quality == quality)
            out.push_back(e.get());
    return out;
}

// Being worn is not stored on the piece; the owner's team manager is asked by GUID at each call.
bool model_equipManager::wornInAnyTeam(const equipment& e) const {
    return owner_.teamManager.isTakeEquip(e.guid);
}

void model_equipManager::smeltOrder(std::vector<equipment*>& list) {
    std::sort(list.begin(), list.end(), [](const equipment* a, const equipment* b) {
        // The GUID comes last to settle ties, since std::sort does not keep the order of equal
        // elements. A quality 2 piece at level 9 still comes before a quality 3 piece at level 0.
        // make_tuple turns std::cref into a plain reference, so no string is copied per
        // comparison.
        return std::make_tuple(a->getQuality(), a->mainlevel, a->id, std::cref(a->guid)) <
               std::make_tuple(b->getQuality(), b->mainlevel, b->id, std::cref(b->guid));
    });
}

// Unworn pieces whose template has a smelt value other than 0, in smelting order.
std::vector<equipment*> model_equipManager::getXilianTarg() const {
    std::vector<equipment*> out;
    for (const auto& e : data)
        if (e->row().smelt_value != 0 && !wornInAnyTeam(*e))
            out.push_back(e.get());
    smeltOrder(out);
    return out;
}

// Unworn pieces of any quality but 6, in smelting order; getHongWithoutH takes the quality 6 ones.
std::vector<equipment*> model_equipManager::getWithoutHongH() const {
    std::vector<equipment*> out;
    for (const auto& e : data)
        if (e->getQuality() != 6 && !wornInAnyTeam(*e))
            out.push_back(e.get());
    smeltOrder(out);
    engine::logInfo(kTag, "熔炼选择:", out.size());
    return out;
}

// Not sorted, unlike the two lists above: the pieces stay in arrival order.
std::vector<equipment*> model_equipManager::getHongWithoutH() const {
    std::vector<equipment*> out;
    for (const auto& e : data)
        if (e->getQuality() == 6 && !wornInAnyTeam(*e))
            out.push_back(e.get());
    engine::logInfo(kTag, "重生选择:", out.size());
    return out;
}

// Follows the order of `guids`. Unheld ones are skipped, so the result can be shorter than the
// input, and a repeated GUID gives the same pointer again.
std::vector<equipment*> model_equipManager::getXilianTargWithGuid(const std::vector<std::string>& guids) const {
    std::vector<equipment*> out;
    for (const std::string& g : guids)
        if (equipment* e = getEquipByGuid(g))
            out.push_back(e);
    return out;
}

// Deep copies that the caller owns; changing them does not touch the manager's records.
std::vector<std::unique_ptr<equipment>> model_equipManager::cloneEquipDataToList() const {
    std::vector<std::unique_ptr<equipment>> out;
    for (const auto& e : data)
        out.push_back(std::make_unique<equipment>(*e));
    return out;
}

// Works from the template alone, so the piece need not be held. An id without a row, or a type
// without a name, gives an empty string.
std::string model_equipManager::getMainType(int id) const {
    const EquipRow* row = GetEquipTemplate(id);
    if (!row)
        return {};
    auto it = AttrType().find(row->main_attr_type);
    return it == AttrType().end() ? std::string() : it->second;
}

std::string model_equipManager::getMainTypeByGuid(const std::string& guid) const {
    const equipment* e = getEquipByGuid(guid);
    return e ? getMainType(e->id) : std::string();
}

int64_t model_equipManager::getMainAttr(const std::string& guid) const {
    const equipment* e = getEquipByGuid(guid);
    return e ? e->getMainAttr() : 0;
}

std::string model_equipManager::getOffType(int id) const {
    const EquipRow* row = GetEquipTemplate(id);
    // extra_attr_type is optional and must be tested before it is dereferenced below.
    if (!row || !row->extra_attr_type)
        return {};
    auto it = AttrType().find(*row->extra_attr_type);
    return it == AttrType().end() ? std::string() : it->second;
}

std::string model_equipManager::getOffTypeByGuid(const std::string& guid) const {
    const equipment* e = getEquipByGuid(guid);
    return e ? getOffType(e->id) : std::string();
}

// With extra_attr_attr 2.5 and offlevel 3 the product 7.5 gives 7; getOffAttrWithNextLevel then
// gives 10.
int64_t model_equipManager::getOffAttr(const std::string& guid) const {
    const equipment* e = getEquipByGuid(guid);
    return e ? int64_t(std::floor(e->row().extra_attr_attr * double(e->offlevel))) : 0;
}

int64_t model_equipManager::getOffAttrWithNextLevel(const std::string& guid) const {
    const equipment* e = getEquipByGuid(guid);
    // The 1 is added after the conversion to double, so an offlevel at the int maximum does not
    // overflow.
    return e ? int64_t(std::floor(e->row().extra_attr_attr * (double(e->offlevel) + 1))) : 0;
}

int64_t model_equipManager::getMainAttrWithNextLevel(const std::string& guid) const {
    const equipment* e = getEquipByGuid(guid);
    if (!e)
        return 0;
    const EquipRow& row = e->row();
    const double next = double(e->mainlevel) + 1;
    // Both optional columns must be present: main_attr 100 and intensify_effect 12.5 at mainlevel
    // 3 give 100 + 12.5 * 4 = 150.
    if (row.main_attr && row.intensify_effect)
        return int64_t(std::floor(*row.main_attr + *row.intensify_effect * next));
    // Same operations in the same order as equipment::mainProduct, so rounding falls the same way
    // as in getMainAttr at the next level.
    return int64_t(std::floor(row.main_attr_value * (1 + next / 10)));
}

// The shared look-up of the four gain methods below; `what` names the gain in the log line.
// Callers must test the result for null.
equipment* model_equipManager::heldForChange(const std::string& guid, const char* what) const {
    equipment* e = getEquipByGuid(guid);
    if (!e)
        engine::logWarn(kTag, what, " of equipment ", guid, ", which is not held: ignored");
    return e;
}

namespace {
int addLevel(int level, int64_t n) {
    // Adds in 64 bits and clamps before narrowing, so the cast cannot wrap: 2147483640 plus 100
    // gives 2147483647.
    return int(std::clamp<int64_t>(saturatingAdd(int64_t(level), n), INT32_MIN, INT32_MAX));
}
} // namespace

void model_equipManager::upgradeMainLevel(const std::string& guid, int64_t n) {
    if (equipment* e = heldForChange(guid, "a strengthen gain"))
        e->mainlevel = addLevel(e->mainlevel, n);
}

void model_equipManager::upgradeOffLevel(const std::string& guid, int64_t n) {
    if (equipment* e = heldForChange(guid, "a wash gain"))
        e->offlevel = addLevel(e->offlevel, n);
}

// Adds n to the running total rather than setting it, as updateDaoju does for items; both saturate
// at the 64-bit range.
void model_equipManager::updateYinliang(const std::string& guid, int64_t n) {
    if (equipment* e = heldForChange(guid, "returned silver"))
        e->yinliang = saturatingAdd(e->yinliang, n);
}

void model_equipManager::updateDaoju(const std::string& guid, int64_t n) {
    if (equipment* e = heldForChange(guid, "returned items"))
        e->item = saturatingAdd(e->item, n);
}

} // namespace app
