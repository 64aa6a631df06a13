/*
 * Passes a waiting draw offer from the player model to a dialog and sends the pick back as a slot
 * number. Both tab buttons run recruit, which gets the candidates as a Value list from offer and
 * gives it to the UI manager. The dialog copies that list once, when built, so later changes to
 * the model do not reach an open dialog. Slots count from 1 in the calls and in the request, and 0
 * stands for no choice.
 */
#include "app/views/gameWorld/heros/heros_zhaomu.h"

#include <algorithm>

#include "app/MyApp.h"
#include "app/commonLib/GLOBAL_COMMON_ACTION.h"
#include "app/commonLib/GlobalEvent.h"
#include "app/config/ResFrameConfig_ResIDConfig.h"
#include "app/models/GameModel.h"
#include "app/models/player/model_user.h"
#include "app/net/MarketMsgs.h"
#include "app/net/SendArgs.h"
#include "app/public/heroConfig.h"
#include "app/public/msg_c2s.h"
#include "app/views/UI_Manager.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/base/VisibleArea.h"
#include "app/views/gameWorld/heros/heros_common.h"
#include "engine/base/Log.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Widget.h"

namespace app {

namespace {
constexpr const char* kDialog = "heros_zhaomu_dialog";
constexpr const char* kTab = "heros_zhaomu_view";
} // namespace

// ---------------------------------------------------------------- the dialog

heros_zhaomu_dialog::heros_zhaomu_dialog(const Value& choices) : ViewBase(kDialog, kZhaomuDialogLayout) {
    // The list counts from 1, as offer fills it, so the loop runs up to and including its length.
    for (size_t i = 1; i <= choices.length(); ++i) {
        const Value c = choices.get(double(i));
        const Value kind = c.get("type_"), id = c.get("id");
        if (!kind.isNumber() || !id.isNumber()) {
            engine::logInfo(herosui::kTag, kDialog, ": candidate ", i, " has no kind and id; left out");
            continue;
        }
        list_.push_back({kind.asInt(), id.asInt()});
    }
    engine::Node* body = base::need(getResourceNode(), "main_layout", kDialog);
    base::bindButton(body, "button_double", kDialog, [this](engine::ui::Widget*) { confirm(); });
    for (int i = 1; i <= kZhaomuSlots; ++i)
        base::onTouchEnded(slot(i), [this, i](engine::ui::Widget*) { click(i); });
    update();
    // Clears the choose mark on every slot, so the dialog opens with nothing chosen whatever marks
    // the layout shows.
    click(0);
}

// Turns a slot counted from 1 into a node name counted from 0: slot 1 is wujiang_node_0 and slot 5
// is wujiang_node_4. An i outside 1 to 5 gives null, which the callers here have to allow for.
engine::Node* heros_zhaomu_dialog::slot(int i) const {
    engine::Node* body = base::need(getResourceNode(), "main_layout", kDialog);
    return body && i >= 1 && i <= kZhaomuSlots ? base::needChild(body, "wujiang_node_" + std::to_string(i - 1), kDialog)
                                               : nullptr;
}

void heros_zhaomu_dialog::update() {
    for (int i = 1; i <= kZhaomuSlots; ++i) {
        engine::Node* s = slot(i);
        if (!s)
            continue;
        const bool has = size_t(i) <= list_.size();
        s->setVisible(has);
        if (!has)
            continue;
        const ZhaomuCandidate& c = list_[size_t(i - 1)];
        base::setText(base::needChild(s, "Text_1", kDialog), UIManager::createDropName(int(c.type_), int(c.id)).name);
        engine::Node* card = base::needChild(s, "wujiang", kDialog);
        auto* bg = base::needAs<engine::ui::ImageView>(card, "bg", kDialog);
        auto* icon = base::needAs<engine::ui::ImageView>(card, "icon", kDialog);
        const HeroRow* row = GetHeroTemplate(int(c.id));
        // The frame depends on the row's star and the portrait on its bigID, so either one can be
        // missing while the other shows.
        const ResIDRecord* frame = row ? ResIDConfig().getConfig_cardframe(row->star) : nullptr;
        const ResIDRecord* role = row ? ResIDConfig().getConfig_role(row->bigID) : nullptr;
        if (!row)
            engine::logInfo(herosui::kTag, kDialog, ": candidate ", i, " (", c.id,
                            ") has no hero row; its name alone is shown");
        // An image with no texture to load is hidden, so the picture it held before is not taken
        // for the candidate's.
        if (bg) {
            bg->setVisible(frame && !frame->frameImage.empty());
            if (frame && !frame->frameImage.empty())
                bg->loadTexture(frame->frameImage);
        }
        if (icon) {
            icon->setVisible(role && !role->bigiconImage.empty());
            if (role && !role->bigiconImage.empty())
                icon->loadTexture(role->bigiconImage);
        }
    }
}

void heros_zhaomu_dialog::click(int k) {
    // With three candidates, 4 and 5 are refused and the earlier choice stays, while 0 passes and
    // clears it.
    if (k < 0 || k > kZhaomuSlots || size_t(k) > list_.size())
        return; // a slot without a candidate cannot be chosen
    chosen_ = k;
    // Every slot is rewritten, which also takes the mark off the slot chosen before.
    for (int i = 1; i <= kZhaomuSlots; ++i)
        if (engine::Node* s = slot(i))
            base::setVisible(base::needChild(s, "choose", kDialog), i == k);
}

void heros_zhaomu_dialog::confirm() {
    // A press that comes while the dialog is closing ends here, so one dialog sends at most one
    // request.
    if (closing_)
        return;
    if (chosen_ > 0)
        msgwire::sendRequest(MSG_C2MS_DRAW_SELECT, msgwire::C2MS_DrawSelect{chosen_, 0});
    close();
}

void heros_zhaomu_dialog::close() {
    if (closing_)
        return;
    // Set before the removal starts, because the dialog can still be pressed until it is gone.
    closing_ = true;
    engine::Node* root = getResourceNode();
    engine::Node* body = root ? root->getChildByName("main_layout") : nullptr;
    engine::Node* shadow = root ? root->getChildByName("shadow_layout") : nullptr;
    auto remove = [this] { removeFromParent(); };
    // Without a main_layout there is no body to hand to popupBack, so the dialog is removed at
    // once.
    if (!body)
        return remove();
    GLOBAL_COMMON_ACTION().popupBack({body, shadow, remove});
}

// ---------------------------------------------------------------- the tab

heros_zhaomu_view::heros_zhaomu_view(engine::Node* node) : node_(node) {
    base::fitVisible(node_);
    herosui::cascade(node_);
    engine::Node* body = node_ ? base::needChild(node_, "main_layout", kTab) : nullptr;
    base::bindButton(body, "Button_2", kTab, [this](engine::ui::Widget*) { recruit("Button_2"); });
    base::bindButton(body, "Button_2_0", kTab, [this](engine::ui::Widget*) { recruit("Button_2_0"); });
    // The handler captures this, so listeners_ holds the listener and is also tied to the exit of
    // node_.
    listeners_.set(createGlobalEventListenerWithConfig({
        mainpage::on(herosui::kModule, "disableAll", [this](engine::EventCustom&) { disable(); }),
    }));
    listeners_.removeOnExit(node_);
    // The tab starts hidden and shows only once display is called.
    disable();
}

bool heros_zhaomu_view::visible() const {
    return node_ && node_->isVisible();
}

void heros_zhaomu_view::display() {
    base::setVisible(node_, true);
}

void heros_zhaomu_view::disable() {
    base::setVisible(node_, false);
}

// Reads the model anew on each call. With seven candidates waiting, the first five go to keys 1 to
// 5 and the last two are left out.
Value heros_zhaomu_view::offer() {
    Value list = Value::table();
    const auto& data = MAIN_PLAYER().drawcardManager.data;
    for (size_t i = 0; i < data.size() && i < size_t(kZhaomuSlots); ++i)
        list.set(double(i + 1), Value::record({{"type_", data[i].type_}, {"id", data[i].id}}));
    return list;
}

// The button name is used only in the log line; both buttons act alike.
void heros_zhaomu_view::recruit(const char* button) {
    const Value candidates = offer();
    if (candidates.length() == 0) {
        engine::logInfo(herosui::kTag, kTab, ": ", button, " with no draw offer waiting; no dialog opens");
        return;
    }
    UIManager::createZhaomuDialog(candidates);
}

} // namespace app
