#pragma once
// Where the screens' shared widgets live, as the dotted module paths by which the game names its
// folders. These name code, not data: an update cannot move a module, so they stay constants.
namespace app::FILE_PATH {

inline constexpr const char* PATH_VIEWS = "app.views";
inline constexpr const char* PATH_VIEWS_BASE = "app.views.base";
inline constexpr const char* PATH_VIEWS_UI_TEMPLEATE = "app.views.ui_templeate";
inline constexpr const char* PATH_VIEWS_BATTLEFIELD = "app.views.battlefield";
inline constexpr const char* PATH_VIEWS_GAMEWORLD = "app.views.gameWorld";

} // namespace app::FILE_PATH
