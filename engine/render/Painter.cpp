/*
 * Draws quads through SDL, choosing the cheapest call that gives the right picture. paint either
 * stores a quad in the innermost open region or passes it to execute, which sets the clip and
 * picks a fill, a copy or two triangles. endRegion replays a recording once per rectangle through
 * paint again, so an inner region lands in the outer recording until the outermost one ends. The
 * clip last sent to SDL is remembered, so forgetState has to be called whenever something else may
 * have changed it.
 */
#include "engine/render/Painter.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// In pixels: corners this close count as level, which absorbs rounding in the transforms.
constexpr float kEpsilon = 0.01f;
const int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

bool sameColor(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool near(float a, float b) {
    return std::fabs(a - b) < kEpsilon;
}
} // namespace

// Cuts the screen into a grid along all piece edges, then joins neighbouring cells of a row into
// runs. For a 100 by 100 screen and a piece at (20, 30) sized 40 by 10, the inverted result is the
// full rows 0-30 and 40-100, plus 0-20 and 60-100 beside the piece. Without pieces the result is
// empty, or the whole screen when inverted.
std::vector<SDL_Rect> stencilRegion(const std::vector<SDL_Rect>& pieces, const SDL_Rect& screen, bool inverted) {
    std::vector<int> xs{screen.x, screen.x + screen.w}, ys{screen.y, screen.y + screen.h};
    std::vector<SDL_Rect> inside;
    for (const SDL_Rect& p : pieces) {
        SDL_Rect r;
        if (!SDL_IntersectRect(&p, &screen, &r))
            continue;
        inside.push_back(r);
        xs.push_back(r.x), xs.push_back(r.x + r.w);
        ys.push_back(r.y), ys.push_back(r.y + r.h);
    }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

    std::vector<SDL_Rect> out;
    for (size_t j = 0; j + 1 < ys.size(); ++j) {
        // -1 means that no run is open, so the screen's x must not be negative.
        int runStart = -1;
        auto closeRun = [&](size_t end) {
            if (runStart < 0)
                return;
            out.push_back({runStart, ys[j], xs[end] - runStart, ys[j + 1] - ys[j]});
            runStart = -1;
        };
        for (size_t i = 0; i + 1 < xs.size(); ++i) {
            // A cell lies wholly inside or wholly outside each piece: test its first pixel.
            SDL_Point p{xs[i], ys[j]};
            bool covered =
                std::any_of(inside.begin(), inside.end(), [&](const SDL_Rect& r) { return SDL_PointInRect(&p, &r); });
            if (covered != inverted) {
                if (runStart < 0)
                    runStart = xs[i];
            } else {
                closeRun(i);
            }
        }
        // A run that reaches the right edge has no cell after it to close it.
        closeRun(xs.size() - 1);
    }
    return out;
}

Painter::Painter(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

Painter::~Painter() {
    for (auto& [rgb, texture] : tiles_)
        SDL_DestroyTexture(texture);
}

bool Painter::tileFill(const SDL_FRect& dst, SDL_Color c) {
    uint32_t rgb = uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
    SDL_Texture* tile = nullptr;
    for (auto& [key, t] : tiles_)
        if (key == rgb)
            tile = t;
    if (!tile) {
        // The cache is emptied as a whole when full. Tiles are used only within this call, so no
        // recorded quad refers to one.
        if (tiles_.size() >= 64) {
            for (auto& [key, t] : tiles_)
                SDL_DestroyTexture(t);
            tiles_.clear();
        }
        tile = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, kTile, kTile);
        if (!tile)
            return false;
        // The tile itself is opaque; translucency comes from the alpha mod below, so one tile
        // serves every alpha of its colour.
        std::vector<uint32_t> pixels(size_t(kTile) * kTile, 0xFF000000u | rgb);
        SDL_UpdateTexture(tile, nullptr, pixels.data(), kTile * 4);
        SDL_SetTextureBlendMode(tile, SDL_BLENDMODE_BLEND);
        tiles_.emplace_back(rgb, tile);
    }
    SDL_SetTextureAlphaMod(tile, c.a);
    // Whole pixels, and each piece copied at its own size: a stretched copy would be slow again.
    int x0 = int(std::lround(dst.x)), y0 = int(std::lround(dst.y));
    // Rounds the far edge itself, not the width, so fills that share an edge neither overlap nor
    // leave a gap. From 10.4 with width 20.3 the fill covers 10 to 31, and a neighbour starting at
    // 30.7 also starts at 31.
    int x1 = int(std::lround(dst.x + dst.w)), y1 = int(std::lround(dst.y + dst.h));
    for (int y = y0; y < y1; y += kTile)
        for (int x = x0; x < x1; x += kTile) {
            SDL_Rect to{x, y, std::min(kTile, x1 - x), std::min(kTile, y1 - y)};
            SDL_Rect from{0, 0, to.w, to.h};
            SDL_RenderCopy(renderer_, tile, &from, &to);
        }
    return true;
}

void Painter::paint(const PaintQuad& quad) {
    if (depth_ > 0) {
        // The quad keeps a bare texture pointer, so the texture has to live until the outermost
        // region has ended.
        recordings_[depth_ - 1].push_back(quad);
        return;
    }
    execute(quad);
}

void Painter::beginRegion() {
    if (recordings_.size() <= depth_)
        recordings_.emplace_back();
    recordings_[depth_].clear();
    ++depth_;
}

