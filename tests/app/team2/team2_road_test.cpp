// The team screen on the road: a level-6 role with five heroes and five pieces in the server's
// store, over real sockets on the manual clock. The team button opens the screen and the guide
// hears "create" when the pop-out ends, the city war's button opens it without; position 1 shows
// the server's attributes; a hero is placed at position 2, a piece worn through an empty slot and
// taken off through the equipment dialog, the position equipped automatically, a piece too high
// refused with its toast; closing releases both sheets and the next opening starts anew.
#include "Team2Fixture.h"

#include "app/config/ErrorDescribe.h"
#include "app/public/info_code.h"
#include "app/views/dialogs/EquipDialog.h"
#include "app/views/dialogs/TeamDialogs.h"
#include "app/views/gameWorld/team2/formation/controler_team2_formation_main_node.h"
#include "app/views/gameWorld/team2/team/controler_team2_change_equip_node.h"
#include "app/views/gameWorld/team2/team/controler_team2_change_hero_node.h"
#include "app/views/gameWorld/team2/team/controler_team2_equips.h"
#include "app/views/gameWorld/team2/team/controler_team2_hero_all_info_node.h"
#include "app/views/gameWorld/team2/team/controler_team2_hero_operation_node.h"
#include "app/views/gameWorld/team2/team/controler_team2_possetting_node.h"
#include "engine/texture/SpriteFrameCache.h"
#include "engine/ui/Text.h"
#include "support/PromptRecorders.h"
#include "tests/app/team2/NodePath.h"

using namespace team2test;

namespace {

std::string textOf(engine::Node* parent, const std::string& path) {
    auto* t = dynamic_cast<engine::ui::Text*>(nodeAtPath(parent, path, &engine::Node::findByName));
    return t ? t->getString() : "<no text " + path + ">";
}

engine::Node* posButton(app::controler_team2_team_node* tab, int idx) {
    return tab->possetting()->buttons().at(size_t(idx - 1))->getView()->getChildByName("btn");
}

engine::Node* slotButton(app::controler_team2_team_node* tab, int slot) {
    return tab->heroOperation()->equips()->slots().at(size_t(slot - 1))->getView()->getChildByName("btn_equip");
}

} // namespace

