#pragma once
// The market manager: shop lists, first-recharge flags, the smelting shop and encounters.
// Made with the player root, before any login; its records and operations are not built yet.
namespace app {

class model_marketManager {};

} // namespace app
