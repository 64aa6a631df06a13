#pragma once
// The pages of the hero upgrade screen that its redraw fills (`updateInfo`): the skill upgrade,
// the awakening, the profession, the attribute and the skill-list pages, and the rules they draw
// by. Each page keeps no state: every redraw reads the hero, the tables, the bag, the fragments
// and the player's attributes again. The three buttons send their request with the hero's GUID
// and test nothing first; the replies come back as the hero manager's events.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace app {

class hero;

namespace wujiangup {

// The skill book asked at a skill level: below 3 item 10001, below 6 10002, else 10003.
int skillBookOf(int skillLv);
// The books the page always asks for.
inline constexpr int kSkillBooksAsked = 10;
// The colour of an amount line: quality 6 (red) below the need, else quality 2 (green).
engine::Color3B amountColour(int64_t owned, int64_t needed);

// What the skill-upgrade page shows for a hero: cost, books "owned/10" (coloured) or "0"/"0/0" at
// the highest level or where the table has no row for the next level, the level line and the
// three skill slots (0: hidden).
struct SkillUpgradeView {
    int book = 0;
    std::string cost, books, level;
    std::optional<engine::Color3B> booksColour; // none: the colour stays
    std::array<int, 3> slots{};
};
SkillUpgradeView skillUpgradeOf(const hero& h, int64_t ownedBooks);

// The skill slots of the skill-upgrade page: active 1; active 2 else the first passive; active 3
// else the first passive beside a second active.
std::array<int, 3> upgradeSlots(const std::vector<int>& active, const std::vector<int>& passive);

// What the profession page shows: the material (item 0: none), its amount, the level line and the
// cost.
struct ProfessionView {
    int item = 0;
    std::string amount, level, cost;
    std::optional<engine::Color3B> amountColour;
};
ProfessionView professionOf(const hero& h, int64_t playerLv);

} // namespace wujiangup
} // namespace app
