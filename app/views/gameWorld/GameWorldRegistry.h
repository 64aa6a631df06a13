#pragma once
// The game world's screen systems, made once per process when the game-world scene's module first
// loads (loadGameWorldRegistry), in this order: the main page system and the 27 screen systems.
// Each system's constructor registers the bus listeners that open its screen. A singleton lives in
// its global (teamSystem2Instance(), ...); a constructed one is held only by its listeners.
//
// The screens behind these systems come with their own screen work: until then a system that is
// reached writes one line "<class>: screen not built" with the event and its payload, and changes
// nothing. The team screen's, the bag's and the arena's systems are built (team2/teamSystem2.h,
// backpack/backpackSystem.h, arena/arenaSystem.h), and so are the guild system, the activity screen's
// and the mission screen's (guild/, huodong2/, mission2/), the hiring screen's, the rankings' and the
// peerage screen's (guyong/, ranking/, juewei/).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/commonLib/Value.h"

namespace app {

// One screen system: its class name and the events (module, event) that open its screen.
class ScreenSystem {
public:
    ScreenSystem(std::string className, std::vector<std::pair<std::string, std::string>> openers);
    virtual ~ScreenSystem() = default;
    const std::string& className() const { return className_; }
    const std::vector<std::pair<std::string, std::string>>& openers() const { return openers_; }
    // How many openings reached it (each wrote its line).
    int openings() const { return openings_; }

    // Binds the openers; `self` is the owner the listeners keep alive (null: a singleton kept by
    // its global).
    void listen(const std::shared_ptr<ScreenSystem>& self);

protected:
    virtual void onOpen(const std::string& module, const std::string& event, const Value& payload);

private:
    std::string className_;
    std::vector<std::pair<std::string, std::string>> openers_;
    int openings_ = 0;
};

class arenaSystem; // arena/arenaSystem.h
class teamSystem2;
class guildSystem;

// The singletons (null before the registry loads).
teamSystem2* teamSystem2Instance(); // team2/teamSystem2.h
ScreenSystem* FormationSystemInstance();
guildSystem* guildSystemInstance(); // guild/guildSystem.h
ScreenSystem* heroSystemInstance();
ScreenSystem* guyongSystemInstance();
ScreenSystem* shijiSystemInstance();
ScreenSystem* equipSystemInstance();
arenaSystem* arenaSystemInstance();
ScreenSystem* chooseSystemInstance();
ScreenSystem* rankingSystemInstance();

// The 28 modules in their order, as "module path" rows (the main page first).
const std::vector<std::string>& gameWorldModules();
// Creates every system (once; the main page system and its popup system included).
void loadGameWorldRegistry();
void resetGameWorldRegistry();

} // namespace app
