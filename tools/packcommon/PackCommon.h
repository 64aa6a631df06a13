#pragma once
// Pieces the placeholder pack tools share: reading a table file as an array of rows, the
// picture they draw into and its writing as PNG, and the font library's session for labels.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/JsonFields.h"
#include "engine/platform/FileUtils.h"

namespace packcommon {

// The table file at `path` as a JSON array of rows, or none with `error` saying why.
inline std::optional<nlohmann::json> readArray(const std::filesystem::path& path, std::string& error) {
    const std::optional<std::string> text = engine::FileUtils::readWholeFile(path.string());
    if (!text) {
        error = path.string() + ": cannot be read";
        return std::nullopt;
    }
    std::optional<nlohmann::json> rows = engine::jsonfile::parse(*text, error);
    if (!rows) {
        error = path.string() + ": " + error;
        return std::nullopt;
    }
    if (!rows->is_array()) {
        error = path.string() + ": is not a JSON array of rows";
        return std::nullopt;
    }
    return rows;
}

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
};

// An RGBA picture drawn pixel by pixel.
class Canvas {
public:
    Canvas(int w, int h) : w_(w), h_(h), px_(size_t(w) * h * 4, 0) {}
    int width() const { return w_; }
    int height() const { return h_; }
    uint8_t* data() { return px_.data(); }

    // Source-over blending of one pixel, in whole numbers.
    void blend(int x, int y, Rgb c, int alpha) {
        if (x < 0 || y < 0 || x >= w_ || y >= h_ || alpha <= 0)
            return;
        uint8_t* p = &px_[(size_t(y) * w_ + x) * 4];
        const int a = std::min(alpha, 255), da = p[3];
        const int outA = a + da * (255 - a) / 255;
        if (outA == 0)
            return;
        auto mix = [&](uint8_t src, uint8_t dst) {
            return uint8_t((src * a * 255 + dst * da * (255 - a)) / (outA * 255));
        };
        p[0] = mix(c.r, p[0]);
        p[1] = mix(c.g, p[1]);
        p[2] = mix(c.b, p[2]);
        p[3] = uint8_t(outA);
    }
    void fill(int x, int y, int w, int h, Rgb c, int alpha = 255) {
        for (int yy = y; yy < y + h; ++yy)
            for (int xx = x; xx < x + w; ++xx)
                blend(xx, yy, c, alpha);
    }
    void border(int x, int y, int w, int h, int t, Rgb c, int alpha = 255) {
        fill(x, y, w, t, c, alpha);
        fill(x, y + h - t, w, t, c, alpha);
        fill(x, y + t, t, h - 2 * t, c, alpha);
        fill(x + w - t, y + t, t, h - 2 * t, c, alpha);
    }
    // Copies `src` in at (x, y), replacing what is there.
    void put(const Canvas& src, int x, int y) {
        for (int yy = 0; yy < src.h_; ++yy)
            std::copy_n(&src.px_[size_t(yy) * src.w_ * 4], size_t(src.w_) * 4, &px_[(size_t(y + yy) * w_ + x) * 4]);
    }

private:
    int w_, h_;
    std::vector<uint8_t> px_;
};

// Writes the picture as a PNG file, making its folder; false with `error` saying why.
inline bool savePng(Canvas& canvas, const std::filesystem::path& path, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(canvas.data(), canvas.width(), canvas.height(), 32,
                                                        canvas.width() * 4, SDL_PIXELFORMAT_RGBA32);
    const bool ok = s && IMG_SavePNG(s, path.string().c_str()) == 0;
    if (!ok)
        error = path.string() + ": cannot be written (" + SDL_GetError() + ")";
    SDL_FreeSurface(s);
    return ok;
}

// Reads the tools' command line (--bundle DIR, --out DIR, --font FILE) into `options`; false on
// anything else or a missing value.
template <typename Options> bool readOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc)
            return false;
        if (a == "--bundle")
            options.bundle = argv[++i];
        else if (a == "--out")
            options.out = argv[++i];
        else if (a == "--font")
            options.font = argv[++i];
        else
            return false;
    }
    return true;
}

// The font library, open for as long as the session lives.
class TtfSession {
public:
    TtfSession() : ok_(TTF_Init() == 0) {}
    ~TtfSession() {
        if (ok_)
            TTF_Quit();
    }
    TtfSession(const TtfSession&) = delete;
    TtfSession& operator=(const TtfSession&) = delete;
    bool ok() const { return ok_; }

private:
    bool ok_;
};

} // namespace packcommon
