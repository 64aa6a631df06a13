// Draws the placeholder icon pack that the icon table names (tools/iconpack/IconPack.h) into the
// bundle's resources.
//
//   iconpack [--bundle DIR] [--out DIR] [--font FILE]
//
// DIR defaults to the source tree's bundle/; the files go to DIR/res/ unless --out says
// otherwise; the labels use the bundle's default font (DIR/res/font/simhei.ttf, copied there
// when the build is configured). Run it after changing ResIDConfig or the hero, equipment,
// skill, profession or formation tables, and commit what it writes.
#include <iostream>

#include "app/config/ClientConstants.h"
#include "build_paths.h"
#include "tools/iconpack/IconPack.h"
#include "tools/packcommon/PackCommon.h"

namespace {
int usage() {
    std::cerr << "usage: iconpack [--bundle DIR] [--out DIR] [--font FILE]\n";
    return 2;
}
} // namespace

int main(int argc, char** argv) {
    iconpack::Options options;
    options.bundle = CLIENT_BUNDLE_DIR;
    if (!packcommon::readOptions(argc, argv, options))
        return usage();
    if (options.out.empty())
        options.out = options.bundle + "/res";
    if (options.font.empty())
        options.font = options.bundle + "/res/" + app::DEFAULT_FONT;
    const iconpack::Result result = iconpack::generate(options);
    if (!result.ok()) {
        std::cerr << "iconpack: " << result.error << "\n";
        return 1;
    }
    std::cout << "iconpack: " << result.imageFiles << " image files and " << result.spriteFrames << " sprite frames in "
              << result.files.size() << " files under " << options.out << "\n";
    return 0;
}
