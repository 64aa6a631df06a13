/*
 * Turns template ids of heroes, equipment, goods, skills and formations into pictures on UI nodes.
 * The helper functions look an id up in its config table, follow that row to the resource table
 * and load the image names found there; they keep no state. The hero, equipment and goods icons
 * wrap a node tree, either a given node or a clone of a shared template, and reach its parts by
 * child name through content_. Their constructors hide the optional labels and marks, which the
 * setters then fill and show. A missing child is skipped, so the same code serves layouts without
 * every part.
 */
#include "app/views/ui_templeate/icons.h"

#include "app/views/UI_Manager.h"

#include <cstdio>

#include "app/config/ResFrameConfig_ResIDConfig.h"
#include "app/public/EquipmentConfig.h"
#include "app/public/SkillConfig.h"
#include "app/public/formationConfig.h"
#include "app/public/heroConfig.h"
#include "app/public/itemsCfg.h"
#include "engine/animation/Armature.h"
#include "engine/animation/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace app {

namespace {
constexpr const char* kTag = "icon";

// Does nothing for a null image, so callers can pass the result of a child lookup unchecked. The
// name is a frame inside a loaded sheet (PLIST), not a file path.
void frame(engine::ui::ImageView* image, const std::string& name) {
    if (image)
        image->loadTexture(name, engine::TextureResType::PLIST);
}

// Also makes the label visible, because the icon constructors hide their count and level labels
// until a value arrives.
void showText(engine::ui::Text* label, const std::string& text) {
    if (!label)
        return;
    label->setString(text);
    label->setVisible(true);
}
} // namespace

// Prints whole numbers without a decimal part and drops trailing zeros: 1500.0 gives "1500" and
// 2.50 gives "2.5". From 1e14 upwards the format switches to an exponent. The longest result, with
// sign, point and three-digit exponent, is 21 characters, so it fits the buffer.
std::string iconNumberText(double n) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.14g", n);
    return buf;
}

// ---------------------------------------------------------------- drawing functions

void HERO_ICON_HELPER::updateIcon(engine::ui::ImageView* bgImg, engine::ui::ImageView* iconImg,
                                  engine::ui::ImageView* guideImg, int heroTempleateID) {
    const HeroRow* hero = GetHeroTemplate(heroTempleateID);
    const ResIDRecord* card = hero ? ResIDConfig().getConfig_cardframe(hero->star) : nullptr;
    const ResIDRecord* role = hero ? ResIDConfig().getConfig_role(hero->bigID) : nullptr;
    // The two rows count as a pair: if the star has no frame or the role has no picture, both
    // images fall back, so a real portrait never appears in a fallback frame or the reverse.
    if (!card || !role) {
        frame(bgImg, kHeroFrameFallback);
        frame(iconImg, kHeroSmallFallback);
        return;
    }
    frame(bgImg, card->smallFrameImage);
    frame(iconImg, role->smelliconImage);
    frame(guideImg, card->smallFrameImageGuide);
}

void EQUIP_ICON_HELPER::updateIcon(engine::ui::ImageView* bgImg, engine::ui::ImageView* iconImg,
                                   engine::ui::ImageView* guide, int equipTempleateID, engine::Node* effectNode) {
    const EquipRow* equip = GetEquipTemplate(equipTempleateID);
    const ResIDRecord* icon = equip ? ResIDConfig().getConfig_equipicon(equip->icon) : nullptr;
    // Unlike the hero icon, picture and frame fall back separately here: a missing picture row
    // still leaves the proper quality frame, and the other way round.
    frame(iconImg, icon && !icon->icon.empty() ? icon->icon : std::string(kEquipIconFallback));
    const ResIDRecord* card = equip ? ResIDConfig().getConfig_cardframe(equip->quality) : nullptr;
    if (card) {
        frame(bgImg, card->smallFrameImage);
        frame(guide, card->smallFrameImageGuide);
    } else {
        frame(bgImg, kHeroFrameFallback);
    }
    if (!effectNode)
        return;
    // The old effect goes before the quality is checked, so an icon that changes from quality 5 to
    // 3 loses its effect, and one redrawn at quality 5 does not stack a second one.
    if (engine::Node* old = effectNode->getChildByName(kEquipEffectName))
        old->removeFromParent();
    if (!equip || (equip->quality != 5 && equip->quality != 6))
        return;
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(kEquipEffectFile);
    engine::ArmaturePtr arm = engine::Armature::create(kEquipEffectArmature);
    arm->getAnimation()->play(equip->quality == 5 ? "chengse" : "hongse", -1, 1);
    arm->setPosition(50, 50);
    arm->setCascadeOpacityEnabled(true);
    // The name is what the lookup above uses to find and remove this effect on the next update.
    arm->setName(kEquipEffectName);
    effectNode->addChild(arm);
}

