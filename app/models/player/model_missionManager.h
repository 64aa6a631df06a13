#pragma once
// The mission manager: missions, daily tasks and achievements.
// Made with the player root, before any login; its records and operations are not built yet.
namespace app {

class model_missionManager {};

} // namespace app
