/*
 * Fills three small views, each at a different moment. The toast waits for its entry transition,
 * then loads its layout and plays the opening, whose "Finish" event starts the timer that removes
 * it. The guide bubble gets its text when its owner hands over the data. The notice board looks up
 * its nodes on construction; setShowData then stacks paragraphs downwards and sizes the scroll
 * area to their sum. Bubble and board both turn their runs into rich text through
 * appendPromptRuns.
 */
#include "app/views/prompt/UI_Prompt_Bar.h"

#include <algorithm>

#include "app/commonLib/GLOBAL_COMMON_ACTION.h"
#include "app/models/ServerInfo.h"
#include "app/views/prompt/PromptShade.h"
#include "engine/base/Log.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace app {

// ---------------------------------------------------------------- toast

UI_Prompt_Bar::UI_Prompt_Bar() : ViewBase("UI_Prompt_Bar", "") {}

std::shared_ptr<UI_Prompt_Bar> UI_Prompt_Bar::create() {
    auto view = std::make_shared<UI_Prompt_Bar>();
    // The handler is stored in the view itself, so a shared pointer in it would keep the view
    // alive for good. show() reads the data once, so setData has to come before the entry
    // transition ends.
    std::weak_ptr<UI_Prompt_Bar> weak = view;
    view->addNodeEventHandler([weak](engine::NodeEvent e) {
        auto self = weak.lock();
        // isShown() keeps a second entry into a scene from building the layout again.
        if (self && e == engine::NodeEvent::EnterTransitionFinish && !self->isShown())
            self->show();
    });
    return view;
}

void UI_Prompt_Bar::show() {
    layout_ = loadPromptLayout(kToastLayout);
    if (!layout_.root) {
        removeFromParent(); // nothing to show, and nothing would ever remove it
        return;
    }
    addChild(layout_.root, 1);
    playPromptOpening(layout_, [this] {
        // "Finish" may come more than once; while a timer is pending, later ones are ignored.
        if (closeTimer_)
            return;
        closeTimer_ = scheduleOnce(
            [this](float) {
                // Leaving the parent may drop the last other reference, so this one holds the view
                // until the callback returns.
                engine::NodePtr keep = ptr();
                closeTimer_ = 0;
                removeFromParent();
            },
            kToastHoldSeconds);
    });
    if (ShowData_.content)
        showPromptText(layout_.root->findByNameAs<engine::ui::Text>("Text_1"), *ShowData_.content);
}

// ---------------------------------------------------------------- guide bubble

UI_Prompt_Guide::UI_Prompt_Guide() : ViewBase("UI_Prompt_Guide", kGuideLayout) {}

void UI_Prompt_Guide::setShowData(const GuideParams& params) {
    engine::Node* root = getResourceNode();
    engine::Node* des = root ? root->findByName("des") : nullptr;
    if (des) {
        auto rich = engine::ui::RichText::create();
        // With adapting to the content switched off, the 250 by 250 box stays as set and the text
        // wraps inside it.
        rich->ignoreContentAdaptWithSize(false);
        rich->setContentSize({kTextBoxSize, kTextBoxSize});
        appendPromptRuns(*rich, params.content, kFontSize, "guide text");
        rich->setPosition(0, 0);
        des->addChild(rich, 10);
    } else {
        engine::logError("prompt", kGuideLayout, " has no des; the guide text is not shown");
    }
    setPosition(params.x, params.y);
    engine::Node* back = root ? root->findByName("backimage") : nullptr;
    // The content table does double duty: the runs sit at the places from 1 up and `size_h` is a
    // named key beside them. Without a number there, the background keeps the layout's own scale.
    const Value scale = params.content["size_h"];
    if (back && scale.isNumber())
        back->setScaleY(float(scale.asNumber()));
}

// ---------------------------------------------------------------- notice board

Value GameDescribe() {
    // Read when the board opens: the file is the one the last version check kept.
    return loadServerInfoFile().get("GameDescribe");
}

