/*
 * Removes textures, sprite sheet frames and skeletal animations from the engine's caches. The
 * releaser walks a table of records, taken from a file or handed in, and ends each run in
 * finish(), which may drop the table and then calls back. The free functions work from ResConfig
 * rows or from plain paths and need no table. Both ways end in the same three small remove
 * helpers.
 */
#include "app/commonLib/resReleaseLogicByFile.h"

#include "app/commonLib/GlobalEvent.h"
#include "app/commonLib/resLoadLogic.h"
#include "engine/animation/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/texture/SpriteFrameCache.h"
#include "engine/texture/TextureCache.h"

namespace app {

namespace {

constexpr const char* kTag = "res";

void removeTexture(const std::string& path) {
    GLOBAL_TEXTURE_CACHE()->removeTextureForKey(path);
}
void removeSheet(const std::string& sheet) {
    GLOBAL_SPRITE_FRAMES_CACHE()->removeSpriteFramesFromFile(sheet);
}
void removeAnimation(const std::string& file) {
    GLOBAL_ARMATURE_MANAGER()->removeArmatureFileInfo(file);
}

// Names are joined for the log: a and b become "[a, b]", and an animation name follows when there
// is one.
std::string describe(const ResRecord& r) {
    std::string names;
    for (const auto& n : r.res)
        names += (names.empty() ? "" : ", ") + n;
    return r.restype + " " + r.respath + " [" + names + "]" + (r.animation_name.empty() ? "" : " " + r.animation_name);
}

} // namespace

void releaseResRecord(const std::string& key, const ResRecord& record) {
    // The record's key is itself the animation file's path, so it is passed on as it stands.
    if (record.restype == RESTYPE_EXPORTJSON)
        removeAnimation(key);
    const auto sheets = record.sheets();
    const auto textures = record.textures();
    // One index walks both lists, so sheets() must give at least as many names as textures(), in
    // the same order.
    for (size_t i = 0; i < textures.size(); ++i) {
        removeSheet(sheets[i]);
        removeTexture(textures[i]);
    }
}

// ---------------------------------------------------------------- the releaser

void resReleaseLogicByFile::setResConfig(const std::string& modulePath) {
    table_ = loadResRecordFile(modulePath + ".json");
    byModule_ = true;
    modulePath_ = modulePath;
    for (const auto& [key, record] : table_)
        engine::logDebug(kTag, modulePath, ": ", key, " = ", describe(record));
}

// Marks the table as handed in, so finish() keeps it and further runs work on the same records.
void resReleaseLogicByFile::setResListData(ResConfigTable table) {
    table_ = std::move(table);
    byModule_ = false;
    modulePath_.clear();
}

void resReleaseLogicByFile::setCallback(std::function<void()> callback) {
    callback_ = std::move(callback);
}

// After setResConfig the table serves a single run: a second releaseRes without a new setResConfig
// finds it empty, releases nothing and still calls back.
void resReleaseLogicByFile::releaseRes() {
    for (const auto& [key, record] : table_)
        releaseResRecord(key, record);
    finish();
}

// Loads animation files alone; records of other types are passed over. It also ends in finish(),
// so a table read from a file must be set again before releaseRes.
void resReleaseLogicByFile::LoadRes() {
    for (const auto& [key, record] : table_)
        if (record.restype == RESTYPE_EXPORTJSON)
            GLOBAL_ARMATURE_MANAGER()->addArmatureFileInfo(key);
    finish();
}

void resReleaseLogicByFile::finish() {
    // A list read from a file is dropped, so that the next setResConfig reads the file again.
    if (byModule_)
        setResListData({});
    // The table is dropped before this call, so a list that the callback sets is not lost.
    if (callback_)
        callback_();
}

resReleaseLogicByFile& ResRelease() {
    static resReleaseLogicByFile releaser;
    return releaser;
}

// Clears the callback along with the table.
void resetResRelease() {
    ResRelease() = resReleaseLogicByFile();
}

// ---------------------------------------------------------------- release functions

void release_res(std::string_view key) {
    if (const ResRecord* row = findResConfig(key))
        releaseResRecord(std::string(key), *row);
}

void release_res(const std::vector<std::string>& keys) {
    for (const auto& key : keys)
        release_res(key);
}

void release_skeletal_animation(const std::string& key) {
    const ResRecord* row = findResConfig(key);
    // Unlike release_res, which skips an unknown key silently, this leaves a warning in the log.
    if (!row) {
        engine::logWarn(kTag, "release_skeletal_animation: no resource row for ", key);
        return;
    }
    removeAnimation(key);
    const auto sheets = row->sheets();
    const auto textures = row->textures();
    // As in releaseResRecord, the two lists are walked in step, here with the texture going before
    // its frames.
    for (size_t i = 0; i < textures.size(); ++i) {
        removeTexture(textures[i]);
        removeSheet(sheets[i]);
    }
}

void release_textureAndplistByTexture(const std::string& texturePath) {
    // The frames are found through the texture object, so it must be fetched from the cache before
    // it is removed there. When it is not loaded, the frames are left alone.
    if (auto texture = GLOBAL_TEXTURE_CACHE()->getTextureForKey(texturePath))
        GLOBAL_SPRITE_FRAMES_CACHE()->removeSpriteFramesFromTexture(texture.get());
    removeTexture(texturePath);
}

void release_textureAndplistByFileName(const std::string& imagePath) {
    // Goes by the sheet's name, so the frames are removed whether or not the texture is still
    // cached.
    removeSheet(analysisResPlistName(imagePath));
    removeTexture(imagePath);
}

void release_textureAndplist(const std::optional<std::string>& texturePath, const std::optional<std::string>& sheet) {
    if (texturePath)
        removeTexture(*texturePath);
    if (sheet)
        removeSheet(*sheet);
}

void dumpTextureCacheInfo() {
    engine::logInfo(kTag, GLOBAL_TEXTURE_CACHE()->getCachedTextureInfo());
}

} // namespace app
