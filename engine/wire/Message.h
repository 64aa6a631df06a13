#pragma once
// Outgoing and incoming messages of the native message module. Both ends use them: the client
// through CTcpClient, the development server directly on the frame bytes.
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/wire/WireCodec.h"

namespace engine {

using wire::MsgId;

// A message being written: fields are appended in call order.
class CSendMsg {
public:
    explicit CSendMsg(MsgId id);

    // Script-style pair: create() hands out a message that destory() frees.
    static CSendMsg* create(MsgId id);
    static void destory(CSendMsg* msg);

    void WriteInt(int64_t value);
    void WriteFloat(double value);
    void WriteString(std::string_view value);

    MsgId GetType() const { return id_; }
    uint32_t fieldCount() const { return fields_; }
    // Size of the whole frame, length field included.
    size_t frameSize() const { return bytes_.size(); }
    bool oversize() const { return bytes_.size() - wire::kLengthBytes > wire::kMaxFrameBody; }
    // The frame as it goes on the wire.
    std::span<const uint8_t> frame() const;

    // Starts over with another id, keeping the buffer (servers and benchmarks reuse messages).
    void reset(MsgId id);

private:
    MsgId id_;
    uint32_t fields_ = 0;
    mutable std::vector<uint8_t> bytes_; // length field patched by frame()
};

// A received message: fields are read in the order they were written. A read of the wrong kind
// or past the end returns 0 or the empty text, marks the message bad and logs once.
class CRecvMsg {
public:
    // Takes a frame body (id and fields). Returns nothing, with the reason in `error`, when the
    // body is malformed.
    static std::optional<CRecvMsg> fromBody(std::span<const uint8_t> body, std::string* error = nullptr);
    // Builds a message from a finished outgoing one (tests, loopback).
    static CRecvMsg fromSend(const CSendMsg& msg);

    MsgId GetType() const { return id_; }
    // Size of the whole frame in bytes, length field included.
    uint32_t GetSize() const { return static_cast<uint32_t>(body_.size() + wire::kLengthBytes); }

    int64_t ReadIntData();
    double ReadFloat();
    std::string ReadString();
    // Same as ReadString without the copy; valid while the message lives.
    std::string_view readStringView();

    // Peer of the connection the message came from; for the connect notice the dialled values.
    const std::string& GetStringIP() const { return peerHost_; }
    int GetPort() const { return peerPort_; }
    void setPeer(std::string host, int port) {
        peerHost_ = std::move(host);
        peerPort_ = port;
    }

    bool isBad() const { return bad_; }
    // What is left to read, so that a parser can refuse a count the rest cannot hold.
    size_t remainingBytes() const { return body_.size() - pos_; }
    uint32_t remainingFields() const { return fieldCount_ - fieldIndex_; }
    uint32_t fieldCount() const { return fieldCount_; }
    // The kind of the next field, without reading it; none past the last field or on a bad
    // message (a reader that takes either kind asks first rather than reading the wrong one).
    std::optional<wire::Tag> nextTag() const {
        if (bad_ || fieldIndex_ >= fieldCount_)
            return std::nullopt;
        return static_cast<wire::Tag>(body_[pos_]);
    }

private:
    CRecvMsg() = default;
    // Checks that the next field has the tag; on mismatch marks the message bad.
    bool expect(wire::Tag tag);

    std::vector<uint8_t> body_;
    size_t pos_ = wire::kIdBytes;
    MsgId id_ = 0;
    uint32_t fieldCount_ = 0;
    uint32_t fieldIndex_ = 0;
    bool bad_ = false;
    std::string peerHost_;
    int peerPort_ = 0;
};

} // namespace engine
