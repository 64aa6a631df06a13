#pragma once
// PNG and JPEG bytes to RGBA pixels, through SDL2_image. Safe to call from any thread.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct DecodedImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba; // width * height * 4 bytes, rows from the top
    std::string error;         // set when the bytes are not an image we read
    bool ok() const { return error.empty(); }
};

DecodedImage decodeImage(std::string_view bytes);

} // namespace engine
