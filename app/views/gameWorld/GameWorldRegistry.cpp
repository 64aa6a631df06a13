#include "app/views/gameWorld/GameWorldRegistry.h"

#include <map>

#include "app/commonLib/GlobalEvent.h"
#include "app/public/msg_s2c.h"
#include "app/views/gameWorld/arena/arenaSystem.h"
#include "app/views/gameWorld/backpack/backpackSystem.h"
#include "app/views/gameWorld/equip/equipSystem.h"
#include "app/views/gameWorld/goods/goodsSystem.h"
#include "app/views/gameWorld/guild/guildSystem.h"
#include "app/views/gameWorld/huodong2/huodongSystem.h"
#include "app/views/gameWorld/mainPage/controler_mainpage_select_zhanyi_node.h"
#include "app/views/gameWorld/mainPage/mainPageSystem.h"
#include "app/views/gameWorld/market2/marketSystem.h"
#include "app/views/gameWorld/mission2/missionSystem.h"
#include "app/views/gameWorld/notify/notifySystem.h"
#include "app/views/gameWorld/qiyu/qiyuSystem.h"
#include "app/views/gameWorld/team2/teamSystem2.h"
#include "engine/base/Log.h"

namespace app {

namespace {

constexpr const char* kTag = "gameWorld";

using Openers = std::vector<std::pair<std::string, std::string>>;

std::string idText(MsgId id) {
    return std::to_string(id);
}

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
    if (cls == "formationSystem")
        return {{"controler_team_ui_layer", "btn_zhenxingTouchEvent"}};
    if (cls == "heroSystem")
        return {{b2, "wujiang_touched"}, {"controler_team_heroinfo_node", "btn_wuJiang_shengjiTouchEvent"}};
    if (cls == "guyongSystem")
        return {{b2, "guyong_touched"}};
    if (cls == "shijiSystem")
        return {{"model_marketManager", "openXiangou"}};
    if (cls == "settingSystem")
        return {{"mainpage_popup_buttons1", "shezhi_touched"}};
    if (cls == "fuliSystem")
        return {{b2, "meirifuli_touched"}};
    if (cls == "mailSystem")
        return {{"netMsg", idText(MSG_MS2C_MAIL_DATA)}};
    if (cls == "friendsSystem")
        return {{"model_friendsManager", "openfriends"}};
    if (cls == "wujiangSystem")
        return {{"netMsg", idText(MSG_MS2C_PIECE_HERO_DATA)}};
    if (cls == "wujiangupSystem")
        return {{"wujiangup_ctrl", "open"}};
    if (cls == "ronglianSystem")
        return {{b2, "ronglian_touched"}};
    if (cls == "chooseSystem")
        return {{"choose_ctrl", "open"}};
    if (cls == "qiyuSystem")
        return {{"netMsg", idText(MSG_MS2C_OPEN_QIYU_LIST)}, {"model_qiyuManager", "open_qiyu"}};
    if (cls == "jueweiSystem")
        return {{b2, "juewei_touched"}, {"controler_mainpage_head_node", "juewei_touched"}};
    if (cls == "notifySystem")
        return {{b2, "zhanbao_touched"}};
    if (cls == "rankingSystem")
        return {{"controler_mainpage_zhanyi2_layer", "zhanyi_touched"}};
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

ScreenSystem* FormationSystemInstance() {
    return singleton("FormationSystemInstance");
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
ScreenSystem* shijiSystemInstance() {
    return singleton("shijiSystemInstance");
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
missionSystem* missionSystemOfRegistry() {
    return static_cast<missionSystem*>(singleton("missionSystem"));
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
        else if (cls == "qiyuSystem")
            system = std::make_shared<qiyuSystem>();
        else if (cls == "notifySystem")
            system = std::make_shared<notifySystem>();
        else
            system = std::make_shared<ScreenSystem>(cls, openersOf(cls));
        if (cls == "backpackSystem" || cls == "marketSystem" || cls == "huodongSystem" || cls == "missionSystem" ||
            cls == "qiyuSystem" || cls == "notifySystem")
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
