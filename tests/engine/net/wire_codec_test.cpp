// The frame codec without sockets: exact bytes, malformed bodies, the cutter's limits, reads that
// go wrong, and the id formula's guarantees.
#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "engine/base/Log.h"
#include "engine/net/MsgType.h"
#include "engine/wire/Message.h"

using engine::CRecvMsg;
using engine::CSendMsg;
namespace wire = engine::wire;

namespace {
// Each int is cut to its low 8 bits, so one list can mix hex bytes, small numbers and characters
// such as 'a'.
std::vector<uint8_t> bytesOf(std::initializer_list<int> list) {
    std::vector<uint8_t> out;
    for (int b : list)
        out.push_back(static_cast<uint8_t>(b));
    return out;
}
} // namespace

// Writes one field of each kind and compares the whole frame. Numbers go low byte first, so the id
// becomes 02 01 03 00. The length counts the id and the fields but not its own four bytes: 4 + 9 +
// 9 + 8 = 30, in a frame of 34 bytes.
TEST(WireCodec, FrameBytesMatchTheDocumentedExample) {
    // The example of engine/wire/FORMAT.md, byte for byte.
    CSendMsg msg(0x00030102);
    msg.WriteInt(-2);
    msg.WriteFloat(1.5);
    // One character, but three bytes in UTF-8. The string's length field counts bytes, so it holds
    // 3.
    msg.WriteString("关");
    const auto f = msg.frame();
    const auto expected = bytesOf({0x1E, 0x00, 0x00, 0x00,                               // length 30
                                   0x02, 0x01, 0x03, 0x00,                               // id 0x00030102
                                   0x01, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, // integer -2
                                   0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF8, 0x3F, // float 1.5
                                   0x03, 0x03, 0x00, 0x00, 0x00, 0xE5, 0x85, 0xB3});     // string "关"
    EXPECT_EQ(std::vector<uint8_t>(f.begin(), f.end()), expected);
    EXPECT_EQ(msg.frameSize(), expected.size());
}

