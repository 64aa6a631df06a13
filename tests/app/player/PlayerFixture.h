#pragma once
// The start-up road headless with the catalogues, the message handlers, the player level table
// and fresh models, so that a test hands messages straight to their handlers (as msgProcess_1
// would) and reads the player root and the bus events that followed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MyApp.h"
#include "app/Startup.h"
#include "app/commonLib/GlobalEvent.h"
#include "app/components/component_appSceneManager.h"
#include "app/effect/newbieguide/NewbieGuideManager.h"
#include "app/models/Data_Battle.h"
#include "app/models/Data_Login.h"
#include "app/models/GameModel.h"
#include "app/models/model_bossManager.h"
#include "app/models/player/model_user.h"
#include "app/net/MessageLogic.h"
#include "app/net/SocketTcp.h"
#include "app/net/init.h"
#include "app/public/LevelUpConfig.h"
#include "app/public/catalogues.h"
#include "app/public/msg_def.h"
#include "app/shell/ShellFixture.h"
#include "app/update/ManageResUpdate.h"

namespace playertest {

// A bus event as a listener heard it.
struct Heard {
    std::string name; // module "_" event
    app::Value payload;
};

class PlayerTest : public testsupport::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(app::runStartup());
        beforeLoadingStage();
        app::ManageResUpdate().LoadingScripte(); // the models' loading makes USER before any message
        listeners.push_back(app::GLOBAL_EVENT_DISPTACHER()->addCustomEventListener(
            app::EVENT_SCENE_TRANSITION_BEFORE,
            [this](engine::EventCustom& e) { scenes.push_back(app::usedata(e).get("inSceneID").asText()); }));
    }

    // Runs after the start-up and before the loading stage: where a test puts its own copy of a
    // table in the update folder, as an update package would.
    virtual void beforeLoadingStage() {}

    // Hands the message to the handler of its id.
    void deliver(const engine::CSendMsg& sent) {
        engine::CRecvMsg msg = engine::CRecvMsg::fromSend(sent);
        app::MsgHandler handler = app::Msg_Logic().find(msg.GetType());
        ASSERT_TRUE(handler) << app::msgName(msg.GetType());
        handler(app::gameTcp(), msg);
    }

    // Records the bus events of `module` / `event`.
    void listen(const std::string& module, const std::string& event) {
        listeners.push_back(
            app::createGlobalEventListener(module, event, [this, module, event](engine::EventCustom& e) {
                heard.push_back({module + "_" + event, app::usedata(e)});
            }));
    }
    std::vector<std::string> heardNames() const {
        std::vector<std::string> names;
        for (const Heard& h : heard)
            names.push_back(h.name);
        return names;
    }

    app::model_playerBaseAttr& attr() { return app::MAIN_PLAYER().getBaseAttr(); }

    std::vector<Heard> heard;
    std::vector<std::string> scenes;
    std::vector<engine::ListenerId> listeners;
};

// The base attributes' events, every one of them.
inline const std::vector<std::string> kBaseAttrEvents = {
    "nameChange",     "goldChange",  "yuanBaoChange", "expChange",    "levelChange",
    "jianghunChange", "vipLvChange", "tiLiChange",    "jingLiChange", "jingyanchiChange",
};

} // namespace playertest
