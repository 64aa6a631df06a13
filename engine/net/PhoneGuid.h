#pragma once
// The device identifier that the phone login sends, as the native module holds it.
#include <string>

namespace engine {

// The engine makes no identifier of its own: the game makes one per installation and hands it
// over with setPhoneGuid (app/public/PhoneGuid.h). Empty until then.
std::string PHONE_GUID();
void setPhoneGuid(std::string guid);

} // namespace engine
