#include "app/client/FrameCheck.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "app/MyApp.h"
#include "app/components/component_layerManager.h"
#include "app/views/ViewBase.h"
#include "app/views/gameWorld/mainPage/mainPageSystem.h"
#include "engine/animation/Armature.h"
#include "engine/base/Log.h"
#include "engine/clipping/ClippingNode.h"
#include "engine/core/Director.h"
#include "engine/core/Renderer.h"
#include "engine/texture/ImageRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/TextMetrics.h"

namespace app::framecheck {

namespace {

using engine::Node;
using engine::Rect;
using engine::Vec2;

constexpr const char* kTag = "framecheck";
constexpr float kCoverArea = 64;                // px² of ink over a node that count as covering it
constexpr float kInsetMargin = 6;               // points an inset may reach past the node it lies on
constexpr float kEdge = 0.15f;                  // the share of a node's width and height a ringing frame may lie on
constexpr float kSample = 2;                    // px between two sampled points
constexpr const char* kToast = "UI_Prompt_Bar"; // a toast on the notice layer, fading out

// The covers that stand, each with its reason: what lies over a node (or takes its tap) and is
// not a fault. A cover is excepted when the covered node's path contains `node`, the cover stands
// on the layer `layer` of the running scene (empty: any, the screen's own included) and its path
// contains `cover`, on the step `step` (empty: any).
struct Exception {
    const char* step;
    const char* node;
    const char* layer;
    const char* cover;
    const char* reason;
};
constexpr Exception kExceptions[] = {
    {"", "", LAYER_ID_NOTICE, kToast, "a toast fades out over whatever screen is open"},
    {"", "", LAYER_ID_GUIDE, "", "the guide's own overlay dims and points at the screen"},
    {"", "legacy_huodong_layer/main_layout/shadow_image/scrollview/", "", "/main_layout/count",
     "an older reward's count stands on its icon's lower right corner, reaching past the card"},
    {"", "/qiandao_item/", "", "/qiandao_item/Text_num", "a day's count stands under its icon, touching the card"},
    {"", "/qiandao_item/", "", "/qiandao_item/Image_shade", "a claimed day's shade dims its icon and count"},
    {"", "mission_layer/main_layout/mission_list/", "", "/Panel_1/Text_count",
     "a mission reward's count stands on its icon's corner"},
    {"", "/backpack_equip_item/icon/", "", "/backpack_equip_item/image_lv",
     "a piece's level badge stands on its icon's upper right corner, inside the slot"},
    {"", "/backpack_equip_item/icon/", "", "/backpack_equip_item/image_worn",
     "a worn piece's mark stands on its icon's upper left corner, inside the slot"},
    {"", "choose_layer/", "", "/main_layout/CheckBox_1", "the picker's tick box stands on its card's corner"},
    {"", "/cityLayer/city", "", "/stateImg", "a city's state badge stands on its icon's top edge"},
    {"", "formation_ui_layer/formation_show/pos", "", "/node_actor/", "a position's hero stands on its base"},
    {"", "battleshowLayer/bottomlayer/", "", "battleshowLayer/toplayer/",
     "the battle's controls stand above the field, and its fighters walk under them"},
    {"", "battleshowLayer/bottomlayer/focuscontrol/showlist/", "", "/skillprompt/",
     "a skill's name shows over the field for a moment, over whichever fighter stands beside its caster"},
    {"", "/hurtprompt/shownode/", "", "battleshowLayer/bottomlayer/focuscontrol/showlist/effect_3/",
     "a hit's number rises from its target for a moment, past the marks over its neighbours (their HP bars, buffs "
     "and skill names) and under the next hit's, or a neighbour's, number"},
};

// The layers of the game's current scene; null outside the game (a scene a test builds).
const component_layerManager* layerManager() {
    ViewBase* scene = APP ? APP->getCurScene() : nullptr;
    return scene ? scene->getComponentAs<component_layerManager>("layerManager") : nullptr;
}

// The node's names from its layer of the game's scene down ("popup/arena/Panel_1/Text_rank"), or
// from the scene down outside the game.
std::string pathOf(const Node* n) {
    std::vector<const Node*> chain;
    for (; n && n->getParent(); n = n->getParent())
        chain.push_back(n);
    size_t from = chain.size();
    if (const component_layerManager* layers = layerManager())
        for (size_t k = 0; k < chain.size(); ++k)
            for (const auto& info : component_layerManager::layerTable())
                if (chain[k] == layers->getLayer(info.id))
                    from = k + 1;
    std::string path;
    for (size_t k = from; k-- > 0;)
        path += (path.empty() ? "" : "/") + (chain[k]->getName().empty() ? std::string("?") : chain[k]->getName());
    return path;
}

Rect intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.getMinX(), b.getMinX()), y0 = std::max(a.getMinY(), b.getMinY());
    const float x1 = std::min(a.getMaxX(), b.getMaxX()), y1 = std::min(a.getMaxY(), b.getMaxY());
    return x1 > x0 && y1 > y0 ? Rect(x0, y0, x1 - x0, y1 - y0) : Rect();
}
float area(const Rect& r) {
    return r.size.width * r.size.height;
}

