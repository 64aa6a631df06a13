#include "app/components/AutoPlay.h"

#include <random>

#include "app/MyApp.h"
#include "app/views/GameWorldScene.h"
#include "app/views/InitHeroScene.h"
#include "app/views/LoadScene.h"
#include "app/views/inithero/UI_InviHero.h"
#include "app/views/inithero/event_inithero.h"
#include "app/views/loginview/LoginScene.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/TouchTesting.h"

namespace app {

namespace {
constexpr const char* kTag = "autoplay";
constexpr double kPause = 0.8;      // between two actions, so that each screen can be seen
constexpr double kStepLimit = 30.0; // the longest a step waits for its screen

const char* stepName(AutoPlay::Step s) {
    switch (s) {
    case AutoPlay::Step::Login:
        return "login scene";
    case AutoPlay::Step::Register:
        return "register popup";
    case AutoPlay::Step::Submit:
        return "registration";
    case AutoPlay::Step::Start:
        return "start";
    case AutoPlay::Step::RoleCreation:
        return "role creation";
    case AutoPlay::Step::Loading:
        return "loading";
    case AutoPlay::Step::Done:
        return "game world";
    case AutoPlay::Step::GaveUp:
        return "given up";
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
    engine::logInfo(kTag, "playing the road as \"", account_, "\"");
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
    engine::logInfo(kTag, "step: ", stepName(next));
}

void AutoPlay::onFrame(float dt) {
    if (step_ == Step::Done || step_ == Step::GaveUp)
        return;
    sinceStep_ += dt;
    pause_ += dt;
    if (sinceStep_ > kStepLimit) {
        engine::logWarn(kTag, "the ", stepName(step_), " did not come within ", kStepLimit, " s; stopping here");
        step_ = Step::GaveUp;
        return;
    }
    if (pause_ < kPause || engine::Director::getInstance()->isInTransition())
        return;

    auto* login = currentScene<LoginScene>();
    switch (step_) {
    case Step::Login:
        if (!login || !login->isWired())
            return;
        if (engine::tapNodeByName("button_exit")) { // the notice board
            pause_ = 0;
            return;
        }
        if (LoginScene::pressButton("loginass"))
            advance(Step::Register);
        break;
    case Step::Register:
        if (login && login->findPopup("UI_LoginAccount") && LoginScene::pressButton("button_register"))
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
            acted_ = LoginScene::pressButton("button_login");
            pause_ = 0;
        } else if (!login->findPopup("UI_Register")) {
            advance(Step::Start);
        }
        break;
    case Step::Start:
        if (login && LoginScene::pressButton("Panel_loginbutton"))
            advance(Step::RoleCreation);
        break;
    case Step::RoleCreation: {
        if (currentScene<LoadScene>() || currentScene<GameWorldScene>()) { // a known role
            advance(Step::Loading);
            return;
        }
        auto* scene = currentScene<InitHeroScene>();
        UI_InviHero* screen = scene && scene->getLogic() ? scene->getLogic()->inviHeroUI() : nullptr;
        if (!screen || screen->nameText().empty() || acted_)
            return;
        if (engine::Node* ok = screen->layoutNode("ok")) {
            engine::logInfo(kTag, "creating the role \"", screen->nameText(), "\"");
            engine::injectTouch(engine::worldCenterOf(*ok));
            acted_ = true;
            advance(Step::Loading);
        }
        break;
    }
    case Step::Loading:
        if (currentScene<GameWorldScene>()) {
            advance(Step::Done);
            engine::logInfo(kTag, "in the game world");
        }
        break;
    case Step::Done:
    case Step::GaveUp:
        break;
    }
}

} // namespace app
