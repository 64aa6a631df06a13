// How each node kind looks: the drawing half of SdlRenderer.
#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/animation/Armature.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/texture/ImageRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RenderTexture.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/TextMetrics.h"

namespace engine {

namespace {
using ui::TextHAlignment;

constexpr Color4B kWhite{255, 255, 255, 255};
constexpr Color4B kPlaceholderTint{92, 62, 118, 210};

// Treats 255 as one and cuts the rest: 200 scaled by 180 gives 36000 / 255 = 141.
uint8_t mul(uint8_t a, uint8_t b) {
    return uint8_t(unsigned(a) * b / 255);
}
// Darkens the colour only. Alpha stays, so a shaded fill is as opaque as before.
Color4B shade(Color4B c, uint8_t f) {
    return {mul(c.r, f), mul(c.g, f), mul(c.b, f), c.a};
}
Color4B withAlpha(Color3B c, uint8_t a) {
    return {c.r, c.g, c.b, a};
}

SDL_Color sdl(Color4B c) {
    return {c.r, c.g, c.b, c.a};
}

// The factor by which the transform scales areas. It is negative when the transform mirrors and
// zero when it flattens everything to a line or a point.
float det(const AffineTransform& t) {
    return t.a * t.d - t.b * t.c;
}

std::string baseName(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Starts with one empty line, so empty text gives one line and a trailing newline adds an empty
// one: "a\n" becomes "a" and "".
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> out(1);
    for (char ch : text) {
        if (ch == '\n')
            out.emplace_back();
        else
            out.back() += ch;
    }
    return out;
}

// Keeps the context's clip and narrows it to a pixel rectangle.
void narrowClip(bool& clipped, SDL_Rect& clip, const SDL_Rect& to) {
    if (!clipped) {
        clipped = true, clip = to;
        return;
    }
    SDL_Rect both;
    // Without an overlap the clip becomes empty but stays switched on. Painter drops quads with
    // such a clip; leaving the flag off would draw them unclipped.
    if (!SDL_IntersectRect(&clip, &to, &both))
        both = {0, 0, 0, 0};
    clip = both;
}

SDL_Rect pixelBounds(const AffineTransform& toPixel, const Rect& local) {
    Rect p = toPixel.applyRect(local);
    int x0 = int(std::floor(p.getMinX())), y0 = int(std::floor(p.getMinY()));
    return {x0, y0, int(std::ceil(p.getMaxX())) - x0, int(std::ceil(p.getMaxY())) - y0};
}
} // namespace

// Labels drawn on a box (placeholders, armatures) stay inside it.
SdlRenderer::Ctx SdlRenderer::clippedTo(const Ctx& c, const Rect& box) const {
    Ctx inside = c;
    // Only the copy is narrowed; the caller goes on drawing with its own wider clip.
    narrowClip(inside.clipped, inside.clip, pixelBounds(c.toPixel, box));
    return inside;
}

// ---------------------------------------------------------------- dispatch

const SdlRenderer::KindInfo& SdlRenderer::kindOf(const Node& node) {
    // A type_info object lives as long as the program, so its address can serve as the map key.
    const std::type_info* type = &typeid(node);
    if (auto it = kinds_.find(type); it != kinds_.end())
        return it->second;
    // Resolved once per dynamic type, so a frame costs one lookup per node and no casts.
    KindInfo k;
    k.widget = dynamic_cast<const ui::Widget*>(&node) != nullptr;
    // The first match wins. A class that derives from another one in this chain has to be tested
    // before its base, or it would be drawn as the base.
    if (dynamic_cast<const ui::Layout*>(&node))
        k.kind = Kind::Panel; // scroll, list and page views too
    else if (dynamic_cast<const ui::Button*>(&node))
        k.kind = Kind::Button;
    else if (dynamic_cast<const ui::Text*>(&node))
        k.kind = Kind::Text;
    else if (dynamic_cast<const ui::TextAtlas*>(&node))
        k.kind = Kind::TextAtlas;
    else if (dynamic_cast<const ui::TextField*>(&node))
        k.kind = Kind::TextField;
    else if (dynamic_cast<const ui::ImageView*>(&node))
        k.kind = Kind::ImageView;
    else if (dynamic_cast<const ui::LoadingBar*>(&node))
        k.kind = Kind::LoadingBar;
    else if (dynamic_cast<const ui::CheckBox*>(&node))
        k.kind = Kind::CheckBox;
    else if (dynamic_cast<const ui::Slider*>(&node))
        k.kind = Kind::Slider;
    else if (dynamic_cast<const ui::RichText*>(&node))
        k.kind = Kind::RichText;
    else if (dynamic_cast<const Sprite*>(&node))
        k.kind = Kind::Sprite;
    else if (dynamic_cast<const Armature*>(&node))
        k.kind = Kind::Armature;
    else if (dynamic_cast<const ParticleSystem*>(&node))
        k.kind = Kind::Particles;
    else if (dynamic_cast<const RenderTexture*>(&node))
        k.kind = Kind::Canvas;
    // Types that match nothing are stored as well, so their casts are not repeated on every frame.
    return kinds_.emplace(type, k).first->second;
}

// Prepares the context that the draw functions share: the transform to pixels, the scale, the
// inherited colour and opacity, and the clip. It then hands the node to the function for its kind.
// Nodes without a kind, fully transparent ones and those clipped away entirely stop here.
void SdlRenderer::drawNode(const Node& node, const AffineTransform& nodeToWorld) {
    ++drawn_;
    if (!sdl_)
        return;
    // Climbs from the node at hand to the top of its tree, and only while no root is set.
    if (!shownRoot_) {
        const Node* root = &node;
        while (root->getParent())
            root = root->getParent();
        shownRoot_ = root;
    }
    const KindInfo& k = kindOf(node);
    if (k.kind == Kind::None || node.getDisplayedOpacity() == 0)
        return;

    Ctx c;
    c.size = node.getContentSize();
    // The right-hand transform applies first: node space to world, then world to pixels.
    AffineTransform toPixel = worldToPixel_ * nodeToWorld;
    // One average scale for both axes, used for text sizes and line widths. Scaling by 2 across
    // and 8 down gives sqrt(16) = 4. The absolute value is needed because a mirrored node has a
    // negative determinant.
    c.pixelsPerUnit = std::sqrt(std::fabs(det(toPixel)));
    // The negated test also stops a NaN scale. Later code divides by pixelsPerUnit and relies on
    // it being above zero.
    if (!(c.pixelsPerUnit > 1e-6f))
        return; // scaled to nothing
    // Flipping mirrors the node's own drawing inside its content box.
    AffineTransform flip;
    // Maps x to width - x, so in a box 100 wide the point 30 lands on 70. The content box itself
    // stays where it is.
    if (node.isFlippedX())
        flip.a = -1, flip.tx = c.size.width;
    if (node.isFlippedY())
        flip.d = -1, flip.ty = c.size.height;
    c.toPixel = toPixel * flip;
    c.color = node.getDisplayedColor();
    c.opacity = node.getDisplayedOpacity();
    // The clip comes from the parent, because a clipping node cuts its children and not its own
    // drawing.
    const auto& clip = clipForChildrenOf(node.getParent());
    c.clipped = clip.first;
    c.clip = clip.second;
    if (c.clipped && (c.clip.w <= 0 || c.clip.h <= 0))
        return;

    // The static casts rely on kindOf having set the kind from a successful dynamic cast on this
    // same type. A new kind needs both a cast there and a case here.
    switch (k.kind) {
    case Kind::Panel:
        return drawPanel(static_cast<const ui::Layout&>(node), c);
    case Kind::Button:
        return drawButton(static_cast<const ui::Button&>(node), c);
    case Kind::Text:
        return drawText(static_cast<const ui::Text&>(node), c);
    case Kind::TextAtlas:
        return drawTextAtlas(static_cast<const ui::TextAtlas&>(node), c);
    case Kind::TextField:
        return drawTextField(static_cast<const ui::TextField&>(node), c);
    case Kind::ImageView:
        return drawImageView(static_cast<const ui::ImageView&>(node), c);
    case Kind::LoadingBar:
        return drawLoadingBar(static_cast<const ui::LoadingBar&>(node), c);
    case Kind::CheckBox:
        return drawCheckBox(static_cast<const ui::CheckBox&>(node), c);
    case Kind::Slider:
        return drawSlider(static_cast<const ui::Slider&>(node), c);
    case Kind::RichText:
        return drawRichText(static_cast<const ui::RichText&>(node), c);
    case Kind::Sprite:
        return drawSprite(static_cast<const Sprite&>(node), c);
    case Kind::Armature:
        return drawArmature(static_cast<const Armature&>(node), c);
    case Kind::Particles:
        // Particles are placed in world space, so they need the node's world transform as well as
        // the context.
        return drawParticles(static_cast<const ParticleSystem&>(node), nodeToWorld, c);
    case Kind::Canvas:
        return drawCanvas(static_cast<const RenderTexture&>(node), c);
    case Kind::None:
        return;
    }
}

// ---------------------------------------------------------------- primitives

Color4B SdlRenderer::mix(const Ctx& c, Color4B color) const {
    // Applies the node's inherited colour and opacity. fill, line, blit and textLine take colours
    // as final, so callers mix once before them. placeholder is the exception: it mixes the tint
    // it is given, which must therefore arrive unmixed.
    return {mul(color.r, c.color.r), mul(color.g, c.color.g), mul(color.b, c.color.b), mul(color.a, c.opacity)};
}

namespace {
PaintQuad quadFor(const AffineTransform& toPixel, bool clipped, const SDL_Rect& clip, const Rect& r) {
    PaintQuad q;
    // Node space has y pointing up, so the top corners use the largest y. The order is the one
    // PaintQuad expects: top-left, top-right, bottom-right, bottom-left.
    const Vec2 local[4] = {
        {r.getMinX(), r.getMaxY()}, {r.getMaxX(), r.getMaxY()}, {r.getMaxX(), r.getMinY()}, {r.getMinX(), r.getMinY()}};
    for (int i = 0; i < 4; ++i) {
        Vec2 p = toPixel.apply(local[i]);
        q.corner[i].position = {p.x, p.y};
    }
    q.clipped = clipped;
    q.clip = clip;
    return q;
}
} // namespace

void SdlRenderer::fill(const Ctx& c, const Rect& r, Color4B color, SDL_BlendMode blend) {
    if (color.a == 0 || r.size.width <= 0 || r.size.height <= 0)
        return;
    PaintQuad q = quadFor(c.toPixel, c.clipped, c.clip, r);
    for (auto& v : q.corner)
        v.color = sdl(color);
    q.blend = blend;
    painter_->paint(q);
}

// Only the corner colours differ, and the renderer blends between them. With equal colours Painter
// sees a flat quad and uses its faster rectangle path.
void SdlRenderer::fillGradient(const Ctx& c, const Rect& r, Color4B top, Color4B bottom) {
    if ((top.a == 0 && bottom.a == 0) || r.size.width <= 0 || r.size.height <= 0)
        return;
    PaintQuad q = quadFor(c.toPixel, c.clipped, c.clip, r);
    q.corner[0].color = q.corner[1].color = sdl(top);
    q.corner[2].color = q.corner[3].color = sdl(bottom);
    painter_->paint(q);
}

void SdlRenderer::outline(const Ctx& c, const Rect& r, Color4B color, float pixels) {
    // Turns a width in pixels into node units: 1 pixel at 2 pixels per unit is 0.5. The cap at
    // half the box keeps opposite edges from crossing in a tiny one.
    float t = std::min({pixels / c.pixelsPerUnit, r.size.width / 2, r.size.height / 2});
    fill(c, {r.getMinX(), r.getMaxY() - t, r.size.width, t}, color);
    fill(c, {r.getMinX(), r.getMinY(), r.size.width, t}, color);
    // The side strips leave out the corners, which the top and bottom strips already cover.
    // Painting them twice would show as darker spots with a translucent colour.
    fill(c, {r.getMinX(), r.getMinY() + t, t, r.size.height - 2 * t}, color);
    fill(c, {r.getMaxX() - t, r.getMinY() + t, t, r.size.height - 2 * t}, color);
}

// Draws a line as a thin quad, so it can have any width and angle and follows the node's
// transform.
void SdlRenderer::line(const Ctx& c, Vec2 a, Vec2 b, Color4B color, float pixels) {
    Vec2 d = b - a;
    float len = d.length();
    if (len <= 0 || color.a == 0)
        return;
    float half = pixels / c.pixelsPerUnit / 2;
    // A vector at right angles to the line, half the line's width long. From (0, 0) to (10, 0)
    // with a half width of 1 it is (0, 1), and the quad spans y from -1 to 1.
    Vec2 n{-d.y / len * half, d.x / len * half};
    const Vec2 local[4] = {a + n, b + n, b - n, a - n};
    PaintQuad q;
    for (int i = 0; i < 4; ++i) {
        Vec2 p = c.toPixel.apply(local[i]);
        q.corner[i].position = {p.x, p.y};
        q.corner[i].color = sdl(color);
    }
    q.clipped = c.clipped;
    q.clip = c.clip;
    painter_->paint(q);
}

// Copies a part of a texture into a box. The source is in texture pixels with y running down, the
// target in node units with y running up; pairing the first source row with the box's top corners
// joins the two.
void SdlRenderer::blit(const Ctx& c, SDL_Texture* texture, int texW, int texH, const Rect& src, const Rect& dst,
                       Color4B mod) {
    if (!texture || texW <= 0 || texH <= 0 || mod.a == 0 || dst.size.width <= 0 || dst.size.height <= 0)
        return;
    PaintQuad q = quadFor(c.toPixel, c.clipped, c.clip, dst);
    float u0 = src.getMinX() / float(texW), u1 = src.getMaxX() / float(texW);
    float v0 = src.getMinY() / float(texH), v1 = src.getMaxY() / float(texH);
    const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    for (int i = 0; i < 4; ++i) {
        q.corner[i].tex_coord = uv[i];
        q.corner[i].color = sdl(mod);
    }
    q.texture = texture;
    painter_->paint(q);
}

// Draws a resolved image whole or in nine slices. An image that resolved to nothing draws nothing,
// while one whose texture cannot be had shows a labelled placeholder in its box.
void SdlRenderer::image(const Ctx& c, const ResolvedImage& img, const Rect& dst, Color4B mod, const std::string& label,
                        const Rect* insets) {
    if (!img.texture)
        return;
    SDL_Texture* t = textureFor(img.texture);
    if (!t) {
        placeholder(c, dst, label.empty() ? img.texture->getPath() : label, kPlaceholderTint);
        return;
    }
    int tw = img.texture->getPixelsWide(), th = img.texture->getPixelsHigh();
    const Rect& s = img.rect;
    if (!insets)
        return blit(c, t, tw, th, s, dst, mod);
    // Nine slices: the corners keep their size (shrunk together when the box is smaller), the
    // edges stretch along, the centre both ways. Insets without a size take the middle third.
    Rect in = *insets;
    if (in.size.width <= 0 || in.size.height <= 0)
        in = {s.size.width / 3, s.size.height / 3, s.size.width / 3, s.size.height / 3};
    // The insets describe the stretchable centre, measured from the image's top-left corner; the
    // borders are what remains around it. A 90 wide image with a centre from 30 to 60 has borders
    // of 30 on both sides.
    float left = std::clamp(in.getMinX(), 0.0f, s.size.width), top = std::clamp(in.getMinY(), 0.0f, s.size.height);
    float right = std::max(0.0f, s.size.width - in.getMaxX()), bottom = std::max(0.0f, s.size.height - in.getMaxY());
    float L = left, R = right, T = top, B = bottom;
    // Borders of 30 and 30 in a box 40 wide shrink to 30 * 40 / 60 = 20 each, which leaves no
    // centre. The divisor uses left and right because L has already changed when R is computed.
    if (L + R > dst.size.width && L + R > 0)
        L *= dst.size.width / (left + right), R *= dst.size.width / (left + right);
    if (T + B > dst.size.height && T + B > 0)
        T *= dst.size.height / (top + bottom), B *= dst.size.height / (top + bottom);
    // Three slices have four cut lines. The source cuts use the full borders and the target cuts
    // the shrunk ones, so a small box squeezes its corners and does not crop them.
    const float sx[4] = {s.getMinX(), s.getMinX() + left, s.getMaxX() - right, s.getMaxX()};
    const float sy[4] = {s.getMinY(), s.getMinY() + top, s.getMaxY() - bottom, s.getMaxY()};
    const float dx[4] = {dst.getMinX(), dst.getMinX() + L, dst.getMaxX() - R, dst.getMaxX()};
    const float dy[4] = {dst.getMaxY(), dst.getMaxY() - T, dst.getMinY() + B, dst.getMinY()}; // top first
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            Rect src{sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]};
            // A rectangle starts at its lower edge, which is the later entry because dy runs from
            // top to bottom.
            Rect to{dx[i], dy[j + 1], dx[i + 1] - dx[i], dy[j] - dy[j + 1]};
            // Slices without source pixels are left out here; blit itself drops those with an
            // empty target.
            if (src.size.width > 0 && src.size.height > 0)
                blit(c, t, tw, th, src, to, mod);
        }
}

