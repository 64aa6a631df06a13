/*
 * Provides the shared life cycle of the dialogs: load a layout, centre it, pop it in, and on close
 * play the way back and leave the parent. Two dialogs build on it, one showing a scrollable grid
 * of received rewards and one sending a boss challenge. Their constructors wire the buttons first
 * and then call popOut. closing_ is the state they share: the first close sets it, and later calls
 * return early.
 */
#include "app/views/dialogs/GameDialogs.h"

#include <algorithm>

#include "app/commonLib/GLOBAL_COMMON_ACTION.h"
#include "app/commonLib/GlobalEvent.h"
#include "app/commonLib/serialize.h"
#include "app/config/ResFrameConfig_ResIDConfig.h"
#include "app/effect/newbieguide/NewbieGuideManager.h"
#include "app/net/ActivitorMsgs.h"
#include "app/net/SendArgs.h"
#include "app/net/SocketTcp.h"
#include "app/public/msg_c2s.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace app {

namespace {
constexpr const char* kTag = "dialog";
constexpr const char* kDropNameFont = "font/simhei";
constexpr float kDropNameSize = 22;
} // namespace

// ---------------------------------------------------------------- GameDialog

GameDialog::GameDialog(std::string name, std::string layout) : ViewBase(name, std::move(layout)) {
    if (engine::Node* root = getResourceNode()) {
        const engine::Size size = root->getContentSize();
        // Shifts the layout by half its size, so a 1136 x 640 layout goes to (-568, -320) and its
        // middle falls on the dialog's own origin.
        root->setPosition(-size.width / 2, -size.height / 2);
    }
}

engine::Node* GameDialog::layoutNode(std::string_view name) const {
    engine::Node* root = getResourceNode();
    return root ? root->findByName(name) : nullptr;
}

engine::ui::Widget* GameDialog::button(std::string_view name) const {
    // A missing node and a node that isn't a widget both give null, so callers have one test to
    // make.
    return dynamic_cast<engine::ui::Widget*>(layoutNode(name));
}

void GameDialog::popOut(std::function<void()> done) {
    engine::Node* body = layoutNode("main_layout");
    // Without a main_layout there is nothing to animate, but done still runs, at once and inside
    // this call. Callers may rely on it in either case.
    if (!body) {
        if (done)
            done();
        return;
    }
    GLOBAL_COMMON_ACTION().popupOut({body, layoutNode("shadow_layout"), std::move(done)});
}

void GameDialog::close() {
    if (closing_)
        return;
    // Set before the animation starts, because taps can still arrive while it plays.
    closing_ = true;
    engine::Node* body = layoutNode("main_layout");
    // shared_from_this needs a dialog already owned by a shared_ptr, so close can't be called from
    // a constructor. The local pointer also keeps the dialog alive to the end of this call when
    // remove runs directly.
    auto self = std::static_pointer_cast<GameDialog>(shared_from_this());
    // The animation holds only a weak pointer: a dialog that is destroyed before the pop-back ends
    // is not kept alive by it, and the callback then does nothing.
    auto remove = [weak = std::weak_ptr<GameDialog>(self)] {
        if (auto dialog = weak.lock())
            dialog->removeFromParent();
    };
    // A dialog without a body or outside the scene has nothing to play and is removed immediately.
    if (!body || !getParent()) {
        remove();
        return;
    }
    GLOBAL_COMMON_ACTION().popupBack({body, layoutNode("shadow_layout"), remove});
}

// ---------------------------------------------------------------- goods_get

goods_get::goods_get() : GameDialog("goods_get", "ui_instance/goods/goods_get/goods_get") {
    wire();
    popOut([this] {
        // The guide's hole over the exit button: its lower-left corner plus (28, 28), 55 x 57.
        if (auto* exit = button("button_exit")) {
            const engine::Vec2 corner = exit->convertToWorldSpace({0, 0});
            NewbieGuideManager().SetNewbieGuideConfigByPos("goods_get_button_exit",
                                                           {corner.x + 28, corner.y + 28, 55, 57});
        }
        dispatchGlobaleEvent("newbieguide", "reaction", Value::list({"物品获得界面", "createview"}));
    });
}

void goods_get::wire() {
    if (auto* exit = button("button_exit"))
        exit->addClickEventListener([this](engine::ui::Widget*) {
            dispatchGlobaleEvent("newbieguide", "reaction", Value::list({"物品获得界面", "exit"}));
            close();
        });
    // Touching the area around the dialog closes it as soon as the finger goes down. Unlike the
    // exit button, this sends no guide reaction.
    if (auto* shadow = button("shadow_layout")) {
        shadow->setTouchEnabled(true);
        shadow->addTouchEventListener([this](engine::ui::Widget*, engine::ui::Widget::TouchEventType type) {
            if (type == engine::ui::Widget::TouchEventType::BEGAN)
                close();
        });
    }
}

