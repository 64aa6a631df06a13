#pragma once
// The friends manager: friends, recommendations and applicants.
// Made with the player root, before any login; its records and operations are not built yet.
namespace app {

class model_friendsManager {};

} // namespace app
