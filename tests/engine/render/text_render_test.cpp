// Text through SDL2_ttf with the shipped CJK font: real glyphs, real widths, wrapping, alignment.
#include <SDL_ttf.h>

#include <filesystem>

#include "engine/ui/Text.h"
#include "render_test_support.h"

using namespace engine;
using namespace rendertest;

namespace {
// Starts inverted, with the minimum far above any pixel and the maximum at -1, so the first bright
// pixel sets all four edges. A frame without ink keeps those values, so check pixels before
// trusting the edges. The maxima are exclusive: a single pixel at x 100 gives minX 100 and maxX
// 101.
struct InkBox {
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1, pixels = 0;
};

// The bright pixels' extent, in world units (y up).
InkBox inkBox(const FrameImage& f) {
    InkBox b;
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x)
            if (brightness(f.at(x, y)) > 100) {
                // Rows count from the top while world y counts up, so row y covers the world span
                // from height - y - 1 to height - y. In a frame 720 high, row 300 spans 419 to
                // 420.
                int wy = f.height - y;
                b.minX = std::min(b.minX, x), b.maxX = std::max(b.maxX, x + 1);
                b.minY = std::min(b.minY, wy - 1), b.maxY = std::max(b.maxY, wy);
                ++b.pixels;
            }
    return b;
}

// Rows of the frame that carry ink, counted as separate bands.
int inkBands(const FrameImage& f) {
    // A band begins where an inked row follows a blank one, so two text lines count as two only if
    // at least one blank row parts them. A gap inside one glyph does not split a band as long as a
    // neighbour has ink on that row.
    int bands = 0;
    bool inBand = false;
    for (int y = 0; y < f.height; ++y) {
        bool ink = false;
        for (int x = 0; x < f.width && !ink; ++x)
            ink = brightness(f.at(x, y)) > 100;
        if (ink && !inBand)
            ++bands;
        inBand = ink;
    }
    return bands;
}

class TextRenderTest : public RenderTest {
protected:
    // With the anchor at (0, 0) the position is the label's lower left corner, so the expected
    // edges in the tests are plain sums from x 100 and y 300.
    ui::TextPtr label(const std::string& text, float size) {
        auto t = ui::Text::create(text, app::DEFAULT_FONT, size);
        t->setAnchorPoint({0, 0});
        t->setPosition(100, 300);
        scene->addChild(t);
        return t;
    }
};
} // namespace

TEST_F(TextRenderTest, ChineseCharactersDrawRealGlyphsFromTheShippedFont) {
    // The shipped file, not the system fallback.
    std::string shipped = FileUtils::getInstance()->fullPathForFilename(app::DEFAULT_FONT);
    ASSERT_FALSE(shipped.empty()) << app::DEFAULT_FONT << " is not in the bundle";
    EXPECT_EQ(fonts->fileFor(app::DEFAULT_FONT), shipped);
    for (char32_t cp : std::u32string(U"关羽张飞战力"))
        EXPECT_TRUE(fonts->hasGlyph(app::DEFAULT_FONT, cp)) << uint32_t(cp);
    EXPECT_FALSE(fonts->hasGlyph(app::DEFAULT_FONT, U'\U0010FFFD')); // the check can fail

    label("关羽", 48);
    FrameImage f = draw();
    // Each character has its own ink: a missing glyph would draw the same empty box twice.
    auto cell = [&](int left) {
        // Both cells are scanned in the same order over 80 rows of 48 pixels, so equal indexes in
        // two masks mean the same place within the character. The rows cover world y 290 to 370, a
        // little beyond the 48 units above the label's position.
        std::vector<bool> mask;
        int ink = 0;
        for (int y = 720 - 370; y < 720 - 290; ++y)
            for (int x = left; x < left + 48; ++x) {
                bool on = brightness(f.at(x, y)) > 128;
                mask.push_back(on);
                ink += on;
            }
        return std::pair{mask, ink};
    };
    // A full-width character advances by the font size, so the second one starts at 100 + 48.
    auto [guan, guanInk] = cell(100);
    auto [yu, yuInk] = cell(148);
    EXPECT_GT(guanInk, 150);
    EXPECT_GT(yuInk, 150);
    int differ = 0;
    for (size_t i = 0; i < guan.size(); ++i)
        differ += guan[i] != yu[i];
    // The bound grows with the ink: with 600 and 900 lit pixels, more than 200 places must differ.
    // Two copies of one box would differ in about none.
    EXPECT_GT(differ, std::min(guanInk, yuInk) / 3);
}

