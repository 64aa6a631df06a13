// The fight itself and the record writer. The record is laid out as the client reads it: the
// header, both sides' teams, then the innings; counts that are only known at the end (bouts,
// actions, innings, the outcome) are written as place-holders and filled in afterwards.
//
// HP entries follow one rule that a reader can replay: an entry with an Hp sets the unit's HP,
// an entry with Hp -1 adds its hurt (which is always the HP really lost or gained). A unit the
// reader has not seen yet (a substitute) always gets an absolute Hp first. When a unit hits a
// counter-attacker, its own entry among the targets carries its HP after every counter-attack,
// and each counter-attack's entry carries that unit's HP after it, as the client's correction
// of the counter-attack expects. A reflection's and a heal share's entry carry the HP of the unit
// they reach after them (0 for an attacker the reflection kills); a damage transfer's entry
// carries the HP its unit has when the whole action is over, since the reader applies the on-hit
// buffs after every target's own result.
#include "server/BattleSim.h"

#include "server/MonsterConfig.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

namespace devserver {
namespace {

constexpr int64_t kCampAttack = 1;
constexpr int64_t kCampDefend = 2;
constexpr int64_t kBuffCounter = 1711;
constexpr int64_t kBuffTransfer = 1704; // 伤害转移HP最高队友: a whole blow goes to the side's sturdiest other unit
constexpr int64_t kBuffReflect = 1724;   // 反弹攻击者: part of a hit goes back to the attacker
constexpr int64_t kBuffHealShare = 1726; // 治疗共享: part of a heal goes to the weakest ally
constexpr int64_t kBuffDodge = 1503;
constexpr int64_t kBuffStunImmune = 1504;
constexpr int64_t kBuffStun = 2201;
constexpr int64_t kBuffBurn = 2103;
constexpr int64_t kBuffAttackUp = 1505;
constexpr int64_t kNormalAttack = -1;
constexpr int64_t kBossHpFactor = 3;

class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double unit() { return double(next() >> 11) * 0x1.0p-53; }
    bool chance(double p) { return unit() < p; }
    // lo .. hi inclusive
    int64_t range(int64_t lo, int64_t hi) { return lo + int64_t(next() % uint64_t(hi - lo + 1)); }

private:
    uint64_t state_;
};

struct Burn {
    int64_t buffId;
    int64_t dmg;
    int64_t turns;
};

struct Fighter {
    SimUnit unit;
    int64_t camp = kCampAttack;
    int64_t hp = 0;
    int64_t atk = 0;
    bool alive = false;
    bool stunned = false;
    bool reported = true; // the reader knows this unit's HP
    std::vector<Burn> burns;
    bool has(int64_t buff) const {
        return std::find(unit.passives.begin(), unit.passives.end(), buff) != unit.passives.end();
    }
};

// One team on the field: its units by position, and the substitutes not yet used.
struct Side {
    int64_t camp = kCampAttack;
    const std::vector<SimTeam>* teams = nullptr;
    size_t team = 0;
    std::vector<Fighter> field; // index = position - 1
    size_t nextSubstitute = 0;

