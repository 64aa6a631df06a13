/*
 * Taps, bus events and a per-frame update drive the button row. A feature tap runs through one
 * shared wrapper, may be stopped by a level gate, and ends as a bus event or a server request. Red
 * dots and level labels are not stored: they are worked out again from the player's level and the
 * tip states whenever a change event arrives. Folding the right panel sets the arrow direction,
 * which the once-a-second highlight step then reads. The listeners, the arrow tap and the update
 * callback capture this, so the controller must live as long as they can fire.
 */
#include "app/views/gameWorld/mainPage/controler_mainpage_functionbuttons_layer.h"

#include "app/commonLib/GlobalTouchControl.h"
#include "app/commonLib/widgetHelper.h"
#include "app/config/ClientConstants.h"
#include "app/effect/newbieguide/NewbieGuideManager.h"
#include "app/models/Data_Battle.h"
#include "app/models/GameModel.h"
#include "app/models/player/model_user.h"
#include "app/net/SocketTcp.h"
#include "app/public/msg_c2s.h"
#include "app/tools/AudioManager.h"
#include "app/views/UI_Manager.h"
#include "app/views/base/VisibleArea.h"
#include "app/views/gameWorld/mainPage/MainPageWidgets.h"
#include "app/views/gameWorld/mainPage/controler_mainpage_chat_node.h"
#include "engine/base/Log.h"
#include "engine/core/Action.h"
#include "engine/core/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace app {

namespace {

constexpr const char* kOwner = "controler_mainpage_functionbuttons_layer";

// A missing sender gives an empty name instead of a null access; eventType is fixed because the
// wrapper in attachTaps calls its actions on touch-ended only.
Value tapPayload(engine::ui::Widget* sender) {
    return Value::record({{"sender", sender ? sender->getName() : std::string()}, {"eventType", "ended"}});
}

// Reports a tap to the newbie guide as a two-item list, the page name first and the action second;
// listeners depend on that order.
void guide(const char* action) {
    dispatchGlobaleEvent("newbieguide", "reaction", Value::list({"主页", action}));
}

// True lets the caller go on, and the required level itself passes: level 25 passes gate(25),
// level 24 gets the refusal bar and false. The prompt is shown here, so callers only have to
// return.
bool gate(int64_t level, const char* refusal) {
    if (mainpage::playerLevel() >= level)
        return true;
    UIManager_CreatePrompt_Bar(refusal);
    return false;
}

// One button's red-dot rule, evaluated by _onTipStateChange.
struct DotRow {
    const char* button;
    // Tip ids joined by "or": one of them in the wanted state is enough to show the dot.
    std::vector<const char*> tips;
    // The state that counts as a hit: 1 in every row but btn_guyong's, which uses 0 because its
    // tip is set to 1 once the button has been used.
    int value;
    // Below this player level the row is skipped; 0 puts no level limit on it.
    int64_t level;
    engine::Vec2 pos;
};

// The table is built on the first call and shared from then on, so callers get a reference that
// stays valid.
const std::vector<DotRow>& dotRows() {
    static const std::vector<DotRow> rows = {
        {"btn_wujiang", {"wj_hc"}, 1, 0, {60, 67}},
        {"btn_beibao", {"bb_full", "sq_hc"}, 1, 0, {60, 72}},
        {"btn_duiwu", {"zx_open", "zb_gh"}, 1, 0, {60, 75}},
        {"btn_zhuXian", {"qy_tsym", "qy_fc"}, 1, 25, {60, 75}},
        {"btn_ronglian", {"rl_sxcs"}, 1, 20, {60, 70}},
        {"btn_guyong", {"gy_wyb"}, 0, 10, {60, 67}},
        {"btn_juntuan", {"jt_jgcs", "jt_sq"}, 1, 25, {60, 67}},
        {"btn_shangcheng", {"sd_mf_wj_zm"}, 1, 0, {60, 70}},
        {"btn_huodong", {"hd_cs", "hd_worldBoss", "hd_qd"}, 1, 0, {60, 70}},
        {"btn_fuli", {"fl_vip_lb", "fl_yk", "fl_bj"}, 1, 0, {60, 70}},
        {"btn_renwu", {"rw_wc"}, 1, 0, {60, 70}},
        {"btn_haoyou", {"hy_sq"}, 1, 0, {60, 70}},
        {"btn_youjian", {"yj_noReadMail"}, 1, 0, {60, 70}},
    };
    return rows;
}

} // namespace

