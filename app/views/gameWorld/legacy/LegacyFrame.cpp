/*
 * Runs the common life of the older screens. The constructor enters and loads the resources, then
 * fits the layout; a derived constructor adds its bus rows through listen() afterwards. Tab taps
 * come in over the bus, pass subtitleClicked() and end in the derived class's showTab(). close()
 * plays the pop-back, removes the view and only then gives up its counts on the resource keys.
 */
#include "app/views/gameWorld/legacy/LegacyFrame.h"

#include "app/commonLib/GLOBAL_COMMON_ACTION.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/base/VisibleArea.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/texture/SpriteFrameCache.h"
#include "engine/ui/Widget.h"

namespace app::legacy {

namespace {
constexpr float kDesignHalfWidth = 640, kDesignHalfHeight = 360;
} // namespace

ResRecord sheetRecord(std::string folder, std::string baseName) {
    ResRecord r;
    r.restype = "plist";
    r.respath = std::move(folder);
    r.res = {std::move(baseName)};
    return r;
}

// Centres the design in the visible area: with origin (0, 0) and a visible size of 1600 x 720 it
// gives (800 - 640, 360 - 360) = (160, 0). A visible area smaller than the design gives a negative
// offset.
engine::Vec2 legacyFrameOrigin() {
    auto* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    return {origin.x + visible.width / 2 - kDesignHalfWidth, origin.y + visible.height / 2 - kDesignHalfHeight};
}

LegacyFrame::LegacyFrame(std::string viewName, std::string layout, std::vector<LegacyResource> resources)
    : ViewBase(std::move(viewName), std::move(layout)) {
    enter(resources);
    fit();
    // Arranged while listeners_ is still empty; listen() fills the same object later, so a derived
    // screen need not remove its listeners itself.
    listeners_.removeOnExit(this);
}

void LegacyFrame::enter(const std::vector<LegacyResource>& resources) {
    for (const LegacyResource& r : resources) {
        ResConfig()[r.key] = r.record;
        // A key that is not released on close is still entered and loaded, but this screen takes
        // no count on it.
        if (r.releaseOnClose) {
            release_.push_back(r.key);
            holds_.emplace_back(r.key);
        }
        // Records of other types, such as single pictures, are only entered in ResConfig; there is
        // no sheet to load for them.
        if (r.record.restype != "plist")
            continue;
        // A missing sheet is logged by the cache; its pictures draw as the engine's labelled boxes.
        for (const std::string& name : r.record.res)
            GLOBAL_SPRITE_FRAMES_CACHE()->addSpriteFramesWithFile(r.record.respath + name + ".plist");
    }
}

void LegacyFrame::fit() {
    engine::Node* root = getResourceNode();
    if (!root) {
        engine::logError("legacy", owner(), ": its layout ", getLayoutName(), " did not load; the screen is empty");
        return;
    }
    base::fitVisible(root);
    // The size goes to the layout's root but the position to the screen itself, so the root moves
    // along as its child.
    setPosition(legacyFrameOrigin());
    base::fitVisible(root->getChildByName("shadow_layout"));
}

engine::Node* LegacyFrame::mainLayout() const {
    engine::Node* root = getResourceNode();
    return root ? root->getChildByName("main_layout") : nullptr;
}

engine::Node* LegacyFrame::shadowLayout() const {
    engine::Node* root = getResourceNode();
    return root ? root->getChildByName("shadow_layout") : nullptr;
}

engine::Node* LegacyFrame::part(std::string_view name) const {
    return base::need(getResourceNode(), name, owner());
}

engine::Node* LegacyFrame::header() const {
    engine::Node* body = mainLayout();
    return body ? base::needChild(body, "guide", owner()) : nullptr;
}

engine::Node* LegacyFrame::content(std::string_view name) const {
    engine::Node* body = mainLayout();
    engine::Node* shadow = body ? base::needChild(body, "shadow_image", owner()) : nullptr;
    return shadow ? base::needChild(shadow, name, owner()) : nullptr;
}

void LegacyFrame::listen(const std::vector<GlobalEventConfig>& rows) {
    listeners_.set(createGlobalEventListenerWithConfig(rows));
}

// The handler captures `this`, so the row belongs in this screen's own listen(), which ties it to
// the screen's exit.
GlobalEventConfig LegacyFrame::tabTaps(std::string module) {
    return mainpage::on(std::move(module), "clickSubTitleButtom",
                        [this](engine::EventCustom& e) { subtitleClicked(usedata(e)); });
}

void LegacyFrame::subtitleClicked(const Value& payload) {
    const Value& index = payload.get("sender").get("index");
    if (!index.isNumber()) {
        engine::logError("legacy", owner(), ": a tab event without sender.index; the screen stays as it is");
        return;
    }
    // Only the type of the index has been checked; its range is left to showTab(), which may be
    // given a tab the bar lacks.
    showTab(int(index.asInt()));
}

// Without a "main_layout" nothing is animated and `done` is not called, so a caller must not rely
// on it for such a layout.
void LegacyFrame::popOut(std::function<void()> done) {
    engine::Node* body = mainLayout();
    if (!body) {
        engine::logError("legacy", owner(), ": no main_layout to pop out");
        return;
    }
    GLOBAL_COMMON_ACTION().popupOut({body, shadowLayout(), std::move(done)});
}

void LegacyFrame::close() {
    if (closing_)
        return;
    closing_ = true;
    // Weak, so a pop-back that outlasts the screen finds nothing to lock and does nothing.
    std::weak_ptr<engine::Node> self = shared_from_this();
    // A screen gone before its pop-back ended let go of its counts as it went.
    auto remove = [self] {
        // The locked pointer keeps the object alive past removeFromParent(), which may drop the
        // last other owner. The removal comes first so that the view has left the scene before
        // clear() gives up the counts, which can release the sheets it draws from.
        if (auto view = self.lock()) {
            view->removeFromParent();
            static_cast<LegacyFrame*>(view.get())->holds_.clear();
        }
    };
    engine::Node* body = mainLayout();
    // Nothing to animate or no parent: the same removal runs at once, so the counts are given up
    // on this path too.
    if (!body || !getParent()) {
        remove();
        return;
    }
    GLOBAL_COMMON_ACTION().popupBack({body, shadowLayout(), remove});
}

} // namespace app::legacy
