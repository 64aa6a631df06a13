/*
 * Sets up frames on an SDL renderer, bound either to a window or to a memory surface, and reads
 * them back as PNG screenshots. beginFrame fixes the size and the world-to-pixel mapping and
 * empties the per-frame caches; clipping, device textures and rendered text then serve the drawing
 * until endFrame adds the fade and writes due screenshots. Device textures and the painter belong
 * to the current SDL renderer, so replacing it discards them and they are made again on demand.
 * When there is no renderer, the frame and clipping calls do nothing.
 */
#include "engine/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/clipping/ClippingNode.h"
#include "engine/core/Director.h"
#include "engine/render/SdlWindow.h"
#include "engine/texture/Texture2D.h"
#include "engine/ui/Widget.h"

namespace engine {

namespace {
constexpr const char* kTag = "render";
// A threshold for starting to trim, not a hard cap: texts used recently stay even when there are
// more than this.
constexpr size_t kTextCacheSoftLimit = 1024;
// Counted in frames, not seconds, as is the purge interval below.
constexpr uint64_t kTextIdleFrames = 90;
constexpr uint64_t kTexturePurgeEvery = 120;
} // namespace

// Rows are packed without padding, four bytes to a pixel: with width 10, pixel (3, 2) starts at
// byte (2 * 10 + 3) * 4 = 92. Coordinates outside the image give transparent black, so callers may
// probe past the edges.
Color4B FrameImage::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height)
        return {0, 0, 0, 0};
    const uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

SdlRenderer::SdlRenderer(std::shared_ptr<FontLibrary> fonts) : fonts_(std::move(fonts)) {}

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(int width, int height, std::shared_ptr<FontLibrary> fonts,
                                                          std::string* error) {
    std::unique_ptr<SdlRenderer> r(new SdlRenderer(std::move(fonts)));
    if (!r->resizeOffscreen(width, height)) {
        if (error)
            *error = SDL_GetError();
        return nullptr;
    }
    return r;
}

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(std::shared_ptr<SdlWindow> window,
                                                          std::shared_ptr<FontLibrary> fonts, std::string* error) {
    if (!window) {
        if (error)
            *error = "no window";
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> r(new SdlRenderer(std::move(fonts)));
    // Held for the renderer's whole life: members are released after the destructor body has run,
    // so the window is still there when its SDL renderer is destroyed.
    r->window_ = std::move(window);
    SDL_Renderer* sdl = nullptr;
    // The offscreen driver has nothing to accelerate with; a display gets the GPU when it can.
    if (!r->window_->isOffscreen())
        sdl = SDL_CreateRenderer(r->window_->handle(), -1, SDL_RENDERER_ACCELERATED);
    // Reached for an offscreen window and also when the accelerated renderer could not be made.
    if (!sdl)
        sdl = SDL_CreateRenderer(r->window_->handle(), -1, SDL_RENDERER_SOFTWARE);
    if (!r->attach(sdl, error))
        return nullptr;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(sdl, &info) == 0)
        logInfo(kTag, "drawing with SDL's ", info.name, " renderer");
    return r;
}

// Takes ownership of the renderer and records its output size. A null argument means that creating
// it failed just before, so SDL's last error is still the reason to report.
bool SdlRenderer::attach(SDL_Renderer* renderer, std::string* error) {
    if (!renderer) {
        if (error)
            *error = SDL_GetError();
        return false;
    }
    sdl_ = renderer;
    painter_ = std::make_unique<Painter>(sdl_);
    SDL_GetRendererOutputSize(sdl_, &width_, &height_);
    return true;
}

// The surface goes last, because the software renderer draws into it and must not outlive it.
SdlRenderer::~SdlRenderer() {
    dropDeviceObjects();
    if (surface_)
        SDL_FreeSurface(surface_);
}

