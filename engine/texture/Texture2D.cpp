/*
 * Stores decoded images as 32-bit or packed 16-bit pixels and expands single pixels back to 8-bit
 * channels. The default format kept here is only a setting: the create functions use the format
 * they are given and don't look at it. A placeholder has a size and a format but no pixel data.
 */
#include "engine/texture/Texture2D.h"

namespace engine {

namespace {
PixelFormat g_defaultFormat = PixelFormat::RGBA8888;

// 8-bit channel to n bits, rounded.
inline unsigned down(uint8_t v, unsigned bits) {
    // Adding 127 rounds to nearest: 200 in 4 bits is (200 * 15 + 127) / 255 = 12, where plain
    // division would give 11.
    return (unsigned(v) * ((1u << bits) - 1) + 127) / 255;
}
// n-bit channel back to 8 bits.
inline uint8_t up(unsigned v, unsigned bits) {
    // The 12 from 200 comes back as (12 * 255 + 7) / 15 = 204; zero and full scale come back
    // exactly.
    return uint8_t((v * 255 + ((1u << bits) - 1) / 2) / ((1u << bits) - 1));
}
} // namespace

const char* pixelFormatName(PixelFormat f) {
    switch (f) {
    case PixelFormat::RGBA8888:
        return "RGBA8888";
    case PixelFormat::RGBA4444:
        return "RGBA4444";
    case PixelFormat::RGB565:
        return "RGB565";
    }
    return "?";
}

int bytesPerPixel(PixelFormat f) {
    return f == PixelFormat::RGBA8888 ? 4 : 2;
}

void Texture2D::setDefaultAlphaPixelFormat(PixelFormat f) {
    g_defaultFormat = f;
}
PixelFormat Texture2D::getDefaultAlphaPixelFormat() {
    return g_defaultFormat;
}

// The pixels are copied or converted before this returns, so the caller may free `rgba`
// afterwards.
TexturePtr Texture2D::createFromRGBA(std::string path, int width, int height, const uint8_t* rgba, PixelFormat format) {
    TexturePtr t(new Texture2D);
    t->path_ = std::move(path);
    t->width_ = width;
    t->height_ = height;
    t->format_ = format;
    size_t pixels = size_t(width) * size_t(height);
    if (format == PixelFormat::RGBA8888) {
        t->data_.assign(rgba, rgba + pixels * 4);
        return t;
    }
    t->data_.resize(pixels * 2);
    for (size_t i = 0; i < pixels; ++i) {
        const uint8_t* p = rgba + i * 4;
        // Red takes the highest bits. Opaque red becomes 0xF00F in RGBA4444 (bytes 0F F0) and
        // 0xF800 in RGB565, which drops the alpha.
        unsigned word = format == PixelFormat::RGBA4444
                            ? down(p[0], 4) << 12 | down(p[1], 4) << 8 | down(p[2], 4) << 4 | down(p[3], 4)
                            : down(p[0], 5) << 11 | down(p[1], 6) << 5 | down(p[2], 5);
        t->data_[i * 2] = uint8_t(word & 0xff);
        t->data_[i * 2 + 1] = uint8_t(word >> 8);
    }
    return t;
}

TexturePtr Texture2D::createPlaceholder(std::string path, PixelFormat format) {
    TexturePtr t(new Texture2D);
    t->path_ = std::move(path);
    t->width_ = t->height_ = kPlaceholderSize;
    t->format_ = format;
    t->placeholder_ = true;
    return t;
}

Color4B Texture2D::pixelAt(int x, int y) const {
    // The test for empty data covers placeholders, whose 64 x 64 size would otherwise let the
    // index run into an empty vector.
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || data_.empty())
        return {0, 0, 0, 0};
    size_t i = size_t(y) * size_t(width_) + size_t(x);
    if (format_ == PixelFormat::RGBA8888) {
        const uint8_t* p = &data_[i * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    unsigned w = unsigned(data_[i * 2]) | unsigned(data_[i * 2 + 1]) << 8;
    if (format_ == PixelFormat::RGBA4444)
        return {up(w >> 12 & 15, 4), up(w >> 8 & 15, 4), up(w >> 4 & 15, 4), up(w & 15, 4)};
    return {up(w >> 11 & 31, 5), up(w >> 5 & 63, 6), up(w & 31, 5), 255};
}

} // namespace engine
