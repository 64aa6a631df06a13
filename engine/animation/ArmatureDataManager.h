#pragma once
// The animation data of every loaded file, shared by all armatures made from it. A file is
// added now or in the background and removed by name; an armature made earlier keeps its data
// after the file is removed.
//
// Files are known by their name without extension: "herores/zj/f_zj_e", "….json" and
// "….ExportJson" are one file, read from "herores/zj/f_zj_e.json" (see FORMAT.md).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/animation/ArmatureData.h"

namespace engine {

class ArmatureLoadWorker;

class ArmatureDataManager {
public:
    static ArmatureDataManager* getInstance();
    static ArmatureDataManager* peek();
    // Drops every file and every pending background load: their callbacks never run.
    static void destroyInstance();

    // Loads the file now. True when its data are there afterwards; adding a loaded file again
    // does nothing. A missing or malformed file logs one line and adds nothing.
    bool addArmatureFileInfo(const std::string& file);
    // `loaded` tells whether the file's data are there when the callback runs.
    using LoadCallback = std::function<void(bool loaded, const std::string& file)>;
    // Reads and parses the file on a worker thread. `done` runs exactly once, on the frame loop
    // (never inside this call), on success and on failure alike. Requests for a file already
    // being loaded share that load. A file removed before its load completes stays removed
    // (its callbacks report false) unless it is added again meanwhile.
    void addArmatureFileInfoAsync(const std::string& file, LoadCallback done);
    // Adds a file's content from memory, as if read from `file` (generated placeholders, tests).
    bool addArmatureFileData(const std::string& file, std::string_view bytes);
    void removeArmatureFileInfo(const std::string& file);

    bool isFileLoaded(const std::string& file) const;
    // The data of an armature of any loaded file; when two files name the same armature, the
    // one added last.
    std::shared_ptr<const ArmatureData> getArmatureData(std::string_view armatureName) const;
    size_t getFileCount() const { return files_.size(); }
    size_t getPendingLoadCount() const { return pending_.size(); }

    // True the first time it sees `what`: for problems that should be logged once, not every frame.
    bool firstTime(const std::string& what) { return logged_.insert(what).second; }

    static std::string fileKey(std::string_view file);

private:
    ArmatureDataManager();
    ~ArmatureDataManager();
    struct Pending {
        std::vector<std::pair<LoadCallback, std::string>> callbacks; // with the name each caller used
        bool cancelled = false;
    };
    void insert(const std::string& key, std::shared_ptr<const ArmatureData> data);
    void finishLoad(const std::string& key, ArmatureReadResult result);
    friend class ArmatureLoadWorker;
    static void postCompletionFromWorker(uint64_t generation, std::string key, ArmatureReadResult result);

    uint64_t generation_;
    std::unordered_map<std::string, std::shared_ptr<const ArmatureData>> files_; // by file key
    std::unordered_map<std::string, std::string> armatureFile_;                  // armature name -> file key
    std::unordered_map<std::string, Pending> pending_;
    std::unordered_set<std::string> logged_;
    std::unique_ptr<ArmatureLoadWorker> worker_;
};

} // namespace engine
