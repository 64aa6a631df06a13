#pragma once
// What the fuzz targets share: quiet logs, a temporary folder that goes when the process ends,
// and the turning of fuzz bytes into a well-formed message, so that the fuzzer spends its runs
// on the reader under test rather than on the frame syntax (fuzz_wire_frame covers that).
//
// Message bytes: the id (u32, little-endian; the targets that pick a handler map it onto their
// table), then fields, each an op byte and its value:
//   op % 4 == 0  integer, 8 bytes little-endian
//   op % 4 == 1  float, 8 bytes (IEEE 754 binary64)
//   op % 4 == 2  string, 1 length byte and that many bytes (not UTF-8: the frame is refused)
//   op % 4 == 3  small integer, 1 byte (signed)
// A value cut short by the end of the input is padded with zero bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/wire/Message.h"

namespace fuzzsupport {

class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool empty() const { return pos_ >= size_; }
    uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    template <typename T> T scalar() {
        uint8_t raw[sizeof(T)] = {};
        for (uint8_t& b : raw)
            b = byte();
        return engine::wire::loadLE<T>(raw);
    }
    std::string_view text(size_t n) {
        n = std::min(n, size_ - std::min(pos_, size_));
        std::string_view out(reinterpret_cast<const char*>(data_ + pos_), n);
        pos_ += n;
        return out;
    }
    std::string_view rest() { return text(size_); }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

// Appends the fields that the rest of `in` describes.
inline void writeFields(Bytes& in, engine::CSendMsg& out) {
    while (!in.empty()) {
        const uint8_t op = in.byte();
        switch (op % 4) {
        case 0:
            out.WriteInt(in.scalar<int64_t>());
            break;
        case 1:
            out.WriteFloat(in.scalar<double>());
            break;
        case 2:
            out.WriteString(in.text(in.byte()));
            break;
        default:
            out.WriteInt(static_cast<int8_t>(in.byte()));
            break;
        }
    }
}

// The message as the client receives it: through the frame check, which refuses a string that
// is not well-formed UTF-8 (nothing then).
inline std::optional<engine::CRecvMsg> received(const engine::CSendMsg& sent) {
    return engine::CRecvMsg::fromBody(sent.frame().subspan(engine::wire::kLengthBytes));
}

// Silences the log for the process (a reader's refusals are the normal case here).
inline void quiet() {
    engine::setLogLevel(engine::LogLevel::None);
}

// A fresh folder under the system's temporary folder, removed at exit.
inline const std::filesystem::path& scratchFolder() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "client-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(scratchFolder(), ec);
        });
        return std::filesystem::path(pattern);
    }();
    return folder;
}

} // namespace fuzzsupport
