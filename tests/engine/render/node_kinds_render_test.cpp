// Every node kind the renderer knows draws inside its own box, and what it shows follows its state.
#include <SDL.h>
#include <SDL_image.h>

#include "engine/animation/Armature.h"
#include "engine/animation/ArmatureData.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/RenderTexture.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "render_test_support.h"

using namespace engine;
using namespace rendertest;

namespace {
// Builds on RenderTest: a case puts nodes into scene, calls draw() and judges the pixels read
// back. writeDigits() leaves its PNG in the test's directory, so it has to run before a frame that
// shows that name is drawn.
class NodeKindsRenderTest : public RenderTest {
protected:
    // With the anchor at (0, 0) the position is the node's lower-left corner, so a 70 x 20 node
    // placed at (300, 300) covers 300..370 by 300..320 and the expected boxes need no anchor
    // arithmetic.
    NodePtr place(NodePtr n, Vec2 at) {
        n->setAnchorPoint({0, 0});
        n->setPosition(at);
        scene->addChild(n);
        return n;
    }
    // A character map of ten 14 x 20 cells in one row; cell k has the colour (25k, 250 - 25k, 60).
    void writeDigits(const std::string& name) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 140, 20, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(s, nullptr);
        for (int k = 0; k < 10; ++k) {
            SDL_Rect cell{k * 14, 0, 14, 20};
            // Each cell gets a colour of its own, so one pixel tells which digit was drawn: cell 2
            // is (50, 200, 60), cell 9 is (225, 25, 60). With k at most 9 both channels stay
            // between 0 and 250 and fit a byte.
            SDL_FillRect(s, &cell, SDL_MapRGBA(s->format, uint8_t(25 * k), uint8_t(250 - 25 * k), 60, 255));
        }
        ASSERT_EQ(IMG_SavePNG(s, dir.file(name).c_str()), 0);
        SDL_FreeSurface(s);
    }
};
} // namespace

