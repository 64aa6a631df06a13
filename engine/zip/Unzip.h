#pragma once
// Unpacking of downloaded update packages (zip, on libzip).
//
// An archive is either applied whole or not at all: it is unpacked into a staging folder beside
// the target, and only when every entry came out intact are the files moved into the target,
// replacing files of the same path and leaving all others. Anything that could write outside the
// target (a "..", an absolute path, a drive letter, a link) refuses the whole archive.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

struct UnzipLimits {
    size_t maxEntries = 10000;
    uint64_t maxTotalBytes = 512ull << 20; // unpacked, all entries together
    // An entry bigger than ratioFloorBytes may be at most maxRatio times its packed size.
    uint64_t maxRatio = 200;
    uint64_t ratioFloorBytes = 1ull << 20;
};

struct UnzipResult {
    bool ok = false;
    size_t files = 0;  // files written (folders not counted)
    std::string error; // why nothing was applied
    explicit operator bool() const { return ok; }
};

// A relative path that stays inside the folder it is unpacked into: not empty, no "." or ".."
// part, no leading "/" or "\", no drive letter, no NUL or other control byte. "\" counts as a
// separator too, since archives made on Windows use it.
bool isSafeEntryName(std::string_view name);

UnzipResult unzipToFolder(const std::string& archivePath, const std::string& targetFolder,
                          const UnzipLimits& limits = {});

} // namespace engine
