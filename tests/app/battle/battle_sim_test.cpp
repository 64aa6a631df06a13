// The development server's fights read back by the client's record reader, which share nothing
// but the message catalogue and the codec: 1,000 seeded records all parse; replaying each
// inning's HP entries in order by the record's own rule (an entry's Hp sets the unit's HP, an Hp
// of -1 adds its hurt) ends every unit on the HP the simulation computed; and the fights cover
// every kind of entry the replay meets, with ids the client's tables know.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>

#include "app/models/Data_Battle_Msg.h"
#include "app/public/BuffConfig.h"
#include "app/public/SharedTableCheck.h"
#include "app/public/SkillConfig.h"
#include "app/public/catalogues.h"
#include "app/public/heroConfig.h"
#include "server/BattleSim.h"
#include "server/MonsterConfig.h"
#include "tests/app/public_tables/SharedTablesFixture.h"
#include "tests/server/ServerTablesFixture.h"
#include "tests/support/BuffSpans.h"

namespace {

using Key = std::pair<int64_t, int64_t>;

devserver::BattleSetup setupFor(uint64_t seed) {
    std::vector<devserver::SimTeam> player = {devserver::defaultPlayerTeam()};
    if (seed % 3 == 0)
        player.push_back(devserver::defaultPlayerTeam());
    const int64_t level = 1 + int64_t(seed % 12);
    return seed % 5 == 0 ? devserver::bossBattle(servertest::shippedMonsters(), level, seed, player)
                         : devserver::idleBattle(servertest::shippedMonsters(), level, seed, player);
}

struct Fight {
    app::BattleRecordPtr record;
    devserver::SimReport report;
    size_t fields = 0;
};

Fight fight(uint64_t seed, std::optional<devserver::BattleSetup> setup = std::nullopt) {
    engine::CSendMsg send(app::MSG_MS2C_WAR_HOOK_DATA);
    Fight f;
    f.report = devserver::writeBattleRecord(send, setup ? *setup : setupFor(seed));
    engine::CRecvMsg msg = engine::CRecvMsg::fromSend(send);
    f.fields = msg.fieldCount();
    app::RecordError error;
    f.record = app::model_msg::parseBattleRecord(msg, 30, "", &error);
    EXPECT_TRUE(f.record) << "seed " << seed << ": " << error.field << ": " << error.why;
    EXPECT_EQ(msg.remainingFields(), 0u) << "seed " << seed;
    return f;
}

// What the fights showed, counted over all of them.
struct Coverage {
    std::map<std::string, int, std::less<>> seen;
    std::set<int64_t> skills, buffs, actors;
    void mark(std::string_view what) {
        auto it = seen.find(what);
        if (it == seen.end())
            it = seen.emplace(what, 0).first;
        ++it->second;
    }
};

// The HP of the units of one inning, replayed entry by entry, by side (1 attacking, 2 any
// other camp value) and position.
class InningHp {
public:
    explicit InningHp(const app::unitInningsData& in) {
        for (const auto& a : in.AttackActor)
            set(1, a.pos, a.actorHP);
        for (const auto& a : in.DefendActor)
            set(2, a.pos, a.actorHP);
    }
    // The unit's HP after the entry.
    int64_t apply(int64_t camp, int64_t pos, int64_t hurt, int64_t hp) {
        Unit& u = unit(camp, pos);
        if (hp != app::kHpRelative)
            return set(camp, pos, hp);
        if (!u.known)
            ADD_FAILURE() << "a relative entry for a unit whose HP the record never gave: " << camp << "/" << pos;
        return u.hp += hurt;
    }
    // -1 for a unit the inning has not shown yet.
    int64_t at(int64_t camp, int64_t pos) const {
        const Unit& u = units_[side(camp)][size_t(pos)];
        return u.known ? u.hp : -1;
    }
    // A substitute comes in: the record gives no HP for it until an entry does.
    void substitute(int64_t camp, int64_t pos) { unit(camp, pos).known = false; }
    bool known(const Key& k) const { return units_[side(k.first)][size_t(k.second)].known; }

private:
    struct Unit {
        int64_t hp = 0;
        bool known = false;
    };
    static size_t side(int64_t camp) { return camp == 1 ? 0 : 1; }
    Unit& unit(int64_t camp, int64_t pos) { return units_[side(camp)][size_t(pos)]; }
    int64_t set(int64_t camp, int64_t pos, int64_t hp) {
        unit(camp, pos) = {hp, true};
        return hp;
    }
    Unit units_[2][10];
};

void replayAction(app::UnitActionData& a, InningHp& hp, Coverage& cov) {
    cov.skills.insert(a.skillID);
    // A unit the record has felled does not act again.
    EXPECT_NE(hp.at(a.attackcamp, a.pos), 0) << "a fallen unit acts: " << a.attackcamp << "/" << a.pos;
    if (a.skillID == 0 && a.buffCount > 0)
        cov.mark("skill 0 with vanishing buffs");
    for (const auto& v : a.buffList)
        cov.buffs.insert(v.buffId);
    for (const app::UnitAimData& t : a.HurtData) {
        if (t.bufID)
            cov.buffs.insert(t.bufID);
        if (t.aimtype == 2)
            cov.mark("drawn-in target");
        if (t.IsHurt == 0) {
            cov.mark("target not hurt");
            continue;
        }
        const int64_t before = hp.at(t.aimcamp, t.aimpos);
        const int64_t after = hp.apply(t.aimcamp, t.aimpos, t.hurtvaluse, t.Hp);
        if (t.miss > 0)
            cov.mark("dodge");
        if (t.crit > 0)
            cov.mark("critical hit");
        if (t.hurtvaluse > 0)
            cov.mark("heal");
        if (t.hurtvaluse < 0 && t.Hp == app::kHpRelative && after > 0)
            cov.mark("non-lethal hit without HP");
        if (before > 0 && after == 0)
            cov.mark("killed by a hit");
    }
    for (const app::UnitAimData& t : a.HurtData)
        for (const app::BuffActionData& b : t.buffData) {
            cov.buffs.insert(b.bufID);
            if (b.bufID == app::kBuffCounterAttack)
                cov.mark("counter-attack");
            if (b.bufID == 1704)
                cov.mark("damage transfer");
            for (const app::AffectAimData& e : b.affectAim) {
                const int64_t before = hp.at(e.aimcamp, e.aimpos);
                if (hp.apply(e.aimcamp, e.aimpos, e.hurtvaluse, e.Hp) == 0 && before > 0)
                    cov.mark("killed by an on-hit buff");
            }
        }
}

void replayInning(app::unitInningsData& in, const std::map<Key, int64_t>& want, Coverage& cov, uint64_t seed) {
    InningHp hp(in);
    if (!in.PassivityBuf.empty())
        cov.mark("passive buffs");
    for (const auto& p : in.PassivityBuf)
        cov.buffs.insert(p.bufID);
    for (app::unitBoutData& bout : in.boutData) {
        if (bout.BeforeBoutData.size() >= 2)
            cov.mark("two units with before-bout buffs");
        for (const app::BeforeBoutUnitData& u : bout.BeforeBoutData) {
            for (const app::BuffActionData& b : u.buffData) {
                cov.buffs.insert(b.bufID);
                const auto& e = b.affectAim.at(0);
                hp.apply(e.aimcamp, e.aimpos, e.hurtvaluse, e.Hp);
            }
            EXPECT_EQ(hp.at(u.camp, u.pos), u.Hp) << "seed " << seed << ": a unit's HP after its before-bout buffs";
            if (u.Hp <= 0)
                cov.mark("killed by damage over time");
        }
        for (const app::ReplaceData& r : bout.replaceList) {
            hp.substitute(r.replacecamp, r.replacepos);
            cov.mark("substitution");
        }
        for (app::UnitActionData& a : bout.actionData)
            replayAction(a, hp, cov);
    }
    for (const auto& [k, value] : want) {
        // A substitute that nothing touched stays unknown: the record gives no HP for it.
        if (!hp.known(k))
            continue;
        EXPECT_EQ(hp.at(k.first, k.second), value) << "seed " << seed << " unit " << k.first << "/" << k.second;
    }
}

class DevServerFights : public tabletest::ShippedTables {
protected:
    static void SetUpTestSuite() {
        ShippedTables::SetUpTestSuite();
        app::loadCatalogues();
    }
};

} // namespace

