// Writes the placeholder battle animation pack (tools/battlepack/BattlePack.h) into the bundle:
// the animation files, textures, layouts, number fonts and battle UI frames under res/, and the
// battle rows of config/ResFrameIcon.json, EffectConfig.json and ResConfig.json under src/.
//
//   battlepack [--bundle DIR] [--out DIR] [--font FILE]
//
// DIR defaults to the source tree's bundle/, which is also where the files go unless --out says
// otherwise. Run it after changing the hero or sound tables or the pack's lists, and commit what
// it writes.
#include <iostream>

#include "app/config/ClientConstants.h"
#include "build_paths.h"
#include "tools/battlepack/BattlePack.h"
#include "tools/packcommon/PackCommon.h"

namespace {
int usage() {
    std::cerr << "usage: battlepack [--bundle DIR] [--out DIR] [--font FILE]\n";
    return 2;
}
} // namespace

int main(int argc, char** argv) {
    battlepack::Options options;
    options.bundle = CLIENT_BUNDLE_DIR;
    if (!packcommon::readOptions(argc, argv, options))
        return usage();
    if (options.out.empty())
        options.out = options.bundle;
    if (options.font.empty())
        options.font = options.bundle + "/res/" + app::DEFAULT_FONT;
    const battlepack::Result result = battlepack::generate(options);
    if (!result.ok()) {
        std::cerr << "battlepack: " << result.error << "\n";
        return 1;
    }
    std::cout << "battlepack: " << result.armatureFiles << " animation files among " << result.files.size()
              << " files under " << options.out << "\n";
    return 0;
}