// Stands in for a missing picture: a tinted box with an outline and both diagonals, and the label
// on a dark band in the middle. The tint is multiplied by the node's colour and opacity here.
void SdlRenderer::placeholder(const Ctx& c, const Rect& box, const std::string& label, Color4B tint) {
    if (box.size.width <= 0 || box.size.height <= 0)
        return;
    fill(c, box, mix(c, tint));
    Color4B edge = mix(c, {210, 170, 240, 255});
    line(c, {box.getMinX(), box.getMinY()}, {box.getMaxX(), box.getMaxY()}, shade(edge, 170));
    line(c, {box.getMinX(), box.getMaxY()}, {box.getMaxX(), box.getMinY()}, shade(edge, 170));
    outline(c, box, edge);
    if (label.empty())
        return;
    const std::string& font = fonts_->fileFor("");
    // The label stays inside the box: the whole name when it fits, else the file's own name,
    // smaller, and broken over lines in a small box.
    auto widthOf = [&](const std::u32string& s, float fs) {
        float w = 0;
        for (char32_t ch : s)
            w += fonts_->advance(ch, "", fs);
        return w;
    };
    // The text takes 22 percent of the box height within 7 to 18 units: a box 100 by 50 starts
    // with size 11 and 92 units of room.
    float size = std::clamp(box.size.height * 0.22f, 7.0f, 18.0f), room = box.size.width * 0.92f;
    std::u32string text = ui::decodeUtf8(label);
    if (widthOf(text, size) > room)
        text = ui::decodeUtf8(baseName(label));
    // Shrinks to fit, but not below 9, or below the starting size if that was smaller. Size 11
    // with a text twice as wide as the room would need 5.5, so it stops at 9 and the loop below
    // breaks the text over lines.
    if (float w = widthOf(text, size); w > room)
        size = std::max(std::min(size, 9.0f), size * room / w);
    // Lines may fill 80 percent of the height: 40 units at size 9 hold 40 / 10.8, so 3 lines. Even
    // the smallest box gets one.
    size_t maxLines = std::max<size_t>(1, size_t(box.size.height * 0.8f / (size * 1.2f)));
    std::vector<std::string> lines(1);
    float lineWidth = 0;
    for (char32_t ch : text) {
        float adv = fonts_->advance(ch, "", size);
        // Asking for a non-empty line lets a character wider than the room still take a line of
        // its own, so no empty lines are added. Text beyond the last allowed line is dropped.
        if (lineWidth + adv > room && lineWidth > 0) {
            if (lines.size() == maxLines)
                break;
            lines.emplace_back();
            lineWidth = 0;
        }
        ui::appendUtf8(lines.back(), ch);
        lineWidth += adv;
    }
    Ctx inside = clippedTo(c, box);
    // The block is centred on the box. top is its upper edge, and each line's box is found by
    // going down from there.
    float lh = size * 1.2f, top = box.getMidY() + lh * float(lines.size()) / 2;
    fill(inside,
         {box.getMinX(), top - lh * float(lines.size()) - size * 0.1f, box.size.width,
          lh * float(lines.size()) + size * 0.2f},
         mix(c, {20, 12, 28, 150}));
    for (size_t i = 0; i < lines.size(); ++i)
        textLine(inside, lines[i], font, size, {box.getMinX(), top - lh * float(i + 1), box.size.width, lh},
                 TextHAlignment::CENTER, mix(c, {255, 255, 255, 235}));
}

