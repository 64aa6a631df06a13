/*
 * Builds the campaign screens from their layouts and fills them from table rows. A city doesn't
 * open anything itself: its tap fires a global event with the city's number, and zhanyiSystem
 * decides what follows. UpdateShowData and refreshShowData keep a pointer to the row they draw,
 * which record() hands back to that system later, so the row must outlive the view's use of it.
 */
#include "app/views/gameWorld/zhanyi/zhanyi_views.h"

#include <cmath>

#include "app/commonLib/GlobalEvent.h"
#include "app/models/player/model_user.h"
#include "app/views/base/NodeBinding.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/tilemap/TMXMap.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace app {

namespace {
constexpr const char* kTag = "zhanyi";
using Type = engine::ui::Widget::TouchEventType;

void colour(engine::Node* node, bool full) {
    if (node)
        node->setColor(full ? kZhanyiFull : kZhanyiDimmed);
}

// The 10-point tap on a city: `held` (true on a press, false at its end) and `tapped` on a release
// whose touch stayed within 10 points of where it began. The touch's own move is measured: the
// cities stand still on their panel, so their position never tells a drag from a tap.
void bindCityTap(engine::Node* node, std::function<void(bool)> held, std::function<void()> tapped) {
    // The cast gives null both for a missing node and for one that is no widget; such a city is
    // simply left without a tap, and neither callback is stored.
    auto* w = dynamic_cast<engine::ui::Widget*>(node);
    if (!w)
        return;
    w->setTouchEnabled(true);
    w->setPropagateTouchEvents(true);
    // The flag has to last from one touch event to the next, so it lives on the heap and is shared
    // by every copy of the listener.
    auto moved = std::make_shared<bool>(false);
    w->addTouchEventListener([moved, held, tapped](engine::ui::Widget* city, Type t) {
        switch (t) {
        case Type::BEGAN:
            *moved = false;
            if (held)
                held(true);
            break;
        case Type::MOVED: {
            const engine::Vec2 from = city->getTouchBeganPosition(), at = city->getTouchMovePosition();
            // Once set, the flag stays set until the next press, even if the finger returns. A
            // move of (6, 8) is exactly 10 and still a tap; (8, 8) is about 11.3 and a drag.
            if (std::hypot(at.x - from.x, at.y - from.y) > kZhanyiTapDrift)
                *moved = true;
            break;
        }
        case Type::ENDED:
            // Unlike held, tapped isn't tested for being empty, so callers must pass a real
            // function. It runs before the city gets its normal scale back.
            if (!*moved)
                tapped();
            if (held)
                held(false);
            break;
        case Type::CANCELED:
            if (held)
                held(false);
            break;
        }
    });
}
} // namespace

// A score of 2 lights star1 and star2 and resets star3 to unlit, so a lower score redraws
// correctly. Scores above 3 light all three, and a null parent draws nothing.
void drawStars(engine::Node* starlevel, int stars) {
    for (int k = 1; k <= 3; ++k) {
        auto* star =
            starlevel ? base::needAs<engine::ui::ImageView>(starlevel, "star" + std::to_string(k), kTag) : nullptr;
        if (star)
            star->loadTexture(stars >= k ? kZhanyiStarLit : kZhanyiStarUnlit);
    }
}

// Counts from the textures now on the nodes, not from a record, so it tells what was really drawn;
// a missing star counts as unlit.
int litStars(engine::Node* starlevel) {
    int lit = 0;
    for (int k = 1; k <= 3; ++k)
        if (auto* star =
                starlevel ? dynamic_cast<engine::ui::ImageView*>(starlevel->getChildByName("star" + std::to_string(k)))
                          : nullptr)
            lit += star->getImage().name == kZhanyiStarLit;
    return lit;
}

// ---------------------------------------------------------------- the map screen

UI_zhanyi::UI_zhanyi() : ViewBase("UI_zhanyi", kZhanyiLayout) {
    // The screen doesn't remove itself; the event lets zhanyiSystem::event_exit restore the main
    // page and drop the map together.
    base::bindButton(getResourceNode(), "exit", "UI_zhanyi", [](engine::ui::Widget*) {
        dispatchGlobaleEvent("zhanyi_ctrl", "exit", Value::record({{"sender", "UI_zhanyi"}}));
    });
}

