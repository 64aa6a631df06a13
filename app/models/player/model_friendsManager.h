#pragma once
// The friends manager: friends, recommendations and applicants.
// Made with the player root, before any login; its records and operations are not built yet.
#include <string>

namespace app {

// The name of the friend of the duel last handed to the battlefield; whoever hands the duel's
// battle request in sets it, and the duel's result uses it in the battle's title.
inline std::string FRIENDSQC;

class model_friendsManager {};

} // namespace app
