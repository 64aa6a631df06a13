#pragma once
// The SDL2 backend of the renderer: draws the node tree into a window or into a memory image
// (off screen, no video driver needed), and writes frames to PNG.
//
// Each node is drawn by its kind: panels (colour, gradient, image), sprites and image views,
// buttons in their three states with their titles, loading bars, check boxes, sliders, labels,
// number labels, text fields and rich text through SDL2_ttf, off-screen canvases (their labels), armatures as their box
// with the movement and frame, particles as points. An image that is missing or unreadable shows as a placeholder box
// labelled with its file name. Clipping nodes (also inverted) and clipping panels limit what their children paint.
//
// Space: the node tree's world is the design space with y up; the frame's pixels have y down.
// The mapping follows the Director: its content scale (the fixed-width policy) and frame size.
// Off screen, the image follows the Director's frame size as well.
//
// Screenshots: a frame at a game time (`--screenshot FILE --at SECONDS`), and one per scene the
// run shows (`--screenshot-dir DIR`). A scene's shot is taken half a second of game time after
// its fade-in ended (so that what it opens with has appeared), or, for a scene that starts to
// fade out before then (the entry scene does at once), on the frame its fade-out begins. Scene
// shots leave out the fade's darkening.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/core/Renderer.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Painter.h"

namespace engine {

class Texture2D;
class SdlWindow;
struct ResolvedImage;
namespace ui {
class Widget;
class Layout;
class Button;
class Text;
class TextAtlas;
class TextField;
class ImageView;
class LoadingBar;
class CheckBox;
class Slider;
class RichText;
enum class TextHAlignment;
} // namespace ui
class Sprite;
class Armature;
class ParticleSystem;
class RenderTexture;

// A frame's pixels: r, g, b, a, rows from the top.
struct FrameImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    Color4B at(int x, int y) const;
};

class SdlRenderer : public Renderer {
public:
    // Draws into memory; null with the reason in `error` when SDL cannot.
    static std::unique_ptr<SdlRenderer> createOffscreen(int width, int height, std::shared_ptr<FontLibrary> fonts,
                                                        std::string* error = nullptr);
    // Draws into the window, which it keeps open while it lives.
    static std::unique_ptr<SdlRenderer> createForWindow(std::shared_ptr<SdlWindow> window,
                                                        std::shared_ptr<FontLibrary> fonts,
                                                        std::string* error = nullptr);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void beginFrame() override;
    void endFrame() override;
    void drawNode(const Node& node, const AffineTransform& nodeToWorld) override;
    void beginClipping(const Node& clipper, const AffineTransform& nodeToWorld) override;
    void endClipping() override;

