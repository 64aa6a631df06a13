// The downloader against an HTTP server on 127.0.0.1 that the test runs, driven like the frame
// loop drives it: by draining the main-thread queue.
#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/ProcessReset.h"
#include "engine/core/MainThread.h"
#include "engine/http/HttpDownloader.h"

using namespace std::chrono_literals;
using engine::HttpDownloader;
using engine::HttpError;
using engine::HttpProgress;
using engine::HttpTask;
namespace fs = std::filesystem;

namespace {

// Builds 1 MiB of repeatable binary data. Each byte is the low 8 bits of i * 131 / 8: for i = 100
// that is 1637, stored as 101. The data has zero bytes, the first one included, so handling it as
// a C string would cut it short.
std::string bigBody() {
    std::string s(1u << 20, '\0');
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<char>((i * 131) >> 3);
    return s;
}

// Returns an empty string when the file can't be opened, so a comparison with expected content
// also catches a missing file.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Runs queued callbacks on the calling thread until done holds or the time is up, checking after
// each drain. The result is done's value, tested once more after the deadline. With a predicate
// that is always false it simply pumps the queue for the given time, which the tests use to show
// that nothing more arrives.
bool drainUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = 5000ms) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        engine::MainThreadQueue::drain();
        if (done())
            return true;
        std::this_thread::sleep_for(2ms);
    }
    return done();
}

// Serves the cases the tests need; its slow and stalled bodies end when the test ends.
class TestServer {
public:
    // Registers the routes, then binds, then starts the thread, so the port is known and the
    // routes are complete before any request is served. The handlers run on the server's threads
    // and reach the test's data through this.
    TestServer() {
        server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("你好, world", "text/plain");
        });
        server_.Get("/big", [this](const httplib::Request&, httplib::Response& res) {
            // Eight pieces with pauses, so that progress is seen before the end.
            res.set_content_provider(big_.size(), "application/octet-stream",
                                     [this](size_t offset, size_t, httplib::DataSink& sink) {
                                         // One piece is 1048576 / 8 = 131072 bytes. The first goes
                                         // out at once and the other seven wait 40 ms each, so the
                                         // body takes at least 280 ms.
                                         const size_t piece = big_.size() / 8;
                                         if (offset > 0)
                                             pause(40ms);
                                         sink.write(big_.data() + offset, std::min(piece, big_.size() - offset));
                                         return true;
                                     });
        });
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(100 * 1024, "application/octet-stream",
                                     [this](size_t offset, size_t, httplib::DataSink& sink) {
                                         // 100 pieces of 1 KiB with 20 ms between them take about
                                         // 2 s, long enough to cancel midway. Returning false
                                         // breaks off the body when the test ends.
                                         if (offset > 0 && !pause(20ms))
                                             return false;
                                         return sink.write(big_.data() + offset, 1024);
                                     });
        });
        server_.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(1000, "application/octet-stream",
                                     [this](size_t offset, size_t, httplib::DataSink& sink) {
                                         // Sends 100 of the 1000 bytes announced and then goes
                                         // silent, so the client has a connection that is open but
                                         // makes no progress.
                                         if (offset == 0)
                                             return sink.write(big_.data(), 100);
                                         pause(10s); // no bytes until the test ends
                                         return false;
                                     });
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        // Started in the constructor body, when the mutex and condition variable declared after
        // thread_ already exist.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    // The order matters: waiting handlers are released first, then the server stops, then its
    // thread is joined. Without the wake-up, a stalled handler could hold up the end for as long
    // as 10 s.
    ~TestServer() {
        {
            // The flag changes under the lock, so a handler that has just checked it and is about
            // to wait can't miss the notification.
            std::lock_guard lock(mutex_);
            ending_ = true;
        }
        wake_.notify_all();
        server_.stop();
        thread_.join();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    const std::string& big() const { return big_; }

private:
    // Sleeps unless the test is ending; false once it is.
    bool pause(std::chrono::milliseconds d) {
        std::unique_lock lock(mutex_);
        // wait_for returns the predicate's value: false after a full sleep, true once ending_ is
        // set, hence the negation. The predicate also absorbs spurious wake-ups.
        return !wake_.wait_for(lock, d, [this] { return ending_; });
    }

    httplib::Server server_;
    // Not changed after construction, so the handler threads read it without the lock.
    std::string big_ = bigBody();
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    // Guarded by mutex_.
    bool ending_ = false;
};

