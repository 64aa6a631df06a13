/*
 * Fills two pages of the smelting screen: rebirth of one chosen equipment or hero, and an exchange
 * shop of up to eight goods. The rebirth page gets its choice by event, sends it on the button,
 * and clears it when a reply arrives. The shop page draws from the market manager's data, and its
 * requests are answered through the owning screen, which calls update() again and, if that returns
 * true, start(). A one-second timer counts down to the next free refresh and asks for the shop
 * anew at its end.
 */
#include "app/views/gameWorld/ronglian/ronglian_pages.h"

#include "app/commonLib/GlobalEvent.h"
#include "app/commonLib/SaturatingMath.h"
#include "app/config/ResFrameConfig.h"
#include "app/config/ResFrameConfig_ResIDConfig.h"
#include "app/models/player/model_user.h"
#include "app/net/EquipMsgs.h"
#include "app/net/HeroMsgs.h"
#include "app/net/LoginMsgs.h"
#include "app/net/SendArgs.h"
#include "app/net/WelfareMsgs.h"
#include "app/public/EquipmentConfig.h"
#include "app/public/VipConfig.h"
#include "app/public/global_def.h"
#include "app/public/heroConfig.h"
#include "app/public/itemsCfg.h"
#include "app/public/msg_c2s.h"
#include "app/public/msg_s2c.h"
#include "app/public/shenmiShopCfg.h"
#include "app/tools/AudioManager.h"
#include "app/tools/TIME_HELPER.h"
#include "app/views/UI_Manager.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/gameWorld/huodong2/RewardIcon.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace app {

namespace {
constexpr const char* kTag = "ronglian";

void say(engine::Node* parent, const char* name, const std::string& value, const char* owner) {
    if (engine::Node* n = base::need(parent, name, owner))
        base::setText(n, value);
}

// Takes the director's visible size for a page root; a null root is skipped.
void fitToVisible(engine::Node* root) {
    if (root)
        root->setContentSize(engine::Director::getInstance()->getVisibleSize());
}

model_marketManager& market() {
    return MAIN_PLAYER().marketManager;
}
} // namespace

// ---------------------------------------------------------------- rebirth

chongsheng_view::chongsheng_view(engine::Node* root) : root_(root) {
    constexpr const char* owner = "chongsheng_view";
    fitToVisible(root_);
    // Lets the children fade along with the page when its opacity changes.
    if (root_)
        root_->setCascadeOpacityEnabled(true);
    engine::Node* body = base::need(root_, "main_layout", owner);
    slot_ = base::need(body, "icon_node_0", owner);
    if (auto* w = dynamic_cast<engine::ui::Widget*>(slot_)) {
        w->setTouchEnabled(true);
        w->addTouchEventListener([](engine::ui::Widget*, engine::ui::Widget::TouchEventType t) {
            if (t != engine::ui::Widget::TouchEventType::ENDED)
                return;
            AudioManager::playButton();
            // Asks for the chooser to be opened with num 1 and mode 2. The answer comes back as
            // the "updatedataCs" event handled below.
            dispatchGlobaleEvent("choose_ctrl", "open",
                                 Value::record({{"num", Value(int64_t(1))}, {"mode", Value(int64_t(2))}}));
        });
    }
    base::bindButton(body, "Button_1", owner, [this](engine::ui::Widget*) { rebirth(); });
    // Either rebirth reply clears the slot, whichever kind was sent. The handlers capture this and
    // are removed when the page's root leaves the scene.
    listeners_.set(createGlobalEventListenerWithConfig({
        mainpage::on("choose", "updatedataCs", [this](engine::EventCustom& e) { updateWithChoose(usedata(e)); }),
        mainpage::on("netMsg", std::to_string(MSG_MS2C_HERO_REDUCED), [this](engine::EventCustom&) { update(); }),
        mainpage::on("netMsg", std::to_string(MSG_MS2C_EQUIPS_RELIVE_RE), [this](engine::EventCustom&) { update(); }),
    }));
    listeners_.removeOnExit(root_);
}

