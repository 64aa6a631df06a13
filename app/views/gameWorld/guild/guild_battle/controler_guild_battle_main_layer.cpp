/*
 * Runs the city-war screen: it builds the map and player controllers on child nodes, and opens at
 * most one city popup and one seat popup above them. The map's event opens the city popup, a
 * global event from the seat list opens the seat popup, and each popup's exit event starts its
 * pop-back. Both popups look up the city selected in the model, so that selection must be made
 * before either event is fired. The pointers city_ and look_ double as "is open" marks and are
 * cleared only when the pop-back ends, together with hiding the mask.
 */
#include "app/views/gameWorld/guild/guild_battle/controler_guild_battle_main_layer.h"

#include "app/commonLib/GLOBAL_COMMON_ACTION.h"
#include "app/commonLib/LayoutFunctions.h"
#include "app/tools/AudioManager.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/base/VisibleArea.h"
#include "app/views/gameWorld/guild/guild_battle/controler_guild_battle_city_info_node.h"
#include "app/views/gameWorld/guild/guild_battle/controler_guild_battle_map_layer.h"
#include "app/views/gameWorld/guild/guild_battle/controler_guild_battle_panels.h"
#include "engine/base/Log.h"
#include "engine/texture/SpriteFrameCache.h"

namespace app {

namespace {
constexpr const char* kOwner = "controler_guild_battle_main_layer";

// A missing anchor is no failure: the popup then hangs directly under the layer's root. On a null
// return nothing has been attached, so the caller only has to undo what it did itself, such as
// showing a mask.
engine::NodePtr loadUnder(const char* layout, engine::Node* anchor, engine::Node* root) {
    engine::NodePtr node = createViewWithLayout(layout);
    if (!node) {
        engine::logError(kOwner, "the layout ", layout, " is missing: its popup does not open");
        return nullptr;
    }
    (anchor ? anchor : root)->addChild(node);
    return node;
}
} // namespace

controler_guild_battle_main_layer::controler_guild_battle_main_layer(engine::NodePtr root)
    : GuildLayer(std::move(root), kOwner) {
    // The sheets must be in the cache before the map is built below, because its city nodes load
    // their images by frame name while they are being constructed.
    GLOBAL_SPRITE_FRAMES_CACHE()->addSpriteFramesWithFile(kGuildBattleSheet);
    GLOBAL_SPRITE_FRAMES_CACHE()->addSpriteFramesWithFile(kGuildBattlePosSheet);
    fitGuildLayerToScreen(root_.get());
    mask_ = base::need(root_.get(), "popup_mask", kOwner);
    mask2_ = base::need(root_.get(), "popup_mask2", kOwner);
    if (mask2_)
        base::fitVisible(mask2_);
    base::setVisible(mask_, false);
    base::setVisible(mask2_, false);
    if (engine::Node* map = base::need(root_.get(), "map", kOwner)) {
        map_ = std::make_unique<controler_guild_battle_map_layer>(map->shared_from_this());
        // The city id carried by the event is not used; openCityInfo reads the model's selection,
        // which the city node sets before it reports the tap.
        map_->addEventListener([this](GuildLayer*, const std::string& event, const Value&) {
            if (event == "cityTouched")
                openCityInfo();
        });
    }
    if (engine::Node* info = base::need(root_.get(), "playerInfo", kOwner))
        player_ = std::make_unique<controler_guild_battle_player_info_node>(info->shared_from_this());
    bindExit(root_.get());
    base::bindButton(root_.get(), "btn_changeFormation", kOwner, [](engine::ui::Widget*) {
        AudioManager::playButton();
        dispatchGlobaleEvent(kOwner, "btn_changeFormationCallback");
    });
    // The seat list sits inside the city popup and speaks through a global event, so this layer
    // needs no pointer to it. A seat that cannot be read falls back to 0, for which getPosInfo
    // finds no record, and nothing opens.
    listeners_.set(createGlobalEventListenerWithConfig({
        mainpage::on("controler_guild_battle_city_player_list", "btn_lookTouched",
                     [this](engine::EventCustom& e) { openLookPosInfo(usedata(e).get("seat").asInt(0)); }),
    }));
    listeners_.removeOnExit(root_.get());
}

// Defined here because the owned controllers are only forward declared in the header, and
// unique_ptr needs the complete types to delete them.
controler_guild_battle_main_layer::~controler_guild_battle_main_layer() = default;

void controler_guild_battle_main_layer::openCityInfo() {
    // The mask goes up before anything is checked, so each failing path below has to hide it
    // again. When a popup is already open the mask simply stays, and the end of its pop-back hides
    // it.
    base::setVisible(mask_, true);
    if (city_)
        return;
    const int64_t cityId = guildBattleSystemModelInstance().getCurSelCityID();
    if (!guildBattleSystemModelInstance().getCityInfo(cityId)) {
        engine::logInfo(kOwner, ": city ", cityId, " has no record: no city popup");
        base::setVisible(mask_, false);
        return;
    }
    engine::NodePtr node =
        loadUnder(kGuildBattleCityInfoLayout, base::need(root_.get(), "cityInfo", kOwner), root_.get());
    if (!node) {
        base::setVisible(mask_, false);
        return;
    }
    // Shared ownership lets the pop-back's callback hold a weak reference and find out whether
    // this popup still exists.
    city_ = std::make_shared<controler_guild_battle_city_info_node>(node);
    cityClosing_ = false;
    city_->addEventListener([this](GuildLayer*, const std::string& event, const Value&) {
        if (event == "button_exitTouched")
            closeUI_cityInfo();
    });
    city_->setCityID(cityId);
    GLOBAL_COMMON_ACTION().popupOut({node.get(), nullptr, {}});
}

// city_ stays set while the pop-back plays, so openCityInfo opens no second popup in the meantime,
// and cityClosing_ keeps a repeated exit tap from starting the animation twice.
void controler_guild_battle_main_layer::closeUI_cityInfo() {
    if (!city_ || cityClosing_)
        return;
    cityClosing_ = true;
    std::weak_ptr<controler_guild_battle_city_info_node> closing = city_;
    std::weak_ptr<bool> alive = alive_;
    GLOBAL_COMMON_ACTION().popupBack({city_->getView(), nullptr, [this, closing, alive] {
                                          // The callback captures a raw this, so this test has to
                                          // come before any member is touched. alive_ is a member,
                                          // and its weak reference expires when the layer is
                                          // destroyed.
                                          if (alive.expired())
                                              return;
                                          std::shared_ptr<controler_guild_battle_city_info_node> popup = closing.lock();
                                          // Only the popup this pop-back was started for may be
                                          // removed; if city_ holds another one by then, that one
                                          // and its mask are left alone.
                                          if (!popup || popup != city_)
                                              return;
                                          if (engine::Node* v = popup->getView())
                                              v->removeFromParent();
                                          // The local popup still holds a reference, so the
                                          // controller is not destroyed before the callback
                                          // returns.
                                          city_.reset();
                                          cityClosing_ = false;
                                          base::setVisible(mask_, false);
                                      }});
}

void controler_guild_battle_main_layer::openLookPosInfo(int64_t seat) {
    guildBattleSystemModel& model = guildBattleSystemModelInstance();
    // The seat is looked up in the selected city and counts from 1: in a city of 3 seats, 0 and 4
    // both give null and open nothing.
    const GuildBattlePos* pos = guildBattleSystemModel::getPosInfo(model.getCityInfo(model.getCurSelCityID()), seat);
    if (look_ || !pos)
        return;
    engine::NodePtr node =
        loadUnder(kGuildBattleLookPosLayout, base::need(root_.get(), "lookInfoPos", kOwner), root_.get());
    if (!node)
        return;
    look_ = std::make_shared<controler_guild_battle_look_pos_info_node>(node);
    lookClosing_ = false;
    // The record is copied into the popup, so later seat updates do not change what it shows. It
    // must be set before updateViews, which draws from that copy.
    look_->setPosInfo(*pos);
    look_->updateViews();
    look_->addEventListener([this](GuildLayer*, const std::string& event, const Value&) {
        if (event == "button_exitTouched")
            closeUI_lookPosInfo();
    });
    // This mask is shown only once the popup exists, so the early returns above have nothing to
    // undo.
    base::setVisible(mask2_, true);
    GLOBAL_COMMON_ACTION().popupOut({node.get(), nullptr, {}});
}

// Follows the same steps as closeUI_cityInfo with its own flag and mask, so the two popups close
// independently and closing one leaves the other open.
void controler_guild_battle_main_layer::closeUI_lookPosInfo() {
    if (!look_ || lookClosing_)
        return;
    lookClosing_ = true;
    std::weak_ptr<controler_guild_battle_look_pos_info_node> closing = look_;
    std::weak_ptr<bool> alive = alive_;
    GLOBAL_COMMON_ACTION().popupBack({look_->getView(), nullptr, [this, closing, alive] {
                                          if (alive.expired())
                                              return;
                                          std::shared_ptr<controler_guild_battle_look_pos_info_node> popup =
                                              closing.lock();
                                          if (!popup || popup != look_)
                                              return;
                                          if (engine::Node* v = popup->getView())
                                              if (v->getParent())
                                                  v->removeFromParent();
                                          look_.reset();
                                          lookClosing_ = false;
                                          base::setVisible(mask2_, false);
                                      }});
}

} // namespace app
