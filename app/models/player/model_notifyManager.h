#pragma once
// The interaction notices (`model_notifyManager`): what other players did to the player (an
// arena attack, a city-war attack, an encounter revenge), in arrival order. The notice list reply
// rebuilds it, the pushes add and remove.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct notifyRecord {
    int64_t time = 0;  // Unix seconds
    int64_t type_ = 0; // IET_...
    std::string des;   // the description with its "$J" replaced by the target
    std::string target;
    bool operator==(const notifyRecord&) const = default;
};

class model_notifyManager {
public:
    // Every "$J" of `des` replaced by `target`, taken literally.
    static std::string substitute(std::string_view des, std::string_view target);

    // Appends the notice with its description substituted.
    void add(int64_t time, int64_t type, std::string_view des, std::string target);
    // Removes the notice at `position` (from 1); false, removing nothing, outside the list.
    bool removeAt(int64_t position);
    // Empties the list (the notice list reply rebuilds it).
    void clear();

    std::vector<notifyRecord> data;
    // Bumped by every change of `data`: a row filled at another generation looks its notice up
    // again.
    int64_t generation = 0;
};

} // namespace app
