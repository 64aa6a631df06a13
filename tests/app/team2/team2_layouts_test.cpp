// The shipped team screen layouts carry every node the team screen's controllers bind, under the
// parents they are looked up in; the two sheets hold the frames the layouts name; the hero filter
// dialog shows its counts, and its category buttons report and close while its close only closes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Team2Fixture.h"
#include "app/MyApp.h"
#include "app/commonLib/GlobalEvent.h"
#include "app/views/dialogs/TeamDialogs.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/FileUtils.h"
#include "engine/texture/SpriteFrameCache.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"
#include "tests/app/team2/NodePath.h"

namespace {

class Team2Layouts : public testsupport::LayoutTest {};

// Each segment of the path is looked up with getChildByName, starting from the root. The picture
// test hands the same helper findByName instead, so the lookup passed here decides how strictly a
// path names its parents.
engine::Node* findPath(engine::Node* root, const std::string& path) {
    return team2test::nodeAtPath(root, path, &engine::Node::getChildByName);
}

// Joins the parent to each name with a slash and keeps the order. A name may hold slashes itself:
// under("team", {"a/b"}) gives "team/a/b", so deeper nodes need no call of their own.
std::vector<std::string> under(const std::string& parent, std::initializer_list<const char*> names) {
    std::vector<std::string> out;
    for (const char* n : names)
        out.push_back(parent + "/" + n);
    return out;
}

// Appends in place, after what the list already holds; duplicates are kept and would just be
// looked up twice.
void add(std::vector<std::string>& to, const std::vector<std::string>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

// The paths of one equipment panel below p: 11 fixed names and 5 rows of 4 numbered ones, 31 in
// total. The worn piece's panel and each entry of the equipment pages are checked with this same
// list, so they must share one structure.
std::vector<std::string> piecePanel(const std::string& p) {
    std::vector<std::string> out = under(p, {"als_lvValue", "equip_icon_bottom", "equip_icon", "equip_guide",
                                             "equip_lvUpCount", "equip_effect", "text_equipName", "text_equipType",
                                             "text_pinFenBaseValue", "text_mainAttrName", "text_mainAttrValue"});
    // The row number follows the name directly and starts at 1, as in
    // "curSelEquipInfo/text_fj_name3".
    for (int r = 1; r <= 5; ++r)
        for (const char* n : {"text_offAttrDec", "text_offAttrValue", "text_fj_name", "text_fj_value"})
            out.push_back(p + "/" + n + std::to_string(r));
    return out;
}

// The hero counterpart of piecePanel, shared by the selected hero's panel and the page entries.
// Buttons are left to the caller because they differ: the selected hero has btn_unload, an entry
// has btn_changeHero.
std::vector<std::string> heroPanel(const std::string& p) {
    return under(p, {"name", "main_layout/bg", "main_layout/icon", "main_layout/icon_ysz", "text_powerValue"});
}

} // namespace

// Builds one list of paths per layout, then creates each layout and looks its paths up. A node
// that is renamed or moved to another parent in a layout fails here with its path in the message.
TEST_F(Team2Layouts, EveryBoundNodeStandsUnderItsParent) {
    std::vector<std::string> main = {"team", "formation", "tabList/tab1", "tabList/tab2"};
    add(main, under("team", {"possetting", "heroOperation", "heroInfo", "text_powerValue", "btn_close",
                             "allAttrInfoPos", "allSkillInfoPos", "changeHeroPos", "changeEquipPos"}));
    // Positions are numbered from 1 to 12 in the node names, with 7 paths for each, so this adds
    // 84. Positions that are closed at a low level are included, since their nodes stand in the
    // layout whatever the role's level.
    for (int i = 1; i <= 12; ++i)
        add(main, under("team/possetting/BaseContainer/posContainer/pos" + std::to_string(i),
                        {"btn", "checkBox", "img_pos_selected", "img_lock/lv", "heroIcon/main_layout/bg",
                         "heroIcon/main_layout/icon", "heroIcon/main_layout/guide"}));
    const std::string op = "team/heroOperation/scrollView";
    add(main, under(op, {"node_heroAvatar/main_layout/bg", "node_heroAvatar/main_layout/icon", "text_heroName",
                         "text_powerValue", "btn_genghuan_wuJiang", "btn_qianghua", "btn_autoEquip"}));
    // The four equipment slots also count from 1 in the layout, "equip1" to "equip4", while the
    // controllers' slots() list is indexed from 0.
    for (int i = 1; i <= 4; ++i)
        add(main, under(op + "/equip" + std::to_string(i),
                        {"btn_equip", "checkBox", "img_pos_selected", "icon/main_layout/icon", "als_lvValue", "img_lv",
                         "equipTypeName"}));
    const std::string info = "team/heroInfo/scrollView";
    add(main, under(info, {"node_hp/baseValue", "node_hp/addtionValue", "node_gongji/text", "node_gongji/baseValue",
                           "node_gongji/addtionValue", "node_wufang/baseValue", "node_wufang/addtionValue",
                           "node_fafang/baseValue", "node_fafang/addtionValue", "icon_skill1/icon", "icon_skill2/icon",
                           "icon_skill3/icon", "btn_lookMoreAttr", "btn_lookSkill"}));
    std::vector<std::string> attr = {"scrollView/btn_back"};
    // Ten attribute rows with the same two children each. The names baseValue and addtionValue
    // repeat from row to row, so the row has to be part of the path.
    for (const char* n : {"node_wg", "node_fg", "node_hp", "node_wufang", "node_fafang", "node_hit", "node_miss",
                          "node_baoji", "node_baoshang", "node_renxing"})
        add(attr, under(std::string("scrollView/") + n, {"baseValue", "addtionValue"}));
    // The skillInfoTempleate paths start at the root, beside the scroll view and not inside it;
    // the other paths here begin with scrollView.
    std::vector<std::string> skill = {"scrollView/btn_back",         "scrollView/skillList",
                                      "scrollView/icon_skill1/icon", "scrollView/icon_skill2/icon",
                                      "scrollView/icon_skill3/icon", "skillInfoTempleate/name",
                                      "skillInfoTempleate/icon",     "skillInfoTempleate/dec"};
    std::vector<std::string> hero = {"pageView",         "curSelHeroInfo/btn_unload",
                                     "btn_leftTurnPage", "btn_rightTurnPage",
                                     "btn_close",        "btn_saixuan",
                                     "text_pageValue"};
    add(hero, heroPanel("curSelHeroInfo"));
    std::vector<std::string> equip = {"pageView",         "curSelEquipInfo/btn_unload",
                                      "btn_leftTurnPage", "btn_rightTurnPage",
                                      "btn_close",        "text_pageValue"};
    add(equip, piecePanel("curSelEquipInfo"));
    // Apart from the close button, the names come from the dialog's own kCounts and kCategories
    // tables, so an entry added there is checked against the layout without a change to this test.
    std::vector<std::string> screen = {"main_layout/Button_10"};
    for (const char* n : app::wujiang_screen::kCounts)
        screen.push_back(std::string("main_layout/") + n);
    for (const app::wujiang_screen::Category& c : app::wujiang_screen::kCategories)
        screen.push_back(std::string("main_layout/") + c.button);
    // One layout with the paths to find from its root. An empty pageItems means the layout has no
    // page view to look into.
    struct Case {
        std::string layout;
        std::vector<std::string> paths;
        std::vector<std::string> pageItems; // under the page view's first page
    };
    std::vector<std::string> heroItems, equipItems;
    // A page holds three entries, numbered from 1. The page counts checked in the panel tests rest
    // on the same three: four heroes need two pages.
    for (int i = 1; i <= 3; ++i) {
        add(heroItems, heroPanel("heroInfo" + std::to_string(i)));
        heroItems.push_back("heroInfo" + std::to_string(i) + "/btn_changeHero");
        add(equipItems, piecePanel("equipInfo" + std::to_string(i)));
        equipItems.push_back("equipInfo" + std::to_string(i) + "/btn_changeEquip");
    }
    // The layouts are named without an extension here, as the loader is given them; the sheet test
    // below reads the files themselves and adds ".json".
    const std::vector<Case> cases = {
        {"ui_instance/team2/team2_main_layer", main, {}},
        {"ui_instance/team2/team/team2_hero_all_attr_info_node", attr, {}},
        {"ui_instance/team2/team/team2_hero_all_skill_info_node", skill, {}},
        {"ui_instance/team2/team/team2_change_hero_node", hero, heroItems},
        {"ui_instance/team2/team/team2_change_equip_node", equip, equipItems},
        {"ui_instance/wujiang/wujiang_screen", screen, {}},
    };
    for (const Case& c : cases) {
        // The same path can occur in several layouts, such as "btn_close" in both change panels,
        // so the trace is needed to tell which one lacks it.
        SCOPED_TRACE(c.layout);
        engine::NodePtr root = engine::LayoutLoader::getInstance()->createNode(c.layout);
        // A layout that can't be created ends the test, as nothing can be looked up in it. The
        // paths below use EXPECT, so one run reports each missing node and not just the first.
        ASSERT_NE(root, nullptr);
        for (const std::string& p : c.paths)
            EXPECT_NE(findPath(root.get(), p), nullptr) << p;
        // Layouts without page items stop here; the asserts on "pageView" and "page" would fail
        // for them.
        if (c.pageItems.empty())
            continue;
        engine::Node* pageView = root->getChildByName("pageView");
        ASSERT_NE(pageView, nullptr);
        // The page is found by name from the page view, and the item paths then start at the page,
        // so "heroInfo1/name" is relative to it and not to the layout's root.
        engine::Node* page = pageView->findByName("page");
        ASSERT_NE(page, nullptr);
        for (const std::string& p : c.pageItems)
            EXPECT_NE(findPath(page, p), nullptr) << p;
    }
    // The tabs' tags tell them apart; the formation panel starts hidden.
    engine::NodePtr root = engine::LayoutLoader::getInstance()->createNode("ui_instance/team2/team2_main_layer");
    EXPECT_EQ(findPath(root.get(), "tabList/tab1")->getTag(), 1);
    EXPECT_EQ(findPath(root.get(), "tabList/tab2")->getTag(), 2);
    EXPECT_FALSE(findPath(root.get(), "formation")->isVisible());
}

// Collects frame names from the layout files' JSON, without building any nodes, and then asks the
// sprite frame cache for them once both sheets are loaded.
TEST_F(Team2Layouts, TheTwoSheetsHoldEveryFrameTheLayoutsName) {
    std::vector<std::string> frames;
    // Held in a std::function captured by reference because the lambda calls itself. Strings,
    // numbers and other plain values match neither branch and end the recursion.
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& j) {
        if (j.is_object()) {
            // A string under the key "frame" counts at any depth. If "frame" holds an object or
            // array, nothing is recorded here, but the loop below still descends into it.
            if (j.contains("frame") && j["frame"].is_string())
                frames.push_back(j["frame"]);
            for (const auto& [k, v] : j.items())
                walk(v);
        } else if (j.is_array()) {
            for (const auto& v : j)
                walk(v);
        }
    };
    for (const char* layout :
         {"ui_instance/team2/team2_main_layer.json", "ui_instance/team2/team/team2_change_hero_node.json",
          "ui_instance/team2/team/team2_change_equip_node.json"}) {
        const auto text = engine::FileUtils::getInstance()->getStringFromFile(layout);
        // Checked before parsing, since parsing an empty text throws and the failure would not
        // name the layout.
        ASSERT_FALSE(text.empty()) << layout;
        walk(nlohmann::json::parse(text));
    }
    // Without this, a changed key in the layouts would leave the list empty and the loop at the
    // end would pass without checking anything.
    ASSERT_FALSE(frames.empty());
    auto* cache = engine::SpriteFrameCache::getInstance();
    // Both sheets are loaded before the first lookup because a frame may come from either one.
    for (const char* sheet : {"ui_image/team/widget/team_widget.plist", "ui_image/team/team_background.plist"})
        ASSERT_TRUE(cache->addSpriteFramesWithFile(sheet)) << sheet;
    for (const std::string& f : frames) {
        // rfind with position 0 can match at the very start only, so this is a prefix test:
        // "team_x" is checked, "my_team_x" is skipped. Names without the prefix are not expected
        // in these two sheets.
        if (f.rfind("team_", 0) == 0) {
            EXPECT_NE(cache->getSpriteFrameByName(f), nullptr) << f;
        }
    }
}