    bool isOffscreen() const { return window_ == nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    FontLibrary& fonts() { return *fonts_; }
    size_t drawnLastFrame() const { return drawn_; }
    size_t quadsLastFrame() const { return painter_->quadsPainted(); }

    // What is drawn now (off screen: the last frame, at any time).
    FrameImage capture() const;
    // Writes the current frame as PNG, creating the folder; false with one log line on failure.
    bool savePng(const std::string& path) const;

    // Writes the first frame at or after that game time to `file`.
    void setScreenshotAt(std::string file, double seconds);
    bool isScreenshotWritten() const { return shotWritten_; }
    // Writes a PNG per scene shown into `dir`: "01-MainScene.png", "02-LogoScene.png", ...
    void setSceneScreenshotDir(std::string dir);
    const std::vector<std::string>& sceneScreenshots() const { return sceneShots_; }

private:
    SdlRenderer(std::shared_ptr<FontLibrary> fonts);
    bool attach(SDL_Renderer* renderer, std::string* error);
    void dropDeviceObjects();
    bool resizeOffscreen(int width, int height);
    void takeSceneShot();

    // ---- per-node drawing (SdlWidgetDrawing.cpp)
    struct Ctx {
        AffineTransform toPixel; // node space to pixels, the node's flip included
        Size size;               // content size
        Color3B color;           // displayed
        uint8_t opacity = 255;   // displayed
        bool clipped = false;
        SDL_Rect clip{};
        float pixelsPerUnit = 1;
    };
    enum class Kind {
        None,
        Panel,
        Button,
        Text,
        TextAtlas,
        TextField,
        ImageView,
        LoadingBar,
        CheckBox,
        Slider,
        RichText,
        Sprite,
        Armature,
        Particles,
        Canvas
    };
    struct KindInfo {
        Kind kind = Kind::None;
        bool widget = false;
    };
    const KindInfo& kindOf(const Node& node);
    // The clip that clipping widget ancestors put on the children of `parent`.
    const std::pair<bool, SDL_Rect>& clipForChildrenOf(const Node* parent);
    SDL_Rect pixelRect(const Rect& worldRect) const;

    void drawPanel(const ui::Layout& node, const Ctx& c);
    void drawButton(const ui::Button& node, const Ctx& c);
    void drawText(const ui::Text& node, const Ctx& c);
    void drawTextAtlas(const ui::TextAtlas& node, const Ctx& c);
    void drawTextField(const ui::TextField& node, const Ctx& c);
    void drawImageView(const ui::ImageView& node, const Ctx& c);
    void drawLoadingBar(const ui::LoadingBar& node, const Ctx& c);
    void drawCheckBox(const ui::CheckBox& node, const Ctx& c);
    void drawSlider(const ui::Slider& node, const Ctx& c);
    void drawRichText(const ui::RichText& node, const Ctx& c);
    void drawSprite(const Sprite& node, const Ctx& c);
    void drawArmature(const Armature& node, const Ctx& c);
    void drawParticles(const ParticleSystem& node, const AffineTransform& nodeToWorld, const Ctx& c);
    void drawCanvas(const RenderTexture& node, const Ctx& c);

    // ---- primitives in node space (colours final: mixed with the node's already)
    Color4B mix(const Ctx& c, Color4B color) const;
    Ctx clippedTo(const Ctx& c, const Rect& box) const;
    void fill(const Ctx& c, const Rect& r, Color4B color, SDL_BlendMode blend = SDL_BLENDMODE_BLEND);
    void fillGradient(const Ctx& c, const Rect& r, Color4B top, Color4B bottom);
    void outline(const Ctx& c, const Rect& r, Color4B color, float pixels = 1);
    void line(const Ctx& c, Vec2 a, Vec2 b, Color4B color, float pixels = 1);
    // `src` in the texture's pixels from the top-left.
    void blit(const Ctx& c, SDL_Texture* texture, int texW, int texH, const Rect& src, const Rect& dst, Color4B mod);
    // An image into `dst`: the picture when it resolves to one, else a placeholder box named
    // `label`. Nine-sliced when `insets` is given.
    void image(const Ctx& c, const ResolvedImage& img, const Rect& dst, Color4B mod, const std::string& label,
               const Rect* insets = nullptr);
    void placeholder(const Ctx& c, const Rect& box, const std::string& label, Color4B tint);
    // One line of text into `box`: aligned horizontally, centred vertically. Returns its width.
    float textLine(const Ctx& c, const std::string& text, const std::string& fontFile, float fontSize, const Rect& box,
                   ui::TextHAlignment align, Color4B color, int outline = 0, Vec2 offset = {});
    SDL_Texture* textureFor(const std::shared_ptr<Texture2D>& texture);
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        uint64_t lastFrame = 0;
    };
    const TextTexture* textTexture(const std::string& fontFile, int pixelSize, int outline, const std::string& text);
    void trimTextCache();

    std::shared_ptr<FontLibrary> fonts_;
    std::shared_ptr<SdlWindow> window_;
    SDL_Surface* surface_ = nullptr; // off screen
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Painter> painter_;
    int width_ = 0, height_ = 0;
    AffineTransform worldToPixel_;
    uint64_t frame_ = 0;
    size_t drawn_ = 0;

    struct TextureEntry {
        std::weak_ptr<Texture2D> owner;
        SDL_Texture* texture = nullptr;
    };
    std::unordered_map<const Texture2D*, TextureEntry> textures_;
    std::unordered_map<std::string, TextTexture> texts_;
    std::unordered_map<const std::type_info*, KindInfo> kinds_;
    std::unordered_map<const Node*, std::pair<bool, SDL_Rect>> childClips_;
    std::vector<std::vector<SDL_Rect>> stencils_;
    bool warnedUnbalanced_ = false;

    const Node* shownRoot_ = nullptr;
    std::string shotFile_;
    double shotAt_ = 0;
    bool shotWanted_ = false, shotWritten_ = false;
    std::string sceneShotDir_;
    std::weak_ptr<const Node> lastShotScene_, settling_;
    double settledAt_ = 0;
    static constexpr double kSceneShotDelay = 0.5; // seconds of game time
    std::vector<std::string> sceneShots_;
};

} // namespace engine
