#pragma once
// The placeholder battle animation pack: there is no art, so every animation file the battle
// shows is written here as an armature of the engine's format (engine/animation/FORMAT.md), a
// coloured box labelled with its name, carrying the movements, loop settings and frame events
// the battle's code waits for; with the battle rows of the figure table (ResFrameIcon), the
// effect table (EffectConfig) and the resource table (ResConfig), a small texture for every
// texture those rows name, the battlefield layouts, the number fonts, the hurt-prompt frames of
// the battle UI sheet and the screen-edge particle.
//
//   - Per hero figure (every bigID of heroConfig, the default figure 20000, 20008 and 20022): an
//     idle file ("idle" looped; "beiji", "shanbi", "die" and, for the figures that have one,
//     "revive", once), an entrance file ("entrance" once, with every further file its row lists)
//     and two skill files ("skill_1", "skill_2", once, 24 frames at 30 fps) on one event track
//     that serves every skill effect: "jump" at frame 3; "blow_", every numbered "blow_100…" a
//     caster's effect waits for and "blow_1" at frame 6; "blow_1" again at 8 and 10; "hurt_" at
//     12; a battle "sound_…" at 1. The figures 20000 and 20022 show the zj files, 20008 the gy
//     files, as the tables gave them; the others files of their own, "herores/h<id>/".
//   - The files the skill effects spawn by name (spawnedFiles()), every movement played once in
//     0.6 s: "hurt_" at 0.45 s where an effect waits for it, "blow_1" on both movements of the
//     remaining-length flights, "blow_10000" on the body-shake hit, one "create_…" on each hit;
//     each with an effect row keyed by its path, which the skills' preload lists can name.
//   - The battlefield layouts: the HP bar, the skill prompt, the name, the hurt prompt and the
//     buff-gain line ("actionnode" holding the text "des"), the last three on timelines ending in
//     "Finish".
//   - Halos "guanghuang_1" to "guanghuang_6" and the buff animations 2, 3, 4, 5, 6, 10, 11, 12,
//     "20001", "20002", looped; the decorations "10001" and "10002" (layer 2, once, removing
//     themselves).
//
// The output depends only on the hero, sound and resource tables and the font: the same input
// gives the same bytes. The rows of ResConfig the pack does not make are kept as they stand, and
// a row it makes keeps the textures an earlier copy named.
#include <string>
#include <vector>

namespace battlepack {

struct SpawnedFile {
    std::string file;                   // the name the effects use, without extension
    std::vector<std::string> movements; // every movement an effect plays
    bool hurt = false;                  // an effect waits for its "hurt_"
    bool flight = false;                // a projectile (no decoration)
    std::vector<std::string> events;    // further frame events, on every movement
};

// The files the skill effects name themselves.
const std::vector<SpawnedFile>& spawnedFiles();
// The numbered "blow_…" events the casters' skill movements carry.
const std::vector<std::string>& casterBlowEvents();

struct Options {
    std::string bundle; // the bundle folder: the tables are read from bundle/src/
    std::string out;    // where the files go: out/res/… and out/src/config/… (the bundle itself)
    std::string font;   // the TrueType font of the number fonts and frames
};

struct Result {
    std::vector<std::string> files; // relative to `out`, sorted
    int armatureFiles = 0;
    std::string error;
    bool ok() const { return error.empty(); }
};

Result generate(const Options& options);

} // namespace battlepack
