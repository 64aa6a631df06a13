/*
 * Checks frame bodies and cuts a byte stream into them. FrameCutter keeps one buffer with a
 * consumed head and an unread tail: bytes go in through reserve() and commit(), or through
 * append(), which wraps both, and next() hands out a view of each complete body and moves the head
 * past it. The buffer is compacted only in reserve(), so views from several next() calls in a row
 * stay usable until bytes are added or the cutter is cleared. checkBody() is a separate pass over
 * one body and covers tags, lengths and text encoding.
 */
#include "engine/wire/WireCodec.h"

namespace engine::wire {

const char* tagName(Tag tag) {
    switch (tag) {
    case Tag::Int:
        return "integer";
    case Tag::Float:
        return "float";
    case Tag::String:
        return "string";
    }
    return "unknown";
}

namespace {
// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool validUtf8(const uint8_t* p, size_t n) {
    const uint8_t* end = p + n;
    while (p < end) {
        const uint8_t c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        size_t len;
        uint32_t cp;
        if ((c & 0xE0) == 0xC0)
            len = 2, cp = c & 0x1F;
        else if ((c & 0xF0) == 0xE0)
            len = 3, cp = c & 0x0F;
        else if ((c & 0xF8) == 0xF0)
            len = 4, cp = c & 0x07;
        else
            return false;
        if (static_cast<size_t>(end - p) < len)
            return false;
        for (size_t i = 1; i < len; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        // Smallest code point that needs each sequence length, indexed by that length. The bytes
        // C0 80 decode to 0, which is under 0x80, so they are refused as overlong.
        static constexpr uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        p += len;
    }
    return true;
}
} // namespace

BodyCheck checkBody(std::span<const uint8_t> body) {
    BodyCheck result;
    if (body.size() < kIdBytes) {
        result.error = "frame shorter than its message id";
        return result;
    }
    const uint8_t* p = body.data() + kIdBytes;
    const uint8_t* end = body.data() + body.size();
    uint32_t count = 0;
    while (p < end) {
        const uint8_t tag = *p++;
        size_t need = 0;
        switch (static_cast<Tag>(tag)) {
        case Tag::Int:
        case Tag::Float:
            need = 8;
            break;
        case Tag::String:
            if (end - p < 4) {
                result.error = "string length of field " + std::to_string(count) + " overruns the frame";
                return result;
            }
            need = loadLE<uint32_t>(p);
            p += 4;
            break;
        default:
            result.error = "unknown tag " + std::to_string(tag) + " at field " + std::to_string(count);
            return result;
        }
        // Compares with the bytes left instead of adding `need` to the pointer, so a huge declared
        // length cannot push the pointer out of the buffer.
        if (static_cast<size_t>(end - p) < need) {
            result.error = "field " + std::to_string(count) + " overruns the frame";
            return result;
        }
        if (tag == static_cast<uint8_t>(Tag::String) && !validUtf8(p, need)) {
            result.error = "string of field " + std::to_string(count) + " is not UTF-8";
            return result;
        }
        p += need;
        ++count;
    }
    result.ok = true;
    result.fieldCount = count;
    return result;
}

// The reserved bytes count as buffered at once, so commit() has to come before next(); otherwise
// unwritten bytes would be read as frame data.
uint8_t* FrameCutter::reserve(size_t n) {
    compact();
    const size_t used = buffer_.size();
    buffer_.resize(used + n);
    pendingReserve_ = n;
    return buffer_.data() + used;
}

void FrameCutter::commit(size_t n) {
    if (n > pendingReserve_)
        n = pendingReserve_;
    // Drops the unwritten part of the reservation: with 100 bytes held, 4096 reserved and 50
    // written, 150 remain.
    buffer_.resize(buffer_.size() - pendingReserve_ + n);
    pendingReserve_ = 0;
}

void FrameCutter::append(std::span<const uint8_t> bytes) {
    uint8_t* dst = reserve(bytes.size());
    if (!bytes.empty())
        std::memcpy(dst, bytes.data(), bytes.size());
    commit(bytes.size());
}

FrameCutter::Status FrameCutter::next(std::span<const uint8_t>& body, std::string& error) {
    const size_t have = buffered();
    if (have < kLengthBytes)
        return Status::NeedMore;
    const uint32_t length = loadLE<uint32_t>(buffer_.data() + start_);
    // Neither error consumes anything, so next() reports the same one again until clear() is
    // called.
    if (length > kMaxFrameBody) {
        error = "frame of " + std::to_string(length) + " bytes is over the limit of " + std::to_string(kMaxFrameBody);
        return Status::Error;
    }
    if (length < kIdBytes) {
        error = "frame length " + std::to_string(length) + " cannot hold a message id";
        return Status::Error;
    }
    // Nothing is consumed here either; the length is read again once more bytes have arrived.
    if (have < kLengthBytes + length)
        return Status::NeedMore;
    body = std::span<const uint8_t>(buffer_.data() + start_ + kLengthBytes, length);
    start_ += kLengthBytes + length;
    return Status::Frame;
}

void FrameCutter::clear() {
    buffer_.clear();
    start_ = 0;
    pendingReserve_ = 0;
}

void FrameCutter::compact() {
    // Moves the unread tail to the front once the consumed head is the larger part, so the
    // buffer stays near the size of one frame plus one read.
    if (start_ == 0)
        return;
    if (start_ == buffer_.size()) {
        buffer_.clear();
        start_ = 0;
        return;
    }
    // Waits until the consumed head is at least as large as the tail, so a move never copies more
    // bytes than it frees. Of 100 bytes, 30 consumed stay where they are, while 60 consumed cause
    // the other 40 to move.
    if (start_ < buffer_.size() - start_)
        return;
    std::memmove(buffer_.data(), buffer_.data() + start_, buffer_.size() - start_);
    buffer_.resize(buffer_.size() - start_);
    start_ = 0;
}

} // namespace engine::wire
