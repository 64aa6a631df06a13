#include "app/client/AutoPlay.h"

#include <random>

#include "app/MyApp.h"
#include "app/client/AutoPlayGuide.h"
#include "app/client/AutoPlayTouch.h"
#include "app/client/AutoPlayTour.h"
#include "app/client/FrameCheck.h"
#include "app/commonLib/GlobalEvent.h"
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
constexpr double kMainPageLook = 3;   // the main page before the tour begins
constexpr double kPause = 0.8;        // between two actions, so that each screen can be seen
constexpr double kStepLimit = 30.0;   // the longest a step before the game world waits for its screen
constexpr double kReconnectRetry = 3; // a failed reconnect attempt before the tap that retries
constexpr double kCloseRetry = 2;     // a close that has not taken is tapped again after this
constexpr double kOpenRetry = 5;      // an opening tap whose screen has not come is tapped again after this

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
    case AutoPlay::Step::Tour: // the tour step names its own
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

AutoPlay::AutoPlay(std::string account)
    : account_(std::move(account)), password_(madeUpPassword()), guide_(std::make_unique<AutoPlayGuide>()) {
    engine::logInfo(kTag, "playing the road by itself (a new account would be \"", account_, "\")");
    engine::Director::getInstance()->getScheduler()->scheduleUpdate([this](float dt) { onFrame(dt); }, &key_,
                                                                    engine::Scheduler::kPrioritySystem);
}

AutoPlay::~AutoPlay() {
    if (auto* director = engine::Director::peek())
        director->getScheduler()->unscheduleAllForTarget(&key_);
}

void AutoPlay::setGuideShown(std::function<void(const std::string& picture)> fn) {
    guide_->setShown(std::move(fn));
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
    engine::Node* exit = dialog ? dialog->findByName("Button_2") : nullptr;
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

void AutoPlay::beginTourStep(size_t index) {
    tourIndex_ = index;
    phase_ = Phase::Opening;
    screenSeen_ = 0;
    if (index >= tourSteps().size()) {
        advance(Step::Done);
        return;
    }
    if (const TourStep& step = tourSteps()[index]; step.when && !step.when()) {
        engine::logInfo(kTag, tourStepPassedOver(step));
        beginTourStep(index + 1);
        return;
    }
    step_ = Step::Tour;
    sinceStep_ = 0;
    pause_ = 0;
    acted_ = false;
    const TourStep& step = tourSteps()[index];
    engine::logInfo(kTag, "step: waiting for the ", step.screen);
}

bool AutoPlay::act(const TourStep& step, bool opening) {
    const TourAction& action = opening ? step.open : step.close;
    switch (action.kind) {
    case TourAction::Kind::Tap: {
        // While touches are locked (a request waiting for its reply, a screen's entrance) a tap
        // would be swallowed: the button is tried again once they are taken.
        const std::string path = action.tapPath();
        const engine::Node* button = path.empty() ? nullptr : autoplay::findPath(path);
        if (!button || GLOBAL_TOUCH_CONTROL().isControl())
            return false;
        engine::logInfo(kTag, opening ? "opening the " : "closing the ", step.name, " with the button ", path);
        autoplay::tapAt(autoplay::centreOf(*button));
        return true;
    }
    case TourAction::Kind::Event:
        engine::logInfo(kTag, opening ? "opening the " : "closing the ", step.name, " with ", action.describe());
        dispatchGlobaleEvent(action.module, action.event);
        return true;
    case TourAction::Kind::Call:
        engine::logInfo(kTag, opening ? "opening the " : "closing the ", step.name, " with ", action.describe());
        if (action.call)
            action.call();
        return true;
    case TourAction::Kind::Nothing:
        break;
    }
    return true;
}

void AutoPlay::onTour(float dt) {
    const TourStep& step = tourSteps()[tourIndex_];
    switch (phase_) {
    case Phase::Opening:
        if (!acted_) {
            acted_ = act(step, true);
            pause_ = 0;
        } else if (step.open.kind == TourAction::Kind::Tap && pause_ >= kOpenRetry && !(step.shown && step.shown())) {
            // The tap was taken by something in front of the button: tap again.
            act(step, true);
            pause_ = 0;
        }
        if (acted_ && step.shown && step.shown())
            phase_ = Phase::Shown;
        break;
    case Phase::Shown: {
        if (step.shown && !step.shown())
            break; // not counted while covered or gone a moment
        const bool settled = screenSeen_ < step.settle && screenSeen_ + dt >= step.settle;
        screenSeen_ += dt;
        if (settled && screenShown_)
            screenShown_(step);
        if (settled) // the frame as the player sees it: one warning line per finding
            framecheck::checkTourStep(step.name);
        if (screenSeen_ < step.look)
            break;
        if (step.close.kind == TourAction::Kind::Nothing) {
            beginTourStep(tourIndex_ + 1);
            break;
        }
        if (!act(step, false))
            break; // its close button is not there yet: tried again until the limit
        phase_ = Phase::Closing;
        sinceStep_ = 0;
        pause_ = 0;
        break;
    }
    case Phase::Closing:
        if (!step.closed || step.closed()) {
            beginTourStep(tourIndex_ + 1);
            break;
        }
        // A popup that came in front (an items-obtained popup) took the tap: tap again.
        if (pause_ >= kCloseRetry) {
            act(step, false);
            pause_ = 0;
        }
        break;
    }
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
    // A link not known alive (a stall the heartbeat has not judged yet) may be what the step
    // waits on: its time does not count toward the limit.
    const float counted = autoplay::linkKnownAlive() ? dt : 0;
    sinceStep_ += counted;
    pause_ += dt;
    const bool touring = step_ == Step::Tour;
    const double limit = touring ? tourSteps()[tourIndex_].limit : kStepLimit;
    if (sinceStep_ > limit) {
        if (!touring)
            missed_ = awaited(step_);
        else if (phase_ == Phase::Closing)
            missed_ = "closing of the " + tourSteps()[tourIndex_].screen;
        else
            missed_ = tourSteps()[tourIndex_].screen;
        engine::logError(kTag, "the ", missed_, " did not come within ", limit, " s; stopping here");
        step_ = Step::GaveUp;
        return;
    }
    if (engine::Director::getInstance()->isInTransition())
        return;
    // A shown guide step comes before the road's own step, whose clock waits meanwhile.
    if (touring && guide_->onFrame(dt)) {
        if (!guide_->missed().empty()) { // a guide step that did not move on ends the run
            missed_ = guide_->missed();
            step_ = Step::GaveUp;
            return;
        }
        sinceStep_ -= counted;
        return;
    }
    // A guided press took the road's screen away (a fight), now over: the step opens it again.
    if (touring && guide_->tookScreen()) {
        engine::logInfo(kTag, "opening the ", tourSteps()[tourIndex_].screen, " again after the guide's fight");
        beginTourStep(tourIndex_);
        return;
    }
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
        // In the game world it plays the tour once the main page has been seen for a while.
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
            for (size_t i = 0; i < tourSteps().size(); ++i)
                if (!tourSteps()[i].screenshot.empty())
                    engine::logInfo(kTag, tourPictureRow(i, tourSteps()[i]));
            beginTourStep(0);
        }
        break;
    case Step::Tour:
        onTour(dt);
        break;
    case Step::Done:
    case Step::GaveUp:
        break;
    }
}

} // namespace app
