#pragma once
// The development update server: the files under a folder, served over HTTP on 127.0.0.1 as the
// client's update server serves them. The folder holds one folder per channel path ("uc/", ...)
// with the server-info file, the version file, the update lists and the packages, each with its
// signature NAME.sig beside it; the scenario tool (tools/) lays such a folder out. The server
// signs nothing itself and serves files only: no listing, nothing outside the folder.
#include <memory>
#include <string>

namespace devserver {

class UpdateServer {
public:
    struct Options {
        std::string root; // the folder served as "/"
        int port = 0;     // 0 takes a free one
    };
    explicit UpdateServer(Options options);
    ~UpdateServer();
    UpdateServer(const UpdateServer&) = delete;
    UpdateServer& operator=(const UpdateServer&) = delete;

    // Binds 127.0.0.1 and serves on a thread of its own. False, with the reason, when it cannot.
    bool start(std::string* error = nullptr);
    void stop();
    int port() const;
    std::string baseUrl() const; // "http://127.0.0.1:PORT"

    // Requests for `path` ("/uc/versionInfo.script") are held without an answer until the server
    // stops: a server that never answers, for clients' time-outs.
    void holdPath(const std::string& path);
    // How many requests for `path` have arrived.
    size_t requests(const std::string& path) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace devserver
