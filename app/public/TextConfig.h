#pragma once
// The newbie guide's bubble texts, by text key ("newbieguide_drama_3"): a label for the people
// who edit them, an optional vertical scale of the bubble, and the words as coloured segments in
// reading order (white for ordinary words, red for the words to stress). The words carry no line
// breaks and no markup. Read once with the shared tables; never written after.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace app {

struct GuideTextSegment {
    engine::Color3B color;
    std::string str;
};

struct GuidePromptEntry {
    std::string describe;
    std::optional<double> size_h;
    std::vector<GuideTextSegment> segments; // 1, 2, ... k
};

const std::map<std::string, GuidePromptEntry>& NewbieGuidePromptConfig();
// The entry under the key; null when the table has none.
const GuidePromptEntry* getNewbieGuidePrompt(const std::string& key);

// For the shared-table loader.
void TextConfig_load();
void TextConfig_reset();

} // namespace app
