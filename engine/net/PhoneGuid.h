#pragma once
// The device identifier that the phone login sends.
#include <string>

namespace engine {

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}". Unless one was set, it is derived from the machine's
// id (hashed, so the raw id never leaves the device), or random for the process when the
// machine has none. The login data may keep it in the save and set it back at start.
std::string PHONE_GUID();
void setPhoneGuid(std::string guid);

} // namespace engine
