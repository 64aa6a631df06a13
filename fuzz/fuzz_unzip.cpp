// Whole update packages: the input is written as an archive and unpacked into a target folder
// that already holds a file. Whatever the archive holds, nothing appears outside the target
// folder, and an archive that is refused leaves the target exactly as it was.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "engine/zip/Unzip.h"
#include "fuzz/FuzzSupport.h"

namespace fs = std::filesystem;

namespace {

// Every path under `folder` (relative) with a file's bytes, or "<dir>" / "<other>".
std::map<std::string, std::string> snapshot(const fs::path& folder) {
    std::map<std::string, std::string> out;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const std::string rel = fs::relative(it->path(), folder).string();
        if (it->is_symlink())
            out[rel] = "<link>";
        else if (it->is_directory())
            out[rel] = "<dir>";
        else if (it->is_regular_file()) {
            std::ifstream f(it->path(), std::ios::binary);
            out[rel] = std::string(std::istreambuf_iterator<char>(f), {});
        } else
            out[rel] = "<other>";
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::quiet();
    const fs::path sandbox = fuzzsupport::scratchFolder() / "sandbox";
    const fs::path target = sandbox / "target";
    const fs::path archive = fuzzsupport::scratchFolder() / "package.zip";
    std::error_code ec;
    fs::remove_all(sandbox, ec);
    fs::create_directories(target / "res");
    {
        std::ofstream(target / "res" / "kept.txt", std::ios::binary) << "kept";
        std::ofstream f(archive, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    const auto before = snapshot(target);

    engine::UnzipLimits limits;
    limits.maxTotalBytes = 4u << 20; // a fuzz run stays small
    const engine::UnzipResult result = engine::unzipToFolder(archive.string(), target.string(), limits);

    // The sandbox holds the target folder and nothing else: no staging left behind, nothing
    // written beside the target.
    for (const auto& entry : fs::directory_iterator(sandbox))
        if (entry.path() != target)
            __builtin_trap();
    const auto after = snapshot(target);
    for (const auto& [path, what] : after)
        if (what == "<link>" || what == "<other>")
            __builtin_trap();
    if (!result) {
        if (after != before || result.error.empty())
            __builtin_trap(); // refused, yet the target changed (or no reason given)
    } else {
        // Applied whole: every file kept unless an entry of the same path replaced it.
        if (!after.count("res/kept.txt") || after.at("res/kept.txt") == "<dir>")
            __builtin_trap();
    }
    return 0;
}
