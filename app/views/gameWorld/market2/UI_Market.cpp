/*
 * Runs the shop popup: it makes the four tab controllers over their panels, wires the buttons and
 * turns server messages into redraws. A tab tap moves the highlight, then updateDisplay shows one
 * panel and, except for recruit, hands its controller the config table. A purchase reply calls
 * updateDisplay without an index and so redraws the current tab. VIP changes go to updateVIP,
 * which gets its texts from headerFor. Tab taps are ignored once closing_ is set.
 */
#include "app/views/gameWorld/market2/UI_Market.h"

#include "app/commonLib/GlobalEvent.h"
#include "app/commonLib/GlobalTouchControl.h"
#include "app/models/player/model_user.h"
#include "app/public/VipConfig.h"
#include "app/public/msg_s2c.h"
#include "app/public/saleConfig.h"
#include "app/tools/AudioManager.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/base/PopupScreen.h"
#include "app/views/gameWorld/backpack/BagWidgets.h"
#include "app/views/gameWorld/market2/MarketParts.h"
#include "app/views/gameWorld/market2/charge_view.h"
#include "app/views/gameWorld/market2/market_view.h"
#include "app/views/gameWorld/market2/vip_view.h"
#include "app/views/gameWorld/market2/zhaomu_view.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/ui/ImageView.h"

