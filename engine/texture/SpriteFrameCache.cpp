/*
 * Loads JSON sprite sheets into one table of frames looked up by name. A load by file name finds
 * the sheet's bytes and hands them to the data loader, which checks the whole sheet and takes its
 * texture from TextureCache before it changes the frame and sheet tables. The sheet table
 * remembers which frames a sheet added, so that removing it can tell its own frames from later
 * ones of the same name. Placeholders for unknown names live in a table of their own, which a
 * plain lookup and the frame count don't see. Nothing here takes a lock, so the calls belong on
 * one thread.
 */
#include "engine/texture/SpriteFrameCache.h"

#include "engine/base/JsonFields.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/texture/TextureCache.h"

namespace engine {

namespace {
constexpr std::string_view kTag = "texture";
SpriteFrameCache* g_frames = nullptr;
} // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    if (!g_frames)
        g_frames = new SpriteFrameCache;
    return g_frames;
}

void SpriteFrameCache::destroyInstance() {
    delete g_frames;
    g_frames = nullptr;
}

std::string SpriteFrameCache::sheetKey(std::string_view sheet) {
    return resourceKey(sheet, ".json", {".plist"});
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(std::string_view sheet) const {
    return sheets_.find(sheetKey(sheet)) != sheets_.end();
}

bool SpriteFrameCache::addSpriteFramesWithFile(std::string_view sheet) {
    std::string key = sheetKey(sheet);
    if (sheets_.count(key))
        return true;
    FileUtils* files = FileUtils::getInstance();
    // For "icon/heros.plist" this tries "icon/heros.json" first and the name as given only when
    // that isn't found.
    std::string path = files->fullPathForFilename(key + ".json");
    if (path.empty())
        path = files->fullPathForFilename(sheet);
    auto bytes = path.empty() ? std::nullopt : files->getDataFromFile(path);
    if (!bytes) {
        // Looked for again at every load (an update may bring it), but said once.
        if (missingSheets_.insert(key).second)
            logWarn(kTag, "sprite sheet '", sheet, "': not found (looked for '", key, ".json')");
        return false;
    }
    // Forgetting the key lets the sheet be logged again if it is removed and its file is later
    // gone.
    missingSheets_.erase(key);
    return addSpriteFramesWithData(sheet, *bytes);
}

bool SpriteFrameCache::addSpriteFramesWithData(std::string_view sheet, std::string_view bytes) {
    using namespace jsonfile;
    std::string key = sheetKey(sheet);
    // The bytes of a sheet already loaded are ignored even when they differ; it has to be removed
    // before new content can take its place.
    if (sheets_.count(key))
        return true;
    // Returns false so that a failed check can log its reason and leave in one statement.
    auto bad = [&](const std::string& why) {
        logWarn(kTag, "sprite sheet '", sheet, "': ", why, "; nothing added");
        return false;
    };
    std::string error;
    auto doc = parse(bytes, error);
    if (!doc)
        return bad(error);
    if (!doc->is_object())
        return bad("top level: expected an object");

    Problem problem;
    Place top;
    Fields fields(*doc, top, problem);
    std::string textureName;
    if (!fields.string("texture", textureName, true) || textureName.empty())
        return bad(problem.any() ? problem.text() : "texture: empty");
    const Json* frames = fields.find("frames");
    if (!frames || !frames->is_object())
        return bad("frames: expected an object of name: [x, y, width, height]");

    // Read every rectangle before touching the cache, so a bad entry adds nothing.
    Place framesPlace = top.child("frames");
    std::vector<std::pair<std::string, Rect>> rects;
    rects.reserve(frames->size());
    Fields frameFields(*frames, framesPlace, problem);
    for (auto it = frames->begin(); it != frames->end(); ++it) {
        Rect r;
        if (it.key().empty())
            return bad("frames: a frame without a name");
        if (!frameFields.rect(it.key(), r))
            return bad(problem.text());
        rects.emplace_back(it.key(), r);
    }

    // The texture sits beside the sheet.
    size_t slash = key.rfind('/');
    // Key "icon/heros" with texture "heros.png" gives "icon/heros.png"; a key without a slash
    // leaves the texture name as it is.
    std::string texturePath = (slash == std::string::npos ? std::string() : key.substr(0, slash + 1)) + textureName;
    TexturePtr texture = TextureCache::getInstance()->addImage(texturePath);
    // A placeholder has its own fixed size of 64 x 64, which says nothing about the real image.
    // Checked against it, a frame at x 100 would make the whole sheet fail just because its image
    // is missing.
    if (!texture->isPlaceholder()) {
        Rect bounds(0, 0, float(texture->getPixelsWide()), float(texture->getPixelsHigh()));
        // Touching the edge is allowed: in a texture 256 wide, a frame at x 200 may be 56 wide
        // (ending at 256) but not 57.
        for (auto& [name, r] : rects)
            if (r.getMinX() < 0 || r.getMinY() < 0 || r.getMaxX() > bounds.getMaxX() || r.getMaxY() > bounds.getMaxY())
                return bad(framesPlace.child(name).str() + ": outside the " + std::to_string(texture->getPixelsWide()) +
                           "x" + std::to_string(texture->getPixelsHigh()) + " texture '" + texturePath + "'");
    }

    placeholders_.clear(); // names missing so far may be in this sheet
    // This creates the entry even for a sheet without frames, so that it counts as loaded.
    auto& added = sheets_[key];
    for (auto& [name, r] : rects) {
        auto frame = SpriteFrame::create(name, texture, r);
        // The last sheet to bring a name wins the lookup. The frame it replaces lives on in the
        // earlier sheet's list and in whatever shows it.
        frames_[name] = frame;
        added.push_back(std::move(frame));
    }
    return true;
}

SpriteFramePtr SpriteFrameCache::getSpriteFrameOrPlaceholder(std::string_view name) {
    // Real frames come first, so one added through addSpriteFrame(), which leaves the placeholders
    // alone, still takes over from a placeholder of that name.
    if (auto f = getSpriteFrameByName(name))
        return f;
    auto it = placeholders_.find(name);
    if (it != placeholders_.end())
        return it->second;
    logWarn(kTag, "sprite frame '", name, "' is in no loaded sheet; showing a placeholder");
    // Made directly and not through TextureCache, so an unknown frame name takes no entry among
    // the cached files.
    auto texture = Texture2D::createPlaceholder(std::string(name), Texture2D::getDefaultAlphaPixelFormat());
    auto frame = SpriteFrame::create(std::string(name), texture,
                                     Rect(0, 0, float(texture->getPixelsWide()), float(texture->getPixelsHigh())));
    placeholders_.emplace(std::string(name), frame);
    return frame;
}

// The frame is found under `name`, whatever its own getName() says, and belongs to no sheet:
// removing a sheet leaves it in place. A null frame is ignored and doesn't clear the name.
void SpriteFrameCache::addSpriteFrame(SpriteFramePtr frame, const std::string& name) {
    if (frame)
        frames_[name] = std::move(frame);
}

SpriteFramePtr SpriteFrameCache::getSpriteFrameByName(std::string_view name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second;
}

void SpriteFrameCache::removeSpriteFramesFromFile(std::string_view sheet) {
    auto it = sheets_.find(sheetKey(sheet));
    if (it == sheets_.end())
        return;
    for (auto& frame : it->second) {
        auto f = frames_.find(frame->getName());
        // Compares the frame itself, not just its name. If sheets A and B both bring "x" and B
        // came later, the table holds B's frame, and removing A must not take it away.
        if (f != frames_.end() && f->second == frame)
            frames_.erase(f);
    }
    sheets_.erase(it);
}

void SpriteFrameCache::removeSpriteFramesFromTexture(const Texture2D* texture) {
    if (!texture)
        return;
    std::erase_if(frames_, [&](const auto& kv) { return kv.second->getTexture().get() == texture; });
    for (auto it = sheets_.begin(); it != sheets_.end();) {
        std::erase_if(it->second, [&](const SpriteFramePtr& f) { return f->getTexture().get() == texture; });
        // A sheet left without frames is dropped altogether, so it no longer counts as loaded and
        // the next add reads it again.
        it = it->second.empty() ? sheets_.erase(it) : std::next(it);
    }
}

// The sheet that brought the frame stays loaded and keeps it in its list, so adding that sheet
// again doesn't bring the name back.
void SpriteFrameCache::removeSpriteFrameByName(std::string_view name) {
    auto it = frames_.find(name);
    if (it != frames_.end())
        frames_.erase(it);
}

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    sheets_.clear();
    placeholders_.clear();
    missingSheets_.clear();
}

} // namespace engine
