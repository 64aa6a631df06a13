// The hero panels' skills for a template with more skills than the icons: an update package's hero
// table gives a hero four known skills and one the skill table lacks. The info panel shows the first
// three; the skill panel lists the four known ones, leaves the unknown one out and logs it.
#include "../player/HeroFixture.h"

#include "app/commonLib/LayoutFunctions.h"
#include "app/models/player/model_player.h"
#include "app/views/gameWorld/team2/team/controler_team2_change_equip_node.h"
#include "app/views/gameWorld/team2/team/controler_team2_hero_all_info_node.h"
#include "app/views/gameWorld/team2/team/controler_team2_hero_operation_node.h"
#include "app/views/gameWorld/team2/teamSystem2.h"
#include "engine/base/Log.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace {

constexpr int kManySkills = 100998;
constexpr int kNoSuchSkill = 99999999;
constexpr const char* kGuid = "{7E000000-0000-4000-8000-0000000009A8}";

class Team2SkillRows : public playertest::HeroTest {
protected:
    std::map<std::string, nlohmann::json> fixtureTables() const override {
        nlohmann::json rows = shipped("heroConfig");
        nlohmann::json r = shippedRow(rows, 100002);
        r["id"] = kManySkills;
        r["skill_set"] = {
            {"active", {10000201, 10000202, 10000401}}, {"order", {3, 1, 2, 1}}, {"passive", {20000201, kNoSuchSkill}}};
        rows.push_back(r);
        return {{"heroConfig", rows}};
    }
};

} // namespace

TEST_F(Team2SkillRows, TheInfoPanelShowsThreeIconsAndTheListLeavesAnUnknownSkillOut) {
    app::HeroParams p;
    p.id = kManySkills;
    p.GUID = kGuid;
    heroes().add(p);
    ASSERT_NE(heroes().getHero(kGuid), nullptr);
    app::model_team_battleHeroPos& leader =
        app::MAIN_PLAYER().getTeamManager().getCurSelTeam().getBattleHeroManager().getLeaderPos();
    leader.setHeroGUID(kGuid);

    engine::NodePtr main = app::createViewWithLayout(app::kTeam2MainLayout);
    ASSERT_NE(main, nullptr);
    app::controler_team2_heroinfo_node info(main->findByName("heroInfo"));
    info.setTeamBattlePos(&leader);
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(main->findByName("heroInfo")
                        ->findByName("icon_skill" + std::to_string(i))
                        ->getChildByName("icon")
                        ->isVisible())
            << i;

    engine::LogCapture log(engine::LogLevel::Error);
    app::controler_team2_hero_all_skill_info_node skills(app::createViewWithLayout(app::kTeam2SkillLayout));
    skills.setTeamBattlePos(&leader);
    EXPECT_EQ(skills.skillList()->getItems().size(), 4u);
    EXPECT_EQ(log.count("left out of the list"), 1u);
    // The release order: the first three entries of {3, 1, 2, 1}.
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(
            skills.getView()->findByName("icon_skill" + std::to_string(i))->getChildByName("icon")->isVisible());
}

namespace {
class Team2PiecePanel : public playertest::HeroTest {};
} // namespace

// A piece with only magic defence among its off attributes and six other attributes: the off row 1
// carries magic defence, rows 2 to 5 are hidden; five other rows are filled in "%0.2f%%" and the
// sixth attribute goes to the log.
TEST_F(Team2PiecePanel, OffAttributesInTheirOrderAndAtMostFiveOtherRows) {
    app::EquipParams p;
    p.guid = "{7E000000-0000-4000-8000-0000000000C1}";
    p.id = 10011;
    p.off_attr_5 = 17;
    for (int id : {6, 7, 8, 9, 10, 11})
        p.other_attr.push_back({id, "0.0525"});
    const app::equipment piece(p);
    ASSERT_EQ(piece.otherAttrToTypeStrKey().size(), 6u);
    engine::NodePtr view = app::createViewWithLayout(app::kTeam2ChangeEquipLayout);
    ASSERT_NE(view, nullptr);
    engine::Node* top = view->getChildByName("curSelEquipInfo");
    engine::LogCapture log(engine::LogLevel::Info);
    app::team2DrawEquipPanel(top, &piece);
    auto text = [&](const std::string& name) {
        return dynamic_cast<engine::ui::Text*>(top->getChildByName(name))->getString();
    };
    EXPECT_EQ(text("text_offAttrDec1"), "法防加成:");
    EXPECT_EQ(text("text_offAttrValue1"), "17");
    for (int r = 2; r <= 5; ++r)
        EXPECT_FALSE(top->getChildByName("text_offAttrDec" + std::to_string(r))->isVisible()) << r;
    for (int r = 1; r <= 5; ++r) {
        EXPECT_TRUE(top->getChildByName("text_fj_name" + std::to_string(r))->isVisible()) << r;
        EXPECT_EQ(text("text_fj_value" + std::to_string(r)), "5.25%") << r;
    }
    EXPECT_EQ(log.count("has no row left on the panel"), 1u);
    EXPECT_EQ(text("text_pinFenBaseValue"), std::to_string(piece.getZhanDouLi()));
    // The empty form.
    app::team2DrawEquipPanel(top, nullptr);
    EXPECT_EQ(text("text_equipName"), "--");
    EXPECT_EQ(text("text_mainAttrName"), "--:");
    EXPECT_FALSE(top->getChildByName("text_offAttrDec1")->isVisible());
    EXPECT_FALSE(top->getChildByName("text_fj_name1")->isVisible());
}
