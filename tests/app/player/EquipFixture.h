#pragma once
// The player fixture with an update package's equipment table: the shipped rows plus a few made
// for the record's arithmetic edge cases (a main value of 45, HP pieces of 175 and 100, a crit
// main type, a type outside 0 to 3, fragments of tile_num 5, wear levels 30 and 31, a piece that
// cannot be smelted and a red one that can). Helpers write equipment records and team data the
// way the development server encodes them.
#include <string>
#include <vector>

#include "HeroFixture.h"
#include "app/models/GameModel.h"
#include "app/net/EquipMsgs.h"
#include "app/net/TeamMsgs.h"
#include "app/public/msg_s2c.h"

namespace playertest {

namespace mw = app::msgwire;

// The fields of a message as its struct writes them, so that a test can send any first part.
class FieldRecorder : public mw::WritingArchive<FieldRecorder> {
public:
    struct F {
        int kind; // 0 integer, 1 float, 2 text
        int64_t i = 0;
        double d = 0;
        std::string s;
    };
    void value(const int64_t& v) { fields.push_back({0, v, 0, {}}); }
    void value(const int& v) { fields.push_back({0, v, 0, {}}); }
    void value(const double& v) { fields.push_back({1, 0, v, {}}); }
    void value(const std::string& v) { fields.push_back({2, 0, 0, v}); }
    std::vector<F> fields;
};

template <typename T> std::vector<FieldRecorder::F> fieldsOf(T msg) {
    FieldRecorder r;
    msg.Serialize(r);
    return r.fields;
}

// The message of the first `n` fields.
inline engine::CSendMsg firstFields(app::MsgId id, const std::vector<FieldRecorder::F>& fields, size_t n) {
    engine::CSendMsg m(id);
    for (size_t k = 0; k < n && k < fields.size(); ++k) {
        const FieldRecorder::F& f = fields[k];
        if (f.kind == 0)
            m.WriteInt(f.i);
        else if (f.kind == 1)
            m.WriteFloat(f.d);
        else
            m.WriteString(f.s);
    }
    return m;
}

inline constexpr int kAtk45 = 91001;    // weapon, attack 45
inline constexpr int kHp175 = 91002;    // helmet, HP 175
inline constexpr int kHp100 = 91003;    // helmet, HP 100
inline constexpr int kCrit = 91004;     // shoes, crit main type
inline constexpr int kBadType = 91005;  // type 7
inline constexpr int kTile5 = 91006;    // fragments: 5 make one
inline constexpr int kLv30 = 91007;     // weapon worn from level 30
inline constexpr int kLv31 = 91008;     // weapon worn from level 31
inline constexpr int kNoSmelt = 91009;  // quality 2, smelt_value 0
inline constexpr int kRedSmelt = 91010; // quality 6, smelt_value 300
inline constexpr int kWeapon60 = 10011; // shipped: weapon, attack 60, quality 1

class EquipTest : public HeroTest {
protected:
    std::map<std::string, nlohmann::json> fixtureTables() const override {
        nlohmann::json rows = shipped("EquipConfig");
        const nlohmann::json base = shippedRow(rows, kWeapon60);
        auto add = [&](int id, std::initializer_list<std::pair<const char*, nlohmann::json>> changes) {
            nlohmann::json r = base;
            r["id"] = id;
            for (const auto& [k, v] : changes)
                r[k] = v;
            rows.push_back(r);
        };
        add(kAtk45, {{"main_attr_value", 45}});
        add(kHp175, {{"_type", 1}, {"main_attr_type", 1}, {"main_attr_value", 175}});
        add(kHp100, {{"_type", 1}, {"main_attr_type", 1}, {"main_attr_value", 100}});
        add(kCrit, {{"_type", 3}, {"main_attr_type", 11}, {"main_attr_value", 50}});
        add(kBadType, {{"_type", 7}});
        add(kTile5, {{"tile_num", 5}});
        add(kLv30, {{"lv", 30}});
        add(kLv31, {{"lv", 31}});
        add(kNoSmelt, {{"quality", 2}, {"smelt_value", 0}});
        add(kRedSmelt, {{"quality", 6}, {"smelt_value", 300}});
        return {{"EquipConfig", rows}};
    }

    static app::EquipParams params(const std::string& guid, int id) {
        app::EquipParams p;
        p.guid = guid;
        p.id = id;
        return p;
    }

    static mw::EquipRecord piece(const std::string& guid, int id, int64_t mainlevel = 0,
                                 std::array<int64_t, 5> offs = {}) {
        mw::EquipRecord r;
        r.guid = guid;
        r.id = id;
        r.mainlevel = mainlevel;
        r.off_attr_1 = offs[0];
        r.off_attr_2 = offs[1];
        r.off_attr_3 = offs[2];
        r.off_attr_4 = offs[3];
        r.off_attr_5 = offs[4];
        return r;
    }

    void deliverList(std::vector<mw::EquipRecord> pieces, std::vector<mw::IdCount> fragments = {}) {
        mw::MS2C_EquipsList l;
        l.pieces = std::move(pieces);
        l.fragments = std::move(fragments);
        deliver(mw::encode(app::MSG_MS2C_EQUIPS_LIST, l));
    }

    app::model_equipManager& equips() { return app::MAIN_PLAYER().getEquipManager(); }
    app::model_teamManager& teams() { return app::MAIN_PLAYER().getTeamManager(); }
    app::model_team_battleHeroPos& pos(int team, int idx) {
        return *teams().getTeam(team)->getBattleHeroManager().getPos(idx);
    }
    app::model_tipManager& tips() { return app::GAME_MODEL().getTipManager(); }
    int tip(const char* id) { return tips().getTipState(id).value_or(-1); }

    static std::vector<std::string> guidsOf(const std::vector<app::equipment*>& list) {
        std::vector<std::string> out;
        for (const app::equipment* e : list)
            out.push_back(e->getGUID());
        return out;
    }
};

} // namespace playertest
