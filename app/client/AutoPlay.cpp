#include "app/client/AutoPlay.h"

#include "app/views/battlefield/battleshowLayer.h"
#include "app/views/gameWorld/mainPage/controler_mainpage_select_zhanyi_node.h"
#include "app/views/gameWorld/mainPage/mainPageSystem.h"
#include "app/views/gameWorld/team2/controler_team2_main_layer.h"
#include "app/views/gameWorld/team2/formation/controler_team2_formation_main_node.h"
#include "app/views/gameWorld/team2/team/controler_team2_team_node.h"
#include "app/views/gameWorld/team2/teamSystem2.h"

#include <random>

#include "app/MyApp.h"
#include "app/client/AutoPlayTouch.h"
#include "app/commonLib/GlobalTouchControl.h"
#include "app/models/Data_Login.h"
#include "app/views/GameWorldScene.h"
#include "app/views/inithero/InitHeroScene.h"
#include "app/views/inithero/UI_InviHero.h"
#include "app/views/inithero/UI_hero_item.h"
#include "app/views/inithero/event_inithero.h"
#include "app/views/loadres/LoadScene.h"
#include "app/views/loginview/LoginScene.h"
#include "app/views/loginview/login_event.h"
#include "app/views/prompt/promptevent_logic_ResumeConnect.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"

