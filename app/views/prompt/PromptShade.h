#pragma once
// Shared pieces of the prompt views: the window-sized shade, the layout with its timeline, and
// the text runs of the guide bubble and the notice board.
#include <functional>
#include <optional>
#include <string>

#include "app/commonLib/Value.h"
#include "engine/core/EventDispatcher.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Layout.h"

namespace engine::ui {
class RichText;
class Text;
} // namespace engine::ui

namespace app {

inline constexpr uint8_t kPromptShadeOpacity = 128;
inline constexpr const char* kPromptRunFont = "font/simhei";

// A black layer at alpha 128, the size of the window, placed at minus half the window so that it
// covers the window while its view sits at the centre. `onTouch` runs for every touch that
// reaches it; the shade claims (and swallows) the touch when it returns true.
engine::ui::LayoutPtr makePromptShade(std::function<bool(engine::Touch&)> onTouch);

// A prompt's layout file; an empty result (logged by the loader) when it is missing or broken.
engine::LayoutFile loadPromptLayout(const std::string& name);

// Runs the layout's timeline once from frame 0 on its root and calls `onFinish` at each frame
// event "Finish".
void playPromptOpening(engine::LayoutFile& layout, std::function<void()> onFinish);

// Sets a text and shows it; a null text (a layout without that node) is skipped.
void showPromptText(engine::ui::Text* text, const std::string& content);

// One text run of the guide bubble or the notice board. `color` is [red, green, blue] (or a
// record {r, g, b}); `size` is read only when `wantSize` is set. Nothing, with a log line naming
// `where`, when the run is not of that form.
struct PromptTextRun {
    engine::Color3B color;
    std::string str;
    float size = 0;
};
std::optional<PromptTextRun> readPromptTextRun(const Value& run, bool wantSize, const std::string& where);

// Appends the runs of `runs` (a list) to `rich`, tagged from 1 by their place in the list, at
// `fixedSize` or, when it is 0, at each run's own size. Bad runs are skipped with a log line.
void appendPromptRuns(engine::ui::RichText& rich, const Value& runs, float fixedSize, const std::string& where);

} // namespace app
