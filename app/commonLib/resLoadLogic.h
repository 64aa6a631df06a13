#pragma once
// The texture loader ResLoad: loads a list of images, each in its own pixel format
// (getTexturePixelFormat), now or in the background, and then calls back with the job's mark.
//
// A job is what setLoadList and setCallback describe, in either order; a load call starts it and
// the loader forgets both, so the next job never inherits a callback. Each job completes exactly
// once, also when files fail to load (a failed file counts as loaded) and when its list is empty.
// Background jobs run one after another: a job started while another runs waits its turn
// instead of replacing it. Immediate jobs run inside the call and leave a running background
// job's file in flight in its own format.
//
//   LoadResAndList       now: images and their sprite sheets
//   LoadRes              now: images
//   AsyncLoadResByQueue  background, one file at a time; load type 1 adds the sheets at the end
//   AsyncLoadRes         background, all files of one format at a time
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/commonLib/Value.h"
#include "engine/texture/Texture2D.h"

namespace app {

// The sprite sheet of an image file: the file name less its extension, then ".plist"
// ("icon/heros.png" -> "icon/heros.plist"; a "." in a folder name stays).
std::string analysisResPlistName(std::string_view imagePath);

class resLoadLogic {
public:
    using Callback = std::function<void(const Value& mark)>;
    static constexpr int LOAD_TYPE_IMAGES = 0;
    static constexpr int LOAD_TYPE_IMAGES_AND_SHEETS = 1;

    // The next job's list, mark and load type (0 when not given).
    void setLoadList(std::vector<std::string> list, Value mark = {}, int loadType = LOAD_TYPE_IMAGES);
    // The next job's callback; none clears it.
    void setCallback(Callback callback);

    void LoadResAndList();
    void LoadRes();
    void AsyncLoadResByQueue();
    void AsyncLoadRes();

    // A background job is loading.
    bool isLoading() const { return running_.has_value(); }
    // Background jobs waiting for the running one.
    size_t queuedJobCount() const { return queue_.size(); }

private:
    enum class Mode { Queue, Groups };
    struct Job {
        uint64_t id = 0;
        std::vector<std::string> list;
        Value mark;
        int loadType = LOAD_TYPE_IMAGES;
        Callback callback;
        Mode mode = Mode::Queue;
        size_t position = 0;                     // queue: the entry in flight
        std::vector<std::vector<size_t>> groups; // groups: entries by format, in load order
        size_t group = 0;
        size_t outstanding = 0; // groups: loads of the current group still out
    };

    Job takeJob();
    void loadNow(bool withSheets);
    void startBackground(Mode mode);
    void startNext();
    void requestQueueEntry();
    void requestGroup();
    void onLoaded(uint64_t jobId);
    void completeBackground();
    // Sets the engine's default format, unless a background file is in flight: that file keeps
    // the default at its own format until its texture exists.
    void settleDefault(engine::PixelFormat wanted) const;

    std::vector<std::string> nextList_;
    Value nextMark_;
    int nextLoadType_ = LOAD_TYPE_IMAGES;
    Callback nextCallback_;

    std::optional<Job> running_;
    std::optional<engine::PixelFormat> inFlight_;
    std::deque<Job> queue_;
    uint64_t nextId_ = 1;
};

resLoadLogic& ResLoad();
// Drops every job, running or queued, without calling back (tests).
void resetResLoad();

} // namespace app
