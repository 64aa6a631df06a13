/*
 * Builds the game world's screen systems from one table and settles who owns each of them.
 * loadGameWorldRegistry() walks kRows in order, makes each system in the way its How names, and
 * puts those that must be found later into a map keyed by global or class name. The accessors look
 * systems up in that map, so they give null before the load and after a reset. An opening event
 * reaches a system through the listeners bound by listen(), which count it and pass it to
 * onOpen(); the base onOpen() only logs.
 */
#include "app/views/gameWorld/GameWorldRegistry.h"

#include <map>

#include "app/commonLib/GlobalEvent.h"
#include "app/public/msg_s2c.h"
#include "app/views/gameWorld/arena/arenaSystem.h"
#include "app/views/gameWorld/backpack/backpackSystem.h"
#include "app/views/gameWorld/choose/chooseSystem.h"
#include "app/views/gameWorld/equip/equipSystem.h"
#include "app/views/gameWorld/formation/formationSystem.h"
#include "app/views/gameWorld/friends2/friendsSystem.h"
#include "app/views/gameWorld/fuli/fuliSystem.h"
#include "app/views/gameWorld/goods/goodsSystem.h"
#include "app/views/gameWorld/guild/guildSystem.h"
#include "app/views/gameWorld/guyong/guyongSystem.h"
#include "app/views/gameWorld/heros/heroSystem.h"
#include "app/views/gameWorld/huodong2/huodongSystem.h"
#include "app/views/gameWorld/juewei/jueweiSystem.h"
#include "app/views/gameWorld/mail2/mailSystem.h"
#include "app/views/gameWorld/mainPage/controler_mainpage_select_zhanyi_node.h"
#include "app/views/gameWorld/mainPage/mainPageSystem.h"
#include "app/views/gameWorld/market2/marketSystem.h"
#include "app/views/gameWorld/mission2/missionSystem.h"
#include "app/views/gameWorld/notify/notifySystem.h"
#include "app/views/gameWorld/qiyu/qiyuSystem.h"
#include "app/views/gameWorld/ranking/rankingSystem.h"
#include "app/views/gameWorld/ronglian/ronglianSystem.h"
#include "app/views/gameWorld/setting/settingSystem.h"
#include "app/views/gameWorld/shiji/shijiSystem.h"
#include "app/views/gameWorld/team2/teamSystem2.h"
#include "app/views/gameWorld/trial/trialSystem.h"
#include "app/views/gameWorld/wujiang/wujiangSystem.h"
#include "app/views/gameWorld/wujiangup/wujiangupSystem.h"
#include "app/views/gameWorld/zhanyi/zhanyiSystem.h"
#include "engine/base/Log.h"

