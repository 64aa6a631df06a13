/*
 * Runs the idle bottom bar: it loads the layout, turns button clicks into global events and lays
 * the level cards out from left to right. Cards are first added one by one, then
 * resetLevelListShowInfo sizes the scroll area to them and scrolls. Slider and list share one
 * percentage. Showing and hiding the list run on a single timeline, so each first clears the
 * callback the other left there. The newbie guide gets world rectangles, published again when the
 * bar has entered and when the list has finished opening.
 */
#include "app/views/battlefield/UI_BattleOnhook_Bottom.h"

#include <algorithm>
#include <optional>

#include "app/commonLib/GlobalEvent.h"
#include "app/effect/newbieguide/NewbieGuideManager.h"
#include "app/tools/AudioManager.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/battlefield/UI_OnhookLevel_item.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace app {

namespace {
constexpr const char* kTag = "onhookbar";
constexpr float kSliderStart = 10;

engine::Node* need(engine::Node* parent, const char* name) {
    return base::need(parent, name, kOnhookBottomLayout);
}

void reaction(const char* action) {
    dispatchGlobaleEvent("newbieguide", "reaction", Value::list({Value("战斗"), Value(action)}));
}

// The guide's rectangle is given by its centre, not by a corner, followed by width and height.
void publish(const char* key, engine::Vec2 centre, double w, double h) {
    NewbieGuideManager().SetNewbieGuideConfigByPos(key, {centre.x, centre.y, w, h});
}
} // namespace

// If the layout does not load, root stays null and nothing is wired, which is how
// createOnhookBottomBar knows to give no bar. A single missing node only leaves its own pointer
// null, so the methods test each pointer before use.
UI_BattleOnhook_Bottom::UI_BattleOnhook_Bottom() {
    engine::LayoutFile file = engine::LayoutLoader::getInstance()->load(kOnhookBottomLayout);
    if (!file)
        return;
    root = file.root;
    timeline = file.timeline;
    // The bar's origin is the middle of its bottom edge: its owner puts it at the bottom centre.
    root->setPosition(-root->getContentSize().width / 2, 0);
    addChild(root);
    close = dynamic_cast<engine::ui::Button*>(need(root.get(), "close"));
    info = dynamic_cast<engine::ui::Button*>(need(root.get(), "info"));
    quickcombat = dynamic_cast<engine::ui::Button*>(need(root.get(), "quickcombat"));
    level = dynamic_cast<engine::ui::Button*>(need(root.get(), "level"));
    if (info)
        infoText = dynamic_cast<engine::ui::Text*>(need(info, "text"));
    levellistnode = need(root.get(), "levellistnode");
    level_slider = dynamic_cast<engine::ui::Slider*>(need(levellistnode, "level_slider"));
    bossvaluse = dynamic_cast<engine::ui::Text*>(need(levellistnode, "bossvaluse"));
    level_list = dynamic_cast<engine::ui::ScrollView*>(need(levellistnode, "level_list"));
    if (level_list) {
        innerWidth = level_list->getContentSize().width;
        innerHeight = level_list->getContentSize().height;
        if (engine::Node* templ = level_list->getChildByName("levelitem")) {
            // The template card serves only to measure the width of a card. It is read before the
            // removal, which may destroy the template, and the list then starts empty.
            itemunit_w = templ->getContentSize().width;
            level_list->removeChild(templ);
        } else {
            engine::logError(kTag, kOnhookBottomLayout, " has no card template \"levelitem\"");
        }
    }
    // Until the first resetLevelListShowInfo the content counts as being as wide as the list's
    // visible part.
    Container_w = innerWidth;
    if (level_slider) {
        // Set before the listener is added, so placing the knob at 10 does not move the list.
        level_slider->setPercent(int(kSliderStart));
        level_slider->addEventListener([this](engine::ui::Widget*, engine::ui::Slider::EventType type) {
            if (type == engine::ui::Slider::EventType::ON_PERCENTAGE_CHANGED && level_list)
                level_list->jumpToPercentHorizontal(float(level_slider->getPercent()));
        });
    }
    if (timeline)
        timeline->runOn(root);
    wireButtons();
}

