#pragma once
// Small constants of the client configuration: the font of text built in code, the drag that
// cancels a click, the rich-text list's default layouts, recovery periods and fixed texts.
#include <array>
#include <cstdint>

namespace app {

// Font of the text the client builds in code (rich-text elements, world-chat lines).
inline constexpr const char* DEFAULT_FONT = "font/simhei.ttf";

// The Android host's main activity: the log bridge and the package path of the installer.
inline constexpr const char* kHostMainActivity = "org/sanguo/client/AppActivity";

// A press on a sideways-dragged strip stops being a click once the touch has moved this far
// horizontally (design units).
inline constexpr int SCROLL_BUT_NOT_CLICK_RANGE = 20;

struct RichTextColor {
    uint8_t r, g, b;
};
struct RichTextLayout {
    RichTextColor color;
    uint8_t opacity;
    int fontSize;
};

// The rich-text list's default layouts, chosen in its markup by [d=N] (N from 1); what a text's
// own tag leaves out comes from the chosen layout.
inline constexpr std::array<RichTextLayout, 4> RichText_DEFAULT_LAYOUTS = {{
    {{255, 255, 255}, 255, 20},
    {{255, 255, 255}, 255, 30},
    {{255, 0, 0}, 255, 30},
    {{255, 255, 255}, 255, 26},
}};

// Layout N of the markup, or nullptr when there is none.
inline constexpr const RichTextLayout* richTextDefaultLayout(int n) {
    return n >= 1 && n <= int(RichText_DEFAULT_LAYOUTS.size()) ? &RichText_DEFAULT_LAYOUTS[size_t(n - 1)] : nullptr;
}

// Recovery periods in seconds.
struct ServerConfig {
    int powerBackRoundTime;  // one point of stamina
    int energyBackRoundTime; // one idle-battle boss challenge
};
inline constexpr ServerConfig serverConfig{300, 600};

struct ClientStrings {
    const char* CLOSE_FUNCTION; // a feature that is not open yet
};
inline constexpr ClientStrings C_STRS{"功能暂未开放, 尽请期待!"};

} // namespace app
