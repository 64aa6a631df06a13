/*
 * Keeps textures by file name and decodes background requests on one worker thread. A request that
 * isn't cached is noted in waiting_ and queued as a job; the worker decodes the file and posts the
 * result to the main thread queue, where deliver() makes the texture and runs the callbacks. The
 * mutex in Shared guards the jobs, the busy count and the stop flag, while the texture table and
 * waiting_ have no lock and must stay on the frame loop. Posted closures hold Shared weakly, so
 * one that runs after the cache is gone does nothing.
 */
#include "engine/texture/TextureCache.h"

#include <SDL.h>

#include <cstdio>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/core/MainThread.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {
constexpr std::string_view kTag = "texture";
TextureCache* g_cache = nullptr;

// Runs on the worker as well as the frame loop, so it must not touch the cache's tables. Failures
// come back as an image with an error text, which createTexture() turns into a placeholder.
DecodedImage loadFile(const std::string& fullPath) {
    if (fullPath.empty())
        return DecodedImage{0, 0, {}, "file not found"};
    std::optional<std::string> bytes = FileUtils::readWholeFile(fullPath);
    if (!bytes)
        return DecodedImage{0, 0, {}, "cannot be read"};
    return decodeImage(*bytes);
}
} // namespace

// `wake` tells the worker of a job or a stop; `idle` tells waitForDecodes() that the queue is
// empty and nothing is being decoded. `busy` counts jobs taken off the queue but not yet posted.
struct TextureCache::Shared {
    std::mutex mutex;
    std::condition_variable wake, idle;
    std::deque<Job> jobs;
    int busy = 0;
    bool stop = false;
    TextureCache* owner = nullptr; // read and cleared on the frame loop only
};

TextureCache* TextureCache::getInstance() {
    if (!g_cache)
        g_cache = new TextureCache;
    return g_cache;
}

void TextureCache::destroyInstance() {
    delete g_cache;
    g_cache = nullptr;
    Texture2D::setDefaultAlphaPixelFormat(PixelFormat::RGBA8888);
}

TextureCache::TextureCache() : shared_(std::make_shared<Shared>()) {
    shared_->owner = this;
}

// The stop flag is set under the lock so that the worker can't miss it between testing and
// sleeping. The lock has to be released before the join, because the worker needs it to finish.
TextureCache::~TextureCache() {
    {
        std::lock_guard lock(shared_->mutex);
        shared_->stop = true;
        shared_->jobs.clear();
    }
    shared_->wake.notify_all();
    if (worker_.joinable())
        worker_.join();
    shared_->owner = nullptr; // results already posted find no cache and are dropped
}

// ---------------------------------------------------------------- loading

TexturePtr TextureCache::createTexture(const std::string& key, DecodedImage image, const std::string& fullPath) {
    PixelFormat format = Texture2D::getDefaultAlphaPixelFormat();
    TexturePtr t;
    if (image.ok()) {
        t = Texture2D::createFromRGBA(key, image.width, image.height, image.rgba.data(), format);
    } else {
        logWarn(kTag, "cannot load image '", key, "'", fullPath.empty() ? "" : " (" + fullPath + ")", ": ", image.error,
                "; using a ", Texture2D::kPlaceholderSize, "x", Texture2D::kPlaceholderSize, " placeholder");
        t = Texture2D::createPlaceholder(key, format);
    }
    textures_[key] = t;
    return t;
}

// The key is the path exactly as given, so two spellings of one file make two textures.
TexturePtr TextureCache::addImage(const std::string& path) {
    if (auto t = getTextureForKey(path))
        return t;
    std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    return createTexture(path, loadFile(full), full);
}

void TextureCache::addImageAsync(const std::string& path, AsyncCallback callback) {
    std::weak_ptr<Shared> weak = shared_;
    if (auto cached = getTextureForKey(path)) {
        ++pendingImmediate_;
        // The closure holds the texture itself, so the callback gets it even if it is removed from
        // the cache before then.
        MainThreadQueue::post([weak, cached, cb = std::move(callback)] {
            auto shared = weak.lock();
            if (!shared || !shared->owner)
                return;
            // Lowered before the callback runs, so pendingAsyncCount() called from inside it no
            // longer counts this request.
            --shared->owner->pendingImmediate_;
            if (cb)
                cb(cached);
        });
        return;
    }
    // Three requests for one path before its delivery make one job and three callbacks, run in the
    // order they were made.
    auto [it, fresh] = waiting_.try_emplace(path);
    it->second.push_back(std::move(callback));
    if (!fresh)
        return; // the file is already on its way; this request rides along

    std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    // A missing file skips the worker, but its entry stays in waiting_ until the posted delivery,
    // so requests made in between join it.
    if (full.empty()) {
        MainThreadQueue::post([weak, path] {
            auto shared = weak.lock();
            if (shared && shared->owner)
                shared->owner->deliver(path, DecodedImage{0, 0, {}, "file not found"}, "");
        });
        return;
    }
    {
        std::lock_guard lock(shared_->mutex);
        shared_->jobs.push_back({path, full});
    }
    // The thread starts with the first job that needs it. The job is already queued and the worker
    // tests the queue before it sleeps, so a notify that comes too early loses nothing.
    if (!worker_.joinable())
        worker_ = std::thread([this] { workerLoop(); });
    shared_->wake.notify_one();
}

