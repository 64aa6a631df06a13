#pragma once
// Named rectangles of a texture (sprite frames), added a sheet at a time. Sheets are our JSON
// format (engine/texture/FORMAT.md). The game names a sheet after the editor's files
// ("icon/heros.plist"); the cache reads "icon/heros.json" for it and knows the sheet under the
// name without its extension, so either spelling finds and removes the same sheet.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/texture/Texture2D.h"

namespace engine {

class SpriteFrame {
public:
    SpriteFrame(std::string name, TexturePtr texture, Rect rect)
        : name_(std::move(name)), texture_(std::move(texture)), rect_(rect) {}
    static std::shared_ptr<SpriteFrame> create(std::string name, TexturePtr texture, Rect rect) {
        return std::make_shared<SpriteFrame>(std::move(name), std::move(texture), rect);
    }
    const std::string& getName() const { return name_; }
    const TexturePtr& getTexture() const { return texture_; }
    // In texture pixels, origin at the top-left corner of the image.
    const Rect& getRect() const { return rect_; }
    Size getOriginalSize() const { return rect_.size; }

private:
    std::string name_;
    TexturePtr texture_;
    Rect rect_;
};
using SpriteFramePtr = std::shared_ptr<SpriteFrame>;

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    static void destroyInstance();

    // Reads the sheet through the search paths and adds its frames (their texture through the
    // texture cache). A sheet already loaded is not read again. A missing or malformed sheet adds
    // nothing and logs one line (a missing one only at its first load, as every missing file);
    // returns whether the sheet is loaded afterwards.
    bool addSpriteFramesWithFile(std::string_view sheet);
    // The same from the sheet's bytes; `sheet` names it in the cache and in log lines.
    bool addSpriteFramesWithData(std::string_view sheet, std::string_view bytes);
    bool isSpriteFramesWithFileLoaded(std::string_view sheet) const;

    void addSpriteFrame(SpriteFramePtr frame, const std::string& name);
    SpriteFramePtr getSpriteFrameByName(std::string_view name) const;
    // The frame, or for an unknown name a placeholder frame (logged once per name until a sheet
    // is added), so that a widget always has something to show.
    SpriteFramePtr getSpriteFrameOrPlaceholder(std::string_view name);

    // Removing frames leaves nodes that already show them unchanged (they hold the frame).
    void removeSpriteFramesFromFile(std::string_view sheet);
    void removeSpriteFramesFromTexture(const Texture2D* texture);
    void removeSpriteFrameByName(std::string_view name);
    void removeSpriteFrames();

    size_t getSpriteFrameCount() const { return frames_.size(); }

    // The key a sheet is known by: the name without ".json" or ".plist".
    static std::string sheetKey(std::string_view sheet);

private:
    SpriteFrameCache() = default;
    struct Hash : std::hash<std::string_view> {
        using is_transparent = void;
    };
    std::unordered_map<std::string, SpriteFramePtr, Hash, std::equal_to<>> frames_;
    // Sheet key -> the frames it added (a later sheet may have replaced some of them by name).
    std::unordered_map<std::string, std::vector<SpriteFramePtr>, Hash, std::equal_to<>> sheets_;
    std::unordered_map<std::string, SpriteFramePtr, Hash, std::equal_to<>> placeholders_;
    // Keys of sheets already logged as missing.
    std::unordered_set<std::string, Hash, std::equal_to<>> missingSheets_;
};

} // namespace engine
