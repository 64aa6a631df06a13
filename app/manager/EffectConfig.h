#pragma once
// The named animations of the battle (config/EffectConfig.json), as far as the battle resource
// preloader needs them: the hero action rows, keyed by the clip names of the figures' action
// lists ("zj_f_entrance"). Each row names the animation file the action shows, its movement, and
// every animation file that showing it needs (each a ResConfig key), its own file first.
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct EffectConfigRow {
    std::string des; // for the table's editors
    std::string armature;
    std::string armaturename;
    std::vector<std::string> res;
};

// The row of `key`, or nullptr: there is no fallback row, the callers decide what a missing row
// means.
const EffectConfigRow* getEffectConfigById(std::string_view key);
size_t effectConfigSize();

// Reads the table, once; a second call does nothing.
void loadEffectConfig();
// Forgets it; the next use reads the file again.
void resetEffectConfig();

} // namespace app