// Gives each test its own server and an empty directory, and resets the process state on both
// sides so that queued work does not leak between tests. The server is a fixture member, so it
// outlives the downloaders that are local to a test body.
class HttpDownload : public ::testing::Test {
protected:
    void SetUp() override {
        app::resetProcess();
        // Process id and test name together keep parallel runs and different tests apart.
        dir = fs::temp_directory_path() / ("http-test-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        fs::remove_all(dir);
        app::resetProcess();
    }

    // Records every ending and progress report of one task.
    struct Record {
        int successes = 0;
        int errors = 0;
        std::string text;
        HttpError error;
        std::vector<HttpProgress> progress;
        // A finished task must bring this to exactly 1; a cancelled one leaves it at 0.
        int endings() const { return successes + errors; }
    };
    // The callbacks hold a reference to the record, so it has to stay at the same address for as
    // long as they may run.
    HttpDownloader::FileCallbacks callbacksFor(Record& r) {
        return {[&r](const HttpProgress& p) { r.progress.push_back(p); }, [&r] { ++r.successes; },
                [&r](const HttpError& e) {
                    ++r.errors;
                    r.error = e;
                }};
    }

    TestServer server;
    fs::path dir;
};

// Binds to port 0 so that the system picks a free port, reads the number back and closes the
// socket. Nothing ever listened on it, so connecting there is refused at once.
int closedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
}

} // namespace

TEST_F(HttpDownload, FetchesTextOverHttpAndFromFiles) {
    const fs::path local = dir / "version.txt";
    std::ofstream(local) << "return { version = \"0.3.3\" }\n";
    HttpDownloader downloader;
    Record web, file;
    auto a = downloader.fetchText(
        server.url("/hello"), [&](std::string t) { ++web.successes, web.text = t; },
        [&](const HttpError&) { ++web.errors; });
    auto b = downloader.fetchText(
        "file://" + local.string(), [&](std::string t) { ++file.successes, file.text = t; },
        [&](const HttpError&) { ++file.errors; });
    // Waits for both results together, whether they are successes or errors, so a failure shows up
    // in the checks below and not as a time-out.
    ASSERT_TRUE(drainUntil([&] { return web.endings() + file.endings() == 2; }));
    EXPECT_EQ(web.successes, 1);
    EXPECT_EQ(web.text, "你好, world");
    EXPECT_EQ(file.successes, 1);
    EXPECT_EQ(file.text, "return { version = \"0.3.3\" }\n");
    EXPECT_TRUE(a.finished());
}

TEST_F(HttpDownload, FileDownloadReportsProgressThenSucceedsOnce) {
    HttpDownloader downloader;
    Record r;
    // The folder "deep" does not exist yet, so the download has to create it.
    const fs::path target = dir / "deep" / "updatefile_0_3_3.zip";
    auto task = downloader.download(server.url("/big"), target.string(), callbacksFor(r));
    ASSERT_TRUE(drainUntil([&] { return r.endings() > 0; }));
    drainUntil([] { return false; }, 100ms); // nothing may follow the ending
    ASSERT_EQ(r.successes, 1);
    EXPECT_EQ(r.errors, 0);
    // Stops the test here if there are too few reports, because front and back below need a
    // non-empty list.
    ASSERT_GE(r.progress.size(), 2u) << "progress before the end";
    for (size_t i = 1; i < r.progress.size(); ++i)
        EXPECT_GE(r.progress[i].received, r.progress[i - 1].received);
    // The loop above also accepts equal values; this demands real growth between the first and
    // last report.
    EXPECT_LT(r.progress.front().received, r.progress.back().received);
    EXPECT_EQ(r.progress.back().received, static_cast<int64_t>(server.big().size()));
    // An exact comparison works because the last report has received the whole length, all 1048576
    // bytes.
    EXPECT_EQ(r.progress.back().percent(), 100.0);
    EXPECT_EQ(readAll(target), server.big());
    // While it runs, the download writes to a ".part" file beside the target; after success just
    // the target may remain.
    EXPECT_FALSE(fs::exists(target.string() + ".part"));
}

