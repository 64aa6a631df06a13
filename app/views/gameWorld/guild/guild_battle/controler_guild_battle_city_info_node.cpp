/*
 * Draws the popup of one city and its list of seats from the records of the city-war model.
 * setCityID looks the record up, draws the heading, holder and production, and hands the same
 * pointer to the list, which copies one of three row templates for each seat. The seat number
 * travels as the tag of the row's buttons and comes back in the look and attack handlers. Both
 * classes listen for the seat update and reread the model instead of taking the new state from the
 * message. Both keep a plain pointer to the record, which must therefore stay valid while they are
 * in use.
 */
#include "app/views/gameWorld/guild/guild_battle/controler_guild_battle_city_info_node.h"

#include <cstdio>

#include "app/commonLib/GlobalTouchControl.h"
#include "app/models/Data_Battle.h"
#include "app/models/player/model_user.h"
#include "app/net/ModeBattleMsgs.h"
#include "app/net/SendArgs.h"
#include "app/net/SocketTcp.h"
#include "app/public/msg_c2s.h"
#include "app/public/msg_s2c.h"
#include "app/tools/AudioManager.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/battlefield/control_Battlefield.h"
#include "app/views/ui_templeate/icons.h"
#include "engine/base/Log.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"

namespace app {

namespace {
constexpr const char* kInfoOwner = "controler_guild_battle_city_info_node";
constexpr const char* kListOwner = "controler_guild_battle_city_player_list";

// Takes "msgData" out of the payload; a payload that is no table gives an empty value, whose
// fields then read as the callers' defaults.
Value msgDataOf(engine::EventCustom& e) {
    const Value& payload = usedata(e);
    return payload.isTable() ? payload.get("msgData") : Value();
}

// The pattern must take exactly one int, as "%d" does; output longer than 63 bytes is cut to fit
// the buffer.
std::string fmtInt(const char* pattern, int64_t n) {
    char out[64];
    std::snprintf(out, sizeof out, pattern, int(n));
    return out;
}

// Binds a row button so that it acts only on a tap (a drag of the list is no press).
void onTap(engine::Node* parent, const char* name, std::function<void(engine::ui::Widget*)> fn) {
    auto* w = parent ? dynamic_cast<engine::ui::Widget*>(parent->findByName(name)) : nullptr;
    if (!w)
        return;
    w->addTouchEventListener([fn](engine::ui::Widget* b, engine::ui::Widget::TouchEventType t) {
        if (globalTouchEvent(*b, int(t)))
            fn(b);
    });
}
} // namespace

std::string cityProduceCaption() {
    return fmtInt(kProduceLine, MW_PRODUCE_INTERVAL_TIME);
}

// ---------------------------------------------------------------- the seat list

controler_guild_battle_city_player_list::controler_guild_battle_city_player_list(engine::NodePtr root)
    : GuildLayer(std::move(root), kListOwner) {
    list_ = base::needAs<engine::ui::ListView>(root_.get(), "ListView_1", kListOwner);
    // The index is the kind rowKind returns: 0 for a seat of the player's guild, 1 for a seat of
    // another guild, 2 for an empty seat. An own seat can only be looked at, an empty one only
    // attacked, and another guild's seat both.
    for (int kind = 0; kind < 3; ++kind) {
        engine::Node* t = base::need(root_.get(), "ListView_itemTempleate" + std::to_string(kind), kListOwner);
        templates_[kind] = t;
        if (!t)
            continue;
        t->setVisible(false);
        // Bound once on the template. makeRow binds nothing on the copies, so the rows answer only
        // because clone() carries the listener along.
        if (kind != 2)
            onTap(t, "btn_look", [this](engine::ui::Widget* b) { look(b); });
        if (kind != 0)
            onTap(t, "btn_attack", [this, kind](engine::ui::Widget* b) { attack(b, kind == 1); });
    }
    listeners_.set(createGlobalEventListenerWithConfig({
        mainpage::on("net", std::to_string(MSG_MS2C_MAPWAR_UPDATE_POS),
                     [this](engine::EventCustom& e) { onUpdatePos(msgDataOf(e)); }),
    }));
    listeners_.removeOnExit(root_.get());
}

int controler_guild_battle_city_player_list::rowKind(const GuildBattlePos& pos) {
    // Tested first, so an empty seat is never taken for an own one when the player's guild name is
    // empty too. For a player in guild "A", the seat names "", "A" and "B" give 2, 0 and 1.
    if (pos.guildName.empty())
        return 2;
    return pos.guildName == MAIN_PLAYER().getGuild().getName() ? 0 : 1;
}

// Writes the seat's data into the hidden template and then copies it. The template keeps the
// values of the last seat drawn, so a field added to the layout must be set here on each call, or
// a row will show the previous seat's value. Null means that the seat has no record or its
// template is missing.
engine::NodePtr controler_guild_battle_city_player_list::makeRow(int64_t seat) const {
    const GuildBattlePos* pos = guildBattleSystemModel::getPosInfo(city_, seat);
    if (!pos)
        return nullptr;
    const int kind = rowKind(*pos);
    engine::Node* templ = templates_[kind];
    if (!templ)
        return nullptr;
    if (kind != 2) {
        HERO_ICON_HELPER::updateIcon(base::needAs<engine::ui::ImageView>(templ, "bg", kListOwner),
                                     base::needAs<engine::ui::ImageView>(templ, "icon", kListOwner),
                                     base::needAs<engine::ui::ImageView>(templ, "guide", kListOwner),
                                     int(pos->leaderTempleateID));
        base::setText(base::need(templ, "name", kListOwner), pos->playerName);
        base::setText(base::need(templ, "lv_value", kListOwner), std::to_string(pos->playerLv));
        base::setText(base::need(templ, "text_vipValue", kListOwner), std::to_string(pos->playerVIPLv));
        base::setText(base::need(templ, "power_value", kListOwner), std::to_string(pos->playerPower));
        base::setText(base::need(templ, "text_guildNameValue", kListOwner), pos->guildName);
        if (engine::Node* b = base::need(templ, "btn_look", kListOwner))
            b->setTag(int(seat));
    }
    if (kind != 0)
        if (engine::Node* b = base::need(templ, "btn_attack", kListOwner))
            b->setTag(int(seat));
    // Copied only after the texts and button tags are set, so that they go along; the copy must be
    // made visible because the template is hidden.
    engine::NodePtr row = templ->clone();
    row->setTag(int(seat));
    row->setVisible(true);
    return row;
}

// The city is stored even when nothing can be drawn, and a null city leaves the old rows standing
// but stops later seat updates. Seats count from 1 and list items from 0; onUpdatePos relies on
// seat n standing at index n - 1, which holds as long as each seat before it gave a row.
void controler_guild_battle_city_player_list::setPosList(const GuildBattleCity* city) {
    city_ = city;
    auto* list = dynamic_cast<engine::ui::ListView*>(list_);
    if (!list || !city)
        return;
    list->removeAllItems();
    for (int64_t seat = 1; seat <= int64_t(city->posList.size()); ++seat)
        if (engine::NodePtr row = makeRow(seat))
            list->pushBackCustomItem(row);
}

void controler_guild_battle_city_player_list::onUpdatePos(const Value& msgData) {
    auto* list = dynamic_cast<engine::ui::ListView*>(list_);
    if (!list || !city_ || msgData.get("cityID").asInt(0) != city_->id)
        return;
    const int64_t seat = msgData.get("cityPosIdx").asInt(0);
    // The whole row is replaced, since a change of holder can call for another template. It is
    // made before the old one is removed, so a failure leaves the list unchanged. With five rows,
    // seat 3 replaces index 2; with only two rows, 2 >= 2 and the update is dropped.
    engine::NodePtr row = makeRow(seat);
    if (!row || seat - 1 >= int64_t(list->getItems().size()))
        return;
    list->removeItem(long(seat - 1));
    list->insertCustomItem(row, long(seat - 1));
}

void controler_guild_battle_city_player_list::look(engine::ui::Widget* button) {
    AudioManager::playButton();
    // Only the seat is passed on, so whoever handles the event must know the city from elsewhere.
    dispatchGlobaleEvent(kListOwner, "btn_lookTouched", Value::record({{"seat", Value(button->getTag())}}));
}

void controler_guild_battle_city_player_list::attack(engine::ui::Widget* button, bool enemy) {
    AudioManager::playButton();
    // The city comes from the model's current selection and not from city_, so the selection has
    // to match the city this list shows.
    const int64_t city = guildBattleSystemModelInstance().getCurSelCityID();
    const int64_t seat = button->getTag();
    const int64_t team = MAIN_PLAYER().getTeamManager().getCurSelTeamIdx();
    // An empty seat needs no battle: the request goes straight to the server with city, seat and
    // team.
    if (!enemy) {
        msgwire::sendRequest(MSG_C2MS_MAPWAR_ATTACK, msgwire::Msg_C2MS_MAPWAR_ATTACK{city, seat, team});
        return;
    }
    // A guild-war battle is already the current one, so no second is queued. "watchBattle" makes
    // the guild system hide the city-war layer, and the second event leads on from there.
    if (Data_Battle().checkCurrentBattlefieldType(model_battle::CONST_BATTLE_TYPE_JTZ)) {
        dispatchGlobaleEvent("guildSystem", "watchBattle");
        dispatchGlobaleEvent("controler_mainpage_zhanyi1_layer", "zhanyi_touched");
        return;
    }
    BattleRequest request;
    request.des = kGuildWarDescription;
    request.battletype = model_battle::CONST_BATTLE_TYPE_JTZ;
    // Same three values in the same order as the direct request above; here they travel with the
    // queued battle request.
    request.sendData = {city, seat, team};
    request.isexecute = true;
    control_battlefieldInstance().addRequestData(std::move(request));
    GLOBAL_TOUCH_CONTROL().TounchContrlScheduler(GlobalTouchControl::WAIT_BATTLE_MSG_BACK_TIME);
}

// ---------------------------------------------------------------- the city popup

controler_guild_battle_city_info_node::controler_guild_battle_city_info_node(engine::NodePtr root)
    : GuildLayer(std::move(root), kInfoOwner) {
    panel_ = base::need(root_.get(), "Panel_1", kInfoOwner);
    if (engine::Node* list = base::need(panel_, "playerList", kInfoOwner))
        list_ = std::make_unique<controler_guild_battle_city_player_list>(list->shared_from_this());
    base::bindButton(panel_, "button_exit", kInfoOwner, [this](engine::ui::Widget*) {
        AudioManager::playButton();
        fire("button_exitTouched");
    });
    // Reacts to an update of any city without comparing ids: the redraw reads the shown city's own
    // record, so an update elsewhere just draws the same values again.
    listeners_.set(createGlobalEventListenerWithConfig({
        mainpage::on("net", std::to_string(MSG_MS2C_MAPWAR_UPDATE_POS),
                     [this](engine::EventCustom&) { drawHolderAndProduce(); }),
    }));
    listeners_.removeOnExit(root_.get());
}

void controler_guild_battle_city_info_node::setCityID(int64_t cityId) {
    cityId_ = cityId;
    // Without a record the stored pointer becomes null, the texts already on the panel stay, and
    // drawHolderAndProduce ignores later updates.
    city_ = guildBattleSystemModelInstance().getCityInfo(cityId);
    if (!city_) {
        engine::logInfo(kInfoOwner, ": city ", cityId, " has no record: nothing drawn");
        return;
    }
    base::setText(base::need(panel_, "name", kInfoOwner), city_->config.name);
    if (engine::Node* stars = base::need(panel_, "cityLevel", kInfoOwner)) {
        const auto& children = stars->getChildren();
        // A quality of 2 shows the first two children and hides the third; children beyond the
        // third are left as they are.
        for (size_t i = 0; i < children.size() && i < 3; ++i)
            children[i]->setVisible(int(i) < city_->config.quality);
    }
    drawHolderAndProduce();
    if (list_)
        list_->setPosList(city_);
}

void controler_guild_battle_city_info_node::drawHolderAndProduce() {
    if (!city_)
        return;
    engine::Node* dec = base::need(panel_, "holdGuildDec", kInfoOwner);
    engine::Node* name = base::need(panel_, "holdGuildName", kInfoOwner);
    const std::string holder = guildBattleSystemModel::getHoldCityOfGuildName(city_);
    // No holder name means that the city is still contested, and the seat counts stand where the
    // name would: 3 held of 10 reads "3/10". Both branches set text and colour, because an update
    // can turn one state into the other.
    if (holder.empty()) {
        base::setText(dec, kCityContested, kContestedColour);
        base::setText(name,
                      std::to_string(guildBattleSystemModel::getHoldPosNum(city_)) + "/" +
                          std::to_string(guildBattleSystemModel::getCityPosTotal(city_)),
                      kContestedColour);
    } else {
        base::setText(dec, kCityHeldBy, kWhite);
        base::setText(name, holder, kHolderColour);
    }
    base::setText(base::need(panel_, "produce", kInfoOwner), cityProduceCaption());
    // The supplies depend on the city and its number of seats, the merit below on the city alone.
    base::setText(
        base::need(panel_, "produce_wz", kInfoOwner),
        fmtInt("%d军团资源", CityCfg_getProduceSuppliesNum(cityId_, guildBattleSystemModel::getCityPosTotal(city_))));
    base::setText(base::need(panel_, "produce_gx", kInfoOwner), fmtInt("%d功勋", CityCfg_getProduceGXNum(cityId_)));
}

} // namespace app