// Draws one line aligned across the box and centred in its height; the box places the text but
// does not cut it. Returns the width in node units without the outline, which drawTextField uses
// to place its caret. The result is 0 when the text is empty, invisible or too small to draw.
float SdlRenderer::textLine(const Ctx& c, const std::string& text, const std::string& fontFile, float fontSize,
                            const Rect& box, TextHAlignment align, Color4B color, int outlinePx, Vec2 offset) {
    if (text.empty() || fontSize <= 0 || color.a == 0)
        return 0;
    // Text is rendered at its size on screen and scaled back by unit, which keeps it sharp at any
    // zoom. Size 20 at 1.5 pixels per unit gives a 30 pixel texture and a unit of 0.667. Above 512
    // pixels the texture stops growing and unit makes up the difference.
    int px = std::clamp(int(std::lround(fontSize * c.pixelsPerUnit)), 0, 512);
    if (px < 1)
        return 0;
    float unit = fontSize / float(px); // node units per texture pixel
    auto placeX = [&](float w) {
        return box.getMinX() + (align == TextHAlignment::LEFT     ? 0
                                : align == TextHAlignment::CENTER ? (box.size.width - w) / 2
                                                                  : box.size.width - w);
    };
    const TextTexture* main = fontFile.empty() ? nullptr : textTexture(fontFile, px, 0, text);
    if (!main) {
        // No font at all: a bar where the text would be, so that the layout still reads.
        float w = ui::measureTextWidth(text, "", fontSize);
        fill(c, {placeX(w) + offset.x, box.getMidY() - fontSize * 0.35f + offset.y, w, fontSize * 0.7f},
             {color.r, color.g, color.b, uint8_t(color.a / 3)});
        return w;
    }
    // The plain rendering decides the position even for an outlined draw, so that the outline and
    // the text drawn over it line up.
    float w = float(main->width) * unit, h = float(main->height) * unit;
    float x = placeX(w) + offset.x, y = box.getMinY() + (box.size.height - h) / 2 + offset.y;
    const TextTexture* t = main;
    if (outlinePx > 0) {
        // An outlined rendering is larger by the outline on every side.
        t = textTexture(fontFile, px, outlinePx, text);
        if (!t)
            return w;
        // Moves the larger texture out by the border, so its glyphs fall exactly where the plain
        // ones go.
        x -= float(outlinePx) * unit, y -= float(outlinePx) * unit;
    }
    blit(c, t->texture, t->width, t->height, {0, 0, float(t->width), float(t->height)},
         {x, y, float(t->width) * unit, float(t->height) * unit}, color);
    return w;
}

