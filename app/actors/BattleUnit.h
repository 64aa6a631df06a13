#pragma once
// The battle unit as the replay drives it, and the factory that makes it (`ManagerActor`).
// The replay, the hurt application, the buff steps and the skill effects know a unit only
// through this interface; the animated actor `actor_control` (actor_control.h) implements it and
// is what the factory makes.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/commonLib/Value.h"
#include "engine/core/Node.h"

namespace app {

struct ActorParams {
    int map_x = 21, map_y = 21;
    int camp = 1;
    int64_t formationid = 1;
    int frompos = 1;
    int mark = 1;
    int64_t templateid = 0;
    int64_t isshowname = 0;
    int64_t bossmark = 0;
};

class BattleUnit {
public:
    explicit BattleUnit(const ActorParams& p)
        : attribute_Mark(p.mark), attribute_camp(p.camp), attribute_bossmark(p.bossmark),
          attribute_templateid(p.templateid), attribute_formationid(p.formationid), attribute_frompos(p.frompos),
          attribute_IsShowName(p.isshowname), Map_x(p.map_x), Map_y(p.map_y) {}
    virtual ~BattleUnit() = default;
    BattleUnit(const BattleUnit&) = delete;
    BattleUnit& operator=(const BattleUnit&) = delete;

    int getId() const { return attribute_Mark; }
    int getCamp() const { return attribute_camp; }

    virtual std::string getState() const = 0;
    // Fires one of the unit's events ("event_initialize", "event_entrance", "event_entranceover",
    // "event_die", ...); a refused event is logged and changes nothing. False when refused.
    virtual bool doEvent(const std::string& name, const Value& args = {}) = 0;
    bool isDead() const { return getState() == "state_die"; }
    // Whether a hit or a dodge plays its clip on the unit: only while it stands idle (the actor's
    // state table takes "event_behit" and "event_shanbi" there alone). A unit that casts, moves or
    // has died keeps its own clip; the hit's number shows all the same.
    bool takesReaction() const { return getState() == "state_idle"; }
    // True when dead already, or when the HP is 0 or below (the unit then dies).
    virtual bool DeadCheck() = 0;
    virtual void setHpShow(bool visible) = 0;
    virtual void setSumHp(int64_t max) = 0;
    virtual void updata_hp(int64_t hp) = 0;
    // Adds `change`; unless `dead` a result below 0 becomes 1; then as updata_hp.
    virtual void UpDataCurrentHp(int64_t change, bool dead) = 0;
    // Removes the unit's buff of that id and ends its visual; nothing when it has none.
    virtual void RemoveBuff(int64_t buffId) = 0;
    // Shows the skill-name prompt on the unit's top view.
    virtual void setSkillPromptShow(const std::string& name) = 0;

    virtual int64_t currentHp() const = 0;
    virtual int64_t sumHp() const = 0;

    const int attribute_Mark;
    const int attribute_camp;
    const int64_t attribute_bossmark;
    const int64_t attribute_templateid;
    const int64_t attribute_formationid;
    const int attribute_frompos;
    const int64_t attribute_IsShowName;
    int Map_x, Map_y;
};

using BattleUnitPtr = std::shared_ptr<BattleUnit>;

// Payload of ("battle", "actor_entrance_finish").
struct ActorEntranceFinishEvent {
    BattleUnit* sender = nullptr;
};

class ManagerActorTable {
public:
    using Factory = std::function<BattleUnitPtr(const ActorParams&)>;
    BattleUnitPtr CreateActor(const ActorParams& params) const;
    // Another factory (tests); none: the battle actor `actor_control`.
    void setFactory(Factory f) { factory_ = std::move(f); }

private:
    Factory factory_;
};

ManagerActorTable& ManagerActor();
void resetManagerActor();

} // namespace app