const Value& UI_Gonggao::textDescribe() {
    // Static, because callers receive a reference that must outlive the call.
    static const Value empty = Value::table();
    return empty;
}

UI_Gonggao::UI_Gonggao() : ViewBase("UI_Gonggao", kGonggaoLayout) {
    engine::Node* root = getResourceNode();
    if (!root)
        return; // logged by the loader
    engine::Node* main = root->findByName("main_layout");
    // Each lookup builds on the one before, so a missing node leaves the later pointers null.
    // setShowData then returns without adding anything.
    scroll_ = main ? main->findByNameAs<engine::ui::ScrollView>("scrollview") : nullptr;
    content_ = scroll_ ? scroll_->getInnerContainer()->findByName("content") : nullptr;
    auto* exit = main ? main->findByNameAs<engine::ui::Widget>("button_exit") : nullptr;
    if (!scroll_ || !content_ || !exit)
        engine::logError("prompt", kGonggaoLayout, " lacks main_layout/scrollview/content or button_exit");
    if (exit)
        exit->addClickEventListener([this](engine::ui::Widget*) {
            engine::NodePtr keep = ptr();
            removeFromParent();
        });
    if (main)
        GLOBAL_COMMON_ACTION().popupOut({main, root->findByName("shadow_layout"), nullptr});
}

void UI_Gonggao::setShowData() {
    if (!scroll_ || !content_)
        return;
    Value list = GameDescribe();
    // A missing notice is replaced silently, a value of the wrong type with a warning. Either way
    // the list is empty, the loop adds nothing and the board still gets its minimum size.
    if (list.isNone())
        list = textDescribe();
    if (!list.isTable()) {
        engine::logWarn("prompt", "the notice text is a ", list.typeName(), ", not a list of paragraphs; none shown");
        list = textDescribe();
    }
    const float width = scroll_->getInnerContainerSize().width;
    float y = 0, total = 0;
    const size_t n = list.length();
    for (size_t i = 1; i <= n; ++i) {
        const Value paragraph = list[double(i)];
        std::string where = "notice paragraph " + std::to_string(i);
        if (!paragraph.isTable()) {
            engine::logWarn("prompt", where, " is a ", paragraph.typeName(), ", not a list of runs; skipped");
            continue;
        }
        engine::Size taken = CreateShowItem(paragraph, width / 2, y, where);
        // y is the top of the next paragraph and total the height used so far. Paragraphs 60 and
        // 100 high take 65 and 105 with their gaps: the second starts at -65 and the total becomes
        // 170.
        y -= taken.height;
        total += taken.height;
    }
    // A total of 170 is raised to 580 and gives an area 590 high with "content" at 580; a total of
    // 800 gives 810 and 800. The paragraphs hang down from the origin of "content", so the 10 left
    // above it is the top margin.
    total = std::max(total, kMinContentHeight) + kTopMargin;
    scroll_->setInnerContainerSize({width, total});
    content_->setPositionY(total - kTopMargin);
    // Comes after the resize, since where the top lies depends on the inner height.
    scroll_->jumpToTop();
}

engine::Size UI_Gonggao::CreateShowItem(const Value& paragraph, float x, float y, const std::string& where) {
    auto rich = engine::ui::RichText::create();
    rich->ignoreContentAdaptWithSize(false);
    rich->setContentSize({kParagraphWidth, 0});
    rich->setAnchorPoint({0.5f, 0.5f});
    appendPromptRuns(*rich, paragraph, 0, where);
    // Lays the runs out now; the size read on the next line would otherwise not yet reflect the
    // text. The height of 0 set above is just a placeholder for the result.
    rich->formatText();
    engine::Size size = rich->getContentSize();
    // The anchor is the centre, so the text is placed half its height below its top edge: top -65
    // and height 100 give a centre at -115.
    rich->setPosition(x, y - size.height / 2);
    if (content_)
        content_->addChild(rich);
    return {size.width, size.height + kParagraphGap};
}

} // namespace app
