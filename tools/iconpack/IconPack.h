#pragma once
// The placeholder icon pack: every picture the icon table (src/config/ResIDConfig.json) names,
// drawn as a frame in its quality colour with the name of the hero, equipment, item or skill it
// stands for, so that each one is told apart on screen.
//
//   - image files (the large hero portraits `bigiconImage`, the large card frames `frameImage` and
//     the blank large portrait) are written as PNG files under their own paths;
//   - sprite frames (small portraits, card frames and their overlays, equipment, item, skill,
//     profession, faction and reward icons, the blank small portrait and equipment icon, and the
//     formation pictures of the formation table under "icon/formations/", each showing its open
//     cells) are packed into the five icon atlases that the loading scene loads,
//     "icon/heros.png", "icon/skills.png", "icon/equip.png", "icon/goods.png" and
//     "icon/formations.png", each with its sheet ("icon/heros.json", engine/texture/FORMAT.md).
//
// The names and grades come from the shipped hero, equipment, skill, profession and formation tables. The
// output depends only on those files and the font: the same input gives the same bytes.
#include <string>
#include <vector>

namespace iconpack {

// The five atlases the loading scene loads, in its order.
const std::vector<std::string>& atlasImages();

struct Options {
    std::string bundle; // the bundle folder: the tables are read from bundle/src/
    std::string out;    // where the files go (bundle/res/ for the shipped pack)
    std::string font;   // the TrueType font of the labels
};

struct Result {
    std::vector<std::string> files; // the files written, relative to `out`, sorted
    int spriteFrames = 0;
    int imageFiles = 0; // pictures of their own
    int sheets = 0;     // sprite sheets, each a texture and its frame list
    std::string error;  // set when nothing (or not everything) could be written
    bool ok() const { return error.empty(); }
};

Result generate(const Options& options);

} // namespace iconpack
