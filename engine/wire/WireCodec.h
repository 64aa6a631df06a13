#pragma once
// The frame layout shared by the client and the development server (FORMAT.md beside this file):
// u32 length of the rest, u32 message id, then tagged fields. Little-endian throughout.
// No sockets here: this is bytes in, bytes out.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace engine::wire {

using MsgId = uint32_t;

// Largest value of the length field (the id and the fields); a bigger frame is a protocol error.
inline constexpr uint32_t kMaxFrameBody = 4u * 1024u * 1024u;
inline constexpr size_t kLengthBytes = 4;
inline constexpr size_t kIdBytes = 4;
inline constexpr size_t kHeaderBytes = kLengthBytes + kIdBytes;

enum class Tag : uint8_t { Int = 1, Float = 2, String = 3 };

const char* tagName(Tag tag);

// ---- little-endian scalars
template <typename T> inline T loadLE(const uint8_t* p) {
    T value;
    std::memcpy(&value, p, sizeof(T));
    if constexpr (std::endian::native == std::endian::big) {
        auto* b = reinterpret_cast<uint8_t*>(&value);
        for (size_t i = 0; i < sizeof(T) / 2; ++i)
            std::swap(b[i], b[sizeof(T) - 1 - i]);
    }
    return value;
}
template <typename T> inline void storeLE(uint8_t* p, T value) {
    if constexpr (std::endian::native == std::endian::big) {
        auto* b = reinterpret_cast<uint8_t*>(&value);
        for (size_t i = 0; i < sizeof(T) / 2; ++i)
            std::swap(b[i], b[sizeof(T) - 1 - i]);
    }
    std::memcpy(p, &value, sizeof(T));
}

// Result of checking the fields of one frame body (id included).
struct BodyCheck {
    bool ok = false;
    uint32_t fieldCount = 0;
    std::string error; // why the body is malformed, empty when ok
};

// Walks every field of a frame body (the bytes after the length: id, then fields) and checks
// tags and lengths, so that a reader over a checked body can never run past its end.
BodyCheck checkBody(std::span<const uint8_t> body);

// Cuts a byte stream into frame bodies. Feed it what arrives, then take bodies until it says
// NeedMore. A length field over the limit (or too short to hold the id) is reported at once,
// without waiting for the rest of the frame.
class FrameCutter {
public:
    enum class Status { NeedMore, Frame, Error };

    // Room for `n` more bytes at the tail; write into it, then commit() what was written.
    uint8_t* reserve(size_t n);
    void commit(size_t n);
    void append(std::span<const uint8_t> bytes);

    // On Frame, `body` views the frame's id and fields; it stays valid until the next call
    // that changes the cutter.
    Status next(std::span<const uint8_t>& body, std::string& error);

    size_t buffered() const { return buffer_.size() - start_; }
    void clear();

private:
    void compact();

    std::vector<uint8_t> buffer_;
    size_t start_ = 0;          // first byte not yet consumed
    size_t pendingReserve_ = 0; // bytes handed out by reserve() and not yet committed
};

} // namespace engine::wire
