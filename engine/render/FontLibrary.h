#pragma once
// Fonts through SDL2_ttf: which file a widget's font name stands for, the opened fonts by pixel
// size, and real glyph metrics for the widgets' text measuring (TtfFontMetrics).
//
// Widgets name fonts as the game's layouts do: a font file along the search paths
// ("font/simhei.ttf"), a system font name ("Arial") or nothing. A file that exists and opens is
// used; anything else draws with the default font (the shipped CJK font), and when even that is
// missing, with the system's CJK font. Each fallback is logged once per name. Without any font
// the library reports !ok(); text is then drawn as boxes and measured with the approximation.
//
// Frame-loop thread only, like everything that draws.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/ui/TextMetrics.h"

struct _TTF_Font;

namespace engine {

class FontLibrary {
public:
    // Where Debian's fonts-wqy-microhei puts the CJK font; the last resort.
    static constexpr const char* kSystemCjkFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

    // `defaultFont`: the font file (through the search paths) used in place of any other.
    explicit FontLibrary(std::string defaultFont);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Some font file opens.
    bool ok();
    // The file a widget's font name draws with; empty when no font opens at all.
    const std::string& fileFor(std::string_view fontName);
    // The font of that file at a pixel size (1..512), with an outline of that many pixels; null
    // when the file does not open. Owned by the library.
    _TTF_Font* font(const std::string& file, int pixelSize, int outline = 0);

    // Metrics in the widget's units for a font size (pixels at scale 1).
    float advance(char32_t cp, std::string_view fontName, float size);
    float lineHeight(std::string_view fontName, float size);
    bool hasGlyph(std::string_view fontName, char32_t cp);

private:
    static constexpr int kReferenceSize = 64; // line heights are read at this size and scaled
    struct FileInfo {
        int index = 0;      // for the advance cache key
        float lineSkip = 0; // at the reference size
        bool opens = false;
    };
    const FileInfo& info(const std::string& file);
    std::string resolveName(std::string_view fontName);

    std::string defaultFont_;
    bool ttfReady_ = false;
    std::unordered_map<std::string, std::string> fileOfName_;
    std::unordered_map<std::string, FileInfo> files_;
    std::unordered_map<std::string, _TTF_Font*> fonts_; // "file|size|outline"
    std::unordered_map<uint64_t, float> advances_;      // file index << 48 | pixel size << 32 | code point
    std::string fallback_;                              // the default font's file, resolved once
    bool fallbackResolved_ = false;
};

// The widgets' measuring with the real font.
class TtfFontMetrics : public ui::FontMetrics {
public:
    explicit TtfFontMetrics(std::shared_ptr<FontLibrary> fonts) : fonts_(std::move(fonts)) {}
    float advance(char32_t cp, std::string_view font, float size) const override;
    float lineHeight(std::string_view font, float size) const override;

private:
    std::shared_ptr<FontLibrary> fonts_;
};

} // namespace engine