void UI_BattleOnhook_Bottom::wireButtons() {
    struct Row {
        engine::ui::Button* button;
        const char* guide; // null: none
        const char* event;
    };
    // The info button has no guide step, hence its null.
    for (const Row& r : {Row{close, "onhookbutton_exit", "closeonhook"}, Row{info, nullptr, "create_info"},
                         Row{quickcombat, "onhookbutton_qucikfight", "create_quickcombat"},
                         Row{level, "onhookbutton_levellist", "ui_operation_level"}}) {
        if (!r.button)
            continue;
        r.button->setPressedActionEnabled(true);
        // Both strings are captured by value because the table's rows are gone once the loop ends;
        // the literals they point to stay. The guide hears of the click before the event that acts
        // on it goes out.
        r.button->addClickEventListener([guide = r.guide, event = r.event](engine::ui::Widget*) {
            AudioManager::playButton();
            if (guide)
                reaction(guide);
            dispatchGlobaleEvent("onhook", event);
        });
    }
}

void UI_BattleOnhook_Bottom::onEnterTransitionDidFinish() {
    engine::Node::onEnterTransitionDidFinish();
    // World positions depend on where the owner has put the bar, so they are read after it has
    // entered.
    updateGuidePos();
}

OnhookLevelCardPtr UI_BattleOnhook_Bottom::addLevelItem(const WarLevelRow& row) {
    auto card = UI_OnhookLevel_item::create();
    card->UpdateShowData(row);
    card->setPosition(current_x, current_y);
    // The level key becomes the card's tag, by which cardOf finds it again.
    if (level_list)
        level_list->addChild(card, 0, int(row.Key));
    else
        engine::logError(kTag, "no level list: the card of level ", row.Key, " is not shown");
    // Leaves current_x at the left edge of the next card: width 200 and interval 10 put the cards
    // 210 apart.
    current_x += itemunit_w + interval;
    return card;
}

void UI_BattleOnhook_Bottom::resetLevelListShowInfo(OnhookLevelCard* idleCard, const std::string& mark) {
    auto* onhookCard = dynamic_cast<UI_OnhookLevel_item*>(idleCard);
    // The gap after the last card is taken off, and the content never gets narrower than the list.
    // With interval 10 and a list 900 wide, current_x 1060 gives 1050, while 430 gives 900. The
    // size has to be set before the jumps below, which are measured against it.
    Container_w = std::max(current_x - interval, innerWidth);
    if (level_list)
        level_list->setInnerContainerSize({Container_w, innerHeight});
    if (mark == "start") {
        // With no idle card the cast gives null and the list is not scrolled.
        if (onhookCard)
            jumpToOnhookLevel(onhookCard);
    } else if (mark == "add") {
        if (level_list)
            level_list->jumpToRight();
    }
}

void UI_BattleOnhook_Bottom::setShowLevelPercent(float percent) {
    // The slider takes whole percents and the list the exact value: 33.7 puts the knob at 33 and
    // the list at 33.7.
    if (level_slider)
        level_slider->setPercent(int(percent));
    if (level_list)
        level_list->jumpToPercentHorizontal(percent);
}

void UI_BattleOnhook_Bottom::jumpToOnhookLevel(UI_OnhookLevel_item* card) {
    if (!card || Container_w <= 0)
        return;
    // The card's right edge as a share of the content: a card at 400, 200 wide, in a content of
    // 2000 gives 30. Container_w must be current, so resetLevelListShowInfo updates it before
    // calling here.
    const float p = (card->getPositionX() + card->width) / Container_w * 100;
    setShowLevelPercent(std::clamp(p, 0.0f, 100.0f));
}

void UI_BattleOnhook_Bottom::setWinFficiency(int64_t percent) {
    if (infoText)
        infoText->setString("胜率" + std::to_string(percent) + "%");
}

void UI_BattleOnhook_Bottom::setBossChallenge(int64_t left) {
    if (bossvaluse)
        bossvaluse->setString(std::to_string(left));
}