    bool done() const { return team >= teams->size(); }
    void enterTeam() {
        field.assign(9, Fighter{});
        nextSubstitute = 0;
        if (done())
            return;
        for (const SimUnit& u : (*teams)[team].starters)
            place(u, u.pos, true);
    }
    void place(const SimUnit& u, int64_t pos, bool known) {
        Fighter& f = field[size_t(pos - 1)];
        f = Fighter{u, camp, u.maxHp, u.atk, true, false, known, {}};
        f.unit.pos = pos;
    }
    bool wiped() const {
        return std::none_of(field.begin(), field.end(), [](const Fighter& f) { return f.alive; });
    }
    // The living units into `out` (cleared first), by position.
    std::vector<Fighter*>& living(std::vector<Fighter*>& out) {
        out.clear();
        for (Fighter& f : field)
            if (f.alive)
                out.push_back(&f);
        return out;
    }
};

struct Affect {
    int64_t camp, pos, hurt, hp, newsbuff;
};
struct OnHit {
    int64_t buff;
    std::vector<Affect> aims;
};
struct Target {
    int64_t camp = 0, pos = 0, aimtype = 1, buff = 0, isHurt = 1, miss = 0, crit = 0, hurt = 0, hp = 0;
    std::vector<OnHit> onHit;
};

class Simulation {
public:
    Simulation(const BattleSetup& setup) : setup_(setup), rng_(setup.seed) {
        attack_.camp = kCampAttack;
        attack_.teams = &setup.attack;
        defend_.camp = kCampDefend;
        defend_.teams = &setup.defend;
    }
    SimReport run();
    const std::vector<int64_t>& stream() const { return out_; }

private:
    size_t placeholder() {
        out_.push_back(0);
        return out_.size() - 1;
    }
    void put(int64_t v) { out_.push_back(v); }
    void writeTeams(const std::vector<SimTeam>& teams);
    void runInning();
    bool runBout();
    void beforeBout();
    void substitutions();
    void act(Fighter& actor);
    Side& own(const Fighter& f) { return f.camp == kCampAttack ? attack_ : defend_; }
    Side& enemy(const Fighter& f) { return f.camp == kCampAttack ? defend_ : attack_; }
    bool fightOver() const { return attack_.wiped() || defend_.wiped(); }
    int64_t hpField(Fighter& f);
    Target hit(Fighter& actor, Fighter& target, double mult, int64_t aimtype, int64_t buff, bool& countered);
    // The damage transfer of a holder about to be hit: the unit that takes the blow instead (the
    // holder's side's living unit with the most HP other than the holder), when the buff fires.
    Fighter* transferTo(Fighter& holder);
    // The hit's status (stun or burn) on its living target.
    void applyStatus(const Fighter& actor, Fighter& target, int64_t buff, Target& t);
    void writeTarget(const Target& t);

