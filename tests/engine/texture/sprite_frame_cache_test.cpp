/*
 * Tests the cache that turns JSON sprite sheets into named frames, each a rectangle in a texture.
 * The fixture writes a good sheet and its image to disk but loads nothing, so each test makes its
 * own load before looking frames up. The tests then follow a sheet through lookup, removal and
 * reloading, feed in broken bytes, and check that widgets keep frames the cache has let go. Log
 * capture runs alongside, because how often a problem is reported is part of the behaviour under
 * test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/texture/SpriteFrameCache.h"
#include "engine/texture/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ui_test_support.h"

using namespace engine;

namespace {
// Rectangles are x, y, width, height and fit the 64x64 image exactly: hero_3 ends at 0 + 64 and 32
// + 32. The texture name is relative to the sheet's folder, so it resolves to icon/heros.png. The
// malformed and garbled tests derive their input from this text, so changing it changes theirs
// too.
const char* kSheet = R"({
    "texture": "heros.png",
    "frames": {
        "hero_1.png": [0, 0, 32, 32],
        "hero_2.png": [32, 0, 32, 32],
        "hero_3.png": [0, 32, 64, 32]
    }
})";

class SpriteFrameCacheTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        writeImage("icon/heros.png", 64, 64);
        writeFile("icon/heros.json", kSheet);
    }
    SpriteFrameCache* frames() { return SpriteFrameCache::getInstance(); }
};
} // namespace

TEST_F(SpriteFrameCacheTest, AddsASheetUnderEitherSpellingAndFindsItsFrames) {
    // Only icon/heros.json is on disk, yet the .plist name loads it, and afterwards both names
    // report the sheet as loaded.
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("icon/heros.plist"));
    EXPECT_TRUE(frames()->isSpriteFramesWithFileLoaded("icon/heros.plist"));
    EXPECT_TRUE(frames()->isSpriteFramesWithFileLoaded("icon/heros.json"));
    EXPECT_FALSE(frames()->isSpriteFramesWithFileLoaded("icon/skills.plist"));

    auto f = frames()->getSpriteFrameByName("hero_3.png");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->getRect(), Rect(0, 32, 64, 32));
    // The texture beside the sheet, through the texture cache.
    EXPECT_EQ(f->getTexture(), TextureCache::getInstance()->getTextureForKey("icon/heros.png"));
    EXPECT_EQ(frames()->getSpriteFrameByName("hero_9.png"), nullptr);
    // The failed lookup of hero_9.png adds no entry, so the count stays at the sheet's three.
    EXPECT_EQ(frames()->getSpriteFrameCount(), 3u);
}

TEST_F(SpriteFrameCacheTest, RemovesBySheetOrByTexture) {
    writeImage("icon/goods.png", 16, 16);
    writeFile("icon/goods.json", R"({"texture": "goods.png", "frames": {"g1.png": [0, 0, 16, 16]}})");
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("icon/heros.plist"));
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("icon/goods.plist"));
    // Held across the removal below, to show that dropping a sheet ends the cache's hold on a
    // frame and not the frame itself.
    auto kept = frames()->getSpriteFrameByName("hero_1.png");

    // Loaded as .plist and removed as .json: removal, too, treats the two spellings as one sheet.
    frames()->removeSpriteFramesFromFile("icon/heros.json");
    EXPECT_FALSE(frames()->isSpriteFramesWithFileLoaded("icon/heros.plist"));
    EXPECT_EQ(frames()->getSpriteFrameByName("hero_1.png"), nullptr);
    EXPECT_NE(frames()->getSpriteFrameByName("g1.png"), nullptr);
    EXPECT_EQ(kept->getRect(), Rect(0, 0, 32, 32)) << "a holder keeps its frame";

    // The shared pointer keeps the texture alive while its raw address is used to pick out the
    // frames to remove.
    auto goods = TextureCache::getInstance()->getTextureForKey("icon/goods.png");
    frames()->removeSpriteFramesFromTexture(goods.get());
    // The heros frames went with their sheet above and g1.png was the only one left, so removal by
    // texture empties the cache. It must also clear the sheet's loaded mark, or a later request
    // could take the sheet as present with no frames behind it.
    EXPECT_EQ(frames()->getSpriteFrameCount(), 0u);
    EXPECT_FALSE(frames()->isSpriteFramesWithFileLoaded("icon/goods.plist"));
    // Loaded again after removal.
    EXPECT_TRUE(frames()->addSpriteFramesWithFile("icon/heros.plist"));
    EXPECT_EQ(frames()->getSpriteFrameCount(), 3u);
}

TEST_F(SpriteFrameCacheTest, AnUnknownFrameShowsAPlaceholderLoggedOnce) {
    LogCapture log;
    auto a = frames()->getSpriteFrameOrPlaceholder("nope.png");
    auto b = frames()->getSpriteFrameOrPlaceholder("nope.png");
    // Both requests get the same frame object, and the second adds no log line.
    EXPECT_EQ(a, b);
    EXPECT_TRUE(a->getTexture()->isPlaceholder());
    EXPECT_EQ(log.count("nope.png"), 1u);
}

// A sheet that is not well-formed adds nothing and says where it broke, in one line.
TEST_F(SpriteFrameCacheTest, MalformedSheetsAddNothing) {
    const std::string good = kSheet;
    // The place is text that the log line must contain. In the last case ok.png is valid and comes
    // before a.png, which reaches 40 + 32 = 72 in a 64 wide texture, so the test can tell whether
    // frames read before the error are left behind.
    struct Case {
        std::string bytes, place;
    } cases[] = {
        {good.substr(0, good.size() / 2), "line "},
        {"", "line 1"},
        {"[1, 2]", "top level"},
        {R"({"frames": {}})", "texture: missing"},
        {R"({"texture": 7, "frames": {}})", "texture: expected a string"},
        {R"({"texture": "heros.png", "frames": [1]})", "frames:"},
        {R"({"texture": "heros.png", "frames": {"a.png": [0, 0, 32]}})",
         "frames.a.png: expected [x, y, width, height]"},
        {R"({"texture": "heros.png", "frames": {"a.png": [0, 0, 32, -1]}})", "frames.a.png"},
        {R"({"texture": "heros.png", "frames": {"ok.png": [0, 0, 8, 8], "a.png": [40, 40, 32, 32]}})",
         "frames.a.png: outside the 64x64 texture"},
    };
    for (auto& c : cases) {
        // A new capture for each case keeps the line count below to that case alone.
        LogCapture log;
        // The bytes are passed in directly, so no bad.plist is needed on disk. The name still
        // matters: it must appear in the log line, and its folder leads to the icon/heros.png that
        // the bounds check measures against.
        EXPECT_FALSE(frames()->addSpriteFramesWithData("icon/bad.plist", c.bytes)) << c.bytes;
        ASSERT_EQ(log.lines().size(), 1u) << c.bytes;
        EXPECT_NE(log.lines()[0].text.find("icon/bad.plist"), std::string::npos);
        EXPECT_NE(log.lines()[0].text.find(c.place), std::string::npos) << log.lines()[0].text;
        EXPECT_FALSE(frames()->isSpriteFramesWithFileLoaded("icon/bad.plist"));
        EXPECT_EQ(frames()->getSpriteFrameByName("ok.png"), nullptr);
    }
}

// A missing sheet is said once however often a screen asks for it, under either spelling, and
// is still looked for: once the file comes, it loads.
TEST_F(SpriteFrameCacheTest, AMissingSheetIsLoggedOnceAndLoadsWhenItComes) {
    LogCapture log;
    EXPECT_FALSE(frames()->addSpriteFramesWithFile("icon/none.plist"));
    EXPECT_FALSE(frames()->addSpriteFramesWithFile("icon/none.plist"));
    EXPECT_FALSE(frames()->addSpriteFramesWithFile("icon/none.json"));
    EXPECT_EQ(log.count("icon/none"), 1u);

    writeImage("icon/none.png", 16, 16);
    writeFile("icon/none.json", R"({"texture": "none.png", "frames": {"n.png": [0, 0, 16, 16]}})");
    EXPECT_TRUE(frames()->addSpriteFramesWithFile("icon/none.plist"));
    EXPECT_NE(frames()->getSpriteFrameByName("n.png"), nullptr);
    // Still the one line from the first miss: the successful load logs nothing.
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(SpriteFrameCacheTest, GarbledSheetsAddAllOrNothing) {
    const std::string good = kSheet;
    // A fixed seed and unsigned arithmetic that wraps at 32 bits give the same 300 inputs on every
    // run, so a failure can be repeated.
    uint32_t seed = 7;
    auto next = [&] { return seed = seed * 1103515245u + 12345u; };
    for (int i = 0; i < 300; ++i) {
        std::string bad = good;
        // Two bytes are overwritten per round. The change may hit a spot that leaves the sheet
        // valid, so either outcome is accepted and the checks below only require that the result,
        // the log and the cache agree.
        for (int k = 0; k < 2; ++k)
            bad[next() % bad.size()] = char(next() >> 16);
        LogCapture log;
        bool added = frames()->addSpriteFramesWithData("icon/heros.plist", bad);
        // A garbled image name is no bad sheet: the texture cache reports the missing image instead.
        EXPECT_EQ(log.count("sprite sheet"), added ? 0u : 1u) << bad;
        // One line at most either way: the rejected sheet, or the missing image of a sheet that
        // was still accepted.
        EXPECT_LE(log.lines().size(), 1u);
        EXPECT_EQ(frames()->isSpriteFramesWithFileLoaded("icon/heros.plist"), added);
        if (!added) {
            EXPECT_EQ(frames()->getSpriteFrameCount(), 0u) << bad;
        }
        // Empties the cache for the next round; frames left from an accepted sheet would break the
        // zero count of a later rejected one.
        frames()->removeSpriteFrames();
    }
}

// Widgets take their frame when the image is set, as a sprite does: a sheet released under them
// leaves what they show (a frame looked up again would be a placeholder). A frame not found then
// is not kept: once its sheet loads, the widget shows it, and holds it from then on.
TEST_F(SpriteFrameCacheTest, WidgetsHoldTheFrameTheyWereGivenAndTakeALaterOneOnceLoaded) {
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("icon/heros.plist"));
    auto view = ui::ImageView::create("hero_3.png", TextureResType::PLIST);
    auto button = ui::Button::create("hero_1.png", "hero_2.png", "", TextureResType::PLIST);
    // Starts after the two widgets with known frames are made, so the line counts below concern
    // g1.png alone.
    LogCapture log;
    auto early = ui::ImageView::create("g1.png", TextureResType::PLIST);
    frames()->removeSpriteFramesFromFile("icon/heros.plist");
    // Proves the cache no longer knows the frame, so what the widgets resolve next can only come
    // from their own hold.
    ASSERT_EQ(frames()->getSpriteFrameByName("hero_3.png"), nullptr);
    {
        const ResolvedImage shown = resolveImage(view->getImage());
        EXPECT_FALSE(shown.texture->isPlaceholder());
        EXPECT_EQ(shown.rect, Rect(0, 32, 64, 32));
        EXPECT_EQ(resolveImage(button->getNormalImage()).rect, Rect(0, 0, 32, 32));
        EXPECT_EQ(resolveImage(button->getPressedImage()).rect, Rect(32, 0, 32, 32));
        EXPECT_TRUE(resolveImage(early->getImage()).texture->isPlaceholder()) << "its sheet is not loaded yet";
        EXPECT_EQ(log.count("g1.png"), 1u);
        // Creating the early view and resolving it both meet the missing frame, yet together they
        // log one line.
        EXPECT_EQ(log.lines().size(), 1u);
    }
    writeImage("icon/goods.png", 16, 16);
    writeFile("icon/goods.json", R"({"texture": "goods.png", "frames": {"g1.png": [0, 0, 16, 16]}})");
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("icon/goods.plist"));
    EXPECT_FALSE(resolveImage(early->getImage()).texture->isPlaceholder()) << "the later sheet shows";
    frames()->removeSpriteFramesFromFile("icon/goods.plist");
    // The sheet is gone again, so a fresh lookup would give the placeholder; the 16x16 rectangle
    // shows that the view kept the real frame.
    EXPECT_EQ(resolveImage(early->getImage()).rect, Rect(0, 0, 16, 16)) << "held once found";
}
