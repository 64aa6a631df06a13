// The creation dialog over the no-guild layer: its three values, the five checks in their order
// with their texts in the prompt titled "提示" (nothing sent), the name sent as typed and counted in
// UTF-8 characters, two presses sending two requests, the dialog opened once and its exit hiding
// the popup mask.
#include "GuildFixture.h"

#include "app/views/gameWorld/guild/controler_guild_create_node.h"
#include "app/views/gameWorld/guild/controler_no_guild_main_layer.h"
#include "app/views/prompt/UI_Prompt_Operate.h"
#include "engine/ui/TextField.h"

using namespace guildtest;

namespace {

// Starts each test with the no-guild layer on screen and the dialog still closed.
class GuildCreate : public GuildTest {
protected:
    void SetUp() override {
        GuildTest::SetUp();
        pressGuildButton();
        // Called to empty the record of sent messages: opening the layer sends a request of its
        // own, which would otherwise show up in the tests' checks.
        sentIds();
        ASSERT_NE(layerOf(), nullptr);
    }
    // Null when another kind of guild layer is showing, which is how the last test sees that the
    // layer was replaced.
    controler_no_guild_main_layer* layerOf() const {
        return dynamic_cast<controler_no_guild_main_layer*>(system->guildLayer());
    }
    // Null both without the no-guild layer and without an open dialog, so callers can use it to
    // test for a closed dialog.
    engine::Node* dialogView() const {
        return layerOf() && layerOf()->createDialog() ? layerOf()->createDialog()->getView() : nullptr;
    }
    void openDialog() {
        tap(layerOf()->getView()->findByName("createGuildButton"));
        settle();
    }
    // Here _gold is the silver that the founding costs; yuanbao is separate.
    static void setMeans(int64_t gold, int64_t yuanBao, int64_t level) {
        MAIN_PLAYER().getBaseAttr()._gold = gold;
        MAIN_PLAYER().getBaseAttr()._yuanBao = yuanBao;
        MAIN_PLAYER().getBaseAttr()._lv = level;
    }
    // The open two-button prompts' (title, text).
    std::vector<std::pair<std::string, std::string>> prompts() const {
        std::vector<std::pair<std::string, std::string>> out;
        for (auto& c : layer(LAYER_ID_NOTICE)->getChildren())
            if (c->getName() == "UI_Prompt_Operate")
                out.emplace_back(text(c.get(), "title"), text(c.get(), "describe"));
        return out;
    }
    void closePrompts() {
        // Walks a copy of the child list, since removing a child changes the original during the
        // loop. It clears the whole notice layer, not just the prompts.
        for (auto& c : std::vector<engine::NodePtr>(layer(LAYER_ID_NOTICE)->getChildren()))
            c->removeFromParent();
    }
};

TEST_F(GuildCreate, TheDialogShowsTheFoundingsNeedsAndItsExitHidesTheMask) {
    EXPECT_FALSE(layerOf()->popupMask()->isVisible());
    openDialog();
    engine::Node* view = dialogView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getParent(), layerOf()->getView()->findByName("createGuildPanlePos"));
    EXPECT_TRUE(view->isVisibleInTree());
    EXPECT_TRUE(layerOf()->popupMask()->isVisible());
    EXPECT_EQ(text(view, "text_yuanBaoValue"), "500");
    EXPECT_EQ(text(view, "text_ylValue"), "500000");
    EXPECT_EQ(text(view, "text_playerLvValue"), "25");
    // The create button again while the dialog is open does nothing.
    tap(layerOf()->getView()->findByName("createGuildButton"));
    // The same node as before: the second press neither rebuilt the dialog nor replaced it.
    EXPECT_EQ(dialogView(), view);
    tap(view->findByName("button_exit"));
    EXPECT_EQ(dialogView(), nullptr);
    EXPECT_FALSE(layerOf()->popupMask()->isVisible());
    EXPECT_EQ(layerOf()->getView()->findByName("createGuildPanlePos")->getChildrenCount(), 0u);
    EXPECT_TRUE(sentIds().empty());
}

struct CheckCase {
    const char* what;
    std::string name;
    int64_t gold, yuanBao, level;
    const char* refusal; // null: sent
};

