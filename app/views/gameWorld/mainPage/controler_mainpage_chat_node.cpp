/*
 * Runs the main page's chat strip: a folded holder with the newest message, a list that unfolds
 * over it, and an input field. Typed text goes to the server, and rows are drawn only from the
 * chat system's events, which either add the newest entry or rebuild the list. open_ decides which
 * of list and holder is on show, and toggle switches it together with the timeline clip and the
 * arrows. A per-frame update on Node_1 moves the lit arrow.
 */
#include "app/views/gameWorld/mainPage/controler_mainpage_chat_node.h"

#include "app/commonLib/widgetHelper.h"
#include "app/config/ClientConstants.h"
#include "app/models/GameModel.h"
#include "app/net/ChatMsgs.h"
#include "app/net/SendArgs.h"
#include "app/public/msg_c2s.h"
#include "app/tools/AudioManager.h"
#include "app/views/base/VisibleArea.h"
#include "app/views/gameWorld/mainPage/MainPageWidgets.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextField.h"

namespace app {

namespace {
constexpr const char* kOwner = "controler_mainpage_chat_node";
constexpr float kRowWidth = 460;
// Seconds between two steps of the arrow animation.
constexpr float kArrowStep = 0.5f;
} // namespace

// Builds a new row at each call and gives null for an entry that isn't world chat, so callers must
// check the result before adding it.
engine::NodePtr chatRowFor(const model_chatContent& entry) {
    auto* world = dynamic_cast<const model_chatContent_world*>(&entry);
    if (!world)
        return nullptr;
    auto row = engine::ui::RichText::create();
    // The width is fixed instead of following the text, so that a long message wraps at kRowWidth;
    // the height is left at 0.
    row->ignoreContentAdaptWithSize(false);
    row->setContentSize({kRowWidth, 0});
    const engine::Color3B red{255, 0, 0}, white{255, 255, 255};
    row->pushBackElement(engine::ui::RichElementText::create(1, red, 255, "[世界]", DEFAULT_FONT, 25));
    row->pushBackElement(engine::ui::RichElementImage::create(
        2, white, 255,
        world->getSenderVIPLv() > 0 ? "ui_image/mainpage/head/image_vip1.png" : "ui_image/mainpage/head/image_vip2.png",
        engine::TextureResType::PLIST));
    row->pushBackElement(engine::ui::RichElementText::create(3, white, 255, world->getSenderName(), DEFAULT_FONT, 25));
    row->pushBackElement(engine::ui::RichElementText::create(4, white, 255, world->getSendContent(), DEFAULT_FONT, 25));
    row->formatText();
    return row;
}

// Parts are looked up first and may be null, hence the checks throughout. The listeners are set
// before the chat room request goes out, so they are in place for what it brings.
controler_mainpage_chat_node::controler_mainpage_chat_node(engine::Node* view) : view_(view) {
    base::fitVisible(view_);
    node1_ = base::need(view_, "Node_1", kOwner);
    field_ = dynamic_cast<engine::ui::TextField*>(base::need(node1_, "textField_chat", kOwner));
    list_ = dynamic_cast<engine::ui::ListView*>(base::need(node1_, "ListView_1", kOwner));
    holder_ = base::needChild(view_, "newChatContentNode", kOwner);
    if (list_)
        list_->setItemsMargin(10);
    if (holder_)
        holder_->setVisible(false);
    base::onTouchEnded(base::need(node1_, "btn_sendMsg", kOwner), [this](engine::ui::Widget*) { sendTyped(); });
    base::onTouchEnded(base::need(node1_, "btn_showControl", kOwner), [this](engine::ui::Widget*) {
        AudioManager::playButton();
        toggle();
    });
    listeners_.set(createGlobalEventListenerWithConfig({
        mainpage::on(model_chatSystem::kModule, "chatChannel_zonghe_addContent",
                     [this](engine::EventCustom& e) { addContent(usedata(e)); }),
        mainpage::on(model_chatSystem::kModule, "chatChannel_zonghe_updateAllContent",
                     [this](engine::EventCustom&) { rebuild(); }),
    }));
    listeners_.removeOnExit(view_);
    // This is the folded state that matches open_ being false at the start; the first toggle
    // therefore opens.
    if (list_)
        list_->setVisible(false);
    if (holder_)
        holder_->setVisible(true);
    engine::Node* arrowHost = base::need(node1_, "btn_showControl_1", kOwner);
    const char* arrowNames[3] = {"img_mfb_arrow21_32", "img_mfb_arrow22_33", "img_mfb_arrow22_33_0"};
    for (int i = 0; i < 3; ++i)
        arrows_[i] = base::need(arrowHost, arrowNames[i], kOwner);
    msgwire::sendRequest(MSG_C2MS_INSAID_CHAT_ROOM, msgwire::C2MS_InsaidChatRoom{0});
    if (node1_)
        node1_->scheduleUpdate([this](float dt) {
            elapsed_ += dt;
            // Summed frame times can land just under the step, as thirty frames of 1/60 s may, and
            // the small tolerance keeps that from costing one more frame.
            if (elapsed_ + 1e-6f < kArrowStep)
                return;
            // The remainder is dropped, so a long frame causes one step at most: two frames of 0.3
            // s reach 0.6, step once and start again from 0.
            elapsed_ = 0;
            stepArrows();
        });
}

void controler_mainpage_chat_node::sendTyped() {
    AudioManager::playButton();
    if (!field_)
        return;
    const std::string text = field_->getString();
    // Empty text sends nothing, though the click sound has already played.
    if (text.empty())
        return;
    msgwire::sendRequest(MSG_C2MS_SEND_WORLD_CHAT, msgwire::C2MS_SendWorldChat{text});
    // The field is cleared without waiting for an answer, and no row is added here; the message
    // appears when the chat system reports it.
    field_->setString("");
}

// The event's payload isn't used; the entry is read from the channel itself.
void controler_mainpage_chat_node::addContent(const Value&) {
    // The new entry is the channel's newest.
    const model_chatChannel_zonghe& channel = GAME_MODEL().getChatSystem().getChannel();
    const model_chatContent* newest = nullptr;
    // Returning false lets the walk go on, as in rebuild, so `newest` ends up on the last entry
    // visited. It stays null for an empty channel.
    channel.forEachContentDoSomething([&](size_t, const model_chatContent& c) {
        newest = &c;
        return false;
    });
    if (!newest || !list_)
        return;
    // At the channel's limit the oldest row, at index 0, makes room before the new one is
    // appended, which keeps the list from growing without end.
    if (list_->getItems().size() >= channel.getContentMaxNum())
        list_->removeItem(0);
    engine::NodePtr row = chatRowFor(*newest);
    if (!row)
        return; // a horn or announcement: nothing drawn, the holder keeps its row
    list_->pushBackCustomItem(row);
    list_->refreshView();
    list_->jumpToBottom();
    if (holder_) {
        holder_->removeAllChildren();
        // A node can have only one parent, so the holder needs a second row of its own beside the
        // one in the list.
        engine::NodePtr newestRow = chatRowFor(*newest);
        // The holder is the strip along the bottom band, clipping what it holds: the row hangs
        // from its top, so the first line shows and the lines it wraps into are cut at the band.
        newestRow->setAnchorPoint({0, 1});
        newestRow->setPosition({0, holder_->getContentSize().height});
        holder_->addChild(newestRow);
    }
}

void controler_mainpage_chat_node::rebuild() {
    if (!list_)
        return;
    // Starts from an empty list, so a repeated event doesn't double the rows. Entries without a
    // row are skipped, and the holder isn't touched.
    list_->removeAllItems();
    GAME_MODEL().getChatSystem().getChannel().forEachContentDoSomething([&](size_t, const model_chatContent& c) {
        if (engine::NodePtr row = chatRowFor(c))
            list_->pushBackCustomItem(row);
        return false;
    });
    list_->refreshView();
    list_->jumpToBottom();
}

void controler_mainpage_chat_node::playClip(const char* name) {
    if (!view_)
        return;
    view_->stopAllActions();
    // The timeline is created on the first clip and kept for later ones. If creation fails it
    // stays null, so the error is logged and the next toggle tries again.
    if (!timeline_) {
        timeline_ = engine::LayoutLoader::getInstance()->createTimeline(kChatNodeTimeline);
        if (!timeline_) {
            engine::logError(mainpage::kTag, kOwner, ": no timeline ", kChatNodeTimeline);
            return;
        }
        timeline_->runOn(*view_);
    }
    timeline_->play(name, false);
}

void controler_mainpage_chat_node::toggle() {
    if (open_) {
        open_ = false;
        playClip("animation_close");
        // Set after playClip because that call may be what creates the timeline.
        if (timeline_)
            timeline_->setFrameEventCallFunc([this](const engine::FrameEvent& e) {
                // The list stays visible while the closing clip runs and gives way to the holder
                // at its "closeFinish" frame. If the player has opened the chat again by then,
                // open_ is true and the list must stay.
                if (e.text != "closeFinish" || open_)
                    return;
                if (list_)
                    list_->setVisible(false);
                if (holder_)
                    holder_->setVisible(true);
            });
        flipArrows(false);
        direction_ = 't';
    } else {
        open_ = true;
        // Opening shows the list before the clip starts, so the unfolding is seen; closing hides
        // it only afterwards.
        if (list_)
            list_->setVisible(true);
        if (holder_)
            holder_->setVisible(false);
        // Drops the handler left by an earlier close before the opening clip plays.
        if (timeline_)
            timeline_->clearFrameEventCallFunc();
        playClip("animation_open");
        if (timeline_)
            timeline_->clearFrameEventCallFunc();
        flipArrows(true);
        direction_ = 'b';
    }
}

void controler_mainpage_chat_node::flipArrows(bool flipped) {
    for (engine::Node* a : arrows_)
        if (a)
            a->setFlippedY(flipped);
}

void controler_mainpage_chat_node::stepArrows() {
    // The lit arrow of the phase being left: 1, 2, 3 pointing up; 3, 2, 1 pointing down.
    const int lit = direction_ == 't' ? arrowPhase_ : 2 - arrowPhase_;
    for (int i = 0; i < 3; ++i)
        if (auto* image = dynamic_cast<engine::ui::ImageView*>(arrows_[i]))
            widgetHelper().loadTextureWithPlist(*image, i == lit ? kArrowLit : kArrowDim);
    // The phase advances the same way in both directions and toggle doesn't reset it, so after a
    // switch the run goes on from the current phase: phase 1 lights the middle arrow either way.
    arrowPhase_ = (arrowPhase_ + 1) % 3;
}

} // namespace app
