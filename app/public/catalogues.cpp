/*
 * A loader that throws keeps the ones after it from running.
 */
#include "app/public/catalogues.h"

namespace app {

void loadCatalogues() {
    msg_def_load();
    msg_c2s_load();
    msg_s2c_load();
    info_code_load();
}

} // namespace app