TEST_F(GuildCreate, TheFirstFailingCheckOfFiveIsPromptedElseTheNameGoesOutAsTyped) {
    // Two rows fail two checks at once and so fix the order: the empty name wins over 10 silver,
    // and the long name wins over level 1. The limits are inclusive: 500000, 500 and 25 pass, one
    // less of any is refused. Six Chinese characters take 18 bytes in UTF-8 and still pass, so the
    // limit of six cannot be counting bytes.
    const std::vector<CheckCase> cases = {
        {"an empty name, though silver is short too", "", 10, 500, 25, "请输入军团名称"},
        {"one silver short", "蜀汉", 499999, 500, 25, "银两不足"},
        {"one yuanbao short", "蜀汉", 500000, 499, 25, "元宝不足"},
        {"silver enough, yuanbao short", "蜀汉", 9000000, 10, 40, "元宝不足"},
        {"seven characters", "abcdefg", 500000, 500, 25, "军团名字最长6个字"},
        {"seven Chinese characters", "大汉天下无敌军", 500000, 500, 25, "军团名字最长6个字"},
        {"a level short", "蜀汉", 500000, 500, 24, "等级不足"},
        {"a long name before a low level", "abcdefg", 500000, 500, 1, "军团名字最长6个字"},
        {"exactly the needs, six characters", "abcdef", 500000, 500, 25, nullptr},
        {"six Chinese characters", "大汉天下无敌", 500000, 500, 25, nullptr},
        {"blanks only are a name, sent unchanged", "   ", 500000, 500, 25, nullptr},
        {"a name with blanks around it, not trimmed", " 蜀 ", 600000, 600, 30, nullptr},
    };
    openDialog();
    engine::Node* view = dialogView();
    ASSERT_NE(view, nullptr);
    auto* field = view->findByNameAs<engine::ui::TextField>("TextField_1");
    ASSERT_NE(field, nullptr);
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Prompts from the previous row would stay open, and the check below expects exactly one.
        closePrompts();
        // Set while the dialog is already open, so the checks must read the player's values at
        // each press and not when the dialog was built.
        setMeans(c.gold, c.yuanBao, c.level);
        field->setString(c.name);
        tap(view->findByName("btn_create"));
        settle();
        // Draining also empties the queue, so each row sees only the messages of its own press.
        std::vector<engine::CRecvMsg> out = sent.drain();
        if (c.refusal) {
            EXPECT_TRUE(out.empty());
            EXPECT_EQ(prompts(), (std::vector<std::pair<std::string, std::string>>{{"提示", c.refusal}}));
            EXPECT_EQ(field->getString(), c.name) << "the name stays in the field";
        } else {
            EXPECT_TRUE(prompts().empty());
            ASSERT_EQ(out.size(), 1u);
            EXPECT_EQ(out[0].GetType(), MSG_C2MS_GUILD_CREATE);
            EXPECT_EQ(out[0].ReadString(), c.name);
            // The name is the request's only field.
            EXPECT_EQ(out[0].remainingFields(), 0u);
        }
        // The loop depends on this: the next row types into the same field and presses the same
        // button, after a sent request as well as after a refusal.
        EXPECT_EQ(dialogView(), view) << "the dialog stays open";
    }
}

TEST_F(GuildCreate, TwoPressesBeforeTheReplySendTwoRequests) {
    setMeans(500000, 500, 25);
    openDialog();
    dialogView()->findByNameAs<engine::ui::TextField>("TextField_1")->setString("蜀汉");
    // No reply is delivered between the presses, so the second one meets a request still
    // unanswered and must go out all the same.
    tap(dialogView()->findByName("btn_create"));
    tap(dialogView()->findByName("btn_create"));
    EXPECT_EQ(sentIds(), (std::vector<engine::MsgId>{MSG_C2MS_GUILD_CREATE, MSG_C2MS_GUILD_CREATE}));
}

TEST_F(GuildCreate, AGuildPushWithTheDialogOpenTakesTheWholeLayerWithIt) {
    openDialog();
    // Shared pointers keep the dialog and the old layer's view alive after the push detaches them,
    // so their parents can still be examined.
    engine::NodePtr dialog = dialogView()->shared_from_this();
    engine::NodePtr old = layerOf()->viewPtr();
    pushGuildId(kGuild);
    EXPECT_EQ(old->getParent(), nullptr);
    // Two steps up: the dialog sits in the layer's placeholder node, whose parent is the old view.
    EXPECT_EQ(dialog->getParent()->getParent(), old.get()) << "the dialog went with its layer";
    EXPECT_EQ(layerOf(), nullptr);
    EXPECT_EQ(onPopup(), 1u) << "the own-guild layer alone";
}

} // namespace