TEST_F(DevServerFights, ThousandSeededRecordsParseAndEndOnTheSimulatedHp) {
    Coverage cov;
    for (uint64_t seed = 1; seed <= 1000; ++seed) {
        Fight f = fight(seed);
        if (!f.record)
            continue;
        app::battleData& r = *f.record;
        EXPECT_EQ(r.battleResult, f.report.battleResult);
        EXPECT_EQ(r.MaxBoutCount, f.report.bouts);
        ASSERT_EQ(r.fightData.InningsData.size(), f.report.innings.size()) << "seed " << seed;
        cov.mark(r.battleResult == 1 ? "victory" : "defeat");
        if (r.attackcamp.size() >= 2)
            cov.mark("several attacking teams");
        if (r.fightData.InningsData.size() >= 2)
            cov.mark("several innings");
        for (const auto* side : {&r.attackcamp, &r.defendcamp})
            for (const auto& team : *side) {
                for (const auto& a : team.FirstList)
                    cov.actors.insert(a.actorID);
                for (const auto& a : team.TwoList)
                    cov.actors.insert(a.actorID);
            }
        for (size_t i = 0; i < f.report.innings.size(); ++i)
            replayInning(r.fightData.InningsData[i], f.report.innings[i], cov, seed);
    }
    for (const char* what : {"victory", "defeat", "several attacking teams", "several innings", "passive buffs",
                             "two units with before-bout buffs", "killed by damage over time", "substitution",
                             "skill 0 with vanishing buffs", "drawn-in target", "target not hurt", "dodge",
                             "critical hit", "heal", "non-lethal hit without HP", "killed by a hit", "counter-attack",
                             "damage transfer", "killed by an on-hit buff"})
        EXPECT_GT(cov.seen[what], 0) << what;

    // The ids the fights use are the client's: heroes, skills and buffs with rows, and skills
    // both with an effect script and with an effect id the registry lacks.
    const std::set<int> registry = app::loadSkillEffectRegistry();
    std::set<app::SkillPresentation> presentations;
    for (int64_t id : cov.skills) {
        if (id == 0)
            continue;
        const app::SkillRow* row = app::GetSkill(int(id));
        ASSERT_TRUE(row) << "skill " << id;
        presentations.insert(app::skillPresentation(*row, registry));
    }
    EXPECT_TRUE(presentations.count(app::SkillPresentation::EffectScript));
    EXPECT_TRUE(presentations.count(app::SkillPresentation::TextFallback));
    for (int64_t id : cov.buffs)
        EXPECT_TRUE(app::GetBuff(int(id))) << "buff " << id;
    for (int64_t id : cov.actors)
        EXPECT_TRUE(app::GetHeroTemplate(int(id))) << "hero " << id;
}

