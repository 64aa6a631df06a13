/*
 * Turns server pushes, global events and the layers' own events into changes of two slots, one for
 * the guild layer and one for the city-war layer. A layer is built, put in its slot, given an
 * event listener and tracked, and is then shown and its data requested. The tracker empties the
 * slot when the view leaves its scene by itself; a deliberate removal empties the slot and forgets
 * the tracker before detaching the view. Events from layers come back through one handler that
 * checks the sender against both slots.
 */
#include "app/views/gameWorld/guild/guildSystem.h"

#include "app/MyApp.h"
#include "app/commonLib/GLOBAL_COMMON_ACTION.h"
#include "app/commonLib/LayoutFunctions.h"
#include "app/commonLib/resReleaseLogicByFile.h"
#include "app/components/component_layerManager.h"
#include "app/models/player/model_user.h"
#include "app/net/GuildRequests.h"
#include "app/net/SocketTcp.h"
#include "app/public/info_code.h"
#include "app/public/msg_c2s.h"
#include "app/public/msg_s2c.h"
#include "app/views/UI_Manager.h"
#include "app/views/ViewBase.h"
#include "app/views/gameWorld/guild/controler_no_guild_main_layer.h"
#include "app/views/gameWorld/guild/guild_battle/controler_guild_battle_main_layer.h"
#include "app/views/gameWorld/guild/guild_battle/controler_guild_battle_map_layer.h"
#include "app/views/gameWorld/guild/guild_battle/guildBattleSystemModel.h"
#include "app/views/gameWorld/guild/owner_guild/controler_owner_guild_main_layer.h"
#include "app/views/gameWorld/mainPage/MainPageWidgets.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/texture/SpriteFrameCache.h"

