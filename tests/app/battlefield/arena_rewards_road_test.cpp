// The rewards of arena fights, from a game world over real sockets on the manual clock: each fight
// result goes through the client's arena result handler and plays as an arena battle; at the end
// of the fight (its result popup) the items-obtained popup shows the reply's rewards on top of the
// notice layer, one cell per reward with its name and amount, and a fight without rewards shows
// none (nothing of an earlier fight comes back). The development server's challenge brings its
// silver and tokens; two hand-written results bring two rewards and none.
#include "BattlefieldFixture.h"

#include "../battle/RecordFixtures.h"
#include "app/models/player/model_JJCManager.h"
#include "app/public/global_def.h"
#include "app/public/info_code.h"
#include "app/public/msg_c2s.h"
#include "app/public/msg_s2c.h"
#include "app/views/dialogs/GameDialogs.h"
#include "app/views/ui_templeate/icons.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "support/DeliverMessage.h"
#include "support/HandWrittenMessage.h"

using namespace battlefieldtest;
using B = app::model_battle;

namespace {

// What a cell of the popup shows: the reward's name and its amount.
struct Cell {
    std::string name;
    std::string count;
    bool operator==(const Cell&) const = default;
};
void PrintTo(const Cell& c, std::ostream* os) {
    *os << c.name << " " << c.count;
}

class ArenaRewards : public BattlefieldTest {
public:
    std::vector<app::goods_get*> popups() const {
        std::vector<app::goods_get*> out;
        if (auto* l = layers())
            if (engine::Node* notice = l->getLayer(app::LAYER_ID_NOTICE))
                for (const engine::NodePtr& c : notice->getChildren())
                    if (auto* g = dynamic_cast<app::goods_get*>(c.get()))
                        out.push_back(g);
        return out;
    }
    // The cells as drawn: each icon shown in the popup's scroll view with its amount and the name
    // label below it.
    static std::vector<Cell> cellsOf(app::goods_get& popup) {
        std::vector<Cell> out;
        for (size_t i = 0; i < popup.icons().size(); ++i) {
            const std::shared_ptr<app::IconBase>& icon = popup.icons()[i];
            engine::Node* node = icon ? icon->getResourceNode() : nullptr;
            EXPECT_TRUE(node && node->isVisible() && node->getParent() == popup.scrollView()->getInnerContainer()) << i;
            auto* count = node ? node->getChildByNameAs<engine::ui::Text>("count") : nullptr;
            auto* name = popup.scrollView()->getInnerContainer()->getChildByNameAs<engine::ui::Text>(
                "name_" + std::to_string(i + 1));
            out.push_back({name && name->isVisible() ? name->getString() : std::string("<no name>"),
                           count && count->isVisible() ? count->getString() : std::string("<no count>")});
        }
        return out;
    }
    // The development server's challenge of the first target, as the arena screen hands it in;
    // the cells its reply's rewards must show.
    std::vector<Cell> challengeOnTheServer() {
        const std::string targets = std::to_string(app::MSG_MS2C_PVP_TARGET_RE);
        listen("netMsg", targets);
        app::gameTcp().SendMessage(app::MSG_C2MS_PVP_GET_INFO);
        EXPECT_TRUE(runUntil([&] { return heardCount("netMsg_" + targets) == 1; }));
        app::model_JJCManager& jjc = app::MAIN_PLAYER().JJCManager;
        if (jjc.targetplayer.empty())
            return {};
        const app::ArenaRow& target = jjc.targetplayer.front();
        app::PVPQC = target.data.get("owner_name").asText();
        jjc.preAddLog({target.rank, app::PVPQC});
        app::BattleRequest r;
        r.des = "竞技场挑战";
        r.battletype = B::CONST_BATTLE_TYPE_JJC;
        r.isexecute = true;
        r.rank = target.rank;
        r.teamdex = team();
        app::control_Battlefield().addRequestData(r);
        EXPECT_TRUE(runUntil([&] { return countOf("battlefieldcut_create") == switches + 1; }));
        // The reply's last fields: the reward count and its rewards (kind, template id, level,
        // count), as the server sent them.
        std::vector<Cell> cells;
        for (const devserver::TranscriptEntry& e : server.transcript())
            if (e.direction == devserver::TranscriptEntry::Direction::Out && e.name == "MSG_MS2C_PVP_PLAY_RESULT" &&
                e.fields.size() > 9) {
                const size_t at = e.fields.size() - 9;
                cells.clear();
                EXPECT_EQ(e.fields[at].integer, 2) << "two rewards";
                for (size_t i = at + 1; i < e.fields.size(); i += 4)
                    cells.push_back(
                        {app::UIManager::createDropName(int(e.fields[i].integer), int(e.fields[i + 1].integer)).name,
                         "x" + std::to_string(e.fields[i + 3].integer)});
            }
        return cells;
    }
    // A won duel with `rewards` as the arena's fight result.
    void handWrittenResult(const std::vector<int64_t>& rewards) {
        std::vector<testsupport::Field> fields = {app::ePVP_Succed, 1};
        for (int64_t v : battletest::kDuel)
            fields.emplace_back(v);
        fields.emplace_back(int64_t(rewards.size() / 4));
        for (int64_t v : rewards)
            fields.emplace_back(v);
        app::PVPQC = "孙权";
        EXPECT_EQ(testsupport::deliverLeft(testsupport::written(app::MSG_MS2C_PVP_PLAY_RESULT, fields)), 0u);
        EXPECT_EQ(countOf("battlefieldcut_create"), switches + 1) << "the record switches in";
    }