// Every node as drawn, in drawing order, with its world transform.
class DrawOrder : public engine::Renderer {
public:
    struct Drawn {
        const Node* node;
        engine::AffineTransform toWorld;
    };
    void drawNode(const Node& node, const engine::AffineTransform& toWorld) override {
        drawn.push_back({&node, toWorld});
    }
    std::vector<Drawn> drawn;
};

// What the clippers above a node let show of the world.
Rect clipOf(const Node* n, const Rect& window) {
    Rect clip = window;
    for (const Node* p = n->getParent(); p; p = p->getParent()) {
        if (auto* w = dynamic_cast<const engine::ui::Widget*>(p); w && w->clipsChildren()) {
            const engine::Size s = p->getContentSize();
            clip = intersect(clip, p->getNodeToWorldTransform().applyRect({0, 0, s.width, s.height}));
        } else if (auto* c = dynamic_cast<const engine::ClippingNode*>(p); c && !c->isInverted()) {
            Rect stencil;
            bool any = false;
            for (const Rect& r : c->getStencilWorldRects()) {
                if (!any) {
                    stencil = r, any = true;
                    continue;
                }
                const float x0 = std::min(stencil.getMinX(), r.getMinX()),
                            y0 = std::min(stencil.getMinY(), r.getMinY());
                const float x1 = std::max(stencil.getMaxX(), r.getMaxX()),
                            y1 = std::max(stencil.getMaxY(), r.getMaxY());
                stencil = Rect(x0, y0, x1 - x0, y1 - y0);
            }
            clip = any ? intersect(clip, stencil) : Rect();
        }
        if (area(clip) <= 0)
            return {};
    }
    return clip;
}

// ---- what a node paints: its ink, in its own space

// The boxes a text's lines take, as the renderer lays them out (they may run past its area).
std::vector<Rect> textBoxes(const engine::ui::Text& t) {
    std::vector<Rect> out;
    const auto lines = t.getLines();
    const float lh = t.getLineHeight(), h = t.getContentSize().height, w = t.getContentSize().width;
    const float total = lh * float(lines.size());
    const auto v = t.getTextVerticalAlignment();
    const float top = v == engine::ui::TextVAlignment::TOP      ? h
                      : v == engine::ui::TextVAlignment::CENTER ? (h + total) / 2
                                                                : total;
    const auto a = t.getTextHorizontalAlignment();
    // The glyphs take about the font size of the line's height.
    const float glyphs = std::min(lh, t.getFontSize());
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].width <= 0)
            continue;
        const float x = a == engine::ui::TextHAlignment::LEFT     ? 0
                        : a == engine::ui::TextHAlignment::CENTER ? (w - lines[i].width) / 2
                                                                  : w - lines[i].width;
        out.push_back({x, top - lh * float(i + 1) + (lh - glyphs) / 2, lines[i].width, glyphs});
    }
    return out;
}

