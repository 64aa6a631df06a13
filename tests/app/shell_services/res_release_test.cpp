/*
 * Checks that releasing resources removes the animation, textures and sprite frames that belong to
 * a record, and leaves other records loaded. Records come from the global ResConfig table, or from
 * a list given to the releaser for one module. The tests load real files through the fixture's
 * helpers, release them by key, by texture or by file name, and then ask the engine's caches what
 * is left. Loading has to come first, since an empty cache would make the checks after a release
 * pass for nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShellServicesFixture.h"
#include "engine/base/Log.h"

using namespace app;

namespace {

// A minimal animation file: one armature named fx with a single movement of two frames. The tests
// care whether it is loaded, not what it shows.
constexpr const char* kAnimation = R"({"armature": "fx", "box": {"x": 0, "y": 0, "width": 4, "height": 4},
    "color": "#ff000080", "movements": [{"name": "play", "frames": 2, "fps": 30, "loop": false}]})";

class ResReleaseTest : public shelltest::ShellServicesTest {
protected:
    // Loads the files a record stands for: its animation file, each texture and each sheet.
    void loadRecordFiles(const std::string& key, const ResRecord& r) {
        // Other record types get just textures and sheets, even when their key ends in
        // .ExportJson. A failed ASSERT in this helper leaves the helper alone, and the calling
        // test goes on.
        if (r.restype == RESTYPE_EXPORTJSON) {
            ASSERT_TRUE(engine::ArmatureDataManager::getInstance()->addArmatureFileData(key, kAnimation));
        }
        for (size_t i = 0; i < r.res.size(); ++i) {
            // textures() and sheets() run parallel to res, so index i names the same item in all
            // three.
            const std::string texture = r.textures()[i];
            writeImage(texture, 2, 2);
            // The sheet names its texture without the folder, as the name is taken relative to the
            // sheet: animation/fx/fx0 refers to its image by file name alone. The frame name is
            // built from res[i] so that loadedOf can ask for it again.
            writeSheet(r.respath + r.res[i], r.res[i] + getResSuffixById(r.restype), r.res[i] + "_frame.png");
            textures()->addImage(texture);
            ASSERT_TRUE(sprites()->addSpriteFramesWithFile(r.sheets()[i]));
        }
    }
    // What is still loaded of a record, as one line.
    std::string loadedOf(const std::string& key, const ResRecord& r) {
        // The parts come in a fixed order, each followed by a space, so the tests can compare
        // whole strings; an empty string means that nothing of the record is left.
        std::string s = engine::ArmatureDataManager::getInstance()->isFileLoaded(key) ? "animation " : "";
        for (size_t i = 0; i < r.res.size(); ++i) {
            if (textures()->getTextureForKey(r.textures()[i]))
                s += "texture:" + r.res[i] + " ";
            if (sprites()->getSpriteFrameByName(r.res[i] + "_frame.png"))
                s += "frames:" + r.res[i] + " ";
        }
        return s;
    }
    // The fields are the type, the folder, the base names and the animation name. The type also
    // decides the texture's suffix: the jpg record stands for ui_image/login/login_back.jpg.
    const ResRecord anim{RESTYPE_EXPORTJSON, "animation/fx/", {"fx0", "fx1"}, "fx"};
    const ResRecord sheet{"plist", "ui_image/goods/", {"goods"}, ""};
    const ResRecord background{"jpg", "ui_image/login/", {"login_back"}, ""};
};

} // namespace

TEST_F(ResReleaseTest, ReleaseResWithAKeyOrAListReleasesTheRowsFiles) {
    ResConfig()["animation/fx/fx.ExportJson"] = anim;
    ResConfig()["ui_image/goods/goods"] = sheet;
    ResConfig()["ui_image/login/login_back"] = background;
    // The same check runs twice, once with single keys and once with a list. The files are loaded
    // again in each pass because the one before released them.
    for (const auto& call : std::vector<std::vector<std::string>>{{"one"}, {"list"}}) {
        SCOPED_TRACE(call[0]);
        loadRecordFiles("animation/fx/fx.ExportJson", anim);
        loadRecordFiles("ui_image/goods/goods", sheet);
        loadRecordFiles("ui_image/login/login_back", background);
        ASSERT_EQ(loadedOf("animation/fx/fx.ExportJson", anim),
                  "animation texture:fx0 frames:fx0 texture:fx1 frames:fx1 ");
        if (call[0] == "one") {
            release_res(std::string_view("animation/fx/fx.ExportJson"));
            release_res(std::string_view("ui_image/login/login_back"));
        } else {
            // The unknown key stands in the middle on purpose: it must be passed over without
            // stopping the release of the row after it.
            release_res(
                std::vector<std::string>{"animation/fx/fx.ExportJson", "no/such/key", "ui_image/login/login_back"});
        }
        EXPECT_EQ(loadedOf("animation/fx/fx.ExportJson", anim), "");
        EXPECT_EQ(loadedOf("ui_image/login/login_back", background), ""); // the .jpg texture
        // The goods record was not named in either call, so its texture and frames must survive.
        EXPECT_EQ(loadedOf("ui_image/goods/goods", sheet), "texture:goods frames:goods ");
    }
}

TEST_F(ResReleaseTest, SkeletalAnimationReleaseUsesTheRowsSuffix) {
    // A row of type jpg under an .ExportJson key: releasing it with a fixed suffix would miss its
    // .jpg texture.
    const ResRecord jpgAnimation{"jpg", "herores/bg/", {"bg0"}, ""};
    ResConfig()["herores/bg/bg.ExportJson"] = jpgAnimation;
    ResConfig()["animation/fx/fx.ExportJson"] = anim;
    loadRecordFiles("herores/bg/bg.ExportJson", jpgAnimation);
    loadRecordFiles("animation/fx/fx.ExportJson", anim);
    // Added by hand because loadRecordFiles loads an animation just for RESTYPE_EXPORTJSON, and
    // this row is of type jpg.
    ASSERT_TRUE(
        engine::ArmatureDataManager::getInstance()->addArmatureFileData("herores/bg/bg.ExportJson", kAnimation));

    release_skeletal_animation("herores/bg/bg.ExportJson");
    release_skeletal_animation("animation/fx/fx.ExportJson");
    EXPECT_EQ(loadedOf("herores/bg/bg.ExportJson", jpgAnimation), "");
    EXPECT_EQ(loadedOf("animation/fx/fx.ExportJson", anim), "");

    engine::LogCapture log;
    // A key without a row releases nothing and is logged once under its name.
    release_skeletal_animation("herores/none/none.ExportJson");
    EXPECT_EQ(log.count("no resource row for herores/none/none.ExportJson"), 1u);
}

TEST_F(ResReleaseTest, ReleaseByTextureOrByFileName) {
    writeImage("battle/a.png", 2, 2);
    writeSheet("battle/a", "a.png", "a_frame.png");
    writeImage("battle/b.png", 2, 2);
    writeSheet("battle/b_other", "b.png", "b_frame.png"); // a sheet of another name over b.png
    ResLoad().setLoadList({"battle/a.png", "battle/b.png"});
    ResLoad().LoadResAndList();
    // The sheet b_other cannot be derived from the name b.png, so it is added explicitly here.
    ASSERT_TRUE(sprites()->addSpriteFramesWithFile("battle/b_other.plist"));

    // By file name, the sheet of the same base name goes together with the image.
    release_textureAndplistByFileName("battle/a.png");
    EXPECT_EQ(textures()->getTextureForKey("battle/a.png"), nullptr);
    EXPECT_EQ(sprites()->getSpriteFrameByName("a_frame.png"), nullptr);

    // By texture, the frames go because they use b.png, whatever their sheet is called; a lookup
    // by name would leave b_frame.png behind.
    release_textureAndplistByTexture("battle/b.png");
    EXPECT_EQ(textures()->getTextureForKey("battle/b.png"), nullptr);
    EXPECT_EQ(sprites()->getSpriteFrameByName("b_frame.png"), nullptr);

    // Not loaded: nothing happens.
    release_textureAndplistByTexture("battle/none.png");
    release_textureAndplistByFileName("battle/none.png");
    // Either half may be left out: here there is no texture, just the name of a sheet.
    release_textureAndplist(std::nullopt, std::string("battle/none.plist"));
}

TEST_F(ResReleaseTest, ReleaserByModuleReadsTheListAfreshAndCallsBack) {
    const std::string list = R"([{"key": "animation/fx/fx.ExportJson", "restype": "ExportJson",
        "respath": "animation/fx/", "res": ["fx0", "fx1"], "animation_name": "fx"}])";
    writeFile("views/login/resconfig.json", list);
    int callbacks = 0;
    // Set once and kept: loading and releasing both call it, and the counts below run on to 4.
    ResRelease().setCallback([&] { ++callbacks; });

    // The animation is read from the .json file although its key ends in .ExportJson, so this file
    // must exist before LoadRes.
    writeFile("animation/fx/fx.json", kAnimation);
    ResRelease().setResConfig("views/login/resconfig");
    ASSERT_EQ(ResRelease().table().size(), 1u);
    ResRelease().LoadRes(); // loads the animation file of the ExportJson row
    EXPECT_TRUE(engine::ArmatureDataManager::getInstance()->isFileLoaded("animation/fx/fx.ExportJson"));
    // Brings in the textures and sheets too, so that the release has all parts of the record to
    // remove.
    loadRecordFiles("animation/fx/fx.ExportJson", anim);
    ResRelease().setResConfig("views/login/resconfig");
    ResRelease().releaseRes();
    EXPECT_EQ(loadedOf("animation/fx/fx.ExportJson", anim), "");
    EXPECT_TRUE(ResRelease().table().empty()); // a module's list is read again next time
    EXPECT_EQ(callbacks, 2);

    // A damaged list releases nothing, says so, and still calls back.
    loadRecordFiles("animation/fx/fx.ExportJson", anim);
    // The row has a key but none of its other fields. The log counts rows from 1, and the files
    // loaded just above must stay as they are.
    writeFile("views/login/resconfig.json", R"([{"key": "animation/fx/fx.ExportJson"}])");
    engine::LogCapture log(engine::LogLevel::Error);
    ResRelease().setResConfig("views/login/resconfig");
    ResRelease().releaseRes();
    EXPECT_EQ(log.count("resconfig.json: row 1"), 1u);
    EXPECT_EQ(loadedOf("animation/fx/fx.ExportJson", anim), "animation texture:fx0 frames:fx0 texture:fx1 frames:fx1 ");
    EXPECT_EQ(callbacks, 3);

    // A list in memory stays after releasing.
    ResRelease().setResListData({{"animation/fx/fx.ExportJson", anim}});
    ResRelease().releaseRes();
    EXPECT_EQ(loadedOf("animation/fx/fx.ExportJson", anim), "");
    // Unlike a list read from a file, this one has no source to be read from again, so its row is
    // kept.
    EXPECT_EQ(ResRelease().table().size(), 1u);
    EXPECT_EQ(callbacks, 4);
}