    size_t switches = 0;
};

TEST_F(ArenaRewards, AtTheFightsEndThePopupShowsTheRewardsOfThatFightAndNoneWithout) {
    struct Case {
        std::string label;
        std::function<std::vector<Cell>(ArenaRewards&)> fight; // the cells its end must show
    };
    const std::vector<Case> cases = {
        {"the development server's challenge", [](ArenaRewards& t) { return t.challengeOnTheServer(); }},
        {"a won fight with two rewards",
         [](ArenaRewards& t) {
             t.handWrittenResult({app::eDT_Gold, 0, 0, 500, app::eDT_YuanBao, 0, 0, 20});
             return std::vector<Cell>{{"银两", "x500"}, {"元宝", "x20"}};
         }},
        {"a fight without rewards",
         [](ArenaRewards& t) {
             t.handWrittenResult({});
             return std::vector<Cell>{};
         }},
    };
    ASSERT_TRUE(enterGameWorld());
    for (const char* e : {"create_result", "exit"})
        record("battlefield", e);
    record("battlefieldcut", "create");
    record("jjc", "initialize");
    record("onhook", "execute_request_msg");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const size_t results = countOf("battlefield_create_result"), started = countOf("jjc_initialize");
        const std::vector<Cell> expected = c.fight(*this);
        ++switches;
        ASSERT_TRUE(
            advanceUntil([&] { return countOf("jjc_initialize") == started + 1; }, app::kLoadTimeoutSeconds + 2));
        ASSERT_EQ(app::Data_Battle().BattleType, B::CONST_BATTLE_TYPE_JJC);
        // Nothing shows while the fight plays; the popup comes at its end.
        bool early = false;
        ASSERT_TRUE(advanceUntil(
            [&] { return countOf("battlefield_create_result") == results + 1; }, 600,
            [&] { early = early || (countOf("battlefield_create_result") == results && !popups().empty()); }));
        EXPECT_FALSE(early) << "a popup before the fight's end";
        const std::vector<app::goods_get*> shown = popups();
        if (expected.empty()) {
            EXPECT_TRUE(shown.empty()) << "no popup for a fight without rewards";
        } else {
            ASSERT_EQ(shown.size(), 1u);
            app::goods_get& popup = *shown.front();
            EXPECT_TRUE(popup.isVisible());
            EXPECT_EQ(popup.getParent()->getChildren().back().get(), &popup) << "drawn above the notice layer's rest";
            EXPECT_EQ(cellsOf(popup), expected);
            popup.close();
        }
        // The result's countdown asks for the next battle; the popup has closed by then.
        const size_t asked = countOf("onhook_execute_request_msg");
        ASSERT_TRUE(advanceUntil([&] { return countOf("onhook_execute_request_msg") > asked; }, 10));
        EXPECT_TRUE(popups().empty());
    }
}

} // namespace
