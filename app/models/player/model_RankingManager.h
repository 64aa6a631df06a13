#pragma once
// The ranking manager: the cached leaderboard pages.
// Made with the player root, before any login; its records and operations are not built yet.
namespace app {

class model_RankingManager {};

} // namespace app
