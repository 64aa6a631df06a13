#pragma once
// The welfare manager: monthly cards, supply and gift packs.
// Made with the player root, before any login; its records and operations are not built yet.
namespace app {

class model_fuliManager {};

} // namespace app
