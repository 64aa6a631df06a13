#pragma once
// The game world's screen systems, made once per process when the game-world scene's module first
// loads (loadGameWorldRegistry), in this order: the main page system and the 27 screen systems.
// Each system's constructor registers the bus listeners that open its screen. A singleton lives in
// its global (teamSystem2Instance(), ...); a constructed one is held only by its listeners.
//
// A system whose screen is built has a class of its own, which loadGameWorldRegistry() makes by the
// row's class name; every other system writes one line "<class>: screen not built" with the event
// and its payload when it is reached, and changes nothing.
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
class formationSystem;
class shijiSystem;

// The singletons (null before the registry loads).
teamSystem2* teamSystem2Instance();         // team2/teamSystem2.h
formationSystem* FormationSystemInstance(); // formation/formationSystem.h
guildSystem* guildSystemInstance();         // guild/guildSystem.h
ScreenSystem* heroSystemInstance();
ScreenSystem* guyongSystemInstance();
shijiSystem* shijiSystemInstance(); // shiji/shijiSystem.h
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
