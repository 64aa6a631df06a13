// Checks the entry-name rule against an independent statement of it: a name that passes must,
// joined to a folder and normalised, still lie inside that folder and not be absolute.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/zip/Unzip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view name(reinterpret_cast<const char*>(data), size);
    if (!engine::isSafeEntryName(name))
        return 0;
    if (name.find('\0') != std::string_view::npos)
        __builtin_trap();
    std::string unixName(name);
    for (char& c : unixName)
        if (c == '\\')
            c = '/';
    const std::filesystem::path root = "/sandbox/root";
    const std::filesystem::path joined = (root / unixName).lexically_normal();
    if (std::filesystem::path(unixName).is_absolute())
        __builtin_trap();
    const auto rel = joined.lexically_relative(root);
    if (rel.empty() || *rel.begin() == "..")
        __builtin_trap();
    return 0;
}
