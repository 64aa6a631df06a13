#pragma once
// The hero manager: the owned heroes, the hero fragments and the atlas.
// Made with the player root, before any login; its records and operations are not built yet.
namespace app {

class model_heroManager {};

} // namespace app