void chongsheng_view::updateWithChoose(const Value& answer) {
    if (!root_ || !root_->isVisible())
        return; // an answer for another page
    const int64_t mode = answer.get("mode").asInt(0);
    // The list in the answer is keyed from 1, so this is its first entry. Anything but text, such
    // as an empty choice, clears the selection.
    const Value first = answer.get("data").get(Value(1.0));
    data_ = first.isText() ? std::optional<std::string>(first.asText()) : std::nullopt;
    mode_ = int(mode);
    if (slot_)
        slot_->removeAllChildren();
    // Stays -1 when nothing is chosen or the guid is not found among the player's equipment or
    // heroes; the slot is then left empty.
    int id = -1;
    if (data_ && mode == 1) {
        if (const equipment* e = MAIN_PLAYER().equipManager.getEquipByGuid(*data_))
            id = e->getTeampleateID();
    } else if (data_) {
        if (const hero* h = MAIN_PLAYER().heroManager.getHero(*data_))
            id = h->id;
    }
    if (id >= 0)
        huodong::putIcon(slot_, UIManager::CreateDropOutFrame(mode == 1 ? "装备" : "卡片", id));
}

void chongsheng_view::rebirth() {
    AudioManager::playSoundByKey("chongshengButton");
    if (!data_)
        return;
    // Mode 1 is equipment, any other mode a hero. Both requests carry the guid in the same message
    // type, so the message number alone tells them apart. The choice is kept until the reply calls
    // update().
    if (mode_ == 1)
        msgwire::sendRequest(MSG_C2MS_EQUIPS_RELIVE, msgwire::C2MS_HeroGuid{*data_});
    else
        msgwire::sendRequest(MSG_C2MS_HERO_REDUCED, msgwire::C2MS_HeroGuid{*data_});
}

void chongsheng_view::update() {
    // An empty data_ is what marks "nothing chosen"; mode_ keeps its old value and is read only
    // together with data_.
    data_.reset();
    if (slot_)
        slot_->removeAllChildren();
}

// ---------------------------------------------------------------- a good

sale_item::sale_item(engine::NodePtr view) : view_(std::move(view)) {}

