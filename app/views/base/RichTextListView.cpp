/*
 * Turns tagged text into rows of a list, each row a rich text line. A push is parsed completely
 * first, so refused markup adds nothing; the resulting items are then styled from their own
 * attributes or the layout in force and appended, with each newline starting a new row. The last
 * row stays open between pushes, so the next push continues on it until the list is cleared.
 */
#include "app/views/base/RichTextListView.h"

#include <charconv>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/base/StackTrace.h"

namespace app {

namespace {
constexpr const char* kTag = "richTextListView";

// Reads a number only if the whole text is one: "12" gives 12, while "12px" and empty text give
// nothing. The copy is there because strtod needs a terminated string, which a view does not
// promise.
std::optional<double> number(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    std::string copy(text);
    char* end = nullptr;
    const double v = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size())
        return std::nullopt;
    return v;
}

// Clamps before the cast, and the cast drops the fraction: 300 gives 255, -5 gives 0, 127.9 gives
// 127.
uint8_t channel(double v) {
    return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
}

// Reads the attributes of a head ("color=0|128|0 opacity=128") into the item.
void readHead(std::string_view head, RichMarkupItem& item) {
    item.kind = RichMarkupItem::Kind::Styled;
    bool layoutSwitch = false;
    size_t start = 0;
    // The last piece sets `start` to size + 1, which ends the loop. Doubled blanks yield empty
    // pieces, skipped for having no "=".
    while (start <= head.size()) {
        size_t blank = head.find(' ', start);
        if (blank == std::string_view::npos)
            blank = head.size();
        const std::string_view piece = head.substr(start, blank - start);
        start = blank + 1;
        const size_t eq = piece.find('=');
        if (eq == std::string_view::npos)
            continue;
        const std::string_view key = piece.substr(0, eq), value = piece.substr(eq + 1);
        if (key == "d") {
            layoutSwitch = true;
            const std::optional<double> n = number(value);
            item.layout = n ? static_cast<int>(*n) : 0;
        } else if (key == "color") {
            item.hasColor = true;
            size_t from = 0;
            // "0|128|0" fills all three channels. With "0|128" the loop stops after the second and
            // leaves the third as it was; a fourth part would be ignored.
            for (auto& c : item.color) {
                const size_t bar = value.find('|', from);
                c = number(value.substr(from, bar == std::string_view::npos ? std::string_view::npos : bar - from));
                if (bar == std::string_view::npos) {
                    from = value.size() + 1;
                    break;
                }
                from = bar + 1;
            }
        } else if (key == "opacity") {
            item.opacity = number(value);
        } else if (key == "fontSize") {
            item.fontSize = number(value);
        }
    }
    // Decided after the loop, so a "d" key makes the item a layout switch wherever it stands among
    // the attributes.
    if (layoutSwitch)
        item.kind = RichMarkupItem::Kind::LayoutSwitch;
}
} // namespace

