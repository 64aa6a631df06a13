/*
 * Keeps the parsed animation files under their file keys and finds an armature's data by name
 * through a second map from armature name to key. Files are added at once or through a single
 * worker thread, which reads and parses and then posts the result to the main thread queue. The
 * manager's maps are touched on the frame loop alone; the worker shares just its job queue, under
 * a mutex. Every manager has its own generation number, carried by jobs and posted results, so a
 * result that arrives after the manager was destroyed or replaced is dropped.
 */
#include "engine/animation/ArmatureDataManager.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/base/Log.h"
#include "engine/core/MainThread.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {
constexpr const char* kTag = "animation";
constexpr std::string_view kExtension = ".json";

// Our files are "NAME.json"; the game may name them with the editor's extension.
std::string findAnimationFile(std::string_view file) {
    return findResourceFile(file, kExtension, {".ExportJson"});
}

ArmatureDataManager* g_manager = nullptr;
std::atomic<uint64_t> g_generations{0};

} // namespace

// One thread that reads and parses files in the order asked; results go to the frame loop.
// Files are read with plain streams from paths resolved on the frame loop, so the worker never
// touches the engine's singletons.
class ArmatureLoadWorker {
public:
    struct Job {
        uint64_t generation;
        std::string key, path;
    };
    ArmatureLoadWorker() : thread_([this] { run(); }) {}
    ~ArmatureLoadWorker() {
        {
            // The flag is set under the lock so that it cannot change between the worker's check
            // and its wait, which would lose the wake-up and hang the join.
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }
    void push(Job job) {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        wake_.notify_one();
    }

private:
    void run() {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
                // Stop goes before waiting jobs: those still queued are dropped, and a read
                // already under way is finished before the join returns.
                if (stop_)
                    return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            // Reading and parsing run without the lock, so push never makes the frame loop wait
            // for a file.
            std::optional<std::string> bytes = FileUtils::readWholeFile(job.path);
            ArmatureReadResult result;
            if (bytes)
                result = readArmatureData(*bytes);
            else
                result.error = "cannot be read";
            // Failures are posted like successes; otherwise the pending entry would stay and its
            // callbacks would never run.
            ArmatureDataManager::postCompletionFromWorker(job.generation, std::move(job.key), std::move(result));
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool stop_ = false;
    std::thread thread_; // last: starts once the rest is built
};

ArmatureDataManager* ArmatureDataManager::getInstance() {
    if (!g_manager)
        g_manager = new ArmatureDataManager();
    return g_manager;
}

ArmatureDataManager* ArmatureDataManager::peek() {
    return g_manager;
}

void ArmatureDataManager::destroyInstance() {
    ArmatureDataManager* m = g_manager;
    // Cleared before the delete, so peek already returns null while the destructor joins the
    // worker.
    g_manager = nullptr;
    delete m;
}

// The counter outlives the managers: the first gets 1, its successor 2, and results tagged 1 no
// longer match.
ArmatureDataManager::ArmatureDataManager() : generation_(++g_generations) {}
ArmatureDataManager::~ArmatureDataManager() = default; // joins the worker first thing

// Uses the same extensions as findAnimationFile, so the spellings that lead to one file also share
// one key.
std::string ArmatureDataManager::fileKey(std::string_view file) {
    return resourceKey(file, kExtension, {".ExportJson"});
}

bool ArmatureDataManager::isFileLoaded(const std::string& file) const {
    return files_.count(fileKey(file)) != 0;
}

std::shared_ptr<const ArmatureData> ArmatureDataManager::getArmatureData(std::string_view armatureName) const {
    auto it = armatureFile_.find(std::string(armatureName));
    if (it == armatureFile_.end())
        return nullptr;
    auto file = files_.find(it->second);
    return file == files_.end() ? nullptr : file->second;
}

void ArmatureDataManager::insert(const std::string& key, std::shared_ptr<const ArmatureData> data) {
    // The name must be read before `data` is moved away on the next line. Overwriting the entry
    // makes the file added last win a shared armature name.
    armatureFile_[data->name] = key;
    files_[key] = std::move(data);
}

bool ArmatureDataManager::addArmatureFileData(const std::string& file, std::string_view bytes) {
    std::string key = fileKey(file);
    if (files_.count(key))
        return true;
    auto data = parseArmatureData(bytes, file);
    if (!data)
        return false;
    insert(key, std::move(data));
    return true;
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& file) {
    std::string key = fileKey(file);
    // Checked before the search, so adding a loaded file again costs no disk access.
    if (files_.count(key))
        return true;
    std::string path = findAnimationFile(file);
    auto bytes = path.empty() ? std::nullopt : FileUtils::getInstance()->getDataFromFile(path);
    if (!bytes) {
        logError(kTag, file, ": ", path.empty() ? "not found along the search paths" : "cannot be read");
        return false;
    }
    return addArmatureFileData(file, *bytes);
}

void ArmatureDataManager::addArmatureFileInfoAsync(const std::string& file, LoadCallback done) {
    std::string key = fileKey(file);
    uint64_t generation = generation_;
    if (files_.count(key)) {
        // Still through the queue: a caller may rely on the callback coming later.
        MainThreadQueue::post([generation, file, done = std::move(done)] {
            ArmatureDataManager* m = peek();
            if (!m || m->generation_ != generation)
                return;
            // Asked again at delivery, because the file may have been removed since the request.
            if (done)
                done(m->isFileLoaded(file), file);
        });
        return;
    }
    // `fresh` is true when no load of this key is under way; then this call has to start one.
    auto [it, fresh] = pending_.try_emplace(key);
    it->second.callbacks.emplace_back(std::move(done), file);
    // A new request revives a load that removeArmatureFileInfo had cancelled, and the earlier
    // callers then get the data too.
    it->second.cancelled = false;
    if (!fresh)
        return; // joins the load under way

    std::string path = findAnimationFile(file);
    if (path.empty()) {
        ArmatureReadResult missing;
        missing.error = "not found along the search paths";
        // Called from the frame loop here. Going through the queue keeps the callback out of this
        // call and lets finishLoad clear the pending entry as usual.
        postCompletionFromWorker(generation, key, std::move(missing));
        return;
    }
    if (!worker_)
        worker_ = std::make_unique<ArmatureLoadWorker>();
    worker_->push({generation, key, path});
}

// Runs on the calling thread and touches no manager; the lookup and generation check wait until
// the queue runs the closure.
void ArmatureDataManager::postCompletionFromWorker(uint64_t generation, std::string key, ArmatureReadResult result) {
    MainThreadQueue::post([generation, key = std::move(key), result = std::move(result)]() mutable {
        ArmatureDataManager* m = peek();
        if (m && m->generation_ == generation)
            m->finishLoad(key, std::move(result));
    });
}

void ArmatureDataManager::finishLoad(const std::string& key, ArmatureReadResult result) {
    auto it = pending_.find(key);
    if (it == pending_.end())
        return;
    // Taken out of the map before the callbacks run, so one that requests the same file again
    // starts a new load instead of growing the list being walked.
    Pending pending = std::move(it->second);
    pending_.erase(it);
    if (!result.data) {
        // The first caller's spelling names the file in the log. The list is never empty, since a
        // pending entry is created together with its first callback.
        logError(kTag, pending.callbacks.front().second, ": ", result.error);
    } else if (!pending.cancelled && !files_.count(key)) {
        insert(key, std::move(result.data));
    }
    // A callback may add, remove or even destroy the manager; nothing after it touches `this`
    // unless the manager is still the one that started the load.
    uint64_t generation = generation_;
    for (auto& [done, file] : pending.callbacks) {
        ArmatureDataManager* m = peek();
        if (!m || m->generation_ != generation)
            return;
        // Looked up afresh for each caller: if the first callback removes the file, the second is
        // told false.
        if (done)
            done(m->files_.count(key) != 0, file);
    }
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& file) {
    std::string key = fileKey(file);
    // The entry is marked, not erased, so that the waiting callbacks still run and report false.
    if (auto p = pending_.find(key); p != pending_.end())
        p->second.cancelled = true;
    if (!files_.erase(key))
        return;
    // If A and B both define "hero" and B was added last, removing B erases hero -> B here, and
    // the loop below restores hero -> A. try_emplace leaves names that still have an entry alone.
    std::erase_if(armatureFile_, [&](const auto& entry) { return entry.second == key; });
    // An armature name that another loaded file also defines stays reachable through it.
    for (auto& [otherKey, data] : files_)
        armatureFile_.try_emplace(data->name, otherKey);
}

} // namespace engine
