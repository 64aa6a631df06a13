#include "app/models/Data_Login.h"

namespace app {

namespace {
LoginData g_login;
}

LoginData& Data_Login() { return g_login; }
void resetDataLogin() { g_login = LoginData{}; }

} // namespace app
