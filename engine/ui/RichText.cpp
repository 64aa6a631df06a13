/*
 * Breaks a list of text, image and custom-node elements into lines and records each placed piece
 * as a run with its box. Edits to the elements, spacing or size mode end in layout, which rebuilds
 * all runs, sets the widget's size and positions the custom nodes as children. Text is measured
 * through the shared font metrics and wraps only when the widget has a fixed width. On a clone,
 * syncClone must first connect the copied elements to the copied child nodes, so the methods that
 * use the elements call it before anything else.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/TextMetrics.h"

namespace engine::ui {

RichText::RichText() {
    ignoreContentAdaptWithSize(true);
}

// ---------------------------------------------------------------- elements

void RichText::pushBackElement(RichElementPtr element) {
    insertElement(std::move(element), long(getElements().size()));
}

void RichText::insertElement(RichElementPtr element, long index) {
    if (!element)
        return;
    // Must precede the insertion: clonedNodeAt_ runs parallel to elements_, and a shifted index
    // would pair elements with the wrong nodes.
    syncClone();
    index = std::clamp(index, 0L, long(elements_.size()));
    elements_.insert(elements_.begin() + index, std::move(element));
    layout();
}

void RichText::removeElement(long index) {
    syncClone();
    if (index < 0 || index >= long(elements_.size()))
        return;
    // Holds the element after the erase, so its custom node can still be looked up and detached.
    RichElementPtr e = elements_[size_t(index)];
    elements_.erase(elements_.begin() + index);
    if (auto* custom = dynamic_cast<RichElementCustomNode*>(e.get()))
        if (custom->getCustomNode() && custom->getCustomNode()->getParent() == this)
            removeChild(custom->getCustomNode());
    layout();
}

void RichText::removeElement(const RichElement* element) {
    const auto& all = getElements();
    // Removes the first match and returns at once, because the removal changes the vector this
    // loop walks.
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].get() == element)
            return removeElement(long(i));
}

void RichText::removeAllElements() {
    while (!getElements().empty())
        removeElement(long(elements_.size()) - 1);
}

const std::vector<RichElementPtr>& RichText::getElements() const {
    syncClone();
    return elements_;
}

void RichText::setVerticalSpace(float space) {
    verticalSpace_ = space;
    layout();
}

void RichText::formatText() {
    layout();
}

const std::vector<RichText::Run>& RichText::getRuns() const {
    syncClone();
    return runs_;
}

size_t RichText::getLineCount() const {
    return lines_;
}
Size RichText::getTextSize() const {
    return textSize_;
}

void RichText::ignoreContentAdaptWithSize(bool ignore) {
    Widget::ignoreContentAdaptWithSize(ignore);
    layout();
}

void RichText::onSizeChanged() {
    // A fixed width decides where lines break, so a new size needs a new layout.
    Widget::onSizeChanged();
    layout();
}

// ---------------------------------------------------------------- copies

// The custom nodes are children; the clone's copies of them arrive after copyPropertiesFrom, so
// the clone's elements are pointed at them on first use.
void RichText::copyPropertiesFrom(const Node& source) {
    Widget::copyPropertiesFrom(source);
    const auto& s = static_cast<const RichText&>(source);
    const auto& children = s.Node::getChildren();
    elements_.clear();
    clonedNodeAt_.clear();
    for (auto& e : s.getElements()) {
        elements_.push_back(e->copy());
        // Records where the element's node stands among the source's children; -1 marks an element
        // without a node there.
        long at = -1;
        if (auto* custom = dynamic_cast<RichElementCustomNode*>(e.get())) {
            auto it = std::find(children.begin(), children.end(), custom->customNodePtr());
            if (it != children.end())
                at = long(it - children.begin());
        }
        clonedNodeAt_.push_back(at);
    }
    verticalSpace_ = s.verticalSpace_;
    // Runs refer to elements by index, and the copies keep the same order, so the finished layout
    // holds for the clone as it is.
    runs_ = s.runs_;
    lines_ = s.lines_;
    textSize_ = s.textSize_;
    clonePending_ = true;
}

void RichText::syncClone() const {
    if (!clonePending_)
        return;
    clonePending_ = false;
    const auto& children = Node::getChildren();
    for (size_t i = 0; i < elements_.size(); ++i) {
        auto* custom = dynamic_cast<RichElementCustomNode*>(elements_[i].get());
        if (!custom)
            continue;
        long at = clonedNodeAt_[i];
        // An unresolved position becomes null, so the clone does not keep pointing at the
        // original's node.
        custom->setCustomNode(at >= 0 && size_t(at) < children.size() ? children[size_t(at)] : nullptr);
    }
    clonedNodeAt_.clear();
}

// ---------------------------------------------------------------- layout

void RichText::layout() {
    syncClone();
    // Setting the size or adding children below can lead back here through onSizeChanged; the flag
    // stops that recursion.
    if (layingOut_)
        return;
    layingOut_ = true;
    runs_.clear();
    // Zero means no width limit: lines then break only at newline characters.
    const float maxWidth = isIgnoreContentAdaptWithSize() ? 0 : getCustomSize().width;
    const FontMetrics& fm = fontMetrics();

    struct Line {
        size_t firstRun = 0;
        float width = 0, height = 0;
    };
    std::vector<Line> lines(1);
    // A line owns the runs from its firstRun up to the next line's, so starting a line just notes
    // the current run count.
    auto newLine = [&] { lines.push_back({runs_.size(), 0, 0}); };
    auto place = [&](size_t element, std::string text, Size s) {
        Line& l = lines.back();
        // x is the width already used on the line; y stays 0 until all line heights are known.
        runs_.push_back({element, std::move(text), Rect(l.width, 0, s.width, s.height)});
        l.width += s.width;
        l.height = std::max(l.height, s.height);
    };
    // Whether `w` more on the current line, after `used` already on it, would pass the width.
    auto overflows = [&](float used, float w) { return maxWidth > 0 && used > 0 && used + w > maxWidth; };

    for (size_t i = 0; i < elements_.size(); ++i) {
        RichElement& e = *elements_[i];
        if (e.getType() == RichElement::Type::TEXT) {
            auto& t = static_cast<RichElementText&>(e);
            float lh = fm.lineHeight(t.getFontName(), t.getFontSize());
            std::u32string run;
            std::vector<float> adv;
            // Places the first `count` characters as one run. With none, it still gives the line
            // the font's height, so an empty line takes up room.
            auto flush = [&](size_t count) {
                std::string text;
                float w = 0;
                for (size_t k = 0; k < count; ++k)
                    appendUtf8(text, run[k]), w += adv[k];
                if (count > 0)
                    place(i, std::move(text), {w, lh});
                else
                    lines.back().height = std::max(lines.back().height, lh);
            };
            for (char32_t cp : decodeUtf8(t.getText())) {
                if (cp == U'\n') {
                    flush(run.size());
                    run.clear(), adv.clear();
                    newLine();
                    // Set at once, so a text ending in a newline still has a last line of full
                    // height.
                    lines.back().height = lh;
                    continue;
                }
                float a = fm.advance(cp, t.getFontName(), t.getFontSize());
                // The pending run is not yet in the line's width, so its advances are added up for
                // the overflow test.
                float runWidth = 0;
                for (float w : adv)
                    runWidth += w;
                if (overflows(lines.back().width + runWidth, a)) {
                    // Wrap at this character when it is a blank or full-width, else after the last
                    // blank of this run when there is one, else right here.
                    size_t blank = run.rfind(U' ');
                    bool here = cp == U' ' || isFullWidth(cp) || blank == std::u32string::npos;
                    size_t keep = here ? run.size() : blank;
                    // With characters 10 wide and a limit of 80, "hello world" overflows at "r".
                    // The last blank is at 5, so "hello" is placed, the blank is dropped, and "wo"
                    // moves to the next line, where "r" joins it.
                    size_t resume = keep == run.size() ? run.size() : keep + 1;
                    flush(keep);
                    run.erase(0, resume);
                    adv.erase(adv.begin(), adv.begin() + long(resume));
                    newLine();
                    // The blank that caused the wrap is dropped, so the new line does not begin
                    // with it.
                    if (cp == U' ' && run.empty())
                        continue;
                }
                run.push_back(cp);
                adv.push_back(a);
            }
            if (!run.empty())
                flush(run.size());
        } else {
            Size s;
            if (e.getType() == RichElement::Type::IMAGE) {
                s = imageSize(static_cast<RichElementImage&>(e).getImage());
            } else if (Node* n = static_cast<RichElementCustomNode&>(e).getCustomNode()) {
                // The absolute scale gives a mirrored node the same room as an unmirrored one.
                s = {n->getContentSize().width * std::fabs(n->getScaleX()),
                     n->getContentSize().height * std::fabs(n->getScaleY())};
            }
            // An element wider than the limit still goes on an empty line, since overflow needs
            // something already placed there.
            if (overflows(lines.back().width, s.width))
                newLine();
            place(i, {}, s);
        }
    }

    if (elements_.empty())
        lines.clear();
    float textWidth = 0, textHeight = 0;
    for (size_t k = 0; k < lines.size(); ++k) {
        textWidth = std::max(textWidth, lines[k].width);
        // Spacing counts between lines only: three lines of 20 with a space of 5 make 70.
        textHeight += lines[k].height + (k > 0 ? verticalSpace_ : 0);
    }
    lines_ = lines.size();
    textSize_ = {textWidth, textHeight};

    // With a fixed size, the height is a minimum: 200 x 50 holding text 70 high becomes 200 x 70.
    Size shown = isIgnoreContentAdaptWithSize()
                     ? textSize_
                     : Size(getCustomSize().width, std::max(getCustomSize().height, textHeight));
    applySize(shown);

    // Lines from the top down, elements on each line's bottom.
    float top = shown.height;
    for (size_t k = 0; k < lines.size(); ++k) {
        // For that height of 70, the three lines get bottoms at 50, 25 and 0.
        float bottom = top - lines[k].height;
        size_t end = k + 1 < lines.size() ? lines[k + 1].firstRun : runs_.size();
        for (size_t r = lines[k].firstRun; r < end; ++r)
            runs_[r].box.origin.y = bottom;
        top = bottom - verticalSpace_;
    }
    for (auto& run : runs_) {
        auto* custom = dynamic_cast<RichElementCustomNode*>(elements_[run.element].get());
        Node* n = custom ? custom->getCustomNode() : nullptr;
        if (!n)
            continue;
        // A node still under another parent is detached there first, then becomes a child of this
        // widget.
        if (n->getParent() != this) {
            if (n->getParent())
                n->removeFromParentAndCleanup(false);
            addChild(custom->customNodePtr());
        }
        Vec2 a = n->getAnchorPoint();
        // The box already includes the node's scale, so the anchor fraction applies to the size as
        // shown.
        n->setPosition(run.box.origin + Vec2(a.x * run.box.size.width, a.y * run.box.size.height));
    }
    layingOut_ = false;
}

} // namespace engine::ui
