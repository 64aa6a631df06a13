#pragma once
// The client started and its game modules loaded (so the guide tables are the shipped ones, read
// where the client reads them), its connection dialled to a listener that reads what it sends,
// the role data handed to its real handler. Guide requests are written as the screens' reactions
// will send them: "finish bosschanage 1; create bosschanage 2", run through the same interpreter
// as a tap step's action.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "../player/PlayerFixture.h"
#include "app/effect/newbieguide/NewbieGuideConfig.h"
#include "app/effect/newbieguide/NewbieGuideManager.h"
#include "app/net/RoleMsgs.h"
#include "app/public/msg_c2s.h"
#include "app/public/msg_s2c.h"
#include "engine/base/Log.h"
#include "tests/support/GuideActions.h"
#include "tests/support/HandWrittenMessage.h"
#include "tests/support/SentRequests.h"

namespace guidetest {

inline std::vector<app::GuideAction> actions(const std::string& text) {
    return testsupport::guideActions(text);
}

class GuideTest : public playertest::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        ASSERT_TRUE(sent.connect());
        listen("newbieguide", "create");
        listen("newbieguide", "finish");
    }

    app::GuideManager& guide() { return app::NewbieGuideManager(); }

    // The role data of a role login, through its handler.
    void roleLogin(int64_t guideValue) {
        app::msgwire::MS2C_RoleDataLogin role;
        role.roleChosen = 1;
        role.name = "刘备";
        role.guid = "{11111111-2222-3333-4444-555555555555}";
        role.guideMark = guideValue;
        deliver(app::msgwire::encode(app::MSG_MS2C_ROLE_DATA_LOGIN, role));
    }
    void react(const std::string& row) { app::runGuideActions(actions(row)); }

    // The guide values sent since the last call, in order.
    std::vector<int64_t> sentValues() {
        std::vector<int64_t> out;
        for (engine::CRecvMsg& m : sent.drain()) {
            if (m.GetType() != app::MSG_C2MS_UPDATE_GUIDE_STEP)
                continue;
            // As its table writes it: one integer, the whole value, and nothing after it.
            const int64_t value = m.ReadIntData();
            EXPECT_FALSE(m.isBad());
            EXPECT_EQ(m.remainingFields(), 0u);
            EXPECT_EQ(m.GetSize(), testsupport::written(app::MSG_C2MS_UPDATE_GUIDE_STEP, {value}).frameSize());
            out.push_back(value);
        }
        return out;
    }
    // The "create" payloads heard since the last call, as "key n" or "key n function".
    std::vector<std::string> created() {
        std::vector<std::string> out;
        for (const playertest::Heard& h : heard)
            if (h.name == "newbieguide_create") {
                std::string s = h.payload[1].asText() + " " + std::to_string(h.payload[2].asInt());
                if (h.payload[3].asInt() == 1)
                    s += " function";
                out.push_back(s);
            }
        return out;
    }
    size_t finishes() const {
        size_t n = 0;
        for (const playertest::Heard& h : heard)
            n += h.name == "newbieguide_finish";
        return n;
    }
    bool shown(const std::string& functionGuide) { return app::FunctionGuideConfig().guides.at(functionGuide).isOpen; }

    testsupport::SentRequests sent;
};

} // namespace guidetest