namespace app {

namespace {

constexpr const char* kTag = "gameWorld";

using Openers = std::vector<std::pair<std::string, std::string>>;

// The key is a row's global, or its className when the row is held. Both kinds share this one map,
// so a key must be unique across them.
struct Singletons {
    std::map<std::string, std::shared_ptr<ScreenSystem>> byGlobal;
};
// A function-local static is built on first use, so a lookup made during static initialization
// still finds a constructed map.
Singletons& singletons() {
    static Singletons s;
    return s;
}
// The pointer does not own the system, so callers should ask again after a reset instead of
// storing it. A key that differs from the table by one letter compiles and gives null; note the
// capital F of "FormationSystemInstance".
ScreenSystem* singleton(const char* global) {
    auto it = singletons().byGlobal.find(global);
    return it == singletons().byGlobal.end() ? nullptr : it->second.get();
}

// How the registry makes a system and who keeps it.
enum class How {
    Listening, // made here; kept under its global, or by its own listeners when it has none
    ByItself,  // a shared instance that listens by itself, kept under its global
    Unkept,    // made and let go: it registers nothing
    MainPage,  // the main page system, loaded by its own loader
};
using Maker = std::shared_ptr<ScreenSystem> (*)();
// Gives a new object per call, while shared() below hands out the class's own instance. Both
// convert to the base pointer, so that one function type fits the table.
template <typename S> std::shared_ptr<ScreenSystem> made() {
    return std::make_shared<S>();
}
template <typename S> std::shared_ptr<ScreenSystem> shared() {
    return S::sharedInstance();
}
// The system lives on the stack and is destroyed on return. The null result suits How::Unkept
// alone, where it is dropped; a Listening row would call listen() through it.
std::shared_ptr<ScreenSystem> campaignMap() {
    zhanyiSystem made; // the older campaign map's system: it registers nothing and nothing keeps it
    return nullptr;
}

// The fields depend on how: make may be null only for MainPage, and ByItself needs a global
// because it is used as the map key unchecked. held is read for Listening rows only.
struct Row {
    const char* module;
    const char* className;
    const char* global; // null: kept by its own listeners
    How how;
    Maker make;
    bool held; // held beside its listeners under its class name, for the open screen
};

// The modules in their load order (row 1 is the main page system).
constexpr Row kRows[] = {
    {"mainPage/mainPageSystem", "mainPageSystem", "MainPageSystemInstance", How::MainPage, nullptr, false},
    {"team2/teamSystem2", "teamSystem2", "teamSystem2Instance", How::ByItself, shared<teamSystem2>, false},
    {"formation/formationSystem", "formationSystem", "FormationSystemInstance", How::Listening, made<formationSystem>,
     false},
    {"guild/guildSystem", "guildSystem", "guildSystemInstance", How::ByItself, shared<guildSystem>, false},
    {"heros/heroSystem", "heroSystem", "heroSystemInstance", How::Listening, made<heroSystem>, false},
    {"goods/goodsSystem", "goodsSystem", nullptr, How::Listening, made<goodsSystem>, false}, // no listener: let go
    {"guyong/guyongSystem", "guyongSystem", "guyongSystemInstance", How::Listening, made<guyongSystem>, false},
    {"mission2/missionSystem", "missionSystem", nullptr, How::Listening, made<missionSystem>, true},
    {"huodong2/huodongSystem", "huodongSystem", nullptr, How::Listening, made<huodongSystem>, true},
    {"market2/marketSystem", "marketSystem", nullptr, How::Listening, made<marketSystem>, true},
    {"shiji/shijiSystem", "shijiSystem", "shijiSystemInstance", How::Listening, made<shijiSystem>, false},
    {"setting/settingSystem", "settingSystem", nullptr, How::Listening, made<settingSystem>, true},
    {"equip/equipSystem", "equipSystem", "equipSystemInstance", How::Listening, made<equipSystem>, false},
    {"fuli/fuliSystem", "fuliSystem", nullptr, How::Listening, made<fuliSystem>, true},
    {"zhanyi/zhanyiSystem", "zhanyiSystem", nullptr, How::Unkept, campaignMap, false},
    {"mail2/mailSystem", "mailSystem", nullptr, How::Listening, made<mailSystem>, true},
    {"friends2/friendsSystem", "friendsSystem", nullptr, How::Listening, made<friendsSystem>, true},
    {"arena/arenaSystem", "arenaSystem", "arenaSystemInstance", How::Listening, made<arenaSystem>, false},
    {"trial/trialSystem", "trialSystem", nullptr, How::Listening, made<trialSystem>, true},
    {"backpack/backpackSystem", "backpackSystem", nullptr, How::Listening, made<backpackSystem>, true},
    {"wujiang/wujiangSystem", "wujiangSystem", nullptr, How::Listening, made<wujiangSystem>, true},
    {"wujiangup/wujiangupSystem", "wujiangupSystem", nullptr, How::Listening, made<wujiangupSystem>, true},
    {"ronglian/ronglianSystem", "ronglianSystem", nullptr, How::Listening, made<ronglianSystem>, true},
    {"choose/chooseSystem", "chooseSystem", "chooseSystemInstance", How::Listening, made<chooseSystem>, false},
    {"qiyu/qiyuSystem", "qiyuSystem", nullptr, How::Listening, made<qiyuSystem>, true},
    {"juewei/jueweiSystem", "jueweiSystem", nullptr, How::Listening, made<jueweiSystem>, true},
    {"notify/notifySystem", "notifySystem", nullptr, How::Listening, made<notifySystem>, true},
    {"ranking/rankingSystem", "rankingSystem", "rankingSystemInstance", How::Listening, made<rankingSystem>, false},
};

// Describes a payload for the log, one level deep: a table holding screen 3 becomes "{screen =
// 3}", and a nested table shows only its type name. Outside a table, a value that is not text also
// shows just its type name.
std::string payloadText(const Value& payload) {
    if (payload.isNone())
        return "none";
    if (!payload.isTable())
        return payload.isText() ? payload.asText() : std::string(payload.typeName());
    std::string out = "{";
    for (const auto& [k, v] : payload.entries()) {
        // The opening brace makes the size 1, so the separator is left out before the first entry
        // only.
        if (out.size() > 1)
            out += ", ";
        out += (k.isText() ? k.asText() : std::to_string(k.asInt())) + " = " +
               (v.isText()     ? v.asText()
                : v.isNumber() ? std::to_string(v.asInt())
                               : std::string(v.typeName()));
    }
    return out + "}";
}

} // namespace

// Stores the events without binding them. Binding waits for listen(), because the listeners may
// need a shared_ptr to the system, which does not exist yet during construction.
ScreenSystem::ScreenSystem(std::string className, Openers openers)
    : className_(std::move(className)), openers_(std::move(openers)) {}

// Each listener holds its own copy of self, so the system lives as long as one of them does. With
// a null self they hold only the raw this, and another owner must keep the system alive while they
// can fire. A system without openers gains no owner here.
void ScreenSystem::listen(const std::shared_ptr<ScreenSystem>& self) {
    for (const auto& opener : openers_) {
        std::shared_ptr<ScreenSystem> keep = self; // a constructed system lives by its listeners
        const std::string module = opener.first, event = opener.second;
        createGlobalEventListener(module, event, [this, keep, module, event](engine::EventCustom& e) {
            // Counted before onOpen(), so an override need not count and already sees the current
            // opening in openings().
            ++openings_;
            onOpen(module, event, usedata(e));
        });
    }
}

// The fallback for a system without a screen of its own; an override replaces the log line
// entirely.
void ScreenSystem::onOpen(const std::string& module, const std::string& event, const Value& payload) {
    engine::logInfo(kTag, className_, ": screen not built (", module, ", ", event, ", payload ", payloadText(payload),
                    ")");
}

// The static_cast is unchecked and relies on the row with this key making exactly this class. A
// null lookup stays null through the cast.
formationSystem* FormationSystemInstance() {
    return static_cast<formationSystem*>(singleton("FormationSystemInstance"));
}
// The stored pointer is the class's shared instance, put into the map by the ByItself branch of
// the load.
guildSystem* guildSystemInstance() {
    return static_cast<guildSystem*>(singleton("guildSystemInstance"));
}
// Returned as the base type, so callers get the common ScreenSystem interface and no cast is
// needed.
ScreenSystem* heroSystemInstance() {
    return singleton("heroSystemInstance");
}
ScreenSystem* guyongSystemInstance() {
    return singleton("guyongSystemInstance");
}
shijiSystem* shijiSystemInstance() {
    return static_cast<shijiSystem*>(singleton("shijiSystemInstance"));
}
ScreenSystem* equipSystemInstance() {
    return singleton("equipSystemInstance");
}
arenaSystem* arenaSystemInstance() {
    return static_cast<arenaSystem*>(singleton("arenaSystemInstance"));
}
ScreenSystem* chooseSystemInstance() {
    return singleton("chooseSystemInstance");
}
// From here to qiyuSystemOfRegistry() the key is the class name, which the load stores only for
// rows with held set. Clearing held on such a row would make its accessor return null, though the
// system would still answer its events.
backpackSystem* backpackSystemOfRegistry() {
    return static_cast<backpackSystem*>(singleton("backpackSystem"));
}
marketSystem* marketSystemOfRegistry() {
    return static_cast<marketSystem*>(singleton("marketSystem"));
}
huodongSystem* huodongSystemOfRegistry() {
    return static_cast<huodongSystem*>(singleton("huodongSystem"));
}
fuliSystem* fuliSystemOfRegistry() {
    return static_cast<fuliSystem*>(singleton("fuliSystem"));
}
settingSystem* settingSystemOfRegistry() {
    return static_cast<settingSystem*>(singleton("settingSystem"));
}
trialSystem* trialSystemOfRegistry() {
    return static_cast<trialSystem*>(singleton("trialSystem"));
}
mailSystem* mailSystemOfRegistry() {
    return static_cast<mailSystem*>(singleton("mailSystem"));
}
missionSystem* missionSystemOfRegistry() {
    return static_cast<missionSystem*>(singleton("missionSystem"));
}
wujiangSystem* wujiangSystemOfRegistry() {
    return static_cast<wujiangSystem*>(singleton("wujiangSystem"));
}
wujiangupSystem* wujiangupSystemOfRegistry() {
    return static_cast<wujiangupSystem*>(singleton("wujiangupSystem"));
}
ronglianSystem* ronglianSystemOfRegistry() {
    return static_cast<ronglianSystem*>(singleton("ronglianSystem"));
}
jueweiSystem* jueweiSystemOfRegistry() {
    return static_cast<jueweiSystem*>(singleton("jueweiSystem"));
}
friendsSystem* friendsSystemOfRegistry() {
    return static_cast<friendsSystem*>(singleton("friendsSystem"));
}
notifySystem* notifySystemOfRegistry() {
    return static_cast<notifySystem*>(singleton("notifySystem"));
}
qiyuSystem* qiyuSystemOfRegistry() {
    return static_cast<qiyuSystem*>(singleton("qiyuSystem"));
}
// Looked up by its global again, like the accessors ahead of the class-name group.
ScreenSystem* rankingSystemInstance() {
    return singleton("rankingSystemInstance");
}

// Built from the table on the first call, so it works without the registry being loaded. The row
// "guild/guildSystem" becomes "app/views/gameWorld/guild/guildSystem".
const std::vector<std::string>& gameWorldModules() {
    static const std::vector<std::string> modules = [] {
        std::vector<std::string> out;
        for (const Row& r : kRows)
            out.push_back(std::string("app/views/gameWorld/") + r.module);
        return out;
    }();
    return modules;
}

// Meant to run once per load: another run would make new systems, replace the map entries and bind
// listeners for the new ones too. Row order is also the order of construction and binding.
void loadGameWorldRegistry() {
    for (const Row& r : kRows) {
        // continue goes on to the next row, while break only leaves the switch, so Listening rows
        // alone reach the code below it.
        switch (r.how) {
        case How::MainPage:
            loadMainPageSystem();
            continue;
        case How::Unkept:
            r.make();
            continue;
        case How::ByItself:
            // No listen() follows, since such an instance binds its own listeners.
            singletons().byGlobal[r.global] = r.make();
            continue;
        case How::Listening:
            break;
        }
        std::shared_ptr<ScreenSystem> system = r.make();
        // A held system has two owners, the map and its listeners; the map entry is what lets the
        // class-name accessors find it.
        if (r.held)
            singletons().byGlobal[r.className] = system;
        // With a global the map is the owner, so the listeners get null and do not prolong the
        // system's life. Otherwise they must own it, because the local pointer ends with this
        // iteration; goodsSystem, with no listener and no map entry, is destroyed there.
        if (r.global) {
            singletons().byGlobal[r.global] = system;
            system->listen(nullptr);
        } else {
            system->listen(system);
        }
    }
    // The number is the table's length, so it includes the rows whose system was not kept.
    engine::logInfo(kTag, "game-world registry: ", std::size(kRows), " systems made");
}

// Clearing the map drops only the map's references, so a system its listeners own lives on with
// them. The team system and the main page system keep state outside the map and are reset by their
// own calls.
void resetGameWorldRegistry() {
    singletons().byGlobal.clear();
    teamSystem2::resetInstance();
    resetMainPageSystem();
}

} // namespace app
