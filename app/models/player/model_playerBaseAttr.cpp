/*
 * Stores the role's values and announces changes as global events. The constructor ties four
 * server messages to setters: an arriving event passes through carried(), which extracts its
 * number, and then the setter stores it and fires. Values such as the needed experience and the
 * attack allowance are worked out at each call from the stored fields and lookups, so they follow
 * direct writes to the fields as well.
 */
#include "app/models/player/model_playerBaseAttr.h"

#include <cmath>
#include <stdexcept>

#include "app/public/LevelUpConfig.h"
#include "app/public/msg_s2c.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"

namespace app {

namespace {
constexpr const char* kTag = "player";

// One lookup shared by all instances. As a function-local static it is built at first use, so it
// can be set before any player exists.
model_playerBaseAttr::AtkAllowanceLookup& atkAllowance() {
    static model_playerBaseAttr::AtkAllowanceLookup lookup;
    return lookup;
}

// The number a net event carries, either as its msgData or as msgData's `field`.
std::optional<int64_t> carried(const engine::EventCustom& event, const char* field = nullptr) {
    const Value data = usedata(event).get("msgData");
    const Value v = field ? data.get(field) : data;
    // No number gives nullopt rather than 0, so a malformed push leaves the stored value as it
    // was.
    if (!v.isNumber())
        return std::nullopt;
    return v.asInt();
}
} // namespace

void model_playerBaseAttr::setAtkAllowanceLookup(AtkAllowanceLookup lookup) {
    atkAllowance() = std::move(lookup);
}

model_playerBaseAttr::model_playerBaseAttr() {
    // An id of 0 means the catalogue has not filled the ids yet; the listeners would be registered
    // under the name "0".
    if (MSG_MS2C_ROLE_UPDATA_GOLD == 0)
        throw std::logic_error("the base attributes need the message catalogue loaded before them");
    auto on = [this](MsgId id, const char* field, void (model_playerBaseAttr::*set)(int64_t)) {
        GlobalEventConfig entry;
        entry.modelName = "netMsg";
        entry.eventName = std::to_string(id);
        // Captures by copy because `on` and its arguments are gone when an event arrives. `field`
        // stays a bare pointer, so it must be a string literal or null.
        entry.callBack = [this, id, field, set](engine::EventCustom& e) {
            if (std::optional<int64_t> v = carried(e, field))
                (this->*set)(*v);
            else
                engine::logWarn(kTag, msgName(id), ": the event carries no number");
        };
        return entry;
    };
    listeners_ = createGlobalEventListenerWithConfig({
        on(MSG_MS2C_ROLE_UPDATA_GOLD, "gold", &model_playerBaseAttr::setGold),
        on(MSG_MS2C_ROLE_UPDATA_YUANBAO, nullptr, &model_playerBaseAttr::setYuanBao),
        on(MSG_MS2C_ROLE_UPDATA_HERO_SOUL, nullptr, &model_playerBaseAttr::setJianghun),
        on(MSG_MS2C_ROLE_UPDATA_LEVEL, nullptr, &model_playerBaseAttr::setLevel),
    });
    registeredOn_ = GLOBAL_EVENT_DISPTACHER();
}

model_playerBaseAttr::~model_playerBaseAttr() {
    // Only from the dispatcher that holds them: after the engine was torn down (tests, the end of
    // the process) the ids would name other listeners, or nothing.
    engine::Director* director = engine::Director::peek();
    if (director && director->getEventDispatcher() == registeredOn_)
        listeners_.removeAll();
}

void model_playerBaseAttr::fire(std::string_view event, Value payload) const {
    dispatchGlobaleEvent(kBaseAttrModule, event, std::move(payload));
}

std::string model_playerBaseAttr::getTitleIcon() const {
    return "icon/juewei/jw" + std::to_string(_Title) + ".png";
}

int64_t model_playerBaseAttr::getLvUpNeedExp() const {
    // Checked before the cast to int, which could otherwise turn a huge level into the number of
    // an existing row.
    if (_lv < INT32_MIN || _lv > INT32_MAX)
        return 0;
    return Player_GetNeedExp(int(_lv)).value_or(0);
}

int64_t model_playerBaseAttr::expBarPercent(int64_t exp, int64_t lvUpNeedExp) {
    // A level without a row (0 before login, or past the table) has no need: an empty bar rather
    // than a division by nothing.
    if (lvUpNeedExp <= 0)
        return 0;
    // The product is formed in long double because exp * 100 could overflow int64_t. Rounding down
    // keeps 199 of 200 at 99, so 100 appears only once the need is met; nothing caps the result,
    // and 300 of 200 gives 150.
    return int64_t(std::floor((long double)(exp)*100 / (long double)(lvUpNeedExp)));
}

int64_t model_playerBaseAttr::getBaseAtkTime() const {
    const AtkAllowanceLookup& lookup = atkAllowance();
    // Two different fallbacks: with no lookup set the default of 5 applies, but a lookup that does
    // not know the VIP level gives 0.
    if (!lookup)
        return kDefaultAtkAllowance;
    return lookup(_vipLv).value_or(0);
}

bool model_playerBaseAttr::checkeAttrEnough(std::string_view attrType, int64_t value) const {
    if (attrType == "体力")
        return _tiLi >= value;
    // An unknown type counts as a stock of 0: a cost of 0 passes, a cost of 1 fails.
    return 0 >= value;
}

void model_playerBaseAttr::setName(std::string name) {
    _name = std::move(name);
    // Reads the field, since the parameter has just been moved from.
    fire("nameChange", Value::record({{"name", _name}}));
}

void model_playerBaseAttr::setGold(int64_t gold) {
    _gold = gold;
    fire("goldChange", Value::record({{"gold", gold}}));
}

void model_playerBaseAttr::setYuanBao(int64_t yuanBao) {
    _yuanBao = yuanBao;
    fire("yuanBaoChange", Value::record({{"yuanBao", yuanBao}}));
}

void model_playerBaseAttr::setExp(int64_t exp) {
    _exp = exp;
    // The need comes from the level stored now, so when level and experience change together the
    // level has to be stored first, or the event carries the old level's need.
    fire("expChange", Value::record({{"exp", exp}, {"lvUpNeedExp", getLvUpNeedExp()}}));
}

void model_playerBaseAttr::setLevel(int64_t lv) {
    _lv = lv;
    fire("levelChange", Value::record({{"lv", lv}}));
}

void model_playerBaseAttr::setJianghun(int64_t jianghun) {
    _jianghun = jianghun;
    fire("jianghunChange", Value::record({{"jianghun", jianghun}}));
}

void model_playerBaseAttr::setVIPLv(int64_t vipLv) {
    _vipLv = vipLv;
    fire("vipLvChange", Value::record({{"vipLv", vipLv}}));
}

void model_playerBaseAttr::setTili(int64_t tiLi) {
    _tiLi = tiLi;
    // The maximum is only reported, not enforced: a value of 120 is stored and sent as 120 beside
    // a maximum of 100.
    fire("tiLiChange", Value::record({{"tiLi", tiLi}, {"maxTiLi", kMaxTiLi}}));
}

void model_playerBaseAttr::setJingLi(int64_t jingLi) {
    _jingLi = jingLi;
    fire("jingLiChange", Value::record({{"jingLi", jingLi}, {"maxJingLi", kMaxJingLi}}));
}

void model_playerBaseAttr::setJingyanchi(int64_t jingyanchi) {
    _jingyanchi = jingyanchi;
    fire("jingyanchiChange", Value::record({{"jingyanchi", jingyanchi}}));
}

} // namespace app
