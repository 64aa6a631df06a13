#pragma once
// The role's scalar state (`model_playerBaseAttr`, field 1 of the player root): identity, level
// and experience, silver and premium currency, VIP level, hero soul, peerage, smelt value, the
// day's counters and the container limits. Every value comes from the game server; the level
// changes only when the server sends it, never from the experience.
//
// The setters with an event store the value and then fire it on module "model_playerBaseAttr",
// also when the value did not change. The role-login data writes silver, premium currency and
// level directly (no event); the pushes of single values come through the four "netMsg"
// listeners the constructor registers, so the message catalogue must be loaded first.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/commonLib/GlobalEvent.h"

namespace engine {
class EventDispatcher;
}

namespace app {

inline constexpr const char* kBaseAttrModule = "model_playerBaseAttr";

class model_playerBaseAttr {
public:
    // The daily city-war attack allowance of a VIP level (the VIP table's every_day
    // map_war_play_num); nothing for a level the table lacks.
    using AtkAllowanceLookup = std::function<std::optional<int64_t>(int64_t vipLv)>;
    // Set by the VIP table when it loads; kept across the model's resets, dropped by the process
    // reset. None set: the allowance that every row of the VIP table gives.
    static void setAtkAllowanceLookup(AtkAllowanceLookup lookup);
    static constexpr int64_t kDefaultAtkAllowance = 5;

    // Registers the net listeners; throws when the message catalogue is not loaded yet, as the
    // listeners would wait on ids that no message carries.
    model_playerBaseAttr();
    ~model_playerBaseAttr();
    model_playerBaseAttr(const model_playerBaseAttr&) = delete;
    model_playerBaseAttr& operator=(const model_playerBaseAttr&) = delete;

    // ---- accessors
    const std::string& getGUID() const { return _guid; }
    const std::string& getName() const { return _name; }
    int64_t getLv() const { return _lv; }
    int64_t getExp() const { return _exp; }
    int64_t getGold() const { return _gold; }
    int64_t getYuanBao() const { return _yuanBao; }
    int64_t getVIPLv() const { return _vipLv; }
    bool isVIP() const { return _vipLv > 0; }
    int64_t getJianghun() const { return _jianghun; }
    int64_t getTili() const { return _tiLi; }
    int64_t getJingLi() const { return _jingLi; }
    static int64_t getTiliMax() { return kMaxTiLi; }
    static int64_t getJingLiMax() { return kMaxJingLi; }
    int64_t getTitle() const { return _Title; }
    // "icon/juewei/jw<title>.png"
    std::string getTitleIcon() const;
    int64_t getRongLianZhi() const { return _ronglianzhi; }
    const std::string& getGuYongID() const { return _gyStrID; }

    // Stored without an event.
    void setGUID(std::string guid) { _guid = std::move(guid); }
    void setGuYongID(std::string id) { _gyStrID = std::move(id); }

    // ---- derived
    // The experience the current level needs; 0 for a level without a row in the level table.
    int64_t getLvUpNeedExp() const;
    int64_t getToNextLvNeedExp() const { return getLvUpNeedExp() - getExp(); }
    // The experience bar: floor(100 * exp / need), and 0 when the level has no need to divide by.
    static int64_t expBarPercent(int64_t exp, int64_t lvUpNeedExp);
    int64_t getExpBarPercent() const { return expBarPercent(_exp, getLvUpNeedExp()); }
    // The day's city-war attack allowance of the VIP level; 0 for a level the table lacks.
    int64_t getBaseAtkTime() const;
    // Allowance + bought - made, not clamped: more attacks made than allowed reads negative.
    int64_t getAtkRemainTime() const { return getBaseAtkTime() + _AtkTimeBuy - _AtkTime; }
    // "体力": stamina >= value; any other type: value <= 0.
    bool checkeAttrEnough(std::string_view attrType, int64_t value) const;

    // ---- setters with an event
    void setName(std::string name);   // "nameChange" {name}
    void setGold(int64_t gold);       // "goldChange" {gold}
    void setYuanBao(int64_t yuanBao); // "yuanBaoChange" {yuanBao}
    // "expChange" {exp, lvUpNeedExp}: the need of the level stored at this moment.
    void setExp(int64_t exp);
    void setLevel(int64_t lv);              // "levelChange" {lv}
    void setJianghun(int64_t jianghun);     // "jianghunChange" {jianghun}
    void setVIPLv(int64_t vipLv);           // "vipLvChange" {vipLv}
    void setTili(int64_t tiLi);             // "tiLiChange" {tiLi, maxTiLi}
    void setJingLi(int64_t jingLi);         // "jingLiChange" {jingLi, maxJingLi}
    void setJingyanchi(int64_t jingyanchi); // "jingyanchiChange" {jingyanchi}

    // ---- fields (message handlers write most of them directly)
    std::string _name;
    std::string _guid;
    int64_t _lv = 0;
    int64_t _exp = 0;
    int64_t _gold = 0;
    int64_t _yuanBao = 0;
    int64_t _vipLv = 0;
    int64_t _jianghun = 1;
    int64_t _jingyanchi = 0;
    int64_t _tiLi = 0;
    int64_t _jingLi = 0;
    int64_t _Title = 0;
    int64_t _TitleExp = 0;
    std::optional<int64_t> _TitleExp_today; // none before login
    int64_t _AtkTime = 0;
    int64_t _AtkTimeBuy = 0;
    std::optional<int64_t> _Goldbuy; // none before login
    int64_t _tuiguang = 1;
    int64_t _ronglianzhi = 0;
    std::string _gyStrID;
    std::optional<int64_t> FriendsCaps; // none before login
    std::optional<int64_t> equCaps;     // none before login

    const GlobalEventListenerMap& listeners() const { return listeners_; }

private:
    static constexpr int64_t kMaxTiLi = 100;
    static constexpr int64_t kMaxJingLi = 100;

    void fire(std::string_view event, Value payload) const;

    GlobalEventListenerMap listeners_;
    engine::EventDispatcher* registeredOn_ = nullptr;
};

} // namespace app