// ---------------------------------------------------------------- widgets

void SdlRenderer::drawPanel(const ui::Layout& n, const Ctx& c) {
    // The background colour goes down first and the image over it, so the colour shows through the
    // image's transparent parts. The colour's own opacity is combined with the node's in mix and
    // does not affect the image.
    Rect box{0, 0, c.size.width, c.size.height};
    uint8_t op = n.getBackGroundColorOpacity();
    switch (n.getBackGroundColorType()) {
    case ui::Layout::BackGroundColorType::SOLID:
        fill(c, box, mix(c, withAlpha(n.getBackGroundColor(), op)));
        break;
    case ui::Layout::BackGroundColorType::GRADIENT:
        fillGradient(c, box, mix(c, withAlpha(n.getBackGroundColor(), op)),
                     mix(c, withAlpha(n.getBackGroundEndColor(), op)));
        break;
    case ui::Layout::BackGroundColorType::NONE:
        break;
    }
    const ImageRef& bg = n.getBackGroundImage();
    if (!bg.empty())
        image(c, resolveImage(bg), box, mix(c, kWhite), bg.name,
              n.isBackGroundImageScale9Enabled() ? &n.getBackGroundImageCapInsets() : nullptr);
}

void SdlRenderer::drawButton(const ui::Button& n, const Ctx& c) {
    const ImageRef& ref = n.getDisplayedImage();
    // Without an image and a title a button is a touch area laid over what it makes touchable: a
    // plate would hide the very content it stands for.
    if (ref.empty() && n.getTitleText().empty())
        return;
    Rect box{0, 0, c.size.width, c.size.height};
    Ctx z = c;
    if (float zoom = n.getPressedZoom(); zoom != 1) {
        // Zoomed about the centre while pressed.
        Vec2 mid{box.getMidX(), box.getMidY()};
        // Scaling about the middle needs a shift of mid * (1 - zoom). With a width of 100 and a
        // zoom of 1.1 that is -5, so the edges move to -5 and 105.
        AffineTransform about{zoom, 0, 0, zoom, mid.x * (1 - zoom), mid.y * (1 - zoom)};
        z.toPixel = c.toPixel * about;
        // Keeps text and line widths in step with the zoom, so the title is rendered at its
        // enlarged size.
        z.pixelsPerUnit = c.pixelsPerUnit * zoom;
    }
    using State = ui::Button::State;
    State state = n.getDisplayState();
    // A state without an image of its own shows the normal one, darkened or greyed so that it reads.
    bool own = state == State::NORMAL ||
               (state == State::PRESSED ? !n.getPressedImage().empty() : !n.getDisabledImage().empty());
    // An image made for the state is shown as it is; a borrowed normal image is darkened to 180
    // when pressed and 130 otherwise.
    uint8_t tint = own ? 255 : state == State::PRESSED ? 180 : 130;
    const Color4B plate[3] = {{70, 92, 140, 225}, {42, 56, 96, 235}, {82, 82, 82, 200}};
    // The state's numeric value is the index, so the entries have to keep the enum's order and a
    // new state needs an entry of its own.
    Color4B stateTint = plate[int(state)];
    if (!ref.empty()) {
        ResolvedImage img = resolveImage(ref);
        // Tested here and not left to image, because a button's placeholder differs: its colour
        // follows the state, and its label gives way to the title.
        if (textureFor(img.texture)) {
            Color4B mod = shade(kWhite, tint);
            image(z, img, box, mix(c, mod), ref.name, n.isScale9Enabled() ? &n.getCapInsets() : nullptr);
        } else {
            placeholder(z, box, n.getTitleText().empty() ? ref.name : "", stateTint);
            if (!n.getTitleText().empty()) {
                // The title takes the middle; the missing file's name goes along the bottom edge.
                float fs = std::clamp(box.size.height * 0.16f, 6.0f, 11.0f);
                textLine(z, baseName(ref.name), fonts_->fileFor(""), fs, {2, 1, box.size.width - 4, fs * 1.3f},
                         TextHAlignment::CENTER, mix(c, {235, 220, 255, 200}));
            }
        }
    } else {
        fill(z, box, mix(c, stateTint));
        outline(z, box, mix(c, {190, 200, 230, 255}));
    }
    if (n.getTitleText().empty())
        return;
    auto lines = splitLines(n.getTitleText());
    const std::string& font = fonts_->fileFor(n.getTitleFontName());
    float fs = n.getTitleFontSize(), lh = ui::fontMetrics().lineHeight(n.getTitleFontName(), fs);
    Color4B title = mix(c, withAlpha(n.getTitleColor(), 255));
    if (state == State::DISABLED)
        title = shade(title, 150);
    // The upper edge of the centred title block. A height of 60 with two lines of 20 gives 50, so
    // the lines take 30 to 50 and 10 to 30.
    float top = (box.size.height + lh * float(lines.size())) / 2;
    for (size_t i = 0; i < lines.size(); ++i)
        textLine(z, lines[i], font, fs, {0, top - lh * float(i + 1), box.size.width, lh}, TextHAlignment::CENTER,
                 title);
}