engine::ui::ScrollView* goods_get::scrollView() const {
    return dynamic_cast<engine::ui::ScrollView*>(layoutNode("ScrollView_1"));
}

float goods_get::innerHeight(size_t count) {
    // Rounds up to whole rows: kPerRow entries need one row and kPerRow + 1 need two. An empty
    // list gives no rows and just the margin of 10.
    const size_t rows = (count + kPerRow - 1) / kPerRow;
    return kCellHeight * static_cast<float>(rows) + 10;
}

// Replaces the whole content. Cells are placed by the entry's index, so an entry without an icon
// leaves a gap and the others keep their places.
void goods_get::update(const UIManager::RewardList& list) {
    engine::ui::ScrollView* view = scrollView();
    if (!view) {
        engine::logError(kTag, "goods_get: the layout has no ScrollView_1; nothing is shown");
        return;
    }
    view->removeAllChildren();
    // One slot per entry, in list order. A skipped entry leaves its slot null, which close has to
    // allow for.
    icons_.assign(list.size(), nullptr);
    const engine::Size box = view->getContentSize();
    // Rows are laid out downwards from this height, as y grows upwards. Taking at least the view's
    // own height keeps a short list at the top edge.
    const float height = std::max(innerHeight(list.size()), box.height);
    view->setInnerContainerSize({box.width, height});
    for (size_t i = 0; i < list.size(); ++i) {
        const UIManager::RewardEntry& entry = list[i];
        std::shared_ptr<IconBase> icon = UIManager::CreateDropOutFrame(entry.type_, entry.ID);
        if (!icon || !icon->getResourceNode()) {
            engine::logWarn(kTag, "goods_get: no icon for entry ", i + 1, " (kind ", entry.type_.describe(), ", id ",
                            entry.ID, "); its cell stays empty");
            continue;
        }
        icon->setCount(entry.num);
        const float cx = kCellWidth * static_cast<float>(i % kPerRow) + kCellWidth / 2;
        const float top = height - kCellHeight * static_cast<float>(i / kPerRow);
        engine::Node* node = icon->getResourceNode();
        const engine::Size size = node->getContentSize();
        // Brings every icon to a width of 96: one of 120 x 120 gets 0.8, sits with its lower edge
        // 104 below the cell's top, and has its name at 116. A width of 0 keeps the scale at 1 and
        // avoids the division.
        const float scale = size.width > 0 ? 96.0f / size.width : 1.0f;
        node->setScale(scale);
        node->setPosition(cx - size.width * scale / 2, top - 8 - size.height * scale);
        // Tags count from 1, like the names of the labels below, so tag 3 and "name_3" belong to
        // the same entry.
        node->setTag(static_cast<int>(i + 1));
        view->addChild(node->shared_from_this());

        const UIManager::DropName name = UIManager::createDropName(entry.type_, entry.ID);
        auto label = engine::ui::Text::create(name.name, kDropNameFont, kDropNameSize);
        // The label keeps its default colour when the entry has no quality or the config has no
        // colour for it.
        if (name.quality)
            if (const ResIDRecord* q = ResIDConfig().getEquipQualityInfo(*name.quality); q && q->hasColor)
                label->setTextColor({q->color.r, q->color.g, q->color.b, 255});
        label->setPosition(cx, top - 8 - size.height * scale - 12);
        label->setName("name_" + std::to_string(i + 1));
        view->addChild(label);
        // The view holds only the node; the icon object is kept here so that close can reach its
        // armature.
        icons_[i] = std::move(icon);
    }
    view->jumpToTop();
}

// The looping effects are stopped before the base class starts the pop-back. The early return
// keeps a second call from going through the icons again.
void goods_get::close() {
    if (closing_)
        return;
    for (const auto& icon : icons_)
        if (icon)
            icon->removeArmature();
    GameDialog::close();
}

// ---------------------------------------------------------------- trial_boss_dialog

trial_boss_dialog::trial_boss_dialog() : GameDialog("trial_boss_dialog", "ui_instance/trial/trial_boss_dialog") {
    if (auto* exit = button("button_exit"))
        exit->addClickEventListener([this](engine::ui::Widget*) { close(); });
    if (auto* attack = button("Button_5"))
        attack->addClickEventListener([this](engine::ui::Widget*) {
            // The tap only sends the request; the dialog stays open until something else closes
            // it.
            msgwire::sendRequest(MSG_C2MS_CAMPAIGN_BOSS_BEGIN, msgwire::C2MS_CampaignBossBegin{.activityId = k_});
        });
    popOut();
}

} // namespace app
