#pragma once
// One case of a message's field-order check: the fields typed out as the wire layout gives them
// decode into the struct both ends share, with nothing left over, and that struct written back
// gives the same frame.
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/net/NetTestPeer.h"
#include "support/HandWrittenMessage.h"

namespace testsupport {

struct FieldOrderCase {
    const char* name;
    engine::MsgId id;
    std::vector<Field> wire;
    std::function<bool(engine::CRecvMsg&)> decodes; // false when the decode failed or a value is off
    std::function<engine::CSendMsg()> writes;       // the struct the decode should have given
};

inline void expectFieldOrder(const FieldOrderCase& c) {
    SCOPED_TRACE(c.name);
    const engine::CSendMsg hand = written(c.id, c.wire);
    engine::CRecvMsg in = engine::CRecvMsg::fromSend(hand);
    EXPECT_TRUE(c.decodes(in));
    EXPECT_EQ(in.remainingFields(), 0u);
    EXPECT_EQ(nettest::frameOf(c.writes()), nettest::frameOf(hand));
}

} // namespace testsupport
