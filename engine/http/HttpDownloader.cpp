/*
 * Fetches URLs into memory or into files on one worker thread that drives a libcurl multi handle.
 * The frame loop puts tasks and cancellations into the core's lists under its mutex and wakes the
 * worker, which begins, services and finishes the transfers. Progress and results travel back as
 * closures posted to MainThreadQueue, where callbacks run unless the task was released. A file
 * download is written to a `.part` file and renamed only once complete. The downloader's
 * destructor silences the remaining tasks, stops the worker and joins it before freeing the multi
 * handle.
 */
#include "engine/http/HttpDownloader.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <thread>

#include "engine/base/Log.h"
#include "engine/core/MainThread.h"

namespace engine {
namespace {
constexpr const char* kTag = "http";
// Progress reaches the loop at most this often (and always at the end).
constexpr auto kProgressInterval = std::chrono::milliseconds(50);

// Several downloaders may be created, but libcurl's global set-up should run once, before other
// libcurl calls.
void curlGlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}
} // namespace

const char* httpErrorKindName(HttpError::Kind kind) {
    switch (kind) {
    case HttpError::Kind::Network:
        return "network";
    case HttpError::Kind::Timeout:
        return "connect time-out";
    case HttpError::Kind::Stalled:
        return "stalled";
    case HttpError::Kind::Status:
        return "status";
    case HttpError::Kind::File:
        return "file";
    case HttpError::Kind::TooLarge:
        return "too large";
    }
    return "?";
}

namespace detail {

// One transfer, shared by both threads. The request fields are set before the task is queued and
// only read afterwards; the remaining fields are split by side, so they need no lock. libcurl
// holds a raw pointer to it, hence shared_from_this for closures that must keep it alive.
struct HttpTaskState : std::enable_shared_from_this<HttpTaskState> {
    bool toFile = false;
    std::string url;
    std::string path;
    int64_t maxBytes = 0;
    HttpDownloader::Options options;

    // Frame-loop side.
    bool released = false;
    bool finished = false;
    std::function<void(std::string)> onText;
    HttpDownloader::FileCallbacks file;

    // Worker side.
    CURL* easy = nullptr;
    std::FILE* out = nullptr;
    std::string partPath;
    std::string body;
    int64_t received = 0;
    // Differs from every real byte count, so that a report can go out even at 0 bytes.
    int64_t lastPosted = -1;
    std::chrono::steady_clock::time_point lastPostTime{};
    std::chrono::steady_clock::time_point lastActivity{};
    // Starts the stall watch. Until then the connect time-out alone limits the wait.
    bool connectedSeen = false;
    bool tooLarge = false;
    bool writeFailed = false;
    bool stalled = false;
    char errorText[CURL_ERROR_SIZE] = {};
};

// The mutex guards incoming, cancels and stop. The multi handle belongs to the worker while it
// runs, except for curl_multi_wakeup, which libcurl allows from other threads.
struct HttpDownloaderCore {
    std::mutex mutex;
    std::vector<std::shared_ptr<HttpTaskState>> incoming;
    std::vector<std::shared_ptr<HttpTaskState>> cancels;
    bool stop = false;
    CURLM* multi = nullptr;
    std::thread worker;

    // Cuts short the worker's poll, which otherwise may sleep up to 100 ms before it sees a new
    // task, a cancellation or the stop.
    void wake() {
        if (multi)
            curl_multi_wakeup(multi);
    }
    void run();
    void begin(const std::shared_ptr<HttpTaskState>& task, std::vector<std::shared_ptr<HttpTaskState>>& active);
    void finish(const std::shared_ptr<HttpTaskState>& task, CURLcode code);
    void drop(const std::shared_ptr<HttpTaskState>& task);
};

} // namespace detail

using detail::HttpTaskState;

namespace {

void postProgress(const std::shared_ptr<HttpTaskState>& task, int64_t total) {
    // Copied here on the worker, because received may move on before the closure runs.
    HttpProgress p{task->received, total};
    task->lastPosted = task->received;
    task->lastPostTime = std::chrono::steady_clock::now();
    MainThreadQueue::post([task, p] {
        if (task->released || task->finished || !task->file.onProgress)
            return;
        auto fn = task->file.onProgress; // a callback may release its own task
        fn(p);
    });
}

// Returning anything but n makes libcurl end the transfer with a write error; the flag set
// beforehand tells `errorFor` the real cause.
size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* task = static_cast<HttpTaskState*>(user);
    const size_t n = size * count;
    // Tested before the chunk is stored, so nothing over the limit is kept. With maxBytes 100 and
    // 90 received, 10 more bytes pass and 11 abort.
    if (task->received + static_cast<int64_t>(n) > task->maxBytes) {
        task->tooLarge = true;
        return 0; // aborts the transfer
    }
    if (task->toFile) {
        if (std::fwrite(data, 1, n, task->out) != n) {
            task->writeFailed = true;
            return 0;
        }
    } else {
        task->body.append(data, n);
    }
    task->received += static_cast<int64_t>(n);
    task->lastActivity = std::chrono::steady_clock::now();
    task->connectedSeen = true; // bytes came: the stall watch runs, whatever the connect time reads
    return n;
}

