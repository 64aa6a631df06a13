/*
 * Turns UTF-8 text into measured lines. Lengths, prefixes and decoding all step through
 * nextCodePoint, so they agree on what one character is, malformed bytes included. wrapText
 * decodes the text, asks the current metrics for each advance and builds the lines;
 * measureTextWidth does the same without a wrap width. The metrics are one process-wide pointer,
 * and the approximation serves while it is null.
 */
#include "engine/ui/TextMetrics.h"

#include <algorithm>

namespace engine::ui {

namespace {
std::shared_ptr<const FontMetrics>& installed() {
    static std::shared_ptr<const FontMetrics> m;
    return m;
}

// Length of the sequence starting at s[i] and its code point; 1 and U+FFFD when malformed.
size_t nextCodePoint(std::string_view s, size_t i, char32_t& cp) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The leading bits give the length, with 0 for a byte that cannot start a sequence. For E4 BD
    // A0, E4 >> 4 is 14, so n is 3; the mask 0x7F >> 3 keeps the value 4, and the two following
    // bytes add six bits each, giving U+4F60.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    // A sequence cut off by the end of the text is consumed byte by byte, so E4 BD alone counts as
    // two characters.
    if (n == 0 || i + n > s.size())
        return cp = 0xFFFD, 1;
    if (n == 1)
        return cp = c, 1;
    char32_t v = c & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
        unsigned char cc = static_cast<unsigned char>(s[i + k]);
        if ((cc >> 6) != 2)
            return cp = 0xFFFD, 1;
        v = v << 6 | (cc & 0x3F);
    }
    cp = v;
    return n;
}

bool breaksAround(char32_t cp) {
    return cp == U' ' || isFullWidth(cp);
}
} // namespace

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    char32_t cp;
    for (size_t i = 0; i < text.size();) {
        i += nextCodePoint(text, i, cp);
        out.push_back(cp);
    }
    return out;
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | cp >> 6), out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | cp >> 12), out += char(0x80 | (cp >> 6 & 0x3F)), out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | cp >> 18), out += char(0x80 | (cp >> 12 & 0x3F));
        out += char(0x80 | (cp >> 6 & 0x3F)), out += char(0x80 | (cp & 0x3F));
    }
}

size_t utf8Length(std::string_view text) {
    size_t n = 0;
    char32_t cp;
    for (size_t i = 0; i < text.size(); i += nextCodePoint(text, i, cp))
        ++n;
    return n;
}

// The result is a view into `text` and lives no longer than its storage; asking for too many
// characters gives the whole text.
std::string_view utf8Prefix(std::string_view text, size_t chars) {
    size_t i = 0;
    char32_t cp;
    for (; i < text.size() && chars > 0; --chars)
        i += nextCodePoint(text, i, cp);
    return text.substr(0, i);
}

std::string_view utf8DropLast(std::string_view text) {
    size_t n = utf8Length(text);
    return n == 0 ? text : utf8Prefix(text, n - 1);
}

// Serves both the approximate widths and the line breaks, so changing a range alters where text
// may wrap as well as its measure.
bool isFullWidth(char32_t cp) {
    return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) || (cp >= 0xAC00 && cp <= 0xD7A3) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
           (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x20000 && cp <= 0x3FFFD);
}

float ApproximateFontMetrics::advance(char32_t cp, std::string_view, float size) const {
    if (cp == U'\n')
        return 0;
    return isFullWidth(cp) ? size : size * 0.5f;
}

float ApproximateFontMetrics::lineHeight(std::string_view, float size) const {
    return size * 1.2f;
}

// Widgets already sized are not told: they keep their size until something measures them again.
void setFontMetrics(std::shared_ptr<const FontMetrics> metrics) {
    installed() = std::move(metrics);
}

const FontMetrics& fontMetrics() {
    static const ApproximateFontMetrics approximate;
    const auto& m = installed();
    return m ? *m : approximate;
}

std::vector<TextLine> wrapText(std::string_view text, std::string_view font, float size, float maxWidth) {
    const FontMetrics& fm = fontMetrics();
    std::vector<TextLine> lines;
    std::u32string cps = decodeUtf8(text);
    std::u32string line;
    std::vector<float> widths; // advance of each character of `line`
    // Emits the first `count` characters as a line and removes the first `resume`; what is left
    // starts the next line. `widths` must stay in step with `line`.
    auto flush = [&](size_t count, size_t resume) {
        TextLine out;
        for (size_t i = 0; i < count; ++i)
            appendUtf8(out.text, line[i]), out.width += widths[i];
        lines.push_back(std::move(out));
        line.erase(0, resume);
        widths.erase(widths.begin(), widths.begin() + long(resume));
    };
    float width = 0;
    for (char32_t cp : cps) {
        if (cp == U'\n') {
            flush(line.size(), line.size());
            width = 0;
            continue;
        }
        float adv = fm.advance(cp, font, size);
        // At size 10 with the approximation and a maxWidth of 30, "abcdefgh" becomes "abcdef" (30
        // wide) and "gh" (10 wide). The test for an empty line gives a character wider than
        // maxWidth a line of its own instead of emitting an empty one before it.
        if (maxWidth > 0 && !line.empty() && width + adv > maxWidth) {
            // Break at the last opportunity in the line, else before this character.
            size_t cut = line.size(), resume = line.size();
            for (size_t i = line.size(); i-- > 1;) {
                if (line[i] == U' ') {
                    cut = i, resume = i + 1;
                    break;
                }
                if (breaksAround(line[i]) || breaksAround(line[i - 1])) {
                    cut = resume = i;
                    break;
                }
            }
            if (cp == U' ' || breaksAround(cp))
                cut = resume = line.size(); // the break falls right here
            flush(cut, resume);
            // Characters carried over already take up room on the new line, so their advances are
            // summed again.
            width = 0;
            for (float w : widths)
                width += w;
            if (cp == U' ' && line.empty())
                continue; // no blank at the start of a wrapped line
        }
        line.push_back(cp);
        widths.push_back(adv);
        width += adv;
    }
    // Runs even with nothing pending: empty text gives one empty line, and a trailing line feed
    // adds an empty last line.
    flush(line.size(), line.size());
    return lines;
}

float measureTextWidth(std::string_view text, std::string_view font, float size) {
    float widest = 0;
    for (auto& l : wrapText(text, font, size, 0))
        widest = std::max(widest, l.width);
    return widest;
}

} // namespace engine::ui
