#pragma once
// What the development server writes down of every message in and out: the connection, the
// direction, the id's name and each field with its kind. The string fields of the messages that
// carry a password or a token are masked, so that a transcript can be shown or kept.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/wire/WireCodec.h"

namespace devserver {

using engine::wire::MsgId;

// The listener a connection came in on: the client tells the servers apart by the address it
// dialled, so they listen on two ports.
enum class Side { Login, Game };
const char* sideName(Side side); // "ls", "ms"

struct Field {
    engine::wire::Tag tag = engine::wire::Tag::Int;
    int64_t integer = 0;
    double number = 0;
    std::string text; // "***" when masked
    bool masked = false;
};

struct TranscriptEntry {
    enum class Direction { In, Out };
    Direction direction = Direction::In;
    Side side = Side::Game;
    uint64_t connection = 0; // numbered from 1 in accept order
    MsgId id = 0;
    std::string name; // the catalogue's name, or "unknown(<id>)"
    std::vector<Field> fields;

    // `ms#1 in  MSG_C2MS_HERO_UPGRADE_SKILL {str "g-1", int 12, float 12.5}`
    std::string text() const;
};

// True for the messages whose string fields are masked (login and registration, token replies,
// the game server's validation).
bool carriesSecrets(MsgId id);

// The fields of a frame body (the id, then the fields). The body must have passed
// engine::wire::checkBody; a body that ends early yields the fields before the end.
std::vector<Field> decodeFields(std::span<const uint8_t> body, bool maskStrings);

// One entry for a frame body.
TranscriptEntry describeMessage(TranscriptEntry::Direction direction, Side side, uint64_t connection,
                                std::span<const uint8_t> body);

} // namespace devserver
