#pragma once
// The named animations of the battle (config/EffectConfig.json): for each key, which animation
// file to show and which of its movements to play, and, for the rows that need it, which files
// must be loaded beforehand or where a decoration goes. Four families of rows:
//   - hero actions, keyed by the clip names of the figures' action lists ("zj_f_entrance"): the
//     file, the movement and `res`, every file showing it needs (each a ResConfig key), its own
//     file first;
//   - halos, keyed "guanghuang_" + a hero's star;
//   - buff animations, keyed by the buff visual's effect type: the whole numbers 2, 3, 4, 5, 6,
//     10, 11, 12 and the texts "20001", "20002";
//   - decorations, keyed by the text after "create_" in a frame event of an animation file, with
//     the battle layer they join, their offset from the node that spawns them, the z-order bonus
//     and whether they remove themselves when their movement completes.
// Beside them, the files the skill effects spawn by name have rows keyed by that path
// ("herores/xushu/xs_1001"), for the skills' preload lists.
// A whole-number key and the same digits as text are two keys: 20002 and "20002" are looked up
// apart. In the file a key is a JSON number or a JSON string.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct EffectConfigRow {
    std::string des; // for the table's editors
    std::string armature;
    std::string armaturename;
    std::vector<std::string> res; // hero actions; empty in the other families
    // Decorations.
    int layer = 0;
    double x = 0, y = 0;
    int zorder = 0;
    bool isfinishdestroy = false;
};

// The row of a text key / of a whole-number key, or nullptr: there is no fallback row, the
// callers decide what a missing row means.
const EffectConfigRow* getEffectConfigById(std::string_view key);
const EffectConfigRow* getEffectConfigById(int64_t key);
size_t effectConfigSize();

// Every text key and every whole-number key, in order (the table checks walk them).
std::vector<std::string> effectConfigTextKeys();
std::vector<int64_t> effectConfigNumberKeys();

// Reads the table, once; a second call does nothing.
void loadEffectConfig();
// Forgets it; the next use reads the file again.
void resetEffectConfig();

} // namespace app