TEST_F(HttpDownload, EveryFailureEndsInOneErrorAndLeavesThePathAsItWas) {
    // A listener whose accept queue is full: the handshake never completes.
    int hangPort = 0;
    const int hang = ::socket(AF_INET, SOCK_STREAM, 0);
    {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(hang, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(hang, 0);
        socklen_t len = sizeof a;
        ::getsockname(hang, reinterpret_cast<sockaddr*>(&a), &len);
        hangPort = ntohs(a.sin_port);
    }
    std::vector<int> fillers;
    for (int i = 0; i < 4; ++i) {
        // Non-blocking, so connect returns at once even when the handshake can't complete.
        int s = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<uint16_t>(hangPort));
        ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
        // Kept open until the checks are done, since closing them could free places in the queue
        // and let the tested connection through.
        fillers.push_back(s);
    }

    struct Case {
        const char* name;
        std::string url;
        HttpError::Kind kind;
        // Stays 0 for failures that have no HTTP status to report.
        long status = 0;
    };
    const std::vector<Case> cases = {
        {"not found", server.url("/missing"), HttpError::Kind::Status, 404},
        {"refused", "http://127.0.0.1:" + std::to_string(closedPort()) + "/x", HttpError::Kind::Network},
        {"connect time-out", "http://127.0.0.1:" + std::to_string(hangPort) + "/x", HttpError::Kind::Timeout},
        {"stalled", server.url("/stall"), HttpError::Kind::Stalled},
        {"over the size limit", server.url("/big"), HttpError::Kind::TooLarge},
        {"scheme not allowed", "ftp://127.0.0.1/x", HttpError::Kind::Network},
    };
    HttpDownloader::Options options;
    options.connectTimeout = 300ms;
    // Far longer than the 40 ms pauses of /big, so that case ends at the size limit, while the 10
    // s silence of /stall runs into this one. Both time-outs also fit within the 5 s that
    // drainUntil waits.
    options.stallTimeout = 1000ms;
    // 65536 bytes, which the first 131072-byte piece of /big already exceeds.
    options.maxFileBytes = 64 * 1024;
    HttpDownloader downloader(options);
    // Sized up front, because the callbacks refer to the elements and growing the vector would
    // move them.
    std::vector<Record> records(cases.size());
    std::vector<HttpTask> tasks;
    for (size_t i = 0; i < cases.size(); ++i) {
        const fs::path target = dir / ("file" + std::to_string(i));
        // Puts a file at the target beforehand, so that the check below can tell an untouched path
        // from one that was emptied, replaced or deleted.
        std::ofstream(target) << "kept";
        tasks.push_back(downloader.download(cases[i].url, target.string(), callbacksFor(records[i])));
    }
    const bool allEnded = drainUntil(
        [&] { return std::all_of(records.begin(), records.end(), [](const Record& r) { return r.endings() > 0; }); });
    // Does not stop the test, so each case still reports its own result and the sockets get
    // closed.
    EXPECT_TRUE(allEnded);
    drainUntil([] { return false; }, 100ms);
    for (size_t i = 0; i < cases.size(); ++i) {
        const auto& r = records[i];
        EXPECT_EQ(r.errors, 1) << cases[i].name;
        EXPECT_EQ(r.successes, 0) << cases[i].name;
        EXPECT_EQ(r.error.kind, cases[i].kind) << cases[i].name << ": " << r.error.message;
        EXPECT_EQ(r.error.status, cases[i].status) << cases[i].name;
        const fs::path target = dir / ("file" + std::to_string(i));
        EXPECT_EQ(readAll(target), "kept") << cases[i].name;
        EXPECT_FALSE(fs::exists(target.string() + ".part")) << cases[i].name;
    }
    for (int s : fillers)
        ::close(s);
    ::close(hang);
}

