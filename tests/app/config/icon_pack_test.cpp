// The shipped icon pack: the tool draws the committed files again, and every picture the icon
// table names is found through the search paths the client sets, the atlases loading as the
// loading scene loads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/commonLib/resLoadLogic.h"
#include "app/config/ClientConstants.h"
#include "app/config/ResFrameConfig.h"
#include "app/config/ResFrameConfig_ResIDConfig.h"
#include "app/public/formationConfig.h"
#include "app/public/heroConfig.h"
#include "app/public/init.h"
#include "app/update/GameUpdateConfig.h"
#include "app/views/UI_Manager.h"
#include "app/views/loadres/event_loadres.h"
#include "build_paths.h"
#include "engine/base/Log.h"
#include "engine/texture/ImageDecoder.h"
#include "engine/ui/ImageView.h"
#include "tests/engine/ui/ui_test_support.h"
#include "tools/iconpack/IconPack.h"

using namespace app;
namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

const std::string kBundle = CLIENT_BUNDLE_DIR;

} // namespace

// Sheets byte for byte; images pixel for pixel (the PNG encoder may pack the same pixels
// differently).
TEST(IconPack, TheToolDrawsTheCommittedFilesAgain) {
    uitest::ScratchDir out;
    const iconpack::Result result =
        iconpack::generate({kBundle, out.path(), kBundle + "/res/" + std::string(DEFAULT_FONT)});
    ASSERT_TRUE(result.ok()) << result.error;
    // The five atlases, the server-state marks and role creation's card backs with their sheets,
    // and the large pictures as files of their own.
    for (const std::string& atlas : iconpack::atlasImages())
        EXPECT_NE(std::find(result.files.begin(), result.files.end(), atlas), result.files.end()) << atlas;
    for (const char* sheet : {"ui_image/login/server_state.json", "ui_image/inithero/inithero.json"})
        EXPECT_NE(std::find(result.files.begin(), result.files.end(), sheet), result.files.end()) << sheet;
    EXPECT_EQ(result.sheets, int(iconpack::atlasImages().size()) + 2);
    EXPECT_EQ(result.files.size(), size_t(result.imageFiles) + 2 * size_t(result.sheets));
    for (const std::string& file : result.files) {
        SCOPED_TRACE(file);
        const fs::path committed = fs::path(kBundle) / "res" / file;
        ASSERT_TRUE(fs::exists(committed)) << "not committed; run iconpack";
        const std::string drawn = readFile(fs::path(out.path()) / file), shipped = readFile(committed);
        if (file.ends_with(".json")) {
            EXPECT_EQ(drawn, shipped) << "changed; run iconpack";
            continue;
        }
        const engine::DecodedImage a = engine::decodeImage(drawn), b = engine::decodeImage(shipped);
        ASSERT_TRUE(a.ok() && b.ok()) << a.error << b.error;
        EXPECT_EQ(a.width, b.width);
        EXPECT_EQ(a.height, b.height);
        EXPECT_TRUE(a.rgba == b.rgba) << "changed; run iconpack";
    }
    // Drawing twice gives the same bytes.
    uitest::ScratchDir again;
    ASSERT_TRUE(iconpack::generate({kBundle, again.path(), kBundle + "/res/" + std::string(DEFAULT_FONT)}).ok());
    for (const std::string& file : result.files)
        EXPECT_EQ(readFile(fs::path(out.path()) / file), readFile(fs::path(again.path()) / file)) << file;
}

TEST(IconPack, AToolRunWithoutItsTablesOrFontSaysWhy) {
    uitest::ScratchDir out;
    const std::string font = kBundle + "/res/" + std::string(DEFAULT_FONT);
    iconpack::Result noTables = iconpack::generate({out.path() + "/nowhere", out.path(), font});
    EXPECT_NE(noTables.error.find("ResIDConfig.json: cannot be read"), std::string::npos) << noTables.error;
    iconpack::Result noFont = iconpack::generate({kBundle, out.path(), out.path() + "/none.ttf"});
    EXPECT_NE(noFont.error.find("none.ttf: cannot be opened as a font"), std::string::npos) << noFont.error;
    EXPECT_TRUE(noTables.files.empty() && noFont.files.empty());
    EXPECT_TRUE(fs::is_empty(out.path()));
}

namespace {

// The search paths as start-up sets them: "src/", then the update folders and "res/".
class ShippedIconPack : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        resetResFrameConfig();
        resetSharedTables();
        resetResLoad();
        auto* files = engine::FileUtils::getInstance();
        files->setSearchPaths({});
        files->addSearchPath("src/");
        loadGameUpdateConfig();
        loadSharedTables();
        loadResFrameConfig();
    }
    void TearDown() override {
        resetResLoad();
        resetResFrameConfig();
        resetSharedTables();
        UiTest::TearDown();
    }
};

} // namespace

