#pragma once
// The development server's hero draws of the shop's recruit tab. An ordinary draw is free while
// the day's draws are below the VIP row's draw_num, else DRAW_CARD_PRICE yuanbao; the advanced
// draw costs MULTIPLE_DRAW_CARD_PRICE. Each draw seeds five cards (a hero, hero fragments, an
// item, silver and one more of the last three) that wait on the role until it picks one; the
// pick is granted through the gain writer. The count toward a sure purple card goes down by one
// per ordinary draw from 9; the ordinary draw made at 0 holds a star-4 hero (so does every
// advanced draw) and starts the count again at 9. The day's draws, like the day's silver
// purchases, belong to a server day (UTC days of the server clock) and start again at midnight.
#include <cstdint>
#include <random>
#include <vector>

#include "app/net/RoleMsgs.h"
#include "server/Accounts.h"
#include "server/HeroTables.h"
#include "server/ShopRoutes.h"

namespace devserver {

inline constexpr size_t kDrawCards = 5;
inline constexpr int64_t kDrawsToPurple = 9;
inline constexpr int64_t kOrdinaryHeroStar = 3, kPurpleHeroStar = 4;

enum class DrawKind { Ordinary, Advanced };

// The server day of a server time (seconds), midnight to midnight UTC.
int64_t serverDay(int64_t now);
// Starts the day's draws and silver purchases again when `today` is not the day they belong to.
void freshenShopDay(Role& r, int64_t today);
// The free draws left today (a VIP grade without a row has none, logged).
int64_t freeDrawsLeft(const Role& r, int64_t today);
// Five cards for `r`: a hero of star 4 when `purple` (else star 3) of a type the role lacks, hero
// fragments, an item, silver and one more fragment, item or silver card, in a seeded order.
std::vector<app::msgwire::DrawResult> seedCards(const Role& r, bool purple, const HeroTables& heroes,
                                                std::mt19937_64& random);
// A draw on `today`: the yuanbao push when paid, then MSG_MS2C_DRAW_UPDATE with the new cards. A
// draw while cards wait sends the waiting cards again (logged) and changes nothing; short of the
// price it is refused with eDC_NotEnougthYuanBao as MSG_MS2C_ERROR_INFO.
ShopOutcome drawCards(Role& r, DrawKind kind, int64_t today, const HeroTables& heroes, std::mt19937_64& random);
// The pick of waiting card `pick` (1 to the number waiting): MSG_MS2C_DRAW_UPDATE without cards,
// then the card's grant and its notice. A pick naming none of the waiting cards sends them again
// (logged) and grants nothing.
ShopOutcome selectCard(Role& r, int64_t pick, int64_t today, int64_t now, std::mt19937_64& random);

} // namespace devserver