// Fills one shop cell. A null good hides the body but leaves the cell in place, so a short list
// keeps the grid's positions.
void sale_item::update(const RonglianRecord* good) {
    constexpr const char* owner = "sale_item";
    engine::Node* body = base::need(view_.get(), "main_layout", owner);
    if (!body)
        return;
    if (!good) {
        body->setVisible(false);
        return;
    }
    // The row's own parts are its body's children: the icon put under "icon_node" holds nodes of the
    // same names (its own level badge and texts), which a search through the whole tree meets first.
    const auto part = [&](const char* name) { return base::needChild(body, name, owner); };
    const auto say = [&](const char* name, const std::string& value) { base::setText(part(name), value); };
    const auto shown = [&](const char* name, bool on) { base::setVisible(part(name), on); };
    huodong::putIcon(part("icon_node"), UIManager::CreateDropOutFrame(int(good->type_), int(good->id)));
    engine::Node* badgeNode = part("Image_2");
    // Logged only when the node exists but is not an image; a null result is left to the lookup
    // itself.
    if (badgeNode && !dynamic_cast<engine::ui::ImageView*>(badgeNode))
        base::logWrongType("Image_2", owner);
    if (auto* badge = dynamic_cast<engine::ui::ImageView*>(badgeNode)) {
        // The discount is in tenths of the price, so 10 is the full price and needs no badge.
        // Values 1, 5 and 8 have an image, 5 giving "zhe_5.png"; for others the layout's badge
        // stays as it is.
        if (good->discount == 10)
            badge->setVisible(false);
        else if (good->discount == 1 || good->discount == 5 || good->discount == 8)
            badge->loadTexture("ui_image/ronglian/zhe_" + std::to_string(good->discount) + ".png",
                               engine::TextureResType::PLIST);
    }
    const UIManager::DropName name = UIManager::createDropName(int(good->type_), int(good->id));
    // The quality that picks the title colour comes from a different table for each kind of good;
    // heroes and hero pieces use the star count. Without a table row or a colour the name keeps
    // the layout's colour.
    std::optional<int> quality;
    if (good->type_ == eDT_Equip) {
        if (const EquipRow* t = GetEquipTemplate(int(good->id)))
            quality = t->quality;
    } else if (good->type_ == eDT_Item) {
        if (const ItemRow* t = GetItemCfg(int(good->id)))
            quality = t->quality;
    } else if (good->type_ == eDT_Card || good->type_ == eDT_CardPiece) {
        if (const HeroRow* t = GetHeroTemplate(int(good->id)))
            quality = t->star;
    }
    engine::Node* title = part("Text_3");
    const ResIDRecord* q = quality ? ResIDConfig().getEquipQualityInfo(*quality) : nullptr;
    if (title && q && q->hasColor)
        base::setText(title, name.name, q->color);
    else if (title)
        base::setText(title, name.name);
    // The cell shows the discounted price, with the currency's name in front. A price type other
    // than these two leaves the layout's text in place.
    const int64_t p = chongzhu_view::price(good->price, good->discount);
    if (good->pricetype == eDT_YuanBao)
        say("Text_3_0", "元宝:" + std::to_string(p));
    else if (good->pricetype == eDT_SmeltValue)
        say("Text_3_0", "熔炼值:" + std::to_string(p));
    // Equipment shows its level and other goods their amount, such as "x3". Equipment without a
    // template row falls back to the amount.
    const EquipRow* tpl = good->type_ == eDT_Equip ? GetEquipTemplate(int(good->id)) : nullptr;
    shown("Image_1", tpl != nullptr);
    shown("Text_1_0", tpl != nullptr);
    shown("Text_1", tpl == nullptr);
    if (tpl)
        say("Text_1_0", std::to_string(tpl->lv));
    else
        say("Text_1", "x" + std::to_string(good->num));
    // Shown last, once all the parts have been filled.
    body->setVisible(true);
}

// ---------------------------------------------------------------- the exchange shop

chongzhu_view::chongzhu_view(engine::Node* root) : root_(root) {
    fitToVisible(root_);
    if (root_)
        root_->setCascadeOpacityEnabled(true);
    base::bindButton(root_, "Button_2", "chongzhu_view", [](engine::ui::Widget*) {
        // Only sends the refresh request. The new goods are drawn when the reply reaches the
        // owning screen.
        AudioManager::playButton();
        msgwire::sendRequest(MSG_C2MS_RUSH_RONGLIAN_SHOP, msgwire::NoFields{});
    });
    // Draws whatever shop data is already held. The result is ignored, so no countdown starts
    // while the page is only being built.
    update();
}

chongzhu_view::~chongzhu_view() {
    // The timer's callback captures this and must not outlive the page.
    stop();
}

int64_t chongzhu_view::price(int64_t price, int64_t discount) {
    // Price times tenths, divided by 10 and rounded up: 33 at 8 gives 264, so 27, while 15 at 8
    // gives 120, so exactly 12. The multiplication saturates, so a huge price stays at the type's
    // limit instead of overflowing.
    const int64_t tenths = saturatingMul(price, discount);
    return tenths / 10 + (tenths % 10 > 0 ? 1 : 0);
}

