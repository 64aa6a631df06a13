/*
 * Keeps one process-wide string behind a mutex; readers get a copy made under the lock, so a
 * concurrent set cannot disturb them.
 */
#include "engine/net/PhoneGuid.h"

#include <mutex>

namespace engine {
namespace {
std::mutex& guidMutex() {
    static std::mutex m;
    return m;
}
std::string& guidValue() {
    static std::string value;
    return value;
}
} // namespace

std::string PHONE_GUID() {
    std::lock_guard lock(guidMutex());
    return guidValue();
}

void setPhoneGuid(std::string guid) {
    std::lock_guard lock(guidMutex());
    guidValue() = std::move(guid);
}

} // namespace engine
