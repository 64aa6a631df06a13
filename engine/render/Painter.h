#pragma once
// The drawing primitive under the SDL renderer: a quad (four corners in pixels, each with a
// colour and texture coordinates) optionally textured, blended, and clipped to a pixel rectangle.
//
// Clipping regions that are not one rectangle (a clipping node's stencil, an inverted stencil's
// surroundings) are done by recording: what is painted between beginRegion and endRegion is
// kept, then painted once per rectangle of the region with the clip narrowed to it. The
// rectangles are disjoint, so nothing is painted twice. Regions nest.
#include <SDL.h>

#include <vector>

namespace engine {

struct PaintQuad {
    SDL_Texture* texture = nullptr; // null: a flat or gradient fill
    SDL_Vertex corner[4];           // top-left, top-right, bottom-right, bottom-left of the source
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    bool clipped = false;
    SDL_Rect clip{};
};

// The rectangles of `screen` that show through a stencil made of `pieces`: the pieces' union,
// or with `inverted` everything else. Disjoint; rows of cells merged where they touch.
std::vector<SDL_Rect> stencilRegion(const std::vector<SDL_Rect>& pieces, const SDL_Rect& screen, bool inverted);

class Painter {
public:
    explicit Painter(SDL_Renderer* renderer);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    // The target changed or a frame begins: the clip must be set again before the next paint.
    void forgetState() { clipKnown_ = false; }
    void paint(const PaintQuad& quad);
    void beginRegion();
    // Paints what was recorded since the matching beginRegion, once per rectangle.
    void endRegion(const std::vector<SDL_Rect>& rects);
    size_t regionDepth() const { return depth_; }
    // Drops unfinished regions (a begin without its end) so that the next frame starts clean.
    size_t abandonRegions();
    size_t quadsPainted() const { return painted_; }
    void resetCount() { painted_ = 0; }

private:
    void execute(const PaintQuad& quad);
    void setClip(bool clipped, const SDL_Rect& rect);
    bool tileFill(const SDL_FRect& dst, SDL_Color color);

    // Translucent fills on the software renderer go through opaque tiles of their colour blended
    // with a surface alpha: SDL's fast blitter there, where its blending fill is per pixel.
    static constexpr int kTile = 128;
    bool software_ = false;
    std::vector<std::pair<uint32_t, SDL_Texture*>> tiles_; // by 0xRRGGBB

    SDL_Renderer* renderer_;
    std::vector<std::vector<PaintQuad>> recordings_; // by depth; kept for their storage
    size_t depth_ = 0;
    bool clipKnown_ = false, clipOn_ = false;
    SDL_Rect clip_{};
    size_t painted_ = 0;
};

} // namespace engine
