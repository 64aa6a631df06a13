#include "app/update/GameUpdateConfig.h"

#include "engine/platform/FileUtils.h"

namespace app {

std::string updateRoot() { return engine::FileUtils::getInstance()->getWritablePath() + UPDATE_FOLDER; }

void loadGameUpdateConfig() {
    auto* files = engine::FileUtils::getInstance();
    std::string root = updateRoot();
    files->createDirectory(root);
    files->createDirectory(root + UPDATE_RES_FOLDER);
    files->createDirectory(root + UPDATE_SCRIPTS_FOLDER);
    files->addSearchPath(root);
    files->addSearchPath(root + UPDATE_RES_FOLDER, true);
    files->addSearchPath(root + UPDATE_SCRIPTS_FOLDER, true); // updated data is found first
    files->addSearchPath("res/");
}

} // namespace app