engine::Node* UI_zhanyi::root() const {
    return base::need(getResourceNode(), "zhanyilist", "UI_zhanyi");
}

engine::TMXTiledMap* UI_zhanyi::tileMap() const {
    return base::needAs<engine::TMXTiledMap>(getResourceNode(), "zhanyimap", "UI_zhanyi");
}

// ---------------------------------------------------------------- a campaign city

UI_zhanyi_item::UI_zhanyi_item(int index) : ViewBase("UI_zhanyi_item", kZhanyiItemLayout), index_(index) {
    engine::Node* city = base::need(getResourceNode(), "city", "UI_zhanyi_item");
    // The scale is read once, before any press, and both states are derived from it, so repeated
    // presses don't add up: 1 goes to 0.9 and back to 1. The 1 for a missing city is never
    // applied, as bindCityTap then stores nothing.
    const float scale = city ? city->getScale() : 1;
    bindCityTap(
        city, [city, scale](bool held) { city->setScale(held ? scale - 0.1f : scale); },
        [index] {
            dispatchGlobaleEvent("zhanyi_ctrl", "choose_zhanyi",
                                 Value::record({{"sender", Value::record({{"index", index}})}}));
        });
}

void UI_zhanyi_item::UpdateShowData(GroupDataRow& record) {
    record_ = &record;
    engine::Node* root = getResourceNode();
    base::setText(base::need(root, "Text_1", "UI_zhanyi_item"), record.name);
    const int stars = record.BattleStar.value_or(0);
    // Each redraw sets the colour from the stars alone, so a starless city that should look
    // current needs setCityColor(true) afterwards, as CreateZhanyiScheduleMark does.
    setCityColor(stars > 0);
    drawStars(base::need(root, "starlevel", "UI_zhanyi_item"), stars);
    // Shown while at least one of the two awards can be had and hasn't been taken. An absent field
    // counts as false, so an award that is available with no taken mark shows the image.
    const bool award = (record.IsCanGetPassAward.value_or(false) && !record.IsPassPrize.value_or(false)) ||
                       (record.IsCanGetPerfectAward.value_or(false) && !record.IsPerfectPrize.value_or(false));
    base::setVisible(base::need(root, "awardimage", "UI_zhanyi_item"), award);
}

void UI_zhanyi_item::setCityColor(bool full) {
    colour(base::need(getResourceNode(), "city", "UI_zhanyi_item"), full);
}

// ---------------------------------------------------------------- the level map

UI_zhanyilevel::UI_zhanyilevel() : ViewBase("UI_zhanyilevel", kZhanyiLevelLayout) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    if (engine::Node* root = getResourceNode())
        root->setContentSize(visible);
    base::bindButton(getResourceNode(), "button_exit", "UI_zhanyilevel", [this](engine::ui::Widget*) { exit(); });
    // The refresh listener captures this, so its lifetime is tied to the view's.
    listeners_.removeOnExit(this);
    listeners_.set(createGlobalEventListenerWithConfig(
        {mainpage::on("zhanyilevel_ctrl", "refresh", [this](engine::EventCustom&) { refreshView(); })}));
    refreshView();
}

void UI_zhanyilevel::refreshView() {
    const model_playerBaseAttr& attr = MAIN_PLAYER().getBaseAttr();
    engine::Node* root = getResourceNode();
    const std::pair<const char*, int64_t> values[] = {
        {"yuanbao", attr.getYuanBao()}, {"gold", attr.getGold()}, {"jianghun", attr.getJianghun()}};
    // A missing holder skips only its own amount; the others are still written.
    for (const auto& [name, value] : values)
        if (engine::Node* holder = base::need(root, name, "UI_zhanyilevel"))
            base::setText(base::needChild(holder, "valuse", "UI_zhanyilevel"), std::to_string(value));
}

void UI_zhanyilevel::exit() {
    removeFromParent();
}

engine::Node* UI_zhanyilevel::nodeMap() const {
    return base::need(getResourceNode(), "node_map", "UI_zhanyilevel");
}

