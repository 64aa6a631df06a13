/*
 * Edits a line of text for the one field that holds the keyboard, which attached_ records for the
 * whole process. A tap ends in releaseUpEvent, which attaches the field; insertText and
 * deleteBackward refuse to work on a field that is not attached. The outside-touch listener
 * belongs to the attachment, so detachWithIME and the destructor drop both together. Changes to
 * text, font or masking re-measure the widget, and fire reports attaching and editing to the
 * callback.
 */
#include "engine/ui/TextField.h"

#include <algorithm>

#include "engine/core/Director.h"

namespace engine::ui {

TextField* TextField::attached_ = nullptr;

namespace {
// While a field is attached, a touch that begins anywhere else detaches it (the keyboard goes
// away). The listener comes before every other, takes no touch, and goes with the detach.
ListenerId g_outsideListener = 0;
Director* g_listenerDirector = nullptr;

void watchOutsideTouches() {
    Director* d = Director::peek();
    if (g_outsideListener || !d)
        return;
    TouchListener l;
    l.onTouchBegan = [](Touch& t) {
        TextField* f = TextField::getAttachedField();
        if (f && !(f->isVisibleInTree() && f->hitTest(t.getLocation())))
            f->detachWithIME();
        return false;
    };
    g_outsideListener = d->getEventDispatcher()->addTouchListenerWithFixedPriority(std::move(l), -1000000);
    g_listenerDirector = d;
}

void unwatchOutsideTouches() {
    // The id belongs to the dispatcher that issued it, so a Director created since then is left
    // alone.
    if (g_outsideListener && Director::peek() == g_listenerDirector)
        g_listenerDirector->getEventDispatcher()->removeEventListener(g_outsideListener);
    g_outsideListener = 0;
    g_listenerDirector = nullptr;
}
} // namespace

TextField::TextField() {
    setTouchEnabled(true);
    ignoreContentAdaptWithSize(true);
}

// Clears the shared pointer, which would otherwise dangle. No DETACH_WITH_IME is sent, because the
// object is already being destroyed.
TextField::~TextField() {
    if (attached_ != this)
        return;
    attached_ = nullptr;
    unwatchOutsideTouches();
}

TextFieldPtr TextField::create(const std::string& placeholder, const std::string& font, float size) {
    auto t = create();
    t->setFontName(font);
    t->setFontSize(size);
    t->setPlaceHolder(placeholder);
    return t;
}

std::string TextField::truncated(const std::string& text) const {
    // A limit of 0 is a real one: switching the maximum on while maxLength_ is still at its
    // default 0 empties the text.
    if (!maxLengthEnabled_ || maxLength_ < 0)
        return text;
    return std::string(utf8Prefix(text, size_t(maxLength_)));
}

void TextField::setString(const std::string& text) {
    text_ = truncated(text);
    refreshAdaptedSize();
}

void TextField::setPlaceHolder(const std::string& text) {
    placeholder_ = text;
    refreshAdaptedSize();
}

void TextField::setFontName(const std::string& font) {
    font_ = font;
    refreshAdaptedSize();
}

void TextField::setFontSize(float size) {
    fontSize_ = size;
    refreshAdaptedSize();
}

void TextField::setMaxLengthEnabled(bool enabled) {
    maxLengthEnabled_ = enabled;
    setString(text_);
}

void TextField::setMaxLength(int length) {
    maxLength_ = std::max(0, length);
    // Applies the new limit to the present text at once; characters cut here do not come back when
    // the limit is raised.
    setString(text_);
}

void TextField::setPasswordEnabled(bool enabled) {
    password_ = enabled;
    refreshAdaptedSize();
}

void TextField::setPasswordStyleText(const std::string& style) {
    std::string_view first = utf8Prefix(style, 1);
    if (!first.empty())
        passwordStyle_ = std::string(first);
    refreshAdaptedSize();
}

std::string TextField::getDisplayedText() const {
    if (text_.empty())
        return placeholder_;
    if (!password_)
        return text_;
    std::string masked;
    // Counts characters, not bytes, so a two-byte letter shows one mask.
    for (size_t i = 0, n = getStringLength(); i < n; ++i)
        masked += passwordStyle_;
    return masked;
}

Size TextField::getAutoRenderSize() const {
    float w = measureTextWidth(getDisplayedText(), font_, fontSize_);
    return {w, fontMetrics().lineHeight(font_, fontSize_)};
}

// ---------------------------------------------------------------- input

void TextField::attachWithIME() {
    if (attached_ == this)
        return;
    // The other field goes first: its detach clears attached_, removes the listener and runs its
    // callback before this field takes over.
    if (attached_)
        attached_->detachWithIME();
    attached_ = this;
    watchOutsideTouches();
    fire(EventType::ATTACH_WITH_IME);
}

void TextField::detachWithIME() {
    if (attached_ != this)
        return;
    // Cleared before the event, so the callback already finds the field detached and a repeated
    // call returns early.
    attached_ = nullptr;
    unwatchOutsideTouches();
    fire(EventType::DETACH_WITH_IME);
}

// With a maximum of 5 and "abcd" present, typing "efg", a line feed and "h" leaves "abcde", sends
// INSERT_TEXT, detaches and returns true; whatever follows the line feed is dropped. At the limit
// the text stays the same, so no event is sent and nothing counts as inserted.
bool TextField::insertText(const std::string& text) {
    if (!isAttachedWithIME())
        return false;
    size_t feed = text.find('\n');
    std::string typed = text.substr(0, feed);
    bool inserted = false;
    if (!typed.empty()) {
        std::string next = truncated(text_ + typed);
        if (next != text_) {
            text_ = std::move(next);
            refreshAdaptedSize();
            inserted = true;
            fire(EventType::INSERT_TEXT);
        }
    }
    if (feed != std::string::npos)
        detachWithIME();
    return inserted;
}

bool TextField::deleteBackward() {
    if (!isAttachedWithIME() || text_.empty())
        return false;
    text_ = std::string(utf8DropLast(text_));
    refreshAdaptedSize();
    fire(EventType::DELETE_BACKWARD);
    return true;
}

void TextField::fire(EventType type) {
    // Holds the field and a copy of the callback during the call, since the callback may release
    // the last reference or install another listener.
    NodePtr keep = weak_from_this().lock();
    auto cb = eventCallback_;
    if (cb)
        cb(this, type);
}

void TextField::releaseUpEvent() {
    Widget::releaseUpEvent();
    attachWithIME();
}

void TextField::onExit() {
    detachWithIME();
    Widget::onExit();
}

void TextField::copyPropertiesFrom(const Node& source) {
    Widget::copyPropertiesFrom(source);
    const auto& s = static_cast<const TextField&>(source);
    text_ = s.text_, placeholder_ = s.placeholder_, font_ = s.font_, passwordStyle_ = s.passwordStyle_;
    textColor_ = s.textColor_, placeholderColor_ = s.placeholderColor_;
    fontSize_ = s.fontSize_;
    hAlign_ = s.hAlign_, vAlign_ = s.vAlign_;
    maxLengthEnabled_ = s.maxLengthEnabled_, password_ = s.password_;
    maxLength_ = s.maxLength_;
    eventCallback_ = s.eventCallback_;
}

} // namespace engine::ui
