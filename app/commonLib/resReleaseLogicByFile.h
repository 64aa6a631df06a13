#pragma once
// Releasing what screens, scenes and battles loaded: the releaser ResRelease, which works on a
// table of resource records (ResConfig's form), and the release functions that screens and the
// battle resource managers call directly. Releasing something that is not loaded does nothing.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/config/ResFrameConfig.h"

namespace app {

class resReleaseLogicByFile {
public:
    // Takes the records of a screen's resource list: the file `modulePath` + ".json" under src/
    // (for example "app/views/loginview/resconfig"), read afresh on every call. Each key and record
    // goes to the log.
    void setResConfig(const std::string& modulePath);
    void setResListData(ResConfigTable table);
    // Called with no arguments after each releaseRes and LoadRes; stays until replaced.
    void setCallback(std::function<void()> callback);

    // For each record: an "ExportJson" record's animation file, then per base name the frames of
    // its sheet and its texture.
    void releaseRes();
    // Loads every animation file of the table's "ExportJson" records now.
    void LoadRes();

    const ResConfigTable& table() const { return table_; }
    bool isByModule() const { return byModule_; }

private:
    void finish();

    ResConfigTable table_;
    bool byModule_ = false;
    std::string modulePath_;
    std::function<void()> callback_;
};

resReleaseLogicByFile& ResRelease();
void resetResRelease();

// Releases one record as releaseRes does.
void releaseResRecord(const std::string& key, const ResRecord& record);

// For each key with a ResConfig row, releases the row; keys without one are skipped.
void release_res(std::string_view key);
void release_res(const std::vector<std::string>& keys);

// The animation file of a ResConfig key, then per base name its texture (with the row's suffix)
// and sheet frames. A key without a row is logged and nothing is released.
void release_skeletal_animation(const std::string& key);

// Every frame cut from the texture, when it is loaded, then the texture.
void release_textureAndplistByTexture(const std::string& texturePath);
// The frames of the image's sheet (analysisResPlistName), then the texture.
void release_textureAndplistByFileName(const std::string& imagePath);
// Each part only when given.
void release_textureAndplist(const std::optional<std::string>& texturePath, const std::optional<std::string>& sheet);

// The texture cache's description, to the log.
void dumpTextureCacheInfo();

} // namespace app
