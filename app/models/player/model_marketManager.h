#pragma once
// The market manager: shop lists, first-recharge flags, the smelting shop and encounters.
// Made with the player root, before any login. For now the encounter list; the shop records come
// with the shop screens.
#include <cstdint>
#include <string>
#include <vector>

namespace app {

// An encounter as the server lists it; the encounter screen addresses it by its 1-based position.
struct QiyuRecord {
    int64_t id = 0, type_ = 0, count = 0, level = 0, zhanli = 0;
    std::string name;
};

class model_marketManager {
public:
    std::vector<QiyuRecord> qiyu;
};

// Encounter-list replies still expected as the answer to an encounter operation: such a list
// redraws the open encounter screen instead of opening a new one. Kept for the process.
inline int64_t qiyurefresh = 0;

} // namespace app
