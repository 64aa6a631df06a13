#pragma once
// A decoded image kept for drawing: its size, the pixel format it was created in, and its pixels
// in that format. The format is the default one in force when the texture is created (for a
// background load, when the load completes on the frame loop); the battle loader lowers it to
// save memory on large sheets.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

enum class PixelFormat { RGBA8888, RGBA4444, RGB565 };

const char* pixelFormatName(PixelFormat f); // "RGBA8888", "RGBA4444", "RGB565"
int bytesPerPixel(PixelFormat f);

class Texture2D;
using TexturePtr = std::shared_ptr<Texture2D>;

class Texture2D {
public:
    // What a missing or unreadable image becomes: a box of this size that a renderer labels with
    // the file name.
    static constexpr int kPlaceholderSize = 64;

    // The format new textures are created in. RGBA8888 until changed.
    static void setDefaultAlphaPixelFormat(PixelFormat f);
    static PixelFormat getDefaultAlphaPixelFormat();

    // `rgba` holds width * height pixels of 4 bytes (r, g, b, a), rows from the top. The pixels are
    // stored converted to `format`.
    static TexturePtr createFromRGBA(std::string path, int width, int height, const uint8_t* rgba, PixelFormat format);
    static TexturePtr createPlaceholder(std::string path, PixelFormat format);

    const std::string& getPath() const { return path_; }
    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return {float(width_), float(height_)}; }
    PixelFormat getPixelFormat() const { return format_; }
    bool isPlaceholder() const { return placeholder_; }
    // The stored pixels in the texture's format (empty for a placeholder); 16-bit formats are
    // little-endian words.
    const std::vector<uint8_t>& getData() const { return data_; }
    size_t getDataBytes() const { return data_.size(); }
    // The pixel at (x, y) from the top-left, expanded back to r, g, b, a.
    Color4B pixelAt(int x, int y) const;

private:
    std::string path_;
    int width_ = 0, height_ = 0;
    PixelFormat format_ = PixelFormat::RGBA8888;
    bool placeholder_ = false;
    std::vector<uint8_t> data_;
};

} // namespace engine