void UI_BattleOnhook_Bottom::Effect_ShowLevelList() {
    // Made visible before the animation starts, since a finished hide left the node invisible.
    if (levellistnode)
        levellistnode->setVisible(true);
    if (!timeline)
        return;
    // Held weakly: a strong reference inside the bar's own timeline would keep the bar alive as
    // long as the callback is set.
    std::weak_ptr<engine::Node> self = shared_from_this();
    // A hide cut short leaves its last-frame callback behind, which would make the list invisible
    // at the end of this show.
    timeline->clearLastFrameCallFunc();
    timeline->setFrameEventCallFunc([self, this](const engine::FrameEvent& e) {
        if (e.getEvent() != "finish" || !self.lock())
            return;
        timeline->clearFrameEventCallFunc();
        // The rectangles are published before the guide is told the list is open, so its next step
        // finds the new positions.
        updateGuidePos();
        reaction("onhookbutton_levellist_show");
    });
    if (!timeline->play("levelshow", false))
        engine::logWarn(kTag, kOnhookBottomLayout, " has no animation \"levelshow\"");
}

void UI_BattleOnhook_Bottom::Effect_HideLevelList() {
    if (!timeline) {
        // Without a timeline there is no last frame to wait for, so the list goes at once.
        if (levellistnode)
            levellistnode->setVisible(false);
        return;
    }
    // The hide starts on the frame of the show's "finish": that event is not the hide's.
    timeline->clearFrameEventCallFunc();
    std::weak_ptr<engine::Node> self = shared_from_this();
    // The node stays visible until the last frame, otherwise the hide animation would not be seen.
    timeline->setLastFrameCallFunc([self, this] {
        if (!self.lock())
            return;
        timeline->clearLastFrameCallFunc();
        if (levellistnode)
            levellistnode->setVisible(false);
    });
    if (!timeline->play("levelhide", false))
        engine::logWarn(kTag, kOnhookBottomLayout, " has no animation \"levelhide\"");
}

UI_OnhookLevel_item* UI_BattleOnhook_Bottom::cardOf(int64_t key) const {
    // Null without a list, for a level that has no card, or when the tagged child is of another
    // type.
    return level_list ? dynamic_cast<UI_OnhookLevel_item*>(level_list->getChildByTag(int(key))) : nullptr;
}

void UI_BattleOnhook_Bottom::updateGuidePos() {
    if (level)
        publish("onhook_button_levellist", level->convertToWorldSpace({60, 60}), 120, 120);
    if (quickcombat)
        publish("onhook_button_quickcombat", quickcombat->convertToWorldSpace({60, 60}), 120, 120);
    if (close)
        publish("onhook_button_exit", close->convertToWorldSpace({60, 60}), 120, 120);
    std::optional<engine::Vec2> chest;
    if (UI_OnhookLevel_item* one = cardOf(1)) {
        // Adding (74, 21), about half of 148 x 43, moves the card's point to the centre publish
        // expects: (300, 200) becomes (374, 221). The chest's point is passed on below without a
        // shift.
        if (auto p = one->getGuidePos("challenge"))
            publish("onhook_level1_challenge", *p + engine::Vec2{74, 21}, 148, 43);
        chest = one->getGuidePos("baoxiang");
    }
    // The chest's key stands only while its chest waits; otherwise it goes, so that a step
    // pointing at it stops on the missing rect instead of holding the screen over nothing.
    NewbieGuideManager().SetNewbieGuideConfigByPos(
        "onhook_level1_baoxiang",
        chest ? std::optional<GuideRect>(GuideRect{chest->x, chest->y, 80, 80}) : std::nullopt);
    // The same for level 2's idle button, there only while the card shows it.
    std::optional<engine::Vec2> idle;
    if (UI_OnhookLevel_item* two = cardOf(2))
        idle = two->getGuidePos("onhook");
    NewbieGuideManager().SetNewbieGuideConfigByPos(
        "onhook_level2_onhook",
        idle ? std::optional<GuideRect>(GuideRect{idle->x + 74, idle->y + 21, 148, 43}) : std::nullopt);
}

} // namespace app