// libcurl calls this on every service of the transfer, idle or not, so it also keeps the stall
// watch: its own low-speed check averages over several seconds and would end a stall late.
int onProgress(void* user, curl_off_t total, curl_off_t, curl_off_t, curl_off_t) {
    auto* task = static_cast<HttpTaskState*>(user);
    const auto now = std::chrono::steady_clock::now();
    if (!task->connectedSeen) {
        // Stays 0 until the connection is made. The idle time is then counted from this moment,
        // not from the start of the request.
        curl_off_t connectTime = 0;
        curl_easy_getinfo(task->easy, CURLINFO_CONNECT_TIME_T, &connectTime);
        if (connectTime > 0) {
            task->connectedSeen = true;
            task->lastActivity = now;
        }
    } else if (now - task->lastActivity >= task->options.stallTimeout) {
        task->stalled = true;
        return 1; // aborts the transfer
    }
    // Text fetches report no progress, and an unchanged byte count is not reported again.
    if (!task->toFile || task->received == task->lastPosted)
        return 0;
    if (std::chrono::steady_clock::now() - task->lastPostTime >= kProgressInterval)
        postProgress(task->shared_from_this(), total > 0 ? static_cast<int64_t>(total) : -1);
    return 0;
}

// The flags are asked before the code: an abort from our own callbacks reaches us only as a
// general write or callback error.
HttpError errorFor(HttpTaskState& task, CURLcode code) {
    HttpError e;
    // libcurl's buffer has the more specific text but may be empty, in which case the code's
    // standard text serves.
    const std::string detail = task.errorText[0] ? task.errorText : curl_easy_strerror(code);
    if (task.tooLarge) {
        e.kind = HttpError::Kind::TooLarge;
        e.message = "body over " + std::to_string(task.maxBytes) + " bytes";
    } else if (task.writeFailed) {
        e.kind = HttpError::Kind::File;
        e.message = "cannot write " + task.partPath;
    } else if (task.stalled) {
        e.kind = HttpError::Kind::Stalled;
        e.message = "no bytes for " + std::to_string(task.options.stallTimeout.count()) + " ms";
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        e.kind = HttpError::Kind::Timeout;
        e.message = detail;
    } else {
        e.kind = HttpError::Kind::Network;
        e.message = detail;
    }
    return e;
}

} // namespace

// ---------------------------------------------------------------- worker

void detail::HttpDownloaderCore::begin(const std::shared_ptr<HttpTaskState>& task,
                                       std::vector<std::shared_ptr<HttpTaskState>>& active) {
    if (task->toFile) {
        std::error_code ec;
        // A bare file name has no parent to create. A failure to create directories is not handled
        // here, since the fopen below then fails.
        const auto parent = std::filesystem::path(task->path).parent_path();
        if (!parent.empty())
            std::filesystem::create_directories(parent, ec);
        task->partPath = task->path + ".part";
        // "wb" empties a `.part` file left over from an earlier run.
        task->out = std::fopen(task->partPath.c_str(), "wb");
        if (!task->out) {
            // No transfer exists yet, so `finish` is called with a null easy handle; the flag
            // makes the result a File error, and the task does not enter the active list.
            task->writeFailed = true;
            finish(task, CURLE_WRITE_ERROR);
            return;
        }
    }
    CURL* easy = curl_easy_init();
    task->easy = easy;
    const auto& o = task->options;
    curl_easy_setopt(easy, CURLOPT_URL, task->url.c_str());
    // file is allowed only for the starting URL. A redirect may lead to http or https alone, so a
    // server cannot point the client at a local path.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    // Keeps libcurl from using signals for time-outs, which does not suit a program with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(o.connectTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
    // A raw pointer: the shared pointer in the active list keeps the task alive while the handle
    // is in use, and the same goes for the error buffer.
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, task.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, task->errorText);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, task.get());
    // Without this libcurl does not call `onProgress`, and the stall watch would stop along with
    // the progress reports.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, task.get());
    curl_multi_add_handle(multi, easy);
    active.push_back(task);
}