TEST_F(ShippedIconPack, EveryPictureTheIconTableNamesIsShipped) {
    engine::LogCapture log(engine::LogLevel::Warn);
    ResLoad().setLoadList(loadResIconAtlases(), LOADRES_ICON_MARK, resLoadLogic::LOAD_TYPE_IMAGES_AND_SHEETS);
    ResLoad().LoadResAndList();
    for (const std::string& atlas : loadResIconAtlases())
        EXPECT_TRUE(engine::SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded(analysisResPlistName(atlas)))
            << atlas;

    auto* frames = engine::SpriteFrameCache::getInstance();
    auto* files = engine::FileUtils::getInstance();
    auto frame = [&](const std::string& name, int id) {
        if (!name.empty()) {
            EXPECT_NE(frames->getSpriteFrameByName(name), nullptr) << "row " << id << ": sprite frame " << name;
        }
    };
    auto image = [&](const std::string& path, int id) {
        if (path.empty())
            return;
        const std::string found = files->fullPathForFilename(path);
        EXPECT_TRUE(found.starts_with(kBundle + "/res/"))
            << "row " << id << ": " << path << " found at '" << found << "'";
        EXPECT_FALSE(engine::TextureCache::getInstance()->addImage(path)->isPlaceholder()) << path;
    };
    int roles = 0, equipment = 0;
    for (const auto& [id, r] : ResIDConfig().configs()) {
        for (const std::string* name :
             {&r.smallFrameImage, &r.smallFrameImageGuide, &r.frame, &r.icon, &r.bigIcon, &r.smelliconImage})
            frame(*name, id);
        image(r.bigiconImage, id);
        image(r.frameImage, id);
        roles += !r.smelliconImage.empty();
        equipment += ResIDConfigTable::getResType(id) == "equip" && !r.icon.empty();
    }
    EXPECT_EQ(roles, 86); // the 83 pictures the hero table names and three figure ids
    EXPECT_EQ(equipment, 96);
    // The pictures shown for a template or a row that is missing.
    frame("icon/heros/heroicon0_small.png", 0);
    frame("icon/equip/equip_10001.png", 0);
    image(kHeroLargeFallbackImage, 0);
    EXPECT_EQ(log.count("cannot load image"), 0u);
    EXPECT_EQ(log.count("sprite sheet"), 0u);
    EXPECT_EQ(log.count("sprite frame"), 0u);
}

// The role-creation screen shows the starters' large portraits through the portrait helper: each
// is its own file, not the blank portrait.
TEST_F(ShippedIconPack, TheStartersLargePortraitsAreTheirOwn) {
    ASSERT_FALSE(heroShowInitialize().empty());
    engine::LogCapture log(engine::LogLevel::Warn);
    for (int hero : heroShowInitialize()) {
        auto view = engine::ui::ImageView::create();
        HERO_ICON_LARGE_HELPER::updateIcon(view.get(), hero);
        EXPECT_NE(view->getImage().name, kHeroLargeFallbackImage) << hero;
        const engine::ResolvedImage shown = engine::resolveImage(view->getImage());
        ASSERT_NE(shown.texture, nullptr) << hero;
        EXPECT_FALSE(shown.texture->isPlaceholder()) << hero;
        EXPECT_EQ(shown.texture->getPixelsHigh(), 420) << hero;
    }
    EXPECT_EQ(log.count("cannot load image"), 0u);
}

// A template whose picture row is missing (here: an updated icon table without it) shows the
// blank portrait; the others keep their own.
TEST_F(ShippedIconPack, AHeroWhoseRowIsMissingShowsTheBlankPortrait) {
    const std::string name = updateRoot() + UPDATE_SCRIPTS_FOLDER + "config/ResIDConfig.json";
    auto rows = nlohmann::json::parse(readFile(kBundle + "/src/config/ResIDConfig.json"));
    rows.erase(std::remove_if(rows.begin(), rows.end(), [](const nlohmann::json& r) { return r["id"] == 20120; }),
               rows.end());
    fs::create_directories(fs::path(name).parent_path());
    std::ofstream(name, std::ios::binary) << rows.dump();
    resetResFrameConfig();
    loadResFrameConfig();
    struct Case {
        int hero;
        std::string shown;
    };
    for (const Case& c : {Case{100120, kHeroLargeFallbackImage}, Case{100126, "icon/heros_big/role_20126.png"}}) {
        auto view = engine::ui::ImageView::create();
        HERO_ICON_LARGE_HELPER::updateIcon(view.get(), c.hero);
        EXPECT_EQ(view->getImage().name, c.shown) << c.hero;
    }
}

// Every formation's picture, as the formation icon loads it, is a frame of the icon atlases the
// loading scene loads.
TEST_F(ShippedIconPack, EveryFormationPictureIsAFrameOfTheIconAtlases) {
    engine::LogCapture log(engine::LogLevel::Warn);
    ResLoad().setLoadList(loadResIconAtlases(), LOADRES_ICON_MARK, resLoadLogic::LOAD_TYPE_IMAGES_AND_SHEETS);
    ResLoad().LoadResAndList();
    ASSERT_FALSE(formationConfig().empty());
    for (const auto& [id, row] : formationConfig()) {
        SCOPED_TRACE("formation " + std::to_string(id));
        auto view = engine::Node::create();
        auto img = engine::ui::ImageView::create();
        img->setName("img");
        view->addChild(img);
        formation_icon icon;
        icon.setView(view.get());
        icon.setFormationID(id);
        EXPECT_EQ(img->getImage(), (engine::ImageRef{"icon/formations/" + row.image, engine::TextureResType::PLIST}));
        EXPECT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(img->getImage().name), nullptr);
    }
    EXPECT_EQ(log.count("cannot load image"), 0u);
}
