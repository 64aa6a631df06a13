#include "engine/render/SdlWindow.h"

#include <cstdlib>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/ui/TextField.h"

namespace engine {

namespace {
constexpr const char* kTag = "window";

std::string_view env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string_view(v) : std::string_view();
}
} // namespace

bool SdlWindow::displayAvailable() {
    std::string_view driver = env("SDL_VIDEODRIVER");
    if (driver == "offscreen" || driver == "dummy")
        return false;
#if defined(__APPLE__) || defined(_WIN32)
    return true;
#else
    return !env("DISPLAY").empty() || !env("WAYLAND_DISPLAY").empty();
#endif
}

std::shared_ptr<SdlWindow> SdlWindow::open(const Options& options, std::string& why) {
    // A touch screen's fingers come as finger events only; mouse copies of them would touch twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (options.offscreen)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    int status = SDL_InitSubSystem(SDL_INIT_VIDEO);
    if (options.offscreen)
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (status != 0) {
        why = SDL_GetError();
        return nullptr;
    }
    std::shared_ptr<SdlWindow> w(new SdlWindow());
    // SDL falls back to a driver without a display by itself when it finds none.
    std::string_view driver = w->driverName();
    w->offscreen_ = options.offscreen || driver == "offscreen" || driver == "dummy";
    // Nothing shows such a window: its pixels stay in a plain surface rather than being uploaded
    // to a (software) OpenGL texture every frame.
    if (w->offscreen_)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                  options.height, SDL_WINDOW_RESIZABLE);
    if (!w->window_) {
        why = SDL_GetError();
        return nullptr; // the destructor closes the video subsystem again
    }
    logInfo(kTag, "window ", options.width, " x ", options.height, " on the ", w->driverName(), " video driver");
    SDL_StartTextInput(); // typed text arrives as text events, for the attached text field
    return w;
}

SdlWindow::~SdlWindow() {
    if (window_)
        SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

const char* SdlWindow::driverName() const {
    const char* name = SDL_GetCurrentVideoDriver();
    return name ? name : "?";
}

void SdlWindow::pixelSize(int& width, int& height) const {
    SDL_GetWindowSizeInPixels(window_, &width, &height);
}

Vec2 SdlWindow::pixelToWorld(float px, float py) {
    Director* d = Director::peek();
    if (!d)
        return {px, py};
    float s = d->getContentScale();
    if (!(s > 0))
        s = 1;
    return d->getVisibleOrigin() + Vec2{px / s, (d->getFrameSize().height - py) / s};
}

bool SdlWindow::pumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        handle(event);
    return !closed_;
}

void SdlWindow::touch(int phase, float px, float py) {
    if (Director* d = Director::peek())
        d->getEventDispatcher()->handleTouch(TouchPhase(phase), pixelToWorld(px, py));
}

void SdlWindow::handle(const SDL_Event& e) {
    const int began = int(TouchPhase::Began), moved = int(TouchPhase::Moved), ended = int(TouchPhase::Ended);
    switch (e.type) {
    case SDL_QUIT:
        closed_ = true;
        break;
    case SDL_WINDOWEVENT:
        if (e.window.windowID != SDL_GetWindowID(window_))
            break;
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
            closed_ = true;
        } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            if (Director* d = Director::peek())
                d->setFrameSize(float(e.window.data1), float(e.window.data2));
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && active_ != Pointer::None) {
            // The release will not reach us; the widget under the finger must not stay pressed.
            active_ = Pointer::None;
            if (Director* d = Director::peek())
                d->getEventDispatcher()->handleTouch(TouchPhase::Cancelled, {});
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || active_ != Pointer::None)
            break;
        active_ = Pointer::Mouse;
        touch(began, float(e.button.x), float(e.button.y));
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || active_ != Pointer::Mouse)
            break;
        touch(moved, float(e.motion.x), float(e.motion.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || active_ != Pointer::Mouse)
            break;
        active_ = Pointer::None;
        touch(ended, float(e.button.x), float(e.button.y));
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (e.type == SDL_FINGERDOWN && active_ == Pointer::None) {
            active_ = Pointer::Finger;
            finger_ = e.tfinger.fingerId;
        } else if (active_ != Pointer::Finger || e.tfinger.fingerId != finger_) {
            break; // one touch at a time
        }
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        int phase = e.type == SDL_FINGERDOWN ? began : e.type == SDL_FINGERMOTION ? moved : ended;
        if (e.type == SDL_FINGERUP)
            active_ = Pointer::None;
        touch(phase, e.tfinger.x * float(w), e.tfinger.y * float(h));
        break;
    }
    case SDL_TEXTINPUT:
        // Typed text (after the input method has composed it) goes to the attached field.
        if (ui::TextField* field = ui::TextField::getAttachedField())
            field->insertText(e.text.text);
        break;
    case SDL_KEYDOWN:
        keyDown(e.key.keysym);
        break;
    default:
        break;
    }
}

void SdlWindow::keyDown(const SDL_Keysym& key) {
    ui::TextField* field = ui::TextField::getAttachedField();
    if (!field)
        return;
    switch (key.sym) {
    case SDLK_BACKSPACE:
        field->deleteBackward();
        break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        field->insertText("\n"); // the keyboard's return key: the field lets go of the keyboard
        break;
    case SDLK_v:
        if (key.mod & KMOD_CTRL) {
            // A pasted text is one line: a line feed in it would detach the field halfway.
            if (char* clip = SDL_GetClipboardText()) {
                std::string text(clip);
                SDL_free(clip);
                std::erase_if(text, [](char c) { return c == '\n' || c == '\r'; });
                if (!text.empty())
                    field->insertText(text);
            }
        }
        break;
    default:
        break;
    }
}

} // namespace engine