// Releases whatever the task still holds and clears the pointers, so it suits finished, cancelled
// and failed tasks alike. The easy handle goes first, because its write callback uses the open
// file.
void detail::HttpDownloaderCore::drop(const std::shared_ptr<HttpTaskState>& task) {
    if (task->easy) {
        curl_multi_remove_handle(multi, task->easy);
        curl_easy_cleanup(task->easy);
        task->easy = nullptr;
    }
    if (task->out) {
        std::fclose(task->out);
        task->out = nullptr;
    }
    // After a successful rename there is nothing left under this name, and the removal does no
    // harm.
    if (!task->partPath.empty()) {
        std::error_code ec;
        std::filesystem::remove(task->partPath, ec);
    }
}

void detail::HttpDownloaderCore::finish(const std::shared_ptr<HttpTaskState>& task, CURLcode code) {
    bool ok = false;
    HttpError error;
    long status = 0;
    curl_off_t total = -1;
    if (task->easy) {
        curl_easy_getinfo(task->easy, CURLINFO_RESPONSE_CODE, &status);
        curl_easy_getinfo(task->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
    }
    // The status counts only when the transfer itself succeeded. libcurl treats a 404 with a body
    // as success, so statuses from 400 up are turned into errors here. A file URL has status 0 and
    // passes.
    if (code != CURLE_OK) {
        error = errorFor(*task, code);
    } else if (status >= 400) {
        error.kind = HttpError::Kind::Status;
        error.status = status;
        error.message = "HTTP " + std::to_string(status);
    } else {
        ok = true;
    }
    if (task->out) {
        // Closing flushes the last buffered bytes, so a full disk may show up only here; the
        // rename depends on it.
        const bool closed = std::fclose(task->out) == 0;
        task->out = nullptr;
        if (ok) {
            std::error_code ec;
            // The final name appears only after the complete body is on hand, replacing an older
            // file there.
            if (closed)
                std::filesystem::rename(task->partPath, task->path, ec);
            if (!closed || ec) {
                ok = false;
                error.kind = HttpError::Kind::File;
                error.message = "cannot move " + task->partPath + " into place: " + (closed ? ec.message() : "close");
            }
        }
    }
    // A last report outside the 50 ms limit. With an unknown length the received count serves as
    // the total, so both numbers agree at the end. It is posted ahead of the result, because
    // progress is ignored once the task is finished.
    if (ok && task->toFile)
        postProgress(task, total > 0 ? static_cast<int64_t>(total) : task->received);
    drop(task);
    MainThreadQueue::post([task, ok, error, body = std::move(task->body)]() mutable {
        // A cancellation that arrives after the transfer ended still silences the callbacks,
        // though a renamed file stays in place.
        if (task->released || task->finished)
            return;
        // Set before the callbacks, so that a `cancel` from inside one returns at once.
        task->finished = true;
        // Moved out first: the callback may release the task or the downloader.
        auto onText = std::move(task->onText);
        auto file = std::move(task->file);
        if (ok) {
            if (task->toFile && file.onSuccess)
                file.onSuccess();
            if (!task->toFile && onText)
                onText(std::move(body));
            return;
        }
        logWarn(kTag, task->url, ": ", httpErrorKindName(error.kind), ": ", error.message);
        if (file.onError)
            file.onError(error);
    });
}

void detail::HttpDownloaderCore::run() {
    std::vector<std::shared_ptr<HttpTaskState>> active;
    for (;;) {
        std::vector<std::shared_ptr<HttpTaskState>> news, cancelled;
        {
            // Held only for the swaps; file and network work runs unlocked, so the frame loop does
            // not wait for it.
            std::lock_guard lock(mutex);
            if (stop)
                break;
            news.swap(incoming);
            cancelled.swap(cancels);
        }
        // New tasks go before cancellations: one queued and cancelled within the same pass must be
        // in the active list to be found and dropped.
        for (auto& task : news)
            begin(task, active);
        for (auto& task : cancelled) {
            auto it = std::find(active.begin(), active.end(), task);
            // The task has already finished or failed to start, so there is nothing to undo.
            if (it == active.end())
                continue;
            drop(task);
            active.erase(it);
        }
        int running = 0;
        curl_multi_perform(multi, &running);
        // Results are copied out first, since `finish` removes handles from the multi handle and
        // libcurl's messages do not outlive that.
        std::vector<std::pair<CURL*, CURLcode>> done;
        int left = 0;
        while (CURLMsg* m = curl_multi_info_read(multi, &left))
            if (m->msg == CURLMSG_DONE)
                done.emplace_back(m->easy_handle, m->data.result);
        for (auto& [easy, code] : done) {
            auto it = std::find_if(active.begin(), active.end(), [e = easy](auto& t) { return t->easy == e; });
            if (it == active.end())
                continue;
            // Keeps the task alive across the erase, which drops the list's reference.
            auto task = *it;
            active.erase(it);
            finish(task, code);
        }
        // Short, so that the stall watch of idle transfers runs often enough.
        curl_multi_poll(multi, nullptr, 0, 100, nullptr);
    }
    // On stop the open transfers are dropped and their `.part` files removed, without posting a
    // result.
    for (auto& task : active)
        drop(task);
}

// ---------------------------------------------------------------- handles

HttpTask::~HttpTask() {
    // Destroying the handle cancels the transfer, so the caller has to keep it for as long as the
    // result is wanted.
    cancel();
}

HttpTask& HttpTask::operator=(HttpTask&& other) noexcept {
    if (this != &other) {
        // The transfer this handle held so far would otherwise run on with nobody able to cancel
        // it.
        cancel();
        state_ = std::move(other.state_);
        core_ = std::move(other.core_);
    }
    return *this;
}

void HttpTask::cancel() {
    // Covers an empty or moved-from handle and a repeated call, so a task is queued for
    // cancellation at most once.
    if (!state_ || state_->finished || state_->released)
        return;
    // Silences the callbacks at once, without waiting for the worker to drop the transfer.
    state_->released = true;
    // The lock fails once the downloader is gone; its worker has then dropped the transfer
    // already.
    if (auto core = core_.lock()) {
        std::lock_guard lock(core->mutex);
        core->cancels.push_back(state_);
        core->wake();
    }
}

// True after success or failure, once the result closure has run. A cancelled task stays false.
bool HttpTask::finished() const {
    return state_ && state_->finished;
}

// ---------------------------------------------------------------- downloader

HttpDownloader::HttpDownloader() : HttpDownloader(Options{}) {}

HttpDownloader::HttpDownloader(Options options)
    : options_(options), core_(std::make_shared<detail::HttpDownloaderCore>()) {
    curlGlobalInit();
    core_->multi = curl_multi_init();
    // Started last, since the worker uses the multi handle straight away. The raw pointer holds
    // because the destructor joins the thread before letting go of the core.
    core_->worker = std::thread([core = core_.get()] { core->run(); });
}

HttpDownloader::~HttpDownloader() {
    // Closures already posted can run after this object is gone; the mark makes them return
    // without calling back.
    for (auto& weak : tasks_)
        if (auto task = weak.lock())
            task->released = true;
    {
        std::lock_guard lock(core_->mutex);
        core_->stop = true;
        core_->wake();
    }
    // The worker must be out of its loop before the multi handle is freed.
    core_->worker.join();
    curl_multi_cleanup(core_->multi);
    core_->multi = nullptr;
}

HttpTask HttpDownloader::fetchText(const std::string& url, std::function<void(std::string)> onSuccess,
                                   std::function<void(const HttpError&)> onError) {
    auto task = std::make_shared<HttpTaskState>();
    task->url = url;
    task->maxBytes = options_.maxTextBytes;
    task->onText = std::move(onSuccess);
    // Both kinds of task keep their error callback in `file`, so `finish` handles failures in one
    // place.
    task->file.onError = std::move(onError);
    return start(std::move(task));
}

HttpTask HttpDownloader::download(const std::string& url, const std::string& path, FileCallbacks callbacks) {
    auto task = std::make_shared<HttpTaskState>();
    task->toFile = true;
    task->url = url;
    task->path = path;
    task->maxBytes = options_.maxFileBytes;
    task->file = std::move(callbacks);
    return start(std::move(task));
}

HttpTask HttpDownloader::start(std::shared_ptr<HttpTaskState> task) {
    task->options = options_;
    // The list holds weak pointers for the destructor; clearing out the expired ones at each start
    // keeps it from growing.
    std::erase_if(tasks_, [](auto& weak) { return weak.expired(); });
    tasks_.push_back(task);
    {
        std::lock_guard lock(core_->mutex);
        core_->incoming.push_back(task);
        core_->wake();
    }
    return HttpTask(std::move(task), core_);
}

} // namespace engine