// After the four-byte id comes a tag: 1 for an integer, which needs eight more bytes, or 3 for a
// string, which needs a four-byte length and then its text. The reason is looked for inside the
// error text, so the wording around it may change.
TEST(WireCodec, MalformedBodiesAreRejectedWithAReason) {
    struct Case {
        const char* name;
        std::vector<uint8_t> body; // id and fields
        const char* reason;
    };
    // The length 0xFFFFFFFF is there because a 32-bit sum of position and length would wrap to a
    // small number and seem to fit. Of the UTF-8 cases, C0 AF is a two-byte form of '/', ED A0 80
    // encodes U+D800, and E5 85 lacks the last byte of a three-byte character although the
    // declared length fits the body.
    const std::vector<Case> cases = {
        {"shorter than the id", bytesOf({1, 0, 0}), "message id"},
        {"unknown tag", bytesOf({1, 0, 0, 0, 9, 0}), "unknown tag 9"},
        {"tag zero", bytesOf({1, 0, 0, 0, 0}), "unknown tag 0"},
        {"truncated integer", bytesOf({1, 0, 0, 0, 1, 1, 2, 3}), "overruns"},
        {"truncated string length", bytesOf({1, 0, 0, 0, 3, 1, 0}), "overruns"},
        {"string longer than the frame", bytesOf({1, 0, 0, 0, 3, 5, 0, 0, 0, 'a', 'b'}), "overruns"},
        {"huge string length", bytesOf({1, 0, 0, 0, 3, 0xFF, 0xFF, 0xFF, 0xFF, 'a'}), "overruns"},
        {"invalid UTF-8 byte", bytesOf({1, 0, 0, 0, 3, 1, 0, 0, 0, 0xFF}), "UTF-8"},
        {"overlong UTF-8", bytesOf({1, 0, 0, 0, 3, 2, 0, 0, 0, 0xC0, 0xAF}), "UTF-8"},
        {"UTF-16 surrogate", bytesOf({1, 0, 0, 0, 3, 3, 0, 0, 0, 0xED, 0xA0, 0x80}), "UTF-8"},
        {"cut UTF-8 sequence", bytesOf({1, 0, 0, 0, 3, 2, 0, 0, 0, 0xE5, 0x85}), "UTF-8"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(CRecvMsg::fromBody(c.body, &error).has_value()) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
    // A body with only an id is a message without fields.
    auto empty = CRecvMsg::fromBody(bytesOf({7, 0, 0, 0}));
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(empty->GetType(), 7u);
    EXPECT_EQ(empty->fieldCount(), 0u);
    // The size includes the four length bytes that fromBody was not given: 4 + 4 = 8.
    EXPECT_EQ(empty->GetSize(), 8u);
}

// Accepted lengths run from 4, the bare id, to kMaxFrameBody, both included. Only the header is
// appended, so an Error has to come from the length alone, before any of the body is buffered. A
// good length gives NeedMore because no body byte has come yet.
TEST(WireCodec, CutterRejectsLengthsOutsideTheLimitsAtTheHeader) {
    struct Case {
        uint32_t length;
        bool error;
    };
    for (const Case c : {Case{wire::kMaxFrameBody + 1, true}, Case{0xFFFFFFFFu, true}, Case{3, true}, Case{0, true},
                         Case{wire::kMaxFrameBody, false}, Case{4, false}}) {
        wire::FrameCutter cutter;
        uint8_t header[4];
        wire::storeLE(header, c.length);
        cutter.append(header);
        std::span<const uint8_t> body;
        std::string error;
        const auto status = cutter.next(body, error);
        EXPECT_EQ(status == wire::FrameCutter::Status::Error, c.error) << c.length;
        if (!c.error) {
            EXPECT_EQ(status, wire::FrameCutter::Status::NeedMore) << c.length;
        }
    }
}

// Message i carries the integer i and a string of i characters, so its frame takes 4 + 4 + 9 + 5 +
// i = 22 + i bytes, and i = 0 covers the empty string. A frame that is lost, repeated or out of
// order no longer matches next.
TEST(WireCodec, CutterHandsOutFramesInOrderAcrossPieces) {
    std::vector<uint8_t> stream;
    for (int i = 0; i < 50; ++i) {
        CSendMsg m(static_cast<engine::MsgId>(100 + i));
        m.WriteInt(i);
        m.WriteString(std::string(static_cast<size_t>(i), 'x'));
        auto f = m.frame();
        stream.insert(stream.end(), f.begin(), f.end());
    }
    // Pieces of odd sizes, so that lengths, ids and fields are cut at every possible place.
    wire::FrameCutter cutter;
    int next = 0;
    // The offset moves by the old piece before piece steps on, from 1 to 13 and back to 1. The
    // last step may go past the end of the stream, which is why n is clamped.
    for (size_t off = 0, piece = 1; off < stream.size(); off += piece, piece = piece % 13 + 1) {
        const size_t n = std::min(piece, stream.size() - off);
        cutter.append(std::span<const uint8_t>(stream).subspan(off, n));
        std::span<const uint8_t> body;
        std::string error;
        // The shortest frame has 22 bytes and a piece at most 13, so one piece completes at most
        // one frame. An Error would end this loop as quietly as NeedMore does; the count after the
        // loops then falls short of 50.
        while (cutter.next(body, error) == wire::FrameCutter::Status::Frame) {
            auto msg = CRecvMsg::fromBody(body);
            ASSERT_TRUE(msg.has_value());
            EXPECT_EQ(msg->GetType(), static_cast<engine::MsgId>(100 + next));
            EXPECT_EQ(msg->ReadIntData(), next);
            EXPECT_EQ(msg->ReadString().size(), static_cast<size_t>(next));
            ++next;
        }
    }
    EXPECT_EQ(next, 50);
    EXPECT_EQ(cutter.buffered(), 0u);
}

// Each case makes one wrong read on a message that holds 5 and "five". Field numbers in the log
// start at 0. Values are not converted, not even an integer to a float.
TEST(WireCodec, BadReadsReturnDefaultsMarkTheMessageAndLogOnce) {
    struct Case {
        const char* name;
        std::function<void(CRecvMsg&)> read;
        const char* logged; // names the field index
    };
    const std::vector<Case> cases = {
        {"string read as integer",
         [](CRecvMsg& m) {
             m.ReadIntData();
             EXPECT_EQ(m.ReadIntData(), 0);
         },
         "field 1"},
        {"integer read as string", [](CRecvMsg& m) { EXPECT_EQ(m.ReadString(), ""); }, "field 0"},
        {"integer read as float", [](CRecvMsg& m) { EXPECT_EQ(m.ReadFloat(), 0.0); }, "field 0"},
        {"past the last field",
         [](CRecvMsg& m) {
             m.ReadIntData();
             m.ReadString();
             EXPECT_EQ(m.ReadIntData(), 0);
         },
         "field 2"},
    };
    for (const auto& c : cases) {
        CSendMsg send(4242);
        send.WriteInt(5);
        send.WriteString("five");
        CRecvMsg msg = CRecvMsg::fromSend(send);
        engine::LogCapture capture(engine::LogLevel::Error);
        c.read(msg);
        EXPECT_TRUE(msg.isBad()) << c.name;
        // Once bad, every later read gives the default and logs nothing more.
        EXPECT_EQ(msg.ReadString(), "") << c.name;
        EXPECT_EQ(msg.ReadIntData(), 0) << c.name;
        ASSERT_EQ(capture.lines().size(), 1u) << c.name;
        EXPECT_EQ(capture.count("4242"), 1u) << c.name;
        EXPECT_EQ(capture.count(c.logged), 1u) << c.name << ": " << capture.lines()[0].text;
    }
}

TEST(WireCodec, RemainingBytesAndFieldsTrackTheReads) {
    CSendMsg send(9);
    send.WriteInt(3);
    send.WriteString("abc");
    send.WriteFloat(2.0);
    CRecvMsg msg = CRecvMsg::fromSend(send);
    EXPECT_EQ(msg.remainingFields(), 3u);
    // Unread fields count with their tags, but the frame's length and id do not: 1 + 8 for a
    // number, 1 + 4 + 3 for "abc".
    EXPECT_EQ(msg.remainingBytes(), 9u + 8u + 9u);
    msg.ReadIntData();
    EXPECT_EQ(msg.remainingBytes(), 8u + 9u);
    EXPECT_EQ(msg.ReadString(), "abc");
    EXPECT_EQ(msg.ReadFloat(), 2.0);
    EXPECT_EQ(msg.remainingFields(), 0u);
    EXPECT_EQ(msg.remainingBytes(), 0u);
    EXPECT_FALSE(msg.isBad());
}

// Builds 2 × 26 × 40 = 2080 ids. The set drops duplicates, so an overlap leaves it smaller than
// the count.
TEST(MsgTypeMake, CatalogueRunsNeverMeetEachOtherTheReservedValuesOrTheModuleIds) {
    // The catalogue's families: both segments, tiles 11..36, runs as long as the longest (40).
    std::set<engine::MsgId> catalogue;
    size_t expected = 0;
    for (engine::MsgId segment : {engine::SEGMENT_C2MS, engine::SEGMENT_MS2C}) {
        for (engine::MsgId tile = 11; tile <= 36; ++tile) {
            const engine::MsgId head = engine::MsgTypeMake(segment, tile, 0);
            for (engine::MsgId k = 0; k < 40; ++k) {
                EXPECT_GT(head + k, 36u);
                catalogue.insert(head + k);
                ++expected;
            }
        }
    }
    EXPECT_EQ(catalogue.size(), expected) << "two families overlap";
    std::set<engine::MsgId> module;
    for (engine::MsgId id : engine::kModuleMsgIds) {
        EXPECT_TRUE(module.insert(id).second) << id << " is defined twice";
        EXPECT_EQ(catalogue.count(id), 0u) << id << " meets a catalogue id";
        // No module id may lie from kLastModuleValue + 1 to 36.
        EXPECT_TRUE(id > 36 || id <= engine::kLastModuleValue) << id << " meets a tile";
    }
    // Adding or removing a module id means changing this number too.
    EXPECT_EQ(module.size(), 19u);
    EXPECT_LE(engine::eNetMsg_Discon, engine::kLastModuleValue);
    // The same arguments always make the same id, and the parts stay apart.
    EXPECT_EQ(engine::MsgTypeMake(3, 22, 30), 3u * 65536u + 22u * 256u + 30u);
    EXPECT_THROW(engine::MsgTypeMake(0, 11, 0), std::out_of_range);
    // Tile and offset have 8 bits each. Without the bounds, (3, 256, 0) would give the same id as
    // (4, 0, 0), and (3, 11, 256) the same as (3, 12, 0).
    EXPECT_THROW(engine::MsgTypeMake(3, 256, 0), std::out_of_range);
    EXPECT_THROW(engine::MsgTypeMake(3, 11, 256), std::out_of_range);
}
