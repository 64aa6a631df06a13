#pragma once
// The world-boss slots 1 to 4 that the boss information reply writes. The boss dialog opens on
// ("netMsg", the reply's id as text, {k = activity id}); the player object will own this manager.
#include <array>
#include <cstddef>
#include <cstdint>

namespace app {

struct BossSlot {
    int64_t level = 99;
    int64_t hp = 9999999;
    int64_t max = 9999999;
    int64_t atk = 0;
    int64_t isdrum = 0;
    int64_t damage = 0;
    int64_t rank = 0;
    int64_t colddown = -1; // seconds of cool-down left, -1 when none
    int64_t state = 2;     // 0 fighting, 1 waiting for revival, 2 waiting for the start
    int64_t closetime = 0;
    int64_t atksign = 0;
    int64_t fuhuo1 = 0, fuhuo2 = 0;
};

class model_bossManager {
public:
    static constexpr int kSlotCount = 4;
    // Slot 1 to 4; null for any other.
    BossSlot* slot(int64_t index) { return index >= 1 && index <= kSlotCount ? &data[size_t(index - 1)] : nullptr; }
    std::array<BossSlot, kSlotCount> data{};
};

model_bossManager& bossManager();
void resetBossManager();

} // namespace app
