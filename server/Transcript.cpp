/*
 * Turns the raw body of a message into a readable log entry. describeMessage reads the id, finds
 * its name and lets carriesSecrets decide whether decodeFields replaces the strings;
 * TranscriptEntry::text then writes the entry as one line. Masked strings are replaced while
 * decoding, so the entry itself does not hold them.
 */
#include "server/Transcript.h"

#include <charconv>
#include <cstdio>

#include "app/public/msg_c2s.h"
#include "app/public/msg_def.h"
#include "app/public/msg_legacy.h"

namespace devserver {

namespace wire = engine::wire;

const char* sideName(Side side) {
    return side == Side::Login ? "ls" : "ms";
}

// Masking goes by id alone. Strings of a message not listed here are written out in full, so a new
// message with a password or token needs its id added.
bool carriesSecrets(MsgId id) {
    return id == engine::MSG_C2LS_LOGIN_ValidateInfo || id == engine::MSG_C2LS_LOGIN_Register ||
           id == engine::MSG_LS2C_LOGIN_TOKEN || id == engine::MSG_C2MS_LOGIN_ValidateInfo ||
           id == app::MSG_C2MS_RECHARGE_GOOGLE; // a store purchase's token
}

// After the id, a field is one tag byte, then eight bytes for a number, or a four-byte length and
// that many bytes for a string: "abc" takes 1 + 4 + 3 = 8 bytes.
std::vector<Field> decodeFields(std::span<const uint8_t> body, bool maskStrings) {
    std::vector<Field> fields;
    size_t pos = wire::kIdBytes;
    while (pos < body.size()) {
        Field f;
        f.tag = static_cast<wire::Tag>(body[pos++]);
        if (f.tag == wire::Tag::Int || f.tag == wire::Tag::Float) {
            // Comparing with the bytes left cannot overflow, since pos is at most the size here. A
            // field that is cut off is not listed.
            if (body.size() - pos < 8)
                break;
            if (f.tag == wire::Tag::Int)
                f.integer = wire::loadLE<int64_t>(body.data() + pos);
            else
                f.number = std::bit_cast<double>(wire::loadLE<uint64_t>(body.data() + pos));
            pos += 8;
        } else if (f.tag == wire::Tag::String) {
            if (body.size() - pos < 4)
                break;
            const uint32_t length = wire::loadLE<uint32_t>(body.data() + pos);
            pos += 4;
            if (body.size() - pos < length)
                break;
            if (maskStrings) {
                f.text = "***";
                f.masked = true;
            } else {
                f.text.assign(reinterpret_cast<const char*>(body.data() + pos), length);
            }
            pos += length;
        } else {
            // An unknown tag does not tell its length, so the start of the next field cannot be
            // found.
            break;
        }
        fields.push_back(std::move(f));
    }
    return fields;
}

TranscriptEntry describeMessage(TranscriptEntry::Direction direction, Side side, uint64_t connection,
                                std::span<const uint8_t> body) {
    TranscriptEntry e;
    e.direction = direction;
    e.side = side;
    e.connection = connection;
    // A body too short for an id gets id 0 and no fields.
    e.id = body.size() >= wire::kIdBytes ? wire::loadLE<uint32_t>(body.data()) : 0;
    std::string_view name = app::msgName(e.id);
    if (name.empty())
        name = app::legacyMsgName(e.id); // the ids of our own beside the catalogue
    e.name = name.empty() ? "unknown(" + std::to_string(e.id) + ")" : std::string(name);
    e.fields = decodeFields(body, carriesSecrets(e.id));
    return e;
}

namespace {
void appendQuoted(std::string& out, const std::string& text) {
    out += '"';
    // As unsigned values, bytes from 0x80 up do not count as below 0x20, so UTF-8 passes
    // unchanged. A newline becomes \x0a and cannot split the line.
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out += char(c);
        }
    }
    out += '"';
}
} // namespace

std::string TranscriptEntry::text() const {
    std::string out = std::string(sideName(side)) + "#" + std::to_string(connection) +
                      (direction == Direction::In ? " in  " : " out ") + name + " {";
    for (size_t i = 0; i < fields.size(); ++i) {
        const Field& f = fields[i];
        if (i)
            out += ", ";
        switch (f.tag) {
        case wire::Tag::Int:
            out += "int " + std::to_string(f.integer);
            break;
        case wire::Tag::Float: {
            char buf[32];
            // Writes the shortest text that reads back as the same double, whatever the locale.
            const auto r = std::to_chars(buf, buf + sizeof buf, f.number);
            out += "float " + std::string(buf, r.ptr);
            break;
        }
        case wire::Tag::String:
            out += "str ";
            // Masked text goes without quotes, which tells it from a real string of three stars.
            if (f.masked)
                out += f.text;
            else
                appendQuoted(out, f.text);
            break;
        }
    }
    return out + "}";
}

} // namespace devserver