namespace app {

namespace {
constexpr const char* kTag = "autoplay";
constexpr double kMainPageLook = 3;   // the main page before the first campaign entry is tapped
constexpr double kPause = 0.8;        // between two actions, so that each screen can be seen
constexpr double kStepLimit = 30.0;   // the longest a step waits for its screen
constexpr double kTeamLook = 3;       // the team screen's team tab before it is closed
constexpr double kReconnectRetry = 3; // a failed reconnect attempt before the tap that retries

// What the step waits for, as its log lines name it.
const char* awaited(AutoPlay::Step s) {
    switch (s) {
    case AutoPlay::Step::Login:
        return "login scene";
    case AutoPlay::Step::Register:
        return "register popup";
    case AutoPlay::Step::Submit:
        return "end of the registration";
    case AutoPlay::Step::Start:
        return "start button";
    case AutoPlay::Step::RoleCreation:
        return "role creation or loading scene";
    case AutoPlay::Step::Loading:
        return "game world";
    case AutoPlay::Step::TeamScreen:
        return "team screen";
    case AutoPlay::Step::FormationTab:
        return "team screen's formation tab";
    case AutoPlay::Step::IdleBattle:
        return "idle battle in front";
    case AutoPlay::Step::Done:
    case AutoPlay::Step::GaveUp:
        break;
    }
    return "?";
}

std::string madeUpPassword() {
    static constexpr char kChars[] = "abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    std::random_device device;
    std::uniform_int_distribution<size_t> pick(0, sizeof(kChars) - 2);
    std::string out;
    for (int i = 0; i < 12; ++i)
        out += kChars[pick(device)];
    return out;
}

template <typename T> T* currentScene() {
    return APP ? dynamic_cast<T*>(APP->getCurScene()) : nullptr;
}
} // namespace

AutoPlay::AutoPlay(std::string account) : account_(std::move(account)), password_(madeUpPassword()) {
    engine::logInfo(kTag, "playing the road by itself (a new account would be \"", account_, "\")");
    engine::Director::getInstance()->getScheduler()->scheduleUpdate([this](float dt) { onFrame(dt); }, &key_,
                                                                    engine::Scheduler::kPrioritySystem);
}

AutoPlay::~AutoPlay() {
    if (auto* director = engine::Director::peek())
        director->getScheduler()->unscheduleAllForTarget(&key_);
}

void AutoPlay::advance(Step next) {
    step_ = next;
    sinceStep_ = 0;
    pause_ = 0;
    acted_ = false;
    if (next == Step::Done)
        engine::logInfo(kTag, "done: the road is played");
    else
        engine::logInfo(kTag, "step: waiting for the ", awaited(next));
}

void AutoPlay::onLoginScene() {
    auto* login = currentScene<LoginScene>();
    if (!login || !login->isWired())
        return;
    if (autoplay::tapNamed("button_exit")) { // the notice board
        pause_ = 0;
        return;
    }
    // The account the client remembers logs in with the start button; without one the player
    // registers a new account from the account button.
    if (hasUsableAccount()) {
        road_ = Road::RememberedAccount;
        if (autoplay::tapNamed("Panel_loginbutton")) {
            engine::logInfo(kTag, "logging in with the remembered account \"", Data_Login().account, "\"");
            advance(Step::RoleCreation);
        }
        return;
    }
    road_ = Road::NewAccount;
    if (autoplay::tapNamed("loginass")) {
        engine::logInfo(kTag, "registering the new account \"", account_, "\"");
        advance(Step::Register);
    }
}

bool AutoPlay::showHandbook(engine::Node& scene, UI_InviHero& screen) {
    if (handbook_ == 0) {
        // While the screen refuses touches (its opening lock lasts into the frame after it is
        // built) a finger's tap would be lost: wait for the first frame that takes it.
        if (GLOBAL_TOUCH_CONTROL().isControl())
            return true;
        UI_hero_item* item = screen.itemOf(screen.chosenTemplate());
        engine::Node* see = item ? item->layoutNode("button_see") : nullptr;
        if (!see)
            return false;
        engine::logInfo(kTag, "opening the handbook entry of hero ", screen.chosenTemplate());
        autoplay::tapAt(autoplay::centreOf(*see));
        handbook_ = 1;
        pause_ = 0;
        return true;
    }
    engine::Node* dialog = scene.findByName("atlas_dialog");
    engine::Node* exit = dialog ? dialog->findByName("button_exit") : nullptr;
    if (!exit && ++handbookTries_ < 10) { // a tap refused while the scene settled: once more
        handbook_ = 0;
        return true;
    }
    handbook_ = 2;
    pause_ = 0;
    if (!exit) {
        engine::logWarn(kTag, "the hero's handbook entry did not open");
        return false;
    }
    engine::logInfo(kTag, "closing the handbook entry");
    autoplay::tapAt(autoplay::centreOf(*exit));
    return true;
}

void AutoPlay::tapFirstCampaignEntry() {
    mainPageSystem* page = MainPageSystemInstance();
    controler_mainPage_ui_layer* ui = page ? page->uiLayer() : nullptr;
    engine::Node* layer = ui && ui->selecteZhanyi ? ui->selecteZhanyi->entryLayer(1) : nullptr;
    engine::Node* button = layer ? layer->findByName("Button_1") : nullptr;
    if (button) {
        engine::logInfo(kTag, "tapping the first campaign entry");
        autoplay::tapAt(autoplay::centreOf(*button));
        advance(Step::IdleBattle);
        return;
    }
    engine::logWarn(kTag, "the main page has no first campaign entry to tap");
    advance(Step::Done);
}

void AutoPlay::closeTeamScreen(engine::Node* close) {
    engine::logInfo(kTag, "closing the team screen");
    if (close)
        autoplay::tapAt(autoplay::centreOf(*close));
    if (teamSystem2* team = teamSystem2Instance(); team && team->isOpen()) {
        engine::logWarn(kTag, "the team screen's close button did not take the tap; closing it directly");
        team->closeTeamView();
    }
    tapFirstCampaignEntry();
}

bool AutoPlay::retryReconnect(float dt) {
    if (!Data_Login().ResumeConnect)
        return false; // the reconnect logic exists while its flag is set
    if (ResumeConnectLogic().RunState != 0) {
        reconnectFailed_ = 0;
        return true;
    }
    reconnectFailed_ += dt;
    if (reconnectFailed_ >= kReconnectRetry) {
        engine::logInfo(kTag, "the reconnect failed; tapping to try again");
        reconnectFailed_ = 0;
        const engine::Size size = engine::Director::getInstance()->getWinSize();
        autoplay::tapAt({size.width / 2, size.height / 2});
    }
    return true;
}

void AutoPlay::onFrame(float dt) {
    if (retryReconnect(dt) || step_ == Step::Done || step_ == Step::GaveUp)
        return;
    sinceStep_ += dt;
    pause_ += dt;
    if (sinceStep_ > kStepLimit) {
        missed_ = awaited(step_);
        engine::logError(kTag, "the ", missed_, " did not come within ", kStepLimit, " s; stopping here");
        step_ = Step::GaveUp;
        return;
    }
    if (engine::Director::getInstance()->isInTransition())
        return;
    // The hero's handbook opens as soon as role creation shows, so that the scene's picture has it.
    if (step_ == Step::RoleCreation && handbook_ == 0) {
        auto* scene = currentScene<InitHeroScene>();
        UI_InviHero* screen = scene && scene->getLogic() ? scene->getLogic()->inviHeroUI() : nullptr;
        if (screen && showHandbook(*scene, *screen))
            return;
    }
    if (pause_ < kPause)
        return;

    auto* login = currentScene<LoginScene>();
    switch (step_) {
    case Step::Login:
        onLoginScene();
        break;
    case Step::Register:
        if (login && login->findPopup("UI_LoginAccount") && autoplay::tapNamed("button_register"))
            advance(Step::Submit);
        break;
    case Step::Submit:
        if (!login)
            return;
        if (!acted_) {
            if (!login->findPopup("UI_Register"))
                return;
            login->fillField("UI_Register", "input_1", account_);
            login->fillField("UI_Register", "input_2", password_);
            login->fillField("UI_Register", "input_3", password_);
            acted_ = autoplay::tapNamed("button_login");
            pause_ = 0;
        } else if (!login->findPopup("UI_Register")) {
            advance(Step::Start);
        }
        break;
    case Step::Start:
        if (login && autoplay::tapNamed("Panel_loginbutton"))
            advance(Step::RoleCreation);
        break;
    case Step::RoleCreation: {
        if (currentScene<LoadScene>() || currentScene<GameWorldScene>()) { // a known role
            advance(Step::Loading);
            return;
        }
        auto* scene = currentScene<InitHeroScene>();
        UI_InviHero* screen = scene && scene->getLogic() ? scene->getLogic()->inviHeroUI() : nullptr;
        if (!screen || acted_)
            return;
        if (handbook_ < 2 && showHandbook(*scene, *screen))
            return;
        if (screen->nameText().empty())
            return;
        if (engine::Node* ok = screen->layoutNode("ok")) {
            engine::logInfo(kTag, "creating the role \"", screen->nameText(), "\"");
            autoplay::tapAt(autoplay::centreOf(*ok));
            acted_ = true;
            advance(Step::Loading);
        }
        break;
    }
    case Step::Loading:
        // In the game world it shows the team screen, once the main page has been seen for a
        // while, and then brings the running battle to the front with the first campaign entry.
        if (currentScene<GameWorldScene>())
            worldSeen_ += dt;
        if (worldSeen_ >= kMainPageLook) {
            // A role back after a while finds the idle battle's summary over the page: read,
            // then closed, as a player would.
            if (autoplay::tapNamedWithin("onhook_offline", "exit")) {
                engine::logInfo(kTag, "closing the offline fight summary");
                worldSeen_ = kMainPageLook - 1;
                break;
            }
            engine::logInfo(kTag, "in the game world");
            engine::logInfo(kTag, "tapping the team button");
            if (autoplay::tapNamed("btn_duiwu")) {
                advance(Step::TeamScreen);
            } else {
                engine::logWarn(kTag, "the main page has no team button to tap");
                tapFirstCampaignEntry();
            }
        }
        break;
    case Step::TeamScreen: {
        teamSystem2* team = teamSystem2Instance();
        if (!team || !team->isOpen())
            break;
        const bool settled = teamSeen_ < 1 && teamSeen_ + dt >= 1; // the pop-out is long over
        teamSeen_ += dt;
        if (settled && teamTabShown_)
            teamTabShown_();
        if (teamSeen_ < kTeamLook)
            break;
        controler_team2_main_layer* layer = team->mainLayer();
        engine::Node* tabs = layer && layer->tabList() ? layer->tabList()->getView() : nullptr;
        engine::Node* formationTab = tabs ? tabs->getChildByName("tab2") : nullptr;
        if (formationTab) {
            engine::logInfo(kTag, "switching to the formation tab");
            autoplay::tapAt(autoplay::centreOf(*formationTab));
            advance(Step::FormationTab);
            break;
        }
        engine::logWarn(kTag, "the team screen has no formation tab to switch to");
        controler_team2_team_node* tab = layer ? layer->teamNode() : nullptr;
        closeTeamScreen(tab && tab->getView() ? tab->getView()->getChildByName("btn_close") : nullptr);
        break;
    }
    case Step::FormationTab: {
        teamSystem2* team = teamSystem2Instance();
        controler_team2_formation_main_node* tab =
            team && team->isOpen() && team->mainLayer() ? team->mainLayer()->formationNode() : nullptr;
        if (!tab || !tab->getView() || !tab->getView()->isVisible())
            break;
        const bool settled = formationSeen_ < 1 && formationSeen_ + dt >= 1;
        formationSeen_ += dt;
        if (settled && formationTabShown_)
            formationTabShown_();
        if (formationSeen_ >= kTeamLook)
            closeTeamScreen(tab->getView()->getChildByName("btn_close"));
        break;
    }
    case Step::IdleBattle: {
        if (!battleShowManager().isShow())
            break;
        const bool settled = battleSeen_ < kTeamLook && battleSeen_ + dt >= kTeamLook;
        battleSeen_ += dt;
        if (settled) {
            if (idleBattleShown_)
                idleBattleShown_();
            advance(Step::Done);
        }
        break;
    }
    case Step::Done:
    case Step::GaveUp:
        break;
    }
}

} // namespace app
