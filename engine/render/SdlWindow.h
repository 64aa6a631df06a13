#pragma once
// The client's window and its input, through SDL2's video subsystem: a resizable window on the
// display, or on SDL's offscreen video driver when there is no display (nothing is shown, the
// same drawing and event code runs).
//
// Input is one touch at a time, as the game expects from a phone: the left mouse button (or the
// first finger on a touch screen) down, its moves and its release reach the Director's touch
// dispatch as began, moved and ended at the world point under it. Another finger while one is
// down is ignored; losing the window's focus mid-touch cancels it. Resizing the window sets the
// Director's frame size; closing it (or SDL_QUIT) ends pumpEvents' run.
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/base/Geometry.h"

namespace engine {

class SdlWindow {
public:
    struct Options {
        std::string title = "client";
        int width = 1280, height = 720;
        // SDL's offscreen video driver in place of the display's.
        bool offscreen = false;
    };
    // Null with the reason in `why` when no window opens.
    static std::shared_ptr<SdlWindow> open(const Options& options, std::string& why);
    // Whether the environment names a display to open a window on.
    static bool displayAvailable();
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* handle() const { return window_; }
    bool isOffscreen() const { return offscreen_; }
    const char* driverName() const;
    // The drawable size in pixels.
    void pixelSize(int& width, int& height) const;

    // Handles every pending event. False once the window has been closed.
    bool pumpEvents();
    bool isCloseRequested() const { return closed_; }
    // The world point under a pixel of the window, by the Director's mapping.
    static Vec2 pixelToWorld(float px, float py);

private:
    SdlWindow() = default;
    void handle(const SDL_Event& event);
    void keyDown(const SDL_Keysym& key);
    void touch(int phase, float px, float py);

    SDL_Window* window_ = nullptr;
    bool offscreen_ = false;
    bool closed_ = false;
    enum class Pointer { None, Mouse, Finger } active_ = Pointer::None;
    SDL_FingerID finger_ = 0;
};

} // namespace engine
