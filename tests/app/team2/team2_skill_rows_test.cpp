// The hero panels' skills for a template with more skills than the icons: an update package's hero
// table gives a hero four known skills and one the skill table lacks. The info panel shows the first
// three; the skill panel lists the four known ones, leaves the unknown one out and logs it.
#include "../player/HeroFixture.h"

#include "app/commonLib/LayoutFunctions.h"
#include "app/models/player/model_player.h"
#include "app/views/gameWorld/team2/team/controler_team2_hero_all_info_node.h"
#include "app/views/gameWorld/team2/team/controler_team2_hero_operation_node.h"
#include "app/views/gameWorld/team2/teamSystem2.h"
#include "engine/base/Log.h"
#include "engine/ui/ListView.h"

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
