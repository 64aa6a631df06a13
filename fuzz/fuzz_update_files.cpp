// The update server's files: every reader over the same text, then the version look-ups over
// what read. The first input line is also split at its first space into two version names.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/update/UpdateFiles.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::quiet();
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const std::string_view line = text.substr(0, text.find('\n'));
    const size_t space = line.find(' ');
    if (space != std::string_view::npos) {
        const std::string_view a = line.substr(0, space), b = line.substr(space + 1);
        const int ab = app::compareVersionNames(a, b), ba = app::compareVersionNames(b, a);
        if ((ab < 0) != (ba > 0) || (ab == 0) != (ba == 0) || app::compareVersionNames(a, a) != 0)
            __builtin_trap(); // not an order
    }

    (void)app::readServerInfoFile(text, "gameUpdateInfo.script");
    if (auto info = app::readVersionInfo(text, "versionInfo.script")) {
        for (const app::VersionStep& step : info->steps) {
            (void)info->nextStep(step.from);
            (void)info->remainingBytes(step.from);
        }
        (void)info->remainingBytes(info->version);
    }
    if (auto list = app::readUpdateList(text, "updatelist.script"))
        (void)app::packageFileName(list->version);
    if (auto version = app::readResourceVersion(text, "version.script")) {
        const auto back = app::readResourceVersion(app::writeResourceVersion(*version), "written");
        if (!back || *back != *version)
            __builtin_trap(); // the written version file does not read back
    }
    return 0;
}
