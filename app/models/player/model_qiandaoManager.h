#pragma once
// The sign-in manager: the daily sign-in state.
// Made with the player root, before any login; its records and operations are not built yet.
namespace app {

class model_qiandaoManager {};

} // namespace app
