/*
 * Runs the login screen as a chain of animations that ends in live controls. Once the scene's
 * transition has finished, the layout is loaded and the title plays; its end shows the chosen
 * server and starts the backdrop's timeline, whose end starts the last two timelines and wires the
 * controls. Only then is the login logic registered on the bus and told to begin with
 * "event_invidata". Flags keep the steps from running twice, and a missing title or timeline lets
 * the chain go on at once. The later methods open popups and change what the screen shows.
 */
#include "app/views/loginview/LoginScene.h"

#include "app/commonLib/GlobalEvent.h"
#include "app/components/component_layerManager.h"
#include "app/models/Data_Login.h"
#include "app/tools/AudioManager.h"
#include "app/views/loginview/LoginPopups.h"
#include "engine/animation/Armature.h"
#include "engine/animation/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/TextMetrics.h"

namespace app {

namespace {
constexpr const char* kTag = "loginview";
constexpr float kDesignHeight = 720;
constexpr float kAccountLabelPadding = 20;
constexpr float kAccountLabelHeight = 50;
constexpr float kStartButtonPressedScale = 1.1f;
constexpr float kAccountButtonZoom = 0.2f;

// Plays a layout's timeline once from frame 0 on `node`; `onFinish` runs at its frame event
// "Finish", or at once when the timeline is missing or has no such event, so that the screen
// never waits on art that is not there.
void playOnce(engine::Node* node, const char* timelineName, std::function<void()> onFinish) {
    engine::TimelinePtr timeline = node ? engine::LayoutLoader::getInstance()->createTimeline(timelineName) : nullptr;
    // Looked for before playing: a callback set for a Finish that the timeline lacks would never
    // run, and the chain of steps would stop there.
    bool hasFinish = false;
    if (timeline)
        for (const engine::FrameEvent& e : timeline->getEvents())
            hasFinish = hasFinish || e.text == "Finish";
    if (!timeline || !hasFinish) {
        if (!node)
            engine::logError(kTag, "no node to play ", timelineName, " on");
        else if (timeline)
            engine::logWarn(kTag, timelineName, " has no frame event Finish; going on without it");
        // A timeline without Finish is still played, but onFinish runs right after its start and
        // not at its end.
        if (timeline) {
            timeline->runOn(*node);
            timeline->gotoFrameAndPlay(0, false);
        }
        if (onFinish)
            onFinish();
        return;
    }
    // Set before playback starts, so that a Finish on an early frame is heard as well.
    if (onFinish)
        timeline->setFrameEventCallFunc([onFinish = std::move(onFinish)](const engine::FrameEvent& e) {
            if (e.text == "Finish")
                onFinish();
        });
    timeline->runOn(*node);
    timeline->gotoFrameAndPlay(0, false);
}

// An armature of an animation file put into `holder`, playing "Animation1".
engine::Armature* playArmature(engine::Node* holder, const char* file, const char* armature, int loop) {
    if (!holder) {
        engine::logError(kTag, "no node to hold the armature ", armature);
        return nullptr;
    }
    // The file's data has to be known to the manager before an armature can be created from it by
    // name.
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(file);
    engine::ArmaturePtr arm = engine::Armature::create(armature);
    holder->addChild(arm);
    arm->getAnimation()->play("Animation1", -1, loop);
    // The holder keeps the armature alive; the bare pointer is good only as long as it stays
    // there.
    return arm.get();
}
} // namespace

engine::Vec2 screenCentre() {
    auto* director = engine::Director::getInstance();
    engine::Size visible = director->getVisibleSize();
    // The visible area need not begin at (0, 0): with origin (0, 40) and size 1280 x 640 the
    // centre is (640, 360).
    return director->getVisibleOrigin() + engine::Vec2{visible.width / 2, visible.height / 2};
}

engine::Vec2 designAreaOrigin() {
    // The lower left corner of a 1280 x 720 area centred on the screen. A visible area of 1600 x
    // 720 from (0, 0) gives (800, 360) - (640, 360) = (160, 0); one narrower than 1280 gives a
    // negative x.
    return screenCentre() - engine::Vec2{1280.0f / 2, kDesignHeight / 2};
}

LoginScene::~LoginScene() = default;

void LoginScene::onCreate() {
    // findPopup asks for the component by this same name and finds no popup without it.
    bindComponent("layerManager");
    // Only made here; it is registered on the bus in registerEvent, after the opening animations.
    loginEvent_ = std::make_unique<login_event>(this);
}

void LoginScene::onViewEvent(engine::NodeEvent e) {
    // started_ keeps a second EnterTransitionFinish from laying a second screen over the first.
    if (e == engine::NodeEvent::EnterTransitionFinish && !started_) {
        started_ = true;
        openAnimationEffect();
    } else if (e == engine::NodeEvent::Cleanup) {
        releaselogic();
    }
}

void LoginScene::releaselogic() {
    // Cleanup can come while the title still plays, before registerEvent has run. The logic object
    // itself is not freed here.
    if (loginEvent_)
        loginEvent_->remove_event();
}

// ---------------------------------------------------------------- the scene start

void LoginScene::openAnimationEffect() {
    AudioManager::playMusic(AudioManager::music("login"));
    loadServerStateSheet();
    screen_ = engine::LayoutLoader::getInstance()->createNode(kLoginSceneLayout);
    if (!screen_) {
        engine::logError(kTag, "the login screen did not load; nothing to show");
        return;
    }
    screen_->setPosition(designAreaOrigin());
    addChildToLayer(LAYER_ID_UI, screen_);
    mainLayout_ = screen_->findByName("main_layout");
    if (!mainLayout_) {
        engine::logError(kTag, kLoginSceneLayout, " lacks main_layout");
        return;
    }
    // Only the height is stretched to the window: 800 high gives a vertical scale of 800 / 720,
    // about 1.11, while the width keeps its scale.
    mainLayout_->setScaleY(engine::Director::getInstance()->getWinSize().height / kDesignHeight);
    // The account parts may be missing: their pointers then stay null, and the setters that use
    // them test for it.
    accountNode_ = mainLayout_->findByName("accountNode");
    if (accountNode_) {
        accountText_ = accountNode_->findByNameAs<engine::ui::Text>("account");
        accountBack_ = accountNode_->findByNameAs<engine::ui::Widget>("Image_4");
        // The layout's own size is kept so that setCurrentShowAccount can go back to it after a
        // long account has widened the label.
        if (accountBack_)
            accountBackSize_ = accountBack_->getContentSize();
    }
    accountButton_ = mainLayout_->findByNameAs<engine::ui::Button>("loginass");

    // Nothing else happens until the title says "finish". A title that ends without saying it
    // (its file missing, say) ends the wait just the same.
    engine::Armature* title =
        playArmature(mainLayout_->findByName("login_title"), kLoginTitleAnimation, kLoginTitleArmature, 0);
    // Without an armature neither callback below could ever fire, so the next step is taken
    // directly.
    if (!title) {
        execute_uishow();
        return;
    }
    title->getAnimation()->setFrameEventCallFunc(
        [this](engine::Armature*, const std::string& name, int) { onTitleEvent(name); });
    title->getAnimation()->setMovementEventCallFunc(
        [this](engine::Armature*, engine::MovementEventType type, const std::string&) {
            if (type == engine::MovementEventType::COMPLETE)
                onTitleEvent("finish");
        });
}

void LoginScene::onTitleEvent(const std::string& name) {
    // A title that says "finish" and then completes reports its end twice; titleDone_ lets only
    // the first report through. Other frame events of the title are ignored.
    if (name != "finish" || titleDone_)
        return;
    titleDone_ = true;
    execute_uishow();
}

void LoginScene::execute_uishow() {
    // Filled in before the backdrop's timeline starts. When that timeline is missing or has no
    // Finish, onBackFinish runs inside the playOnce call below, so nothing may be left to prepare
    // after it.
    execute_UpdateChooseServer();
    playOnce(mainLayout_->findByName("layer_back"), kLoginBackTimeline, [this] { onBackFinish(); });
}

void LoginScene::onBackFinish() {
    // The callback runs for each Finish event the timeline sends, so a repeated one must not
    // restart the timelines below.
    if (backDone_)
        return;
    backDone_ = true;
    // This timeline and the next run side by side with no callback: nothing waits for them, and
    // the controls are wired while they still play.
    playOnce(mainLayout_->findByName("node_newServer"), kNewServerTimeline, nullptr);
    playOnce(mainLayout_->findByName("node_startButton"), kStartButtonTimeline, nullptr);
    registerEvent();
}

void LoginScene::registerEvent() {
    if (wired_ || !mainLayout_)
        return;
    wired_ = true;
    wireStartButton();
    wireServerRow();
    wireAccountButton();
    if (auto* versions = mainLayout_->findByNameAs<engine::ui::Text>("versions")) {
        versions->setString(Data_Login().CurrentVersion);
        versions->setVisible(true);
    } else {
        engine::logError(kTag, kLoginSceneLayout, " lacks the version text versions");
    }
    // Must come before the dispatch, or the logic would not yet be listening for the event. The
    // controls are wired by now, so whatever the logic changes on the screen finds them ready.
    loginEvent_->register_event();
    dispatchGlobaleEvent(kLoginModule, "event_invidata");
}

void LoginScene::wireStartButton() {
    engine::Node* start = mainLayout_->findByName("node_startButton");
    auto* button = start ? start->findByNameAs<engine::ui::Widget>("Panel_loginbutton") : nullptr;
    if (!button) {
        engine::logError(kTag, kLoginSceneLayout, " lacks node_startButton/Panel_loginbutton");
        return;
    }
    // Decoration only: a missing effectnode is logged, and the button is wired all the same.
    playArmature(button->findByName("effectnode"), kStartEffectAnimation, kStartEffectArmature, -1);
    button->setTouchEnabled(true);
    button->addTouchEventListener([](engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type) {
        using T = engine::ui::Widget::TouchEventType;
        if (type == T::BEGAN) {
            sender->setScale(kStartButtonPressedScale);
        } else if (type == T::ENDED) {
            sender->setScale(1);
            dispatchGlobaleEvent(kLoginModule, "event_start");
            AudioManager::playButton();
        }
    });
}

void LoginScene::wireServerRow() {
    engine::Node* row = mainLayout_->findByName("node_newServer");
    auto* list = row ? row->findByNameAs<engine::ui::Widget>("newserverlist") : nullptr;
    if (!list) {
        engine::logError(kTag, kLoginSceneLayout, " lacks node_newServer/newserverlist");
        return;
    }
    list->setTouchEnabled(true);
    // Unlike the start and account buttons, this one opens its popup directly on the scene and
    // fires no event of its own.
    list->addClickEventListener([this](engine::ui::Widget*) {
        execute_ServerShow();
        AudioManager::playButton();
    });
}

void LoginScene::wireAccountButton() {
    if (!accountButton_) {
        engine::logError(kTag, kLoginSceneLayout, " lacks the account button loginass");
        return;
    }
    accountButton_->setPressedActionEnabled(true);
    accountButton_->setZoomScale(kAccountButtonZoom);
    accountButton_->addClickEventListener([](engine::ui::Widget*) {
        dispatchGlobaleEvent(kLoginModule, "event_createloginview");
        AudioManager::playButton();
    });
}

// ---------------------------------------------------------------- popups

namespace {
template <typename Popup> std::shared_ptr<Popup> openPopup(LoginScene& scene) {
    auto popup = std::make_shared<Popup>();
    // The popup's origin goes to the screen's centre because its layout root is already shifted by
    // half the design area. Each call makes a new popup without looking for one that is open.
    popup->setPosition(screenCentre());
    scene.addChildToLayer(LAYER_ID_POPUP, popup);
    return popup;
}
} // namespace

void LoginScene::execute_ServerShow() {
    openPopup<UI_serverList>(*this);
}

std::shared_ptr<engine::Node> LoginScene::execute_LoginAccountShow() {
    return openPopup<UI_LoginAccount>(*this);
}

std::shared_ptr<engine::Node> LoginScene::execute_RegisterShow() {
    return openPopup<UI_Register>(*this);
}

// ---------------------------------------------------------------- what the screen shows

void LoginScene::execute_UpdateChooseServer() {
    engine::Node* row = mainLayout_ ? mainLayout_->findByName("Panel_choose_1_3") : nullptr;
    if (!row) {
        engine::logError(kTag, kLoginSceneLayout, " lacks node_newServer/newserverlist/Panel_choose_1_3");
        return;
    }
    // Null when the chosen server is not in the list; the row then keeps what it showed before.
    const ServerEntry* entry = Data_Login().getChooseServerDescribe();
    if (!entry) {
        engine::logError(kTag, "the chosen server ", Data_Login().chooseserver, " is not in the server list");
        return;
    }
    if (auto* name = row->findByNameAs<engine::ui::Text>("bf_name_2")) {
        name->setString(entry->name);
        // A state with no colour of its own leaves the name in the colour it had.
        if (const engine::Color4B* colour = model_Login::getServerStateColour(entry->state))
            name->setTextColor(*colour);
    }
    if (auto* state = row->findByNameAs<engine::ui::ImageView>("bf_state_2"))
        showServerState(*state, entry->state);
}

void LoginScene::setCurrentShowAccount(const std::string& account, bool visible) {
    if (accountText_)
        accountText_->setString(account);
    if (accountNode_)
        accountNode_->setVisible(visible);
    if (!accountBack_ || !accountText_)
        return;
    // Measured after setString above, so this is the width of the new text.
    const float width = accountText_->getTextSize().width;
    // Both limits must be passed. The first counts bytes, not characters: six Chinese characters
    // in UTF-8 make 18. If a text 300 wide passes both, the background becomes 320 x 50; otherwise
    // it returns to the layout's size.
    if (account.size() > kAccountLabelLongBytes && width > kAccountLabelWideWidth)
        accountBack_->setContentSize({width + kAccountLabelPadding, kAccountLabelHeight});
    else
        accountBack_->setContentSize(accountBackSize_);
}

void LoginScene::setAccountButton(const std::string& title, bool visible) {
    if (!accountButton_)
        return;
    accountButton_->setTitleText(title);
    accountButton_->setVisible(visible);
}

// ---------------------------------------------------------------- driving it

engine::Node* LoginScene::findPopup(std::string_view viewName) const {
    auto* layers = getComponentAs<component_layerManager>("layerManager");
    // Null stands both for a missing layer manager and for a popup that is not open. The name is
    // the one given to LoginPopupBase, such as "UI_Register".
    return layers ? layers->getChildFromLayerWithName(LAYER_ID_POPUP, viewName) : nullptr;
}

bool LoginScene::fillField(std::string_view viewName, std::string_view inputName, const std::string& text) {
    // The cast gives null for no popup and for a node of another kind, so these cases and a
    // missing field all end in false. With "UI_LoginAccount" and "input_1" the text goes into the
    // account field.
    auto* popup = dynamic_cast<LoginPopupBase*>(findPopup(viewName));
    engine::ui::TextField* field = popup ? popup->field(inputName) : nullptr;
    if (!field)
        return false;
    field->setString(text);
    return true;
}

} // namespace app