// Places the label's own lines from the top down and draws each in up to three layers.
void SdlRenderer::drawText(const ui::Text& n, const Ctx& c) {
    auto lines = n.getLines();
    float lh = n.getLineHeight(), fs = n.getFontSize();
    const std::string& font = fonts_->fileFor(n.getFontName());
    float total = lh * float(lines.size()), h = c.size.height;
    // With a height of 100 and two lines of 20 the block starts at 100 for top, 70 for centre and
    // 40 for bottom alignment. Text taller than the node runs over its edges, as nothing is
    // clipped here.
    float top = n.getTextVerticalAlignment() == ui::TextVAlignment::TOP      ? h
                : n.getTextVerticalAlignment() == ui::TextVAlignment::CENTER ? (h + total) / 2
                                                                             : total;
    TextHAlignment align = n.getTextHorizontalAlignment();
    // The outline is set in node units but rendered in pixels. A label shown very small keeps at
    // least one pixel, so its outline does not vanish.
    int outlinePx =
        n.getOutlineSize() > 0 ? std::max(1, int(std::lround(float(n.getOutlineSize()) * c.pixelsPerUnit))) : 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        Rect box{0, top - lh * float(i + 1), c.size.width, lh};
        const std::string& s = lines[i].text;
        // Layers go from back to front: shadow, outline, then the text. Another order would cover
        // the letters. The shadow is drawn without an outline, shifted by its offset in node
        // units.
        if (n.isShadowEnabled()) {
            Size o = n.getShadowOffset();
            textLine(c, s, font, fs, box, align, mix(c, n.getShadowColor()), 0, {o.width, o.height});
        }
        if (outlinePx > 0)
            textLine(c, s, font, fs, box, align, mix(c, n.getOutlineColor()), outlinePx);
        textLine(c, s, font, fs, box, align, mix(c, n.getTextColor()));
    }
}

