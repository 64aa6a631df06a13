#pragma once
// The goods manager: the items and their counts.
// Made with the player root, before any login; its records and operations are not built yet.
namespace app {

class model_goodsManager {};

} // namespace app