namespace app {

namespace {

constexpr const char* kTag = "guildSystem";

// Returned by reference so that resetInstance can empty the same slot that sharedInstance fills;
// the static is made on first use.
std::shared_ptr<guildSystem>& instanceSlot() {
    static std::shared_ptr<guildSystem> instance;
    return instance;
}

// An empty GUID text counts as no guild, as NULL_GUID does.
bool inGuild() {
    return MAIN_PLAYER().getGuild().isInGuild();
}

// Loads the widget sheet before the layout is created. A missing layout gives null, and the
// callers return before filling their slot, so a later attempt can try again.
template <typename Layer> std::shared_ptr<GuildLayer> buildLayer(const char* layout) {
    GLOBAL_SPRITE_FRAMES_CACHE()->addSpriteFramesWithFile(kGuildWidgetSheet);
    engine::NodePtr root = createViewWithLayout(layout);
    if (!root) {
        engine::logError(kTag, "the guild layout ", layout, " is missing: the layer does not open");
        return nullptr;
    }
    return std::make_shared<Layer>(root);
}

// Without a scene the view gets no parent, yet the pop-out is still started on it and the layer
// stays alive through its slot.
void popOut(ViewBase* scene, const std::shared_ptr<GuildLayer>& layer) {
    if (scene)
        scene->addChildToLayer(LAYER_ID_POPUP, layer->viewPtr(), 0);
    else
        engine::logError(kTag, "no current scene: the guild layer is made but shown nowhere");
    GLOBAL_COMMON_ACTION().popupOut({layer->getView(), nullptr, {}});
}

// MSG_C2MS_MAPWAR_GET_MAP_INFO, a request without fields.
void sendCityWarMapRequest() {
    gameTcp().SendMessage(MSG_C2MS_MAPWAR_GET_MAP_INFO);
}

// Gives the whole payload table, so callers still take "msgData" out of it. The static empty value
// stands in for a payload that is no table, because a reference to a local would not outlive the
// call.
const Value& msgDataOf(engine::EventCustom& e) {
    static const Value none;
    const Value& payload = usedata(e);
    return payload.isTable() ? payload : none;
}

} // namespace

guildSystem::guildSystem() : ScreenSystem("guildSystem", {{"mainpage_popup_buttons2", "juntuan_touched"}}) {}

// The instance sits in a static slot and may be destroyed at process exit, so the listeners are
// taken off only while peek() still finds a director.
guildSystem::~guildSystem() {
    if (engine::Director::peek())
        listeners_.removeAll();
}

guildSystem* guildSystem::getInstance() {
    return sharedInstance().get();
}

std::shared_ptr<guildSystem> guildSystem::sharedInstance() {
    // The slot is filled before the model loads and the listeners are set: a call back into
    // sharedInstance during those steps finds this instance instead of making a second one.
    if (!instanceSlot()) {
        instanceSlot() = std::make_shared<guildSystem>();
        guildBattleSystemModelInstance(); // the city-war model loads with the guild system
        instanceSlot()->listen(nullptr);
        instanceSlot()->listenAll();
    }
    return instanceSlot();
}

void guildSystem::resetInstance() {
    instanceSlot().reset();
}

const std::vector<std::string>& guildSystem::releasedResources() {
    static const std::vector<std::string> none;
    return none;
}

// The callbacks hold a bare `this`, which is why the listeners are a member and are removed in the
// destructor.
void guildSystem::listenAll() {
    auto on = [](std::string module, std::string event, GlobalEventCallback cb) {
        return mainpage::on(std::move(module), std::move(event), std::move(cb));
    };
    listeners_ = createGlobalEventListenerWithConfig({
        on("net", std::to_string(MSG_MS2C_GUILD_CREATE),
           [this](engine::EventCustom& e) {
               if (msgDataOf(e).get("msgData").get("result").asInt(-1) == eGUILD_CreateSuccess)
                   rebuildGuildUI();
           }),
        on("net", std::to_string(MSG_MS2C_ROLE_UPDATA_GUILDID),
           [this](engine::EventCustom& e) { onGuildId(msgDataOf(e).get("msgData")); }),
        on("control_JuntuanSystem", "initialize", [this](engine::EventCustom&) { setVisibleForBattleLayer(false); }),
        on("control_JuntuanSystem", "battle_over", [this](engine::EventCustom&) { setVisibleForBattleLayer(true); }),
        on("control_JuntuanSystem", "exitClicked", [this](engine::EventCustom&) { setVisibleForBattleLayer(true); }),
        on("guildSystem", "openBattle", [this](engine::EventCustom&) { openBattleFromOutside(); }),
        on("guildSystem", "watchBattle", [this](engine::EventCustom&) { setVisibleForBattleLayer(false); }),
        // A logout ends the city war with its game world, whatever still holds that scene.
        on("gameCtrl", "logout", [this](engine::EventCustom&) { dropBattleLayer(); }),
    });
}

// ---------------------------------------------------------------- the guild layer

void guildSystem::onOpen(const std::string&, const std::string&, const Value&) {
    ViewBase* current = APP ? APP->getCurScene() : nullptr;
    // Held weakly, so remembering the scene does not keep it alive after the game has left it.
    scene_ = current ? current->weak_from_this() : std::weak_ptr<engine::Node>();
    openGuildUI();
}

// A scene that still exists but is no longer running counts as gone, so nothing is added to a
// scene that is off screen.
ViewBase* guildSystem::rememberedScene() const {
    engine::NodePtr scene = scene_.lock();
    return scene && scene->isRunning() ? dynamic_cast<ViewBase*>(scene.get()) : nullptr;
}

void guildSystem::openGuildUI() {
    if (guild_)
        return;
    // Read once, so that the layer built here and the request sent below belong to the same case.
    const bool member = inGuild();
    std::shared_ptr<GuildLayer> layer = member ? buildLayer<controler_owner_guild_main_layer>(kOwnerGuildLayout)
                                               : buildLayer<controler_no_guild_main_layer>(kNoGuildLayout);
    if (!layer)
        return;
    guild_ = layer;
    layer->addEventListener(
        [this](GuildLayer* sender, const std::string& event, const Value&) { onLayerEvent(sender, event); });
    guildOpen_.track(layer->getView(), [this] { guild_.reset(); });
    // Sent only after the layer exists, since the layer fills itself from the reply's event.
    if (member)
        sendGuildGetInfo();
    else
        sendGetGuildList();
    ViewBase* remembered = rememberedScene();
    popOut(remembered ? remembered : (APP ? APP->getCurScene() : nullptr), layer);
}

// Also opens a guild layer when none was open, because dropping an empty slot does nothing. Which
// of the two layers appears depends on inGuild() at this moment, not on the message that led here.
void guildSystem::rebuildGuildUI() {
    dropGuildLayer();
    openGuildUI();
}

void guildSystem::dropGuildLayer() {
    if (!guild_)
        return;
    // The slot is emptied first, and the local pointer keeps the layer alive until its view is
    // detached. Forgetting the tracker before the removal keeps its callback from running for a
    // closing made on purpose.
    std::shared_ptr<GuildLayer> closing = std::move(guild_);
    guildOpen_.forget();
    if (engine::Node* v = closing->getView())
        v->removeFromParent();
}

void guildSystem::closeGuildUI() {
    if (!guild_)
        return;
    dropGuildLayer();
    release_res(releasedResources());
}

void guildSystem::setVisibleForGuildLayer(bool visible) {
    if (guild_ && guild_->getView())
        guild_->getView()->setVisible(visible);
}

// A push without a "guid" reads as empty text and is handled like NULL_GUID. The guild layer then
// goes at once, while the city-war layer goes after its pop-back.
void guildSystem::onGuildId(const Value& msgData) {
    const std::string guid = msgData.get("guid").asText("");
    if (!guid.empty() && guid != NULL_GUID) {
        rebuildGuildUI();
        return;
    }
    closeGuildUI();
    closeBattleUI();
}

void guildSystem::onLayerEvent(GuildLayer* sender, const std::string& event) {
    // The sender is compared with the slots because a replaced layer may still report: its "exit"
    // must not close the layer that took its place.
    const bool fromGuild = guild_ && sender == guild_.get();
    const bool fromBattle = battle_ && sender == battle_.get();
    if (event == "exit" && fromGuild)
        closeGuildUI();
    else if (event == "exit" && fromBattle)
        closeBattleUI();
    else if (event == "btn_battleTouched" && fromGuild)
        switchToBattle();
    else
        engine::logInfo(kTag, "event ", event, " of a guild layer that is no longer held: ignored");
}

// ---------------------------------------------------------------- the city war

void guildSystem::switchToBattle() {
    // The slot stays filled during a pop-back, so a request to switch that comes in that time does
    // nothing and leaves the guild layer as it is.
    if (battle_)
        return;
    if (guild_) {
        dropGuildLayer();
        release_res(releasedResources());
    }
    // The city-war layouts name frames of the city-war sheet: loaded before them.
    GLOBAL_SPRITE_FRAMES_CACHE()->addSpriteFramesWithFile(kGuildBattleSheet);
    GLOBAL_SPRITE_FRAMES_CACHE()->addSpriteFramesWithFile(kGuildBattlePosSheet);
    std::shared_ptr<GuildLayer> layer = buildLayer<controler_guild_battle_main_layer>(kGuildBattleLayout);
    if (!layer)
        return;
    battle_ = layer;
    battleClosing_ = false;
    layer->addEventListener(
        [this](GuildLayer* sender, const std::string& event, const Value&) { onLayerEvent(sender, event); });
    // The flag is cleared together with the slot, since the layer can leave its scene while its
    // pop-back is still running.
    battleOpen_.track(layer->getView(), [this] {
        battle_.reset();
        battleClosing_ = false;
    });
    popOut(APP ? APP->getCurScene() : nullptr, layer);
    sendCityWarMapRequest();
}

// Removes the layer without a pop-back. If one is already running, its callback later finds the
// slot empty or refilled and does nothing.
void guildSystem::dropBattleLayer() {
    if (!battle_)
        return;
    std::shared_ptr<GuildLayer> closing = std::move(battle_);
    battleClosing_ = false;
    battleOpen_.forget();
    if (engine::Node* v = closing->getView())
        v->removeFromParent();
}

void guildSystem::openBattleFromOutside() {
    if (!inGuild()) {
        UIManager::CreateSamplePrompt(kNoGuildToastJoinFirst);
        return;
    }
    // This way in does not pass through openGuildUI, which otherwise asks for a member's guild
    // info, so the request is made here.
    sendGuildGetInfo();
    switchToBattle();
}

void guildSystem::setVisibleForBattleLayer(bool visible) {
    if (battle_ && battle_->getView())
        battle_->getView()->setVisible(visible);
}

void guildSystem::closeBattleUI() {
    if (!battle_ || battleClosing_)
        return;
    // Set before the animation starts, so that further calls return above until the layer is gone.
    battleClosing_ = true;
    // Captured weakly so that the pending callback does not prolong the layer's life.
    std::weak_ptr<GuildLayer> closing = battle_;
    GLOBAL_COMMON_ACTION().popupBack({battle_->getView(), nullptr, [this, closing] {
                                          std::shared_ptr<GuildLayer> layer = closing.lock();
                                          // Example: the pop-back of layer A is running, a logout
                                          // empties the slot and layer B is opened. A's callback
                                          // then finds A expired or different from B, and leaves B
                                          // and its flag alone.
                                          if (!layer || layer != battle_)
                                              return;
                                          battle_.reset();
                                          battleClosing_ = false;
                                          battleOpen_.forget();
                                          if (engine::Node* v = layer->getView())
                                              v->removeFromParent();
                                          release_res(releasedResources());
                                      }});
}

} // namespace app
