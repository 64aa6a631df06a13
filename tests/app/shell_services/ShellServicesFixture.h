#pragma once
// A clean engine and clean shell services for the resource loader and releaser: the UI test
// engine (scratch folder as the only search path, generated images); its process reset empties
// the client tables and the loaders before and after each test.
#include <string>

#include "app/commonLib/resLoadLogic.h"
#include "app/commonLib/resReleaseLogicByFile.h"
#include "app/config/ResFrameConfig.h"
#include "app/config/textureConfig.h"
#include "engine/animation/ArmatureDataManager.h"
#include "engine/ui/ui_test_support.h"

namespace shelltest {

class ShellServicesTest : public uitest::UiTest {
protected:
    // The texture formats the loaders look up, as the table file under the scratch folder.
    void writeTextureConfig(const std::string& rowsJson) { writeFile("config/textureConfig.json", rowsJson); }
    // A sheet of one frame over `texture`, under the name the game gives it ("x/y.plist" is read
    // from "x/y.json").
    void writeSheet(const std::string& sheetBase, const std::string& texture, const std::string& frame) {
        writeFile(sheetBase + ".json",
                  R"({"texture": ")" + texture + R"(", "frames": {")" + frame + R"(": [0, 0, 2, 2]}})");
    }
    engine::TextureCache* textures() { return engine::TextureCache::getInstance(); }
    engine::SpriteFrameCache* sprites() { return engine::SpriteFrameCache::getInstance(); }
    engine::PixelFormat formatOf(const std::string& path) {
        auto t = textures()->getTextureForKey(path);
        return t ? t->getPixelFormat() : engine::PixelFormat(-1);
    }
};

} // namespace shelltest
