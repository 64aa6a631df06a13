#include "app/update/ManageResUpdate.h"

namespace app {

std::string& GAME_CURRENT_VERSION_INFO_NAME() {
    static std::string name = "0";
    return name;
}

void loadManageResUpdate() {
    std::string initial(1, '0');
    GAME_CURRENT_VERSION_INFO_NAME().swap(initial);
}

} // namespace app
