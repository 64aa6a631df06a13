// The placeholder battle animation pack: the tool writes the committed files again; the validator
// passes on the client as it starts and names what broken data breaks; the effect table's four
// families and the hero figures' action lists as the battle reads them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/Startup.h"
#include "app/config/ClientConstants.h"
#include "app/config/ConfigFile.h"
#include "app/config/ResFrameConfig.h"
#include "app/manager/EffectConfig.h"
#include "app/manager/ManagerHeroRes.h"
#include "app/public/heroConfig.h"
#include "app/update/GameUpdateConfig.h"
#include "app/update/ManageResUpdate.h"
#include "build_paths.h"
#include "engine/animation/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/texture/ImageDecoder.h"
#include "support/BattlePackValidator.h"
#include "tests/app/shell/ShellFixture.h"
#include "tools/battlepack/BattlePack.h"

using namespace app;
namespace fs = std::filesystem;

namespace {

const std::string kBundle = CLIENT_BUNDLE_DIR;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines)
        all += l + "\n";
    return all;
}

// Tables and animation files byte for byte; images pixel for pixel.
TEST(BattlePack, TheToolWritesTheCommittedFilesAgain) {
    testsupport::TempDir out;
    const battlepack::Result result =
        battlepack::generate({kBundle, out.path(), kBundle + "/res/" + std::string(DEFAULT_FONT)});
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_GT(result.armatureFiles, 300);
    for (const char* table :
         {"src/config/EffectConfig.json", "src/config/ResConfig.json", "src/config/ResFrameIcon.json"})
        EXPECT_NE(std::find(result.files.begin(), result.files.end(), table), result.files.end()) << table;
    for (const std::string& file : result.files) {
        SCOPED_TRACE(file);
        const fs::path committed = fs::path(kBundle) / file;
        ASSERT_TRUE(fs::exists(committed)) << "not committed; run battlepack";
        const std::string written = readFile(fs::path(out.path()) / file), shipped = readFile(committed);
        if (!file.ends_with(".png")) {
            EXPECT_EQ(written, shipped) << "changed; run battlepack";
            continue;
        }
        const engine::DecodedImage a = engine::decodeImage(written), b = engine::decodeImage(shipped);
        ASSERT_TRUE(a.ok() && b.ok()) << a.error << b.error;
        EXPECT_TRUE(a.width == b.width && a.height == b.height && a.rgba == b.rgba) << "changed; run battlepack";
    }
}

TEST(BattlePack, AToolRunWithoutItsTablesOrFontSaysWhyAndWritesNothing) {
    testsupport::TempDir out;
    const std::string font = kBundle + "/res/" + std::string(DEFAULT_FONT);
    const battlepack::Result noTables = battlepack::generate({out.path() + "/nowhere", out.path(), font});
    EXPECT_NE(noTables.error.find("heroConfig.json: cannot be read"), std::string::npos) << noTables.error;
    const battlepack::Result noFont = battlepack::generate({kBundle, out.path(), out.path() + "/none.ttf"});
    EXPECT_NE(noFont.error.find("none.ttf: cannot be opened as a font"), std::string::npos) << noFont.error;
    EXPECT_TRUE(fs::is_empty(out.path()));
}

// The client as it starts: search paths, tables and modules through the real loading stage.
// Each test starts the client itself, after laying out the update it wants in force.
class ShippedPack : public testsupport::ShellTest {
protected:
    void start() {
        ASSERT_TRUE(runStartup());
        ManageResUpdate().LoadingScripte();
    }
    // An update's copy of a client table, in force from the next loading stage on.
    void updateTable(const std::string& table, const nlohmann::json& rows) {
        const std::string name = updateRoot() + UPDATE_SCRIPTS_FOLDER + configfile::searchName(table);
        fs::create_directories(fs::path(name).parent_path());
        std::ofstream(name, std::ios::binary) << rows.dump();
    }
    static nlohmann::json shipped(const std::string& table) {
        return nlohmann::json::parse(readFile(kBundle + "/src/" + configfile::searchName(table)));
    }
};

TEST_F(ShippedPack, TheValidatorPassesOnTheShippedPack) {
    start();
    engine::LogCapture log(engine::LogLevel::Warn);
    EXPECT_EQ(joined(testsupport::validateBattlePack()), "");
    EXPECT_EQ(log.count("animation:"), 0u) << "every file read";
    EXPECT_EQ(log.count("sprite sheet"), 0u);
    EXPECT_EQ(log.count("cannot load image"), 0u);
}