// The empty string doubles as the signal for "no flyer"; addNotifyAni returns early on it, so a
// new kind needs only a case here.
std::string notifyFlyerText(int64_t mode) {
    switch (mode) {
    case 1:
        return "发生新竞技场事件";
    case 2:
        return "发生新公会战事件";
    case 3:
        return "发生新奇遇事件";
    default:
        return {};
    }
}

// The nodes are looked up first, since the later steps read them. The view is fitted to the screen
// before updateGuidePos, because that method stores world positions. The handlers at the end are
// called by hand because the events report changes only, and without these calls the dots and
// labels would keep the layout's state until the first change.
controler_mainpage_functionbuttons_layer::controler_mainpage_functionbuttons_layer(engine::Node* root) : root_(root) {
    base::fitVisible(root_);
    container_ = base::need(root_, "UIContainer", kOwner);
    panel_ = base::need(container_, "img_mfb_bg1_47", kOwner);
    engine::Node* arrowHost = base::need(panel_, "btn_arrow_1", kOwner);
    const char* names[3] = {"img_mfb_arrow21_190", "img_mfb_arrow22_191", "img_mfb_arrow22_191_0"};
    for (int i = 0; i < 3; ++i)
        arrows_[i] = base::need(arrowHost, names[i], kOwner);
    _globalEventListeners.removeOnExit(root_);
    attachTaps();
    _globalEventListeners.set(createGlobalEventListenerWithConfig({
        mainpage::on(model_tipManager::kModule, model_tipManager::kChangeEvent,
                     [this](engine::EventCustom&) { _onTipStateChange(); }),
        mainpage::on("model_playerBaseAttr", "levelChange", [this](engine::EventCustom&) { _onLevelChange(); }),
    }));
    if (panel_)
        panel_->scheduleUpdate([this](float) {
            // The update runs each frame, but the arrows move only when the clock value has grown
            // by at least 1, so the pace does not depend on the frame rate. _lastTime starts at 0,
            // so the first frame normally steps at once. After a long pause there is one step, not
            // one for each second missed.
            const int64_t now = engine::Director::getInstance()->getDeviceTime();
            if (now - _lastTime < 1)
                return;
            _lastTime = now;
            stepArrows();
        });
    updateGuidePos();
    _onTipStateChange();
    _onLevelChange();
}

engine::Node* controler_mainpage_functionbuttons_layer::button(const char* name) const {
    return base::need(container_, name, kOwner);
}

