#pragma once
// The guild system (`guildSystem`, guildSystemInstance()): the one owner of the guild screens. Made
// with the game world's screen systems, it lives for the process with its listeners.
//
// Two slots: the guild slot holds the no-guild layer (a player whose guild GUID is NULL_GUID, or
// empty) or the own-guild layer; the city-war slot holds the city-war layer, also while its
// pop-back runs. The guild button remembers the scene and opens the guild layer (nothing while one
// is open), built before its request goes out (the guild list, or the guild info). A successful
// creation or a guild-id push naming a guild rebuilds the guild layer; a push of NULL_GUID closes
// both. The own-guild layer's "btn_battleTouched" and ("guildSystem", "openBattle") switch to the
// city war; the guild-war battle's events hide and show the city-war layer. `closeGuildUI` removes
// at once, `closeBattleUI` after the pop-back (one removal, however often it is asked). A layer
// that leaves its scene some other way (a logout) empties its slot by itself.
//
// The resource list the closings release is empty: the guild sheet, loaded when a layer is built,
// stays.
#include <memory>
#include <string>
#include <vector>

#include "app/commonLib/GlobalEvent.h"
#include "app/views/base/OpenScreen.h"
#include "app/views/gameWorld/GameWorldRegistry.h"

namespace app {

class ViewBase;
class GuildLayer;

inline constexpr const char* kNoGuildToastJoinFirst = "請先加入軍團";

// The guild screens' model: nothing in it yet.
class guildSystemModel {};

class guildSystem : public ScreenSystem {
public:
    guildSystem();
    // Only the process reset ends the instance: its listeners go with it.
    ~guildSystem() override;
    static guildSystem* getInstance();
    static std::shared_ptr<guildSystem> sharedInstance();
    static void resetInstance();

    void closeGuildUI();
    void closeBattleUI();
    void setVisibleForBattleLayer(bool visible);
    void setVisibleForGuildLayer(bool visible);
    guildSystemModel& getModel() { return model_; }

    GuildLayer* guildLayer() const { return guild_.get(); }
    GuildLayer* battleLayer() const { return battle_.get(); }
    bool battleClosing() const { return battleClosing_; }
    // The scene of the guild button's last press while it lives (null after it has gone, as at a
    // logout: the current scene takes its place then).
    ViewBase* rememberedScene() const;
    static const std::vector<std::string>& releasedResources();

protected:
    void onOpen(const std::string& module, const std::string& event, const Value& payload) override;

private:
    void listenAll();
    void openGuildUI();
    void rebuildGuildUI();
    void switchToBattle();
    void openBattleFromOutside();
    void onGuildId(const Value& msgData);
    void onLayerEvent(GuildLayer* sender, const std::string& event);
    void dropGuildLayer();
    void dropBattleLayer();

    std::weak_ptr<engine::Node> scene_;
    std::shared_ptr<GuildLayer> guild_, battle_;
    bool battleClosing_ = false;
    base::OpenScreen guildOpen_, battleOpen_;
    guildSystemModel model_;
    GlobalEventListenerMap listeners_;
};

} // namespace app
