/*
 * Builds the trial popup, fits it to the visible area and takes it down again. create() is the
 * entry point: it registers and loads the sprite sheet, then constructs the view, which wires its
 * buttons and positions itself. The caller adds the view to a scene and then calls popOut().
 * close() works once per view and hands the removal and the sheet release to the pop-back
 * animation as its callback.
 */
#include "app/views/gameWorld/trial/UI_Trial.h"

#include "app/commonLib/GLOBAL_COMMON_ACTION.h"
#include "app/commonLib/GlobalEvent.h"
#include "app/commonLib/resReleaseLogicByFile.h"
#include "app/config/ResFrameConfig.h"
#include "app/net/LoginMsgs.h"
#include "app/net/SendArgs.h"
#include "app/public/msg_c2s.h"
#include "app/views/base/NodeBinding.h"
#include "engine/core/Director.h"
#include "engine/texture/SpriteFrameCache.h"

namespace app {

namespace {
constexpr const char* kOwner = "UI_Trial";
} // namespace

std::shared_ptr<UI_Trial> UI_Trial::create() {
    ResRecord sheet;
    sheet.restype = "plist";
    sheet.respath = "ui_image/trial/";
    sheet.res = {"trial"};
    // The key is the one the exit button later passes to release_res, and the frames are loaded
    // before the view that uses them is built.
    ResConfig()[kTrialRes] = sheet;
    GLOBAL_SPRITE_FRAMES_CACHE()->addSpriteFramesWithFile(std::string(kTrialRes) + ".plist");
    return std::make_shared<UI_Trial>();
}

UI_Trial::UI_Trial() : ViewBase("UI_Trial", kTrialLayout) {
    wire();
    fitToVisible();
}

engine::Node* UI_Trial::part(std::string_view name) const {
    return base::need(getResourceNode(), name, kOwner);
}

void UI_Trial::wire() {
    engine::Node* root = getResourceNode();
    base::bindButton(root, "button_exit", kOwner, [this](engine::ui::Widget*) { close({kTrialRes}); });
    if (auto* first = base::needAs<engine::ui::Widget>(root, "boss_node_1", kOwner))
        first->addClickEventListener([](engine::ui::Widget*) {
            msgwire::sendRequest(MSG_C2MS_CAMPAIGN_BOSS_INFO, msgwire::IntRequest{kTrialFirstBoss});
        });
    for (const char* name : {"boss_node_2", "boss_node_3", "boss_node_4"})
        if (auto* entry = base::needAs<engine::ui::Widget>(root, name, kOwner))
            entry->addClickEventListener([](engine::ui::Widget*) {}); // asks for nothing yet
}

void UI_Trial::fitToVisible() {
    auto* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    setPosition(director->getVisibleOrigin());
    if (engine::Node* root = getResourceNode()) {
        root->setContentSize(visible);
        if (engine::Node* body = root->getChildByName("main_layout"))
            body->setPosition(visible.width / 2, visible.height / 2);
    }
}

void UI_Trial::popOut() {
    engine::Node* root = getResourceNode();
    engine::Node* body = root ? root->getChildByName("main_layout") : nullptr;
    if (body)
        GLOBAL_COMMON_ACTION().popupOut({body, nullptr, {}});
}

void UI_Trial::close(std::vector<std::string> release) {
    // A second tap during the pop-back must not start another animation or release the sheets
    // twice.
    if (closing_)
        return;
    closing_ = true;
    engine::Node* root = getResourceNode();
    engine::Node* body = root ? root->getChildByName("main_layout") : nullptr;
    // Held weakly so that a pending callback does not keep the view alive. If the view has gone by
    // then, the sheets are still released.
    std::weak_ptr<engine::Node> self = shared_from_this();
    auto remove = [self, release = std::move(release)] {
        if (auto view = self.lock())
            view->removeFromParent();
        for (const std::string& key : release)
            release_res(key);
    };
    // With no panel or no parent there is nothing to animate, so the callback runs directly.
    if (!body || !getParent()) {
        remove();
        return;
    }
    GLOBAL_COMMON_ACTION().popupBack({body, root->getChildByName("shadow_layout"), remove});
}

} // namespace app