// Connects each button to its action through wire. Captured names such as b2 are pointers to
// string literals, so they stay valid after this method returns.
void controler_mainpage_functionbuttons_layer::attachTaps() {
    // Every tap acts on touch-ended and plays the button sound first.
    auto wire = [this](const char* name, std::function<void(engine::ui::Widget*)> act) {
        engine::Node* n = button(name);
        // Buttons get the pressed effect except btn_arrow. The cast also yields null for a missing
        // node or one that is not a Button, which skips the call.
        if (auto* b = dynamic_cast<engine::ui::Button*>(n); b && std::string(name) != "btn_arrow")
            b->setPressedActionEnabled(true);
        // The action is moved into the handler because wire's own parameter is gone by the time a
        // tap comes.
        base::onTouchEnded(n, [act = std::move(act)](engine::ui::Widget* sender) {
            AudioManager::playButton();
            act(sender);
        });
    };
    const char* b2 = "mainpage_popup_buttons2";
    wire("btn_duiwu", [b2](engine::ui::Widget* s) {
        guide("button_duiwu");
        dispatchGlobaleEvent(b2, "duiwu_touched", tapPayload(s));
    });
    // No event is fired here; the tap only sends the request.
    wire("btn_wujiang", [](engine::ui::Widget*) { gameTcp().SendMessage(MSG_C2MS_PIECE_HERO_GET); });
    wire("btn_juntuan", [b2](engine::ui::Widget* s) {
        if (gate(25, "军团将在25级开启"))
            dispatchGlobaleEvent(b2, "juntuan_touched", tapPayload(s));
    });
    wire("btn_beibao", [b2](engine::ui::Widget* s) {
        dispatchGlobaleEvent(b2, "zhuangbei_touched", tapPayload(s));
        guide("button_beibao");
    });
    wire("btn_ronglian", [b2](engine::ui::Widget* s) {
        dispatchGlobaleEvent(b2, "ronglian_touched", tapPayload(s));
        guide("button_ronglian");
    });
    // The gate comes first, so a refused tap neither opens anything nor touches the tip.
    wire("btn_guyong", [b2](engine::ui::Widget* s) {
        if (!gate(10, "雇佣将在10级开启"))
            return;
        dispatchGlobaleEvent(b2, "guyong_touched", tapPayload(s));
        guide("button_guyong");
        // The dot of this button shows while gy_wyb is 0, so setting 1 makes its row in dotRows
        // stop matching.
        GAME_MODEL().getTipManager().setTipState("gy_wyb", 1);
    });
    wire("btn_shangcheng", [b2](engine::ui::Widget* s) {
        dispatchGlobaleEvent(b2, "shangcheng_touched", tapPayload(s));
        guide("button_shop");
    });
    wire("btn_zhuXian", [](engine::ui::Widget*) {
        if (!gate(20, "奇遇将在20级开启"))
            return;
        // When the current battlefield is already of this type, the battle layer is told directly;
        // otherwise the list is requested from the server first.
        if (Data_Battle().checkCurrentBattlefieldType(model_battle::CONST_BATTLE_TYPE_QIYU))
            dispatchGlobaleEvent("controler_mainpage_zhanyi1_layer", "zhanyi_touched");
        else
            gameTcp().SendMessage(MSG_C2MS_OPEN_QIYU_LIST);
    });
    wire("btn_zhanbao", [b2](engine::ui::Widget*) { dispatchGlobaleEvent(b2, "zhanbao_touched"); });
    wire("btn_fuli", [b2](engine::ui::Widget* s) { dispatchGlobaleEvent(b2, "meirifuli_touched", tapPayload(s)); });
    wire("btn_juewei", [b2](engine::ui::Widget* s) { dispatchGlobaleEvent(b2, "juewei_touched", tapPayload(s)); });
    // Touches are locked before the request goes out, so quick repeated taps do not send it again
    // during the lock.
    auto locked = [](MsgId id) {
        GLOBAL_TOUCH_CONTROL().TounchContrlScheduler(1);
        gameTcp().SendMessage(id);
    };
    wire("btn_huodong", [locked](engine::ui::Widget*) { locked(MSG_C2MS_START_QIANDAO); });
    wire("btn_renwu", [locked](engine::ui::Widget*) {
        locked(MSG_C2MS_GET_MISSION_DATA);
        guide("button_renwu");
    });
    wire("btn_haoyou", [locked](engine::ui::Widget*) { locked(MSG_C2MS_GET_FRIENDS_DATA); });
    wire("btn_youjian", [locked](engine::ui::Widget*) { locked(MSG_C2MS_MAIL_GET); });
    wire("btn_shezhi", [](engine::ui::Widget* s) {
        dispatchGlobaleEvent("mainpage_popup_buttons1", "shezhi_touched", tapPayload(s));
    });
    wire("btn_arrow", [this](engine::ui::Widget*) {
        // The state names the last clip asked for. It starts as "pop", so the first tap folds the
        // panel back and the next one opens it again.
        if (_popupButtonsState == "pop") {
            _runAction_back();
            _popupButtonsState = "back";
        } else {
            _runAction_pop();
            _popupButtonsState = "pop";
        }
    });
    // The advert button is wired only on Android's "googleplay" channel with the advert bridge;
    // this desktop client leaves it as the layout has it.
}

// Recomputes the dots from scratch, so it can be called at any time and repeated calls give the
// same result.
void controler_mainpage_functionbuttons_layer::_onTipStateChange() {
    const int64_t lv = mainpage::playerLevel();
    for (const DotRow& row : dotRows()) {
        // A skipped row is left as it is, not hidden: at level 24 the btn_juntuan row is passed
        // over, at level 25 its dot follows jt_jgcs and jt_sq.
        if (lv < row.level)
            continue;
        bool wanted = false;
        for (const char* id : row.tips)
            wanted = wanted || mainpage::tipState(id) == row.value;
        mainpage::showTip(button(row.button), wanted, row.pos);
    }
    // This dot has no row in the table because it depends on stored notices rather than a tip
    // state: it shows while the list is not empty.
    mainpage::showTip(button("btn_zhanbao"), !MAIN_PLAYER().notifyManager.data.empty(), {100, 105});
}

// Each label stays visible below its level and goes at the level itself: at level 20 the labels of
// btn_guyong and btn_zhuXian are hidden and btn_juntuan's still shows. The numbers must match
// those given to gate in attachTaps.
void controler_mainpage_functionbuttons_layer::_onLevelChange() {
    const int64_t lv = mainpage::playerLevel();
    const std::pair<const char*, int64_t> labels[] = {{"btn_guyong", 10}, {"btn_zhuXian", 20}, {"btn_juntuan", 25}};
    for (const auto& [name, level] : labels)
        if (engine::Node* b = button(name))
            if (engine::Node* label = base::need(b, "openlv", kOwner))
                label->setVisible(lv < level);
}