// No level and level 0 both hide the label, so a reused icon does not keep an earlier value; level
// 3 shows "+3".
void EQUIP_ICON_HELPER::updateMainAttrLv(engine::ui::Text* label, std::optional<int> level) {
    if (!label)
        return;
    if (!level || *level == 0) {
        label->setVisible(false);
        return;
    }
    showText(label, "+" + std::to_string(*level));
}

// Goes from skill id to icon id to resource row. Returns nullopt when either step finds nothing or
// the row's image name is empty, so a returned name is never empty.
std::optional<std::string> SKILL_ICON_HELPER::getIconImageName(int skillId) {
    std::optional<int> iconId = SkillConfig_getIcon(skillId);
    if (!iconId)
        return std::nullopt;
    const ResIDRecord* row = ResIDConfig().getConfig_skill(*iconId);
    if (!row || row->icon.empty())
        return std::nullopt;
    return row->icon;
}

// ---------------------------------------------------------------- icon objects

void IconBase::takeCopy(const engine::Node* templ, const char* templateName) {
    const engine::Node* panel = templ ? templ->getChildByName("main_layout") : nullptr;
    if (!panel) {
        engine::logError(kTag, templateName, templ ? " has no main_layout" : " is not loaded",
                         "; the icon is not drawn");
        return;
    }
    copy_ = panel->clone();
    content_ = copy_.get();
}

// Gives null when the icon has no content, which lets the setters run harmlessly on an icon whose
// layout was not found.
template <typename T> T* IconBase::child(const char* name) const {
    return content_ ? content_->getChildByNameAs<T>(name) : nullptr;
}

namespace {
// The size is read once, at construction; later changes to the content's size do not reach width
// and height.
void recordSize(IconBase& icon, engine::Node* content) {
    if (content) {
        icon.width = content->getContentSize().width;
        icon.height = content->getContentSize().height;
    }
}
void hide(engine::Node* node) {
    if (node)
        node->setVisible(false);
}
} // namespace

hero_icon::hero_icon(const Params& params) {
    if (params.resourceNode) {
        root_ = params.resourceNode;
        content_ = root_->getChildByName("main_layout");
        if (!content_)
            engine::logError(kTag, "the given node has no main_layout; the hero icon is not drawn");
    } else {
        takeCopy(UIManager::heroIconTemplate(), HERO_ICON_TEMPLATE);
        // With a template copy the root is the cloned panel itself; with a given node it is that
        // node, the parent of the panel.
        root_ = content_;
    }
    recordSize(*this, content_);
    hide(child<engine::Node>("count"));
    hide(child<engine::Node>("count_0"));
    hide(child<engine::Node>("Image_1"));
}

void hero_icon::setAvatarByHeroID(int heroTemplateId) {
    id_ = heroTemplateId;
    HERO_ICON_HELPER::updateIcon(child<engine::ui::ImageView>("bg"), child<engine::ui::ImageView>("icon"),
                                 child<engine::ui::ImageView>("guide"), heroTemplateId);
}

void hero_icon::setCount(double n) {
    showText(child<engine::ui::Text>("count"), "x" + iconNumberText(n));
}

void hero_icon::setUPLV(std::optional<int> level) {
    if (level && *level != 0)
        showText(child<engine::ui::Text>("count_0"), "+" + std::to_string(*level));
}

