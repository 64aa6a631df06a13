/*
 * Turns player events into text, bar and icon updates on one panel. The constructor wires the taps
 * and subscribes but fills in no values, so the panel shows the layout's own contents until
 * updateAllView is called. After that, each event refreshes only its own widget through the same
 * small setters that updateAllView uses. Taps leave as bus events, and the listeners capture this,
 * so the controller must outlive them.
 */
#include "app/views/gameWorld/mainPage/controler_mainpage_head_node.h"

#include "app/commonLib/widgetHelper.h"
#include "app/models/player/model_user.h"
#include "app/public/msg_s2c.h"
#include "app/views/base/VisibleArea.h"
#include "app/views/gameWorld/mainPage/MainPageWidgets.h"
#include "engine/core/Action.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace app {

namespace {
model_playerBaseAttr& attrs() {
    return MAIN_PLAYER().getBaseAttr();
}
} // namespace

// Multiplying before dividing keeps the fraction that integer division would lose: 150 of 400
// gives 15000 / 400 = 37, while 150 / 400 first would give 0. The result is not capped, so exp
// above need gives more than 100.
int64_t headExpPercent(int64_t exp, int64_t need) {
    if (need <= 0)
        return 0;
    return exp * 100 / need;
}

controler_mainpage_head_node::controler_mainpage_head_node(engine::Node* view) : view_(view) {
    base::fitVisible(view_);
    exp_ = base::need(view_, "exp", kModule);
    listeners_.removeOnExit(view_);
    // Builds a tap handler that forwards the sender's name under a given module and event. It
    // keeps only the two pointers, so it must be given strings that live on, such as literals.
    auto fire = [](const char* module, const char* event) {
        return [module, event](engine::ui::Widget* sender) {
            dispatchGlobaleEvent(
                module, event,
                Value::record({{"sender", sender ? sender->getName() : std::string()}, {"eventType", "ended"}}));
        };
    };
    base::onTouchEnded(base::need(view_, "btn_touxiang_frame", kModule), fire(kModule, "btn_touxiang_frame_touched"));
    base::onTouchEnded(base::need(view_, "btn_juewei", kModule), fire(kModule, "juewei_touched"));
    // The index in the payload tells the shop which tab to open: 2 for this button, 3 for the
    // next.
    base::onTouchEnded(base::need(view_, "btn_puls_yl", kModule), [](engine::ui::Widget*) {
        dispatchGlobaleEvent("mainpage_popup_buttons2", "shangcheng_touched", Value::record({{"index", 2}}));
    });
    base::onTouchEnded(base::need(view_, "btn_puls_yb", kModule), [](engine::ui::Widget*) {
        dispatchGlobaleEvent("mainpage_popup_buttons2", "shangcheng_touched", Value::record({{"index", 3}}));
    });

    const char* attr = "model_playerBaseAttr";
    auto num = [](const engine::EventCustom& e, const char* key) { return usedata(e).get(key).asInt(); };
    // The attribute events and the idle reward carry their values in the payload. The VIP and
    // peerage messages are handled by reading the player model instead, so they show whatever the
    // model holds when the handler runs.
    std::vector<GlobalEventConfig> config = {
        mainpage::on(attr, "nameChange",
                     [this](engine::EventCustom& e) { setText("text_playerName", usedata(e).get("name").asText("")); }),
        mainpage::on(attr, "levelChange",
                     [this, num](engine::EventCustom& e) { setText("als_lv", std::to_string(num(e, "lv"))); }),
        mainpage::on(attr, "expChange",
                     [this, num](engine::EventCustom& e) { setExpBar(num(e, "exp"), num(e, "lvUpNeedExp")); }),
        mainpage::on(
            attr, "goldChange",
            [this, num](engine::EventCustom& e) { setText("text_yinliang_value", std::to_string(num(e, "gold"))); }),
        mainpage::on(
            attr, "yuanBaoChange",
            [this, num](engine::EventCustom& e) { setText("text_yuanbao_value", std::to_string(num(e, "yuanBao"))); }),
        mainpage::on(
            attr, "vipLvChange",
            [this, num](engine::EventCustom& e) { setText("text_vipValue", std::to_string(num(e, "vipLv"))); }),
        mainpage::on("netMsg", std::to_string(MSG_MS2C_VIP_BASE_INFO_CHANGE),
                     [this](engine::EventCustom&) { setText("text_vipValue", std::to_string(attrs().getVIPLv())); }),
        mainpage::on("netMsg", std::to_string(MSG_MS2C_ROLE_UPDATA_PEERAGE_INFO),
                     [this](engine::EventCustom&) { refreshPeerage(); }),
        mainpage::on("net", std::to_string(MSG_MS2C_WAR_HOOK_RESULT),
                     [this, num](engine::EventCustom& e) { rewardFlyer(num(e, "exp"), num(e, "gold")); }),
        mainpage::on(attr, "setUIVisible",
                     [this](engine::EventCustom& e) {
                         // Only the two exact words change visibility; a missing or different type
                         // leaves the view as it is.
                         const std::string t = usedata(e).get("visibleType").asText("");
                         if (view_ && (t == "hideAll" || t == "showAll"))
                             view_->setVisible(t == "showAll");
                     }),
    };
    listeners_.set(createGlobalEventListenerWithConfig(config));
}

