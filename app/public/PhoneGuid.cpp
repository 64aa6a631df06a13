/*
 * Gives the process one device identifier: from the cache while the writable folder is unchanged,
 * else from the kept file, else freshly made and written there. A value that was read or made is
 * cached and handed to the engine before it is returned; a cache hit skips both steps.
 */
#include "app/public/PhoneGuid.h"

#include <sodium.h>

#include <cctype>
#include <random>

#include "engine/base/Log.h"
#include "engine/net/PhoneGuid.h"
#include "engine/platform/FileUtils.h"

namespace app {

namespace {
constexpr const char* kTag = "网路日志";

// Tests the shape only, not the version or variant bits; hex digits of either case pass.
bool isGuid(const std::string& text) {
    if (text.size() != 38 || text.front() != '{' || text.back() != '}')
        return false;
    for (size_t i = 1; i < 37; ++i) {
        const bool dash = i == 9 || i == 14 || i == 19 || i == 24;
        if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i])))
            return false;
    }
    return true;
}

std::string randomGuid() {
    unsigned char b[16];
    // sodium_init gives 1 when the library is already running, so only a negative result means
    // failure.
    if (sodium_init() >= 0) {
        randombytes_buf(b, sizeof b);
    } else { // the library could not start: the system's generator serves as well here
        std::random_device device;
        for (auto& byte : b)
            byte = static_cast<unsigned char>(device());
    }
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40); // version 4: random
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80); // RFC 4122 variant
    static const char* hex = "0123456789ABCDEF";
    std::string out = "{";
    for (int i = 0; i < 16; ++i) {
        // Dashes before bytes 4, 6, 8 and 10 give the groups of 8, 4, 4, 4 and 12 digits that
        // isGuid expects.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            out += '-';
        out += hex[b[i] >> 4];
        out += hex[b[i] & 15];
    }
    return out + "}";
}

// The value of the writable folder it was read from, so that a changed folder reads again.
struct Cached {
    std::string folder;
    std::string value;
};
Cached& cached() {
    static Cached c;
    return c;
}
} // namespace

std::string PHONE_GUID() {
    auto* files = engine::FileUtils::getInstance();
    const std::string folder = files->getWritablePath();
    Cached& c = cached();
    if (c.folder == folder && !c.value.empty())
        return c.value;

    const std::string path = folder + kPhoneGuidFile;
    std::string value = files->getDataFromFile(path).value_or("");
    // A trailing line break would make the text longer than 38 characters and cost the
    // installation its identifier.
    while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back())))
        value.pop_back();
    if (!isGuid(value)) {
        if (!value.empty())
            engine::logWarn(kTag, "device identifier file ", path, " is damaged; a new one is made");
        value = randomGuid();
        if (!files->writeFileAtomic(value, path))
            engine::logWarn(kTag, "cannot keep the device identifier in ", path, "; it holds for this run only");
    }
    // Cached even when the write failed; otherwise the next call would make a different
    // identifier.
    c = {folder, value};
    engine::setPhoneGuid(value);
    return value;
}

} // namespace app
