#pragma once
// The helper manager: the assist players.
// Made with the player root, before any login; its records and operations are not built yet.
namespace app {

class model_helperManager {};

} // namespace app