void TextureCache::workerLoop() {
    std::shared_ptr<Shared> shared = shared_;
    std::weak_ptr<Shared> weak = shared;
    std::unique_lock lock(shared->mutex);
    for (;;) {
        shared->wake.wait(lock, [&] { return shared->stop || !shared->jobs.empty(); });
        if (shared->stop) {
            // SDL keeps per-thread state (its error text) for threads it did not start.
            SDL_TLSCleanup();
            return;
        }
        Job job = std::move(shared->jobs.front());
        shared->jobs.pop_front();
        ++shared->busy;
        // Unlocked while reading and decoding, so the frame loop can queue more jobs without
        // waiting for this one.
        lock.unlock();
        auto image = std::make_shared<DecodedImage>(loadFile(job.fullPath));
        // Posted before `busy` drops, so when waitForDecodes() returns the results are already in
        // the main thread queue. The image is held by pointer, so copying the closure doesn't copy
        // the pixels.
        MainThreadQueue::post([weak, job, image] {
            auto s = weak.lock();
            if (s && s->owner)
                s->owner->deliver(job.key, std::move(*image), job.fullPath);
        });
        lock.lock();
        --shared->busy;
        if (shared->jobs.empty() && shared->busy == 0)
            shared->idle.notify_all();
    }
}

void TextureCache::deliver(const std::string& key, DecodedImage image, const std::string& fullPath) {
    // The entry is taken out before any callback runs, so a callback may request the same path
    // again without changing the list being walked.
    auto node = waiting_.extract(key);
    if (node.empty())
        return;
    // A synchronous add may have created it meanwhile; keep that one.
    TexturePtr t = getTextureForKey(key);
    if (!t)
        t = createTexture(key, std::move(image), fullPath);
    for (auto& cb : node.mapped())
        if (cb)
            cb(t);
}

// Covers the worker's jobs only: requests for cached or missing files never enter its queue.
// Returns at once when nothing is queued or being decoded.
void TextureCache::waitForDecodes() {
    std::unique_lock lock(shared_->mutex);
    shared_->idle.wait(lock, [&] { return shared_->jobs.empty() && shared_->busy == 0; });
}

size_t TextureCache::pendingAsyncCount() const {
    size_t n = pendingImmediate_;
    for (auto& [key, callbacks] : waiting_)
        n += callbacks.size();
    return n;
}

// ---------------------------------------------------------------- lookup and removal

TexturePtr TextureCache::getTextureForKey(std::string_view path) const {
    auto it = textures_.find(path);
    return it == textures_.end() ? nullptr : it->second;
}

// Drops only the cache's own reference. Holders keep the texture, and the next request for the
// name decodes a second one.
void TextureCache::removeTexture(const Texture2D* texture) {
    if (!texture)
        return;
    std::erase_if(textures_, [&](const auto& kv) { return kv.second.get() == texture; });
}

void TextureCache::removeTextureForKey(std::string_view path) {
    auto it = textures_.find(path);
    if (it != textures_.end())
        textures_.erase(it);
}

void TextureCache::removeAllTextures() {
    textures_.clear();
}

void TextureCache::removeUnusedTextures() {
    // A count of 1 is the table's own reference. Sprite frames hold their texture, so the texture
    // of a loaded sheet stays.
    std::erase_if(textures_, [](const auto& kv) { return kv.second.use_count() == 1; });
}

size_t TextureCache::getTotalBytes() const {
    size_t total = 0;
    for (auto& [key, t] : textures_)
        total += t->getDataBytes();
    return total;
}

std::string TextureCache::getCachedTextureInfo() const {
    std::ostringstream out;
    for (auto& [key, t] : textures_) {
        out << "\"" << key << "\" " << t->getPixelsWide() << "x" << t->getPixelsHigh() << " "
            << pixelFormatName(t->getPixelFormat()) << " " << t->getDataBytes() << " bytes"
            << (t->isPlaceholder() ? " (placeholder)" : "") << "\n";
    }
    // The KiB figure is rounded up: 1025 bytes show as 2, and 0 as 0.
    out << "TextureCache: " << textures_.size() << " textures, " << getTotalBytes() << " bytes ("
        << (getTotalBytes() + 1023) / 1024 << " KiB)";
    return out.str();
}

} // namespace engine