Rect unite(const Rect& a, const Rect& b) {
    if (area(a) <= 0)
        return b;
    const float x0 = std::min(a.getMinX(), b.getMinX()), y0 = std::min(a.getMinY(), b.getMinY());
    const float x1 = std::max(a.getMaxX(), b.getMaxX()), y1 = std::max(a.getMaxY(), b.getMaxY());
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

// What a node paints, resolved once: nothing, its whole box, the opaque pixels of a picture over
// its box (the renderer's labelled box, for a placeholder, is opaque), or a text's line boxes.
struct Ink {
    enum class Kind { None, Box, Picture, Lines } kind = Kind::None;
    engine::ResolvedImage picture;
    engine::ResolvedImage second; // a ticked check box's cross
    std::vector<Rect> lines;
    Rect bounds; // in the node's space
};

Ink pictureInk(const engine::ImageRef& ref, const Rect& box) {
    Ink ink;
    if (ref.empty())
        return ink;
    ink.picture = engine::resolveImage(ref);
    if (!ink.picture.texture)
        return ink;
    ink.kind = ink.picture.texture->isPlaceholder() ? Ink::Kind::Box : Ink::Kind::Picture;
    ink.bounds = box;
    return ink;
}

Ink inkOf(const Node& n) {
    Ink ink;
    if (n.getDisplayedOpacity() < 128)
        return ink;
    const engine::Size s = n.getContentSize();
    const Rect box{0, 0, s.width, s.height};
    auto whole = [&] {
        ink.kind = Ink::Kind::Box;
        ink.bounds = box;
        return ink;
    };
    if (auto* t = dynamic_cast<const engine::ui::Text*>(&n)) {
        ink.lines = textBoxes(*t);
        for (const Rect& r : ink.lines)
            ink.bounds = unite(ink.bounds, r);
        ink.kind = ink.lines.empty() ? Ink::Kind::None : Ink::Kind::Lines;
        return ink;
    }
    if (s.width <= 0 || s.height <= 0)
        return ink;
    if (auto* b = dynamic_cast<const engine::ui::Button*>(&n)) {
        if (!b->getDisplayedImage().empty())
            return pictureInk(b->getDisplayedImage(), box);
        return b->getTitleText().empty() ? ink : whole(); // a plate; without a title a touch area
    }
    if (auto* p = dynamic_cast<const engine::ui::Layout*>(&n)) {
        if (p->getBackGroundColorType() != engine::ui::Layout::BackGroundColorType::NONE &&
            p->getBackGroundColorOpacity() >= 128)
            return whole();
        return pictureInk(p->getBackGroundImage(), box);
    }
    if (auto* i = dynamic_cast<const engine::ui::ImageView*>(&n))
        return pictureInk(i->getImage(), box);
    if (auto* c = dynamic_cast<const engine::ui::CheckBox*>(&n)) {
        if (c->getBackGroundImage().empty())
            return whole();
        ink = pictureInk(c->getBackGroundImage(), box);
        if (c->isSelected() && !c->getCrossImage().empty())
            ink.second = engine::resolveImage(c->getCrossImage());
        return ink;
    }
    if (auto* sp = dynamic_cast<const engine::Sprite*>(&n))
        return pictureInk(sp->getImage(), box);
    if (auto* f = dynamic_cast<const engine::ui::TextField*>(&n))
        return f->getDisplayedText().empty() ? ink : whole();
    if (dynamic_cast<const engine::ui::TextAtlas*>(&n) || dynamic_cast<const engine::ui::RichText*>(&n) ||
        dynamic_cast<const engine::ui::LoadingBar*>(&n) || dynamic_cast<const engine::Armature*>(&n))
        return whole();
    return ink;
}

bool opaqueAt(const engine::ResolvedImage& img, float u, float v) {
    if (!img.texture)
        return false;
    if (img.texture->isPlaceholder())
        return true;
    const int x = int(img.rect.getMinX() + u * img.rect.size.width);
    const int y = int(img.rect.getMinY() + (1 - v) * img.rect.size.height);
    const int w = img.texture->getPixelsWide(), h = img.texture->getPixelsHigh();
    return img.texture->pixelAt(std::clamp(x, 0, w - 1), std::clamp(y, 0, h - 1)).a >= 128;
}

// Whether the ink covers `local`, a point of the node's space.
bool inkAt(const Ink& ink, Vec2 local) {
    if (!ink.bounds.containsPoint(local))
        return false;
    switch (ink.kind) {
    case Ink::Kind::None:
        return false;
    case Ink::Kind::Box:
        return true;
    case Ink::Kind::Lines:
        for (const Rect& r : ink.lines)
            if (r.containsPoint(local))
                return true;
        return false;
    case Ink::Kind::Picture: {
        const float u = (local.x - ink.bounds.getMinX()) / ink.bounds.size.width;
        const float v = (local.y - ink.bounds.getMinY()) / ink.bounds.size.height;
        return opaqueAt(ink.picture, u, v) || opaqueAt(ink.second, u, v);
    }
    }
    return false;
}

// Content a player looks at (not a container).
bool isContent(const Node& n) {
    return dynamic_cast<const engine::ui::ImageView*>(&n) || dynamic_cast<const engine::ui::Text*>(&n) ||
           dynamic_cast<const engine::ui::Button*>(&n) || dynamic_cast<const engine::ui::CheckBox*>(&n) ||
           dynamic_cast<const engine::ui::TextAtlas*>(&n) || dynamic_cast<const engine::ui::RichText*>(&n) ||
           dynamic_cast<const engine::ui::LoadingBar*>(&n) || dynamic_cast<const engine::ui::TextField*>(&n) ||
           dynamic_cast<const engine::Sprite*>(&n);
}

// The image a node draws, when it draws one.
const engine::ImageRef* imageOf(const Node& n) {
    if (auto* b = dynamic_cast<const engine::ui::Button*>(&n))
        return b->getDisplayedImage().empty() ? nullptr : &b->getDisplayedImage();
    if (auto* p = dynamic_cast<const engine::ui::Layout*>(&n))
        return p->getBackGroundImage().empty() ? nullptr : &p->getBackGroundImage();
    if (auto* i = dynamic_cast<const engine::ui::ImageView*>(&n))
        return i->getImage().empty() ? nullptr : &i->getImage();
    if (auto* c = dynamic_cast<const engine::ui::CheckBox*>(&n))
        return c->getBackGroundImage().empty() ? nullptr : &c->getBackGroundImage();
    if (auto* s = dynamic_cast<const engine::Sprite*>(&n))
        return s->getImage().empty() ? nullptr : &s->getImage();
    return nullptr;
}

std::string kindOf(const Node& n) {
    if (dynamic_cast<const engine::ui::Text*>(&n))
        return "text";
    if (dynamic_cast<const engine::ui::Button*>(&n))
        return "button";
    if (dynamic_cast<const engine::ui::Layout*>(&n))
        return "panel";
    if (dynamic_cast<const engine::ui::ImageView*>(&n) || dynamic_cast<const engine::Sprite*>(&n))
        return "image";
    return "node";
}

bool isWithin(const Node* n, const Node* ancestor) {
    for (; n; n = n->getParent())
        if (n == ancestor)
            return true;
    return false;
}

// The widgets a touch is offered to, in the order the touch dispatcher serves them: higher
// global z first, then the later drawn.
std::vector<const engine::ui::Widget*> touchOrder(const std::vector<DrawOrder::Drawn>& drawn) {
    std::vector<const engine::ui::Widget*> out;
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it)
        if (auto* w = dynamic_cast<const engine::ui::Widget*>(it->node); w && w->isTouchEnabled() && w->isRunning())
            out.push_back(w);
    std::stable_sort(out.begin(), out.end(),
                     [](const Node* a, const Node* b) { return a->getGlobalZOrder() > b->getGlobalZOrder(); });
    return out;
}