void Painter::endRegion(const std::vector<SDL_Rect>& rects) {
    if (depth_ == 0)
        return;
    // Taken out so that painting into the outer recording cannot move it.
    std::vector<PaintQuad> recorded = std::move(recordings_[depth_ - 1]);
    // Lowered before the replay, so that paint below goes to the enclosing recording or to the
    // screen and not back into this one.
    --depth_;
    for (const SDL_Rect& rect : rects) {
        // Copied for each rectangle, because the clip is narrowed differently each time. Within
        // one rectangle the quads keep their painting order.
        for (PaintQuad q : recorded) {
            if (q.clipped) {
                SDL_Rect narrowed;
                if (!SDL_IntersectRect(&q.clip, &rect, &narrowed))
                    continue;
                q.clip = narrowed;
            } else {
                q.clipped = true;
                q.clip = rect;
            }
            paint(q);
        }
    }
    recorded.clear();
    recordings_[depth_] = std::move(recorded); // keep the storage for the next region
}

size_t Painter::abandonRegions() {
    size_t n = depth_;
    // The recordings keep their old quads, but beginRegion clears a level before using it again.
    depth_ = 0;
    return n;
}

void Painter::setClip(bool clipped, const SDL_Rect& rect) {
    // The rectangle matters only while clipping is on; two unclipped quads in a row need no call
    // whatever their clip holds.
    if (clipKnown_ && clipped == clipOn_ && (!clipped || SDL_RectEquals(&rect, &clip_)))
        return;
    SDL_RenderSetClipRect(renderer_, clipped ? &rect : nullptr);
    clipKnown_ = true;
    clipOn_ = clipped;
    clip_ = rect;
}

void Painter::execute(const PaintQuad& q) {
    if (q.clipped && (q.clip.w <= 0 || q.clip.h <= 0))
        return;
    setClip(q.clipped, q.clip);
    ++painted_;
    const SDL_Vertex *tl = &q.corner[0], *tr = &q.corner[1], *br = &q.corner[2], *bl = &q.corner[3];
    bool axisAligned = near(tl->position.y, tr->position.y) && near(bl->position.y, br->position.y) &&
                       near(tl->position.x, bl->position.x) && near(tr->position.x, br->position.x);
    bool flat = sameColor(tl->color, tr->color) && sameColor(tl->color, br->color) && sameColor(tl->color, bl->color);
    if (!axisAligned || !flat) {
        // Turned, skewed or shaded: two triangles.
        if (q.texture) {
            SDL_SetTextureBlendMode(q.texture, q.blend);
            // The vertices already carry the tint, while the upright path below leaves its last
            // colour and alpha on the texture.
            SDL_SetTextureColorMod(q.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(q.texture, 255);
        } else {
            SDL_SetRenderDrawBlendMode(renderer_, q.blend);
        }
        SDL_RenderGeometry(renderer_, q.texture, q.corner, 4, kQuadIndices, 6);
        return;
    }
    // Upright: the renderer's rectangle calls, much faster on the software renderer.
    const SDL_Vertex* left = tl->position.x <= tr->position.x ? tl : tr;
    const SDL_Vertex* right = left == tl ? tr : tl;
    const SDL_Vertex* top = tl->position.y <= bl->position.y ? tl : bl;
    const SDL_Vertex* bottom = top == tl ? bl : tl;
    SDL_FRect dst{left->position.x, top->position.y, right->position.x - left->position.x,
                  bottom->position.y - top->position.y};
    const SDL_Color& c = tl->color;
    if (!q.texture) {
        // When no tile can be made, tileFill returns false and the ordinary blending fill below
        // takes over.
        if (software_ && c.a < 255 && q.blend == SDL_BLENDMODE_BLEND && tileFill(dst, c))
            return;
        // An opaque fill replaces what is below: the software renderer's plain fill is far
        // faster than its blending one.
        SDL_SetRenderDrawBlendMode(renderer_,
                                   c.a == 255 && q.blend == SDL_BLENDMODE_BLEND ? SDL_BLENDMODE_NONE : q.blend);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer_, &dst);
        return;
    }
    int tw = 0, th = 0;
    SDL_QueryTexture(q.texture, nullptr, nullptr, &tw, &th);
    float u0 = std::min(tl->tex_coord.x, tr->tex_coord.x), u1 = std::max(tl->tex_coord.x, tr->tex_coord.x);
    float v0 = std::min(tl->tex_coord.y, bl->tex_coord.y), v1 = std::max(tl->tex_coord.y, bl->tex_coord.y);
    // Turns normalised coordinates back into whole texels, with rounding to undo float error: x 10
    // in a 256 wide texture is stored as 0.0390625 and comes back as 10.
    SDL_Rect src{int(std::lround(u0 * float(tw))), int(std::lround(v0 * float(th))),
                 int(std::lround((u1 - u0) * float(tw))), int(std::lround((v1 - v0) * float(th)))};
    if (src.w <= 0 || src.h <= 0)
        return;
    int flip = SDL_FLIP_NONE;
    if (left->tex_coord.x > right->tex_coord.x)
        flip |= SDL_FLIP_HORIZONTAL;
    if (top->tex_coord.y > bottom->tex_coord.y)
        flip |= SDL_FLIP_VERTICAL;
    SDL_SetTextureBlendMode(q.texture, q.blend);
    SDL_SetTextureColorMod(q.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(q.texture, c.a);
    if (flip == SDL_FLIP_NONE)
        SDL_RenderCopyF(renderer_, q.texture, &src, &dst);
    else
        SDL_RenderCopyExF(renderer_, q.texture, &src, &dst, 0, nullptr, SDL_RendererFlip(flip));
}

} // namespace engine