namespace {
// Uses the road's client and not the plain layout fixture, because the dialog counts the heroes of
// a logged-in role.
class HeroFilterDialog : public team2test::Team2Road {};
} // namespace

// First reads the seven counts, then taps each category in a dialog of its own, and finally the
// close button, while a listener records the screen numbers published.
TEST_F(HeroFilterDialog, CountsTheHeroesReportsACategoryAndCloses) {
    ASSERT_TRUE(enterGameWorld());
    std::vector<int64_t> chosen;
    listeners.push_back(app::createGlobalEventListener("wujiang_ctrl", "updateScreen", [&](engine::EventCustom& e) {
        chosen.push_back(app::usedata(e).get("screen").asInt(-1));
    }));
    // The returned shared pointer keeps the dialog object alive after it has left the scene, which
    // is what lets the checks below ask for its parent once it has closed.
    auto open = [] {
        auto dialog = std::make_shared<app::wujiang_screen>();
        app::APP->getCurScene()->addChildToLayer("notice", dialog);
        return dialog;
    };
    auto dialog = open();
    // The first four texts split the heroes one way and the last three another. Both add up to the
    // same five heroes: 2 + 0 + 1 + 2 and 0 + 2 + 3.
    const std::pair<const char*, const char*> counts[] = {
        {"Text_5", "魏x2"},     {"Text_5_0", "蜀x0"},     {"Text_5_1", "吴x1"},      {"Text_5_2", "群x2"},
        {"Text_5_3", "副将x0"}, {"Text_5_3_0", "名将x2"}, {"Text_5_3_0_0", "神将x3"}};
    for (const auto& [node, text] : counts)
        EXPECT_EQ(dynamic_cast<engine::ui::Text*>(dialog->layoutNode(node))->getString(), text) << node;
    for (const app::wujiang_screen::Category& c : app::wujiang_screen::kCategories) {
        SCOPED_TRACE(c.button);
        // A category closes its dialog, so each round needs a new one.
        dialog = open();
        advance(0.3);
        chosen.clear();
        tap(dialog->layoutNode(c.button));
        // The list was cleared just before the tap, so equality also proves that the category was
        // reported once and not twice.
        EXPECT_EQ(chosen, std::vector<int64_t>{c.screen});
        // A category's dialog is given half a second to leave the scene. The close button further
        // down is checked with no such wait.
        advance(0.5);
        EXPECT_EQ(dialog->getParent(), nullptr) << "closed";
    }
    dialog = open();
    advance(0.3);
    chosen.clear();
    tap(dialog->layoutNode("Button_10"));
    EXPECT_EQ(dialog->getParent(), nullptr) << "closed at once";
    // Closing must not publish a screen number, or the hero list would be filtered again by a
    // player who chose nothing.
    EXPECT_TRUE(chosen.empty());
    EXPECT_EQ(dialog->getParent(), nullptr);
}
