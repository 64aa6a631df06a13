#include "engine/net/PhoneGuid.h"

#include <sodium.h>

#include <fstream>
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

std::string formatGuid(const unsigned char (&b)[16]) {
    static const char* hex = "0123456789ABCDEF";
    std::string out = "{";
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            out += '-';
        out += hex[b[i] >> 4];
        out += hex[b[i] & 15];
    }
    return out + "}";
}

std::string makeGuid() {
    unsigned char bytes[16];
    std::string machineId;
    std::ifstream in("/etc/machine-id");
    std::getline(in, machineId);
    if (sodium_init() < 0 || machineId.empty()) { // no id (or no library): a random one for the process
        randombytes_buf(bytes, sizeof bytes);
    } else {
        static const unsigned char key[] = "threekingdoms-phone-guid";
        crypto_generichash(bytes, sizeof bytes, reinterpret_cast<const unsigned char*>(machineId.data()),
                           machineId.size(), key, sizeof key - 1);
    }
    return formatGuid(bytes);
}
} // namespace

std::string PHONE_GUID() {
    std::lock_guard lock(guidMutex());
    if (guidValue().empty())
        guidValue() = makeGuid();
    return guidValue();
}

void setPhoneGuid(std::string guid) {
    std::lock_guard lock(guidMutex());
    guidValue() = std::move(guid);
}

} // namespace engine