// Destroys textures before the renderer that made them; destroying the renderer first would leave
// these pointers dangling. Both caches are emptied as well, so no entry can hand out a texture of
// the old renderer. Calling it again, or before attach, is harmless.
void SdlRenderer::dropDeviceObjects() {
    for (auto& [key, e] : textures_)
        if (e.texture)
            SDL_DestroyTexture(e.texture);
    textures_.clear();
    for (auto& [key, t] : texts_)
        if (t.texture)
            SDL_DestroyTexture(t.texture);
    texts_.clear();
    painter_.reset();
    if (sdl_)
        SDL_DestroyRenderer(sdl_);
    sdl_ = nullptr;
}

// Builds the new surface and renderer completely before touching the old pair, so a failure leaves
// the previous image and its caches usable. On success all cached textures are gone and the next
// use uploads them again.
bool SdlRenderer::resizeOffscreen(int width, int height) {
    if (width <= 0 || height <= 0)
        return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return false;
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    if (!sdl) {
        SDL_FreeSurface(surface);
        return false;
    }
    // Textures belong to a renderer: the old ones go with the old renderer.
    dropDeviceObjects();
    if (surface_)
        SDL_FreeSurface(surface_);
    surface_ = surface;
    return attach(sdl, nullptr);
}

// ---------------------------------------------------------------- frames

void SdlRenderer::beginFrame() {
    // Advanced before the trimming below, which measures the age of a text against this number.
    ++frame_;
    drawn_ = 0;
    Director* d = Director::peek();
    if (surface_ && d) {
        // The off-screen image follows the Director's frame size, rounded to whole pixels: 799.6
        // becomes 800. Without a Director it keeps the size it has.
        Size frame = d->getFrameSize();
        int w = int(std::lround(frame.width)), h = int(std::lround(frame.height));
        if ((w != width_ || h != height_) && !resizeOffscreen(w, h))
            logError(kTag, "cannot resize the off-screen image to ", w, " x ", h, ": ", SDL_GetError());
    } else if (sdl_) {
        SDL_GetRendererOutputSize(sdl_, &width_, &height_);
    }
    if (!sdl_)
        return;
    // World (design units, y up) to pixels (y down), by the Director's fixed-width mapping.
    float s = d ? d->getContentScale() : 1;
    Vec2 origin = d ? d->getVisibleOrigin() : Vec2{};
    // The negative scale turns y over and the last term moves it back into view. With s = 2, a
    // height of 100 and origin (0, 0), world (10, 10) lands on pixel (20, 80); the visible origin
    // itself lands on the bottom left corner, (0, height).
    worldToPixel_ = {s, 0, 0, -s, -origin.x * s, float(height_) + origin.y * s};

    // The SDL calls below change renderer state directly, so the painter must not rely on what it
    // remembers having set.
    painter_->forgetState();
    painter_->resetCount();
    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    SDL_RenderClear(sdl_);
    // Keyed by node address and holding positions of the last frame: nodes may have moved or been
    // freed since.
    childClips_.clear();
    stencils_.clear();
    shownRoot_ = nullptr;
    trimTextCache();
    if (frame_ % kTexturePurgeEvery == 0)
        std::erase_if(textures_, [](auto& kv) {
            // The cache holds its owners weakly and so never keeps a Texture2D alive. The device
            // copy of a freed one stays until this pass, or until textureFor meets a new texture
            // at the same address.
            if (!kv.second.owner.expired())
                return false;
            if (kv.second.texture)
                SDL_DestroyTexture(kv.second.texture);
            return true;
        });
}

