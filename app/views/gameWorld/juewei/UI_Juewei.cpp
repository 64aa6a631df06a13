/*
 * Draws the player's title beside the next one and sends the promotion request. redraw() fills
 * every widget from the base attributes and the peerage and VIP tables, once in the constructor
 * and again on each peerage push. A tap on Button_1 changes nothing drawn by itself; the new title
 * shows when the push comes. close() plays the pop-back and then takes the screen out of the
 * scene.
 */
#include "app/views/gameWorld/juewei/UI_Juewei.h"

#include "app/commonLib/GLOBAL_COMMON_ACTION.h"
#include "app/commonLib/GlobalEvent.h"
#include "app/models/player/model_player.h"
#include "app/models/player/model_user.h"
#include "app/net/SocketTcp.h"
#include "app/public/PeerageCfg.h"
#include "app/public/VipConfig.h"
#include "app/public/msg_c2s.h"
#include "app/public/msg_s2c.h"
#include "app/tools/AudioManager.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/base/PopupScreen.h"
#include "engine/core/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

namespace app {

namespace {
constexpr const char* kOwner = "UI_Juewei";

std::string frameOf(int64_t title) {
    return "icon/juewei/jw" + std::to_string(title) + ".png";
}

// PLIST makes the name a sprite frame of a loaded sheet and not a file path; title 3 asks for the
// frame "icon/juewei/jw3.png". A node that is null or no ImageView is left alone.
void showFrame(engine::Node* node, int64_t title) {
    if (auto* image = dynamic_cast<engine::ui::ImageView*>(node))
        image->loadTexture(frameOf(title), engine::TextureResType::PLIST);
}

// A rank's row; none (zero bonuses) for a rank the table lacks.
const PeerageRow& rowOf(int64_t rank) {
    // Static because the function returns a reference, which must outlive the call. The range is
    // tested before the cast to int, as a rank of 4294967297 would otherwise be cut down to 1 and
    // pick a real row.
    static const PeerageRow none;
    const PeerageRow* row = rank >= 1 && rank <= INT32_MAX ? GetPeerageCfg(int(rank)) : nullptr;
    return row ? *row : none;
}
} // namespace

UI_Juewei::UI_Juewei() : ViewBase("UI_Juewei", kJueweiLayout) {
    listeners_.set(createGlobalEventListenerWithConfig({
        mainpage::on("netMsg", std::to_string(MSG_MS2C_ROLE_UPDATA_PEERAGE_INFO),
                     [this](engine::EventCustom&) { redraw(); }),
    }));
    listeners_.removeOnExit(this);
    base::bindButton(getResourceNode(), "button_exit", kOwner, [this](engine::ui::Widget*) {
        AudioManager::playButton();
        close();
    });
    base::bindButton(getResourceNode(), "Button_1", kOwner, [this](engine::ui::Widget*) {
        AudioManager::playButton();
        ++asked_;
        gameTcp().SendMessage(MSG_C2MS_PEERAGE_UPGRADE);
    });
    fitToVisible();
    redraw();
}

// Searches in two steps, first "main_layout" and then the name beneath it, so a node of the same
// name elsewhere in the layout is not picked up.
engine::Node* UI_Juewei::part(std::string_view name) const {
    engine::Node* root = getResourceNode();
    return base::need(root ? base::need(root, "main_layout", kOwner) : nullptr, name, kOwner);
}

void UI_Juewei::fitToVisible() {
    base::fitPopupToVisible(*this, getResourceNode());
}

void UI_Juewei::redraw() {
    const model_playerBaseAttr& me = MAIN_PLAYER().getBaseAttr();
    // The row count serves as the highest title, which holds while the table's ranks run from 1
    // without a gap. With 51 rows, title 50 still has a next one and title 51 has none.
    const int64_t top = int64_t(PeerageCfg().size());
    const int64_t t = std::max<int64_t>(me._Title, 0);
    const bool hasNext = t < top;
    const PeerageRow& cur = rowOf(t);
    const PeerageRow& next = rowOf(t + 1);
    engine::Node* texts = part("Panel_7");
    auto put = [texts](const char* name, const std::string& value) {
        base::setText(base::need(texts, name, kOwner), value);
    };
    showFrame(base::need(texts, "Image_9", kOwner), t);
    // Experience 120 against a next title that needs 300 reads "120/300".
    put("Text_8_0_0", hasNext ? std::to_string(me._TitleExp) + "/" + std::to_string(next.exp) : "0");
    // The level is checked before it is narrowed to int; a level without a row shows a daily cap
    // of 0.
    const VipRow* vip = me._vipLv >= 0 && me._vipLv <= INT32_MAX ? GetVipCfg(int(me._vipLv)) : nullptr;
    put("Text_8_0_0_0",
        std::to_string(me._TitleExp_today.value_or(0)) + "/" + std::to_string(vip ? vip->every_day.peerage_exp : 0));
    put("Text_8_0_2_0", std::to_string(cur.atk));
    put("Text_8_0_2_0_0", std::to_string(cur.hp));
    put("Text_8_0_2_0_1", std::to_string(cur.pdef));
    put("Text_8_0_2_0_0_0", std::to_string(cur.mdef));
    if (hasNext) {
        showFrame(base::need(texts, "Image_9_0", kOwner), t + 1);
        put("Text_8_0_0_1_0", std::to_string(cur.yinliang));
        put("Text_8_0_2_0_2", std::to_string(next.atk));
        put("Text_8_0_2_0_0_1", std::to_string(next.hp));
        put("Text_8_0_2_0_1_0", std::to_string(next.pdef));
        put("Text_8_0_2_0_0_0_0", std::to_string(next.mdef));
        put("Text_8_0_0_1", std::to_string(next.exp));
    }
    if (auto* promote = dynamic_cast<engine::ui::Button*>(part("Button_1"))) {
        // hasNext has to be part of the test: at the top title `next` is the empty row, whose
        // requirement of 0 would be met by any experience of 0 or more.
        const bool can = hasNext && me._TitleExp >= next.exp;
        promote->setEnabled(can);
        promote->setBright(can);
    }
}

void UI_Juewei::popOut() {
    base::popOutBody(getResourceNode());
}

void UI_Juewei::close() {
    if (closing_)
        return;
    // Set before the animation starts, so a second tap during the pop-back returns at once and
    // does not start another.
    closing_ = true;
    // The callback may run after the screen has gone by another way, so it holds a weak pointer:
    // it neither keeps the screen alive nor touches a destroyed one.
    std::weak_ptr<engine::Node> self = shared_from_this();
    auto remove = [self] {
        if (auto view = self.lock())
            view->removeFromParent();
    };
    engine::Node* root = getResourceNode();
    engine::Node* body = root ? root->getChildByName("main_layout") : nullptr;
    // With no body to animate, or no parent to be removed from, the pop-back is skipped and the
    // removal runs directly.
    if (!body || !getParent()) {
        remove();
        return;
    }
    GLOBAL_COMMON_ACTION().popupBack({body, root->getChildByName("shadow_layout"), remove});
}

} // namespace app
