// The guild system's two slots over the layers as they stand (the no-guild layer, the own-guild
// and city-war frames): the guild button, the guild-id pushes in each slot state, "openBattle"
// with and without a guild and with the city war open, the guild-war battle's events with and
// without a city-war layer, and the exits (at once for the guild layer, after the pop-back for the
// city war, once however often pressed). What is checked is what the popup layer shows and what
// went out.
#include "GuildFixture.h"

#include "app/public/info_code.h"

#include "app/views/gameWorld/guild/controler_no_guild_main_layer.h"
#include "app/views/gameWorld/guild/guild_battle/controler_guild_battle_main_layer.h"
#include "app/views/gameWorld/guild/owner_guild/controler_owner_guild_main_layer.h"

using namespace guildtest;

namespace {

// Names the layer by its dynamic type, in the words SlotCase::guildAfter uses. An empty slot gives
// "none". "city-war" is the fallback after two failed casts, so another kind of GuildLayer would
// get that name too.
std::string kindOf(const GuildLayer* layer) {
    if (!layer)
        return "none";
    if (dynamic_cast<const controler_no_guild_main_layer*>(layer))
        return "no-guild";
    if (dynamic_cast<const controler_owner_guild_main_layer*>(layer))
        return "own-guild";
    return "city-war";
}

// One row of the slot table. The words in setup and step are the ones run() understands, and the
// expected states are the strings kindOf() and battleState() return.
struct SlotCase {
    const char* what;
    std::vector<std::string> setup; // steps before the one under test
    std::string step;
    std::string guildAfter;  // "none", "no-guild", "own-guild"
    std::string battleAfter; // "none", "shown", "hidden"
    // Compared whole, so order and repeats count: {I, I} demands two info requests. What the setup
    // steps sent is drained beforehand and doesn't belong here.
    std::vector<engine::MsgId> sentByStep;
    // False only means that identity isn't checked; it doesn't claim that the layer stayed the
    // same one.
    bool freshGuildLayer = false; // the guild layer after the step is not the one before it
};

class GuildSlots : public GuildTest {
protected:
    // Turns a step's word into a change of the player's guild id, a button press, a delivered
    // reply or a global event. "noGuild" and "inGuild" only write the player's data, while the
    // push steps go through pushGuildId. A word matching no branch is dispatched as an event to
    // "control_JuntuanSystem", so a misspelt step doesn't fail by itself.
    void run(const std::string& step) {
        if (step == "noGuild")
            MAIN_PLAYER().getGuild().setGUID(NULL_GUID);
        else if (step == "inGuild")
            MAIN_PLAYER().getGuild().setGUID(kGuild);
        else if (step == "press")
            pressGuildButton();
        else if (step == "pushGuild")
            pushGuildId(kGuild);
        else if (step == "pushNull")
            pushGuildId(NULL_GUID);
        else if (step == "pushEmpty")
            pushGuildId("");
        else if (step == "created")
            testsupport::deliverLeft(
                testsupport::written(MSG_MS2C_GUILD_CREATE, {int64_t(eGUILD_CreateSuccess), kGuild, int64_t(1)}));
        else if (step == "createRefused")
            testsupport::deliverLeft(testsupport::written(MSG_MS2C_GUILD_CREATE, {int64_t(eGUILD_CreateFalse)}));
        else if (step == "openBattle" || step == "watchBattle")
            dispatchGlobaleEvent("guildSystem", step);
        else
            dispatchGlobaleEvent("control_JuntuanSystem", step);
        // Every step ends settled, so a test that must look at a state halfway through an
        // animation has to dispatch the event itself.
        settle();
    }
    // Tells a filled slot whose view is invisible ("hidden") from an empty one ("none"): during a
    // battle the city-war layer keeps its slot and only its view is hidden.
    std::string battleState() const {
        const GuildLayer* b = system->battleLayer();
        if (!b)
            return "none";
        return b->getView()->isVisible() ? "shown" : "hidden";
    }
};

TEST_F(GuildSlots, EachStepInEachSlotStateLeavesTheLayersAndRequestsItShould) {
    const auto L = MSG_C2MS_GET_GUILD_LIST, I = MSG_C2MS_GUILD_GETINFO, M = MSG_C2MS_MAPWAR_GET_MAP_INFO;
    // As an example, "a guild push over the city war" sets the guild id and opens the battle,
    // drops those requests, then pushes the id. One info request must go out, the guild slot must
    // hold a new own-guild layer, the city war must stay shown, and the popup layer must hold two
    // views.
    const std::vector<SlotCase> cases = {
        {"no guild: the no-guild layer and one list request", {"noGuild"}, "press", "no-guild", "none", {L}},
        {"in a guild: the own-guild layer and one info request", {"inGuild"}, "press", "own-guild", "none", {I}},
        {"the button again while a layer is open", {"noGuild", "press"}, "press", "no-guild", "none", {}},
        {"a guild push over the no-guild layer",
         {"noGuild", "press", "inGuild"},
         "pushGuild",
         "own-guild",
         "none",
         {I},
         true},
        {"a guild push with nothing open", {"noGuild"}, "pushGuild", "own-guild", "none", {I}, true},
        {"a guild push over the own-guild layer", {"inGuild", "press"}, "pushGuild", "own-guild", "none", {I}, true},
        {"a guild push over the city war", {"inGuild", "openBattle"}, "pushGuild", "own-guild", "shown", {I}, true},
        {"no guild pushed with nothing open", {"noGuild"}, "pushNull", "none", "none", {}},
        {"no guild pushed over the city war", {"inGuild", "openBattle"}, "pushNull", "none", "none", {}},
        {"no guild pushed over both", {"inGuild", "openBattle", "pushGuild"}, "pushNull", "none", "none", {}},
        {"an empty GUID pushed over both", {"inGuild", "openBattle", "pushGuild"}, "pushEmpty", "none", "none", {}},
        {"a creation over the no-guild layer: its own info request and the layer's",
         {"noGuild", "press"},
         "created",
         "own-guild",
         "none",
         {I, I},
         true},
        {"a creation with nothing open", {"noGuild"}, "created", "own-guild", "none", {I, I}, true},
        {"a refused creation", {"noGuild", "press"}, "createRefused", "no-guild", "none", {}},
        {"openBattle over the own-guild layer", {"inGuild", "press"}, "openBattle", "none", "shown", {I, M}},
        {"openBattle with the city war open", {"inGuild", "openBattle"}, "openBattle", "none", "shown", {I}},
        {"openBattle without a guild", {"noGuild"}, "openBattle", "none", "none", {}},
        {"openBattle without a guild over the no-guild layer",
         {"noGuild", "press"},
         "openBattle",
         "no-guild",
         "none",
         {}},
        {"a battle starts with no city war", {"inGuild"}, "initialize", "none", "none", {}},
        {"a battle ends with no city war", {"inGuild"}, "battle_over", "none", "none", {}},
        {"the battle's exit with no city war", {"inGuild"}, "exitClicked", "none", "none", {}},
        {"watching with no city war", {"inGuild"}, "watchBattle", "none", "none", {}},
        {"a battle starts over the city war", {"inGuild", "openBattle"}, "initialize", "none", "hidden", {}},
        {"watching over the city war", {"inGuild", "openBattle"}, "watchBattle", "none", "hidden", {}},
        {"a battle ends", {"inGuild", "openBattle", "initialize"}, "battle_over", "none", "shown", {}},
        {"the battle's exit", {"inGuild", "openBattle", "watchBattle"}, "exitClicked", "none", "shown", {}},
    };
    // The rows share one fixture, so both slots are emptied before each. Each setup begins with
    // "noGuild" or "inGuild", which makes the guild id left by the previous row irrelevant.
    for (const SlotCase& c : cases) {
        SCOPED_TRACE(c.what);
        system->closeGuildUI();
        system->closeBattleUI();
        settle();
        // Stops the whole test, since a leftover view would falsify the popup counts of the rows
        // after it.
        ASSERT_EQ(onPopup(), 0u);
        for (const std::string& s : c.setup)
            run(s);
        // Held here, so that a rebuilt layer cannot take the old one's place in memory.
        engine::NodePtr before = system->guildLayer() ? system->guildLayer()->viewPtr() : nullptr;
        // Drains what the setup sent, so that the next read sees the tested step's requests alone.
        sentIds();
        run(c.step);
        EXPECT_EQ(sentIds(), c.sentByStep);
        EXPECT_EQ(kindOf(system->guildLayer()), c.guildAfter);
        EXPECT_EQ(battleState(), c.battleAfter);
        if (c.freshGuildLayer) {
            ASSERT_NE(system->guildLayer(), nullptr);
            // With nothing open before the step, before is null and this holds for any layer; it
            // tells something only when an old layer was replaced.
            EXPECT_NE(system->guildLayer()->getView(), before.get());
            EXPECT_TRUE(!before || !before->getParent()) << "the old layer left the scene";
        }
        // The popup layer holds exactly the layers in the slots, each a whole screen.
        size_t held = 0;
        for (const GuildLayer* l : {system->guildLayer(), system->battleLayer()}) {
            if (!l)
                continue;
            ++held;
            EXPECT_EQ(l->getView()->getParent(), layer(LAYER_ID_POPUP));
            EXPECT_EQ(l->getView()->getContentSize().width, engine::Director::getInstance()->getVisibleSize().width);
        }
        // Catches a view that left its slot but not the scene. After "openBattle" over the
        // own-guild layer held is 1, and a guild view left behind would make the count 2.
        EXPECT_EQ(onPopup(), held);
    }
}

TEST_F(GuildSlots, OpenBattleWithoutAGuildToastsJoinFirst) {
    run("noGuild");
    run("openBattle");
    std::vector<std::string> toasts;
    for (auto& c : layer(LAYER_ID_NOTICE)->getChildren())
        if (c->getName() == "UI_Prompt_Bar")
            toasts.push_back(text(c.get(), "Text_1"));
    // Comparing the whole list also proves that the refusal toasts just once.
    EXPECT_EQ(toasts, std::vector<std::string>{"請先加入軍團"});
}

TEST_F(GuildSlots, TheGuildLayersExitRemovesItAtOnceAndTheCityWarsAfterItsPopBackOnce) {
    for (const char* start : {"noGuild", "inGuild"}) {
        SCOPED_TRACE(start);
        run(start);
        run("press");
        ASSERT_NE(system->guildLayer(), nullptr);
        engine::Node* view = system->guildLayer()->getView();
        // No settle follows this tap, so the checks below see the state the tap itself left.
        tap(view->findByName("button_exit"));
        EXPECT_EQ(system->guildLayer(), nullptr) << "no animation: gone within the tap";
        EXPECT_EQ(onPopup(), 0u);
    }
    run("inGuild");
    run("openBattle");
    GuildLayer* war = system->battleLayer();
    ASSERT_NE(war, nullptr);
    // Looked up once and tapped twice; the second tap relies on the layer still being held during
    // the pop-back.
    engine::Node* exit = war->getView()->findByName("button_exit");
    sentIds();
    tap(exit);
    EXPECT_EQ(system->battleLayer(), war) << "held while the pop-back runs";
    EXPECT_TRUE(system->battleClosing());
    tap(exit);
    // A switch asked for during the pop-back asks for the info and opens nothing.
    dispatchGlobaleEvent("guildSystem", "openBattle");
    // One info request in all: neither tap on the exit sends anything, and no map request follows
    // because no new city war is opened. The event above is dispatched directly because run()
    // would settle and let the pop-back move on.
    EXPECT_EQ(sentIds(), std::vector<engine::MsgId>{MSG_C2MS_GUILD_GETINFO});
    // Gives the pop-back time to finish; from here on war and exit must not be used, as the slot
    // has let the layer go.
    settle(0.5);
    EXPECT_EQ(system->battleLayer(), nullptr);
    EXPECT_EQ(onPopup(), 0u);
    // The city war opens again afterwards.
    run("openBattle");
    // Shows that the closing state ends with the pop-back and doesn't block a later opening.
    EXPECT_NE(system->battleLayer(), nullptr);
    EXPECT_EQ(onPopup(), 1u);
}

} // namespace