TEST_F(Team2Road, TheTeamButtonOpensTheTeamTabAndEveryChangeGoesToTheServer) {
    ASSERT_TRUE(enterGameWorld());
    listen("newbieguide", "reaction");
    const double tapped = director()->getTime();
    ASSERT_TRUE(engine::tapNodeByName("btn_duiwu"));
    ASSERT_TRUE(system()->isOpen());
    ASSERT_NE(tab(), nullptr);

    // "create" once the pop-out ended, 0.25 s after the touch.
    advance(0.2);
    EXPECT_EQ(reactions("create"), 0u);
    advance(0.1);
    EXPECT_EQ(reactions("create"), 1u);
    EXPECT_NEAR(director()->getTime() - tapped, 0.3, 0.05);
    app::dispatchGlobaleEvent("mainpage_popup_buttons2", "duiwu_touched"); // while open: nothing
    advance(0.5);
    EXPECT_EQ(reactions("create"), 1u);

    // Position 1 with the server's attributes, in the attribute panel shown at once.
    app::model_team_battleHeroPos& leader = team().getLeaderPos();
    ASSERT_TRUE(runUntil([&] { return leader.getHeroAttr().power.has_value(); }));
    EXPECT_EQ(tab()->getCurSelPos(), 1);
    ASSERT_NE(tab()->attrPanel(), nullptr);
    EXPECT_FALSE(tab()->heroInfo()->getView()->isVisible());
    EXPECT_GT(leader.getHeroAttr().hp, 0);
    EXPECT_EQ(textOf(tab()->attrPanel()->getView(), "node_hp/baseValue"),
              std::to_string(app::HeroMainAttrToInt(leader.getHeroAttr().hp)));
    EXPECT_EQ(textOf(tab()->heroOperation()->getView(), "text_heroName"), "貂蝉");
    EXPECT_EQ(textOf(tab()->heroOperation()->getView(), "text_powerValue"),
              std::to_string(*leader.getHeroAttr().power));
    EXPECT_EQ(dynamic_cast<engine::ui::Text*>(tab()->getView()->getChildByName("text_powerValue"))->getString(),
              std::to_string(app::MAIN_PLAYER().getTeamManager().getCurSelTeam().getPowerValue()));
    EXPECT_EQ(tip("zx_open"), 1) << "position 2 is open at level 6 and empty";

    // A hero placed at position 2: select, tap again, choose the first listed hero.
    tap(posButton(tab(), 2));
    EXPECT_EQ(tab()->getCurSelPos(), 2);
    tap(posButton(tab(), 2));
    ASSERT_NE(tab()->changeHeroPanel(), nullptr);
    const std::string placed = tab()->changeHeroPanel()->heroList().at(0);
    tap(shownPage(tab()->changeHeroPanel()->pager())->findByName("heroInfo1")->getChildByName("btn_changeHero"));
    ASSERT_TRUE(runUntil([&] { return team().getPos(2)->getHeroGUID() == placed; }));
    advance(kFrame);
    EXPECT_EQ(tab()->changeHeroPanel(), nullptr) << "the member reply closes the panel";
    EXPECT_EQ(tip("zx_open"), 0);

    // A piece worn through the empty weapon slot.
    tap(slotButton(tab(), 1));
    ASSERT_NE(tab()->changeEquipPanel(), nullptr);
    const auto& candidates = tab()->changeEquipPanel()->equipList();
    ASSERT_EQ(candidates.size(), 2u) << "the starting weapon and the level-20 one, no level rule";
    EXPECT_EQ(candidates[0]->getGUID(), kHighWeapon) << "the higher score first";
    const std::string weapon = candidates[1]->getGUID();
    tap(shownPage(tab()->changeEquipPanel()->pager())->findByName("equipInfo2")->getChildByName("btn_changeEquip"));
    ASSERT_TRUE(runUntil([&] { return team().getPos(2)->getEquip(0) == weapon; }));
    advance(kFrame);
    EXPECT_EQ(tab()->changeEquipPanel(), nullptr);
    app::controler_team2_equip_item_node* slot1 = tab()->heroOperation()->equips()->slots().at(0).get();
    ASSERT_NE(slot1->getEquip(), nullptr);
    EXPECT_EQ(slot1->getEquip()->getGUID(), weapon);
    EXPECT_EQ(textOf(slot1->getView(), "als_lvValue"), "1");
    EXPECT_FALSE(slot1->getView()->getChildByName("equipTypeName")->isVisible());
    EXPECT_EQ(tip("zb_gh"), 1) << "the helmet, armour and shoes still wait";

    // Taken off through the equipment dialog.
    tap(slotButton(tab(), 1));
    std::shared_ptr<app::backpack_equip_dialog> dialog = tab()->equipDialog();
    ASSERT_NE(dialog, nullptr);
    tap(dialog->layoutNode("button_xiexia"));
    ASSERT_TRUE(runUntil([&] { return team().getPos(2)->getEquip(0) == app::NULL_GUID; }));
    advance(0.5);
    EXPECT_EQ(slot1->getEquip(), nullptr);
    EXPECT_EQ(tab()->equipDialog(), nullptr) << "closed by the take-off";

    // Automatic equipping of position 2: the four starting pieces, not the level-20 weapon.
    tap(tab()->heroOperation()->getView()->findByName("btn_autoEquip"));
    ASSERT_TRUE(runUntil([&] {
        for (int t = 0; t < app::EquipTypeNum; ++t)
            if (team().getPos(2)->getEquip(t) == app::NULL_GUID)
                return false;
        return true;
    }));
    EXPECT_EQ(team().getPos(2)->getEquip(0), weapon);
    advance(kFrame);
    EXPECT_EQ(tip("zb_gh"), 0) << "position 1 could only take the level-20 weapon";

    // The level-20 weapon at position 1: refused, its toast, the panel kept.
    tap(posButton(tab(), 1));
    EXPECT_EQ(tab()->getCurSelPos(), 1);
    tap(slotButton(tab(), 1));
    ASSERT_NE(tab()->changeEquipPanel(), nullptr);
    ASSERT_EQ(tab()->changeEquipPanel()->equipList().size(), 1u);
    testsupport::clearShownPrompts();
    tap(shownPage(tab()->changeEquipPanel()->pager())->findByName("equipInfo1")->getChildByName("btn_changeEquip"));
    ASSERT_TRUE(runUntil([] { return !testsupport::shownPrompts().empty(); }));
    EXPECT_EQ(testsupport::shownPrompts().back().text, app::getErrorDescribe(app::eEquip_NoEnoughLv));
    advance(kFrame);
    EXPECT_NE(tab()->changeEquipPanel(), nullptr);
    EXPECT_EQ(team().getLeaderPos().getEquip(0), app::NULL_GUID);

    // Closing releases both sheets; the next opening starts on position 1.
    for (const char* sheet : {"ui_image/team/widget/team_widget.plist", "ui_image/team/team_background.plist"})
        EXPECT_TRUE(app::GLOBAL_SPRITE_FRAMES_CACHE()->isSpriteFramesWithFileLoaded(sheet)) << sheet;
    tap(posButton(tab(), 2));
    tap(tab()->getView()->getChildByName("btn_close"));
    EXPECT_FALSE(system()->isOpen());
    for (const char* sheet : {"ui_image/team/widget/team_widget.plist", "ui_image/team/team_background.plist"})
        EXPECT_FALSE(app::GLOBAL_SPRITE_FRAMES_CACHE()->isSpriteFramesWithFileLoaded(sheet)) << sheet;
    ASSERT_TRUE(engine::tapNodeByName("btn_duiwu"));
    ASSERT_TRUE(system()->isOpen());
    EXPECT_EQ(tab()->getCurSelPos(), 1);
    EXPECT_EQ(tab()->changeEquipPanel(), nullptr);
}

TEST_F(Team2Road, TheCityWarButtonOpensTheTeamTabWithoutAGuideReaction) {
    ASSERT_TRUE(enterGameWorld());
    listen("newbieguide", "reaction");
    app::dispatchGlobaleEvent("controler_guild_battle_main_layer", "btn_changeFormationCallback");
    ASSERT_TRUE(system()->isOpen());
    advance(0.5);
    EXPECT_EQ(reactions("create"), 0u);
    ASSERT_NE(system()->mainLayer()->tabList(), nullptr);
    EXPECT_EQ(system()->mainLayer()->tabList()->getCurTabName(), std::optional<std::string>("队伍"));
    EXPECT_TRUE(tab()->getView()->isVisible());
    EXPECT_FALSE(system()->mainLayer()->formationNode()->getView()->isVisible());
    // Another opening event while open changes nothing.
    app::controler_team2_main_layer* layer = system()->mainLayer();
    app::dispatchGlobaleEvent("mainpage_popup_buttons2", "duiwu_touched");
    advance(0.5);
    EXPECT_EQ(system()->mainLayer(), layer);
    EXPECT_EQ(reactions("create"), 0u);
}