// The boss fight the battlefield's road tests ask for first (level 1, the routes' first seed, the
// default team) gives, in the inning the replay plays, a stun and a burn to holders that live on
// for at least one more action until a later vanishing list ends them, and an attack up.
TEST_F(DevServerFights, TheRoadsFirstBossFightGivesAStunABurnAndAnAttackUpThatItsRecordEnds) {
    const Fight f = fight(servertest::kBattleRouteSeed,
                          devserver::bossBattle(servertest::shippedMonsters(), 1, servertest::kBattleRouteSeed));
    ASSERT_TRUE(f.record && f.record->inning(1));
    const testsupport::InningBuffs buffs = testsupport::buffSpans(*f.record->inning(1));
    for (int64_t buff : {2201, 2103}) {
        bool endedLater = false;
        for (const testsupport::BuffSpan* s : buffs.of(buff))
            endedLater = endedLater || (s->ended && *s->ended > s->given + 1);
        EXPECT_TRUE(endedLater) << "buff " << buff;
    }
    EXPECT_FALSE(buffs.of(1505).empty());
}

TEST_F(DevServerFights, ASeedGivesOneFightAndOtherSeedsOthers) {
    auto frame = [](uint64_t seed) {
        engine::CSendMsg m(app::MSG_MS2C_WAR_HOOK_DATA);
        devserver::writeBattleRecord(m, setupFor(seed));
        auto f = m.frame();
        return std::vector<uint8_t>(f.begin(), f.end());
    };
    EXPECT_EQ(frame(17), frame(17));
    EXPECT_NE(frame(17), frame(18));
}

