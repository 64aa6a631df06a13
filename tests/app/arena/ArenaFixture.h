#pragma once
// The client booted to its first scene with the shared tables and the icon templates (the bag's
// fixture), the main page system's scene set to it, the registry's arena system made, and the
// connection dialled to a bare listener: the arena screen is opened by the targets' event as the
// load order opens it, and the requests it sends are read back.
#include <string>
#include <vector>

#include "../backpack/BagFixture.h"
#include "app/commonLib/GlobalEvent.h"
#include "app/commonLib/serialize.h"
#include "app/models/player/model_user.h"
#include "app/public/msg_s2c.h"
#include "app/views/battlefield/control_Battlefield.h"
#include "app/views/gameWorld/GameWorldRegistry.h"
#include "app/views/gameWorld/arena/UI_Arena.h"
#include "app/views/gameWorld/arena/arenaSystem.h"
#include "app/views/gameWorld/mainPage/mainPageSystem.h"
#include "engine/ui/ListView.h"
#include "support/SentRequests.h"

namespace arenatest {

using namespace app;

class ArenaTest : public bagtest::BagTest {
protected:
    void SetUp() override {
        BagTest::SetUp();
        loadGameWorldRegistry();
        MainPageSystemInstance()->scene = APP->getCurScene();
        if (!isBattlefieldLoaded())
            loadControlBattlefield();
        jjc().rank = 5000;
        jjc().atttime = jjc().getatk = 0;
        jjc().targetplayer.clear();
        jjc().rankplayer.clear();
        jjc().log.clear();
        jjc().pre.reset();
        PVPQC.clear();
        ASSERT_TRUE(sent.connect());
    }
    void TearDown() override {
        if (UI_Arena* a = screen())
            a->removeFromParent();
        resetGameWorldRegistry();
        BagTest::TearDown();
    }
    static model_JJCManager& jjc() { return MAIN_PLAYER().JJCManager; }
    static arenaSystem& system() { return *arenaSystemInstance(); }
    static UI_Arena* screen() { return arenaSystemInstance() ? arenaSystemInstance()->arena() : nullptr; }
    // A ladder player's information as the server sends it, read back through the serialiser.
    static Value info(const std::string& name, double fc, int hero) {
        return unserialize("{owner_name=\"" + name + "\",fc=" + std::to_string(fc) +
                           ",members={{battle_pos=1,hero_img={hero_t_id=" + std::to_string(hero) + "}}}}");
    }
    // The targets' event as their reply fires it: the arena opens (or refreshes).
    void targetsArrive(std::vector<ArenaRow> rows) {
        jjc().targetplayer = std::move(rows);
        dispatchGlobaleEvent("netMsg", std::to_string(MSG_MS2C_PVP_TARGET_RE));
        settle();
    }
    size_t arenasOnPopup() const { return countOn(LAYER_ID_POPUP, "UI_Arena"); }
    static std::string header(std::string_view name) { return text(screen()->part("name_layout"), name); }
    std::vector<engine::CRecvMsg> requests() { return sent.drain(); }
    static std::vector<std::string> logRows() {
        std::vector<std::string> out;
        if (auto* list = dynamic_cast<engine::ui::ListView*>(screen()->part("ListView_1")))
            for (engine::Node* item : list->getItems())
                out.push_back(text(item, "Text_1_0") + " " + text(item, "Text_1_0_0") + " " +
                              text(item, "Text_1_0_0_0"));
        return out;
    }

    testsupport::SentRequests sent;
};

} // namespace arenatest