    const BattleSetup& setup_;
    Rng rng_;
    Side attack_, defend_;
    std::vector<int64_t> out_;
    std::vector<std::tuple<int64_t, int64_t, int64_t>> vanishing_; // camp, pos, buff
    SimReport report_;
    std::set<std::pair<int64_t, int64_t>> onField_; // units of the current inning: camp, position
    // Scratch lists, kept to spare an allocation per action.
    std::vector<Fighter*> order_, foes_, friends_;
    std::vector<Target> targets_;
    int64_t sumHurt_ = 0;
    // Per action: a counter-attack and a reflection never answer one action together, and a
    // draining action is not reflected, so that each unit's last recorded HP is its HP.
    bool reflected_ = false, mayReflect_ = true;
};

void Simulation::writeTeams(const std::vector<SimTeam>& teams) {
    put(int64_t(teams.size()));
    for (const SimTeam& t : teams) {
        put(t.formation);
        put(int64_t(t.starters.size()));
        for (const SimUnit& u : t.starters) {
            put(u.actorID);
            put(u.isShowName);
            put(u.bossMark);
            put(u.pos);
        }
        put(int64_t(t.substitutes.size()));
        for (const SimUnit& u : t.substitutes) {
            put(u.actorID);
            put(u.isShowName);
            put(u.bossMark);
        }
    }
}

SimReport Simulation::run() {
    const size_t result = placeholder();
    put(0); // skip time
    const size_t sumHurt = placeholder();
    put(1); // scene
    const size_t bouts = placeholder();
    put(100); // attacking morale
    writeTeams(setup_.attack);
    put(100); // defending morale
    writeTeams(setup_.defend);
    const size_t innings = placeholder();

    attack_.enterTeam();
    defend_.enterTeam();
    while (!attack_.done() && !defend_.done() && report_.bouts < setup_.maxBouts) {
        runInning();
        out_[innings] += 1;
        // A wiped team makes way for its side's next one; the other team fights on as it is.
        const bool attackWiped = attack_.wiped(), defendWiped = defend_.wiped();
        if (attackWiped) {
            ++attack_.team;
            attack_.enterTeam();
        }
        if (defendWiped) {
            ++defend_.team;
            defend_.enterTeam();
        }
        for (Side* s : {&attack_, &defend_})
            for (Fighter& f : s->field) {
                f.burns.clear(); // statuses end with the inning
                f.stunned = false;
            }
        vanishing_.clear();
    }
    report_.battleResult = defend_.done() ? 1 : 0;
    out_[result] = report_.battleResult;
    out_[sumHurt] = sumHurt_;
    out_[bouts] = report_.bouts;
    return report_;
}

void Simulation::runInning() {
    onField_.clear();
    for (Side* s : {&attack_, &defend_}) {
        put(int64_t(s->team + 1));
        const auto& units = s->living(foes_);
        put(int64_t(units.size()));
        for (Fighter* f : units) {
            put(f->unit.pos);
            put(f->hp);
            put(f->unit.maxHp);
            f->reported = true;
            onField_.insert({f->camp, f->unit.pos});
        }
    }
    std::vector<Fighter*> passive;
    for (Side* s : {&attack_, &defend_})
        for (Fighter* f : s->living(foes_))
            if (!f->unit.passives.empty())
                passive.push_back(f);
    put(int64_t(passive.size()));
    for (Fighter* f : passive) {
        put(f->camp);
        put(f->unit.pos);
        put(int64_t(f->unit.passives.size()));
        for (int64_t b : f->unit.passives)
            put(b);
    }
    const size_t boutCount = placeholder();
    while (report_.bouts < setup_.maxBouts && !fightOver()) {
        ++report_.bouts;
        out_[boutCount] += 1;
        runBout();
    }
    auto& end = report_.innings.emplace_back();
    for (auto [camp, pos] : onField_)
        end[{camp, pos}] = (camp == kCampAttack ? attack_ : defend_).field[size_t(pos - 1)].hp;
}

bool Simulation::runBout() {
    beforeBout();
    substitutions();
    const size_t actionCount = placeholder();
    // Order fixed at the bout's start; a unit that falls before its turn does not act.
    std::vector<Fighter*>& order = order_;
    order.clear();
    for (size_t p = 0; p < 9; ++p)
        for (Side* s : {&attack_, &defend_})
            if (s->field[p].alive)
                order.push_back(&s->field[p]);
    for (Fighter* f : order) {
        if (fightOver())
            break;
        if (!f->alive)
            continue;
        act(*f);
        out_[actionCount] += 1;
    }
    return !fightOver();
}

void Simulation::beforeBout() {
    const size_t units = placeholder();
    if (fightOver())
        return;
    for (Side* s : {&attack_, &defend_}) {
        for (Fighter& f : s->field) {
            if (!f.alive || f.burns.empty())
                continue;
            std::vector<std::pair<int64_t, int64_t>> buffs;
            for (Burn& b : f.burns) {
                const int64_t dmg = std::min(b.dmg, f.hp);
                f.hp -= dmg;
                buffs.push_back({b.buffId, -dmg});
                --b.turns;
                if (f.hp == 0)
                    break;
            }
            f.alive = f.hp > 0;
            for (const Burn& b : f.burns)
                if (f.alive && b.turns <= 0)
                    vanishing_.push_back({f.camp, f.unit.pos, b.buffId});
            std::erase_if(f.burns, [](const Burn& b) { return b.turns <= 0; });
            if (!f.alive)
                f.burns.clear();
            put(f.camp);
            put(f.unit.pos);
            put(f.hp);
            put(int64_t(buffs.size()));
            for (auto [id, hurt] : buffs) {
                put(id);
                put(hurt);
            }
            out_[units] += 1;
        }
    }
}

void Simulation::substitutions() {
    const size_t count = placeholder();
    if (fightOver())
        return;
    for (Side* s : {&attack_, &defend_}) {
        const auto& subs = (*s->teams)[s->team].substitutes;
        for (int64_t pos = 1; pos <= 9; ++pos) {
            Fighter& f = s->field[size_t(pos - 1)];
            if (f.unit.actorID == 0 || f.alive || s->nextSubstitute >= subs.size() || !rng_.chance(0.6))
                continue;
            put(s->camp);
            put(pos);
            put(int64_t(s->nextSubstitute + 1));
            s->place(subs[s->nextSubstitute++], pos, false);
            onField_.insert({s->camp, pos});
            out_[count] += 1;
        }
    }
}

int64_t Simulation::hpField(Fighter& f) {
    if (f.alive && f.reported && rng_.chance(0.5))
        return -1;
    f.reported = true;
    return f.hp;
}

Target Simulation::hit(Fighter& actor, Fighter& target, double mult, int64_t aimtype, int64_t buff, bool& countered) {
    Target t;
    t.camp = target.camp;
    t.pos = target.unit.pos;
    t.aimtype = aimtype;
    const double dodge = 0.08 + (target.has(kBuffDodge) ? 0.2 : 0.0);
    if (rng_.chance(dodge)) {
        t.miss = 1;
        t.hp = hpField(target);
        return t;
    }
    t.crit = rng_.chance(0.15) ? 1 : 0;
    const double roll = actor.atk * mult * (0.9 + 0.2 * rng_.unit()) * (t.crit ? 1.5 : 1.0);
    const int64_t dmg = std::min(std::max<int64_t>(1, std::llround(roll)), target.hp);
    // The transfer cuts the whole blow: the holder takes nothing and nothing answers it; the
    // unit struck instead gets its HP when the action is over (act()).
    if (Fighter* other = transferTo(target)) {
        const int64_t struck = std::min(dmg, other->hp);
        other->hp -= struck;
        other->alive = other->hp > 0;
        if (!other->alive)
            other->burns.clear();
        if (actor.camp == kCampAttack)
            sumHurt_ += struck;
        t.hp = hpField(target);
        t.onHit.push_back({kBuffTransfer, {{other->camp, other->unit.pos, -struck, 0, 0}}});
        applyStatus(actor, target, buff, t);
        return t;
    }
    target.hp -= dmg;
    target.alive = target.hp > 0;
    t.hurt = -dmg;
    if (actor.camp == kCampAttack)
        sumHurt_ += dmg;
    if (!target.alive) {
        target.reported = true;
        t.hp = 0;
        target.burns.clear();
        return t;
    }
    t.hp = hpField(target);
    // A reflecting unit sends part of the blow back: the attacker's HP after it, 0 when it kills.
    if (target.has(kBuffReflect) && mayReflect_ && !countered && actor.alive) {
        const int64_t back = std::min<int64_t>(std::max<int64_t>(1, std::llround(double(dmg) * 0.4)), actor.hp);
        actor.hp -= back;
        actor.alive = actor.hp > 0;
        actor.reported = true;
        if (!actor.alive)
            actor.burns.clear();
        t.onHit.push_back({kBuffReflect, {{actor.camp, actor.unit.pos, -back, actor.hp, 0}}});
        reflected_ = true;
    }
    // A counter-attacker that can still move hits back, before this hit's own buff takes hold.
    if (target.has(kBuffCounter) && !target.stunned && actor.alive && !reflected_) {
        const int64_t back = std::min<int64_t>(std::llround(target.atk * 1.5), actor.hp);
        actor.hp -= back;
        actor.alive = actor.hp > 0;
        t.onHit.push_back({kBuffCounter, {{actor.camp, actor.unit.pos, -back, actor.hp, 0}}});
        countered = true;
    }
    applyStatus(actor, target, buff, t);
    return t;
}

void Simulation::applyStatus(const Fighter& actor, Fighter& target, int64_t buff, Target& t) {
    if (buff == kBuffStun && !target.has(kBuffStunImmune)) {
        target.stunned = true;
        t.buff = kBuffStun;
    } else if (buff == kBuffBurn) {
        target.burns.push_back({kBuffBurn, std::max<int64_t>(1, std::llround(actor.atk * 0.25)), 2});
        t.buff = kBuffBurn;
    }
}

Fighter* Simulation::transferTo(Fighter& holder) {
    if (!holder.has(kBuffTransfer))
        return nullptr;
    Fighter* best = nullptr;
    for (Fighter& f : own(holder).field)
        if (f.alive && &f != &holder && (!best || f.hp > best->hp))
            best = &f;
    if (!best || !rng_.chance(0.3 + 0.015 * double(holder.unit.level)))
        return nullptr;
    return best;
}

void Simulation::act(Fighter& actor) {
    if (actor.stunned)
        vanishing_.push_back({actor.camp, actor.unit.pos, kBuffStun});
    put(int64_t(vanishing_.size()));
    for (auto [camp, pos, buff] : vanishing_) {
        put(camp);
        put(pos);
        put(buff);
    }
    vanishing_.clear();
    put(actor.camp);
    put(actor.unit.pos);
    if (actor.stunned) {
        actor.stunned = false;
        put(0);
        return;
    }

    SimSkill kind = actor.unit.skill;
    int64_t skill = actor.unit.skillId;
    if (kind != SimSkill::Heal && rng_.chance(0.25)) {
        kind = SimSkill::Strike;
        skill = kNormalAttack;
    }
    const auto& foes = enemy(actor).living(foes_);
    const auto& friends = own(actor).living(friends_);
    std::vector<Target>& targets = targets_;
    targets.clear();
    bool countered = false;
    int64_t selfHeal = 0;
    reflected_ = false;
    mayReflect_ = kind != SimSkill::Drain;
    auto pickFoe = [&] { return foes[size_t(rng_.range(0, int64_t(foes.size()) - 1))]; };

    switch (kind) {
    case SimSkill::Strike:
        targets.push_back(hit(actor, *pickFoe(), 1.0, 1, 0, countered));
        break;
    case SimSkill::Stun:
        targets.push_back(hit(actor, *pickFoe(), 1.2, 1, kBuffStun, countered));
        break;
    case SimSkill::Drain: {
        targets.push_back(hit(actor, *pickFoe(), 1.0, 1, 0, countered));
        if (actor.alive)
            selfHeal = std::min<int64_t>(std::llround(-targets.back().hurt * 0.3), actor.unit.maxHp - actor.hp);
        actor.hp += selfHeal;
        break;
    }
    case SimSkill::Sweep:
        for (size_t i = 0; i < foes.size(); ++i)
            if (foes[i]->alive) // a transfer earlier in the sweep may have felled it
                targets.push_back(hit(actor, *foes[i], 0.6, i == 0 ? 1 : 2, 0, countered));
        break;
    case SimSkill::Burn: {
        Fighter* main = pickFoe();
        targets.push_back(hit(actor, *main, 0.8, 1, kBuffBurn, countered));
        Fighter* other = pickFoe();
        if (other != main && other->alive)
            targets.push_back(hit(actor, *other, 0.8, 2, kBuffBurn, countered));
        break;
    }
    case SimSkill::Heal: {
        Fighter* low = *std::min_element(friends.begin(), friends.end(), [](Fighter* a, Fighter* b) {
            return a->hp * b->unit.maxHp < b->hp * a->unit.maxHp;
        });
        Target t;
        t.camp = low->camp;
        t.pos = low->unit.pos;
        t.hurt = std::min<int64_t>(std::llround(actor.atk * 1.2), low->unit.maxHp - low->hp);
        low->hp += t.hurt;
        t.hp = hpField(*low);
        // A heal-sharing unit passes a third of what it got to its weakest other ally.
        if (low->has(kBuffHealShare) && t.hurt > 0) {
            Fighter* other = nullptr;
            for (Fighter* f : friends)
                if (f != low && f->hp < f->unit.maxHp && (!other || f->hp < other->hp))
                    other = f;
            if (other) {
                const int64_t share =
                    std::min<int64_t>(std::max<int64_t>(1, t.hurt / 3), other->unit.maxHp - other->hp);
                other->hp += share;
                other->reported = true;
                t.onHit.push_back({kBuffHealShare, {{other->camp, other->unit.pos, share, other->hp, 0}}});
            }
        }
        targets.push_back(t);
        break;
    }
    case SimSkill::SelfBuff: {
        // The buff rides on a result entry (no HP change): the client gives a buff only to a
        // target with a result. The first other living ally is drawn in without one.
        Target t;
        t.camp = actor.camp;
        t.pos = actor.unit.pos;
        t.buff = kBuffAttackUp;
        t.hp = hpField(actor);
        targets.push_back(t);
        actor.atk += actor.unit.atk / 10;
        for (Fighter* f : friends)
            if (f != &actor) {
                Target ally;
                ally.camp = f->camp;
                ally.pos = f->unit.pos;
                ally.aimtype = 2;
                ally.isHurt = 0;
                targets.push_back(ally);
                break;
            }
        break;
    }
    }
    if (countered || kind == SimSkill::Drain) {
        Target self;
        self.camp = actor.camp;
        self.pos = actor.unit.pos;
        self.aimtype = 2;
        self.hurt = selfHeal;
        self.hp = actor.hp;
        actor.reported = true;
        targets.push_back(self);
    }
    for (Target& t : targets)
        for (OnHit& b : t.onHit)
            if (b.buff == kBuffTransfer)
                for (Affect& a : b.aims) {
                    // The reader takes this entry after every target's own: the unit's HP then.
                    Fighter& f = (a.camp == kCampAttack ? attack_ : defend_).field[size_t(a.pos - 1)];
                    a.hp = f.hp;
                    f.reported = true;
                }
    put(skill);
    put(int64_t(targets.size()));
    for (const Target& t : targets)
        writeTarget(t);
}

void Simulation::writeTarget(const Target& t) {
    put(t.camp);
    put(t.pos);
    put(t.aimtype);
    put(t.buff);
    put(t.isHurt);
    if (!t.isHurt)
        return;
    put(t.miss);
    put(t.crit);
    put(t.hurt);
    put(t.hp);
    put(int64_t(t.onHit.size()));
    for (const OnHit& b : t.onHit) {
        put(b.buff);
        put(0); // stays after acting
        put(int64_t(b.aims.size()));
        for (const Affect& a : b.aims) {
            put(a.camp);
            put(a.pos);
            put(a.hurt);
            put(a.hp);
            put(a.newsbuff);
        }
    }
}

// ---------------------------------------------------------------- teams

SimUnit unit(int64_t actor, int64_t pos, int64_t hp, int64_t atk, SimSkill skill, int64_t skillId,
             std::vector<int64_t> passives = {}) {
    SimUnit u;
    u.actorID = actor;
    u.pos = pos;
    u.maxHp = hp;
    u.atk = atk;
    u.skill = skill;
    u.skillId = skillId;
    u.passives = std::move(passives);
    return u;
}

// The skills and passives the enemies fight with: the simulation's own choice, whatever the
// monster's template, so that every kind of action and buff turns up in the fights.
struct Kit {
    SimSkill skill;
    int64_t skillId;
    std::vector<int64_t> passives;
};
const std::vector<Kit>& enemyKits() {
    static const std::vector<Kit> kits = {
        {SimSkill::Strike, 10014501, {kBuffDodge}},
        {SimSkill::SelfBuff, 10011801, {kBuffCounter}},
        {SimSkill::Strike, 10010201, {kBuffHealShare}},
        {SimSkill::Strike, 10013001, {kBuffReflect}},
        {SimSkill::Burn, 10012501, {}},
        {SimSkill::Stun, 10014702, {kBuffTransfer}},
        {SimSkill::Heal, 10000301, {}},
        {SimSkill::Sweep, 10000502, {}},
    };
    return kits;
}

// A level's enemies are its monsters' hit points and attack, weaker on the first levels and
// tougher with the level.
double levelScale(int64_t levelKey) {
    return 0.5 + 0.1 * double(std::clamp<int64_t>(levelKey, 1, 50));
}

SimUnit monsterUnit(const MonsterRow& m, const Kit& kit, int64_t pos, double scale) {
    return unit(m.hero_id, pos, std::max<int64_t>(1, std::llround(double(m.hp) * scale)),
                std::llround(double(m.atk) * scale), kit.skill, kit.skillId, kit.passives);
}

SimUnit drawEnemy(Rng& rng, const MonsterConfig& monsters, int64_t pos, int64_t levelKey) {
    const auto& ids = monsters.ids();
    const MonsterRow* m = monsters.get_monster(ids[size_t(rng.range(0, int64_t(ids.size()) - 1))]);
    const auto& kits = enemyKits();
    return monsterUnit(*m, kits[size_t(rng.range(0, int64_t(kits.size()) - 1))], pos, levelScale(levelKey));
}

SimTeam enemyTeam(Rng& rng, const MonsterConfig& monsters, int64_t levelKey, int64_t units, int64_t substitutes) {
    SimTeam team;
    team.formation = rng.range(1, 3);
    std::vector<int64_t> cells = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (int64_t i = 0; i < units; ++i) {
        const size_t at = size_t(rng.range(0, int64_t(cells.size()) - 1));
        team.starters.push_back(drawEnemy(rng, monsters, cells[at], levelKey));
        cells.erase(cells.begin() + std::ptrdiff_t(at));
    }
    for (int64_t i = 0; i < substitutes; ++i)
        team.substitutes.push_back(drawEnemy(rng, monsters, 0, levelKey));
    return team;
}

} // namespace

