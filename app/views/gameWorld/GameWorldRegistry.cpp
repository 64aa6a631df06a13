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

struct Singletons {
    std::map<std::string, std::shared_ptr<ScreenSystem>> byGlobal;
};
Singletons& singletons() {
    static Singletons s;
    return s;
}
ScreenSystem* singleton(const char* global) {
    auto it = singletons().byGlobal.find(global);
    return it == singletons().byGlobal.end() ? nullptr : it->second.get();
}

struct Row {
    const char* module;
    const char* className;
    const char* global; // null: constructed
};

// The modules in their load order (row 1 is the main page system).
constexpr Row kRows[] = {
    {"mainPage/mainPageSystem", "mainPageSystem", "MainPageSystemInstance"},
    {"team2/teamSystem2", "teamSystem2", "teamSystem2Instance"},
    {"formation/formationSystem", "formationSystem", "FormationSystemInstance"},
    {"guild/guildSystem", "guildSystem", "guildSystemInstance"},
    {"heros/heroSystem", "heroSystem", "heroSystemInstance"},
    {"goods/goodsSystem", "goodsSystem", nullptr},
    {"guyong/guyongSystem", "guyongSystem", "guyongSystemInstance"},
    {"mission2/missionSystem", "missionSystem", nullptr},
    {"huodong2/huodongSystem", "huodongSystem", nullptr},
    {"market2/marketSystem", "marketSystem", nullptr},
    {"shiji/shijiSystem", "shijiSystem", "shijiSystemInstance"},
    {"setting/settingSystem", "settingSystem", nullptr},
    {"equip/equipSystem", "equipSystem", "equipSystemInstance"},
    {"fuli/fuliSystem", "fuliSystem", nullptr},
    {"zhanyi/zhanyiSystem", "zhanyiSystem", nullptr},
    {"mail2/mailSystem", "mailSystem", nullptr},
    {"friends2/friendsSystem", "friendsSystem", nullptr},
    {"arena/arenaSystem", "arenaSystem", "arenaSystemInstance"},
    {"trial/trialSystem", "trialSystem", nullptr},
    {"backpack/backpackSystem", "backpackSystem", nullptr},
    {"wujiang/wujiangSystem", "wujiangSystem", nullptr},
    {"wujiangup/wujiangupSystem", "wujiangupSystem", nullptr},
    {"ronglian/ronglianSystem", "ronglianSystem", nullptr},
    {"choose/chooseSystem", "chooseSystem", "chooseSystemInstance"},
    {"qiyu/qiyuSystem", "qiyuSystem", nullptr},
    {"juewei/jueweiSystem", "jueweiSystem", nullptr},
    {"notify/notifySystem", "notifySystem", nullptr},
    {"ranking/rankingSystem", "rankingSystem", "rankingSystemInstance"},
};

// Each system's opening events (read when the registry loads: reply ids are numbered by then).
Openers openersOf(const std::string& cls) {
    const std::string b2 = "mainpage_popup_buttons2";
    if (cls == "heroSystem")
        return {{b2, "wujiang_touched"}, {"controler_team_heroinfo_node", "btn_wuJiang_shengjiTouchEvent"}};
    return {}; // goods, campaign map, trial: no listener
}

