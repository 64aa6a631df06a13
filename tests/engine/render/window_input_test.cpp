// The window on SDL's offscreen video driver: mouse and finger events reach the same touch
// dispatch as injected touches, at the world point under them; resizing and closing.
#include <SDL.h>

#include <cstdlib>

#include "engine/core/TouchTesting.h"
#include "engine/render/SdlWindow.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextField.h"
#include "render_test_support.h"

using namespace engine;
using namespace rendertest;

namespace {
class WindowInputTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1); // no display here, nor in CI
        SdlWindow::Options options;
        options.offscreen = true;
        options.width = 640, options.height = 360; // half the design size: window pixels are not world units
        std::string why;
        window = SdlWindow::open(options, why);
        ASSERT_TRUE(window) << why;
        director()->setFrameSize(640, 360);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); // the window's own start-up events

        button = ui::Button::create();
        button->setTitleText("出征");
        button->ignoreContentAdaptWithSize(false);
        button->setContentSize({200, 80});
        button->setPosition(900, 200); // world box 800..1000 x 160..240
        button->addClickEventListener([this](ui::Widget*) { ++clicks; });
        scene->addChild(button);
    }
    void TearDown() override {
        window.reset();
        ::unsetenv("SDL_VIDEODRIVER");
        RenderTest::TearDown();
    }
    void push(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = SDL_GetWindowID(window->handle());
            e.motion.which = which, e.motion.x = x, e.motion.y = y;
        } else {
            e.button.windowID = SDL_GetWindowID(window->handle());
            e.button.which = which, e.button.button = SDL_BUTTON_LEFT, e.button.x = x, e.button.y = y;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        }
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    void pushFinger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id, e.tfinger.x = x, e.tfinger.y = y;
        e.tfinger.windowID = SDL_GetWindowID(window->handle());
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }

    std::shared_ptr<SdlWindow> window;
    ui::ButtonPtr button;
    int clicks = 0;
};
} // namespace

TEST_F(WindowInputTest, AClickAtTheButtonFiresItsListenerLikeAnInjectedTouch) {
    // World (900, 200) is window pixel (450, 360 - 100) at half scale, y from the top.
    EXPECT_EQ(SdlWindow::pixelToWorld(450, 260), Vec2(900, 200));
    push(SDL_MOUSEBUTTONDOWN, 450, 260);
    ASSERT_TRUE(window->pumpEvents());
    EXPECT_TRUE(button->isHighlighted()); // pressed while the button is down
    push(SDL_MOUSEBUTTONUP, 452, 258);
    window->pumpEvents();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->isHighlighted());
    // The same dispatch serves injected touches.
    injectTouch({900, 200});
    EXPECT_EQ(clicks, 2);

    // Elsewhere, or dragged off before the release, is no click.
    push(SDL_MOUSEBUTTONDOWN, 100, 100);
    push(SDL_MOUSEBUTTONUP, 100, 100);
    push(SDL_MOUSEBUTTONDOWN, 450, 260);
    push(SDL_MOUSEMOTION, 600, 260);
    push(SDL_MOUSEBUTTONUP, 600, 260);
    window->pumpEvents();
    EXPECT_EQ(clicks, 2);
}

TEST_F(WindowInputTest, OneTouchAtATime) {
    // A finger that lands while the mouse is down is ignored, and so is the mouse's copy of a finger.
    push(SDL_MOUSEBUTTONDOWN, 450, 260);
    pushFinger(SDL_FINGERDOWN, 7, 0.1f, 0.1f);
    pushFinger(SDL_FINGERUP, 7, 0.1f, 0.1f);
    push(SDL_MOUSEBUTTONUP, 450, 260);
    push(SDL_MOUSEBUTTONDOWN, 450, 260, SDL_TOUCH_MOUSEID);
    push(SDL_MOUSEBUTTONUP, 450, 260, SDL_TOUCH_MOUSEID);
    window->pumpEvents();
    EXPECT_EQ(clicks, 1);
    // A finger on its own: window fractions, a second finger meanwhile changes nothing.
    pushFinger(SDL_FINGERDOWN, 3, 450.0f / 640, 260.0f / 360);
    pushFinger(SDL_FINGERDOWN, 4, 0.9f, 0.9f);
    pushFinger(SDL_FINGERUP, 4, 0.9f, 0.9f);
    pushFinger(SDL_FINGERUP, 3, 450.0f / 640, 260.0f / 360);
    window->pumpEvents();
    EXPECT_EQ(clicks, 2);
}

TEST_F(WindowInputTest, ResizingSetsTheFrameSizeAndClosingEndsTheRun) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(window->handle());
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.data1 = 1280, e.window.data2 = 800;
    SDL_PushEvent(&e);
    EXPECT_TRUE(window->pumpEvents());
    EXPECT_EQ(director()->getFrameSize(), Size(1280, 800));
    EXPECT_FLOAT_EQ(director()->getContentScale(), 1); // the width still fills the window
    EXPECT_EQ(director()->getWinSize(), Size(1280, 800));

    e.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&e);
    EXPECT_FALSE(window->pumpEvents());
    EXPECT_TRUE(window->isCloseRequested());
}

TEST_F(WindowInputTest, TypedTextBackspaceAndReturnReachOnlyTheAttachedField) {
    auto type = [this](const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.windowID = SDL_GetWindowID(window->handle());
        SDL_strlcpy(e.text.text, text, sizeof(e.text.text));
        SDL_PushEvent(&e);
        window->pumpEvents();
    };
    auto key = [this](SDL_Keycode sym) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = SDL_GetWindowID(window->handle());
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = sym;
        SDL_PushEvent(&e);
        window->pumpEvents();
    };
    auto field = ui::TextField::create();
    scene->addChild(field);
    type("孙权");
    key(SDLK_BACKSPACE);
    EXPECT_EQ(field->getString(), "") << "nothing attached: keys go nowhere";

    field->attachWithIME();
    type("刘备");
    type("abc");
    key(SDLK_BACKSPACE);
    EXPECT_EQ(field->getString(), "刘备ab");
    key(SDLK_BACKSPACE);
    key(SDLK_BACKSPACE);
    key(SDLK_BACKSPACE);
    EXPECT_EQ(field->getString(), "刘") << "backspace takes a whole character";
    key(SDLK_RETURN);
    EXPECT_FALSE(field->isAttachedWithIME()) << "return lets go of the keyboard";
    EXPECT_EQ(field->getString(), "刘");
    type("x");
    EXPECT_EQ(field->getString(), "刘");
}
