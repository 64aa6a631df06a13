#pragma once
// A message written field by field from a list typed out in a test, as a table of the wire
// layout gives it: the fixture that checks a message's field order against the struct that both
// ends share.
//
//   auto sent = testsupport::written(app::MSG_MS2C_LOGIN_ValidateInfo, {0, "token", 7});
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/wire/Message.h"

namespace testsupport {

// A field of a hand-written message: an integer, a float or a text.
struct Field {
    Field(int64_t v) : number(v) {}
    Field(double v) : isFloat(true), real(v) {}
    Field(int v) : number(v) {}
    Field(std::string v) : isText(true), text(std::move(v)) {}
    Field(const char* v) : isText(true), text(v) {}
    bool isText = false;
    bool isFloat = false;
    int64_t number = 0;
    double real = 0;
    std::string text;
};

inline engine::CSendMsg written(engine::MsgId id, const std::vector<Field>& fields) {
    engine::CSendMsg m(id);
    for (const Field& f : fields) {
        if (f.isText)
            m.WriteString(f.text);
        else if (f.isFloat)
            m.WriteFloat(f.real);
        else
            m.WriteInt(f.number);
    }
    return m;
}

} // namespace testsupport
