#pragma once
// The equipment manager: the equipment list and the equipment fragments.
// Made with the player root, before any login; its records and operations are not built yet.
namespace app {

class model_equipManager {};

} // namespace app