// Draws a string from a picture of equally sized characters, one cell each from left to right. An
// empty string or a cell without size draws nothing.
void SdlRenderer::drawTextAtlas(const ui::TextAtlas& n, const Ctx& c) {
    std::u32string chars = ui::decodeUtf8(n.getString());
    float iw = float(n.getItemWidth()), ih = float(n.getItemHeight());
    if (chars.empty() || iw <= 0 || ih <= 0)
        return;
    ResolvedImage map = resolveImage({n.getCharMapFile(), TextureResType::LOCAL, nullptr});
    if (SDL_Texture* t = textureFor(map.texture)) {
        int mw = map.texture->getPixelsWide(), mh = map.texture->getPixelsHigh();
        for (size_t i = 0; i < chars.size(); ++i) {
            Rect cell;
            // A character that the map has no cell for leaves a gap, since positions follow the
            // index in the string and not the number of cells drawn.
            if (n.cellFor(chars[i], mw, mh, cell))
                blit(c, t, mw, mh, cell, {float(i) * iw, 0, iw, ih}, mix(c, kWhite));
        }
        return;
    }
    // Without its character map the number still shows, in the default font, one cell per character.
    outline(c, {0, 0, iw * float(chars.size()), ih}, mix(c, {255, 255, 255, 60}));
    const std::string& font = fonts_->fileFor("");
    for (size_t i = 0; i < chars.size(); ++i) {
        std::string one;
        ui::appendUtf8(one, chars[i]);
        textLine(c, one, font, ih * 0.8f, {float(i) * iw, 0, iw, ih}, TextHAlignment::CENTER, mix(c, kWhite));
    }
}

void SdlRenderer::drawTextField(const ui::TextField& n, const Ctx& c) {
    std::string text = n.getDisplayedText();
    float fs = n.getFontSize(), lh = ui::fontMetrics().lineHeight(n.getFontName(), fs), h = c.size.height;
    // The lower edge of the single text line. Node space has y pointing up, so top alignment is
    // the height less one line and bottom alignment is 0.
    float y = n.getTextVerticalAlignment() == ui::TextVAlignment::TOP      ? h - lh
              : n.getTextVerticalAlignment() == ui::TextVAlignment::BOTTOM ? 0
                                                                           : (h - lh) / 2;
    Rect box{0, y, c.size.width, lh};
    Color4B color = mix(c, n.isShowingPlaceHolder() ? n.getPlaceHolderColor() : n.getTextColor());
    // The drawn width is kept because the caret below is placed from it.
    float w = textLine(c, text, fonts_->fileFor(n.getFontName()), fs, box, n.getTextHorizontalAlignment(), color);
    if (n.isAttachedWithIME()) {
        // The caret after what was typed (at the start while the placeholder shows).
        float x = n.isShowingPlaceHolder() ? 0 : w;
        // Centred text reaches w / 2 to either side of the middle. In a field 200 wide with 60 of
        // text the caret stands at 130 after typed text, or at 70 before a placeholder. An empty
        // field puts it at 100.
        if (n.getTextHorizontalAlignment() == TextHAlignment::CENTER)
            x = (c.size.width + (n.isShowingPlaceHolder() ? -w : w)) / 2;
        if (n.getTextHorizontalAlignment() == TextHAlignment::RIGHT)
            x = c.size.width;
        // About 1.5 pixels wide on screen but never under one node unit: 3 units at half a pixel
        // per unit, and 1 unit at two. It takes the text colour even while the placeholder shows.
        fill(c, {x, y + lh * 0.1f, std::max(1.0f, 1.5f / c.pixelsPerUnit), lh * 0.8f}, mix(c, n.getTextColor()));
    }
}

void SdlRenderer::drawImageView(const ui::ImageView& n, const Ctx& c) {
    const ImageRef& ref = n.getImage();
    if (ref.empty())
        return;
    ResolvedImage img = resolveImage(ref);
    const Rect& part = n.getTextureRect();
    // The part is measured from the image's own corner, which matters when the image is itself a
    // piece of a larger texture. A part at (10, 5) of an image at (100, 50) starts at (110, 55). A
    // part without size means the whole image.
    if (part.size.width > 0 && part.size.height > 0)
        img.rect = {img.rect.getMinX() + part.getMinX(), img.rect.getMinY() + part.getMinY(), part.size.width,
                    part.size.height};
    image(c, img, {0, 0, c.size.width, c.size.height}, mix(c, kWhite), ref.name,
          n.isScale9Enabled() ? &n.getCapInsets() : nullptr);
}