std::string chongzhu_view::gettime(int64_t s) {
    // A time already past shows as 00:00:00. 3725 s gives "01:02:05", and hours are not wrapped at
    // a day: 360000 s gives "100:00:00".
    s = std::max<int64_t>(0, s);
    auto two = [](int64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    return two(s / 3600) + ":" + two((s % 3600) / 60) + ":" + two(s % 60);
}

void chongzhu_view::buy(int64_t position, int64_t generation) {
    // A position means something only within the list it was drawn from. The generation noted at
    // drawing must still be the current one, or the same position could now be another good. The
    // range check covers 1 up to the list's size.
    if (market().ronglianGeneration != generation || position < 1 || position > int64_t(market().ronglianShop.size())) {
        engine::logInfo(kTag, "the exchange-shop list was replaced before the buy was confirmed: nothing sent");
        return;
    }
    msgwire::sendRequest(MSG_C2MS_BUY_RONGLIANSHOP_ITEM, msgwire::C2MS_BuyRonglianItem{position});
}

// Redraws the goods, the smelting value and the refresh labels. Returns true when the caller
// should run the countdown, and false at the cap or while no free-refresh count is held; in the
// latter case nothing is touched.
bool chongzhu_view::update() {
    constexpr const char* owner = "chongzhu_view";
    if (!market().freetimes)
        return false;
    engine::Node* page = base::need(root_, "pageview", owner);
    items_.clear();
    if (page) {
        page->removeAllChildren();
        const std::vector<RonglianRecord>& shop = market().ronglianShop;
        if (shop.size() > 8)
            engine::logWarn(kTag, "an exchange-shop list of ", shop.size(), " goods: the first eight shown");
        engine::NodePtr layout = loadLayoutNode(kSaleItemLayout);
        const int64_t generation = market().ronglianGeneration;
        const engine::Size box = page->getContentSize();
        // Eight cells are built whatever the list's length, in two rows of four. Those past its
        // end get a null good and stay hidden.
        for (size_t i = 0; layout && i < 8; ++i) {
            engine::NodePtr view = layout->clone();
            const float w = box.width / 4, h = box.height / 2;
            const engine::Size size = view->getContentSize();
            // Centres each cell in its grid box, the first four in the upper row. In an 800 x 400
            // page a 180 x 190 cell with i = 5 goes to column 1 of the lower row: x = 1.5 x 200 -
            // 90 = 210, y = (200 - 190) / 2 = 5.
            view->setPosition((float(i % 4) + 0.5f) * w - size.width / 2, (i < 4 ? h : 0) + (h - size.height) / 2);
            page->addChild(view);
            auto item = std::make_unique<sale_item>(view);
            item->update(i < shop.size() ? &shop[i] : nullptr);
            // The server is sent positions counted from 1.
            const int64_t position = int64_t(i) + 1;
            base::bindButton(base::need(view.get(), "main_layout", "sale_item"), "Button_1", "sale_item",
                             [position, generation](engine::ui::Widget*) {
                                 AudioManager::playButton();
                                 OperateParams ask;
                                 ask.title = "兑换";
                                 ask.content = "确定兑换?";
                                 // Captures plain numbers and not the page or the good, because a
                                 // reply may redraw or close the page while the prompt is open.
                                 // Only result 1 buys.
                                 ask.listenButton = [position, generation](int result) {
                                     if (result == 1)
                                         buy(position, generation);
                                 };
                                 UIManager::CreatePrompt_Operate_1(std::move(ask));
                             });
            items_.push_back(std::move(item));
        }
    }
    if (engine::Node* panel = base::need(root_, "Panel_53", owner))
        say(panel, "Text_1_0", std::to_string(MAIN_PLAYER().getBaseAttr().getRongLianZhi()), owner);
    const int64_t f = *market().freetimes;
    const VipRow* vip = GetVipCfg(int(MAIN_PLAYER().getBaseAttr().getVIPLv()));
    // The free-refresh cap depends on the VIP level; without a row for it the cap is 0, and any
    // positive count is treated as being at the cap.
    const int64_t cap = vip ? vip->every_day.refresh_save : 0;
    // Seconds until the next free refresh. With a start of 1000 and a period of, say, 600, server
    // time 1450 leaves 150, shown as 00:02:30. It may be negative here, which gettime() shows as
    // zero.
    time_ = market().freetime.value_or(0) + kFreeRefreshSeconds - TIME_HELPER::serverNow();
    const std::string left = "恢复时间:" + gettime(time_);
    // The page's own labels are its root's children (the goods carry labels of the same names,
    // and the value label's "Text_1_0" is inside "Panel_53").
    auto own = [this](const char* name) -> engine::Node* {
        if (root_)
            for (const auto& child : root_->getChildren())
                if (child->getName() == name)
                    return child.get();
        engine::logWarn(kTag, "the exchange shop has no label ", name);
        return nullptr;
    };
    auto show = [&](const char* name, bool on) {
        if (engine::Node* n = own(name))
            n->setVisible(on);
    };
    auto write = [&](const char* name, const std::string& value) {
        if (engine::Node* n = own(name))
            base::setText(n, value);
    };
    engine::Node* count = own("Text_1_0");
    auto showCount = [&](bool on) {
        if (count)
            count->setVisible(on);
    };
    // Free refreshes remain but are below the cap: their number is shown together with the running
    // countdown, and the item and price labels are hidden.
    if (f != 0 && f < cap) {
        write("Text_1_0_0", left);
        show("Text_2", true);
        show("Text_1", true);
        write("Text_1", "免费刷新:" + std::to_string(f) + "次");
        show("Text_2_0", false);
        showCount(false);
        show("Text_1_0_1", false);
        show("Image_1", false);
        return true;
    }
    if (f != 0 && f >= cap) { // at the cap (a count above it shows as at the cap)
        // Nothing is left to regain, so a running countdown is ended and the label set to zeros;
        // returning false keeps the caller from starting another.
        stop();
        write("Text_1_0_0", "恢复时间:00:00:00");
        show("Text_2", true);
        show("Text_1", true);
        write("Text_1", "免费刷新:" + std::to_string(f) + "次");
        show("Text_2_0", false);
        showCount(false);
        show("Text_1_0_1", false);
        show("Image_1", false);
        return false;
    }
    write("Text_1_0_0", left);
    // No free refresh is left, so the labels show what one costs instead: the number of refresh
    // items while the player has some, otherwise the price in yuanbao. The countdown runs in both
    // cases.
    const int64_t items = MAIN_PLAYER().goodsManager.getCount(shenmiShopCfg().rush_item_id);
    show("Text_1", false);
    if (items > 0) {
        show("Text_2_0", true);
        showCount(true);
        if (count)
            base::setText(count, "道具数量:" + std::to_string(items));
        show("Text_2", false);
        show("Text_1_0_1", false);
        show("Image_1", false);
    } else {
        show("Text_2", true);
        show("Text_1_0_1", true);
        write("Text_1_0_1", std::to_string(shenmiShopCfg().rush_yuanbao));
        show("Image_1", true);
        show("Text_2_0", false);
        showCount(false);
    }
    return true;
}

void chongzhu_view::start() {
    // Ends an earlier timer first, so that repeated starts do not count down twice as fast.
    stop();
    engine::Node* label = base::need(root_, "Text_1_0_0", "chongzhu_view");
    if (!label)
        return;
    timer_ = engine::Director::getInstance()->getScheduler()->schedule([this](float) { tick(); }, label, 1.0f);
}

void chongzhu_view::stop() {
    // 0 stands for "no timer", which makes stop() harmless to repeat; start(), tick(), update()
    // and the destructor all rely on that.
    if (timer_)
        engine::Director::getInstance()->getScheduler()->unschedule(timer_);
    timer_ = 0;
}

void chongzhu_view::tick() {
    // The request goes out one tick after zero is shown: from 2 the ticks show 1, then 0, and the
    // third one asks.
    if (time_ > 0) {
        --time_;
        if (engine::Node* label = root_ ? root_->getChildByName("Text_1_0_0") : nullptr)
            base::setText(label, "恢复时间:" + gettime(time_));
        return;
    }
    // Stopped before asking, so one request is sent per countdown. The reply makes the owning
    // screen show tab 3, which recomputes time_ and starts the timer again if needed.
    stop();
    msgwire::sendRequest(MSG_C2MS_OPEN_RONGLIAN_SHOP, msgwire::NoFields{});
}

} // namespace app
