/*
 * Builds the hero list and passes the player's clicks on as global events, without deciding
 * anything itself. InviHeroList makes the items; later changes come in through updata_choose and
 * updata_name. The items and chosen_ belong together: chosen_ holds the template id of the marked
 * item, and itemOf turns an id back into its item. Layout nodes are looked up by name at each use,
 * and a node the layout lacks is passed over or logged.
 */
#include "app/views/inithero/UI_InviHero.h"

#include "app/commonLib/GlobalEvent.h"
#include "app/public/heroConfig.h"
#include "app/views/inithero/UI_hero_item.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/texture/SpriteFrameCache.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Widget.h"

namespace app {

UI_InviHero::UI_InviHero() : ViewBase("UI_InviHero", kInitHeroLayout) {
    // The items, made later, show their backs from this sheet.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kHeroItemSheet);
    // The layout fills the visible screen; its main_layout keeps the design area in the middle.
    if (auto* root = dynamic_cast<engine::ui::Widget*>(getResourceNode())) {
        auto* director = engine::Director::getInstance();
        root->setContentSize(director->getVisibleSize());
        root->setAnchorPoint({0, 0});
        root->setPosition(director->getVisibleOrigin());
    }
}

UI_InviHero::~UI_InviHero() {
    // After the process reset the cache went with everything else.
    if (engine::Director::peek())
        engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(kHeroItemSheet);
}

// The search starts below main_layout, so a node of the same name outside it is not found. The
// result is null when any step fails, and callers must allow for that.
engine::Node* UI_InviHero::layoutNode(std::string_view name) const {
    engine::Node* root = getResourceNode();
    engine::Node* main = root ? root->findByName("main_layout") : nullptr;
    return main ? main->findByName(name) : nullptr;
}

engine::ui::TextField* UI_InviHero::nameField() const {
    return dynamic_cast<engine::ui::TextField*>(layoutNode("name"));
}

// A layout without the field gives an empty text, which the queding handler refuses like a name
// left blank.
std::string UI_InviHero::nameText() const {
    engine::ui::TextField* field = nameField();
    return field ? field->getString() : std::string();
}

void UI_InviHero::registerEvent() {
    if (auto* ok = dynamic_cast<engine::ui::Widget*>(layoutNode("ok")))
        ok->addClickEventListener([this](engine::ui::Widget*) {
            dispatchGlobaleEvent("models_inithero", "queding", Value::list({nameText()}));
        });
    if (auto* random = dynamic_cast<engine::ui::Widget*>(layoutNode("b_request")))
        random->addClickEventListener(
            [](engine::ui::Widget*) { dispatchGlobaleEvent("models_inithero", "random_name"); });
}

void UI_InviHero::InviHeroList() {
    engine::Node* heronode = layoutNode("heronode");
    if (!heronode) {
        engine::logError("inithero", kInitHeroLayout, " has no heronode; no heroes are shown");
        return;
    }
    // The old items leave heronode first; clearing items_ alone would not take them out of the
    // node tree.
    for (auto& item : items_)
        item->removeFromParent();
    items_.clear();
    int index = 1;
    for (int id : heroShowInitialize()) {
        auto item = std::make_shared<UI_hero_item>();
        item->setData(id);
        item->registerEvent();
        item->setChooseDisplay(false);
        // Items stand 300 apart: index 1 gives -450 + 0 - 128 = -578, index 2 gives -278 and index
        // 4 gives 322.
        item->setPosition(heroItemX(index), 0);
        heronode->addChild(item);
        items_.push_back(item);
        ++index;
    }
    chosen_ = 0;
    if (!items_.empty())
        updata_choose(items_.front()->HeroTemple);
}

// The item stays owned by items_, so the pointer must not be kept across the next InviHeroList.
UI_hero_item* UI_InviHero::itemOf(int templateId) const {
    for (const auto& item : items_)
        if (item->HeroTemple == templateId)
            return item.get();
    return nullptr;
}

void UI_InviHero::updata_choose(int templateId) {
    UI_hero_item* next = itemOf(templateId);
    if (!next)
        return;
    // Choosing the marked hero again finds before equal to next, so its mark is not taken off.
    if (UI_hero_item* before = itemOf(chosen_); before && before != next)
        before->setChooseDisplay(false);
    next->setChooseDisplay(true);
    chosen_ = templateId;
}

void UI_InviHero::updata_name(const std::string& text) {
    if (engine::ui::TextField* field = nameField())
        field->setString(text);
}

} // namespace app