void hero_icon::isFragment(bool flag) {
    if (auto* mark = child<engine::Node>("Image_1"))
        mark->setVisible(flag);
}

equip_icon::equip_icon(const Params& params) {
    if (params.resourceNode) {
        content_ = params.resourceNode->getChildByName("main_layout");
        if (!content_)
            engine::logError(kTag, "the given node has no main_layout; the equipment icon is not drawn");
    } else {
        takeCopy(UIManager::equipIconTemplate(), EQUIP_ICON_TEMPLATE);
    }
    recordSize(*this, content_);
    hide(child<engine::Node>("count"));
    hide(child<engine::Node>("count_0"));
    hide(child<engine::Node>("Image_2"));
}

void equip_icon::setAvatarByID(int equipTemplateId) {
    id_ = equipTemplateId;
    EQUIP_ICON_HELPER::updateIcon(child<engine::ui::ImageView>("bg"), child<engine::ui::ImageView>("icon"),
                                  child<engine::ui::ImageView>("Image_1"), equipTemplateId,
                                  child<engine::Node>("Panel_2"));
}

void equip_icon::setCount(double n) {
    showText(child<engine::ui::Text>("count"), iconNumberText(n));
}

void equip_icon::setUPLV(std::optional<int> level) {
    EQUIP_ICON_HELPER::updateMainAttrLv(child<engine::ui::Text>("count_0"), level);
}

// Marking a fragment also removes the quality effect. Since setAvatarByID adds that effect again
// for quality 5 and 6, call this after it, not before.
void equip_icon::isFragment(bool flag) {
    if (auto* mark = child<engine::Node>("Image_2"))
        mark->setVisible(flag);
    if (flag)
        removeArmature();
}

// Empties the whole holder, not just the effect found by name.
void equip_icon::removeArmature() {
    if (auto* holder = child<engine::Node>("Panel_2"))
        holder->removeAllChildren();
}

goods_icon::goods_icon(const Params& params) {
    // A given node is used directly as the content here, whereas the hero and equipment icons look
    // for "main_layout" inside it.
    if (params.resourceNode)
        content_ = params.resourceNode;
    else
        takeCopy(UIManager::goodsIconTemplate(), GOODS_ICON_TEMPLATE);
    recordSize(*this, content_);
    guide = child<engine::ui::ImageView>("Image_1");
    hide(guide);
    hide(child<engine::Node>("count"));
}

void goods_icon::setAvatarByID(int id) {
    id_ = id;
    const ItemRow* item = getItemDisplayConfig(id);
    // For an unknown item the new id is already stored, but the picture and frame stay as they
    // were.
    if (!item)
        return;
    if (const ResIDRecord* icon = ResIDConfig().getConfig_daoju(item->res_id))
        frame(child<engine::ui::ImageView>("icon"), icon->icon);
    if (const ResIDRecord* card = ResIDConfig().getConfig_cardframe(item->quality)) {
        if (auto* bg = child<engine::ui::ImageView>("bg")) {
            bg->setVisible(true);
            frame(bg, card->smallFrameImage);
        }
        // The constructor hid the guide image; it appears only once a frame row for the item's
        // quality is found.
        if (guide) {
            guide->setVisible(true);
            frame(guide, card->smallFrameImageGuide);
        }
    }
}

void goods_icon::setCount(double n) {
    showText(child<engine::ui::Text>("count"), "x" + iconNumberText(n));
}

// The id is stored even when no node is bound yet, but nothing is drawn in that case. An unknown
// formation leaves the current picture in place.
void formation_icon::setFormationID(int id) {
    id_ = id;
    if (!view_) {
        engine::logWarn(kTag, "formation picture ", id, " asked for before a node was bound");
        return;
    }
    const std::string* image = formationConfig_getImageName(id);
    auto* img = view_->getChildByNameAs<engine::ui::ImageView>("img");
    if (img && image)
        img->loadTexture("icon/formations/" + *image, engine::TextureResType::PLIST);
}

} // namespace app