// Broken data, one case a fresh client: each is named.
TEST_F(ShippedPack, TheValidatorNamesALoopingEntranceAMissingMovementAndACreateWithoutRow) {
    struct Case {
        std::string file, bytes, named;
    };
    const Case cases[] = {
        {"herores/zhangjiao/f_zj_e",
         R"({"armature": "f_zj_e", "box": {"width": 8, "height": 8}, "color": "#ffffff",
             "movements": [{"name": "entrance", "frames": 30, "fps": 30, "loop": true}]})",
         "herores/zhangjiao/f_zj_e.ExportJson movement \"entrance\" loops; it must play once"},
        {"herores/guanyu/f_gy_i",
         R"({"armature": "f_gy_i", "box": {"width": 8, "height": 8}, "color": "#ffffff",
             "movements": [{"name": "idle", "frames": 30, "fps": 30, "loop": true},
                           {"name": "beiji", "frames": 10, "fps": 30, "loop": false},
                           {"name": "shanbi", "frames": 10, "fps": 30, "loop": false}]})",
         "herores/guanyu/f_gy_i.ExportJson has no movement \"die\""},
        {"herores/xushu/xs_1001",
         R"({"armature": "xs_1001", "box": {"width": 8, "height": 8}, "color": "#ffffff",
             "movements": [{"name": "Animation1", "frames": 12, "fps": 20, "loop": false,
                            "events": [{"frame": 2, "name": "create_nowhere"}, {"frame": 9, "name": "hurt_"}]}]})",
         "create_nowhere names no effect row"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        restartProcess();
        start();
        ASSERT_TRUE(engine::ArmatureDataManager::getInstance()->addArmatureFileData(c.file, c.bytes));
        const std::string problems = joined(testsupport::validateBattlePack());
        EXPECT_NE(problems.find(c.named), std::string::npos) << problems;
    }
}

// The casting-resource table: an effect of the registry without row, and a spawned file key that
// names no effect row, are both named.
TEST_F(ShippedPack, TheValidatorNamesACastingEffectWithoutRowAndASpawnedKeyWithoutEffectRow) {
    nlohmann::json rows = shipped("EffectResConfig");
    ASSERT_EQ(rows.size(), 93u);
    rows.erase(std::remove_if(rows.begin(), rows.end(), [](const nlohmann::json& r) { return r["key"] == 20041; }),
               rows.end());
    for (nlohmann::json& r : rows)
        if (r["key"] == 20058)
            r["other"] = {"animation/skilleffect/nowhere"};
    updateTable("EffectResConfig", rows);
    start();
    const std::string problems = joined(testsupport::validateBattlePack());
    EXPECT_NE(problems.find("casting effect 20041: no EffectResConfig row"), std::string::npos) << problems;
    EXPECT_NE(problems.find("casting effect 20058: \"animation/skilleffect/nowhere\" names no effect row"),
              std::string::npos)
        << problems;
}

// The skill-effect table against the pack: a casting-resource row naming another clip or not
// listing a spawned file, and a frame event no figure's clip carries, are named.
TEST_F(ShippedPack, TheValidatorNamesSkillEffectsThatDoNotResolveInThePack) {
    nlohmann::json res = shipped("EffectResConfig");
    for (nlohmann::json& r : res) {
        if (r["key"] == 20002)
            r["action"] = "skill_2";
        if (r["key"] == 20034)
            r["other"] = nlohmann::json::array();
    }
    updateTable("EffectResConfig", res);
    nlohmann::json params = shipped("SkillEffectParams");
    for (nlohmann::json& r : params)
        if (r["id"] == "melee_hz_2")
            r["frames"][1]["event"] = "blow_99999";
    updateTable("SkillEffectParams", params);
    start();
    const std::string problems = joined(testsupport::validateBattlePack());
    EXPECT_NE(problems.find("skill effect 20002: casts \"skill_1\" but its EffectResConfig row names \"skill_2\""),
              std::string::npos)
        << problems;
    EXPECT_NE(problems.find("skill effect 20034: its EffectResConfig row does not list exactly the files it spawns"),
              std::string::npos)
        << problems;
    EXPECT_NE(problems.find("skill effect 20035: figure 20000 skill_2 lacks the event blow_99999"), std::string::npos)
        << problems;
    EXPECT_NE(problems.find("skill effect 20053: figure 20000 skill_2 lacks the event blow_99999"), std::string::npos)
        << problems;
}