void UI_zhanyilevel::loadMap(const std::string& file) {
    engine::Node* holder = nodeMap();
    // Kept in tmx_ even when node_map is missing, so tileMap() still answers and the level cities
    // can be read from it.
    tmx_ = engine::TMXTiledMap::create(file);
    if (!holder)
        return;
    // event_choose_zhanyi multiplies the city positions by these same factors; changing one side
    // alone would shift the cities off the map.
    tmx_->setScale(1.4f, 1.1f);
    holder->addChild(tmx_);
}

// ---------------------------------------------------------------- a level city

UI_zhanyilevel_item::UI_zhanyilevel_item(int index)
    : ViewBase("UI_zhanyilevel_item", kZhanyiLevelItemLayout), index_(index) {
    // The empty first callback means a level city doesn't shrink while held.
    bindCityTap(base::need(getResourceNode(), "cityimage", "UI_zhanyilevel_item"), {}, [index] {
        dispatchGlobaleEvent("zhanyi_ctrl", "choose_zhanyilevel",
                             Value::record({{"sender", Value::record({{"index", index}})}}));
    });
}

void UI_zhanyilevel_item::UpdateShowData(LevelDataRow& record) {
    record_ = &record;
    engine::Node* root = getResourceNode();
    base::setText(base::need(root, "name", "UI_zhanyilevel_item"), record.Name);
    const int stars = record.LevelStar.value_or(0);
    setCityColor(stars > 0);
    drawStars(base::need(root, "starlevel", "UI_zhanyilevel_item"), stars);
}

void UI_zhanyilevel_item::setCityColor(bool full) {
    colour(base::need(getResourceNode(), "cityimage", "UI_zhanyilevel_item"), full);
}

// ---------------------------------------------------------------- the operation panel

UI_zhanyilevel_operation::UI_zhanyilevel_operation() : ViewBase("UI_zhanyilevel_operation", kZhanyiLevelInfoLayout) {
    engine::Node* root = getResourceNode();
    const char* owner = "UI_zhanyilevel_operation";
    base::bindButton(root, "challenge", owner, [](engine::ui::Widget*) {
        dispatchGlobaleEvent("zhanyi_ctrl", "challenge", Value::record({{"sender", "UI_zhanyilevel_operation"}}));
    });
    base::bindButton(root, "sweep_1", owner, [](engine::ui::Widget*) {
        dispatchGlobaleEvent("loadbattleres", "wait_open", Value::record({{"sender", "UI_zhanyilevel_operation"}}));
    });
    base::bindButton(root, "sweep_2", owner, [](engine::ui::Widget*) {});
    base::bindButton(root, "button_exit", owner, [this](engine::ui::Widget*) { exit(); });
}

void UI_zhanyilevel_operation::refreshShowData(LevelDataRow& record) {
    record_ = &record;
    engine::Node* root = getResourceNode();
    const char* owner = "UI_zhanyilevel_operation";
    base::setText(base::need(root, "titlename", owner), record.Name);
    drawStars(base::need(root, "starlevel", owner), record.LevelStar.value_or(0));
    // With no vigor cost, the text already on the panel is left untouched.
    if (record.ConsumeVigor > 0) {
        const bool enough = MAIN_PLAYER().getBaseAttr().checkeAttrEnough("体力", record.ConsumeVigor);
        if (engine::Node* power = base::need(root, "powervaluse", owner))
            base::setText(base::needChild(power, "valuse", owner), std::to_string(record.ConsumeVigor),
                          enough ? engine::Color3B{0, 0, 0} : engine::Color3B{255, 0, 0});
    }
    // This writes to the row itself, not just to the panel. An absent count starts from LimitNum,
    // before the dereferences below, and a negative one becomes 0: with a limit of 5 and no count
    // the panel shows 5, with a count of -1 it shows 0.
    if (!record.CurrentLimitNum)
        record.CurrentLimitNum = record.LimitNum;
    if (*record.CurrentLimitNum < 0)
        record.CurrentLimitNum = 0;
    if (engine::Node* times = base::need(root, "timevaluse", owner))
        base::setText(base::needChild(times, "valuse", owner), std::to_string(*record.CurrentLimitNum));
}

// Only detaches the panel. zhanyiSystem still holds a shared pointer to it, so record() keeps
// answering until another level is chosen.
void UI_zhanyilevel_operation::exit() {
    removeFromParent();
}

} // namespace app
