/*
 * Runs role creation from global events: each listener hands its event name to handle, which calls
 * the matching step. Opening builds the screen and gets a first name, a choice changes
 * chooseTemple and the mark together, and confirming checks the name, takes one touch-lock hold
 * and sends the request. Two reply timers and a per-frame connection watch run on scene_, which
 * must still exist when this object is destroyed. connectionLost reads a nonzero createTimeout_ as
 * the sign that a hold has to be given back.
 */
#include "app/views/inithero/event_inithero.h"

#include "app/MyApp.h"
#include "app/commonLib/GlobalTouchControl.h"
#include "app/components/component_layerManager.h"
#include "app/net/LoginFlow.h"
#include "app/net/LoginMsgs.h"
#include "app/net/SendArgs.h"
#include "app/net/SocketTcp.h"
#include "app/public/heroConfig.h"
#include "app/public/msg_c2s.h"
#include "app/views/UI_Manager.h"
#include "app/views/ViewBase.h"
#include "app/views/inithero/UI_InviHero.h"
#include "engine/base/Log.h"
#include "engine/ui/TextMetrics.h"

namespace app {

namespace {
using GTC = GlobalTouchControl;
constexpr const char* kTag = "inithero";
constexpr int kGameServerState = 3; // ConnectState of a connection to the game server
// What opening the screen takes off the counted lock: the holds of the login dials.
constexpr int kOpeningHoldsOff = 10;
} // namespace

// The constructor only fills the list; no event is heard until register_event is called.
event_inithero::event_inithero(ViewBase* scene) : scene_(scene) {
    for (const char* name : {"create", "choosehero", "queding", "random_name", "updatename"})
        registerConfig_.push_back({kInitHeroModule, name, 1});
    // The create-role reply's refusal: it ends the create request's time-out.
    registerConfig_.push_back({kInitHeroModule, "create_fail", 1});
    // From the role data on, the screen stands on the game connection: watched from the first
    // frame, so that a loss during the entrance fade counts too.
    sawGameConnection_ = hasGameTcp() && gameTcp().ConnectState == kGameServerState;
    if (scene_)
        connectionWatch_ = scene_->scheduleUpdate([this](float) { watchConnection(); });
}

// Listeners and timers hold this in their callbacks, so they must be gone before the members are.
event_inithero::~event_inithero() {
    register_event_close();
    stopTimeout(createTimeout_);
    stopTimeout(namesTimeout_);
    stopTimeout(connectionWatch_);
}

void event_inithero::addExecuteEvent(std::vector<Entry> entries) {
    registerConfig_.insert(registerConfig_.begin(), entries.begin(), entries.end());
}

// Closing first keeps a repeated call from leaving two listeners for one entry.
void event_inithero::register_event() {
    register_event_close();
    for (const Entry& entry : registerConfig_) {
        // The callback keeps its own copy of the name, because it runs long after the loop has
        // ended.
        const std::string name = entry.eventName;
        eventlisen_.add(
            createGlobaleEventName(entry.modelName, name),
            createGlobalEventListener(
                entry.modelName, name, [this, name](engine::EventCustom& e) { handle(name, e); }, entry.fixedPriority));
    }
}

void event_inithero::register_event_close() {
    eventlisen_.removeAll();
}

// Only the event name decides here, not the module. An entry from addExecuteEvent with another
// name gets a listener, but its event falls through without effect.
void event_inithero::handle(const std::string& name, engine::EventCustom& event) {
    const Value& payload = usedata(event);
    if (name == "create")
        register_event_create();
    else if (name == "choosehero")
        register_event_choosehero(payload);
    else if (name == "queding")
        register_event_queding(payload);
    else if (name == "random_name")
        register_event_random_name();
    else if (name == "updatename")
        register_event_updatename(payload);
    else if (name == "create_fail")
        register_event_create_fail();
}

// ---------------------------------------------------------------- opening

void event_inithero::register_event_create() {
    // The screen answers from the next frame on: the timed lock ends and the login dials' holds go.
    GLOBAL_TOUCH_CONTROL().TounchContrlScheduler(0);
    GLOBAL_TOUCH_CONTROL().TounchContrlScheduler(-kOpeningHoldsOff, GTC::CONTROL_TYPE_FOREVER);
    if (hasGameTcp())
        gameTcp().CloseMsgTimeOutCheck();

    // A repeated create event replaces the screen; the old one has to leave the layer before its
    // pointer is overwritten.
    if (inviHeroUI_)
        inviHeroUI_->removeFromParent();
    inviHeroUI_ = std::make_shared<UI_InviHero>();
    inviHeroUI_->registerEvent();
    inviHeroUI_->InviHeroList();
    if (scene_)
        scene_->addChildToLayer(LAYER_ID_UI, inviHeroUI_);

    const std::vector<int>& heroes = heroShowInitialize();
    if (heroes.empty())
        engine::logError(kTag, "the starting-hero list is empty; no hero can be chosen");
    // This is the hero InviHeroList has just marked, since both take the front of the same list.
    // The two must agree, because the create request sends chooseTemple and not the screen's own
    // choice.
    chooseTemple = heroes.empty() ? 0 : heroes.front();
    register_event_random_name();
}

// ---------------------------------------------------------------- choosing a hero

void event_inithero::register_event_choosehero(const Value& payload) {
    const int id = int(payload.get(1).asInt());
    // A click on the hero already chosen ends here, before any lookup.
    if (id == chooseTemple)
        return;
    if (!inviHeroUI_ || !inviHeroUI_->itemOf(id)) {
        engine::logWarn(kTag, "hero ", id, " chosen, which the screen does not offer; ignored");
        return;
    }
    chooseTemple = id;
    inviHeroUI_->updata_choose(id);
}

// ---------------------------------------------------------------- random names

void event_inithero::register_event_random_name() {
    // Names are used up before the server is asked again. With ten names in a reply, the first is
    // shown at once, the next nine presses take the rest, and the press after those sends a new
    // request.
    if (!nameList.empty()) {
        showNextName();
        return;
    }
    msgwire::sendRequest(MSG_C2MS_ROLE_GET_RANDOM_NAME, msgwire::IntRequest{kRandomNameCount});
    startTimeout(namesTimeout_, &event_inithero::namesTimedOut);
}

void event_inithero::register_event_updatename(const Value& payload) {
    stopTimeout(namesTimeout_);
    const Value names = payload.get(1);
    // A reply replaces the stored names instead of adding to them. Entries that are not text are
    // skipped, so the list can end up shorter than the reply, or empty.
    nameList.clear();
    for (size_t i = 1; i <= names.length(); ++i) {
        const Value name = names.get(double(i));
        if (name.isText())
            nameList.push_back(name.asText());
    }
    showNextName();
}

void event_inithero::showNextName() {
    if (nameList.empty())
        return; // the field keeps its text; the next press asks again
    if (inviHeroUI_)
        inviHeroUI_->updata_name(nameList.front());
    nameList.pop_front();
}

// ---------------------------------------------------------------- confirming

void event_inithero::register_event_queding(const Value& payload) {
    const std::string name = payload.get(1).asText("");
    if (name.empty()) {
        UIManager_CreatePrompt_Bar(kEmptyRoleNameText);
        return;
    }
    // The limit is a drawn width and not a count of characters. If each glyph measures 20, five
    // give 100 and pass, while six give 120 and are refused, because the limit itself is already
    // too wide.
    if (engine::ui::measureTextWidth(name, kRoleNameFont, kRoleNameFontSize) >= kRoleNameMaxWidth) {
        UIManager_CreatePrompt_Bar(kRoleNameTooLongText);
        return;
    }
    InviHeroName() = name;
    // This hold has to be given back exactly once when the request fails: by the reply handler, by
    // createTimedOut or by connectionLost.
    GLOBAL_TOUCH_CONTROL().TounchContrlScheduler(1, GTC::CONTROL_TYPE_FOREVER);
    msgwire::sendRequest(MSG_C2MS_ROLE_CREATE_ROLE, msgwire::C2MS_CreateRole{chooseTemple, name});
    startTimeout(createTimeout_, &event_inithero::createTimedOut);
}

void event_inithero::register_event_create_fail() {
    // The reply handler has given the hold back and shown the code's text.
    stopTimeout(createTimeout_);
}

// ---------------------------------------------------------------- waits that end

void event_inithero::startTimeout(engine::SchedulerHandle& handle, void (event_inithero::*onTimeout)()) {
    // Starting again drops the earlier timer, so a second request gets the full waiting time and
    // the handle stands for one timer only.
    stopTimeout(handle);
    if (!scene_)
        return;
    // The callback keeps a reference to the handle, so the handle must be a member that lives as
    // long as the timer, as createTimeout_ and namesTimeout_ do.
    handle = scene_->scheduleOnce(
        [this, &handle, onTimeout](float) {
            // The timer has fired and is no longer pending; clearing the handle first lets the
            // isWaiting queries answer correctly while onTimeout runs.
            handle = 0;
            if (isCurrentScene())
                (this->*onTimeout)();
        },
        float(kInitHeroReplyTimeout));
}

void event_inithero::stopTimeout(engine::SchedulerHandle& handle) {
    if (handle && scene_)
        scene_->unschedule(handle);
    handle = 0;
}

// The hold taken when the name was confirmed goes back here, so the player can try again.
void event_inithero::createTimedOut() {
    engine::logWarn(kTag, "no create-role reply within ", kInitHeroReplyTimeout, " s");
    GLOBAL_TOUCH_CONTROL().TounchContrlScheduler(-1, GTC::CONTROL_TYPE_FOREVER);
    UIManager_CreatePrompt_Bar(kCreateRoleTimeoutText);
}

void event_inithero::namesTimedOut() {
    engine::logWarn(kTag, "no random-name reply within ", kInitHeroReplyTimeout, " s");
    UIManager_CreatePrompt_Bar(kRandomNameTimeoutText);
}

bool event_inithero::isCurrentScene() const {
    return APP && scene_ && APP->getCurScene() == scene_;
}

// Only a connection that was seen in the game-server state can be lost. Without that, a connection
// still being made would send the player back to the login scene.
void event_inithero::watchConnection() {
    if (!hasGameTcp())
        return;
    if (gameTcp().ConnectState == kGameServerState) {
        sawGameConnection_ = true;
        return;
    }
    if (sawGameConnection_ && isCurrentScene())
        connectionLost();
}

void event_inithero::connectionLost() {
    engine::logWarn(kTag, "the game connection was lost during role creation: back to the login scene");
    // Clearing the flag and ending the watch keep the next frames from reporting the same loss
    // again.
    sawGameConnection_ = false;
    if (scene_ && connectionWatch_)
        scene_->unschedule(connectionWatch_);
    connectionWatch_ = 0;
    stopTimeout(namesTimeout_);
    // A running create timer means its request is unanswered and its hold still counts. Without
    // one there is nothing to give back, and the -1 would take off a hold set elsewhere.
    if (createTimeout_) {
        stopTimeout(createTimeout_);
        GLOBAL_TOUCH_CONTROL().TounchContrlScheduler(-1, GTC::CONTROL_TYPE_FOREVER);
    }
    UIManager_CreatePrompt_Bar(kConnectionLostText);
    APP->toScene(SCENE_ID_LOGIN);
}

} // namespace app