SimReport writeBattleRecord(engine::CSendMsg& msg, const BattleSetup& setup) {
    Simulation sim(setup);
    SimReport report = sim.run();
    for (int64_t v : sim.stream())
        msg.WriteInt(v);
    return report;
}

SimTeam defaultPlayerTeam() {
    SimTeam team;
    team.formation = 1;
    team.starters = {
        unit(100004, 1, 5200, 620, SimSkill::Drain, 10000401, {kBuffStunImmune}),
        unit(100118, 2, 6000, 380, SimSkill::SelfBuff, 10011801, {kBuffCounter}),
        unit(100147, 3, 5600, 450, SimSkill::Stun, 10014702),
        unit(100142, 4, 3800, 520, SimSkill::Sweep, 10014202),
        unit(100125, 5, 3600, 500, SimSkill::Burn, 10012501),
        unit(100003, 6, 3500, 420, SimSkill::Heal, 10000301),
    };
    team.substitutes = {
        unit(100145, 0, 4800, 560, SimSkill::Strike, 10014501, {kBuffDodge}),
        unit(100102, 0, 5000, 500, SimSkill::Strike, 10010201),
    };
    return team;
}

BattleSetup idleBattle(const MonsterConfig& monsters, int64_t levelKey, uint64_t seed, std::vector<SimTeam> player) {
    BattleSetup setup;
    setup.seed = seed;
    setup.attack = std::move(player);
    Rng rng(seed ^ 0x5EEDull);
    const int64_t teams = 2 + (levelKey % 2);
    for (int64_t i = 0; i < teams; ++i)
        setup.defend.push_back(enemyTeam(rng, monsters, levelKey, rng.range(3, 5), rng.range(0, 2)));
    return setup;
}

BattleSetup bossBattle(const MonsterConfig& monsters, int64_t levelKey, uint64_t seed, std::vector<SimTeam> player) {
    BattleSetup setup;
    setup.seed = seed;
    setup.attack = std::move(player);
    Rng rng(seed ^ 0xB055ull);
    SimTeam guards = enemyTeam(rng, monsters, levelKey, 3, 1);
    SimTeam boss = enemyTeam(rng, monsters, levelKey, 2, 0);
    // Each level has its own boss, the same at every challenge, with three times a monster's
    // hit points.
    const auto& ids = monsters.ids();
    const MonsterRow& row = *monsters.get_monster(ids[size_t(std::max<int64_t>(levelKey - 1, 0)) % ids.size()]);
    SimUnit lord =
        monsterUnit(row, {SimSkill::Sweep, 10000602, {kBuffCounter, kBuffStunImmune}}, 5, levelScale(levelKey));
    lord.maxHp *= kBossHpFactor;
    lord.isShowName = 1;
    lord.bossMark = 1;
    std::erase_if(boss.starters, [](const SimUnit& u) { return u.pos == 5; });
    boss.starters.push_back(lord);
    setup.defend = {guards, boss};
    return setup;
}

} // namespace devserver
