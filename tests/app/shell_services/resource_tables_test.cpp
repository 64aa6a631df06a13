/*
 * Checks the configuration tables that map resource keys, ids, figures, maps, server states and
 * textures to their data. The fixture puts the bundle's folder on the search paths, and the tests
 * then read the tables through their getters or call the loaders themselves. A table comes whole
 * from one file: an update's copy if it is sound, else the shipped copy, else it stays empty and
 * its getters return null. Loaded tables and the file search paths are state shared by all
 * callers, so an update has to be written before the first lookup, and a test that loads
 * repeatedly must reset both.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/config/ResFrameConfig.h"
#include "app/config/ResFrameConfig_ResIDConfig.h"
#include "app/config/textureConfig.h"
#include "build_paths.h"
#include "engine/base/Log.h"
#include "support/EngineFixture.h"

using namespace app;

namespace {

// The shipped tables, found as start-up finds them: "src/" on the search paths.
class ResourceTablesTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::FileUtils::getInstance()->addSearchPath("src/");
    }
    // Puts `text` at DIR/config/NAME.json of a folder searched before src/, as an update would.
    void writeUpdate(const std::string& name, const std::string& text) {
        // The trailing slash is needed because the paths below are built by plain concatenation:
        // "update/" gives "update/config/NAME.json".
        const std::string dir = tmp.file("update/");
        // An output stream does not create missing folders, and without this the write below would
        // fail silently. Folders that already exist are no error.
        std::filesystem::create_directories(dir + "config");
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // a loader can look for it.
        std::ofstream(dir + "config/" + name + ".json") << text;
        engine::FileUtils::getInstance()->addSearchPath(dir, true);
    }
};

// Flattens a record into one string so that a single comparison covers its fields. Each name is
// followed by a comma, the last one too, so one texture reads "[zj_font_e,]". An empty animation
// name leaves the string ending in "] ".
std::string quoted(const ResRecord& r) {
    std::string s = r.restype + " " + r.respath + " [";
    for (auto& n : r.res)
        s += n + ",";
    return s + "] " + r.animation_name;
}

// The rows of the shipped resource table: its fixed rows and the battle pack's.
size_t shippedResConfigRows() {
    // Opens the bundle's file directly, not through the search paths, so the count stays that of
    // the shipped table even when an update folder is searched first.
    std::ifstream in(std::string(CLIENT_BUNDLE_DIR) + "/src/config/ResConfig.json");
    return nlohmann::json::parse(in).size();
}

} // namespace

TEST_F(ResourceTablesTest, ResConfigHoldsTheFixedRowsAndNamesTheirFiles) {
    // The sizes must match exactly, so a row dropped or added while loading fails here before
    // single rows are looked at.
    ASSERT_EQ(ResConfig().size(), shippedResConfigRows());
    const ResRecord* login = findResConfig("ui_image/logineffect_0/logineffect_0.ExportJson");
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(quoted(*login), "ExportJson ui_image/logineffect_0/ [logineffect_00,logineffect_01,logineffect_02,"
                              "logineffect_03,logineffect_04,logineffect_05,logineffect_06,logineffect_07,"
                              "logineffect_08,] ");
    // Here the key, the texture and the animation have different names: the key ends in f_zj_e,
    // while the texture is zj_font_e. The paths must therefore be built from respath and res, not
    // from the key.
    const ResRecord* zj = findResConfig("herores/zhangjiao/f_zj_e.ExportJson");
    ASSERT_NE(zj, nullptr);
    EXPECT_EQ(quoted(*zj), "ExportJson herores/zhangjiao/ [zj_font_e,] f_zj_e");
    EXPECT_EQ(zj->textures(), std::vector<std::string>{"herores/zhangjiao/zj_font_e.png"});
    EXPECT_EQ(zj->sheets(), std::vector<std::string>{"herores/zhangjiao/zj_font_e.plist"});
    EXPECT_EQ(findResConfig("ui_image/goods/goods"), nullptr);

    // A screen's own rows: a jpg background gets the .jpg texture; registering again replaces.
    ResConfig()["ui_image/login/login_back"] = {"jpg", "ui_image/login/", {"login_back"}, ""};
    EXPECT_EQ(findResConfig("ui_image/login/login_back")->textures(),
              std::vector<std::string>{"ui_image/login/login_back.jpg"});
    ResConfig()["ui_image/login/login_back"] = {"plist", "ui_image/login/", {"login_sheet"}, ""};
    EXPECT_EQ(findResConfig("ui_image/login/login_back")->textures(),
              std::vector<std::string>{"ui_image/login/login_sheet.png"});
    loadResFrameConfig(); // loaded already: the screen's row stays
    EXPECT_NE(findResConfig("ui_image/login/login_back"), nullptr);
}

TEST_F(ResourceTablesTest, SuffixByResourceType) {
    // The first pair is spelled out because the element type is deduced from it; the braced
    // entries after it are converted to that type. The empty type checks the fallback to .png.
    for (auto [type, suffix] :
         {std::pair{"plist", ".png"}, {"png", ".png"}, {"ExportJson", ".png"}, {"jpg", ".jpg"}, {"", ".png"}})
        EXPECT_EQ(getResSuffixById(type), suffix) << type;
}

TEST_F(ResourceTablesTest, ResIDConfigGettersAddTheirOffsets) {
    const auto& ids = ResIDConfig();
    // The small and the big frame of one grade carry different colour names (red and orange for 6,
    // gray and white for 1), so neither name can be derived from the other.
    EXPECT_EQ(ids.getConfig_cardframe(6)->smallFrameImage, "icon/heros/cardframe_red_small.png");
    EXPECT_EQ(ids.getConfig_cardframe(6)->frameImage, "icon/heros_big/cardframe_orange_big.png");
    EXPECT_EQ(ids.getConfig_cardframe(1)->smallFrameImageGuide, "icon/heros/cardframe_gray_small_guide.png");
    EXPECT_EQ(ids.getConfig_cardframe(1)->frameImage, "icon/heros_big/cardframe_white_big.png");
    struct Quality {
        int grade;
        engine::Color3B color;
    };
    for (auto q : {Quality{1, {170, 170, 170}},
                   {2, {12, 255, 74}},
                   {3, {12, 108, 255}},
                   {4, {223, 12, 255}},
                   {5, {255, 158, 12}},
                   {6, {255, 12, 15}}}) {
        // A null row must stop the test here, since the next line dereferences it.
        const ResIDRecord* row = ids.getEquipQualityInfo(q.grade);
        ASSERT_NE(row, nullptr) << q.grade;
        // hasColor is checked along with the value, so a row that merely holds a matching colour
        // without being marked as having one does not pass.
        EXPECT_TRUE(row->hasColor && row->color == q.color) << q.grade;
        EXPECT_EQ(row->frameImage, "");
    }
    // The getter takes the short number and adds the table's offset: 7 finds row 40007.
    EXPECT_EQ(ids.getConfig_daoju(7)->id, 40007);
    EXPECT_EQ(ids.getConfig_profession(6)->frame, "professionframe_6.png");
    EXPECT_EQ(ids.getConfig_profession(6)->bigIcon, "professionicon_6.png");
    EXPECT_EQ(ids.getConfig_country(2)->icon, "icon_shili_shu.png");
    // row() takes the full id with no offset added.
    EXPECT_EQ(ids.row(2011)->icon, "award_icon_blue.png");
    EXPECT_EQ(ids.row(3004)->icon, "image_jineng_pinzhi4.png");
    // Roles are asked for by their full id, unlike the short numbers used above: 20008 stays
    // 20008.
    EXPECT_EQ(ids.getConfig_role(20008)->id, 20008);
    EXPECT_FALSE(ids.getConfig_role(20008)->bigiconImage.empty());

    // Missing rows give nothing: no grade 7, no country1 or equip rows, unknown icons.
    for (const ResIDRecord* missing :
         {ids.getConfig_cardframe(7), ids.getEquipQualityInfo(0), ids.getConfig_country1(1), ids.getConfig_equip(1),
          ids.getConfig_equipicon(39999), ids.getConfig_role(29999), ids.getConfig_skill(59999),
          ids.getConfig_bufframe(1), ids.getConfig_daoju(int64_t(1) << 40)})
        EXPECT_EQ(missing, nullptr);
}

// The pairs sit on the edges of the ranges: 20000 and 29999 are both "role" and 30000 is already
// "equip". Ids just outside, 19999 and 60000, give an empty string.
TEST_F(ResourceTablesTest, ResTypeByIdRange) {
    for (auto [id, type] : {std::pair{25000, "role"},
                            {20000, "role"},
                            {29999, "role"},
                            {30000, "equip"},
                            {40000, "daoju"},
                            {59999, "skill"},
                            {19999, ""},
                            {60000, ""},
                            {0, ""}})
        EXPECT_EQ(ResIDConfigTable::getResType(id), type) << id;
}

TEST_F(ResourceTablesTest, FiguresMapsAndServerColours) {
    const FrameShowData* gy = getFrameShowData(20008);
    ASSERT_NE(gy, nullptr);
    const auto& a = gy->actionlist;
    // Both lists use the same order of actions, so a clip name stored under the wrong action shows
    // up as a mismatch.
    EXPECT_EQ(std::vector<std::string>({a.entrance, a.idle, a.shanbi, a.behit, a.skill_1, a.skill_2, a.die}),
              std::vector<std::string>({"gy_f_entrance", "gy_f_idle", "gy_f_shanbi", "gy_f_beiji", "gy_f_skill_1",
                                        "gy_f_skill_2", "gy_f_die"}));
    ASSERT_NE(getFrameShowData(DEFAULT_FRAME_ID), nullptr);
    EXPECT_EQ(getFrameShowData(DEFAULT_FRAME_ID)->actionlist.idle, "zj_f_idle");
    EXPECT_EQ(getFrameShowData(20022)->headicon, "heroicon0_small.png");
    EXPECT_EQ(getFrameShowData(29999), nullptr);

    EXPECT_EQ(*getMapConfig(1), "map/bbg_fine_ship.jpg");
    EXPECT_EQ(*getMapConfig(5), "map/battle_5.jpg");
    // Map ids start at 1 and the last is 5; the numbers on either side give null, not the nearest
    // map.
    EXPECT_EQ(getMapConfig(6), nullptr);
    EXPECT_EQ(getMapConfig(0), nullptr);

    EXPECT_EQ(*getServerStateColour(1), (engine::Color4B{145, 246, 252, 255}));
    EXPECT_EQ(*getServerStateColour(4), (engine::Color4B{15, 178, 25, 255}));
    EXPECT_EQ(getServerStateColour(5), nullptr);
}

// Looks up the same four textures under two defaults. The first three keep their format whatever
// the default is; the last one follows it, going from RGBA8888 to RGBA4444 and back. The default
// is thus applied at lookup time and not fixed when the table is loaded.
TEST_F(ResourceTablesTest, PixelFormatByTextureFollowsTheBattleLoadersDefault) {
    using engine::PixelFormat;
    EXPECT_EQ(textureConfig().size(), 22u);
    struct Case {
        const char* texture;
        PixelFormat normally, duringBattleLoad;
    };
    const Case cases[] = {
        {"map/game_back_7.png", PixelFormat::RGB565, PixelFormat::RGB565},
        {"herores/guanyu/f_gy_i.png", PixelFormat::RGBA8888, PixelFormat::RGBA8888},
        {"herores/fazheng/f_fz_s_1_0_3.png", PixelFormat::RGBA8888, PixelFormat::RGBA8888},
        {"herores/guanyu/f_gy_s_1.png", PixelFormat::RGBA8888, PixelFormat::RGBA4444},
    };
    for (const auto& c : cases)
        EXPECT_EQ(getTexturePixelFormat(c.texture), c.normally) << c.texture;
    setTextureDefaultPixelFormat(PixelFormat::RGBA4444); // the battle loader's first call
    for (const auto& c : cases)
        EXPECT_EQ(getTexturePixelFormat(c.texture), c.duringBattleLoad) << c.texture;
    // Puts the shared default back; the pass below shows that the earlier answers return with it.
    setTextureDefaultPixelFormat(PixelFormat::RGBA8888);
    for (const auto& c : cases)
        EXPECT_EQ(getTexturePixelFormat(c.texture), c.normally) << c.texture;
}

TEST_F(ResourceTablesTest, AnUpdatedTableReplacesTheShippedOne) {
    writeUpdate("MapConfig", R"([{"id": 1, "file": "map/new_1.jpg"}, {"id": 6, "file": "map/new_6.jpg"}])");
    EXPECT_EQ(*getMapConfig(1), "map/new_1.jpg");
    EXPECT_EQ(*getMapConfig(6), "map/new_6.jpg");
    // Id 2 is not in the update, and the shipped table does not fill the gap: the two are not
    // merged.
    EXPECT_EQ(getMapConfig(2), nullptr);
}

TEST_F(ResourceTablesTest, ADamagedUpdateIsLoggedAndTheShippedCopyUsedWhole) {
    struct Case {
        const char* table;
        const char* text;
        const char* logged; // what the log line names
    };
    // Covers broken syntax, wrong shapes, bad values and missing required rows. Row numbers in the
    // messages count from 1. 4294967297 is 2^32 + 1, which would turn into 1 if cut to 32 bits.
    // Several cases put a good row before the bad one, so a loader that kept rows read before the
    // error would be caught by the checks in the loop.
    const Case cases[] = {
        {"ResConfig", "[{\"key\": ", "not JSON: byte 9 (line 1, column 9): syntax error"},
        {"ResConfig", R"({"key": "a"})", "not a list of rows"},
        {"ResConfig", R"([{"key": "a", "restype": "png", "respath": "x/", "res": ["a"]}, {"key": "b", "restype": "png",
            "respath": "x/"}])",
         "row 2 (key \"b\"): res: missing"},
        {"ResConfig", R"([{"key": "a", "restype": "png", "respath": "x/", "res": [1]}])",
         "row 1 (key \"a\"): res: expected only strings"},
        {"ResConfig", R"([{"key": "a", "restype": "png", "respath": "x/", "res": []},
            {"key": "a", "restype": "png", "respath": "x/", "res": []}])",
         "repeats a key"},
        {"ResConfig", R"([3])", "row 1 (id ?): not a record"},
        {"GLOBAL_COLOUR_VALUSE", R"([{"key": "server_state_1", "color": [1, 2, 300]}])", "not a colour"},
        {"ResFrameIcon", R"([{"id": 20008, "actionlist": {"idle": "x"}}])", "actionlist entrance: missing"},
        {"ResFrameIcon", R"([{"id": 20008, "actionlist": {"entrance": "a", "idle": "a", "shanbi": "a",
            "behit": "a", "skill_1": "a", "skill_2": "a", "die": "a"}}])",
         "has no row 20000"},
        {"ResIDConfig", R"([{"id": 40007, "icon": "x.png"}])", "has no card frame row 101"},
        {"ResIDConfig", R"([{"id": 4294967297, "icon": "x.png"}])", "out of range"},
        {"MapConfig", R"([{"id": "1", "file": "map/x.jpg"}])",
         "row 1 (id \"1\"): id: expected a whole number, got a string"},
        {"textureConfig", R"([{"key": "map/game_back_7.png", "PixelFormat": "RGBA4444"},
            {"key": "a.png", "PixelFormat": "A8"}])",
         "PixelFormat A8 is not RGBA8888, RGBA4444 or RGB565"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.table) + ": " + c.text);
        // The loaders leave loaded tables as they are, so without both resets the later cases
        // would test the tables of the first.
        resetResFrameConfig();
        resetTextureConfig();
        // Removes the previous case's file; otherwise its damaged table would be read again beside
        // this one.
        std::filesystem::remove_all(tmp.file("update"));
        // A new instance drops the search path added by the previous case, which is why "src/" has
        // to be added again before the update folder goes in front of it.
        engine::FileUtils::destroyInstance();
        engine::FileUtils::getInstance()->addSearchPath("src/");
        writeUpdate(c.table, c.text);
        // Capture starts right before loading, so the counts below cover the errors of these two
        // calls.
        engine::LogCapture log(engine::LogLevel::Error);
        loadResFrameConfig();
        loadTextureConfig();
        EXPECT_EQ(log.count(c.logged), 1u);
        EXPECT_EQ(log.count("update/config/" + std::string(c.table) + ".json"), 1u);
        // Nothing of the damaged file is used: every table is the shipped one.
        EXPECT_EQ(ResConfig().size(), shippedResConfigRows());
        // "a" is the key of the good rows in the damaged ResConfig cases, so finding it would mean
        // part of a refused file was kept.
        EXPECT_EQ(findResConfig("a"), nullptr);
        EXPECT_EQ(GLOBAL_COLOUR_VALUSE().size(), 4u);
        EXPECT_EQ(getFrameShowData(20008)->actionlist.idle, "gy_f_idle");
        EXPECT_EQ(ResIDConfig().getConfig_daoju(7)->icon, "goods_7.png");
        EXPECT_EQ(*getMapConfig(1), "map/bbg_fine_ship.jpg");
        // The textureConfig case gives this texture RGBA4444 in its sound first row; RGB565 shows
        // that this row was discarded too.
        EXPECT_EQ(getTexturePixelFormat("map/game_back_7.png"), engine::PixelFormat::RGB565);
    }
}

TEST_F(ResourceTablesTest, WithoutAnyUsableFileATableIsEmptyAndItsGettersGiveNothing) {
    const std::string root = tmp.file("bundle/");
    std::filesystem::create_directories(root + "src/config");
    std::ofstream(root + "src/config/ResFrameIcon.json") << "not json";
    engine::FileUtils::getInstance()->setResourceRoot(root);
    // Replaces the whole list, including the path added in SetUp, so with the new root the shipped
    // tables cannot be found as a fallback.
    engine::FileUtils::getInstance()->setSearchPaths({"src/"});
    engine::LogCapture log(engine::LogLevel::Error);
    loadResFrameConfig();
    EXPECT_EQ(getFrameShowData(DEFAULT_FRAME_ID), nullptr);
    EXPECT_EQ(ResIDConfig().getConfig_cardframe(1), nullptr);
    EXPECT_TRUE(ResConfig().empty());
    // A file that does not exist is reported differently from one that exists but cannot be
    // parsed, as ResFrameIcon.json below.
    EXPECT_EQ(log.count("MapConfig.json: cannot be read"), 1u);
    // Has to be an ASSERT: if no line named this file, the loop below would check nothing and
    // still pass.
    ASSERT_EQ(log.count("config/ResFrameIcon.json: not JSON"), 1u);
    for (const auto& line : log.lines()) {
        if (line.text.find("config/ResFrameIcon.json") != std::string::npos) {
            EXPECT_NE(line.text.find("; the table stays empty"), std::string::npos) << line.text;
        }
    }
}
