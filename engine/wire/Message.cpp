/*
 * Builds outgoing frames field by field and reads received ones back in the same order. A writer
 * appends a tag byte and a little-endian payload to one buffer whose first four bytes are held for
 * the length, which frame() fills in when the bytes are wanted. A reader is made only from a body
 * that checkBody() accepted, so the read methods do no length checks of their own: expect()
 * compares the field count and the tag, and a successful read moves the position and the field
 * index together. The first wrong read sets a flag that fails every later one.
 */
#include "engine/wire/Message.h"

#include "engine/base/Log.h"

namespace engine {
namespace {
constexpr const char* kTag = "网路日志";

template <typename T> void appendScalar(std::vector<uint8_t>& out, wire::Tag tag, T value) {
    const size_t at = out.size();
    out.resize(at + 1 + sizeof(T));
    out[at] = static_cast<uint8_t>(tag);
    wire::storeLE(out.data() + at + 1, value);
}
} // namespace

// ---------------------------------------------------------------- CSendMsg

CSendMsg::CSendMsg(MsgId id) : id_(id) {
    bytes_.reserve(64);
    reset(id);
}

CSendMsg* CSendMsg::create(MsgId id) {
    return new CSendMsg(id);
}
void CSendMsg::destory(CSendMsg* msg) {
    delete msg;
}

void CSendMsg::reset(MsgId id) {
    id_ = id;
    fields_ = 0;
    // Cuts the buffer back to the 8 header bytes without giving up its capacity; the length bytes
    // hold no useful value until frame() writes them.
    bytes_.resize(wire::kHeaderBytes);
    wire::storeLE<uint32_t>(bytes_.data() + wire::kLengthBytes, id);
}

void CSendMsg::WriteInt(int64_t value) {
    appendScalar(bytes_, wire::Tag::Int, value);
    ++fields_;
}

void CSendMsg::WriteFloat(double value) {
    appendScalar(bytes_, wire::Tag::Float, std::bit_cast<uint64_t>(value));
    ++fields_;
}

void CSendMsg::WriteString(std::string_view value) {
    const size_t at = bytes_.size();
    // One tag byte, four length bytes, then the text with no terminator: "hi" takes 7 bytes.
    bytes_.resize(at + 5 + value.size());
    bytes_[at] = static_cast<uint8_t>(wire::Tag::String);
    wire::storeLE<uint32_t>(bytes_.data() + at + 1, static_cast<uint32_t>(value.size()));
    if (!value.empty())
        std::memcpy(bytes_.data() + at + 5, value.data(), value.size());
    ++fields_;
}

std::span<const uint8_t> CSendMsg::frame() const {
    // The length leaves out its own 4 bytes: a message with one integer is 8 + 9 = 17 bytes and
    // stores 13.
    wire::storeLE<uint32_t>(bytes_.data(), static_cast<uint32_t>(bytes_.size() - wire::kLengthBytes));
    return bytes_;
}

// ---------------------------------------------------------------- CRecvMsg

std::optional<CRecvMsg> CRecvMsg::fromBody(std::span<const uint8_t> body, std::string* error) {
    wire::BodyCheck check = wire::checkBody(body);
    if (!check.ok) {
        if (error)
            *error = std::move(check.error);
        return std::nullopt;
    }
    CRecvMsg msg;
    msg.body_.assign(body.begin(), body.end());
    msg.id_ = wire::loadLE<uint32_t>(body.data());
    msg.fieldCount_ = check.fieldCount;
    return msg;
}

CRecvMsg CRecvMsg::fromSend(const CSendMsg& send) {
    auto frame = send.frame();
    // A CSendMsg always produces a well-formed body.
    return *fromBody(frame.subspan(wire::kLengthBytes));
}

bool CRecvMsg::expect(wire::Tag tag) {
    if (bad_)
        return false;
    // Tested before the tag is looked at, because after the last field pos_ equals the body size
    // and body_[pos_] would be out of range.
    if (fieldIndex_ >= fieldCount_) {
        bad_ = true;
        logError(kTag, "message ", id_, ": read of field ", fieldIndex_, " (", wire::tagName(tag),
                 ") past the last of ", fieldCount_, " fields");
        return false;
    }
    const auto found = static_cast<wire::Tag>(body_[pos_]);
    if (found != tag) {
        bad_ = true;
        logError(kTag, "message ", id_, ": field ", fieldIndex_, " is a ", wire::tagName(found), ", read as ",
                 wire::tagName(tag));
        return false;
    }
    return true;
}

int64_t CRecvMsg::ReadIntData() {
    if (!expect(wire::Tag::Int))
        return 0;
    const auto value = wire::loadLE<int64_t>(body_.data() + pos_ + 1);
    pos_ += 9;
    ++fieldIndex_;
    return value;
}

double CRecvMsg::ReadFloat() {
    if (!expect(wire::Tag::Float))
        return 0.0;
    const auto bits = wire::loadLE<uint64_t>(body_.data() + pos_ + 1);
    pos_ += 9;
    ++fieldIndex_;
    return std::bit_cast<double>(bits);
}

std::string_view CRecvMsg::readStringView() {
    if (!expect(wire::Tag::String))
        return {};
    const auto length = wire::loadLE<uint32_t>(body_.data() + pos_ + 1);
    std::string_view text(reinterpret_cast<const char*>(body_.data() + pos_ + 5), length);
    pos_ += 5 + length;
    ++fieldIndex_;
    return text;
}

std::string CRecvMsg::ReadString() {
    return std::string(readStringView());
}

} // namespace engine