// Adds a separate label for each call, so flyers that follow each other closely overlap without
// disturbing one another. An unknown kind or a missing button adds nothing.
void controler_mainpage_functionbuttons_layer::addNotifyAni(int64_t mode) {
    const std::string text = notifyFlyerText(mode);
    engine::Node* host = button("btn_zhanbao");
    if (text.empty() || !host)
        return;
    auto label = engine::ui::Text::create(text, DEFAULT_FONT, 64);
    label->setTextColor({255, 0, 0, 255});
    label->setPosition({250, -100});
    host->addChild(label);
    // The spawn lasts as long as its longest part, the 2 s fade, though the label has already
    // shrunk to nothing after 1 s. RemoveSelf then takes it off the button; without it every
    // notice would leave a label behind.
    label->runAction(
        engine::Sequence::create({engine::Spawn::create({engine::MoveTo::create(1, {50, 50}),
                                                         engine::ScaleTo::create(1, 0), engine::FadeOut::create(2)}),
                                  engine::RemoveSelf::create()}));
}

// Running actions are stopped first so that an opening and a closing clip never move the panel
// together. The arrows are turned even when the timeline cannot be loaded, which keeps them in
// step with the direction set by the callers.
void controler_mainpage_functionbuttons_layer::playPanel(const char* clip, float rotation) {
    if (!panel_)
        return;
    panel_->stopAllActions();
    if (engine::TimelinePtr t = engine::LayoutLoader::getInstance()->createTimeline(kFunctionButtonsTimeline)) {
        t->runOn(*panel_);
        t->play(clip, false);
    } else {
        engine::logError(mainpage::kTag, kOwner, ": no timeline ", kFunctionButtonsTimeline);
    }
    for (engine::Node* a : arrows_)
        if (a)
            a->setRotation(rotation);
}

// Rotation and _arrowDirect belong together: 180 goes with 'r' here and 0 with 'l' in
// _runAction_back. Changing one alone would make the highlight run against the way the arrows
// point.
void controler_mainpage_functionbuttons_layer::_runAction_pop() {
    playPanel("animation_open", 180);
    _arrowDirect = 'r';
}

void controler_mainpage_functionbuttons_layer::_runAction_back() {
    playPanel("animation_close", 0);
    _arrowDirect = 'l';
}

void controler_mainpage_functionbuttons_layer::stepArrows() {
    // Phase 0 lights arrow 3 going right (arrow 1 going left), phase 1 arrow 2, phase 2 the other end.
    const int lit = _arrowDirect == 'r' ? 2 - _arrowPos : _arrowPos;
    for (int i = 0; i < 3; ++i)
        if (auto* image = dynamic_cast<engine::ui::ImageView*>(arrows_[i]))
            widgetHelper().loadTextureWithPlist(*image, i == lit ? kArrowLit : kArrowDim);
    // The phase runs 0, 1, 2, 0 and is not reset when the direction changes. Going right it lights
    // indexes 2, 1, 0; going left 0, 1, 2.
    _arrowPos = (_arrowPos + 1) % 3;
}

// Stores world positions as they are at the moment of the call, so it has to be called again after
// the buttons have moved.
void controler_mainpage_functionbuttons_layer::updateGuidePos() {
    struct G {
        const char *key, *button;
        double dx, dy, w, h;
    };
    const G rows[] = {
        {"mainpage_duiwu", "btn_duiwu", 38.5, 40.5, 77, 81},   {"mainpage_shop", "btn_shangcheng", 35, 35, 75, 77},
        {"mainpage_ronglian", "btn_ronglian", 36, 40, 75, 77}, {"mainpage_guyong", "btn_guyong", 36, 40, 75, 77},
        {"mainpage_renwu", "btn_renwu", 36, 40, 75, 77},       {"mainpage_beibao", "btn_beibao", 36, 40, 75, 77},
    };
    for (const G& g : rows)
        if (engine::Node* b = button(g.button)) {
            // The button's local origin in world space is the base for the offsets. With an origin
            // of (100, 20), mainpage_duiwu gets x 138.5, y 60.5, width 77 and height 81.
            const engine::Vec2 o = b->convertToWorldSpace({0, 0});
            NewbieGuideManager().SetNewbieGuideConfigByPos(g.key, {o.x + g.dx, o.y + g.dy, g.w, g.h});
        }
}

} // namespace app