// The order matters: scene shots are taken before the fade is painted and so show the scene
// undimmed, while the timed screenshot comes after it and shows what the viewer sees.
void SdlRenderer::endFrame() {
    if (!sdl_)
        return;
    // Reported once per renderer, so a scene that does this every frame doesn't flood the log.
    if (size_t open = painter_->abandonRegions(); open > 0 && !warnedUnbalanced_) {
        warnedUnbalanced_ = true;
        logError(kTag, open, " clipping region(s) left open at the end of a frame; their content is dropped");
    }
    stencils_.clear();
    Director* d = Director::peek();
    if (!sceneShotDir_.empty() && d)
        takeSceneShot();

    float darkness = d ? d->getFadeDarkness() : 0;
    if (darkness > 0) {
        PaintQuad veil;
        const float w = float(width_), h = float(height_);
        const SDL_FPoint corners[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
        for (int i = 0; i < 4; ++i) {
            veil.corner[i].position = corners[i];
            // Darkness is clamped before it becomes an alpha: 0.5 gives 127.5, rounded to 128, and
            // anything above 1 gives 255.
            veil.corner[i].color = {0, 0, 0, uint8_t(std::lround(std::clamp(darkness, 0.0f, 1.0f) * 255))};
        }
        painter_->paint(veil);
    }
    // The tiny tolerance lets a clock that falls short of the wanted time by rounding alone still
    // count. The flag is set before saving, so a failed write is not tried again on each later
    // frame.
    if (shotWanted_ && !shotWritten_ && d && d->getTime() >= shotAt_ - 1e-9) {
        shotWritten_ = true;
        if (savePng(shotFile_))
            logInfo(kTag, "screenshot at ", d->getTime(), " s written to ", shotFile_);
    }
    // Only a window needs presenting; the off-screen image is read from the renderer directly.
    if (window_)
        SDL_RenderPresent(sdl_);
}

// Writes at most one picture for each newly shown scene. A settled scene waits out the delay,
// counted from the first frame on which it was seen outside a transition.
void SdlRenderer::takeSceneShot() {
    Director* d = Director::peek();
    const Node* shown = shownRoot_;
    if (!shown)
        return;
    // Compared through weak pointers: a destroyed scene locks to null, so a new scene at the same
    // address is not mistaken for it.
    auto last = lastShotScene_.lock();
    if (last.get() == shown)
        return;
    if (!d->isInTransition()) {
        // Settled: give what the scene opens with (popups grow and fade in) a moment to show.
        if (settling_.lock().get() != shown) {
            settling_ = shown->weak_from_this();
            settledAt_ = d->getTime();
        }
        if (d->getTime() < settledAt_ + kSceneShotDelay - 1e-9)
            return;
    } else if (shown != d->getRunningScene()) {
        return; // the incoming scene, not settled yet
    }           // else: leaving before it had its moment; this is its last frame without the fade
    // Marked as done before the write, so a failure is not repeated every frame. The number
    // advances only on success, so the next scene then takes it.
    lastShotScene_ = shown->weak_from_this();
    char index[8];
    std::snprintf(index, sizeof index, "%02zu", sceneShots_.size() + 1);
    // Separators and spaces are replaced to keep the name a single path component: a first scene
    // called "Main Menu" becomes "01-Main_Menu.png".
    std::string name = shown->getName().empty() ? "scene" : shown->getName();
    for (char& ch : name)
        if (ch == '/' || ch == '\\' || ch == ' ')
            ch = '_';
    std::string path = sceneShotDir_ + "/" + index + "-" + name + ".png";
    if (savePng(path)) {
        sceneShots_.push_back(path);
        logInfo(kTag, "scene ", shown->getName(), " at ", d->getTime(), " s written to ", path);
    }
}

// ---------------------------------------------------------------- screenshots

FrameImage SdlRenderer::capture() const {
    FrameImage img;
    if (!sdl_ || width_ <= 0 || height_ <= 0)
        return img;
    img.width = width_;
    img.height = height_;
    img.rgba.resize(size_t(width_) * size_t(height_) * 4);
    // The clip limits reading as well on some renderers: read the whole frame.
    SDL_Rect all{0, 0, width_, height_};
    SDL_RenderSetClipRect(sdl_, nullptr);
    painter_->forgetState();
    if (SDL_RenderReadPixels(sdl_, &all, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), width_ * 4) != 0) {
        logError(kTag, "cannot read the frame back: ", SDL_GetError());
        img = {};
    }
    return img;
}