// The node the hit test gives a touch at `p` to: the first widget in serving order that would take
// it and swallows it, or `self` when it comes first; null when none would.
const Node* touchedAt(Vec2 p, const Node* self, const std::vector<const engine::ui::Widget*>& order) {
    for (const engine::ui::Widget* w : order) {
        if (!w->isVisibleInTree() || !w->isEnabledInTree() || !w->hitTest(p) || !w->isClippingParentContainsPoint(p))
            continue;
        if (w == self)
            return self;
        if (w->isSwallowTouches())
            return w;
    }
    return nullptr;
}

// Whether the cover `by` of the node at `path` is one that stands (kExceptions).
bool excepted(std::string_view step, const std::string& path, const Node& by, const component_layerManager* layers) {
    std::string byPath;
    for (const Exception& e : kExceptions) {
        if ((*e.step && step != e.step) || path.find(e.node) == std::string::npos)
            continue;
        if (*e.layer && !(layers && isWithin(&by, layers->getLayer(e.layer))))
            continue;
        if (byPath.empty())
            byPath = pathOf(&by);
        if (byPath.find(e.cover) != std::string::npos)
            return true;
    }
    return false;
}

// A mask of the screen's own that dims the whole window under a popup of the screen (the city
// war's city and seat popups): a translucent panel as large as the window that takes the touches.
// What is drawn before it belongs to the screen behind the popup, dimmed and out of reach, and is
// not what the step shows.
bool isModalMask(const Node& n, const Node& screen, const Rect& window) {
    auto* p = dynamic_cast<const engine::ui::Layout*>(&n);
    if (!p || &n == &screen || !isWithin(&n, &screen) || !p->isTouchEnabled() ||
        p->getBackGroundColorType() == engine::ui::Layout::BackGroundColorType::NONE ||
        p->getBackGroundColorOpacity() >= 255 || n.getDisplayedOpacity() == 0)
        return false;
    const engine::Size s = n.getContentSize();
    return area(intersect(n.getNodeToWorldTransform().applyRect({0, 0, s.width, s.height}), window)) >=
           0.8f * area(window);
}