TEST_F(TextRenderTest, RealMetricsMeasureWhatIsDrawn) {
    // "W" is wide and "i" narrow: the approximation (half a size each) misses by far.
    const std::string text = "WWWWiiii";
    // Taken before the TTF metrics are installed below, while the approximation is still in force:
    // eight characters at half of 40 give 160.
    float approximate = ui::measureTextWidth(text, app::DEFAULT_FONT, 40);
    int ttfWidth = 0, ttfHeight = 0;
    ASSERT_EQ(TTF_SizeUTF8(fonts->font(fonts->fileFor(app::DEFAULT_FONT), 40), text.c_str(), &ttfWidth, &ttfHeight), 0);
    ui::setFontMetrics(std::make_shared<TtfFontMetrics>(fonts));
    auto t = label(text, 40);
    float measured = t->getContentSize().width;
    EXPECT_NEAR(measured, float(ttfWidth), 2);
    EXPECT_GT(std::fabs(approximate - float(ttfWidth)), 10) << "the string does not tell the metrics apart";
    InkBox ink = inkBox(draw());
    EXPECT_NEAR(float(ink.minX), 100, 4);
    EXPECT_LE(float(ink.maxX), 100 + measured + 1);
    // Side bearing after the last "i" may leave the ink short of the measured width, so 12 units
    // of slack are allowed here, against 1 for running past it.
    EXPECT_GT(float(ink.maxX), 100 + measured - 12);
}

TEST_F(TextRenderTest, TextAlignsInsideItsArea) {
    ui::setFontMetrics(std::make_shared<TtfFontMetrics>(fonts));
    using H = ui::TextHAlignment;
    using V = ui::TextVAlignment;
    // Each check looks only at the edges or centres that its alignment fixes.
    struct Case {
        H h;
        V v;
        std::function<void(const InkBox&)> check;
    };
    // The area is 500 x 120 at (100, 300).
    const Case cases[] = {
        {H::LEFT, V::TOP,
         [](const InkBox& b) {
             EXPECT_NEAR(b.minX, 100, 4);
             EXPECT_NEAR(b.maxY, 420, 12);
         }},
        {H::RIGHT, V::BOTTOM,
         [](const InkBox& b) {
             EXPECT_NEAR(b.maxX, 600, 4);
             EXPECT_NEAR(b.minY, 300, 12);
         }},
        {H::CENTER, V::CENTER,
         [](const InkBox& b) {
             EXPECT_NEAR((b.minX + b.maxX) / 2.0, 350, 4);
             EXPECT_NEAR((b.minY + b.maxY) / 2.0, 360, 8);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.h) * 10 + int(c.v));
        // The previous case's label must go first, or its ink would widen the box measured for
        // this one.
        scene->removeAllChildren();
        auto t = label("三国 Kingdoms", 30);
        t->setTextAreaSize({500, 120});
        t->setTextHorizontalAlignment(c.h);
        t->setTextVerticalAlignment(c.v);
        InkBox ink = inkBox(draw());
        // Without ink the box keeps its inverted start values, and the edge checks would fail with
        // meaningless numbers.
        ASSERT_GT(ink.pixels, 100);
        c.check(ink);
    }
}

TEST_F(TextRenderTest, TextWrapsAtTheAreasWidth) {
    ui::setFontMetrics(std::make_shared<TtfFontMetrics>(fonts));
    auto t = label("关羽张飞赵云马超黄忠", 30); // nine characters of 30: wider than 200
    t->setTextAreaSize({200, 200});
    // At 30 each, six characters take 180 of the 200 units and a seventh would need 210, so the
    // other four go to a second line.
    ASSERT_EQ(t->getLines().size(), 2u);
    FrameImage f = draw();
    EXPECT_EQ(inkBands(f), 2);
    InkBox ink = inkBox(f);
    EXPECT_LE(ink.maxX, 300);
    EXPECT_GE(ink.minX, 100);
}
