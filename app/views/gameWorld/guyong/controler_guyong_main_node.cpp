/*
 * Draws the player's own hire from the last accepted server reply and keeps its countdown moving
 * between replies. A reply replaces the stored record, restarts the countdown and redraws
 * everything; after that a per-frame callback, limited to one step per device second, refreshes
 * just the time, price and bars. Both paths end in the same tick drawing, which reads the stored
 * record and the countdown, so these two must be set together before any drawing.
 */
#include "app/views/gameWorld/guyong/controler_guyong_main_node.h"

#include <cmath>

#include "app/commonLib/GlobalEvent.h"
#include "app/net/SocketTcp.h"
#include "app/public/global_def.h"
#include "app/public/msg_c2s.h"
#include "app/public/msg_s2c.h"
#include "app/views/UI_Manager.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/gameWorld/guyong/yongjun_list/controler_yongjun_list_main_node.h"
#include "app/views/ui_templeate/icons.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/ui/ImageView.h"

namespace app {

namespace {
constexpr const char* kOwner = "controler_guyong_main_node";

} // namespace

controler_guyong_main_node::controler_guyong_main_node(engine::Node* view) : view_(view) {
    // An empty id is the "nobody hired" state, so the first draw below shows placeholders instead
    // of reading absent fields.
    info_ = Value::record({{"gyStrID", ""}});
    if (!view_)
        return;
    icon_ = UIManager::CreateAvatarPart(0, {base::need(view_, "heroicon", kOwner)});
    base::bindButton(view_, "btn_lqsy", kOwner,
                     [](engine::ui::Widget*) { gameTcp().SendMessage(MSG_C2MS_HIRESYS_GET_YIELD); });
    base::bindButton(view_, "btn_close", kOwner, [](engine::ui::Widget*) {
        if (guyongSystem* s = guyongSystem::getInstance())
            s->closeGuYongView();
    });
    listeners_.set(createGlobalEventListenerWithConfig({
        mainpage::on("net", std::to_string(MSG_MS2C_HIRESYS_INFO),
                     [this](engine::EventCustom& e) { onHireInfo(usedata(e)); }),
    }));
    listeners_.removeOnExit(view_);
    // The callback captures this panel, so the handle is kept for the destructor; a tick left
    // scheduled would run on a destroyed object.
    tick_ = view_->scheduleUpdate([this](float) { update(); });
    draw();
}

// The root controller holds the view until its panels are gone: the tick ends with the panel.
controler_guyong_main_node::~controler_guyong_main_node() {
    if (view_ && tick_)
        view_->unschedule(tick_);
}

void controler_guyong_main_node::setVisible(bool visible) {
    base::setVisible(view_, visible);
}

bool controler_guyong_main_node::hired() const {
    return !info_.get("gyStrID").asText("").empty();
}

void controler_guyong_main_node::onHireInfo(const Value& payload) {
    Value copy = payload.clone();
    // An empty id is a valid reply meaning no hire, so the full record check applies just to a
    // non-empty one. A rejected reply returns before anything is stored: the previous hire and its
    // countdown stay on screen.
    if (!copy.get("gyStrID").isText() || (!copy.get("gyStrID").asText().empty() && !isHireRecord(copy))) {
        engine::logWarn("guyong", "an own hire reply without its id, a field of its record or a known hero "
                                  "template; nothing drawn from it");
        return;
    }
    info_ = std::move(copy);
    // Tests the record just stored, so the move above must come first. Without a hire the
    // countdown is reset, so nothing of the previous hire's count is left.
    if (hired())
        countdown_ = hire::Countdown::start(info_.get("coolTime").asInt(0), info_.get("reducePriceTime").asInt(0),
                                            guyongSystem::now());
    else
        countdown_ = {};
    draw();
}

void controler_guyong_main_node::update() {
    const int64_t second = engine::Director::getInstance()->getDeviceTime();
    // Runs every frame but passes once per whole second: with 100 stored, frames at 100 return
    // here and the first at 101 goes on. The second is stored even when nobody is hired.
    if (second < lastSecond_ + 1)
        return;
    lastSecond_ = second;
    if (!hired())
        return;
    countdown_.tick();
    drawTick();
}

void controler_guyong_main_node::draw() {
    if (!view_)
        return;
    const bool h = hired();
    if (icon_) {
        if (h)
            icon_->setAvatarByHeroID(int(info_.get("heroTempleateID").asInt(0)));
        base::setVisible(icon_->getRootNode(), h);
    }
    auto put = [this](const char* name, const std::string& value) {
        base::setText(base::need(view_, name, kOwner), value);
    };
    // Numbers fall back to 0 without a hire, so the texts of an ended hire are overwritten rather
    // than left standing.
    auto num = [this, h](const char* field) { return std::to_string(h ? info_.get(field).asInt(0) : 0); };
    put("pn_value", h ? info_.get("playerName").asText("") : "");
    put("als_lvValue", num("playerLv"));
    put("text_vipValue", num("vipLv"));
    put("text_powerValue", num("power"));
    // The record holds yields per second; the panel shows them per minute, rounded down after
    // multiplying: 0.33 a second gives 19.8 and is shown as 19.
    auto perMinute = [this, h](const char* field) {
        return std::to_string(h ? int64_t(std::floor(info_.get(field).asNumber(0) * 60)) : 0);
    };
    put("text_jyValue", perMinute("perSecGetExp"));
    put("text_ylValue", perMinute("perSecGetGold"));
    drawTick();
}

void controler_guyong_main_node::drawTick() {
    auto put = [this](const char* name, const std::string& value) {
        base::setText(base::need(view_, name, kOwner), value);
    };
    auto* bh = base::need(view_, "lb_bh_time", kOwner);
    auto* jj = base::need(view_, "lb_jj_time", kOwner);
    if (!hired()) {
        put("text_gy_time_value", "--");
        put("text_bh_time", "保护倒计时:");
        put("text_bh_time_value", "--");
        put("text_sj_value", "0");
        base::setVisible(bh, false);
        base::setVisible(jj, false);
        return;
    }
    // Protection is worked out again at each drawing, so the label and the visible bar change over
    // without a new server reply.
    const bool prot = guyongSystem::isProtectStateForBGY(info_.get("coolTime").asInt(0));
    put("text_gy_time_value", hire::durationText(guyongSystem::YGYSec(info_.get("gyTime").asInt(0))));
    put("text_bh_time", prot ? "保护倒计时:" : "降价倒计时:");
    put("text_bh_time_value", hire::clockText(countdown_.count));
    // The price is computed from the base price and the reduction time at each drawing, not taken
    // from a stored result, so it follows the clock between replies.
    put("text_sj_value", std::to_string(int64_t(std::floor(guyongSystem::compute_BGY_CurPrice(
                             info_.get("price").asInt(0), info_.get("reducePriceTime").asInt(0))))));
    base::setVisible(bh, prot);
    base::setVisible(jj, !prot);
    // Both bars are fed from the one countdown and differ just in the full length they are
    // measured against; the one that does not apply has been hidden above.
    if (auto* bar = dynamic_cast<engine::ui::LoadingBar*>(bh))
        bar->setPercent(float(hire::barPercent(countdown_.count, HIRE_FREEZE_SEC)));
    if (auto* bar = dynamic_cast<engine::ui::LoadingBar*>(jj))
        bar->setPercent(float(hire::barPercent(countdown_.count, HIRE_REDUCE_SEC)));
}

} // namespace app