// A node as drawn this frame: where it stands and what it paints.
struct Seen {
    const Node* node;
    engine::AffineTransform toWorld;
    Rect clip;   // what its clippers and the window let show
    Ink ink;     // in its own space
    Rect inkBox; // its ink's bounds in the world, clipped
};

// Whether the rectangle `inner` lies inside `outer`, up to kInsetMargin.
bool holds(const Rect& outer, const Rect& inner) {
    return inner.getMinX() >= outer.getMinX() - kInsetMargin && inner.getMaxX() <= outer.getMaxX() + kInsetMargin &&
           inner.getMinY() >= outer.getMinY() - kInsetMargin && inner.getMaxY() <= outer.getMaxY() + kInsetMargin;
}

// The box an inset of the node may lie on: its parent's, when the parent holds the node closely (a
// card around its picture, a slot around its icon, up to a quarter larger), else its own.
Rect holderOf(const Node& n, const Rect& drawnRect, const Rect& clip) {
    const Node* p = n.getParent();
    if (!p)
        return drawnRect;
    const engine::Size s = p->getContentSize(), own = n.getContentSize();
    const Rect box = p->getNodeToWorldTransform().applyRect({0, 0, s.width, s.height});
    const Rect whole = n.getNodeToWorldTransform().applyRect({0, 0, own.width, own.height});
    if (!holds(box, whole) || box.size.width > 1.25f * whole.size.width || box.size.height > 1.25f * whole.size.height)
        return drawnRect;
    return intersect(box, clip);
}

// The part of a node's drawn rectangle a frame that rings it must leave clear: all but its edge.
Rect innerPart(const Rect& r) {
    const float dx = r.size.width * kEdge, dy = r.size.height * kEdge;
    return {r.getMinX() + dx, r.getMinY() + dy, r.size.width - 2 * dx, r.size.height - 2 * dy};
}

// px² of `cover`'s ink inside the world rectangle `where`, counted up to just past `enough`.
float inkArea(const Seen& cover, const Rect& where, float pxPerUnit, float enough) {
    const Rect inside = intersect(where, cover.inkBox);
    if (area(inside) <= 0 || cover.ink.kind == Ink::Kind::None)
        return 0;
    const float cell = kSample * kSample;
    if (cover.ink.kind == Ink::Kind::Box && cover.toWorld.b == 0 && cover.toWorld.c == 0)
        return area(inside) * pxPerUnit * pxPerUnit; // an upright box: all of it
    const engine::AffineTransform toLocal = cover.toWorld.inverse();
    const float step = kSample / pxPerUnit;
    float ink = 0;
    for (float x = inside.getMinX() + step / 2; x < inside.getMaxX(); x += step)
        for (float y = inside.getMinY() + step / 2; y < inside.getMaxY(); y += step)
            if (inkAt(cover.ink, toLocal.apply({x, y})) && (ink += cell) > enough)
                return ink;
    return ink;
}

} // namespace