bool SdlRenderer::savePng(const std::string& path) const {
    FrameImage img = capture();
    if (img.rgba.empty())
        return false;
    std::error_code ec;
    // A directory that can't be made is not reported here; the save below then fails and logs.
    auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty())
        std::filesystem::create_directories(parent, ec);
    // The surface borrows the image's pixels without copying them, so img has to outlive it.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(img.rgba.data(), img.width, img.height, 32, img.width * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    bool ok = s && IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok)
        logError(kTag, "cannot write the screenshot ", path, ": ", s ? IMG_GetError() : SDL_GetError());
    if (s)
        SDL_FreeSurface(s);
    return ok;
}

// An empty file name cancels the request. Each call re-arms the shot, even after an earlier one
// was written.
void SdlRenderer::setScreenshotAt(std::string file, double seconds) {
    shotFile_ = std::move(file);
    shotAt_ = seconds;
    shotWanted_ = !shotFile_.empty();
    shotWritten_ = false;
}

void SdlRenderer::setSceneScreenshotDir(std::string dir) {
    sceneShotDir_ = std::move(dir);
    // "shots//" becomes "shots", but a lone "/" is kept. Clearing the list restarts the numbering
    // at 01, and forgetting the last scene lets the current one be shot again.
    while (sceneShotDir_.size() > 1 && sceneShotDir_.back() == '/')
        sceneShotDir_.pop_back();
    sceneShots_.clear();
    lastShotScene_.reset();
}

// ---------------------------------------------------------------- clipping