void SdlRenderer::drawLoadingBar(const ui::LoadingBar& n, const Ctx& c) {
    Rect box{0, 0, c.size.width, c.size.height}, filled = n.getFilledRect();
    float p = n.getPercent() / 100;
    ResolvedImage img = resolveImage(n.getImage());
    if (SDL_Texture* t = textureFor(img.texture)) {
        // A nine-slice bar is instead stretched into the filled part, so both of its end caps show
        // at every percentage.
        if (n.isScale9Enabled())
            return image(c, img, filled, mix(c, kWhite), "", &n.getCapInsets());
        // The image is cut, not squeezed: the part that the percentage uncovers.
        Rect src = img.rect;
        src.size.width *= p;
        // A bar that fills from the right uncovers the image's right end: at 25 percent of a 200
        // wide image the source runs from 150 to 200.
        if (n.getDirection() == ui::LoadingBar::Direction::RIGHT)
            src.origin.x += img.rect.size.width * (1 - p);
        return blit(c, t, img.texture->getPixelsWide(), img.texture->getPixelsHigh(), src, filled, mix(c, kWhite));
    }
    // An image that is named but cannot be shown gets a labelled box, while a bar without an image
    // gets a plain track. The fill below goes over either one, so the percentage can still be
    // read.
    if (!n.getImage().empty())
        placeholder(c, box, n.getImage().name, {50, 40, 60, 200});
    else
        fill(c, box, mix(c, {40, 40, 40, 200}));
    fill(c, filled, mix(c, {96, 200, 110, 220}));
}

void SdlRenderer::drawCheckBox(const ui::CheckBox& n, const Ctx& c) {
    Rect box{0, 0, c.size.width, c.size.height};
    bool bright = n.isBright();
    // The disabled picture comes first, then the highlighted one, then the normal one. Each of the
    // first two is passed over when it is not set, so a box with only a normal picture works in
    // every state.
    const ImageRef& bg = !bright && !n.getBackGroundDisabledImage().empty()             ? n.getBackGroundDisabledImage()
                         : n.isHighlighted() && !n.getBackGroundSelectedImage().empty() ? n.getBackGroundSelectedImage()
                                                                                        : n.getBackGroundImage();
    // A box that is not bright is darkened even when it has a disabled picture of its own.
    Color4B mod = mix(c, bright ? kWhite : shade(kWhite, 150));
    if (!bg.empty()) {
        image(c, resolveImage(bg), box, mod, bg.name);
    } else {
        fill(c, box, mix(c, {50, 50, 50, 210}));
        outline(c, box, mix(c, {200, 200, 200, 255}));
    }
    if (!n.isSelected())
        return;
    const ImageRef& cross =
        !bright && !n.getCrossDisabledImage().empty() ? n.getCrossDisabledImage() : n.getCrossImage();
    ResolvedImage img = resolveImage(cross);
    // Checked before calling image, which would cover the box with a placeholder where a drawn
    // tick says more.
    if (textureFor(img.texture))
        return image(c, img, box, mod, cross.name);
    // No picture of the tick: draw one.
    Color4B tick = bright ? mix(c, {110, 230, 130, 255}) : mix(c, {150, 150, 150, 255});
    // The stroke is 14 percent of the shorter side, at least 2 pixels. It is given in pixels
    // because line divides by the scale again: a side of 40 at 2 pixels per unit gives 11.2
    // pixels, or 5.6 units.
    float w = box.size.width, h = box.size.height, px = std::max(2.0f, std::min(w, h) * 0.14f * c.pixelsPerUnit);
    line(c, {w * 0.2f, h * 0.5f}, {w * 0.42f, h * 0.25f}, tick, px);
    line(c, {w * 0.42f, h * 0.25f}, {w * 0.82f, h * 0.78f}, tick, px);
}

void SdlRenderer::drawSlider(const ui::Slider& n, const Ctx& c) {
    Rect box{0, 0, c.size.width, c.size.height};
    // A maximum of zero would divide by zero, so such a slider shows as empty.
    float p = n.getMaxPercent() > 0 ? float(n.getPercent()) / float(n.getMaxPercent()) : 0;
    Rect filled{0, 0, box.size.width * p, box.size.height};
    if (!n.getBarImage().empty())
        image(c, resolveImage(n.getBarImage()), box, mix(c, kWhite), n.getBarImage().name);
    else
        fill(c, box, mix(c, {40, 40, 40, 200}));
    ResolvedImage progress = resolveImage(n.getProgressBarImage());
    if (SDL_Texture* t = textureFor(progress.texture)) {
        Rect src = progress.rect;
        // Cuts the picture at the same fraction as the box, so it is uncovered as the value grows
        // and not squeezed.
        src.size.width *= p;
        blit(c, t, progress.texture->getPixelsWide(), progress.texture->getPixelsHigh(), src, filled, mix(c, kWhite));
    } else {
        fill(c, filled, mix(c, {96, 200, 110, 200}));
    }
    // The same order of choice as for a check box: disabled, then pressed, then normal, each
    // passed over when it has no picture.
    const ImageRef& ball = !n.isBright() && !n.getBallDisabledImage().empty()      ? n.getBallDisabledImage()
                           : n.isHighlighted() && !n.getBallPressedImage().empty() ? n.getBallPressedImage()
                                                                                   : n.getBallNormalImage();
    ResolvedImage img = resolveImage(ball);
    // The ball is centred on the end of the filled part, so at 0 and at the maximum half of it
    // sticks out of the bar.
    Vec2 at{filled.size.width, box.getMidY()};
    if (textureFor(img.texture)) {
        // The ball keeps its picture's own size in node units, whatever the height of the bar.
        Size s = img.rect.size;
        image(c, img, {at.x - s.width / 2, at.y - s.height / 2, s.width, s.height}, mix(c, kWhite), ball.name);
    } else {
        // Without a picture the knob is a square 1.6 times the bar's height, at least 8 units so
        // that a thin bar still shows one.
        float s = std::max(8.0f, box.size.height * 1.6f);
        Rect knob{at.x - s / 2, at.y - s / 2, s, s};
        fill(c, knob, mix(c, n.isHighlighted() ? Color4B{200, 200, 200, 255} : Color4B{230, 230, 230, 255}));
        outline(c, knob, mix(c, {90, 90, 90, 255}));
    }
}

