#pragma once
// The team manager: the five teams and the selected team.
// Made with the player root, before any login; its records and operations are not built yet.
namespace app {

class model_teamManager {};

} // namespace app
