/*
 * Each group plays named clips of its own layout through one shared play method. A subclass's
 * runAction accepts just the names it knows and decides what happens around the clip, such as
 * showing the root before an opening one. A closing clip hides the root from a frame event, so
 * hiding waits for the animation. Taps end as bus events or server requests.
 */
#include "app/views/gameWorld/mainPage/controler_mainpage_older_groups.h"

#include "app/commonLib/GlobalEvent.h"
#include "app/net/SocketTcp.h"
#include "app/public/msg_c2s.h"
#include "app/views/base/VisibleArea.h"
#include "app/views/gameWorld/mainPage/MainPageWidgets.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Widget.h"

namespace app {

namespace {
void onEnded(engine::Node* root, const char* name, const char* owner, std::function<void(engine::ui::Widget*)> fn) {
    base::onTouchEnded(base::need(root, name, owner), std::move(fn));
}
Value tapPayload(engine::ui::Widget* sender) {
    return Value::record({{"sender", sender ? sender->getName() : std::string()}, {"eventType", "ended"}});
}
} // namespace

controler_mainpage_group::controler_mainpage_group(engine::Node* root, const char* layoutFile)
    : root_(root), layoutFile_(layoutFile) {
    base::fitVisible(root_);
}

// Plays a clip once, without looping. The timeline is created on first use; if that fails, it
// stays null, lastPlayed_ keeps its old value and the next call tries again.
void controler_mainpage_group::play(const std::string& name, std::function<void(const engine::FrameEvent&)> onEvent) {
    if (!root_)
        return;
    root_->stopAllActions();
    if (!timeline_) {
        timeline_ = engine::LayoutLoader::getInstance()->createTimeline(layoutFile_);
        if (!timeline_) {
            engine::logError(mainpage::kTag, "no timeline ", layoutFile_);
            return;
        }
        timeline_->runOn(*root_);
    }
    // The callback is replaced or cleared on each play. Otherwise the hiding handler of an earlier
    // closing clip would stay attached and could hide the group during an opening one.
    if (onEvent)
        timeline_->setFrameEventCallFunc(std::move(onEvent));
    else
        timeline_->clearFrameEventCallFunc();
    timeline_->play(name, false);
    lastPlayed_ = name;
}

controler_mainpage_plus_node::controler_mainpage_plus_node(engine::Node* root)
    : controler_mainpage_group(root, kPlusNodeLayout) {
    if (auto* b = dynamic_cast<engine::ui::Widget*>(base::need(root_, "btn_plus", "controler_mainpage_plus_node")))
        b->addTouchEventListener([this](engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type) {
            // Only a finished touch turns the fan, while the event below goes out for every touch
            // phase with the phase as a number. The state starts as "trunBack", so the first tap
            // plays animation_leftTurn, and the turn starts before listeners hear of that tap.
            if (type == engine::ui::Widget::TouchEventType::ENDED) {
                if (curTurnState == "leftTurn") {
                    runAction("animation_trunBack");
                    curTurnState = "trunBack";
                } else {
                    runAction("animation_leftTurn");
                    curTurnState = "leftTurn";
                }
            }
            dispatchGlobaleEvent("controler_mainpage_plus_node", "plus_touched",
                                 Value::record({{"sender", sender ? sender->getName() : std::string()},
                                                {"eventType", Value(int(type))}}));
        });
}

// The names must match the clips exactly, including the spelling "trunBack".
void controler_mainpage_plus_node::runAction(const std::string& nameID) {
    if (nameID == "animation_leftTurn" || nameID == "animation_trunBack")
        play(nameID);
}

controler_mainpage_popup_buttons1::controler_mainpage_popup_buttons1(engine::Node* root)
    : controler_mainpage_group(root, kPopupButtons1Layout) {
    onEnded(root_, "btn_shezhi", "controler_mainpage_popup_buttons1", [](engine::ui::Widget* s) {
        dispatchGlobaleEvent("mainpage_popup_buttons1", "shezhi_touched", tapPayload(s));
    });
}

// Opening makes the root visible before the clip, or the animation would run unseen. Closing keeps
// it visible until the clip raises "playFinish"; if the timeline cannot be loaded, that event
// never comes and the group stays visible.
void controler_mainpage_popup_buttons1::runAction(const std::string& nameID) {
    if (nameID == "animation_toTop") {
        if (root_)
            root_->setVisible(true);
        play(nameID);
    } else if (nameID == "animation_toBottom") {
        play(nameID, [this](const engine::FrameEvent& e) {
            if (e.text == "playFinish" && root_)
                root_->setVisible(false);
        });
    }
}

controler_mainpage_popup_buttons2::controler_mainpage_popup_buttons2(engine::Node* root)
    : controler_mainpage_group(root, kPopupButtons2Layout) {
    const char* owner = "controler_mainpage_popup_buttons2";
    // The taps in this group send their request directly and fire no bus event.
    onEnded(root_, "btn_qiandao", owner, [](engine::ui::Widget*) { gameTcp().SendMessage(MSG_C2MS_PVP_GET_INFO); });
    onEnded(root_, "btn_shiji", owner,
            [](engine::ui::Widget*) { gameTcp().SendMessage(MSG_C2MS_OPEN_XIANGOU_SHOPLIST); });
    onEnded(root_, "btn_renwu", owner, [](engine::ui::Widget*) { gameTcp().SendMessage(MSG_C2MS_GET_MISSION_DATA); });
    base::need(root_, "btn_youjian", owner);
    base::need(root_, "btn_haoyou", owner);
}

// Follows the same pattern as the vertical group, with toLeft to open and toRight to close. Other
// frame events are ignored, so only "playFinish" hides the root.
void controler_mainpage_popup_buttons2::runAction(const std::string& nameID) {
    if (nameID == "animation_toLeft") {
        if (root_)
            root_->setVisible(true);
        play(nameID);
    } else if (nameID == "animation_toRight") {
        play(nameID, [this](const engine::FrameEvent& e) {
            if (e.text == "playFinish" && root_)
                root_->setVisible(false);
        });
    }
}

} // namespace app