std::optional<std::vector<RichMarkupItem>> parseRichMarkup(std::string_view text, std::string* why) {
    // Matching brackets in one pass with an explicit stack; then, from the back, the first
    // matched "[" at or after each position. Both linear, neither recursive.
    const size_t n = text.size();
    // Holds, for each "[" that has a partner, the index of its "]". Brackets without a partner
    // keep npos and are later read as ordinary text: in "[a]x[y[/a]" the styled text is "x[y".
    std::vector<size_t> match(n + 1, std::string_view::npos);
    std::vector<size_t> open;
    for (size_t i = 0; i < n; ++i) {
        if (text[i] == '[') {
            open.push_back(i);
        } else if (text[i] == ']' && !open.empty()) {
            match[open.back()] = i;
            open.pop_back();
        }
    }
    // One entry longer than the text, so next[i + 1] is valid for the last character too.
    std::vector<size_t> next(n + 1, std::string_view::npos);
    for (size_t i = n; i-- > 0;)
        next[i] = match[i] != std::string_view::npos ? i : next[i + 1];

    auto fail = [&](const char* reason) -> std::optional<std::vector<RichMarkupItem>> {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    std::vector<RichMarkupItem> items;
    size_t pos = 0;
    while (pos < n) {
        const size_t group = next[pos];
        // Text outside tags becomes an item of its own, running up to the next matched bracket or
        // the end. It is accepted only after a first tag.
        if (group != pos) {
            if (items.empty())
                return fail("the push starts with text, not a tag");
            const size_t end = group == std::string_view::npos ? n : group;
            RichMarkupItem item;
            item.text = text.substr(pos, end - pos);
            items.push_back(item);
            pos = end;
            continue;
        }
        // In "[a]hi[/a]" the head ends at 2 and the next tag starts at 5, so the text is "hi" and
        // parsing resumes at 9. The second tag only closes: its content is not compared with the
        // head, so any matched bracket pair will do.
        const size_t headEnd = match[pos];
        const size_t tail = headEnd + 1 < n ? next[headEnd + 1] : std::string_view::npos;
        if (tail == std::string_view::npos)
            return fail("a tag head has nothing to close it");
        RichMarkupItem item;
        readHead(text.substr(pos + 1, headEnd - pos - 1), item);
        item.text = text.substr(headEnd + 1, tail - headEnd - 1);
        items.push_back(item);
        pos = match[tail] + 1;
    }
    if (items.empty())
        return fail("the push is empty");
    return items;
}

richTextListView::richTextListView(const RichTextListParams& params) {
    setContentSize({params.width, params.height});
    setDirection(params.direction);
    setBackGroundColorType(params.backgroundColorType);
    if (params.backgroundColorType != BackGroundColorType::NONE)
        setBackGroundColor(params.backgroundColor);
}

std::shared_ptr<richTextListView> richTextListView::create(const RichTextListParams& params) {
    return std::make_shared<richTextListView>(params);
}

engine::ui::RichText* richTextListView::newLine() {
    auto line = engine::ui::RichText::create();
    line->ignoreContentAdaptWithSize(false);
    // The width is taken from the list at this moment; existing rows are not changed here when the
    // list is resized later.
    line->setContentSize({getContentSize().width, 10});
    // The list is laid out by the refresh after a batch (or before it is drawn), not per line.
    appendItemWithoutLayout(line);
    // The local shared pointer ends here, so the raw pointer is good only because the row was
    // appended to the list first.
    return line.get();
}

void richTextListView::pushString(std::string_view markup, bool refresh) {
    std::string why;
    std::optional<std::vector<RichMarkupItem>> items = parseRichMarkup(markup, &why);
    if (!items) {
        engine::logError(kTag, "push refused (", why, "; ", markup.size(), " bytes); nothing added\n",
                         engine::stackTrace());
        return;
    }
    engine::ui::RichText* line = open_ ? open_ : newLine();
    // Every push starts again from layout 1, so a switch lasts until the end of its own push.
    // Layout 1 must exist, as it is read without a test.
    const RichTextLayout* layout = richTextDefaultLayout(1);
    for (const RichMarkupItem& item : *items) {
        // A switch adds no element to the row; it only changes the defaults for the items after
        // it.
        if (item.kind == RichMarkupItem::Kind::LayoutSwitch) {
            if (const RichTextLayout* chosen = richTextDefaultLayout(item.layout))
                layout = chosen;
            else
                engine::logWarn(kTag, "no default layout ", item.layout, "; the layout in force stays");
            continue;
        }
        engine::Color3B color{layout->color.r, layout->color.g, layout->color.b};
        uint8_t opacity = layout->opacity;
        float size = static_cast<float>(layout->fontSize);
        // Attributes that were not given keep the layout's values. Colour is replaced as a whole,
        // though: channels absent from it become 0, not the layout's.
        if (item.kind == RichMarkupItem::Kind::Styled) {
            if (item.hasColor) {
                color = {channel(item.color[0].value_or(0)), channel(item.color[1].value_or(0)),
                         channel(item.color[2].value_or(0))};
            }
            if (item.opacity)
                opacity = channel(*item.opacity);
            if (item.fontSize)
                size = static_cast<float>(*item.fontSize);
        }
        size_t from = 0;
        // "ab\ncd" puts "ab" on the current row, formats that row and puts "cd" on a new one. A
        // trailing newline leaves a new row holding an empty element, where the next push
        // continues.
        while (true) {
            const size_t nl = item.text.find('\n', from);
            const std::string_view piece =
                item.text.substr(from, nl == std::string_view::npos ? std::string_view::npos : nl - from);
            line->pushBackElement(
                engine::ui::RichElementText::create(0, color, opacity, std::string(piece), DEFAULT_FONT, size));
            if (nl == std::string_view::npos)
                break;
            line->formatText();
            line = newLine();
            from = nl + 1;
        }
    }
    line->formatText();
    // Kept without ownership; the list holds the row.
    open_ = line;
    if (refresh)
        refreshView();
}

void richTextListView::clear() {
    removeAllItems();
    // The open row was among those removed, so the next push must start a new one instead of
    // writing to it.
    open_ = nullptr;
}

std::vector<engine::ui::RichText*> richTextListView::lines() const {
    std::vector<engine::ui::RichText*> out;
    for (engine::Node* item : getItems())
        if (auto* line = dynamic_cast<engine::ui::RichText*>(item))
            out.push_back(line);
    return out;
}

// The rows do not survive leaving the scene: a list that enters again starts empty.
void richTextListView::onExit() {
    ListView::onExit();
    clear();
}

} // namespace app
