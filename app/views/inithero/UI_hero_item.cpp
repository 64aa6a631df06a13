/*
 * Fills a hero card from the hero table and turns clicks on it into requests. setData stores the
 * template id in HeroTemple, and the click handlers read it from there when the click comes, so
 * refilling an item needs no new registerEvent. setChooseDisplay only swaps the back; which card
 * is chosen is kept by the screen that owns the items.
 */
#include "app/views/inithero/UI_hero_item.h"

#include "app/commonLib/GlobalEvent.h"
#include "app/public/heroConfig.h"
#include "app/views/UI_Manager.h"
#include "engine/base/Log.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace app {

namespace {
constexpr int kShownLevel = 1;

// A null node and a node that is no Text are both passed over, since dynamic_cast gives null for
// either.
void setText(engine::Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<engine::ui::Text*>(node))
        label->setString(text);
}
} // namespace

// An unknown id gives four empty texts, and setData then blanks the labels with them. The values
// returned must follow the field order act, hp, defenseW, defenseF, because the struct is filled
// by position.
HeroItemTexts heroItemTexts(int id) {
    const HeroRow* hero = GetHeroTemplate(id);
    if (!hero)
        return {};
    return {heroConfig_toStrAtkType(hero->profession) + ":" + std::to_string(heroConfig_computeAttack(id, kShownLevel)),
            "生命:" + std::to_string(heroConfig_computeHP(id, kShownLevel)),
            "物防:" + std::to_string(heroConfig_computePDef(id, kShownLevel)),
            "法防:" + std::to_string(heroConfig_computeMDef(id, kShownLevel))};
}

UI_hero_item::UI_hero_item() : ViewBase("UI_hero_item", kHeroItemLayout) {}

engine::Node* UI_hero_item::layoutNode(std::string_view name) const {
    engine::Node* root = getResourceNode();
    return root ? root->findByName(name) : nullptr;
}

void UI_hero_item::registerEvent() {
    if (auto* panel = dynamic_cast<engine::ui::Widget*>(layoutNode("tounchcontrol"))) {
        // The portrait's button lies under the panel: the panel takes the click and lets the
        // touch go on to it.
        panel->setTouchEnabled(true);
        panel->setSwallowTouches(false);
        panel->addClickEventListener([this](engine::ui::Widget*) {
            dispatchGlobaleEvent("models_inithero", "choosehero", Value::list({HeroTemple}));
        });
    }
    if (auto* see = dynamic_cast<engine::ui::Widget*>(layoutNode("button_see"))) {
        see->addClickEventListener([this](engine::ui::Widget*) {
            UIManager::createAtlasDialog(Value::record({{"id", HeroTemple}}));
        });
    }
}

void UI_hero_item::setData(int templateId) {
    HeroTemple = templateId;
    heroTemplate = GetHeroTemplate(templateId);
    if (!heroTemplate)
        engine::logError("inithero", "starting hero ", templateId, " has no hero template");

    if (engine::Node* holder = layoutNode("roleimage")) {
        if (avatar_ && avatar_->getResourceNode())
            avatar_->getResourceNode()->removeFromParent();
        avatar_ = UIManager::CreateAvatarLargePart(templateId);
        if (engine::Node* portrait = avatar_->getResourceNode()) {
            // Scaled to the holder's width, standing on its bottom edge.
            const float width = portrait->getContentSize().width;
            // One factor serves both axes, so the proportions stay: a holder 200 wide and a
            // portrait 400 wide give 0.5. A width of zero on either side leaves the scale alone,
            // which also avoids a division by zero.
            if (width > 0 && holder->getContentSize().width > 0)
                portrait->setScale(holder->getContentSize().width / width);
            portrait->setPosition(0, 0);
            holder->addChild(avatar_->getRootNode()->ptr());
        }
    }
    setText(layoutNode("heroname"), heroTemplate ? heroTemplate->name : "");
    const HeroItemTexts texts = heroItemTexts(templateId);
    setText(layoutNode("attribute_act"), texts.act);
    setText(layoutNode("attribute_hp"), texts.hp);
    setText(layoutNode("attribute_defense_w"), texts.defenseW);
    setText(layoutNode("attribute_defense_f"), texts.defenseF);
}

// PLIST has the frame name looked up among the loaded sheets, so kHeroItemSheet must be in the
// cache first; UI_InviHero's constructor puts it there.
void UI_hero_item::setChooseDisplay(bool chosen) {
    if (auto* back = dynamic_cast<engine::ui::ImageView*>(layoutNode("back")))
        back->loadTexture(chosen ? kHeroItemChosenFrame : kHeroItemNotChosenFrame, engine::TextureResType::PLIST);
}

} // namespace app
