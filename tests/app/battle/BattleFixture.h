#pragma once
// A clean engine with the catalogues, the reply handlers and a fresh battle model, a way to build
// an incoming message from integers, and a recorder of the battle events that tell whether a
// record was announced, switched to or reported as failed.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "app/commonLib/GlobalEvent.h"
#include "app/models/Data_Battle.h"
#include "app/net/MessageLogic.h"
#include "app/net/SocketTcp.h"
#include "app/net/init.h"
#include "app/public/catalogues.h"
#include "support/EngineFixture.h"

namespace battletest {

inline engine::CRecvMsg incoming(engine::MsgId id, const std::vector<int64_t>& ints) {
    engine::CSendMsg send(id);
    for (int64_t v : ints)
        send.WriteInt(v);
    return engine::CRecvMsg::fromSend(send);
}

inline std::vector<int64_t> join(std::initializer_list<std::vector<int64_t>> parts) {
    std::vector<int64_t> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

class BattleTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        app::net_init();
        app::Data_Battle();
        listen("battlefieldcut", "create", [this](engine::EventCustom& e) {
            const auto* p = e.get<app::BattlefieldCutEvent>();
            switched.push_back(p ? p->battledata : nullptr);
        });
        listen("battlefield", "executebattle_fail", [this](engine::EventCustom&) { ++failed; });
    }
    void listen(const std::string& module, const std::string& event, app::GlobalEventCallback fn) {
        app::createGlobalEventListener(module, event, std::move(fn));
    }
    // Runs the registered handler of the message's id, as msgProcess_1 would.
    void deliver(engine::CRecvMsg msg) {
        app::MsgHandler handler = app::Msg_Logic().find(msg.GetType());
        ASSERT_TRUE(handler) << app::msgName(msg.GetType());
        handler(app::gameTcp(), msg);
    }
    void deliver(engine::MsgId id, const std::vector<int64_t>& ints) { deliver(incoming(id, ints)); }

    app::model_msg& msgs() { return app::Data_Battle_Msg(); }

    std::vector<app::BattleRecordPtr> switched; // ("battlefieldcut", "create") payloads
    int failed = 0;                             // ("battlefield", "executebattle_fail")
};

} // namespace battletest