// The enemies are the monster table's: each stands on its row's hero template with the row's
// hit points and attack under one factor of the level (the boss with three times the hit
// points), and a level's boss is the same at every challenge.
TEST_F(DevServerFights, EnemiesAreMonstersOfTheTableWithTheirRowsHitPointsAndAttack) {
    const devserver::MonsterConfig& monsters = servertest::shippedMonsters();
    std::map<int64_t, const devserver::MonsterRow*> byTemplate;
    for (int64_t id : monsters.ids())
        byTemplate[monsters.get_monster(id)->hero_id] = monsters.get_monster(id);
    std::set<int64_t> templates;
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        const int64_t level = 1 + int64_t(seed % 12);
        const bool boss = seed % 2 == 0;
        const devserver::BattleSetup setup =
            boss ? devserver::bossBattle(monsters, level, seed) : devserver::idleBattle(monsters, level, seed);
        std::optional<double> factor;
        const devserver::SimUnit* lord = nullptr;
        for (const devserver::SimTeam& team : setup.defend)
            for (const auto* units : {&team.starters, &team.substitutes})
                for (const devserver::SimUnit& u : *units) {
                    auto row = byTemplate.find(u.actorID);
                    ASSERT_NE(row, byTemplate.end()) << "seed " << seed << ": template " << u.actorID;
                    templates.insert(u.actorID);
                    if (u.bossMark) {
                        lord = &u;
                        continue;
                    }
                    const double f = double(u.maxHp) / double(row->second->hp);
                    if (!factor)
                        factor = f;
                    EXPECT_NEAR(f, *factor, 0.001) << "seed " << seed << ": one level, one factor";
                    EXPECT_NEAR(double(u.atk) / double(row->second->atk), *factor, 0.01) << "seed " << seed;
                }
        ASSERT_TRUE(factor) << "seed " << seed;
        ASSERT_EQ(lord != nullptr, boss) << "seed " << seed;
        if (!lord)
            continue;
        EXPECT_EQ(lord->isShowName, 1);
        const devserver::MonsterRow& row = *byTemplate.at(lord->actorID);
        EXPECT_NEAR(double(lord->maxHp) / double(row.hp), 3 * *factor, 0.01) << "seed " << seed;
        const devserver::BattleSetup again = devserver::bossBattle(monsters, level, seed + 1000);
        const auto& guards = again.defend.back().starters;
        EXPECT_TRUE(std::any_of(guards.begin(), guards.end(),
                                [&](const devserver::SimUnit& u) {
                                    return u.bossMark == 1 && u.actorID == lord->actorID && u.maxHp == lord->maxHp;
                                }))
            << "level " << level << ": the same boss at another challenge";
    }
    EXPECT_GT(templates.size(), 30u) << "the enemies come from the whole table";
}

