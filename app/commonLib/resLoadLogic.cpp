/*
 * Runs texture load jobs, either inside the call or in the background. A background job goes from
 * startBackground into the queue, startNext makes it the running one, and onLoaded counts the
 * answers until completeBackground calls back and starts the next. The pixel format is not passed
 * with a load but set as an engine-wide default beforehand, so much of the order of steps here
 * serves to keep that default right. The job's id ties each late answer to the job that asked for
 * it.
 */
#include "app/commonLib/resLoadLogic.h"

#include <map>
#include <utility>

#include "app/commonLib/GlobalEvent.h"
#include "app/config/textureConfig.h"
#include "engine/core/MainThread.h"
#include "engine/texture/SpriteFrameCache.h"
#include "engine/texture/TextureCache.h"

namespace app {

namespace {

// Never reset, so that a load answered after a reset cannot be taken for a later job's.
uint64_t g_nextJobId = 1;

void setDefault(engine::PixelFormat f) {
    engine::Texture2D::setDefaultAlphaPixelFormat(f);
}

// The order in which the format groups load.
int formatRank(engine::PixelFormat f) {
    // Formats not named here share rank 3; the grouping adds the format's own number to its key,
    // so they still form separate groups.
    switch (f) {
    case engine::PixelFormat::RGBA8888:
        return 0;
    case engine::PixelFormat::RGBA4444:
        return 1;
    case engine::PixelFormat::RGB565:
        return 2;
    }
    return 3;
}

} // namespace

std::string analysisResPlistName(std::string_view imagePath) {
    size_t slash = imagePath.find_last_of('/');
    size_t dot = imagePath.find_last_of('.');
    // A dot before the last slash belongs to a folder: "a.b/icon" has its dot at 1 and its slash
    // at 3, so the whole path is kept and gives "a.b/icon.plist".
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        dot = imagePath.size();
    return std::string(imagePath.substr(0, dot)) + ".plist";
}

void resLoadLogic::setLoadList(std::vector<std::string> list, Value mark, int loadType) {
    nextList_ = std::move(list);
    nextMark_ = std::move(mark);
    nextLoadType_ = loadType;
}

void resLoadLogic::setCallback(Callback callback) {
    nextCallback_ = std::move(callback);
}

// Exchanging each field leaves the loader blank before anything loads, so a callback can describe
// its own next job without mixing with this one.
resLoadLogic::Job resLoadLogic::takeJob() {
    Job job;
    job.id = g_nextJobId++;
    job.list = std::exchange(nextList_, {});
    job.mark = std::exchange(nextMark_, {});
    job.loadType = std::exchange(nextLoadType_, LOAD_TYPE_IMAGES);
    job.callback = std::exchange(nextCallback_, nullptr);
    return job;
}

void resLoadLogic::settleDefault(engine::PixelFormat wanted) const {
    setDefault(inFlight_ ? *inFlight_ : wanted);
}

// ---------------------------------------------------------------- now

void resLoadLogic::loadNow(bool withSheets) {
    Job job = takeJob();
    for (const auto& path : job.list) {
        // This overrides the default even while a background file is in flight; settleDefault
        // gives that file its format back after each image, before control returns to the main
        // loop.
        setDefault(getTexturePixelFormat(path));
        GLOBAL_TEXTURE_CACHE()->addImage(path);
        if (withSheets)
            GLOBAL_SPRITE_FRAMES_CACHE()->addSpriteFramesWithFile(analysisResPlistName(path));
        settleDefault(GOLBAL_DEFAULT_PIXELFORMAT);
    }
    if (!job.callback)
        return;
    settleDefault(engine::PixelFormat::RGBA8888);
    job.callback(job.mark);
}

void resLoadLogic::LoadResAndList() {
    loadNow(true);
}
void resLoadLogic::LoadRes() {
    loadNow(false);
}

// ---------------------------------------------------------------- in the background

void resLoadLogic::AsyncLoadResByQueue() {
    startBackground(Mode::Queue);
}
void resLoadLogic::AsyncLoadRes() {
    startBackground(Mode::Groups);
}

void resLoadLogic::startBackground(Mode mode) {
    Job job = takeJob();
    job.mode = mode;
    queue_.push_back(std::move(job));
    startNext();
}

void resLoadLogic::startNext() {
    // Called both when a job is added and when one ends; it does nothing while a job is running,
    // which keeps jobs one at a time and in order.
    if (running_ || queue_.empty())
        return;
    running_ = std::move(queue_.front());
    queue_.pop_front();
    Job& job = *running_;
    if (job.list.empty()) {
        // Nothing to wait for: complete on the next frame, as a load would, not inside the call.
        engine::MainThreadQueue::post([this, id = job.id] {
            // By the next frame a reset may have dropped this job or a later one may be running,
            // so the id is checked again.
            if (running_ && running_->id == id)
                completeBackground();
        });
        return;
    }
    if (job.mode == Mode::Queue) {
        job.position = 0;
        requestQueueEntry();
        return;
    }
    // Every entry lands in the group of its format, so that each is asked for and the job ends.
    std::map<std::pair<int, int>, std::vector<size_t>> byFormat;
    // Formats RGB565, RGBA8888, RGB565 at indexes 0, 1, 2 give the groups {1} and {0, 2}: the map
    // sorts by rank, and entries keep their list order within a group.
    for (size_t i = 0; i < job.list.size(); ++i) {
        engine::PixelFormat f = getTexturePixelFormat(job.list[i]);
        byFormat[{formatRank(f), int(f)}].push_back(i);
    }
    for (auto& [format, entries] : byFormat)
        job.groups.push_back(std::move(entries));
    job.group = 0;
    requestGroup();
}

void resLoadLogic::requestQueueEntry() {
    const std::string& path = running_->list[running_->position];
    // Noted before the request so that an immediate job running meanwhile knows which default to
    // restore.
    inFlight_ = getTexturePixelFormat(path);
    setDefault(*inFlight_);
    GLOBAL_TEXTURE_CACHE()->addImageAsync(path, [this, id = running_->id](engine::TexturePtr) { onLoaded(id); });
}

void resLoadLogic::requestGroup() {
    Job& job = *running_;
    const auto& entries = job.groups[job.group];
    // All entries of a group share one format, so the first speaks for them; the next group must
    // wait until the last answer, since changing the default earlier would affect files still
    // loading.
    inFlight_ = getTexturePixelFormat(job.list[entries.front()]);
    setDefault(*inFlight_);
    job.outstanding = entries.size();
    // The cache never answers inside addImageAsync, so the count is complete before any answer.
    for (size_t i : entries)
        GLOBAL_TEXTURE_CACHE()->addImageAsync(job.list[i], [this, id = job.id](engine::TexturePtr) { onLoaded(id); });
}

// A failed file arrives here like any other (as a placeholder texture) and counts as loaded.
void resLoadLogic::onLoaded(uint64_t jobId) {
    // An answer for a job that was dropped or replaced must not advance the running one.
    if (!running_ || running_->id != jobId)
        return;
    Job& job = *running_;
    if (job.mode == Mode::Queue) {
        // With three files the position goes 0, 1, 2 and a new request follows each step; the
        // third answer makes it 3 and completes the job.
        if (++job.position < job.list.size())
            requestQueueEntry();
        else
            completeBackground();
        return;
    }
    if (--job.outstanding > 0)
        return;
    if (++job.group < job.groups.size())
        requestGroup();
    else
        completeBackground();
}

void resLoadLogic::completeBackground() {
    // The job is moved out and the loader marked idle before the callback, which may therefore
    // start another job at once. Such a job joins the end of the queue, behind those already
    // waiting.
    Job job = std::move(*running_);
    running_.reset();
    inFlight_.reset();
    setDefault(engine::PixelFormat::RGBA8888);
    // Sheets are added after all images are in, and before the callback, so that it can use the
    // frames.
    if (job.mode == Mode::Queue && job.loadType == LOAD_TYPE_IMAGES_AND_SHEETS)
        for (const auto& path : job.list)
            GLOBAL_SPRITE_FRAMES_CACHE()->addSpriteFramesWithFile(analysisResPlistName(path));
    if (job.callback)
        job.callback(job.mark);
    // If the callback already got a job running, this call returns without effect.
    startNext();
}

resLoadLogic& ResLoad() {
    static resLoadLogic loader;
    return loader;
}

void resetResLoad() {
    ResLoad() = resLoadLogic();
}

} // namespace app
