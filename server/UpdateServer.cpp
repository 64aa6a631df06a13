/*
 * Serves files over HTTP on the loopback address, counts requests by path and can leave chosen
 * paths unanswered. start binds the port and runs the listener on a thread of its own; each
 * request reaches Impl::serve, which counts it and then holds or answers it. The mutex guards the
 * counts, the held paths and the stopping flag, which request threads share with the owner's
 * calls.
 */
#include "server/UpdateServer.h"

#include <httplib.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace devserver {

namespace fs = std::filesystem;

struct UpdateServer::Impl {
    Options options;
    httplib::Server server;
    std::thread thread;
    int port = 0;
    mutable std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    std::set<std::string> held;
    std::map<std::string, size_t> counts;

    // The file a request path names, or empty when it names none or would leave the root.
    fs::path fileFor(const std::string& path) const {
        if (path.size() < 2 || path.front() != '/')
            return {};
        fs::path rel;
        for (const auto& part : fs::path(path.substr(1))) {
            const std::string p = part.string();
            if (p.empty() || p == "." || p == ".." || p.find('\\') != std::string::npos)
                return {};
            rel /= part;
        }
        const fs::path file = fs::path(options.root) / rel;
        std::error_code ec;
        // The error_code form returns false instead of throwing, so a folder or a missing file
        // ends as a 404.
        return fs::is_regular_file(file, ec) ? file : fs::path();
    }

    void serve(const httplib::Request& req, httplib::Response& res) {
        {
            std::unique_lock lock(mutex);
            // Counting comes first, so requests() includes held requests and those answered with
            // 404.
            ++counts[req.path];
            if (held.count(req.path)) {
                // The wait lets go of the mutex, so other requests go on, but this request's
                // worker thread stays taken until stop.
                wake.wait(lock, [this] { return stopping; });
                res.status = 503;
                return;
            }
        }
        // The lock is gone by now, so reading a large file does not hold up other requests.
        const fs::path file = fileFor(req.path);
        if (file.empty()) {
            res.status = 404;
            res.set_content("not found", "text/plain");
            return;
        }
        std::ifstream in(file, std::ios::binary);
        std::string body{std::istreambuf_iterator<char>(in), {}};
        res.set_content(std::move(body), "application/octet-stream");
    }
};

UpdateServer::UpdateServer(Options options) : impl_(std::make_unique<Impl>()) {
    impl_->options = std::move(options);
}

// The listener thread uses Impl by reference, so it has to end before impl_ is destroyed.
UpdateServer::~UpdateServer() {
    stop();
}

bool UpdateServer::start(std::string* error) {
    Impl& d = *impl_;
    if (d.thread.joinable())
        return true;
    std::error_code ec;
    if (!fs::is_directory(d.options.root, ec)) {
        if (error)
            *error = "update root " + d.options.root + " is not a folder";
        return false;
    }
    d.server.Get(R"(/.*)", [&d](const httplib::Request& req, httplib::Response& res) { d.serve(req, res); });
    // Binding before the thread starts lets a taken port be reported to the caller directly, and
    // port() is known as soon as start returns.
    d.port = d.options.port == 0 ? d.server.bind_to_any_port("127.0.0.1")
                                 : (d.server.bind_to_port("127.0.0.1", d.options.port) ? d.options.port : -1);
    if (d.port <= 0) {
        if (error)
            *error = "cannot listen on 127.0.0.1:" + std::to_string(d.options.port);
        return false;
    }
    d.thread = std::thread([&d] { d.server.listen_after_bind(); });
    // Until it runs, a stop would not reach it.
    while (!d.server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void UpdateServer::stop() {
    Impl& d = *impl_;
    {
        // Held requests must be woken before the join: the listener waits for its request threads,
        // so one left asleep would keep the join from ending. Setting the flag under the mutex
        // means no waiter can miss it.
        std::lock_guard lock(d.mutex);
        d.stopping = true;
    }
    d.wake.notify_all();
    if (d.thread.joinable()) {
        d.server.stop();
        d.thread.join();
    }
}

int UpdateServer::port() const {
    return impl_->port;
}

std::string UpdateServer::baseUrl() const {
    return "http://127.0.0.1:" + std::to_string(impl_->port);
}

// The path must match the request's path exactly, leading slash included. Requests that have
// already passed the test are not affected.
void UpdateServer::holdPath(const std::string& path) {
    std::lock_guard lock(impl_->mutex);
    impl_->held.insert(path);
}

size_t UpdateServer::requests(const std::string& path) const {
    std::lock_guard lock(impl_->mutex);
    auto it = impl_->counts.find(path);
    return it == impl_->counts.end() ? 0 : it->second;
}

} // namespace devserver
