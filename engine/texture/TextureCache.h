#pragma once
// Textures by file name, loaded now or in the background.
//
// A background load reads and decodes on the cache's worker thread; the texture is created on
// the frame loop when the result arrives there, in the default pixel format in force at that
// moment, and the request's callback runs right after. Every request gets its callback exactly
// once, on the frame loop and never inside the call that made it: also for a file that is
// already cached, missing or unreadable (those get the cached texture or a placeholder).
//
// A missing or unreadable image becomes a placeholder texture of Texture2D::kPlaceholderSize
// and one log line; the placeholder is cached under the name like a real texture, so removing
// it lets a later request try the file again.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/texture/ImageDecoder.h"
#include "engine/texture/Texture2D.h"

namespace engine {

class TextureCache {
public:
    static TextureCache* getInstance();
    // Stops the worker (waiting for the decode in hand) and drops every texture and every
    // request not yet delivered; their callbacks are not called. Also resets the default pixel
    // format to RGBA8888. Teardown and tests only.
    static void destroyInstance();

    // The texture for `path`, decoded now when it is not cached.
    TexturePtr addImage(const std::string& path);
    using AsyncCallback = std::function<void(TexturePtr)>;
    void addImageAsync(const std::string& path, AsyncCallback callback);

    TexturePtr getTextureForKey(std::string_view path) const;
    void removeTexture(const Texture2D* texture);
    void removeTextureForKey(std::string_view path);
    void removeAllTextures();
    // Drops the textures that nothing outside the cache holds.
    void removeUnusedTextures();

    size_t getTextureCount() const { return textures_.size(); }
    // Bytes of pixel data held, in the textures' own formats.
    size_t getTotalBytes() const;
    // One line per texture ("path" w x h format bytes, placeholder marked) and a total line.
    std::string getCachedTextureInfo() const;

    // Requests still waiting for their callback.
    size_t pendingAsyncCount() const;
    // Blocks until the worker has decoded everything asked of it so far; the results then wait
    // for the next frame. For tests that need to set the pixel format between decode and
    // delivery.
    void waitForDecodes();

private:
    TextureCache();
    ~TextureCache();
    struct Job {
        std::string key, fullPath;
    };
    struct Shared; // what the worker and the frame loop share; outlives the cache if need be
    TexturePtr createTexture(const std::string& key, DecodedImage image, const std::string& fullPath);
    void deliver(const std::string& key, DecodedImage image, const std::string& fullPath);
    void workerLoop();

    struct Hash : std::hash<std::string_view> {
        using is_transparent = void;
    };
    std::unordered_map<std::string, TexturePtr, Hash, std::equal_to<>> textures_;
    // Callbacks of the requests per key that wait for the worker.
    std::unordered_map<std::string, std::vector<AsyncCallback>> waiting_;
    size_t pendingImmediate_ = 0; // requests answered from the cache, delivered next frame

    std::shared_ptr<Shared> shared_;
    std::thread worker_;
};

} // namespace engine