// The damage transfer (1704): with the chance 0.3 + 0.015 x the holder's level, a blow its holder
// would take is cut whole (the holder's entry shows no hurt and nothing answers it) and the
// holder's side's other living unit with the most HP is struck for it instead, as an on-hit buff
// of the holder whose entry carries that unit's HP at the action's end.
TEST_F(DevServerFights, TheDamageTransferPassesAWholeBlowToTheSturdiestOtherUnit) {
    struct Case {
        int64_t level;
        double chance;
    };
    for (const Case c : {Case{1, 0.315}, Case{20, 0.6}}) {
        int blows = 0, transfers = 0;
        for (uint64_t seed = 1; seed <= 12; ++seed) {
            devserver::BattleSetup setup;
            setup.seed = seed;
            devserver::SimTeam strikers, holders;
            for (int64_t pos = 1; pos <= 6; ++pos) {
                devserver::SimUnit u;
                u.actorID = 100004;
                u.pos = pos;
                u.maxHp = 1000000;
                u.atk = 50;
                u.skillId = 10014501;
                strikers.starters.push_back(u);
            }
            // The holder and two allies of different HP; they only buff themselves.
            for (auto [pos, hp] : {std::pair{2, 900000}, {4, 500000}, {6, 700000}}) {
                devserver::SimUnit u;
                u.actorID = 100118;
                u.pos = pos;
                u.maxHp = hp;
                u.skill = devserver::SimSkill::SelfBuff;
                u.skillId = 10011801;
                if (pos == 2) {
                    u.passives = {1704};
                    u.level = c.level;
                }
                holders.starters.push_back(u);
            }
            setup.attack = {strikers};
            setup.defend = {holders};
            engine::CSendMsg send(app::MSG_MS2C_WAR_HOOK_DATA);
            const devserver::SimReport report = devserver::writeBattleRecord(send, setup);
            engine::CRecvMsg msg = engine::CRecvMsg::fromSend(send);
            app::RecordError error;
            app::BattleRecordPtr record = app::model_msg::parseBattleRecord(msg, 30, "", &error);
            ASSERT_TRUE(record) << error.field << ": " << error.why;
            ASSERT_EQ(record->fightData.InningsData.size(), 1u);
            app::unitInningsData& in = record->fightData.InningsData[0];
            InningHp hp(in);
            for (app::unitBoutData& bout : in.boutData)
                for (app::UnitActionData& a : bout.actionData) {
                    for (const app::UnitAimData& t : a.HurtData) {
                        if (t.IsHurt == 0)
                            continue;
                        // The holders' own actions are self-buffs (an entry of no HP change
                        // carrying the attack up), not blows.
                        const bool holder = t.aimcamp == 2 && t.aimpos == 2 && a.attackcamp != 2;
                        if (holder && t.miss == 0) {
                            ++blows;
                            if (t.hurtvaluse == 0) {
                                ++transfers;
                                // The sturdiest other unit when the blow lands: 4 and 6 are
                                // only struck through the holder, so replaying the entries
                                // before this one tells it.
                                const int64_t want = hp.at(2, 4) >= hp.at(2, 6) ? 4 : 6;
                                ASSERT_EQ(t.buffData.size(), 1u) << "seed " << seed;
                                const app::BuffActionData& b = t.buffData[0];
                                EXPECT_EQ(b.bufID, 1704);
                                ASSERT_EQ(b.affectAim.size(), 1u);
                                EXPECT_EQ(b.affectAim[0].aimcamp, 2);
                                EXPECT_EQ(b.affectAim[0].aimpos, want) << "seed " << seed;
                                EXPECT_LT(b.affectAim[0].hurtvaluse, 0);
                                EXPECT_EQ(b.affectAim[0].Hp, hp.at(2, want) + b.affectAim[0].hurtvaluse)
                                    << "seed " << seed << ": the struck unit's HP after the action";
                            } else {
                                EXPECT_LT(t.hurtvaluse, 0);
                                EXPECT_TRUE(t.buffData.empty()) << "seed " << seed << ": a blow taken, not passed on";
                            }
                        }
                        hp.apply(t.aimcamp, t.aimpos, t.hurtvaluse, t.Hp);
                    }
                    for (const app::UnitAimData& t : a.HurtData)
                        for (const app::BuffActionData& b : t.buffData)
                            for (const app::AffectAimData& e : b.affectAim)
                                hp.apply(e.aimcamp, e.aimpos, e.hurtvaluse, e.Hp);
                }
            for (const auto& [k, value] : report.innings[0])
                EXPECT_EQ(hp.at(k.first, k.second), value) << "seed " << seed << " unit " << k.first << "/" << k.second;
        }
        ASSERT_GT(blows, 300) << "level " << c.level;
        EXPECT_NEAR(double(transfers) / double(blows), c.chance, 0.06) << "level " << c.level;
    }
}
