#pragma once
// The notice manager: the interaction notices.
// Made with the player root, before any login; its records and operations are not built yet.
namespace app {

class model_notifyManager {};

} // namespace app
