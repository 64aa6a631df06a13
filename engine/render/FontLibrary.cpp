/*
 * Turns font names into files, files into opened SDL2_ttf fonts, and fonts into measurements, with
 * a cache at each step. A name goes through fileFor to resolveName, which checks through info that
 * the file opens; info in turn opens the font at the reference size. Measuring falls back to the
 * approximate metrics when no font is usable. TtfFontMetrics hands this measuring to the widgets
 * and shares ownership of the library.
 */
#include "engine/render/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {
constexpr const char* kTag = "font";
// Counts each size and outline of a file separately, since that is how fonts_ is keyed.
constexpr size_t kMaxOpenFonts = 64;

bool looksLikeFontFile(std::string_view name) {
    auto dot = name.rfind('.');
    if (dot == std::string_view::npos)
        return false;
    std::string ext(name.substr(dot));
    // The lambda takes unsigned char because tolower is undefined for negative values, which bytes
    // outside ASCII could give as plain char.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return ext == ".ttf" || ext == ".ttc" || ext == ".otf";
}
} // namespace

FontLibrary::FontLibrary(std::string defaultFont) : defaultFont_(std::move(defaultFont)) {
    // TTF_Init counts its calls, so every library holds one reference of its own.
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_)
        logError(kTag, "SDL2_ttf did not start (", TTF_GetError(), "); text shows as boxes");
}

FontLibrary::~FontLibrary() {
    // Fonts must be closed while SDL2_ttf still runs, so this loop stays ahead of TTF_Quit.
    for (auto& [key, font] : fonts_)
        TTF_CloseFont(font);
    if (ttfReady_)
        TTF_Quit();
}

bool FontLibrary::ok() {
    return !fileFor("").empty();
}

// Probes a file once and remembers the result, failure included. The returned reference stays
// valid when more files are added, since unordered_map does not move its elements.
const FontLibrary::FileInfo& FontLibrary::info(const std::string& file) {
    auto it = files_.find(file);
    if (it != files_.end())
        return it->second;
    FileInfo fi;
    // Numbers files in order of first use. The number never changes afterwards, so advances_ can
    // build its keys on it.
    fi.index = int(files_.size());
    if (ttfReady_)
        if (TTF_Font* ref = font(file, kReferenceSize)) {
            fi.opens = true;
            fi.lineSkip = float(TTF_FontLineSkip(ref));
        }
    return files_.emplace(file, fi).first->second;
}

std::string FontLibrary::resolveName(std::string_view fontName) {
    if (!fallbackResolved_) {
        fallbackResolved_ = true;
        std::string path = FileUtils::getInstance()->fullPathForFilename(defaultFont_);
        if (!path.empty() && info(path).opens) {
            fallback_ = path;
        } else {
            std::error_code ec;
            bool system = std::filesystem::exists(kSystemCjkFont, ec) && info(kSystemCjkFont).opens;
            if (system) {
                logWarn(kTag, "default font \"", defaultFont_, "\" ", path.empty() ? "not found" : "does not open",
                        "; drawing with ", kSystemCjkFont);
                fallback_ = kSystemCjkFont;
            } else {
                logError(kTag, "default font \"", defaultFont_, "\" and ", kSystemCjkFont,
                         " unavailable; text shows as boxes");
            }
        }
    }
    if (fontName.empty() || fontName == defaultFont_)
        return fallback_;
    if (looksLikeFontFile(fontName)) {
        std::string path = FileUtils::getInstance()->fullPathForFilename(fontName);
        if (!path.empty() && info(path).opens)
            return path;
        logWarn(kTag, "font \"", fontName, "\" ", path.empty() ? "not found" : "does not open",
                "; drawing with the default font");
    }
    // A system font name ("Arial") stands for the default font: the art was laid out with it.
    return fallback_;
}

// Caching the resolved name, even when the result is empty, is what keeps resolveName from logging
// again for the same name on later frames.
const std::string& FontLibrary::fileFor(std::string_view fontName) {
    auto it = fileOfName_.find(std::string(fontName));
    if (it != fileOfName_.end())
        return it->second;
    std::string file = resolveName(fontName);
    return fileOfName_.emplace(std::string(fontName), std::move(file)).first->second;
}

_TTF_Font* FontLibrary::font(const std::string& file, int pixelSize, int outline) {
    if (!ttfReady_ || file.empty())
        return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 512);
    std::string key = file + '|' + std::to_string(pixelSize) + '|' + std::to_string(outline);
    if (auto it = fonts_.find(key); it != fonts_.end())
        return it->second;
    // All fonts are closed at once, so a pointer returned earlier is dead after this. Callers
    // should ask for the font each time rather than keep it.
    if (fonts_.size() >= kMaxOpenFonts) {
        // Rarely reached (many sizes in one run); drawn text stays in the renderer's cache.
        for (auto& [k, f] : fonts_)
            TTF_CloseFont(f);
        fonts_.clear();
    }
    TTF_Font* f = TTF_OpenFont(file.c_str(), pixelSize);
    if (!f) {
        // Logged once per file by the resolution above; a size that fails later stays quiet.
        return nullptr;
    }
    if (outline > 0)
        TTF_SetFontOutline(f, outline);
    fonts_.emplace(std::move(key), f);
    return f;
}

// Measured at the pixel size the text is drawn at when unscaled: hinting moves advances by
// fractions of a pixel, and the sum over a line must match what is drawn.
float FontLibrary::advance(char32_t cp, std::string_view fontName, float size) {
    if (cp == U'\n')
        return 0;
    const std::string& file = fileFor(fontName);
    // Written as a negation so that a NaN size also takes the approximation.
    if (file.empty() || !(size > 0))
        return ui::ApproximateFontMetrics().advance(cp, fontName, size);
    // Glyphs are measured at a whole pixel size and the result is scaled back at the end. Size
    // 20.4 uses 20 pixels; an advance of 11 then becomes 11 * 20.4 / 20 = 11.22.
    int px = std::clamp(int(std::lround(size)), 1, 512);
    uint64_t key = uint64_t(uint16_t(info(file).index)) << 48 | uint64_t(px) << 32 | uint32_t(cp);
    auto it = advances_.find(key);
    if (it == advances_.end()) {
        int minx, maxx, miny, maxy, adv = 0;
        TTF_Font* f = font(file, px);
        // A glyph without metrics gets the approximate advance for the same pixel size. It is
        // cached like a real one, so the scaling below suits both.
        float value = f && TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &adv) == 0
                          ? float(adv)
                          : ui::ApproximateFontMetrics().advance(cp, fontName, float(px));
        it = advances_.emplace(key, value).first;
    }
    return it->second * size / float(px);
}

float FontLibrary::lineHeight(std::string_view fontName, float size) {
    const std::string& file = fileFor(fontName);
    if (file.empty() || !info(file).opens)
        return ui::ApproximateFontMetrics().lineHeight(fontName, size);
    // A line skip of 75 at the reference size of 64 gives 37.5 for size 32.
    return info(file).lineSkip * size / kReferenceSize;
}

bool FontLibrary::hasGlyph(std::string_view fontName, char32_t cp) {
    const std::string& file = fileFor(fontName);
    TTF_Font* ref = file.empty() ? nullptr : font(file, kReferenceSize);
    return ref && TTF_GlyphIsProvided32(ref, cp) != 0;
}

float TtfFontMetrics::advance(char32_t cp, std::string_view font, float size) const {
    return fonts_->advance(cp, font, size);
}

float TtfFontMetrics::lineHeight(std::string_view font, float size) const {
    return fonts_->lineHeight(font, size);
}

} // namespace engine
