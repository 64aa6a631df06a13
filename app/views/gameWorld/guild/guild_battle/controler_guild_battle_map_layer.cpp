/*
 * Draws the war map and keeps it in step with the model. The layer wraps each child of "cityLayer"
 * in a city node, keeps the nodes by city id, and on network events tells them to redraw and
 * places the player marker again. City nodes hold no copy of the seats but read the model's record
 * through a pointer, so the model has to have taken in a message before these listeners run. A tap
 * travels the other way: the node selects its city in the model and fires, and the layer passes
 * that on as its own event.
 */
#include "app/views/gameWorld/guild/guild_battle/controler_guild_battle_map_layer.h"

#include "app/models/player/model_user.h"
#include "app/public/msg_s2c.h"
#include "app/tools/AudioManager.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/base/VisibleArea.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"

namespace app {

namespace {
constexpr const char* kMapOwner = "controler_guild_battle_map_layer";
constexpr const char* kCityOwner = "controler_guild_battle_city_node";

const std::string& ownGuildName() {
    return MAIN_PLAYER().getGuild().getName();
}

// A seat or holder of the player's guild: the same text, and not empty.
bool ownGuild(const std::string& guild) {
    // Without the test for empty, a player whose guild name is empty would match every empty seat
    // and see it marked as his own.
    return !guild.empty() && guild == ownGuildName();
}

// Yields an empty Value when the payload is not a table, so that nothing is looked up in it.
Value msgDataOf(engine::EventCustom& e) {
    const Value& payload = usedata(e);
    return payload.isTable() ? payload.get("msgData") : Value();
}
} // namespace

// The row for N seats is at index N - 1, so 3 seats give {-21, 0, 21}. The range is checked before
// the cast, because 0 - 1 would turn into a huge index. Both results are static, so the returned
// reference stays valid.
const std::vector<float>& cityLvToPosLayout(int64_t seats) {
    static const std::vector<std::vector<float>> layouts = {
        {0}, {-11, 11}, {-21, 0, 21}, {-32, -11, 11, 32}, {-42, -21, 0, 21, 42}, {-54, -32, -11, 11, 32, 54}};
    static const std::vector<float> none;
    return seats >= 1 && seats <= 6 ? layouts[size_t(seats - 1)] : none;
}

// ---------------------------------------------------------------- a city node

controler_guild_battle_city_node::controler_guild_battle_city_node(engine::NodePtr root)
    : GuildLayer(std::move(root), kCityOwner) {
    base::bindButton(root_.get(), "btn_icon", kCityOwner, [this](engine::ui::Widget*) {
        AudioManager::playButton();
        // The selection is written before the event is fired, because the popup opened in response
        // reads the city from the model. The id comes from the node's tag.
        guildBattleSystemModelInstance().setCurSelCityID(root_->getTag());
        fire("btn_iconTouched");
    });
}

void controler_guild_battle_city_node::setCityID(int64_t cityId) {
    cityId_ = cityId;
    // Server updates change the record in place, so the pointer is fetched once and stays good as
    // long as the model instance lives. For an unknown city it is null, and both drawing methods
    // then leave the layout as it is.
    city_ = guildBattleSystemModelInstance().getCityInfo(cityId);
    if (!city_)
        engine::logInfo(kCityOwner, ": the map has a node for city ", cityId, ", which the city table lacks");
    updateViews();
}

// Draws the name and icon, then leaves everything that depends on the seats to updatePosInfo,
// which a seat update calls alone.
void controler_guild_battle_city_node::updateViews() {
    if (!city_)
        return;
    base::setText(base::need(root_.get(), "cityName", kCityOwner), city_->config.name);
    if (auto* icon = base::needAs<engine::ui::Button>(root_.get(), "btn_icon", kCityOwner)) {
        const std::string frame = CityCfg_getIconName(cityId_);
        icon->loadTextures(frame, frame, frame, engine::TextureResType::PLIST);
    }
    updatePosInfo();
}

// Draws the state image, the holder's name and the seat markers from the current record. It can be
// called repeatedly: the markers are created once and afterwards only change their texture.
void controler_guild_battle_city_node::updatePosInfo() {
    if (!city_)
        return;
    auto* state = base::needAs<engine::ui::ImageView>(root_.get(), "stateImg", kCityOwner);
    engine::Node* dynamicText = base::need(root_.get(), "dynamicText", kCityOwner);
    if (guildBattleSystemModel::isBattle(city_)) {
        base::setText(dynamicText, "");
        // isBattle is also true for a city with no seat taken, so the count tells the two apart.
        // With seats A, A and empty it is 2 and the battle image shows; with all three empty it is
        // 0 and the image is hidden.
        const bool anySeat = guildBattleSystemModel::getHoldPosNum(city_) > 0;
        if (state) {
            state->setVisible(anySeat);
            if (anySeat) {
                state->loadTexture(kCityStateBattle, engine::TextureResType::PLIST);
                state->setScale(1.0f);
                state->setPositionX(0);
            }
        }
    } else {
        // In this branch no seat is empty and no two seats differ, so the guild of seat 1 stands
        // for the whole city.
        const std::string holder = guildBattleSystemModel::getCityFirstPosOfGuildName(city_);
        const bool own = ownGuild(holder);
        base::setText(dynamicText, own ? "" : holder);
        if (state) {
            state->loadTexture(own ? kCityStatePlayer : kCityStateEnemy, engine::TextureResType::PLIST);
            // The same image serves both branches, so each sets scale and position in full;
            // otherwise a city going from held to contested would keep the 0.7 scale and the shift
            // of 10.
            state->setScale(0.7f);
            state->setPositionX(10);
            state->setVisible(true);
        }
    }
    const int64_t seats = int64_t(city_->posList.size());
    // "pos1" tells whether the markers were already made, which keeps a redraw from adding a
    // second set. For a seat count outside 1 to 6 there are no offsets, so none are made here.
    if (!root_->getChildByName("pos1")) {
        const std::vector<float>& offsets = cityLvToPosLayout(seats);
        for (size_t i = 0; i < offsets.size(); ++i) {
            engine::ui::ImageViewPtr marker =
                engine::ui::ImageView::create(kCityPosEmpty, engine::TextureResType::PLIST);
            marker->setName("pos" + std::to_string(i + 1));
            marker->setPosition(offsets[i], kCityPosBelow);
            root_->addChild(marker);
        }
    }
    // Seats count from 1 and the list from 0, so marker "pos3" shows posList[2]. A seat without a
    // marker is skipped.
    for (int64_t s = 1; s <= seats; ++s) {
        auto* marker = dynamic_cast<engine::ui::ImageView*>(root_->getChildByName("pos" + std::to_string(s)));
        if (!marker)
            continue;
        const std::string& guild = city_->posList[size_t(s - 1)].guildName;
        marker->loadTexture(guild.empty()     ? kCityPosEmpty
                            : ownGuild(guild) ? kCityPosPlayer
                                              : kCityPosEnemy,
                            engine::TextureResType::PLIST);
    }
}

// ---------------------------------------------------------------- the map

controler_guild_battle_map_layer::controler_guild_battle_map_layer(engine::NodePtr root)
    : GuildLayer(std::move(root), kMapOwner) {
    fitGuildLayerToScreen(root_.get());
    auto* scroll = base::needAs<engine::ui::ScrollView>(root_.get(), "ScrollView", kMapOwner);
    if (scroll) {
        base::fitVisible(scroll);
        scroll->jumpToPercentBothDirection({50, 50});
    }
    marker_ = base::need(root_.get(), "playerInCityTag", kMapOwner);
    if (engine::Node* layer = base::need(root_.get(), "cityLayer", kMapOwner))
        for (const engine::NodePtr& child : layer->getChildren()) {
            const int64_t id = child->getTag();
            auto node = std::make_unique<controler_guild_battle_city_node>(child);
            // Binds the record and draws at once, so the sprite sheets must already be loaded at
            // this point.
            node->setCityID(id);
            child->setVisible(CityCfg_isVisible(id));
            // The listener is attached to city nodes only, which is what makes the cast of the
            // sender valid.
            node->addEventListener([this](GuildLayer* sender, const std::string& event, const Value&) {
                if (event == "btn_iconTouched")
                    fire("cityTouched",
                         Value(double(static_cast<controler_guild_battle_city_node*>(sender)->cityID())));
            });
            cities_[id] = std::move(node);
        }
    listeners_.set(createGlobalEventListenerWithConfig({
        mainpage::on("net", std::to_string(MSG_MS2C_MAPWAR_MAP_INFO), [this](engine::EventCustom&) { onMapInfo(); }),
        mainpage::on("net", std::to_string(MSG_MS2C_MAPWAR_UPDATE_POS),
                     [this](engine::EventCustom& e) { onUpdatePos(msgDataOf(e)); }),
    }));
    listeners_.removeOnExit(root_.get());
    // The player may already hold a seat when the map is built, so the marker is placed without
    // waiting for a message.
    placePlayerMarker();
}

controler_guild_battle_map_layer::~controler_guild_battle_map_layer() = default;

// Gives null for a city without a node on the map; callers must test for it.
controler_guild_battle_city_node* controler_guild_battle_map_layer::getCityControler(int64_t cityId) const {
    auto it = cities_.find(cityId);
    return it == cities_.end() ? nullptr : it->second.get();
}

void controler_guild_battle_map_layer::onMapInfo() {
    ++mapReplies_;
    for (auto& [id, node] : cities_)
        node->updateViews();
    placePlayerMarker();
}

void controler_guild_battle_map_layer::onUpdatePos(const Value& msgData) {
    // An update for a city without a node redraws none, but the marker is still placed again
    // below, since the player's own seat may have changed.
    if (controler_guild_battle_city_node* node = getCityControler(msgData.get("cityID").asInt(0)))
        node->updatePosInfo();
    placePlayerMarker();
}

// Takes the player's city from the guild data on each call and hides the marker when no node has
// that id.
void controler_guild_battle_map_layer::placePlayerMarker() {
    if (!marker_)
        return;
    controler_guild_battle_city_node* node = getCityControler(MAIN_PLAYER().getGuild().getInBattleCityID());
    if (!node || !node->getView()) {
        marker_->setVisible(false);
        return;
    }
    // The node's position is used without conversion, so "cityLayer" and the marker's parent must
    // share the same coordinates. A node at (200, 100) puts the marker at (260, 145).
    const engine::Vec2 at = node->getView()->getPosition();
    marker_->setPosition(at.x + kPlayerMarkRight, at.y + kPlayerMarkAbove);
    marker_->setVisible(true);
}

} // namespace app
