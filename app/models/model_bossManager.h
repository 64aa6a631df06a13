#pragma once
// The world-boss slots 1 to 4 that the boss information reply writes, and the opening of the
// world-boss dialog on each boss information (("netMsg", the reply's id as text, {k = activity
// id})). The player root makes it and hands out this one instance.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "app/commonLib/GlobalEvent.h"

namespace app {

struct BossSlot {
    int64_t time = 0; // opening time; the information does not carry it
    int64_t level = 99;
    int64_t hp = 9999999;
    int64_t max = 9999999;
    double atk = 0.8; // attack bonus
    int64_t isdrum = 1;
    int64_t damage = 9999;
    int64_t rank = 99;
    int64_t colddown = 30; // seconds of cool-down left, -1 when none
    int64_t fuhuo = 1;     // revival setting; the information does not carry it
    int64_t state = 2;     // 0 fighting, 1 waiting for revival, 2 waiting for the start
    int64_t closetime = 0;
    int64_t atksign = 0;
    int64_t fuhuo1 = 0, fuhuo2 = 0;
};

class model_bossManager {
public:
    static constexpr int kSlotCount = 4;
    // Listens for the boss information; throws when the message catalogue is not loaded yet.
    model_bossManager();
    ~model_bossManager();
    model_bossManager(const model_bossManager&) = delete;
    model_bossManager& operator=(const model_bossManager&) = delete;

    // Slot 1 to 4; null for any other.
    BossSlot* slot(int64_t index) { return index >= 1 && index <= kSlotCount ? &data[size_t(index - 1)] : nullptr; }
    std::array<BossSlot, kSlotCount> data{};

private:
    GlobalEventListenerMap listeners_;
    engine::EventDispatcher* registeredOn_ = nullptr;
};

model_bossManager& bossManager();
void resetBossManager();

// Opens the world-boss dialog for boss activity `k`, whose attack button asks for that activity,
// through the opener in force: the UI manager's (UIManager::createBossDialog), installed at its
// load. With none installed nothing opens and one warning says so.
void createBossDialog(int64_t k);
using BossDialogOpener = std::function<void(int64_t k)>;
// Puts `opener` in force (null: none).
void setBossDialogOpener(BossDialogOpener opener);

} // namespace app