// The label may be a Text or a TextAtlas, which share no setter used here, so both casts are
// tried. A missing child or another widget type changes nothing.
void controler_mainpage_head_node::setText(const char* child, const std::string& text) {
    engine::Node* n = base::need(view_, child, kModule);
    if (auto* t = dynamic_cast<engine::ui::Text*>(n))
        t->setString(text);
    else if (auto* a = dynamic_cast<engine::ui::TextAtlas*>(n))
        a->setString(text);
}

void controler_mainpage_head_node::setExpBar(int64_t exp, int64_t need) {
    if (auto* bar = dynamic_cast<engine::ui::LoadingBar*>(exp_))
        bar->setPercent(float(headExpPercent(exp, need)));
}

// One icon serves all three button states, so the button looks the same when pressed or disabled.
void controler_mainpage_head_node::refreshPeerage() {
    if (auto* b = dynamic_cast<engine::ui::Button*>(base::need(view_, "btn_juewei", kModule))) {
        const std::string icon = attrs().getTitleIcon();
        widgetHelper().loadTexturesWithPlistForBtn(*b, icon, icon, icon);
    }
}

// Shows a reward for 6 s, 3 fading in and 3 fading out. A reward that arrives meanwhile replaces
// the text and starts over; amounts are not added up.
void controler_mainpage_head_node::rewardFlyer(int64_t exp, int64_t gold) {
    setText("text_addExp", "+" + std::to_string(exp));
    setText("text_addGold", "+" + std::to_string(gold));
    for (const char* name : {"text_addExp", "text_addGold"}) {
        engine::Node* t = base::need(view_, name, kModule);
        if (!t)
            continue;
        // Without this an earlier sequence would go on changing the opacity alongside the new one.
        // The opacity is then set to 0 so that the fade-in starts from nothing.
        t->stopAllActions();
        t->setOpacity(0);
        t->runAction(engine::Sequence::create({engine::FadeIn::create(3), engine::FadeOut::create(3)}));
    }
}

void controler_mainpage_head_node::updateAllView(model_player& player) {
    model_playerBaseAttr& a = player.getBaseAttr();
    setText("text_playerName", a.getName());
    setText("text_yinliang_value", std::to_string(a.getGold()));
    setExpBar(a.getExp(), a.getLvUpNeedExp());
    setText("text_yuanbao_value", std::to_string(a.getYuanBao()));
    setText("text_vipValue", std::to_string(a.getVIPLv()));
    setText("als_lv", std::to_string(a.getLv()));
    // Reads the icon from MAIN_PLAYER(), not from the player argument, so the panel is consistent
    // only when both are the same player.
    refreshPeerage();
}

} // namespace app