SDL_Rect SdlRenderer::pixelRect(const Rect& worldRect) const {
    // Rounds outwards, so partly covered pixels stay inside: a span from 10.2 to 19.5 becomes 10
    // to 20, ten pixels wide. The size never goes below zero.
    Rect p = worldToPixel_.applyRect(worldRect);
    int x0 = int(std::floor(p.getMinX())), y0 = int(std::floor(p.getMinY()));
    int x1 = int(std::ceil(p.getMaxX())), y1 = int(std::ceil(p.getMaxY()));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void SdlRenderer::beginClipping(const Node& clipper, const AffineTransform& nodeToWorld) {
    (void)nodeToWorld; // the stencil knows its own way to the world
    if (!sdl_)
        return;
    std::vector<SDL_Rect> pieces;
    bool inverted = false;
    if (auto* clip = dynamic_cast<const ClippingNode*>(&clipper)) {
        for (const Rect& r : clip->getStencilWorldRects())
            pieces.push_back(pixelRect(r));
        inverted = clip->isInverted();
    } else {
        inverted = true; // an unknown clipper hides nothing
    }
    // The region is worked out on entry and kept on a stack until the matching endClipping, which
    // takes the top one; nested clippers therefore close innermost first.
    stencils_.push_back(stencilRegion(pieces, {0, 0, width_, height_}, inverted));
    painter_->beginRegion();
}

void SdlRenderer::endClipping() {
    if (!sdl_ || stencils_.empty())
        return;
    std::vector<SDL_Rect> region = std::move(stencils_.back());
    stencils_.pop_back();
    painter_->endRegion(region);
}

// The flag tells whether any clip applies; the rectangle means something only when it is true. The
// result combines the clips of the whole ancestor chain and is kept for the frame, so siblings
// share one computation.
const std::pair<bool, SDL_Rect>& SdlRenderer::clipForChildrenOf(const Node* parent) {
    static const std::pair<bool, SDL_Rect> none{false, {}};
    if (!parent)
        return none;
    if (auto it = childClips_.find(parent); it != childClips_.end())
        return it->second;
    std::pair<bool, SDL_Rect> clip = clipForChildrenOf(parent->getParent());
    if (kindOf(*parent).widget && static_cast<const ui::Widget*>(parent)->clipsChildren()) {
        SDL_Rect own = pixelRect(parent->getWorldBoundingBox());
        if (clip.first) {
            SDL_Rect both;
            // An empty overlap keeps the flag true with an empty rectangle: the children are
            // clipped away entirely, which differs from having no clip. Otherwise only the common
            // part remains, so 0 to 100 with 80 to 130 leaves 80 to 100.
            if (!SDL_IntersectRect(&clip.second, &own, &both))
                both = {0, 0, 0, 0};
            clip.second = both;
        } else {
            clip = {true, own};
        }
    }
    return childClips_.emplace(parent, clip).first->second;
}

// ---------------------------------------------------------------- device textures

SDL_Texture* SdlRenderer::textureFor(const std::shared_ptr<Texture2D>& texture) {
    if (!texture || texture->isPlaceholder() || texture->getData().empty() || !sdl_)
        return nullptr;
    // The address is only the key; the weak owner proves that the entry belongs to this very
    // texture and not to an earlier one at the same place.
    TextureEntry& e = textures_[texture.get()];
    if (e.owner.lock() == texture)
        return e.texture; // null when it could not be made: no retry every frame
    if (e.texture)
        SDL_DestroyTexture(e.texture); // a new texture where a freed one lived
    e = {};
    // Set before the checks that can fail, so that a failure is remembered as a null texture.
    e.owner = texture;
    int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
    // Guards the reads below against a buffer shorter than its stated size: 3 x 2 pixels in
    // RGBA8888 need 24 bytes.
    if (w <= 0 || h <= 0 ||
        texture->getData().size() < size_t(w) * size_t(h) * size_t(bytesPerPixel(texture->getPixelFormat())))
        return nullptr;
    std::vector<uint8_t> converted;
    const uint8_t* pixels = texture->getData().data();
    if (texture->getPixelFormat() != PixelFormat::RGBA8888) {
        converted.resize(size_t(w) * size_t(h) * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Color4B c = texture->pixelAt(x, y);
                uint8_t* p = &converted[(size_t(y) * size_t(w) + size_t(x)) * 4];
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
            }
        pixels = converted.data();
    }
    // In the frame's own pixel format, so that drawing it converts nothing.
    std::vector<uint8_t> argb(size_t(w) * size_t(h) * 4);
    SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, pixels, w * 4, SDL_PIXELFORMAT_ARGB8888, argb.data(), w * 4);
    e.texture = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!e.texture) {
        logError(kTag, "cannot make a device texture for ", texture->getPath(), ": ", SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(e.texture, nullptr, argb.data(), w * 4);
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    return e.texture;
}

// Returns null when the text could not be rendered. The result is meant for the current frame: a
// later beginFrame may trim the entry or replace the renderer.
const SdlRenderer::TextTexture* SdlRenderer::textTexture(const std::string& fontFile, int pixelSize, int outline,
                                                         const std::string& text) {
    // The zero bytes keep the fields apart: without them, size 1 with outline 12 and size 11 with
    // outline 2 would both read "112".
    std::string key;
    key.reserve(fontFile.size() + text.size() + 16);
    key.append(fontFile).append(1, '\0').append(std::to_string(pixelSize)).append(1, '\0');
    key.append(std::to_string(outline)).append(1, '\0').append(text);
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        TextTexture t;
        if (TTF_Font* font = fonts_->font(fontFile, pixelSize, outline)) {
            // Drawn white and tinted when used, so one texture serves every colour.
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255})) {
                t.texture = SDL_CreateTextureFromSurface(sdl_, s);
                t.width = s->w;
                t.height = s->h;
                SDL_FreeSurface(s);
            }
        }
        // Failures are stored too, so a missing font or unrenderable text is not tried again on
        // each use.
        it = texts_.emplace(std::move(key), t).first;
    }
    it->second.lastFrame = frame_;
    return it->second.texture ? &it->second : nullptr;
}

void SdlRenderer::trimTextCache() {
    if (texts_.size() <= kTextCacheSoftLimit)
        return;
    std::erase_if(texts_, [&](auto& kv) {
        // With 90 idle frames, a text last used in frame 10 survives through frame 99 and is
        // dropped in frame 100.
        if (kv.second.lastFrame + kTextIdleFrames > frame_)
            return false;
        if (kv.second.texture)
            SDL_DestroyTexture(kv.second.texture);
        return true;
    });
}

} // namespace engine
