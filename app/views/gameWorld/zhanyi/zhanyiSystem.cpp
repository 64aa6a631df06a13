/*
 * Turns campaign-map events into views and one server request. The registration list is matched
 * against the handler table, and each match becomes a listener that calls a member function. The
 * handlers pass choices along in fields: event_choose_zhanyi sets the campaign row,
 * event_choose_zhanyilevel opens the panel that holds the level row, and event_challenge reads
 * both. Views are stored under their map object's number, which a city's tap sends back. The rows
 * are borrowed pointers, so they must stay alive while they are chosen.
 */
#include "app/views/gameWorld/zhanyi/zhanyiSystem.h"

#include <cstdlib>

#include "app/commonLib/GLOBAL_COMMON_ACTION.h"
#include "app/components/component_layerManager.h"
#include "app/models/Data_Battle.h"
#include "app/models/player/model_user.h"
#include "app/net/CampaignMsgs.h"
#include "app/net/SendArgs.h"
#include "app/public/msg_legacy.h"
#include "app/views/gameWorld/mainPage/mainPageSystem.h"
#include "engine/animation/Armature.h"
#include "engine/animation/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/tilemap/TMXMap.h"

namespace app {

namespace {
constexpr const char* kTag = "zhanyi";

ViewBase* mainScene() {
    mainPageSystem* main = MainPageSystemInstance();
    return main ? main->scene : nullptr;
}

void setMainPageVisible(const char* uiLayer) {
    dispatchGlobaleEvent("controler_mainPage_ui_layer", "setUIVisible", Value::record({{"visibleType", uiLayer}}));
    dispatchGlobaleEvent("controler_mainpage_top_layer", "setUIVisible", Value::record({{"visibleType", "showAll"}}));
}

// A map object's type read as a number; none for a type that is no whole number.
std::optional<int> keyOf(const std::string& type) {
    // strtol stops at the first character it can't use, so "12" gives 12 and "12a" fails the end
    // test. The upper bound also turns away the clamped result of an overflowing number and keeps
    // the cast to int lossless.
    char* end = nullptr;
    const long v = std::strtol(type.c_str(), &end, 10);
    if (type.empty() || *end != '\0' || v <= 0 || v > 1000000)
        return std::nullopt;
    return int(v);
}

// Finds the tapped city's view through payload.sender.index. A missing index, a non-numeric one
// and an unknown number all end as a logged null, so a handler needs only one test.
template <typename Map> typename Map::mapped_type viewOf(const Map& views, const Value& payload, const char* what) {
    const Value& index = payload.get("sender").get("index");
    auto it = index.isNumber() ? views.find(int(index.asInt())) : views.end();
    if (it == views.end()) {
        engine::logError(kTag, what, ": no city of that sender; nothing opens");
        return nullptr;
    }
    return it->second;
}
} // namespace

zhanyiSystem::zhanyiSystem() = default;

zhanyiSystem::~zhanyiSystem() {
    remove_event();
}

// Keys join module and event with an underscore: "zhanyi_ctrl" and "exit" give "zhanyi_ctrl_exit".
// A handler without a row here can't be registered, as register_event skips unknown keys.
const std::map<std::string, zhanyiSystem::Handler>& zhanyiSystem::handlers() {
    static const std::map<std::string, Handler> table = {
        {"controler_mainpage_zhanyi1_layer_zhanyi_touched", &zhanyiSystem::event_create},
        {"zhanyi_ctrl_choose_zhanyi", &zhanyiSystem::event_choose_zhanyi},
        {"zhanyi_ctrl_choose_zhanyilevel", &zhanyiSystem::event_choose_zhanyilevel},
        {"zhanyi_ctrl_challenge", &zhanyiSystem::event_challenge},
        {"zhanyi_ctrl_challenge_result", &zhanyiSystem::event_challenge_result},
        {"zhanyi_ctrl_exit", &zhanyiSystem::event_exit},
    };
    return table;
}

// Inserting at the front reverses a batch: adding A then B leaves B, A, the order in which
// register_event creates the listeners.
void zhanyiSystem::addExecuteEvent(const std::vector<Entry>& entries) {
    for (const Entry& e : entries)
        registration_.insert(registration_.begin(), e);
}

// Appends to listeners_ without looking at what it holds, so call remove_event before registering
// again, or one event would run its handler twice.
void zhanyiSystem::register_event() {
    for (const Entry& e : registration_) {
        auto it = handlers().find(e.module + "_" + e.event);
        if (it == handlers().end())
            continue;
        const Handler h = it->second;
        // The listener captures this, which is why the destructor calls remove_event.
        listeners_.push_back(createGlobalEventListener(
            e.module, e.event, [this, h](engine::EventCustom& ev) { (this->*h)(usedata(ev)); }, e.priority));
    }
}

void zhanyiSystem::remove_event() {
    for (engine::ListenerId id : listeners_)
        GLOBAL_EVENT_DISPTACHER()->removeEventListener(id);
    listeners_.clear();
}

// The view takes the number after the stored ones but isn't stored here: with two views in
// campaigns_ it gets 3, and so does the next one until the caller adds it.
std::shared_ptr<UI_zhanyi_item> zhanyiSystem::CreateZhanyiItem(GroupDataRow& record) {
    auto view = std::make_shared<UI_zhanyi_item>(int(campaigns_.size()) + 1);
    view->UpdateShowData(record);
    return view;
}

std::shared_ptr<UI_zhanyilevel_item> zhanyiSystem::CreateZhanyiLevelItem(LevelDataRow& record) {
    auto view = std::make_shared<UI_zhanyilevel_item>(int(levels_.size()) + 1);
    view->UpdateShowData(record);
    return view;
}

void zhanyiSystem::event_create(const Value&) {
    ViewBase* scene = mainScene();
    if (!scene) {
        engine::logError(kTag, "zhanyiSystem: no main page scene to open the campaign map on");
        return;
    }
    map_ = std::make_shared<UI_zhanyi>();
    scene->addChildToLayer(LAYER_ID_UI, map_, 0);
    dispatchGlobaleEvent("controler_mainPage_ui_layer", "setUIVisible", Value::record({{"visibleType", "hideAll"}}));
    dispatchGlobaleEvent("controler_mainpage_top_layer", "setUIVisible", Value::record({{"visibleType", "showAll"}}));
    campaigns_.clear();
    engine::Node* root = map_->root();
    const engine::TMXTiledMap* tmx = map_->tileMap();
    const engine::TMXObjectGroup* group = tmx ? tmx->getObjectGroup("item") : nullptr;
    if (!group)
        engine::logError(kTag, "zhanyiSystem: the campaign map has no object group \"item\"; no city");
    // The object count sets the names tried, city_1 to city_n. A gap is skipped without
    // renumbering: if city_2 is missing, city_3 keeps index 3.
    const size_t n = group ? group->objects.size() : 0;
    for (size_t i = 1; i <= n; ++i) {
        const engine::TMXObject* o = group->object("city_" + std::to_string(i));
        if (!o) {
            engine::logError(kTag, "zhanyiSystem: the campaign map lacks city_", i, "; no city there");
            continue;
        }
        const std::optional<int> key = keyOf(o->type);
        GroupDataRow* record = key ? get_instancing_group(*key) : nullptr;
        if (!record) {
            engine::logError(kTag, "zhanyiSystem: city_", i, " names campaign '", o->type,
                             "', which the instance table lacks; no city there");
            continue;
        }
        // The first city whose state is 1 becomes the current one. The index outlives the closed
        // map, so a later opening keeps it and doesn't search again.
        if (currentIndex_ == 0 && record->CarbonState.value_or(0) == 1)
            currentIndex_ = int(i);
        std::shared_ptr<UI_zhanyi_item> view = std::make_shared<UI_zhanyi_item>(int(i));
        view->UpdateShowData(*record);
        view->setPosition(o->x, o->y);
        if (root)
            root->addChild(view, 2);
        campaigns_[int(i)] = view;
    }
    if (currentIndex_ == 0)
        currentIndex_ = 1;
    // Has to follow the loop: it looks the current city up in campaigns_ and brightens it, which
    // UpdateShowData would undo for a city without stars.
    CreateZhanyiScheduleMark();
}

void zhanyiSystem::CreateZhanyiScheduleMark() {
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(kZhanyiMarkFile);
    std::shared_ptr<engine::Armature> mark = engine::Armature::create("zhanyimark");
    mark->getAnimation()->play("Animation1");
    marker_ = mark;
    if (engine::Node* root = map_ ? map_->root() : nullptr)
        root->addChild(mark, 3);
    // The current number can belong to a city that was skipped; the marker is then added but not
    // moved to any city.
    auto it = campaigns_.find(currentIndex_);
    if (it == campaigns_.end())
        return;
    it->second->setCityColor(true);
    mark->setPosition(it->second->getPosition() + engine::Vec2{0, 50});
}

void zhanyiSystem::event_choose_zhanyi(const Value& payload) {
    std::shared_ptr<UI_zhanyi_item> view = viewOf(campaigns_, payload, "choose_zhanyi");
    ViewBase* scene = mainScene();
    if (!view || !view->record() || !scene)
        return;
    chosenCampaignView_ = view;
    chosenCampaign_ = view->record();
    levelMap_ = std::make_shared<UI_zhanyilevel>();
    scene->addChildToLayer(LAYER_ID_POPUP, levelMap_, 0);
    levelMap_->loadMap("map/zhanyi/" + chosenCampaign_->map_id + ".tmx");
    levels_.clear();
    const engine::TMXTiledMap* tmx = levelMap_->tileMap();
    const engine::TMXObjectGroup* group = tmx ? tmx->getObjectGroup("object") : nullptr;
    const size_t n = group ? group->objects.size() : 0;
    for (size_t i = 1; i <= n; ++i) {
        const engine::TMXObject* o = group->object("city_" + std::to_string(i));
        // Object numbers start at 1 and the list at 0, so city_1 takes CarbonLevelList[0]. The
        // size test guards the access when the map has more objects than the campaign has levels.
        LevelDataRow* level = o && i <= chosenCampaign_->CarbonLevelList.size()
                                  ? get_instancing_level(chosenCampaign_->CarbonLevelList[i - 1])
                                  : nullptr;
        if (!level) {
            engine::logError(kTag, "zhanyiSystem: level city_", i, " of campaign ", chosenCampaign_->Key,
                             " has no object or no level; no city there");
            continue;
        }
        auto city = std::make_shared<UI_zhanyilevel_item>(int(i));
        city->UpdateShowData(*level);
        // The cities hang on node_map beside the tile map, so they don't inherit its scale and
        // need the same factors here: an object at (100, 200) lands at (140, 220). Change them
        // together with loadMap.
        city->setPosition(1.4f * o->x, 1.1f * o->y);
        if (engine::Node* holder = levelMap_->nodeMap())
            holder->addChild(city, 2);
        levels_[int(i)] = city;
    }
    GLOBAL_COMMON_ACTION().popupOut({levelMap_.get(), nullptr, {}});
}

void zhanyiSystem::event_choose_zhanyilevel(const Value& payload) {
    std::shared_ptr<UI_zhanyilevel_item> view = viewOf(levels_, payload, "choose_zhanyilevel");
    ViewBase* scene = mainScene();
    if (!view || !view->record() || !scene)
        return;
    chosenLevelView_ = view;
    panel_ = std::make_shared<UI_zhanyilevel_operation>();
    // The panel keeps this row, and event_challenge later takes the level from the panel.
    panel_->refreshShowData(*view->record());
    scene->addChildToLayer(LAYER_ID_POPUP, panel_, 0);
}

void zhanyiSystem::event_challenge(const Value&) {
    if (!panel_ || !panel_->record() || !chosenCampaign_) {
        engine::logError(kTag, "zhanyiSystem: a challenge without a chosen campaign and level; nothing sent");
        return;
    }
    chosenLevel_ = panel_->record();
    msgwire::C2MS_InstancingBegin q;
    q.group = chosenCampaign_->Key;
    q.level = chosenLevel_->Key;
    const model_helperManager& helpers = MAIN_PLAYER().helperManager;
    // The helper fields are filled only when a helper is both placed and chosen; otherwise the
    // request keeps its defaults.
    if (helpers.HelperExchangePos != model_helperManager::kNotPlaced && helpers.ChooseHelper) {
        q.assist = helpers.HelperExchangePos;
        q.assistGuid = helpers.ChooseHelper->GUID;
    }
    model_battle& battle = Data_Battle();
    battle.SetRecordValuse("zhanyikey", Value(int64_t(chosenCampaign_->Key)));
    battle.SetRecordValuse("zhanyilevelkey", Value(int64_t(chosenLevel_->Key)));
    battle.BattleType = model_battle::CONST_BATTLE_TYPE_COMMON;
    msgwire::sendRequest(MSG_C2MS_INSTANCING_BEGIN, q);
    engine::logInfo(kTag, "campaign challenge sent; no battle-resource loading starts (it needs a parsed battle "
                          "record, and no campaign record comes)");
}

// Redraws from the rows already held, so whoever fires this event must have updated them first. A
// pair with an unset view or row is skipped.
void zhanyiSystem::event_challenge_result(const Value&) {
    if (chosenLevelView_ && chosenLevel_)
        chosenLevelView_->UpdateShowData(*chosenLevel_);
    if (chosenCampaignView_ && chosenCampaign_)
        chosenCampaignView_->UpdateShowData(*chosenCampaign_);
}

// Drops the map screen only; campaigns_ keeps its city views until event_create clears them. With
// no map open it just restores the main page.
void zhanyiSystem::event_exit(const Value&) {
    setMainPageVisible("showAll");
    if (map_)
        map_->removeFromParent();
    map_ = nullptr;
}

} // namespace app