std::string payloadText(const Value& payload) {
    if (payload.isNone())
        return "none";
    if (!payload.isTable())
        return payload.isText() ? payload.asText() : std::string(payload.typeName());
    std::string out = "{";
    for (const auto& [k, v] : payload.entries()) {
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

ScreenSystem::ScreenSystem(std::string className, Openers openers)
    : className_(std::move(className)), openers_(std::move(openers)) {}

void ScreenSystem::listen(const std::shared_ptr<ScreenSystem>& self) {
    for (const auto& opener : openers_) {
        std::shared_ptr<ScreenSystem> keep = self; // a constructed system lives by its listeners
        const std::string module = opener.first, event = opener.second;
        createGlobalEventListener(module, event, [this, keep, module, event](engine::EventCustom& e) {
            ++openings_;
            onOpen(module, event, usedata(e));
        });
    }
}

void ScreenSystem::onOpen(const std::string& module, const std::string& event, const Value& payload) {
    engine::logInfo(kTag, className_, ": screen not built (", module, ", ", event, ", payload ", payloadText(payload),
                    ")");
}

formationSystem* FormationSystemInstance() {
    return static_cast<formationSystem*>(singleton("FormationSystemInstance"));
}
guildSystem* guildSystemInstance() {
    return static_cast<guildSystem*>(singleton("guildSystemInstance"));
}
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
ScreenSystem* rankingSystemInstance() {
    return singleton("rankingSystemInstance");
}

const std::vector<std::string>& gameWorldModules() {
    static const std::vector<std::string> modules = [] {
        std::vector<std::string> out;
        for (const Row& r : kRows)
            out.push_back(std::string("app/views/gameWorld/") + r.module);
        return out;
    }();
    return modules;
}

void loadGameWorldRegistry() {
    for (const Row& r : kRows) {
        const std::string cls = r.className;
        if (cls == "mainPageSystem") {
            loadMainPageSystem();
            continue;
        }
        if (cls == "teamSystem2") {
            singletons().byGlobal[r.global] = teamSystem2::sharedInstance(); // it listens by itself
            continue;
        }
        if (cls == "guildSystem") {
            singletons().byGlobal[r.global] = guildSystem::sharedInstance(); // it listens by itself
            continue;
        }
        if (cls == "zhanyiSystem") {
            zhanyiSystem made; // the older campaign map's system: it registers nothing and nothing keeps it
            continue;
        }
        std::shared_ptr<ScreenSystem> system;
        if (cls == "arenaSystem")
            system = std::make_shared<arenaSystem>();
        else if (cls == "backpackSystem")
            system = std::make_shared<backpackSystem>();
        else if (cls == "marketSystem")
            system = std::make_shared<marketSystem>();
        else if (cls == "equipSystem")
            system = std::make_shared<equipSystem>();
        else if (cls == "goodsSystem")
            system = std::make_shared<goodsSystem>(); // no listener: made and let go
        else if (cls == "huodongSystem")
            system = std::make_shared<huodongSystem>();
        else if (cls == "missionSystem")
            system = std::make_shared<missionSystem>();
        else if (cls == "fuliSystem")
            system = std::make_shared<fuliSystem>();
        else if (cls == "shijiSystem")
            system = std::make_shared<shijiSystem>();
        else if (cls == "wujiangSystem")
            system = std::make_shared<wujiangSystem>();
        else if (cls == "wujiangupSystem")
            system = std::make_shared<wujiangupSystem>();
        else if (cls == "ronglianSystem")
            system = std::make_shared<ronglianSystem>();
        else if (cls == "guyongSystem")
            system = std::make_shared<guyongSystem>();
        else if (cls == "rankingSystem")
            system = std::make_shared<rankingSystem>();
        else if (cls == "jueweiSystem")
            system = std::make_shared<jueweiSystem>();
        else if (cls == "mailSystem")
            system = std::make_shared<mailSystem>();
        else if (cls == "settingSystem")
            system = std::make_shared<settingSystem>();
        else if (cls == "trialSystem")
            system = std::make_shared<trialSystem>();
        else if (cls == "friendsSystem")
            system = std::make_shared<friendsSystem>();
        else if (cls == "qiyuSystem")
            system = std::make_shared<qiyuSystem>();
        else if (cls == "notifySystem")
            system = std::make_shared<notifySystem>();
        else if (cls == "chooseSystem")
            system = std::make_shared<chooseSystem>();
        else if (cls == "formationSystem")
            system = std::make_shared<formationSystem>();
        else if (cls == "heroSystem")
            system = std::make_shared<heroSystem>();
        else
            system = std::make_shared<ScreenSystem>(cls, openersOf(cls));
        if (cls == "backpackSystem" || cls == "marketSystem" || cls == "huodongSystem" || cls == "missionSystem" ||
            cls == "fuliSystem" || cls == "wujiangSystem" || cls == "wujiangupSystem" || cls == "ronglianSystem" ||
            cls == "jueweiSystem" || cls == "mailSystem" || cls == "settingSystem" || cls == "trialSystem" ||
            cls == "friendsSystem" || cls == "qiyuSystem" || cls == "notifySystem")
            singletons().byGlobal[cls] = system; // held beside its listeners, for the open screen
        if (r.global) {
            singletons().byGlobal[r.global] = system;
            system->listen(nullptr);
        } else {
            system->listen(system);
        }
    }
    engine::logInfo(kTag, "game-world registry: ", std::size(kRows), " systems made");
}

void resetGameWorldRegistry() {
    singletons().byGlobal.clear();
    teamSystem2::resetInstance();
    resetMainPageSystem();
}

} // namespace app
