// The SDL renderer off screen: where nodes land, how they look, what clips them.
#include <SDL.h>
#include <SDL_image.h>

#include "engine/clipping/ClippingNode.h"
#include "engine/render/Painter.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Sprite.h"
#include "render_test_support.h"

using namespace engine;
using namespace rendertest;

namespace {
constexpr Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};

class SdlRendererTest : public RenderTest {
protected:
    // An image whose left half is red and right half blue.
    void writeTwoHalves(const std::string& name, int w, int h) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(s, nullptr);
        // The right half takes the remainder, so an odd width leaves no gap: 41 gives 20 and 21.
        // The differing halves make a horizontal flip visible in a single pixel.
        SDL_Rect left{0, 0, w / 2, h}, right{w / 2, 0, w - w / 2, h};
        SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
        SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 0, 255, 255));
        ASSERT_EQ(IMG_SavePNG(s, dir.file(name).c_str()), 0);
        SDL_FreeSurface(s);
    }
};
} // namespace

TEST_F(SdlRendererTest, NodesLandWhereTheirTransformPutsThem) {
    // A 40 x 20 red panel at (200, 200); each case changes it (or its parent) and names world
    // points that must show red and points that must stay black.
    struct Case {
        const char* what;
        // Receives nodes that already hang in the scene, so a case shows that a later change
        // reaches the next frame.
        std::function<void(Node& parent, Node& panel)> change;
        std::vector<Vec2> red, black;
    };
    // Scaling and turning happen about the anchor, which for a panel is its lower-left corner
    // (200, 200). Scaled by 2 it covers 200..280 by 200..240; anchored at its centre, 180..220 by
    // 190..210. Turned 90 degrees it hangs below the corner, 200..220 by 160..200. With the parent
    // at (100, 0) and scale 0.5 the corner goes to 100 + 200 * 0.5 = 200 and 0 + 200 * 0.5 = 100,
    // so the panel covers 200..220 by 100..110.
    const Case cases[] = {
        {"as placed", [](Node&, Node&) {}, {{202, 202}, {238, 218}}, {{197, 210}, {243, 210}, {220, 223}, {220, 197}}},
        {"anchored at its centre",
         [](Node&, Node& p) {
             p.setAnchorPoint({0.5f, 0.5f});
         },
         {{182, 192}, {218, 208}},
         {{222, 205}, {200, 212}}},
        {"scaled twice", [](Node&, Node& p) { p.setScale(2); }, {{278, 238}}, {{283, 210}, {210, 243}}},
        {"scaled in x only", [](Node&, Node& p) { p.setScaleX(3); }, {{318, 210}}, {{210, 225}, {323, 210}}},
        // Clockwise: the panel's x axis points down the screen.
        {"turned 90 degrees",
         [](Node&, Node& p) { p.setRotation(90); },
         {{210, 165}, {202, 198}},
         {{230, 210}, {210, 155}}},
        {"turned 45 degrees", [](Node&, Node& p) { p.setRotation(45); }, {{220, 185}}, {{238, 218}}},
        {"hidden", [](Node&, Node& p) { p.setVisible(false); }, {}, {{220, 210}}},
        {"parent hidden", [](Node& parent, Node&) { parent.setVisible(false); }, {}, {{220, 210}}},
        {"parent moved and halved",
         [](Node& parent, Node&) { parent.setPosition(100, 0), parent.setScale(0.5f); },
         {{202, 102}, {218, 108}},
         {{222, 105}, {220, 210}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene->removeAllChildren();
        auto parent = Node::create();
        auto p = panel({200, 200, 40, 20}, {255, 0, 0});
        parent->addChild(p);
        scene->addChild(parent);
        c.change(*parent, *p);
        FrameImage f = draw();
        for (Vec2 v : c.red)
            EXPECT_TRUE(sameColor(at(f, v), kRed)) << v.x << "," << v.y;
        for (Vec2 v : c.black)
            EXPECT_TRUE(isBlack(at(f, v))) << v.x << "," << v.y;
    }
}

TEST_F(SdlRendererTest, TheFrameFollowsTheFixedWidthPolicy) {
    // Half the design width: everything is drawn at half size, y still up from the bottom.
    director()->setDesignResolutionSize(1280, 720, ResolutionPolicy::FixedWidth);
    // The width alone sets the scale: 640 / 1280 = 0.5. The height of 400 then shows 800 design
    // units, not 720.
    director()->setFrameSize(640, 400);
    scene->addChild(panel({200, 200, 40, 20}, {255, 0, 0}));
    FrameImage f = draw();
    ASSERT_EQ(f.width, 640);
    ASSERT_EQ(f.height, 400);
    // Image pixels are addressed directly here, not through at(), which asks the Director for the
    // same scale that is under test. The panel covers 100..120 by 100..110 at half size; the
    // points lie just inside two opposite corners and just beyond the right and top edges.
    EXPECT_TRUE(sameColor(f.at(101, 400 - 101), kRed));
    EXPECT_TRUE(sameColor(f.at(119, 400 - 109), kRed));
    EXPECT_TRUE(isBlack(f.at(121, 400 - 105)));
    EXPECT_TRUE(isBlack(f.at(110, 400 - 112)));
}

TEST_F(SdlRendererTest, LaterAndHigherZDrawOnTop) {
    auto low = panel({100, 100, 100, 100}, {255, 0, 0});
    auto high = panel({150, 150, 100, 100}, {0, 255, 0});
    // The node with the higher z is added first, so drawing in order of adding would put red on
    // top and fail the first check.
    scene->addChild(high, 2);
    scene->addChild(low, 1);
    auto under = panel({0, 0, 300, 300}, {0, 0, 255});
    // Placed at low's corner it covers 100..400, more than low itself, so (120, 120) lies in both
    // and (380, 380) in this one alone.
    low->addChild(under, -1); // behind its own parent, relative to the parent's corner
    FrameImage f = draw();
    EXPECT_TRUE(sameColor(at(f, {175, 175}), kGreen)); // overlap: the higher z wins
    EXPECT_TRUE(sameColor(at(f, {120, 120}), kRed));   // the parent covers its negative-z child
    EXPECT_TRUE(sameColor(at(f, {380, 380}), kBlue));
    low->setLocalZOrder(3);
    f = draw();
    EXPECT_TRUE(sameColor(at(f, {175, 175}), kRed));
}

TEST_F(SdlRendererTest, OpacityAndColourCascadeToWhatIsDrawn) {
    struct Case {
        const char* what;
        std::function<void(Node& parent)> change;
        Color4B expected;
        int tolerance;
    };
    // A parent's colour and opacity reach the child by multiplication: white times (255, 0, 0) is
    // red, and opacity 128 over black gives 255 * 128 / 255 = 128, with 2 to spare for rounding.
    // Cascading is on unless switched off, as no case turns it on.
    const Case cases[] = {
        {"white", [](Node&) {}, {255, 255, 255, 255}, 0},
        {"parent half transparent", [](Node& p) { p.setOpacity(128); }, {128, 128, 128, 255}, 2},
        {"parent tinted red",
         [](Node& p) {
             p.setColor({255, 0, 0});
         },
         {255, 0, 0, 255},
         0},
        {"parent tinted without cascading",
         [](Node& p) {
             p.setCascadeColorEnabled(false);
             p.setColor({255, 0, 0});
         },
         {255, 255, 255, 255},
         0},
        {"transparent", [](Node& p) { p.setOpacity(0); }, {0, 0, 0, 255}, 0},
    };
    // White is neutral under multiplication, so the pixel read back is the inherited colour
    // itself.
    writeImage("white.png", 16, 16, {255, 255, 255, 255});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene->removeAllChildren();
        auto parent = Node::create();
        auto image = ui::ImageView::create("white.png");
        image->setAnchorPoint({0, 0});
        image->setPosition(300, 300);
        parent->addChild(image);
        scene->addChild(parent);
        c.change(*parent);
        FrameImage f = draw();
        EXPECT_TRUE(sameColor(at(f, {308, 308}), c.expected, c.tolerance))
            << int(at(f, {308, 308}).r) << " " << int(at(f, {308, 308}).g) << " " << int(at(f, {308, 308}).b);
    }
}

TEST_F(SdlRendererTest, FlippingMirrorsTheNodesOwnPictureNotItsChildren) {
    writeTwoHalves("halves.png", 40, 20);
    auto image = ui::ImageView::create("halves.png");
    image->setAnchorPoint({0, 0});
    image->setPosition(400, 400);
    // The child fills 400..405 in both directions. If the flip mirrored it as well, it would move
    // to 435..440 and (402, 402) would show the picture's blue.
    auto child = panel({0, 0, 5, 5}, {0, 255, 0}); // at the image's bottom-left corner
    image->addChild(child);
    scene->addChild(image);
    FrameImage f = draw();
    EXPECT_TRUE(sameColor(at(f, {410, 410}), kRed));
    EXPECT_TRUE(sameColor(at(f, {430, 410}), kBlue));
    image->setFlippedX(true);
    f = draw();
    EXPECT_TRUE(sameColor(at(f, {410, 410}), kBlue));
    EXPECT_TRUE(sameColor(at(f, {430, 410}), kRed));
    EXPECT_TRUE(sameColor(at(f, {402, 402}), kGreen)); // the child stays where it was
}

TEST_F(SdlRendererTest, MissingImagesShowLabelledPlaceholderBoxes) {
    writeImage("present.png", 30, 30, {0, 255, 0, 255});
    struct Case {
        const char* what;
        std::function<NodePtr()> make;
        Rect box; // in the world
        bool labelled;
    };
    // The sprite is given no size, so a missing file has to make it 64 x 64; the other three are
    // given theirs and the placeholder must fill it.
    const Case cases[] = {
        {"image view",
         [] {
             auto v = ui::ImageView::create("ui/missing_hero.png");
             v->ignoreContentAdaptWithSize(false);
             v->setContentSize({240, 80});
             return v;
         },
         {300, 300, 240, 80},
         true},
        {"sprite, at the placeholder's own size",
         [] { return Sprite::create("ui/missing_sprite.png"); },
         {300, 300, 64, 64},
         true},
        {"panel background",
         [] {
             auto p = ui::Layout::create();
             p->setBackGroundImage("ui/missing_bg.png");
             p->setContentSize({200, 100});
             return p;
         },
         {300, 300, 200, 100},
         true},
        {"button without a title",
         [] {
             auto b = ui::Button::create("ui/missing_btn.png");
             b->ignoreContentAdaptWithSize(false);
             b->setContentSize({160, 60});
             return b;
         },
         {300, 300, 160, 60},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene->removeAllChildren();
        NodePtr n = c.make();
        n->setAnchorPoint({0, 0});
        n->setPosition(c.box.origin);
        scene->addChild(n);
        FrameImage f = draw();
        // The box is filled edge to edge, nothing spills, and its middle carries the name in light letters.
        Rect inner{c.box.getMinX() + 2, c.box.getMinY() + 2, c.box.size.width - 4, c.box.size.height - 4};
        // Equality, not a lower bound: the 240 x 80 case needs all 236 x 76 = 17936 pixels lit.
        // The 2 left out at each edge keep rounding at the border out of the count.
        EXPECT_EQ(inkIn(f, inner), int(inner.size.width * inner.size.height));
        EXPECT_EQ(
            inkOutside(f, {c.box.getMinX() - 1, c.box.getMinY() - 1, c.box.size.width + 2, c.box.size.height + 2}), 0);
        Rect middle{c.box.getMinX(), c.box.getMidY() - 8, c.box.size.width, 16};
        // The strip is 16 high about the middle line and already filled by the box, so counting
        // ink would prove nothing; just pixels brighter than 180 are taken as letters.
        EXPECT_GT(count(f, middle, [](Color4B p) { return brightness(p) > 180; }), 20) << "no label";
    }
    // A file that exists shows its own pixels.
    scene->removeAllChildren();
    auto present = ui::ImageView::create("present.png");
    present->setAnchorPoint({0, 0});
    present->setPosition(300, 300);
    scene->addChild(present);
    FrameImage f = draw();
    EXPECT_EQ(count(f, {300, 300, 30, 30}, [](Color4B p) { return sameColor(p, kGreen); }), 900);
}

TEST_F(SdlRendererTest, ButtonsShowTheirStateAndTitle) {
    writeImage("btn_n.png", 100, 40, {200, 0, 0, 255});
    writeImage("btn_p.png", 100, 40, {0, 200, 0, 255});
    writeImage("btn_d.png", 100, 40, {0, 0, 200, 255});
    struct Case {
        const char* what;
        std::string pressed, disabled;
        std::function<void(ui::Button&)> state;
        Color4B corner;
    };
    // With no picture of their own the states are made from the normal one by darkening its 200
    // red: to 141 when pressed, about 0.7, and to 102 when disabled, about half. The last case
    // uses setBright() where the third uses setEnabled(), so both ways into the disabled look are
    // drawn.
    const Case cases[] = {
        {"normal", "btn_p.png", "btn_d.png", [](ui::Button&) {}, {200, 0, 0, 255}},
        {"pressed", "btn_p.png", "btn_d.png", [](ui::Button& b) { b.setHighlighted(true); }, {0, 200, 0, 255}},
        {"disabled", "btn_p.png", "btn_d.png", [](ui::Button& b) { b.setEnabled(false); }, {0, 0, 200, 255}},
        // Without images of their own the states still read: the normal image, darker or grey.
        {"pressed, no image of its own", "", "", [](ui::Button& b) { b.setHighlighted(true); }, {141, 0, 0, 255}},
        {"disabled, no image of its own", "", "", [](ui::Button& b) { b.setBright(false); }, {102, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene->removeAllChildren();
        auto b = ui::Button::create("btn_n.png", c.pressed, c.disabled);
        b->setTitleText("出征");
        b->setTitleFontSize(24);
        b->setPosition(500, 300); // centred there
        scene->addChild(b);
        c.state(*b);
        FrameImage f = draw();
        // The button covers 450..550 by 280..320, so this point is 5 in from the corner and
        // outside the strip searched for the title.
        EXPECT_TRUE(sameColor(at(f, {455, 285}), c.corner, 2))
            << int(at(f, {455, 285}).r) << " " << int(at(f, {455, 285}).g) << " " << int(at(f, {455, 285}).b);
        // The brightest plate here is 200 in one channel, a brightness of 66, so nothing but the
        // letters can pass 120.
        EXPECT_GT(count(f, {470, 288, 60, 24}, [](Color4B p) { return brightness(p) > 120; }), 30) << "no title";
    }
}

// A button laid over content to make it touchable: without image and title it draws nothing, in
// every state, and what lies below it shows; with a title alone it has its plate.
TEST_F(SdlRendererTest, AButtonWithoutImageOrTitleIsATouchAreaOnly) {
    const Color4B kContent{30, 160, 60, 255};
    struct Case {
        const char* what;
        std::string title;
        std::function<void(ui::Button&)> state;
        bool plate;
    };
    const Case cases[] = {
        {"bare, normal", "", [](ui::Button&) {}, false},
        {"bare, pressed", "", [](ui::Button& b) { b.setHighlighted(true); }, false},
        {"bare, disabled", "", [](ui::Button& b) { b.setBright(false); }, false},
        {"titled", "出征", [](ui::Button&) {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene->removeAllChildren();
        scene->addChild(panel({400, 250, 200, 100}, {kContent.r, kContent.g, kContent.b}));
        auto b = ui::Button::create();
        b->ignoreContentAdaptWithSize(false);
        b->setContentSize({200, 100});
        b->setTitleText(c.title);
        b->setPosition(500, 300);
        scene->addChild(b);
        c.state(*b);
        FrameImage f = draw();
        // A strip along the lower edge, 254..270, well below a title in the middle. A count of 0
        // for the titled button is therefore due to its plate and not to the letters.
        const int content = count(f, {404, 254, 192, 16}, [&](Color4B p) { return sameColor(p, kContent); });
        if (c.plate) {
            EXPECT_EQ(content, 0) << "the plate covers the panel";
        } else {
            EXPECT_EQ(content, 192 * 16);
            EXPECT_EQ(inkOutside(f, {400, 250, 200, 100}), 0);
        }
    }
}

TEST_F(SdlRendererTest, ClippingShowsChildrenOnlyThroughTheStencil) {
    struct Case {
        const char* what;
        std::function<NodePtr(NodePtr content)> wrap;
        std::vector<Vec2> shown, hidden;
    };
    // The stencil draws nothing itself; its content size is what opens the window, 300..400 both
    // ways. Each call builds a new node, so the cases share no state.
    auto hole = [] {
        auto s = Node::create();
        s->setContentSize({100, 100});
        s->setPosition(300, 300);
        return s;
    };
    const Case cases[] = {
        {"stencil",
         [&](NodePtr content) {
             auto c = ClippingNode::create(hole());
             c->addChild(content);
             return c;
         },
         {{310, 310}, {395, 395}},
         {{295, 350}, {405, 350}, {600, 600}}},
        {"inverted stencil",
         [&](NodePtr content) {
             auto c = ClippingNode::create(hole());
             c->setInverted(true);
             c->addChild(content);
             return c;
         },
         {{295, 350}, {405, 350}, {600, 600}},
         {{310, 310}, {395, 395}}},
        {"stencil of two pieces",
         [&](NodePtr content) {
             // The child counts as part of the stencil in addition to its parent: it opens
             // 500..550 by 300..350. (450, 320) lies in the gap between the pieces and (520, 380)
             // above the second one.
             auto s = hole();
             auto piece = Node::create();
             piece->setContentSize({50, 50});
             piece->setPosition(200, 0); // world 500..550
             s->addChild(piece);
             auto c = ClippingNode::create(s);
             c->addChild(content);
             return c;
         },
         {{350, 350}, {520, 320}},
         {{450, 320}, {520, 380}}},
        {"a hole inside a window",
         [&](NodePtr content) {
             // The two clips combine: the outer one keeps 300..400 and the inner one takes
             // 340..360 out of it, so (350, 350) is hidden by the inner and (250, 250) by the
             // outer. If the inner clip replaced the outer, (250, 250) would show red.
             auto outer = ClippingNode::create(hole()); // 300..400
             auto innerStencil = Node::create();
             innerStencil->setContentSize({20, 20});
             innerStencil->setPosition(340, 340);
             auto inner = ClippingNode::create(innerStencil);
             inner->setInverted(true);
             inner->addChild(content);
             outer->addChild(inner);
             return outer;
         },
         {{310, 310}, {390, 390}},
         {{350, 350}, {250, 250}}},
        {"clipping panel",
         [&](NodePtr content) {
             auto p = ui::Layout::create();
             p->setClippingEnabled(true);
             p->setPosition(300, 300);
             p->setContentSize({100, 100});
             content->setPosition(-300, -300); // still covering the screen
             p->addChild(content);
             return p;
         },
         {{310, 310}, {395, 395}},
         {{295, 350}, {405, 350}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene->removeAllChildren();
        scene->addChild(c.wrap(panel({0, 0, 1280, 720}, {255, 0, 0})));
        FrameImage f = draw();
        for (Vec2 v : c.shown)
            EXPECT_TRUE(sameColor(at(f, v), kRed)) << v.x << "," << v.y;
        for (Vec2 v : c.hidden)
            EXPECT_TRUE(isBlack(at(f, v))) << v.x << "," << v.y;
    }
}

TEST(StencilRegion, CoversTheUnionOrItsComplementExactlyOnce) {
    const SDL_Rect screen{0, 0, 60, 40};
    // The first two overlap in 15..25 by 10..15, the third runs over the right and lower edges
    // with 10 x 10 inside, and the fourth lies wholly off screen. The union on screen is 200 + 400
    // - 50 + 100 = 650 pixels, its complement 2400 - 650 = 1750.
    const std::vector<SDL_Rect> pieces = {{5, 5, 20, 10}, {15, 10, 20, 20}, {50, 30, 30, 30}, {-10, 35, 5, 5}};
    for (bool inverted : {false, true}) {
        SCOPED_TRACE(inverted ? "inverted" : "plain");
        int times[40][60] = {};
        for (const SDL_Rect& r : stencilRegion(pieces, screen, inverted))
            for (int y = r.y; y < r.y + r.h; ++y)
                for (int x = r.x; x < r.x + r.w; ++x) {
                    // Checked before the count is raised, as a rectangle reaching past the screen
                    // would write outside the array.
                    ASSERT_TRUE(x >= 0 && x < 60 && y >= 0 && y < 40);
                    ++times[y][x];
                }
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 60; ++x) {
                // SDL_PointInRect leaves out the right and lower edges, just as the loops above
                // stop before r.x + r.w and r.y + r.h, so both sides agree on border pixels.
                SDL_Point p{x, y};
                bool covered = false;
                for (const SDL_Rect& r : pieces)
                    covered = covered || SDL_PointInRect(&p, &r);
                // covered != inverted flips the expectation for the inverted run: a covered pixel
                // wants 1 when plain and 0 when inverted. A gap would show as 0 and an overlap as
                // 2.
                ASSERT_EQ(times[y][x], covered != inverted ? 1 : 0) << x << "," << y;
            }
    }
}
