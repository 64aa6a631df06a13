/*
 * Keeps the template nodes for the hero, large hero, equip and goods icons, and makes icon objects
 * on request. load() fills the templates, starts the reconnect logic, connects the boss model to
 * its dialog and clears the kept reward lists; unload() releases the templates and the reconnect
 * logic. Each avatar function makes an icon from its params and then gives it an id. The large
 * portrait is implemented here too, including its choice of image and its fallback.
 */
#include "app/views/UI_Manager.h"

#include "app/config/ResFrameConfig_ResIDConfig.h"
#include "app/models/model_bossManager.h"
#include "app/public/heroConfig.h"
#include "app/views/ViewBase.h"
#include "app/views/prompt/promptevent_logic_ResumeConnect.h"
#include "app/views/ui_templeate/tipView.h"
#include "engine/base/Log.h"
#include "engine/ui/ImageView.h"

namespace app {

namespace {
// The template functions below hand out raw pointers into these holders. Such a pointer must not
// be kept across initializeUI or unload, which replace or drop the nodes.
struct Templates {
    engine::NodePtr hero, heroLarge, equip, goods;
};
Templates& templates() {
    static Templates t;
    return t;
}
} // namespace

void UIManager::load() {
    initializeUI();
    // The reconnect logic comes with the prompt factory and stays for the process (a second load
    // keeps it): its listeners wait for the connection's disconnect handling.
    promptevent_logic_ResumeConnect::getInstance();
    // The boss model opens the world-boss dialog through this opener.
    setBossDialogOpener([](int64_t k) { UIManager::createBossDialog(k); });
    // A second load starts with neither kept reward list.
    resetKeptLists();
}

void UIManager::initializeUI() {
    // Fresh nodes replace the held ones; icons already made keep the copies they took.
    Templates& t = templates();
    t.hero = loadLayoutNode(HERO_ICON_TEMPLATE);
    t.heroLarge = loadLayoutNode(HERO_ICON_LARGE_TEMPLATE);
    t.equip = loadLayoutNode(EQUIP_ICON_TEMPLATE);
    t.goods = loadLayoutNode(GOODS_ICON_TEMPLATE);
}

// Undoes only part of load(): the boss opener and the kept reward lists stay as they are.
void UIManager::unload() {
    templates() = {};
    promptevent_logic_ResumeConnect::destroyInstance();
}

engine::Node* UIManager::getUITempleNode(const std::string& type) {
    if (type != "hero_icon_large")
        return nullptr;
    // Loads the node on demand, so this works before load() and after unload(). The holder keeps
    // ownership of the returned node.
    if (!templates().heroLarge)
        templates().heroLarge = loadLayoutNode(HERO_ICON_LARGE_TEMPLATE);
    return templates().heroLarge.get();
}

std::shared_ptr<hero_icon> UIManager::CreateAvatarPart(int heroTemplateId, const IconParams& params) {
    auto icon = std::make_shared<hero_icon>(params);
    icon->setAvatarByHeroID(heroTemplateId);
    return icon;
}

std::shared_ptr<equip_icon> UIManager::CreateEquipAvatarPart(int equipTemplateId, const IconParams& params) {
    auto icon = std::make_shared<equip_icon>(params);
    icon->setAvatarByID(equipTemplateId);
    return icon;
}

// The id may also be one of the fixed display rows of the drop table, such as 11013.
std::shared_ptr<goods_icon> UIManager::createGoodsAvatarPart(int id, const IconParams& params) {
    auto icon = std::make_shared<goods_icon>(params);
    icon->setAvatarByID(id);
    return icon;
}

std::shared_ptr<formation_icon> UIManager::createFormationIconControler() {
    return std::make_shared<formation_icon>();
}

// Null before the first load and after unload. Unlike getUITempleNode, this and the three
// functions below do not load anything themselves.
engine::Node* UIManager::heroIconTemplate() {
    return templates().hero.get();
}
engine::Node* UIManager::heroIconLargeTemplate() {
    return templates().heroLarge.get();
}
engine::Node* UIManager::equipIconTemplate() {
    return templates().equip.get();
}
engine::Node* UIManager::goodsIconTemplate() {
    return templates().goods.get();
}

std::shared_ptr<hero_icon_large> UIManager::CreateAvatarLargePart(int heroTemplateId, const IconParams& params) {
    auto icon = std::make_shared<hero_icon_large>(params);
    icon->setAvatarByHeroID(heroTemplateId);
    return icon;
}

// ---------------------------------------------------------------- the large portrait

void HERO_ICON_LARGE_HELPER::updateIcon(engine::ui::ImageView* iconImg, int heroTempleateID) {
    if (!iconImg)
        return;
    // The fallback stays in force when the hero has no row, its bigID has no role record, or that
    // record names no image. A texture is thus loaded in each case, and a reused icon does not
    // keep the previous hero's portrait.
    std::string image = kHeroLargeFallbackImage;
    if (const HeroRow* hero = GetHeroTemplate(heroTempleateID)) {
        const ResIDRecord* role = ResIDConfig().getConfig_role(hero->bigID);
        if (role && !role->bigiconImage.empty())
            image = role->bigiconImage;
    }
    iconImg->loadTexture(image, engine::TextureResType::LOCAL);
}

// Works in two modes. With a given node, that node is the root and its main_layout child is the
// content; otherwise a copy of the template serves as both.
hero_icon_large::hero_icon_large(const Params& params) {
    if (params.resourceNode) {
        root_ = params.resourceNode;
        content_ = root_->getChildByName("main_layout");
        if (!content_)
            engine::logError("hero_icon_large", "the given node has no main_layout; the portrait is not drawn");
    } else {
        takeCopy(UIManager::heroIconLargeTemplate(), HERO_ICON_LARGE_TEMPLATE);
        root_ = content_;
    }
    // Without content the size fields keep their initial values, and setAvatarByHeroID records the
    // id but draws nothing.
    if (content_) {
        width = content_->getContentSize().width;
        height = content_->getContentSize().height;
    }
}

void hero_icon_large::setAvatarByHeroID(int heroTemplateId) {
    id_ = heroTemplateId;
    // The helper accepts a null image, so a layout without an "icon" child is left undrawn.
    if (content_)
        HERO_ICON_LARGE_HELPER::updateIcon(content_->getChildByNameAs<engine::ui::ImageView>("icon"), heroTemplateId);
}

std::shared_ptr<tipView> UIManager::createTipView() {
    return tipView::create();
}

} // namespace app
