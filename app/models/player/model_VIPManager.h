#pragma once
// The VIP manager: the VIP grade, the recharge total and the purchase counters.
// Made with the player root, before any login; its records and operations are not built yet.
namespace app {

class model_VIPManager {};

} // namespace app
