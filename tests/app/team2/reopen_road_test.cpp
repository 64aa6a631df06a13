// Screens left open when the game world goes: the team screen and the player-info popup are open
// at a logout (the road a failed reconnect takes too); after the next login each opens again, on
// the new game world's scene, as often as it is asked for.
#include "Team2Fixture.h"

#include "app/views/gameWorld/mainPage/player_info_system.h"
#include "app/views/loginview/LoginScene.h"
#include "engine/ui/Text.h"

using namespace team2test;

namespace {

class ReopenRoad : public Team2Road {
public:
    // Logs out with the screen open and logs in again, settling on the new game world.
    void logOutAndIn() {
        app::dispatchGlobaleEvent("gameCtrl", "logout");
        app::APP->toScene(app::SCENE_ID_LOGIN);
        ASSERT_TRUE(runUntil([] {
            return dynamic_cast<app::LoginScene*>(app::APP->getCurScene()) &&
                   !engine::Director::getInstance()->isInTransition();
        }));
        advance(0.5);
        ASSERT_TRUE(connectAndLoad());
        ASSERT_TRUE(runUntil([] { return app::GlobalDataUpdate().isTicking(); }));
        app::GlobalDataUpdate().CloseGameTimer(app::CONST_UPDATA_TYPE_HEARTBEAT);
        if (!dynamic_cast<app::GameWorldScene*>(app::APP->getCurScene()))
            app::APP->toScene(app::SCENE_ID_GAMEWORLD);
        advance(3.0);
        ASSERT_NE(dynamic_cast<app::GameWorldScene*>(app::APP->getCurScene()), nullptr);
    }
    // The view is shown on the running scene.
    static bool onScreen(engine::Node* view) {
        if (!view || !view->isRunning() || !view->isVisible())
            return false;
        const engine::Node* top = view;
        while (top->getParent())
            top = top->getParent();
        return top == engine::Director::getInstance()->getRunningScene();
    }
};

TEST_F(ReopenRoad, TheTeamScreenOpenAtALogoutOpensAgainAfterTheNextLogin) {
    ASSERT_TRUE(enterGameWorld());
    ASSERT_TRUE(engine::tapNodeByName("btn_duiwu"));
    ASSERT_TRUE(system()->isOpen());
    ASSERT_NE(tab(), nullptr);
    advance(0.5);
    ASSERT_TRUE(onScreen(system()->mainLayer()->getView()));

    ASSERT_NO_FATAL_FAILURE(logOutAndIn());
    EXPECT_FALSE(system()->isOpen()) << "the screen went with the game world";
    EXPECT_EQ(system()->mainLayer(), nullptr);

    for (int opening = 1; opening <= 2; ++opening) {
        ASSERT_TRUE(engine::tapNodeByName("btn_duiwu")) << opening;
        ASSERT_TRUE(system()->isOpen()) << opening;
        ASSERT_NE(tab(), nullptr) << opening;
        advance(0.5);
        EXPECT_TRUE(onScreen(system()->mainLayer()->getView())) << opening;
        EXPECT_EQ(tab()->getCurSelPos(), 1) << opening;
        system()->closeTeamView();
        EXPECT_FALSE(system()->isOpen()) << opening;
    }
}

TEST_F(ReopenRoad, ThePlayerInfoPopupOpenAtALogoutOpensAgainAfterTheNextLogin) {
    ASSERT_TRUE(enterGameWorld());
    app::player_info_system* info = app::playerInfoSystemInstance();
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(engine::tapNodeByName("btn_touxiang_frame"));
    advance(0.4);
    ASSERT_NE(info->popup(), nullptr);
    ASSERT_TRUE(onScreen(info->popup()->getView().get()));

    ASSERT_NO_FATAL_FAILURE(logOutAndIn());
    EXPECT_EQ(info->popup(), nullptr) << "the popup went with the game world";

    for (int opening = 2; opening <= 3; ++opening) {
        ASSERT_TRUE(engine::tapNodeByName("btn_touxiang_frame")) << opening;
        advance(0.4);
        EXPECT_EQ(info->openings(), opening);
        ASSERT_NE(info->popup(), nullptr) << opening;
        EXPECT_TRUE(onScreen(info->popup()->getView().get())) << opening;
        EXPECT_EQ(info->popup()->panel()->findByNameAs<engine::ui::Text>("text_playerName")->getString(), "刘备");
        info->closeUI_Info();
        advance(0.4);
        EXPECT_EQ(info->popup(), nullptr) << opening;
    }
}

} // namespace