TEST_F(HttpDownload, AReleasedTaskCallsNothingMore) {
    HttpDownloader downloader;
    Record r;
    const fs::path target = dir / "slow.bin";
    // Declared before the callbacks so that the progress lambda can refer to it. The lambda runs
    // only while the queue is drained, by which time the task has been assigned.
    HttpTask task;
    auto callbacks = callbacksFor(r);
    // Released from inside its own first progress report.
    callbacks.onProgress = [&](const HttpProgress& p) {
        r.progress.push_back(p);
        task.cancel();
    };
    task = downloader.download(server.url("/slow"), target.string(), std::move(callbacks));
    ASSERT_TRUE(drainUntil([&] { return !r.progress.empty(); }));
    // /slow sends a piece every 20 ms, so about 15 more could arrive in this time and would add
    // reports if the cancel had no effect.
    drainUntil([] { return false; }, 300ms);
    EXPECT_EQ(r.progress.size(), 1u);
    EXPECT_EQ(r.endings(), 0);
    // A cancelled task does not count as finished; that is for tasks that reached an ending.
    EXPECT_FALSE(task.finished());
    // The partial file may go a little later than the cancel itself, so its removal is waited for
    // and not checked at once.
    EXPECT_TRUE(drainUntil([&] { return !fs::exists(target.string() + ".part"); }, 2000ms));
    EXPECT_FALSE(fs::exists(target));
}

TEST_F(HttpDownload, AReleasedDownloaderCallsNothingMore) {
    auto downloader = std::make_unique<HttpDownloader>();
    Record slow, quick;
    const fs::path target = dir / "slow.bin";
    auto a = downloader->download(server.url("/slow"), target.string(), callbacksFor(slow));
    // Makes sure the download is under way before the downloader goes; otherwise there would be
    // nothing to interrupt.
    ASSERT_TRUE(drainUntil([&] { return !slow.progress.empty(); }));
    // A quick fetch whose ending is queued but not yet run when the downloader goes.
    auto b = downloader->fetchText(
        server.url("/hello"), [&](std::string) { ++quick.successes; }, [&](const HttpError&) { ++quick.errors; });
    // Sleeps without draining, so the fetch can complete while its callback stays in the queue.
    // The next line confirms that something is waiting there.
    std::this_thread::sleep_for(100ms);
    ASSERT_GT(engine::MainThreadQueue::pending(), 0u);
    const int quickBefore = quick.endings();
    const size_t progressBefore = slow.progress.size();
    // Destroys the downloader with one transfer running and callbacks queued. Draining afterwards
    // must reach neither record, even though the queue still gets processed.
    downloader.reset();
    drainUntil([] { return false; }, 300ms);
    EXPECT_EQ(slow.progress.size(), progressBefore);
    EXPECT_EQ(slow.endings(), 0);
    // Compared with the count taken before the release, so the queued ending must have been
    // dropped, not delivered late.
    EXPECT_EQ(quick.endings(), quickBefore);
    EXPECT_FALSE(fs::exists(target.string() + ".part"));
    EXPECT_FALSE(a.finished());
}

TEST_F(HttpDownload, TheDownloaderMayBeReleasedFromItsOwnCallback) {
    // The update check releases its downloader in the error callback of a failed step.
    auto downloader = std::make_unique<HttpDownloader>();
    Record failed, other;
    auto callbacks = callbacksFor(failed);
    callbacks.onError = [&](const HttpError& e) {
        ++failed.errors;
        failed.error = e;
        // Destroys the downloader while its own callback is still on the stack, so neither the
        // running callable nor the code that called it may depend on the downloader afterwards.
        downloader.reset();
    };
    auto a = downloader->download(server.url("/missing"), (dir / "a").string(), std::move(callbacks));
    // A second transfer that is still running when the first one fails; the release has to silence
    // it as well.
    auto b = downloader->download(server.url("/slow"), (dir / "b").string(), callbacksFor(other));
    ASSERT_TRUE(drainUntil([&] { return failed.endings() > 0; }));
    const size_t progressBefore = other.progress.size();
    // About ten pieces of /slow would fit in these 200 ms, so an unchanged progress count shows
    // that the other task was really stopped.
    drainUntil([] { return false; }, 200ms);
    EXPECT_FALSE(downloader);
    EXPECT_EQ(failed.errors, 1);
    EXPECT_EQ(failed.error.status, 404);
    EXPECT_EQ(other.endings(), 0);
    EXPECT_EQ(other.progress.size(), progressBefore);
}
