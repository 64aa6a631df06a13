/*
 * Builds the pieces that the prompt views share: a touch layer over the window, a layout loaded by
 * name with its opening timeline, and rich text made from Value tables. Text runs pass through a
 * chain of checks: appendPromptRuns hands a list entry to readPromptTextRun, which gets the colour
 * through readColour and colourPart. An empty optional from one of them drops that run and the
 * loop goes on with the next. No state is kept between calls.
 */
#include "app/views/prompt/PromptShade.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace app {

engine::ui::LayoutPtr makePromptShade(std::function<bool(engine::Touch&)> onTouch) {
    auto* director = engine::Director::getInstance();
    engine::Size win = director->getWinSize();
    auto shade = engine::ui::Layout::create();
    shade->setName("prompt_shade");
    shade->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::SOLID);
    shade->setBackGroundColor(engine::Color3B::black());
    shade->setBackGroundColorOpacity(kPromptShadeOpacity);
    shade->setContentSize(win);
    // A window of 1280 by 720 puts the shade at (-640, -360).
    shade->setPosition(-win.width / 2, -win.height / 2);
    engine::TouchListener listener;
    listener.swallowTouches = true;
    listener.onTouchBegan = std::move(onTouch);
    director->getEventDispatcher()->addTouchListenerWithSceneGraphPriority(std::move(listener), shade.get());
    return shade;
}

engine::LayoutFile loadPromptLayout(const std::string& name) {
    return engine::LayoutLoader::getInstance()->load(name);
}

void playPromptOpening(engine::LayoutFile& layout, std::function<void()> onFinish) {
    if (!layout.root || !layout.timeline)
        return;
    // The handler is set before playback starts, so that an event on an early frame finds it. A
    // null `onFinish` is allowed; the timeline then just plays.
    layout.timeline->setFrameEventCallFunc([onFinish = std::move(onFinish)](const engine::FrameEvent& event) {
        if (event.text == "Finish" && onFinish)
            onFinish();
    });
    layout.timeline->runOn(layout.root);
    layout.timeline->gotoFrameAndPlay(0, false);
}

void showPromptText(engine::ui::Text* text, const std::string& content) {
    if (!text)
        return;
    text->setString(content);
    text->setVisible(true);
}

namespace {
std::optional<uint8_t> colourPart(const Value& v) {
    if (!v.isNumber())
        return std::nullopt;
    double n = v.asNumber();
    // The range test is negated so that NaN, which fails both comparisons, is refused as well.
    // Without the test a value such as 256 would wrap to 0 in the cast below.
    if (!(n >= 0 && n <= 255))
        return std::nullopt;
    // Rounds to the nearest whole number: 127.5 gives 128.
    return uint8_t(std::lround(n));
}

std::optional<engine::Color3B> readColour(const Value& c) {
    if (!c.isTable())
        return std::nullopt;
    // The key "r" picks the form for the whole colour: by name when it is there, otherwise by the
    // places 1 to 3. The two forms are not mixed within one colour.
    bool named = c.has("r");
    auto r = colourPart(named ? c["r"] : c[1]);
    auto g = colourPart(named ? c["g"] : c[2]);
    auto b = colourPart(named ? c["b"] : c[3]);
    if (!r || !g || !b)
        return std::nullopt;
    return engine::Color3B{*r, *g, *b};
}
} // namespace

std::optional<PromptTextRun> readPromptTextRun(const Value& run, bool wantSize, const std::string& where) {
    if (!run.isTable()) {
        engine::logWarn("prompt", where, ": a text run is a ", run.typeName(), ", not a table; skipped");
        return std::nullopt;
    }
    PromptTextRun out;
    auto colour = readColour(run["color"]);
    if (!colour) {
        engine::logWarn("prompt", where, ": a text run has no colour [red, green, blue] of 0 to 255; skipped");
        return std::nullopt;
    }
    out.color = *colour;
    if (!run["str"].isText()) {
        engine::logWarn("prompt", where, ": a text run has no text 'str'; skipped");
        return std::nullopt;
    }
    out.str = run["str"].asText();
    if (wantSize) {
        // The fallback -1 lies outside the accepted range, so a run without a numeric size is
        // refused by the same test as a bad one; 0 fails, 512 passes.
        double size = run["size"].asNumber(-1);
        if (!(size > 0 && size <= 512)) {
            engine::logWarn("prompt", where, ": a text run has no font size 'size' above 0; skipped");
            return std::nullopt;
        }
        out.size = float(size);
    }
    return out;
}

void appendPromptRuns(engine::ui::RichText& rich, const Value& runs, float fixedSize, const std::string& where) {
    const size_t n = runs.length();
    for (size_t i = 1; i <= n; ++i) {
        // A run's own size is demanded only when there is no fixed one, so a run without `size` is
        // kept at a fixed size of 30 and dropped at 0. Tags keep the list place: if run 2 of 3 is
        // bad, the elements are tagged 1 and 3.
        auto run = readPromptTextRun(runs[double(i)], fixedSize <= 0, where + " run " + std::to_string(i));
        if (!run)
            continue;
        float size = fixedSize > 0 ? fixedSize : run->size;
        rich.pushBackElement(
            engine::ui::RichElementText::create(int(i), run->color, 255, run->str, kPromptRunFont, size));
    }
}

} // namespace app
