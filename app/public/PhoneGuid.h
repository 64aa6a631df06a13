#pragma once
// The device identifier that the phone login sends (`PHONE_GUID`).
#include <string>

namespace app {

// "{XXXXXXXX-XXXX-4XXX-YXXX-XXXXXXXXXXXX}" (a random, version-4 form): made the first time this
// installation asks for it and kept in the writable folder, so it stays the same across runs and
// two installations never share one. The native module is handed the same value. A kept file
// that does not hold an identifier is replaced (and logged); when the folder cannot be written
// the value still holds for the rest of the process.
std::string PHONE_GUID();

// The file in the writable folder that keeps it.
inline constexpr const char* kPhoneGuidFile = "phone_guid";

} // namespace app