std::string Finding::line() const {
    return node + " " + cover;
}

std::vector<Finding> check(const Node& screen, std::string_view step) {
    std::vector<Finding> found;
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    if (!scene || !isWithin(&screen, scene) || !screen.isVisibleInTree())
        return found;
    DrawOrder order;
    scene->visit(order, engine::AffineTransform::identity());
    const engine::Size win = director->getWinSize();
    const Rect window{0, 0, win.width, win.height};
    const float px = director->getContentScale() > 0 ? director->getContentScale() : 1;
    std::vector<Seen> seen;
    seen.reserve(order.drawn.size());
    for (const DrawOrder::Drawn& d : order.drawn) {
        Seen v{d.node, d.toWorld, clipOf(d.node, window), inkOf(*d.node), {}};
        if (v.ink.kind != Ink::Kind::None && area(v.clip) > 0)
            v.inkBox = intersect(d.toWorld.applyRect(v.ink.bounds), v.clip);
        seen.push_back(std::move(v));
    }
    const std::vector<const engine::ui::Widget*> touches = touchOrder(order.drawn);
    const component_layerManager* layers = layerManager();
    const float windowArea = area(window);
    // Under the last of the screen's own modal masks lies the screen behind its popup.
    size_t from = 0;
    for (size_t i = 0; i < seen.size(); ++i)
        if (isModalMask(*seen[i].node, screen, window))
            from = i + 1;

    for (size_t i = from; i < seen.size(); ++i) {
        const Seen& d = seen[i];
        const Node& n = *d.node;
        if (!isWithin(&n, &screen) || n.getDisplayedOpacity() == 0 || area(d.clip) <= 0)
            continue;
        const engine::Size s = n.getContentSize();
        const Rect box = intersect(d.toWorld.applyRect({0, 0, s.width, s.height}), d.clip);
        // Placeholders: any image of the screen drawn as the renderer's labelled box.
        if (const engine::ImageRef* img = imageOf(n); img && area(box) > 0) {
            const engine::ResolvedImage r = engine::resolveImage(*img);
            if (r.texture && r.texture->isPlaceholder())
                found.push_back({pathOf(&n), "is drawn as a placeholder (" + img->name + ")"});
        }
        if (!isContent(n))
            continue;
        // Its drawn rectangle: a text's lines, any other node's box.
        const bool isText = dynamic_cast<const engine::ui::Text*>(&n) != nullptr;
        const Rect drawnRect = isText ? d.inkBox : box;
        if (area(drawnRect) >= 0.8f * windowArea)
            continue; // a backdrop
        // What an inset may lie on: the node's holder, when its parent is one (an icon's card).
        const Rect onto = isText ? drawnRect : holderOf(n, drawnRect, d.clip);
        // Covers: what is drawn after it, other than its own parts and its insets (laid on it by
        // design). A touch area shows nothing to cover.
        if (area(drawnRect) > 0 && d.ink.kind != Ink::Kind::None)
            for (size_t j = i + 1; j < seen.size(); ++j) {
                const Seen& c = seen[j];
                if (!c.inkBox.intersectsRect(drawnRect) || isWithin(c.node, &n))
                    continue;
                // Of the screen's own nodes, one laid inside the node is its inset (a label on its
                // plate, an icon in its slot, a badge, lock or count on its icon), and one that
                // holds it covers only what its ink lays past the node's edge (a card's frame, the
                // chosen position's ring).
                const bool own = isWithin(c.node, &screen);
                if (own && holds(onto, c.inkBox))
                    continue;
                const Rect& where = own && holds(c.inkBox, drawnRect) ? innerPart(drawnRect) : drawnRect;
                if (inkArea(c, where, px, kCoverArea) <= kCoverArea)
                    continue;
                const std::string path = pathOf(&n);
                if (excepted(step, path, *c.node, layers))
                    continue;
                found.push_back({path, "is covered by the " + kindOf(*c.node) + " " + pathOf(c.node)});
                break;
            }
        // Taps: a button's centre goes to it.
        if (auto* b = dynamic_cast<const engine::ui::Button*>(&n);
            b && b->isTouchEnabled() && b->isEnabledInTree() && b->isVisibleInTree()) {
            const Vec2 centre = d.toWorld.apply({s.width / 2, s.height / 2});
            if (box.containsPoint(centre)) {
                const Node* got = touchedAt(centre, &n, touches);
                if (got != &n && !(got && excepted(step, pathOf(&n), *got, layers)))
                    found.push_back({pathOf(&n), got ? "has its tap taken by " + pathOf(got)
                                                     : std::string("takes no tap at its centre")});
            }
        }
        // Texts: laid-out lines past their own area, over another node's ink.
        if (auto* t = dynamic_cast<const engine::ui::Text*>(&n); t && !t->isIgnoreContentAdaptWithSize()) {
            const Rect own = d.toWorld.applyRect({0, 0, s.width, s.height});
            const Node* into = nullptr;
            for (const Rect& local : d.ink.lines) {
                const Rect line = intersect(d.toWorld.applyRect(local), d.clip);
                if (area(line) <= 0 || area(intersect(line, own)) >= area(line) - 1)
                    continue;
                // The strips of the line outside its area.
                const Rect parts[] = {
                    intersect(line, {line.getMinX(), line.getMinY(), line.size.width, own.getMinY() - line.getMinY()}),
                    intersect(line, {line.getMinX(), own.getMaxY(), line.size.width, line.getMaxY() - own.getMaxY()}),
                    intersect(line, {own.getMaxX(), line.getMinY(), line.getMaxX() - own.getMaxX(), line.size.height}),
                    intersect(line, {line.getMinX(), line.getMinY(), own.getMinX() - line.getMinX(), line.size.height}),
                };
                for (const Rect& part : parts) {
                    if (area(part) <= 0)
                        continue;
                    for (size_t j = 0; j < seen.size() && !into; ++j) {
                        const Seen& o = seen[j];
                        if (o.node == &n || isWithin(&n, o.node) || isWithin(o.node, &n) ||
                            !isWithin(o.node, &screen) || !o.inkBox.intersectsRect(part))
                            continue;
                        if (inkArea(o, part, px, kCoverArea) > kCoverArea)
                            into = o.node;
                    }
                }
                if (into)
                    break;
            }
            if (into)
                found.push_back({pathOf(&n), "runs past its area into the " + kindOf(*into) + " " + pathOf(into)});
        }
    }
    return found;
}