// The four families, and a whole number never matching the same digits as text.
TEST_F(ShippedPack, TheEffectTableKeepsNumberAndTextKeysApart) {
    start();
    struct Case {
        std::optional<std::string> text;
        std::optional<int64_t> number;
        bool found;
    };
    for (const Case& c : {Case{"zj_f_entrance", {}, true}, Case{"guanghuang_3", {}, true}, Case{{}, 2, true},
                          Case{"2", {}, false}, Case{"20002", {}, true}, Case{{}, 20002, false},
                          Case{"20001", {}, true}, Case{{}, 20001, false}, Case{{}, 0, false}, Case{"0", {}, false},
                          Case{"10001", {}, true}, Case{{}, 10001, false}, Case{"", {}, false}}) {
        const EffectConfigRow* row =
            c.text ? getEffectConfigById(std::string_view(*c.text)) : getEffectConfigById(*c.number);
        EXPECT_EQ(row != nullptr, c.found) << (c.text ? "\"" + *c.text + "\"" : std::to_string(*c.number));
    }
    const EffectConfigRow* entrance = getEffectConfigById(std::string_view("zj_f_entrance"));
    ASSERT_NE(entrance, nullptr);
    EXPECT_EQ(entrance->armaturename, "entrance");
    EXPECT_EQ(entrance->res, (std::vector<std::string>{"herores/zhangjiao/f_zj_e.ExportJson",
                                                       "herores/zhangjiao/zj_1001.ExportJson"}));
    const EffectConfigRow* decoration = getEffectConfigById(std::string_view("10001"));
    ASSERT_NE(decoration, nullptr);
    EXPECT_EQ(decoration->layer, 2);
    EXPECT_TRUE(decoration->isfinishdestroy);
    EXPECT_FALSE(getEffectConfigById(std::string_view("zj_f_idle"))->isfinishdestroy);
}

// An update's copy with a bad row is refused whole (the shipped copy stays in force); one with the
// same digits once as a number and once as text holds both.
TEST_F(ShippedPack, AnUpdatedEffectTableWithABadRowIsRefusedWhole) {
    struct Case {
        nlohmann::json extra;
        bool refused;
    };
    const Case cases[] = {
        {{{"key", "x_layer"}, {"armature", "a"}, {"armaturename", "b"}, {"layer", 9}}, true},
        {{{"key", 1.5}, {"armature", "a"}, {"armaturename", "b"}}, true},
        {{{"key", "no_movement"}, {"armature", "a"}}, true},
        {{{"key", 2}, {"armature", "a"}, {"armaturename", "b"}}, true}, // 2 is a key already
        {{{"key", 20002}, {"armature", "animation/buff/number.ExportJson"}, {"armaturename", "Animation1"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extra.dump());
        restartProcess();
        nlohmann::json rows = shipped("EffectConfig");
        rows.push_back(c.extra);
        updateTable("EffectConfig", rows);
        start();
        const EffectConfigRow* number = getEffectConfigById(int64_t(20002));
        EXPECT_EQ(number != nullptr, !c.refused);
        EXPECT_NE(getEffectConfigById(std::string_view("20002")), nullptr) << "the text key in either copy";
        if (number) {
            EXPECT_EQ(number->armature, "animation/buff/number.ExportJson");
        }
    }
}

// The hero figures' action lists: one list per figure, shared; a figure without row shows the
// default figure, logged with the template id; the camp changes nothing.
TEST_F(ShippedPack, GetHeroArmatureGivesTheFiguresOwnListOrTheDefaultFigures) {
    start();
    // Two templates of one figure.
    std::map<int, int64_t> firstOfFigure;
    std::pair<int64_t, int64_t> twins{0, 0};
    for (const auto& [id, h] : heroConfig()) {
        auto [it, fresh] = firstOfFigure.emplace(h.bigID, id);
        if (!fresh && twins.first == 0)
            twins = {it->second, id};
    }
    ASSERT_NE(twins.first, 0) << "no two templates share a figure";
    const FrameActionList& a = ManagerHeroRes().getHeroArmature(twins.first, 1);
    EXPECT_EQ(&a, &ManagerHeroRes().getHeroArmature(twins.second, 1));
    EXPECT_EQ(&a, &getFrameShowData(GetHeroTemplate(int(twins.first))->bigID)->actionlist);
    EXPECT_EQ(&a, &ManagerHeroRes().getHeroArmature(twins.first, -1)) << "the camp changes nothing";

    // An update's figure table that lost the first figure's row.
    const int figure = GetHeroTemplate(int(twins.first))->bigID;
    nlohmann::json rows = shipped("ResFrameIcon");
    rows.erase(std::remove_if(rows.begin(), rows.end(), [&](const nlohmann::json& r) { return r["id"] == figure; }),
               rows.end());
    restartProcess();
    updateTable("ResFrameIcon", rows);
    start();
    engine::LogCapture log(engine::LogLevel::Warn);
    for (int camp : {1, -1}) {
        const FrameActionList& fallback = ManagerHeroRes().getHeroArmature(twins.first, camp);
        EXPECT_EQ(&fallback, &getFrameShowData(DEFAULT_FRAME_ID)->actionlist);
        EXPECT_EQ(fallback.entrance, "zj_f_entrance");
        EXPECT_TRUE(fallback.revive.empty()) << "the default figure revives with its idle clip";
    }
    EXPECT_EQ(log.count("错误日志 找不到角色形象资源 ： " + std::to_string(twins.first)), 2u);
    const int64_t other = std::prev(heroConfig().end())->first;
    if (GetHeroTemplate(int(other))->bigID != figure) {
        EXPECT_NE(&ManagerHeroRes().getHeroArmature(other, 1), &getFrameShowData(DEFAULT_FRAME_ID)->actionlist);
    }
}

} // namespace
