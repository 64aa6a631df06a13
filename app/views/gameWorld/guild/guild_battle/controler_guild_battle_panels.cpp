/*
 * Fills two panels that get their data in different ways. The seat popup draws a copy of one seat
 * record, so its owner must call setPosInfo and then updateViews, and it does not follow later
 * changes. The player panel keeps no data: network events make it read the player and the city
 * model afresh. Requests go out directly from the button handlers, and no handler changes a
 * displayed value itself.
 */
#include "app/views/gameWorld/guild/guild_battle/controler_guild_battle_panels.h"

#include "app/models/player/model_user.h"
#include "app/net/GuildRequests.h"
#include "app/net/SocketTcp.h"
#include "app/public/msg_c2s.h"
#include "app/public/msg_s2c.h"
#include "app/tools/AudioManager.h"
#include "app/views/UI_Manager.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/gameWorld/guild/guild_battle/controler_guild_battle_city_info_node.h"
#include "app/views/ui_templeate/icons.h"

namespace app {

namespace {
constexpr const char* kLookOwner = "controler_guild_battle_look_pos_info_node";
constexpr const char* kPlayerOwner = "controler_guild_battle_player_info_node";
} // namespace

// ---------------------------------------------------------------- the seat popup

controler_guild_battle_look_pos_info_node::controler_guild_battle_look_pos_info_node(engine::NodePtr root)
    : GuildLayer(std::move(root), kLookOwner) {
    panel_ = base::need(root_.get(), "Panel_1", kLookOwner);
    if (engine::Node* holder = base::need(panel_, "heroicon", kLookOwner)) {
        // No occupant is known at construction, so the icon is made for hero 0 and updateViews
        // sets the real one. If the holder node is missing, icon_ stays null and is skipped there.
        IconParams params;
        params.resourceNode = holder;
        icon_ = UIManager::CreateAvatarPart(0, params);
    }
    base::bindButton(panel_, "button_exit", kLookOwner, [this](engine::ui::Widget*) {
        AudioManager::playButton();
        fire("button_exitTouched");
    });
    base::bindButton(panel_, "btn_addFriend", kLookOwner, [this](engine::ui::Widget*) {
        AudioManager::playButton();
        // The name is read from pos_ at the moment of the tap, so it is right even though
        // setPosInfo runs after the button is bound.
        sendFriendApplyName(pos_.playerName);
    });
    for (const char* name : {"btn_friendBattle", "btn_sendMail", "btn_lookFormation"})
        base::bindButton(panel_, name, kLookOwner, [](engine::ui::Widget*) { AudioManager::playButton(); });
}

controler_guild_battle_look_pos_info_node::~controler_guild_battle_look_pos_info_node() = default;

// Draws whatever pos_ holds at the time, so a new record shows only after another call.
void controler_guild_battle_look_pos_info_node::updateViews() {
    if (icon_)
        icon_->setAvatarByHeroID(int(pos_.leaderTempleateID));
    base::setText(base::need(panel_, "name", kLookOwner), pos_.playerName);
    base::setText(base::need(panel_, "lv_value", kLookOwner), std::to_string(pos_.playerLv));
    base::setText(base::need(panel_, "text_vipValue", kLookOwner), std::to_string(pos_.playerVIPLv));
    base::setText(base::need(panel_, "text_guildNameValue", kLookOwner), pos_.guildName);
    base::setText(base::need(panel_, "power_value", kLookOwner), std::to_string(pos_.playerPower));
}

// ---------------------------------------------------------------- the player panel

controler_guild_battle_player_info_node::controler_guild_battle_player_info_node(engine::NodePtr root)
    : GuildLayer(std::move(root), kPlayerOwner) {
    panel_ = base::need(root_.get(), "Panel_1", kPlayerOwner);
    base::bindButton(panel_, "btn_buyAttackCount", kPlayerOwner, [](engine::ui::Widget*) {
        AudioManager::playButton();
        // Only the request is sent here; the count on the panel changes when one of the messages
        // listened to below brings a redraw.
        gameTcp().SendMessage(MSG_C2MS_MAPWAR_BUY);
    });
    // Each of the three messages redraws both parts, so neither needs to know which message
    // changed it.
    auto both = [this](engine::EventCustom&) {
        drawCount();
        drawProduce();
    };
    listeners_.set(createGlobalEventListenerWithConfig({
        mainpage::on("net", std::to_string(MSG_MS2C_ROLE_UPDATE_MAPWAR_NUM), both),
        mainpage::on("net", std::to_string(MSG_MS2C_MAPWAR_MAP_INFO), both),
        mainpage::on("net", std::to_string(MSG_MS2C_MAPWAR_UPDATE_POS), both),
    }));
    listeners_.removeOnExit(root_.get());
    // Only the count is drawn at construction; the production lines keep the layout's content
    // until the first of the messages above arrives.
    drawCount();
}

void controler_guild_battle_player_info_node::drawCount() {
    base::setText(base::need(panel_, "text_attacCountValue", kPlayerOwner),
                  std::to_string(MAIN_PLAYER().getBaseAttr().getAtkRemainTime()));
}

// Production counts only while a single guild holds every seat. With seats A, A, A, B the holder
// is empty and both values stay 0; with four times A, supplies are worked out for 4 held seats,
// while merit depends on the city alone. A player in no known city gets a null record and also 0
// and 0.
void controler_guild_battle_player_info_node::drawProduce() {
    base::setText(base::need(panel_, "text_produce", kPlayerOwner), cityProduceCaption());
    const int64_t cityId = MAIN_PLAYER().getGuild().getInBattleCityID();
    const GuildBattleCity* city = guildBattleSystemModelInstance().getCityInfo(cityId);
    int64_t supplies = 0, merit = 0;
    if (city && !guildBattleSystemModel::getHoldCityOfGuildName(city).empty()) {
        supplies = CityCfg_getProduceSuppliesNum(cityId, guildBattleSystemModel::getHoldPosNum(city));
        merit = CityCfg_getProduceGXNum(cityId);
    }
    base::setText(base::need(panel_, "text_produce_res_value", kPlayerOwner), std::to_string(supplies));
    base::setText(base::need(panel_, "text_produce_gx_value", kPlayerOwner), std::to_string(merit));
}

} // namespace app
