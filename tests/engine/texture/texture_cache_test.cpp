/*
 * Tests the texture cache through its direct and its background loads. Both create textures in a
 * global default pixel format, which the tests change between steps to see at which moment it is
 * read. A background load decodes first and is delivered later, on a frame, so the tests wait for
 * the decodes and then run frames. Failed images become cached placeholders with one log line, and
 * the last test destroys the cache while loads are still pending.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/texture/TextureCache.h"
#include "engine/ui/ui_test_support.h"

using namespace engine;

namespace {
class TextureCacheTest : public uitest::UiTest {
protected:
    TextureCache* cache() { return TextureCache::getInstance(); }
};

// One delivered callback. The frame number is taken inside the callback, which shows on which
// frame the delivery happened.
struct Completion {
    std::string name;
    TexturePtr texture;
    uint64_t frame;
};
} // namespace

TEST_F(TextureCacheTest, DecodesPngAndJpegInTheDefaultFormatOfTheMoment) {
    writeImage("a.png", 8, 4, {10, 200, 30, 255});
    writeImage("b.jpg", 6, 6, {255, 255, 255, 255});
    writeImage("c.png", 2, 2, {255, 0, 0, 255});

    auto a = cache()->addImage("a.png");
    // Changing the default affects only textures created from here on; the one already loaded
    // stays RGBA8888, as checked below.
    Texture2D::setDefaultAlphaPixelFormat(PixelFormat::RGBA4444);
    auto b = cache()->addImage("b.jpg");
    Texture2D::setDefaultAlphaPixelFormat(PixelFormat::RGB565);
    auto c = cache()->addImage("c.png");

    EXPECT_EQ(a->getPixelsWide(), 8);
    EXPECT_EQ(a->getPixelsHigh(), 4);
    EXPECT_EQ(a->getPixelFormat(), PixelFormat::RGBA8888);
    EXPECT_EQ(a->pixelAt(3, 2), (Color4B{10, 200, 30, 255}));
    EXPECT_EQ(b->getPixelFormat(), PixelFormat::RGBA4444);
    // RGBA4444 takes two bytes per pixel, so 6 x 6 pixels make 72 bytes.
    EXPECT_EQ(b->getDataBytes(), 6u * 6 * 2);
    EXPECT_EQ(b->pixelAt(0, 0), (Color4B{255, 255, 255, 255})); // white survives JPEG and 4 bits
    EXPECT_EQ(c->getPixelFormat(), PixelFormat::RGB565);
    EXPECT_EQ(c->pixelAt(1, 1), (Color4B{255, 0, 0, 255}));
    // Cached: the format of later requests does not matter.
    EXPECT_EQ(cache()->addImage("a.png"), a);
    EXPECT_EQ(cache()->getTextureCount(), 3u);
    // 128 bytes at four per pixel, 72 and 8 at two per pixel: the 208 that the info text must also
    // report.
    EXPECT_EQ(cache()->getTotalBytes(), 8u * 4 * 4 + 6 * 6 * 2 + 2 * 2 * 2);
    std::string info = cache()->getCachedTextureInfo();
    EXPECT_NE(info.find("\"b.jpg\" 6x6 RGBA4444 72 bytes"), std::string::npos) << info;
    EXPECT_NE(info.find("3 textures, 208 bytes"), std::string::npos) << info;
}

TEST_F(TextureCacheTest, FindAndRemoveByNameOrTexture) {
    writeImage("a.png", 2, 2);
    writeImage("b.png", 2, 2);
    auto a = cache()->addImage("a.png");
    auto b = cache()->addImage("b.png");
    EXPECT_EQ(cache()->getTextureForKey("a.png"), a);
    EXPECT_EQ(cache()->getTextureForKey("missing.png"), nullptr);
    cache()->removeTextureForKey("a.png");
    cache()->removeTexture(b.get());
    // Removing a name that was never loaded does nothing.
    cache()->removeTextureForKey("never-loaded.png");
    EXPECT_EQ(cache()->getTextureCount(), 0u);
    EXPECT_EQ(a->getPixelsWide(), 2); // holders keep their texture
    // Removed means a new request reads the file again.
    EXPECT_NE(cache()->addImage("a.png"), a);

    // The result is dropped, so only the cache holds this texture, while the reloaded a.png is
    // also held by the variable below. The earlier a and b point to textures already removed and
    // do not keep the new ones in use.
    cache()->addImage("b.png");
    auto held = cache()->getTextureForKey("a.png");
    cache()->removeUnusedTextures();
    EXPECT_EQ(cache()->getTextureCount(), 1u);
    EXPECT_EQ(cache()->getTextureForKey("a.png"), held);
}

TEST_F(TextureCacheTest, MissingOrBrokenImageGivesAPlaceholderAndOneLogLine) {
    // This file exists and begins like a PNG, so it fails in decoding, while nowhere.png already
    // fails in the lookup. Both paths must end in a placeholder.
    writeFile("broken.png", "\x89PNG not really");
    LogCapture log;
    for (const char* name : {"nowhere.png", "broken.png"}) {
        auto t = cache()->addImage(name);
        EXPECT_TRUE(t->isPlaceholder()) << name;
        EXPECT_EQ(t->getPixelsWide(), Texture2D::kPlaceholderSize);
        EXPECT_EQ(t->getPixelsHigh(), Texture2D::kPlaceholderSize);
        EXPECT_EQ(cache()->addImage(name), t) << "the placeholder is cached; no second line";
        EXPECT_EQ(log.count(name), 1u) << name;
    }
    EXPECT_EQ(log.lines().size(), 2u);
    // nowhere.png is requested first, so the first line is the one about a file not found.
    EXPECT_NE(log.lines()[0].text.find("not found"), std::string::npos);
}

// Every request completes once, on a frame and never inside the call; the texture is created in
// the format in force when its result reaches the frame loop.
TEST_F(TextureCacheTest, BackgroundLoadsCompleteOnceOnTheFrameLoopInTheFormatAtCompletion) {
    writeImage("a.png", 4, 4);
    writeImage("b.png", 4, 4);
    writeImage("cached.png", 4, 4);
    writeFile("broken.png", "garbage");
    // Loaded while the default is still RGBA8888; the later change of format must not touch it,
    // even though it is requested again in the background.
    auto cached = cache()->addImage("cached.png");

    std::vector<Completion> done;
    auto request = [&](const std::string& name) {
        // The name is captured by value because the callback runs after the request has returned;
        // the list is captured by reference and outlives the frames run below.
        cache()->addImageAsync(name, [&, name](TexturePtr t) {
            done.push_back({name, t, director()->getTotalFrames()});
        });
    };
    LogCapture log;
    for (const char* name : {"a.png", "a.png", "b.png", "missing.png", "broken.png", "cached.png"})
        request(name);
    EXPECT_TRUE(done.empty());
    // Every request counts, including the repeated a.png and the one already cached, so none takes
    // a shortcut and calls back at once.
    EXPECT_EQ(cache()->pendingAsyncCount(), 6u);

    cache()->waitForDecodes();
    EXPECT_TRUE(done.empty()) << "decoded, but nothing is delivered between frames";
    // Set after decoding has finished and before the frame that delivers, so an RGBA4444 result
    // shows that the format is read at delivery and not at the request.
    Texture2D::setDefaultAlphaPixelFormat(PixelFormat::RGBA4444);
    frames(1);

    ASSERT_EQ(done.size(), 6u);
    EXPECT_EQ(cache()->pendingAsyncCount(), 0u);
    for (auto& d : done) {
        EXPECT_EQ(d.frame, 1u) << d.name;
        ASSERT_NE(d.texture, nullptr) << d.name;
        // Both requests for a.png must receive the one texture the cache holds, not a copy each.
        EXPECT_EQ(d.texture, cache()->getTextureForKey(d.name)) << d.name;
    }
    auto texture = [&](const std::string& name) { return cache()->getTextureForKey(name); };
    EXPECT_EQ(texture("a.png")->getPixelFormat(), PixelFormat::RGBA4444);
    EXPECT_FALSE(texture("a.png")->isPlaceholder());
    EXPECT_EQ(texture("cached.png"), cached);
    EXPECT_EQ(cached->getPixelFormat(), PixelFormat::RGBA8888);
    EXPECT_TRUE(texture("missing.png")->isPlaceholder());
    EXPECT_TRUE(texture("broken.png")->isPlaceholder());
    EXPECT_EQ(log.count("missing.png"), 1u);
    EXPECT_EQ(log.count("broken.png"), 1u);

    frames(3);
    EXPECT_EQ(done.size(), 6u) << "no second completion";
}

// The battle loader's way: one file at a time, each in its own format, the next asked for from
// the completion of the previous.
TEST_F(TextureCacheTest, QueueOfLoadsEachInItsOwnFormat) {
    const std::vector<std::pair<std::string, PixelFormat>> queue = {
        {"q1.png", PixelFormat::RGB565}, {"q2.png", PixelFormat::RGBA4444}, {"q3.png", PixelFormat::RGBA8888}};
    for (auto& [name, format] : queue)
        writeImage(name, 2, 2);
    size_t next = 0;
    // A std::function with a declared type, because the lambda calls itself through this variable,
    // which plain auto would not allow.
    std::function<void()> loadNext = [&] {
        // The format is global, so only one load may be in flight. The next format is set from the
        // completion of the previous load: when q1.png arrives, next becomes 1 and RGBA4444 is set
        // for q2.png.
        Texture2D::setDefaultAlphaPixelFormat(queue[next].second);
        cache()->addImageAsync(queue[next].first, [&](TexturePtr) {
            if (++next < queue.size())
                loadNext();
        });
    };
    loadNext();
    // Each frame may start another load, so every round waits for decodes again. The cap of 200
    // rounds turns a lost completion into a failed assertion instead of an endless loop.
    for (int i = 0; i < 200 && next < queue.size(); ++i) {
        cache()->waitForDecodes();
        frames(1);
    }
    ASSERT_EQ(next, queue.size());
    for (auto& [name, format] : queue)
        EXPECT_EQ(cache()->getTextureForKey(name)->getPixelFormat(), format) << name;
}

TEST_F(TextureCacheTest, TeardownWithLoadsInFlightIsSafe) {
    for (int i = 0; i < 8; ++i)
        writeImage("t" + std::to_string(i) + ".png", 64, 64);
    int called = 0;
    for (int i = 0; i < 8; ++i)
        cache()->addImageAsync("t" + std::to_string(i) + ".png", [&](TexturePtr) { ++called; });
    // Destroyed with all eight requests undelivered, since no frame has run. The frames that
    // follow must drop the results without running any callback.
    TextureCache::destroyInstance();
    frames(2); // results posted before the teardown find no cache
    EXPECT_EQ(called, 0);
    EXPECT_EQ(Texture2D::getDefaultAlphaPixelFormat(), PixelFormat::RGBA8888);
}
