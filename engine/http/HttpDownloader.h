#pragma once
// HTTP downloads on libcurl. Transfers run on one worker thread per downloader; every callback is
// handed to the frame loop through MainThreadQueue, so it runs on the loop's thread.
//
// Each task ends exactly once, in its success or its error callback, unless it is released first:
// a released task (its handle cancelled or destroyed) or a destroyed downloader calls nothing more.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct HttpError {
    enum class Kind {
        Network,  // refused, reset, name not found, bad address
        Timeout,  // no connection within the connect time-out
        Stalled,  // connected, but no bytes for the stall time-out
        Status,   // the server answered 400 or above
        File,     // the save path could not be written
        TooLarge, // the body is over the task's size limit
    };
    Kind kind = Kind::Network;
    long status = 0; // HTTP status when kind is Status
    std::string message;
};
const char* httpErrorKindName(HttpError::Kind kind);

struct HttpProgress {
    int64_t received = 0;
    int64_t total = -1; // -1 while the size is unknown
    // 0..100, or 0 while the size is unknown.
    double percent() const { return total > 0 ? 100.0 * static_cast<double>(received) / total : 0.0; }
};

namespace detail {
struct HttpTaskState;
struct HttpDownloaderCore;
} // namespace detail

// Handle of one transfer. Destroying it, or cancel(), releases the task: the transfer stops and
// none of its callbacks runs afterwards.
class [[nodiscard]] HttpTask {
public:
    HttpTask() = default;
    ~HttpTask();
    HttpTask(HttpTask&& other) noexcept = default;
    HttpTask& operator=(HttpTask&& other) noexcept;
    HttpTask(const HttpTask&) = delete;
    HttpTask& operator=(const HttpTask&) = delete;

    void cancel();
    // True once the success or error callback has run.
    bool finished() const;
    bool valid() const { return state_ != nullptr; }

private:
    friend class HttpDownloader;
    HttpTask(std::shared_ptr<detail::HttpTaskState> state, std::weak_ptr<detail::HttpDownloaderCore> core)
        : state_(std::move(state)), core_(std::move(core)) {}
    std::shared_ptr<detail::HttpTaskState> state_;
    std::weak_ptr<detail::HttpDownloaderCore> core_;
};

class HttpDownloader {
public:
    struct Options {
        std::chrono::milliseconds connectTimeout{3000};
        // Once connected, a transfer that receives no byte for this long ends as Stalled.
        std::chrono::milliseconds stallTimeout{30000};
        int64_t maxTextBytes = 16ll << 20;
        int64_t maxFileBytes = 2ll << 30;
    };

    struct FileCallbacks {
        std::function<void(const HttpProgress&)> onProgress; // optional
        std::function<void()> onSuccess;
        std::function<void(const HttpError&)> onError;
    };

    HttpDownloader();
    explicit HttpDownloader(Options options);
    // Stops every transfer; no callback of any of its tasks runs afterwards.
    ~HttpDownloader();
    HttpDownloader(const HttpDownloader&) = delete;
    HttpDownloader& operator=(const HttpDownloader&) = delete;

    // Fetches the body as text. Addresses: http://, https:// and file://.
    HttpTask fetchText(const std::string& url, std::function<void(std::string)> onSuccess,
                       std::function<void(const HttpError&)> onError);
    // Saves the body at `path` (folders made as needed). The bytes go to `path`.part first and
    // replace `path` only when the whole body arrived, so a failed download leaves `path` as it was.
    HttpTask download(const std::string& url, const std::string& path, FileCallbacks callbacks);

    const Options& options() const { return options_; }

private:
    HttpTask start(std::shared_ptr<detail::HttpTaskState> task);

    Options options_;
    std::shared_ptr<detail::HttpDownloaderCore> core_;
    std::vector<std::weak_ptr<detail::HttpTaskState>> tasks_;
};

} // namespace engine