namespace app {

namespace {

constexpr const char* kOwner = "UI_Market";
constexpr const char* kTab0 = "ui_image/common/image/tab_0";
constexpr const char* kTab1 = "ui_image/common/image/tab_1";
// In the order of the Tab enum, which starts at 1: tab i uses kPanels[i - 1].
constexpr const char* kPanels[] = {"panel_zhaomu", "panel_market", "panel_charge", "panel_vip"};

int highestVipLevel() {
    // The level is derived from the table's size, so levels must run without gaps. Key 0 is no
    // level to reach: keys 0 to 5 give 5.
    const auto& table = VipConfig();
    return int(table.size()) - (table.count(0) ? 1 : 0);
}

} // namespace

UI_Market::UI_Market() : ViewBase("UI_Market", market::kLayout) {
    listen();
    recruit_ = std::make_unique<zhaomu_view>(part("panel_zhaomu"));
    goods_ = std::make_unique<market_view>(part("panel_market"));
    charge_ = std::make_unique<charge_view>(part("panel_charge"));
    vip_ = std::make_unique<vip_view>(part("panel_vip"));
    wire();
    fitToVisible();
    // Must come after the controllers are made, since updateDisplay calls into them.
    updateDisplay(kRecruit);
    updateVIP();
}

UI_Market::~UI_Market() = default;

engine::Node* UI_Market::part(std::string_view name) const {
    return base::need(getResourceNode(), name, kOwner);
}

void UI_Market::listen() {
    listeners_.set(createGlobalEventListenerWithConfig({
        mainpage::on("netMsg", std::to_string(MSG_MS2C_VIP_BASE_INFO_CHANGE),
                     [this](engine::EventCustom&) { updateVIP(); }),
        mainpage::on("netMsg", std::to_string(MSG_MS2C_SHOPPING_RE), [this](engine::EventCustom&) { updateDisplay(); }),
    }));
    // The handlers capture this, so they must not outlast the screen; its exit removes them.
    listeners_.removeOnExit(this);
}

void UI_Market::wire() {
    engine::Node* root = getResourceNode();
    base::bindButton(root, "button_exit", kOwner, [this](engine::ui::Widget*) {
        AudioManager::playButton();
        // The close begins before the event goes out, so whoever answers it meets a shop that is
        // already closing.
        close();
        market::guideReaction("exit");
    });
    base::bindButton(root, "button_fuli", kOwner, [this](engine::ui::Widget*) {
        AudioManager::playButton();
        close();
        dispatchGlobaleEvent("mainpage_popup_buttons2", "meirifuli_touched");
    });
    for (int index = kRecruit; index <= kVip; ++index)
        wireTab(index);
    // Matches the initial current_, so highlight and panel agree from the start.
    updateButton(kRecruit);
}

void UI_Market::wireTab(int index) {
    auto* tab = base::needAs<engine::ui::Widget>(getResourceNode(), "tab_" + std::to_string(index), kOwner);
    if (!tab)
        return;
    tab->setTag(index);
    tab->setTouchEnabled(true);
    tab->addTouchEventListener([this, index](engine::ui::Widget* w, engine::ui::Widget::TouchEventType t) {
        // globalTouchEvent is called even while closing, so it still follows the touch; only the
        // reaction is dropped.
        if (!globalTouchEvent(*w, int(t)) || closing_)
            return;
        AudioManager::playButton();
        updateButton(index);
        updateDisplay(index);
    });
}

void UI_Market::fitToVisible() {
    base::fitPopupToVisible(*this, getResourceNode());
}

// ---------------------------------------------------------------- tabs

void UI_Market::updateDisplay(std::optional<int64_t> index) {
    if (index) {
        // An index outside 1 to 4 only logs a warning; the redraw below still runs. With goods on
        // show, index 7 redraws goods.
        if (*index >= kRecruit && *index <= kVip)
            current_ = int(*index);
        else
            engine::logWarn(market::kTag, "tab ", *index, " is none of 1 to 4: tab ", current_, " stays on show");
    }
    for (int i = kRecruit; i <= kVip; ++i)
        base::setVisible(part(kPanels[i - 1]), i == current_);
    switch (current_) {
    case kGoods:
        goods_->update(ShopStorageCfg());
        break;
    case kCharge:
        charge_->update(saleConfig());
        break;
    case kVip:
        vip_->update(VipConfig());
        break;
    default:
        break; // the recruit tab redraws itself
    }
}

void UI_Market::updateButton(int64_t index) {
    // Each tab gets a texture, so the former highlight needs no record. An index that matches no
    // tab leaves all four unlit. PLIST means the names are frames of a loaded sheet.
    for (int i = kRecruit; i <= kVip; ++i)
        if (auto* image = dynamic_cast<engine::ui::ImageView*>(part("tab_" + std::to_string(i))))
            image->loadTexture(i == index ? kTab1 : kTab0, engine::TextureResType::PLIST);
}

// ---------------------------------------------------------------- the header

UI_Market::Header UI_Market::headerFor(int64_t grade, int64_t experience) {
    Header h;
    h.level = std::to_string(grade);
    // Null at the highest level, or when the next level has no row; both show "0/0" and a full
    // bar.
    const VipRow* next = grade < highestVipLevel() ? GetVipCfg(int(grade + 1)) : nullptr;
    if (!next) {
        h.progress = "0/0";
        h.percent = 100;
        return h;
    }
    h.progress = std::to_string(experience) + "/" + std::to_string(next->recharge_amount);
    // Experience 300 against a threshold of 500 gives "300/500" and 60 percent. A threshold of 0
    // would divide by zero, so it counts as full.
    h.percent = next->recharge_amount > 0 ? float(experience) / float(next->recharge_amount) * 100.f : 100.f;
    return h;
}

void UI_Market::updateVIP() {
    const model_VIPManager& vip = MAIN_PLAYER().VIPManager;
    const Header h = headerFor(vip.VipGrade, vip.chongzhijine);
    base::setText(part("text_vip_lv"), h.level);
    base::setText(part("text_vip_exp"), h.progress);
    if (auto* bar = base::needAs<engine::ui::LoadingBar>(getResourceNode(), "bar_vip", kOwner))
        bar->setPercent(h.percent);
}

// ---------------------------------------------------------------- opening and closing

void UI_Market::popOut() {
    // Guide positions are published only when the animation ends, because the button is still
    // moving with the body before that.
    base::popOutBody(getResourceNode(), [this] {
        recruit_->updateGuidePos();
        updateGuidePos();
        market::guideReaction("create");
    });
}

void UI_Market::updateGuidePos() {
    bag::publishGuide("shop_exit", part("button_exit"), {28, 30}, 70, 70);
}

void UI_Market::close() {
    // closing_ is handed over for closeOnce to set; this class writes it nowhere else.
    base::closeOnce(closing_, *this, getResourceNode());
}

} // namespace app