std::vector<std::string> findingLines(const Node& screen, std::string_view step) {
    std::vector<std::string> out;
    for (const Finding& f : check(screen, step))
        out.push_back(f.line());
    return out;
}

Node* shownScreen() {
    const component_layerManager* layers = layerManager();
    if (!layers)
        return nullptr;
    auto topmost = [](Node* layer, const Node* skip) -> Node* {
        if (!layer)
            return nullptr;
        const auto& children = layer->getChildren();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if ((*it)->isVisible() && it->get() != skip && (*it)->getName() != kToast)
                return it->get();
        return nullptr;
    };
    // A dialog of the notice layer (the equipment dialog over the bag) stands above the screens.
    if (Node* dialog = topmost(layers->getLayer(LAYER_ID_NOTICE), nullptr))
        return dialog;
    if (Node* popup = topmost(layers->getLayer(LAYER_ID_POPUP), nullptr))
        return popup;
    const Node* mainPage = nullptr;
    if (mainPageSystem* m = MainPageSystemInstance(); m && m->controlerMap())
        if (auto it = m->controlerMap()->find("mainPageUILayer"); it != m->controlerMap()->end() && it->second)
            mainPage = it->second->getView();
    return topmost(layers->getLayer(LAYER_ID_UI), mainPage);
}

size_t checkTourStep(std::string_view step) {
    Node* screen = shownScreen();
    if (!screen)
        return 0;
    const std::vector<Finding> found = check(*screen, step);
    for (const Finding& f : found)
        engine::logWarn(kTag, "step ", step, ": ", f.line());
    return found.size();
}

} // namespace app::framecheck