// Draws the runs as the widget has laid them out. Each run has its box and the index of the
// element it came from, which supplies the font, the colour or the image.
void SdlRenderer::drawRichText(const ui::RichText& n, const Ctx& c) {
    const auto& elements = n.getElements();
    for (const auto& run : n.getRuns()) {
        // A run whose index no longer has an element is skipped, since the lookup below would read
        // past the end.
        if (run.element >= elements.size())
            continue;
        const ui::RichElement& e = *elements[run.element];
        // The element's own opacity is combined with the node's, and the same colour tints images
        // as well as text.
        Color4B color = mix(c, withAlpha(e.getColor(), e.getOpacity()));
        if (e.getType() == ui::RichElement::Type::TEXT) {
            const auto& t = static_cast<const ui::RichElementText&>(e);
            textLine(c, run.text, fonts_->fileFor(t.getFontName()), t.getFontSize(), run.box, TextHAlignment::LEFT,
                     color);
        } else if (e.getType() == ui::RichElement::Type::IMAGE) {
            const auto& im = static_cast<const ui::RichElementImage&>(e);
            image(c, resolveImage(im.getImage()), run.box, color, im.getImage().name);
        } // custom nodes are children: the tree draws them
    }
}

// The labels drawn into the canvas, in order, each from its lower-left corner, kept inside it.
void SdlRenderer::drawCanvas(const RenderTexture& n, const Ctx& c) {
    const Ctx inside = clippedTo(c, {0, 0, c.size.width, c.size.height});
    for (const RenderTexture::DrawnLabel& label : n.getDrawnLabels()) {
        const std::string& font = fonts_->fileFor(label.font);
        const float lh = ui::fontMetrics().lineHeight(label.font, label.fontSize);
        // The width left to the canvas's right edge is held at zero for labels that start beyond
        // it. Alignment is to the left, so the width does not move the text; the clip is what cuts
        // it.
        textLine(inside, label.text, font, label.fontSize,
                 {label.position.x, label.position.y, std::max(c.size.width - label.position.x, 0.0f), lh},
                 TextHAlignment::LEFT, mix(c, label.color));
    }
}

void SdlRenderer::drawSprite(const Sprite& n, const Ctx& c) {
    // A sprite already holds its texture and the part to show, so no image reference is resolved.
    // Its image name serves only as the placeholder's label.
    ResolvedImage img{n.getTexture(), n.getTextureRect()};
    if (!img.texture)
        return; // an empty sprite only holds children
    image(c, img, {0, 0, c.size.width, c.size.height}, mix(c, kWhite), n.getImage().name);
}

void SdlRenderer::drawArmature(const Armature& n, const Ctx& c) {
    // The box sits around the node's position; in node space that is the content rectangle.
    Rect box{0, 0, c.size.width, c.size.height};
    if (box.size.width <= 0 || box.size.height <= 0)
        return;
    Color4B color = n.getBoxColor();
    fill(c, box, mix(c, color));
    // A box of no opacity at all is an overlay over other art (a glow): it is drawn as a ring three
    // pixels wide and without labels, so that what lies under it stays readable.
    const bool ringOnly = color.a == 0;
    // The edge is the box colour made 80 lighter per channel, with a stop at 255: 200 becomes 255
    // and not 24, as it would by wrapping around. Its alpha is fixed at 255, so the ring shows
    // even when the box colour is fully transparent.
    outline(c, box,
            mix(c, {uint8_t(std::min(255, color.r + 80)), uint8_t(std::min(255, color.g + 80)),
                    uint8_t(std::min(255, color.b + 80)), 255}),
            ringOnly ? 3.f : 1.f);
    if (ringOnly)
        return;
    const auto* anim = n.getAnimation();
    std::string movement = anim->getCurrentMovementID().empty()
                               ? "-"
                               : anim->getCurrentMovementID() + " " + std::to_string(anim->getCurrentFrameIndex());
    // Two lines at the top of the box, the name and then the movement. A height of 70 gives size
    // 10: the first line's box starts 13 below the top edge and the second 12 lower. The clip cuts
    // what does not fit.
    float fs = std::clamp(box.size.height / 7, 8.0f, 16.0f);
    const std::string& font = fonts_->fileFor("");
    Rect first{box.getMinX() + 3, box.getMaxY() - fs * 1.3f, box.size.width - 6, fs * 1.2f};
    Rect second{first.getMinX(), first.getMinY() - fs * 1.2f, first.size.width, fs * 1.2f};
    Ctx inside = clippedTo(c, box);
    textLine(inside, n.getArmatureName(), font, fs, first, TextHAlignment::LEFT, mix(c, kWhite));
    textLine(inside, movement, font, fs, second, TextHAlignment::LEFT, mix(c, {255, 235, 150, 255}));
}

void SdlRenderer::drawParticles(const ParticleSystem& n, const AffineTransform& nodeToWorld, const Ctx& c) {
    // Points in pixels, each a small square of its particle's colour.
    Ctx px = c;
    // Positions are turned into pixels below, so the context must not transform them again. The
    // clip stays, as it is in pixels already.
    px.toPixel = AffineTransform::identity();
    px.pixelsPerUnit = 1;
    // Takes the horizontal scale as the scale for both axes, which holds while worldToPixel_
    // neither turns nor stretches. The node's own scale does not enter the size.
    float scale = worldToPixel_.a;
    SDL_BlendMode blend = n.isBlendAdditive() ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    for (const Particle& p : n.getParticles()) {
        Vec2 at = worldToPixel_.apply(n.worldPositionOf(p, nodeToWorld));
        // Squares are half the particle's size, held between 2 and 12 pixels: a size of 30 at
        // scale 1 would give 15 and is drawn as 12.
        float s = std::clamp(p.size * scale * 0.5f, 2.0f, 12.0f);
        Color4B color{mul(p.color.r, c.color.r), mul(p.color.g, c.color.g), mul(p.color.b, c.color.b),
                      mul(p.color.a, c.opacity)};
        fill(px, {at.x - s / 2, at.y - s / 2, s, s}, color, blend);
    }
}

} // namespace engine