TEST_F(NodeKindsRenderTest, EachKindDrawsInsideItsBox) {
    struct Case {
        const char* what;
        std::function<NodePtr()> make;
        Rect box; // from the node's corner; empty: its content rectangle
        int minInk;
    };
    // Content sizes measured as the drawing font measures.
    ui::setFontMetrics(std::make_shared<TtfFontMetrics>(fonts));
    const Case cases[] = {
        {"label", [] { return ui::Text::create("战力 12345", "", 24); }, {}, 200},
        {"number label without its character map",
         [] { return ui::TextAtlas::create("12345", "font/missing_num.png", 14, 20, "0"); },
         {0, 0, 70, 20},
         100},
        {"text field showing its placeholder",
         [] {
             auto f = ui::TextField::create("请输入名字", "", 20);
             f->ignoreContentAdaptWithSize(false);
             f->setContentSize({300, 40});
             return f;
         },
         {0, 0, 300, 40},
         200},
        {"check box, ticked, without images",
         [] {
             // The box holds 40 x 40 = 1600 pixels and the case asks for 1400, so a thin outline
             // with a tick would not do: the box must be nearly solid.
             auto c = ui::CheckBox::create();
             c->ignoreContentAdaptWithSize(false);
             c->setContentSize({40, 40});
             c->setSelected(true);
             return c;
         },
         {0, 0, 40, 40},
         1400},
        {"slider half way",
         [] {
             auto s = ui::Slider::create();
             s->ignoreContentAdaptWithSize(false);
             s->setContentSize({200, 20});
             s->setPercent(50);
             return s;
         },
         {0, -6, 200, 32},
         3000}, // the knob stands out of the bar
        {"rich text with a missing image",
         [] {
             auto r = ui::RichText::create();
             r->pushBackElement(ui::RichElementText::create(1, {255, 220, 0}, 255, "获得", "", 24));
             r->pushBackElement(ui::RichElementImage::create(2, {255, 255, 255}, 255, "icon/missing_gold.png"));
             return r;
         },
         {},
         2000},
        {"armature",
         [] {
             auto data = std::make_shared<ArmatureData>();
             data->name = "hero_guanyu";
             // The box is relative to the armature's position and starts at x = -40. Standing at
             // 340 it covers 300..380, which is the listed {0, 0, 80, 120} seen from (300, 300);
             // 9000 of its 9600 pixels must show.
             data->box = {-40, 0, 80, 120};
             data->color = {200, 50, 50, 255};
             data->movements.push_back({"run", 10, 10, true, 0, {}});
             auto a = Armature::createWithData(data);
             a->getAnimation()->play("run");
             return a;
         },
         {0, 0, 80, 120},
         9000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case's node has to go first, since its pixels would count as ink outside
        // the next box.
        scene->removeAllChildren();
        NodePtr n = c.make();
        if (dynamic_cast<Armature*>(n.get())) {
            n->setPosition(340, 300); // its box starts 40 to the left of its position
            scene->addChild(n);
        } else {
            place(n, {300, 300});
        }
        // A width of 0 marks an empty box. A listed box is shifted by (300, 300), so the slider's
        // {0, -6, 200, 32} becomes {300, 294, 200, 32}; otherwise the node's own content size is
        // taken from the same corner.
        Rect box = c.box.size.width > 0
                       ? Rect{300 + c.box.getMinX(), 300 + c.box.getMinY(), c.box.size.width, c.box.size.height}
                       : Rect{300, 300, n->getContentSize().width, n->getContentSize().height};
        FrameImage f = draw();
        EXPECT_GE(inkIn(f, box), c.minInk);
        // The tolerated rim is 2 wide on each side: the origin moves by 2 and the size grows by 4.
        // Everything else in the frame must be black.
        EXPECT_EQ(inkOutside(f, {box.getMinX() - 2, box.getMinY() - 2, box.size.width + 4, box.size.height + 4}), 0);
    }
}

TEST_F(NodeKindsRenderTest, NumberLabelsShowTheCellOfEachCharacter) {
    writeDigits("num.png");
    // "0" is the character of cell 0, so a character picks the cell at its distance from it: '9'
    // shows cell 9. As the digits are out of order, showing cells by position would fail.
    place(ui::TextAtlas::create("2907", "num.png", 14, 20, "0"), {300, 300});
    FrameImage f = draw();
    const int digits[] = {2, 9, 0, 7};
    for (int i = 0; i < 4; ++i) {
        Color4B expected{uint8_t(25 * digits[i]), uint8_t(250 - 25 * digits[i]), 60, 255};
        EXPECT_TRUE(sameColor(at(f, {300.0f + 14 * float(i) + 7, 310}), expected)) << i;
    }
    // Four cells end at 356; 359 is past them and must be black, so the rest of the map may not
    // spill out.
    EXPECT_TRUE(isBlack(at(f, {300 + 56 + 3, 310})));
}

TEST_F(NodeKindsRenderTest, BarsFillToTheirPercentage) {
    writeImage("bar.png", 100, 10, {255, 0, 0, 255});
    struct Case {
        const char* what;
        std::string image;
        ui::LoadingBar::Direction direction;
        Vec2 filled, empty; // world points
    };
    // At 40 percent a 100 wide bar has 40 filled: 300..340 from the left, 360..400 from the right.
    // The points lie on both sides of that border, and the pair for the right would fail if the
    // direction were ignored.
    const Case cases[] = {
        {"image, from the left", "bar.png", ui::LoadingBar::Direction::LEFT, {330, 305}, {360, 305}},
        {"image, from the right", "bar.png", ui::LoadingBar::Direction::RIGHT, {370, 305}, {340, 305}},
        {"no image", "", ui::LoadingBar::Direction::LEFT, {330, 305}, {360, 305}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene->removeAllChildren();
        auto bar = ui::LoadingBar::create(c.image, 40);
        bar->ignoreContentAdaptWithSize(false);
        bar->setContentSize({100, 10});
        bar->setDirection(c.direction);
        place(bar, {300, 300});
        FrameImage f = draw();
        Color4B full = at(f, c.filled), rest = at(f, c.empty);
        EXPECT_FALSE(sameColor(full, rest, 20)) << int(full.r) << "," << int(full.g) << " vs " << int(rest.r);
        // The image cases can name exact colours. Without an image the colours are the renderer's
        // own, so there the check is just that some channel differs by more than 20.
        if (!c.image.empty()) {
            EXPECT_TRUE(sameColor(full, {255, 0, 0, 255}));
            EXPECT_TRUE(isBlack(rest));
        }
    }
}

TEST_F(NodeKindsRenderTest, GradientsRunFromTopToBottomAndArmaturesNameTheirFrame) {
    auto p = ui::Layout::create();
    p->setBackGroundColorType(ui::Layout::BackGroundColorType::GRADIENT);
    p->setBackGroundColor({255, 0, 0}, {0, 0, 255});
    p->setContentSize({100, 100});
    place(p, {100, 100});
    FrameImage f = draw();
    // The panel spans y = 100..200, and both points lie 2 inside an edge. Over 100 rows a channel
    // changes by about 2.5 a row, so roughly 250 and 5 are expected, within the limits of 240 and
    // 15.
    Color4B top = at(f, {150, 198}), bottom = at(f, {150, 102});
    EXPECT_GT(top.r, 240);
    EXPECT_LT(top.b, 15);
    EXPECT_GT(bottom.b, 240);
    EXPECT_LT(bottom.r, 15);

    // The armature's label changes as its movement plays: the frame number is part of it.
    scene->removeAllChildren();
    auto data = std::make_shared<ArmatureData>();
    data->name = "hero";
    data->box = {0, 0, 120, 80};
    data->color = {40, 40, 160, 255};
    data->movements.push_back({"attack", 30, 10, true, 0, {}});
    auto a = Armature::createWithData(data);
    place(a, {500, 300});
    a->getAnimation()->play("attack");
    FrameImage first = draw();
    EXPECT_TRUE(sameColor(at(first, {505, 305}), {40, 40, 160, 255}));
    frames(15);
    // draw() would step one more frame; capture() alone reads the picture left by the 15 steps.
    FrameImage later = renderer->capture();
    Rect label{500, 330, 120, 50};
    int changed = 0;
    for (int y = 720 - 380; y < 720 - 330; ++y)
        for (int x = 500; x < 620; ++x)
            changed += !sameColor(first.at(x, y), later.at(x, y));
    EXPECT_GT(changed, 10);
    EXPECT_GT(inkIn(later, label), 0);
}

TEST_F(NodeKindsRenderTest, ParticlesShowAsPointsWhereTheyAre) {
    ParticleConfig config;
    config.emissionRate = 60;
    config.life = 5;
    config.speed = 100;
    config.angle = 0; // to the right
    config.startColor = config.endColor = {255, 255, 0, 255};
    auto ps = ParticleSystem::createWithConfig(config);
    ps->setPosition(600, 300);
    scene->addChild(ps);
    // With a life of 5 none has died by then, so about 60 are alive. draw() adds a 31st step,
    // which puts the oldest near x = 703, still inside the rectangle counted up to 708.
    frames(30); // one second: particles from the emitter up to 100 to its right
    FrameImage f = draw();
    ASSERT_GT(ps->getParticleCount(), 20u);
    EXPECT_GT(count(f, {598, 290, 110, 20}, [](Color4B c) { return c.r > 200 && c.g > 200 && c.b < 50; }), 40);
    EXPECT_EQ(inkOutside(f, {590, 285, 130, 30}), 0);
}

// ---------------------------------------------------------------- off-screen canvas

// The canvas paints its labels in order at their lower-left corners, only inside its own
// rectangle, and nothing once cleared.
TEST_F(NodeKindsRenderTest, ACanvasDrawsItsLabelsInsideItselfUntilCleared) {
    auto canvas = engine::RenderTexture::create(400, 100);
    canvas->setAnchorPoint({0, 0});
    canvas->setPosition(200, 300);
    canvas->setSmoothFiltering(true);
    scene->addChild(canvas);
    // Label positions are relative to the canvas corner at (200, 300): (10, 10) is world (210,
    // 310) and (250, 10) is world (450, 310), where the checks below look.
    canvas->drawLabel({"左边", app::DEFAULT_FONT, 30, {255, 255, 255, 255}, {10, 10}});
    canvas->drawLabel({"右边", app::DEFAULT_FONT, 30, {255, 0, 0, 255}, {250, 10}});
    canvas->drawLabel({"outside", app::DEFAULT_FONT, 30, {255, 255, 255, 255}, {390, 10}}); // mostly cut off
    // The label that is mostly cut off is still recorded: cutting happens when drawing, not when
    // adding. The assertion is fatal because the next line indexes the list.
    ASSERT_EQ(canvas->getDrawnLabels().size(), 3u);
    EXPECT_EQ(canvas->getDrawnLabels()[1].text, "右边");
    EXPECT_TRUE(canvas->isSmoothFiltering());

    engine::FrameImage f = draw();
    EXPECT_GT(inkIn(f, {210, 310, 80, 40}), 20) << "the first label at its corner";
    EXPECT_GT(count(f, {450, 310, 80, 40}, [](Color4B c) { return c.r > 100 && c.g < 60 && c.b < 60; }), 20)
        << "the second in its own colour";
    EXPECT_EQ(inkOutside(f, {200, 300, 400, 100}), 0) << "nothing outside the canvas";

    canvas->clear();
    EXPECT_TRUE(canvas->getDrawnLabels().empty());
    EXPECT_EQ(inkIn(draw(), {0, 0, 1280, 720}), 0);
}

// A card turned about its vertical axis is drawn narrowed about its anchor, with its children;
// edge-on nothing of it shows, and turned half way round it shows its mirror image.
TEST_F(NodeKindsRenderTest, ATurnedCardIsDrawnNarrowedNothingEdgeOnAndMirroredBehind) {
    const Color4B red{255, 0, 0, 255}, green{0, 255, 0, 255};
    struct Case {
        float turn;
        std::vector<std::pair<Vec2, Color4B>> shown; // world points and their colour
        std::vector<Vec2> black;
    };
    // The half width is 100 times the cosine of the turn, about x = 640. At 60 degrees that is 50,
    // so the card covers 590..690; at 90 it is 0; at 180 it is -100, which swaps the halves and
    // puts green on the left.
    const Case cases[] = {
        {0, {{{560, 360}, red}, {{720, 360}, green}}, {{530, 360}, {750, 360}}},
        {60, {{{610, 360}, red}, {{670, 360}, green}}, {{570, 360}, {710, 360}}},
        {90, {}, {{600, 360}, {640, 360}, {680, 360}}},
        {180, {{{560, 360}, green}, {{720, 360}, red}}, {{530, 360}, {750, 360}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turn);
        scene->removeAllChildren();
        auto card = panel({640, 360, 200, 100}, {0, 0, 255});
        card->setAnchorPoint({0.5f, 0.5f});
        card->addChild(panel({0, 0, 100, 100}, {255, 0, 0}));
        card->addChild(panel({100, 0, 100, 100}, {0, 255, 0}));
        card->setTurnY(c.turn);
        scene->addChild(card);
        FrameImage f = draw();
        for (const auto& [point, color] : c.shown)
            EXPECT_TRUE(sameColor(at(f, point), color, 10)) << point.x;
        for (Vec2 point : c.black)
            EXPECT_TRUE(isBlack(at(f, point))) << point.x;
        // Three black points could miss a thin line, so edge-on the whole frame is checked.
        if (c.turn == 90) {
            EXPECT_EQ(inkIn(f, {0, 0, 1280, 720}), 0);
        }
    }
}
