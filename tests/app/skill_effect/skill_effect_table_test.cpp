// The skill-effect table as the client loads it: its ids are the shared tables' effect ids, every
// one of them gets an entry of the registry and only ids outside it play as text; ids that behave alike
// share a parameter row; an updated copy with bad rows refuses those rows alone, logged, and their
// ids play as text while the rest still play.
#include "MeleeEffectIds.h"
#include "SkillEffectFixture.h"

#include <fstream>

#include "app/config/ConfigFile.h"
#include "app/public/SharedTableCheck.h"
#include "app/update/GameUpdateConfig.h"
#include "build_paths.h"
#include "engine/base/Log.h"

namespace skilleffecttest {
namespace {

const std::set<int64_t> kMeleeIds(meleeEffectIds().begin(), meleeEffectIds().end());

using SkillEffectTable = SkillEffectTest;

TEST_F(SkillEffectTable, EveryEffectIdHasARowAndTheMeleeIdsPlay) {
    const app::SkillEffectTableData& t = app::skillEffectTable();
    std::set<int> ids;
    for (const auto& [id, row] : t.rows)
        ids.insert(int(id));
    EXPECT_EQ(ids, app::loadSkillEffectRegistry());
    EXPECT_EQ(ids.size(), 93u);
    EXPECT_TRUE(t.refused.empty());
    EXPECT_TRUE(t.later.empty());
    ASSERT_EQ(kMeleeIds.size(), 52u);
    for (int id : ids)
        EXPECT_TRUE(app::EffectManager().hasEffect(id)) << id;
    for (int id : kMeleeIds)
        EXPECT_EQ(t.paramOf(id)->pattern, "MeleeEffect") << id;
    // Only the ids outside the table play as text.
    for (int64_t id : {int64_t(1), int64_t(2006), int64_t(3051), int64_t(20092)})
        EXPECT_FALSE(app::EffectManager().hasEffect(id)) << id;
}

TEST_F(SkillEffectTable, IdsThatBehaveAlikeShareOneParameterRow) {
    const app::SkillEffectTableData& t = app::skillEffectTable();
    for (auto [a, b] : std::vector<std::pair<int64_t, int64_t>>{
             {20052, 20034}, {20053, 20035}, {20060, 20058}, {20072, 20068}, {20073, 20069}, {20075, 20063},
             {20076, 20064}, {20056, 20032}, {20057, 20033}, {20046, 20044}, {20074, 20065}, {20070, 20065},
             {20077, 20066}, {20055, 20036}, {20049, 20019}, {20061, 20059}, {20079, 20062}, {20050, 20039},
             {20051, 20040}, {20054, 20022}, {20078, 20067}}) {
        ASSERT_TRUE(t.paramOf(a)) << a;
        EXPECT_EQ(t.paramOf(a), t.paramOf(b)) << a << " and " << b;
    }
    // Not alike: the z bonus of 20045 differs from 20043's.
    EXPECT_NE(t.paramOf(20045), t.paramOf(20043));
}

// An update whose parameter table names an unknown pattern in one row and bad fields in others, and
// whose effect table names no class in one row and a missing parameter row in another: those rows
// alone are refused, logged, and their ids play as text.
TEST_F(SkillEffectTable, AnUpdatedCopyRefusesItsBadRowsAlone) {
    auto rows = nlohmann::json::parse(
        std::ifstream(std::string(CLIENT_BUNDLE_DIR) + "/src/" + app::configfile::searchName("SkillEffectParams")));
    for (nlohmann::json& r : rows) {
        if (r["id"] == "melee_gy_1")
            r["pattern"] = "NoSuchPattern";
        if (r["id"] == "melee_hs_1")
            r["frames"][0]["actions"][0]["t"] = -1;
        if (r["id"] == "melee_yj_1")
            r["slot"] = 3;
    }
    auto effects = nlohmann::json::parse(
        std::ifstream(std::string(CLIENT_BUNDLE_DIR) + "/src/" + app::configfile::searchName("SkillEffectTable")));
    for (nlohmann::json& r : effects) {
        if (r["id"] == 20005)
            r["class"] = "zy_2";
        if (r["id"] == 20026)
            r["param"] = "melee_nowhere";
    }
    const std::string scripts = app::updateRoot() + app::UPDATE_SCRIPTS_FOLDER;
    engine::FileUtils::getInstance()->createDirectory(scripts + "config");
    std::ofstream(scripts + app::configfile::searchName("SkillEffectParams"), std::ios::binary) << rows.dump();
    std::ofstream(scripts + app::configfile::searchName("SkillEffectTable"), std::ios::binary) << effects.dump();
    engine::LogCapture log(engine::LogLevel::Error);
    app::EffectManager().CreateEffect.clear();
    app::loadEffectManager();
    for (int64_t id : {20002, 20063, 20075, 20032, 20056, 20005, 20026})
        EXPECT_FALSE(app::EffectManager().hasEffect(id)) << id;
    EXPECT_EQ(app::skillEffectTable().refused.size(), 7u);
    EXPECT_EQ(log.count("class: \"zy_2\" is no skill effect class"), 1u);
    EXPECT_EQ(log.count("effect 20026 refused (no parameter row \"melee_nowhere\")"), 1u);
    EXPECT_EQ(log.count("SkillEffectParams row \"melee_gy_1\" refused: unknown pattern \"NoSuchPattern\""), 1u);
    EXPECT_EQ(log.count("SkillEffectParams row \"melee_hs_1\" refused: frames[0]"), 1u);
    EXPECT_EQ(log.count("t: a shake needs a time above 0"), 3u); // the row and its two ids
    EXPECT_EQ(log.count("SkillEffectParams row \"melee_yj_1\" refused: slot: expected 1 or 2"), 1u);
    for (int64_t id : {20002, 20063, 20075, 20032, 20056})
        EXPECT_EQ(log.count("effect " + std::to_string(id) + " refused"), 1u) << id;
    for (int64_t id : {20003, 20064, 20083, 20034})
        EXPECT_TRUE(app::EffectManager().hasEffect(id)) << id;
}

} // namespace
} // namespace skilleffecttest
