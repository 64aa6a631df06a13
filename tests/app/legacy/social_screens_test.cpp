// The older friends, mail and mission screens' shipped layouts carry every node their views bind,
// of the kind they bind it as; the lists place their entries and size themselves as their rules
// say; the missions' reorder puts completed records first in the reverse of their order. The TMX
// reader: object order, a missing object, the y turn, attributes, malformed files, and the layout
// node kind that names its file.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/models/player/model_missionManager.h"
#include "app/views/ViewBase.h"
#include "app/views/gameWorld/friends/friends_scrollview.h"
#include "app/views/gameWorld/mail/mail_scrollview.h"
#include "app/views/gameWorld/mission/mission_scrollview.h"
#include "engine/base/Log.h"
#include "engine/texture/SpriteFrameCache.h"
#include "engine/tilemap/TMXMap.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "support/EngineFixture.h"

namespace {

// Shared by the layout, list, reorder and tile map tests; the TMX parser tests work on strings
// alone and use plain TEST.
class SocialScreens : public testsupport::LayoutTest {};

using Kind = std::function<bool(engine::Node*)>;
// False for null as well as for a node of another class, so a path that leads nowhere fails the
// same check as a wrong kind. Classes derived from T pass.
template <typename T> Kind is() {
    return [](engine::Node* n) { return dynamic_cast<T*>(n) != nullptr; };
}
const Kind anyNode = [](engine::Node* n) { return n != nullptr; };

// Follows one name per level and gives up with null at the first level that lacks it. It sits in
// this file's unnamed namespace, so helpers of the same name in other test files do not clash with
// it.
engine::Node* at(engine::Node* root, const std::string& path) {
    std::stringstream parts(path);
    std::string name;
    engine::Node* n = root;
    while (n && std::getline(parts, name, '/'))
        n = n->getChildByName(name);
    return n;
}

// Screens and dialogs get their common nodes from two helpers, while rows are listed in full. All
// paths run from the layout's root.
TEST_F(SocialScreens, EveryLayoutHasItsBoundNodesOfTheirKinds) {
    struct Case {
        std::string layout;
        std::vector<std::pair<std::string, Kind>> nodes;
    };
    // The node named scrollview is a container here; the ScrollView itself is a child with the
    // same name, hence the doubled "scrollview/scrollview" path below.
    const std::string list = "main_layout/shadow_image/scrollview/";
    // Adds what the three screens have in common. The name of the tab list is a parameter because
    // it differs: navigation_list for friends and missions, navigation_node for mail.
    auto screen = [&](const char* listView, std::vector<std::pair<std::string, Kind>> own) {
        std::vector<std::pair<std::string, Kind>> out = {
            {"shadow_layout", anyNode},
            {"main_layout/guide", is<engine::ui::Widget>()},
            {std::string("main_layout/guide/navigation_node/") + listView, is<engine::ui::ListView>()},
            {"main_layout/guide/button_exit", is<engine::ui::Widget>()},
            {list + "scrollview", is<engine::ui::ScrollView>()},
        };
        // Own paths are relative to the scrollview container: "ctrl_node/button_get" becomes
        // "main_layout/shadow_image/scrollview/ctrl_node/button_get".
        for (auto& n : own)
            out.push_back({list + n.first, n.second});
        return out;
    };
    // Every dialog has a shadow and an exit button. Names are taken relative to main_layout and
    // may themselves be paths, as "get_node/count" is for the mail dialog. Buttons are held to
    // Widget only, not to Button.
    auto dialog = [](std::vector<std::string> texts, std::vector<std::string> buttons) {
        std::vector<std::pair<std::string, Kind>> out = {{"shadow_layout", anyNode},
                                                         {"main_layout/button_exit", is<engine::ui::Widget>()}};
        for (auto& t : texts)
            out.push_back({"main_layout/" + t, is<engine::ui::Text>()});
        for (auto& b : buttons)
            out.push_back({"main_layout/" + b, is<engine::ui::Widget>()});
        return out;
    };
    // Short names for the two kinds used most in the table.
    const Kind text = is<engine::ui::Text>(), widget = is<engine::ui::Widget>();
    const std::vector<Case> cases = {
        {"ui_instance/friends/friends_layer",
         screen("navigation_list", {{"ctrl_node", anyNode},
                                    {"ctrl_node/TextField_1", is<engine::ui::TextField>()},
                                    {"ctrl_node/button_invite", widget},
                                    {"ctrl_node/button_allow", widget}})},
        {"ui_instance/friends/friends_item",
         {{"main_layout/bg", widget},
          {"main_layout/icon_node", anyNode},
          {"main_layout/name", text},
          {"main_layout/dengji", text},
          {"main_layout/zhanli", text},
          {"main_layout/juntuan", text},
          {"main_layout/stat", text}}},
        {"ui_instance/friends/friends_recommend_item",
         {{"main_layout/bg", widget}, {"main_layout/button_invite", is<engine::ui::Button>()}}},
        {"ui_instance/friends/friends_invite_dialog", dialog({"name"}, {"button_allow", "button_refuse"})},
        {"ui_instance/friends/friends_dialog", dialog({"name"}, {"button_del", "button_mail", "button_info"})},
        {"ui_instance/mail/mail_layer",
         screen("navigation_node", {{"ctrl_node/button_get", widget}, {"ctrl_node/button_clean", widget}})},
        {"ui_instance/mail/mail_item_node",
         {{"main_node", widget}, {"main_node/name", text}, {"main_node/descrip", text}, {"main_node/unread", anyNode}}},
        {"ui_instance/mail/mail_dialog",
         dialog({"title", "content", "get_node/name", "get_node/count"}, {"button_get", "button_del"})},
        {"ui_instance/mission/mission_layer", screen("navigation_list", {})},
        {"ui_instance/mission/mission_item_node",
         {{"main_layout", widget},
          {"main_layout/name", text},
          {"main_layout/icon_node", anyNode},
          {"main_layout/jindu/count", text},
          {"main_layout/yiwancheng", anyNode}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        // root must live until the paths of this layout are checked, as at() returns raw pointers
        // into its tree.
        engine::NodePtr root = app::loadLayoutNode(c.layout);
        ASSERT_NE(root, nullptr);
        for (const auto& [path, kind] : c.nodes)
            EXPECT_TRUE(kind(at(root.get(), path))) << path;
    }
    // The results of these loads are not asserted; the frame lookups that follow are the check.
    auto* cache = engine::SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile("ui_image/friends/friends.plist");
    cache->addSpriteFramesWithFile("ui_image/mail/mail.plist");
    cache->addSpriteFramesWithFile("ui_image/mission/mission.plist");
    for (const char* frame : {app::legacy::kFriendsInviteNormal, app::legacy::kFriendsInvitePressed,
                              "ui_image/mail/mail_unread.png", "ui_image/mission/mission_done.png"})
        EXPECT_NE(cache->getSpriteFrameByName(frame), nullptr) << frame;
}

// The placement and height functions are static, so they are checked with numbers alone and no
// list is built. All three lists set two entries to a row, at x 0 and 445, with rows 130 apart;
// they differ in where the first row sits and in their extra height.
TEST_F(SocialScreens, ListsPlaceTheirEntriesAndSizeThemselves) {
    using app::legacy::friends_scrollview, app::legacy::mail_scrollview, app::legacy::mission_scrollview;
    // Five friends: three rows from 4.17 down, item 5 alone at the left; 430 high, mode 2 with
    // its strip 130 × 4.17 + 110.
    EXPECT_EQ(friends_scrollview::placeOf(1, 5), (engine::Vec2{0, float(130 * (4.17 - 1))}));
    // Items 1 and 2 share row 1, at 130 × 3.17 = 412.1. Item 5 is in row 3, at 130 × 1.17 = 152.1.
    // The expected values are worked out in double and narrowed to float once at the end.
    EXPECT_EQ(friends_scrollview::placeOf(2, 5), (engine::Vec2{445, float(130 * (4.17 - 1))}));
    EXPECT_EQ(friends_scrollview::placeOf(5, 5), (engine::Vec2{0, float(130 * (4.17 - 3))}));
    // The second argument is the mode. In mode 1, five friends take three rows: 3 × 130 + 40 =
    // 430. Mode 2 without entries gives 542.1 + 110 = 652.1, and mode 3 without entries leaves
    // just the 40.
    EXPECT_FLOAT_EQ(friends_scrollview::contentHeight(5, 1), 430);
    EXPECT_FLOAT_EQ(friends_scrollview::contentHeight(0, 2), float(130 * 4.17 + 110));
    EXPECT_FLOAT_EQ(friends_scrollview::contentHeight(0, 3), 40);
    // Five mails: pinned 3.5, entries 1 and 2 at 335, 3 and 4 at 205, 5 at 75; none: 120.
    EXPECT_EQ(mail_scrollview::placeOf(1, 5), (engine::Vec2{0, 335}));
    // Item 4 is the right-hand entry of row 2, one step of 130 below 335. Item 5 opens row 3,
    // another 130 down, at the left.
    EXPECT_EQ(mail_scrollview::placeOf(4, 5), (engine::Vec2{445, 205}));
    EXPECT_EQ(mail_scrollview::placeOf(5, 5), (engine::Vec2{0, 75}));
    EXPECT_FLOAT_EQ(mail_scrollview::contentHeight(0), 120);
    // Three missions: pinned 4.075, entries 1 and 2 at 409.75, 3 at 279.75; none: 50.
    EXPECT_FLOAT_EQ(mission_scrollview::placeOf(2, 3).y, 409.75f);
    // Item 3 starts row 2, so it lies 130 below the 409.75 of the first row.
    EXPECT_FLOAT_EQ(mission_scrollview::placeOf(3, 3).y, 279.75f);
    EXPECT_FLOAT_EQ(mission_scrollview::contentHeight(0), 50);
    // An odd count still needs a whole row for its last entry: eleven missions take six rows, so
    // the height is 6 × 130 + 50 = 830.
    EXPECT_FLOAT_EQ(mission_scrollview::contentHeight(11), 130 * 6 + 50);
}

// Each input is a list of ids with their completed flags, and the output is the expected order of
// ids.
TEST_F(SocialScreens, TheMissionReorderPutsCompletedFirstInReverse) {
    struct Case {
        std::vector<std::pair<int64_t, bool>> in;
        std::vector<int64_t> out;
    };
    // In the first case 1 and 3 are complete and come out as 3, 1, while the open 2 and 4 follow
    // in their old order. The others cover nothing completed (order unchanged), everything
    // completed (fully reversed) and an empty list.
    const Case cases[] = {
        {{{1, true}, {2, false}, {3, true}, {4, false}}, {3, 1, 2, 4}},
        {{{1, false}, {2, false}}, {1, 2}},
        {{{1, true}, {2, true}, {3, true}}, {3, 2, 1}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        // The records differ only in id and flag; the remaining fields are filled with neutral
        // values. The sort works in place on this vector.
        std::vector<app::reward> list;
        for (auto [id, complete] : c.in)
            list.push_back({.rewardID = id, .schedule = 0, .isComplete = complete, .fixProperty = {}});
        app::legacy::sortCompletedFirst(list);
        std::vector<int64_t> got;
        for (const app::reward& r : list)
            got.push_back(r.rewardID);
        EXPECT_EQ(got, c.out);
    }
}

// The sample mixes in a tileset and a tile layer, which must not disturb the object groups. city_2
// is written before city_1 so that file order and name order differ, and city_1 appears in two
// groups so that a lookup has to stay within its own group.
TEST(TmxReader, ObjectsInOrderWithTheirYFromTheBottomAndAttributes) {
    const std::string xml = R"(<?xml version="1.0"?>
<map width="40" height="20" tilewidth="32" tileheight="16">
 <tileset firstgid="1" name="ignored"/>
 <layer name="ground" width="40" height="20"><data encoding="csv">1,2</data></layer>
 <objectgroup name="item">
  <object name="city_2" type="1001" x="700" y="100" width="64" height="20">
   <properties><property name="note" value="second"/></properties>
  </object>
  <object name="city_1" type="1" x="200.5" y="300"/>
 </objectgroup>
 <objectgroup name="object"><object name="city_1" class="7" x="1" y="2"/></objectgroup>
</map>)";
    // Filled by the parser with the reason for a refusal, and printed if the map does not parse.
    std::string why;
    const std::optional<engine::TMXMapInfo> map = engine::parseTMX(xml, &why);
    ASSERT_TRUE(map) << why;
    // Tile counts times tile sizes: 40 × 32 = 1280 wide and 20 × 16 = 320 high. That height is
    // also the base for turning every y below.
    EXPECT_EQ(map->pixelSize(), (engine::Size{1280, 320}));
    const engine::TMXObjectGroup* item = map->group("item");
    ASSERT_NE(item, nullptr);
    // Asserted, since the next check indexes into the vector.
    ASSERT_EQ(item->objects.size(), 2u);
    EXPECT_EQ(item->objects[0].name, "city_2") << "file order";
    // This object has no height attribute, so nothing beyond its y is taken off the map height.
    const engine::TMXObject* one = item->object("city_1");
    ASSERT_NE(one, nullptr);
    EXPECT_FLOAT_EQ(one->x, 200.5f);
    EXPECT_FLOAT_EQ(one->y, 20) << "320 − 300";
    const engine::TMXObject* two = item->object("city_2");
    EXPECT_FLOAT_EQ(two->y, 200) << "320 − 100 − its height 20";
    // attribute() answers both for attributes of the object tag, such as type, and for entries of
    // its properties block, such as note. An unknown name gives an empty string, whereas unknown
    // objects and groups give null.
    EXPECT_EQ(two->attribute("type"), "1001");
    EXPECT_EQ(two->attribute("note"), "second");
    EXPECT_EQ(two->attribute("absent"), "");
    EXPECT_EQ(item->object("city_3"), nullptr);
    EXPECT_EQ(map->group("object")->object("city_1")->type, "7") << "the newer files' class";
    EXPECT_EQ(map->group("missing"), nullptr);
}

// Each input is meant to be refused for one reason, and the message must name the attribute or the
// problem, so that a broken map can be found from the log text.
TEST(TmxReader, MalformedFilesAreRefusedWithTheirReason) {
    struct Case {
        const char* xml;
        const char* reason;
    };
    // The number cases go past what a lenient conversion would let through: "2x" starts with a
    // valid digit, the long height does not fit in 64 bits, 5000 fits an integer but is over the
    // limit for tilewidth, "nan" is text that floating-point parsers accept, and 1e40 is beyond
    // the largest float, about 3.4e38.
    const Case cases[] = {
        {"", "not XML"},
        {"<map width=\"1\"", "not XML"},
        {"<other/>", "no <map>"},
        {"<map height=\"1\" tilewidth=\"1\" tileheight=\"1\"/>", "lacks its width"},
        {"<map width=\"0\" height=\"1\" tilewidth=\"1\" tileheight=\"1\"/>", "width '0'"},
        {"<map width=\"2x\" height=\"1\" tilewidth=\"1\" tileheight=\"1\"/>", "width '2x'"},
        {"<map width=\"1\" height=\"99999999999999999999\" tilewidth=\"1\" tileheight=\"1\"/>", "height"},
        {"<map width=\"1\" height=\"1\" tilewidth=\"5000\" tileheight=\"1\"/>", "tilewidth"},
        {"<map width=\"1\" height=\"1\" tilewidth=\"1\" tileheight=\"1\"><objectgroup><object x=\"nan\"/>"
         "</objectgroup></map>",
         "x 'nan'"},
        {"<map width=\"1\" height=\"1\" tilewidth=\"1\" tileheight=\"1\"><objectgroup><object y=\"1e40\"/>"
         "</objectgroup></map>",
         "y '1e40'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        std::string why;
        EXPECT_FALSE(engine::parseTMX(c.xml, &why));
        // Only a part of the message is compared, so its wording can change around the attribute
        // name and value.
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
}

// Reads a shipped map file through the node class, then checks the same class on a file that does
// not exist.
TEST_F(SocialScreens, ATileMapNodeReadsItsFileAndAMissingOneIsLoggedEmpty) {
    auto map = engine::TMXTiledMap::create("map/zhanyi/zhanyi_1001.tmx");
    ASSERT_TRUE(map->loaded());
    EXPECT_NE(map->object("object", "city_1"), nullptr);
    EXPECT_GT(map->getContentSize().height, 0);
    // clone() returns the base node type, so the cast also proves that the copy is still a tile
    // map and not a plain node.
    engine::NodePtr copy = map->clone();
    auto* copied = dynamic_cast<engine::TMXTiledMap*>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied->object("object", "city_1"), nullptr) << "a copy keeps the parsed map";

    // Started after the good map was read, so the count below concerns the missing file alone.
    engine::LogCapture log(engine::LogLevel::Warn);
    // create() still returns a node when the file is missing. Callers tell by loaded(), and asking
    // for a group yields null. The count of one at the end also shows that the query does not log
    // the failure again.
    auto missing = engine::TMXTiledMap::create("map/zhanyi/none.tmx");
    EXPECT_FALSE(missing->loaded());
    EXPECT_EQ(missing->getObjectGroup("object"), nullptr);
    EXPECT_EQ(log.count("none.tmx"), 1u);
}

} // namespace
