// The stage error on the running client: its result code's text as a toast, and the battle
// request queue told to go on, so that a refused boss challenge or sweep leaves nothing waiting.
#include <gtest/gtest.h>

#include "app/net/MessageLogic.h"
#include "app/net/SocketTcp.h"
#include "app/net/init.h"
#include "engine/ui/Text.h"
#include "tests/app/prompts/PromptsFixture.h"

using namespace prompttest;

class StageError : public PromptTest {};

TEST_F(StageError, ShowsTheCodesTextAndLetsTheBattleFlowGoOn) {
    net_init();
    int failed = 0;
    createGlobalEventListener("battlefield", "executebattle_fail", [&](engine::EventCustom&) { ++failed; });
    engine::CSendMsg send(MSG_MS2C_WAR_ERROR);
    send.WriteInt(eHUE_NotEnoughGold);
    engine::CRecvMsg msg = engine::CRecvMsg::fromSend(send);
    Msg_Logic().find(MSG_MS2C_WAR_ERROR)(gameTcp(), msg);

    ASSERT_EQ(countOn(LAYER_ID_NOTICE, "UI_Prompt_Bar"), 1u);
    auto* toast = layer(LAYER_ID_NOTICE)->getChildren().back()->findByNameAs<engine::ui::Text>("Text_1");
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->getString(), "银两不足");
    EXPECT_EQ(failed, 1);
}
