/*
 * Unpacks a zip archive into a folder so that a refused or damaged archive leaves the target's
 * files as they were. unzipToFolder() opens the archive, listEntries() judges the whole directory
 * against the limits before anything is written, and extract() writes each entry into a staging
 * folder beside the target. Only when all entries are out does the result move in: by one rename
 * when the target does not exist, otherwise through mergeInto(), which undoes its steps on
 * failure. The helpers report failure as a non-empty text, which fail() logs and turns into the
 * result.
 */
#include "engine/zip/Unzip.h"

#include <sys/stat.h>
#include <zip.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <set>
#include <vector>

#include "engine/base/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
constexpr const char* kTag = "unzip";

struct ZipCloser {
    // Discarding suits an archive opened read-only: there are no changes to write back, so no
    // error to handle.
    void operator()(zip_t* z) const { zip_discard(z); }
};
using ZipPtr = std::unique_ptr<zip_t, ZipCloser>;

struct Entry {
    zip_uint64_t index;
    std::string name;
    bool folder;
    // Declared unpacked size; extract() holds the entry to exactly this many bytes.
    zip_uint64_t size;
};

UnzipResult fail(const std::string& archive, std::string why) {
    logError(kTag, archive, ": ", why, "; nothing applied");
    UnzipResult r;
    r.error = std::move(why);
    return r;
}

// A fresh name beside `near`, for the staging and backup folders.
fs::path siblingFolder(const fs::path& near, const char* kind) {
    // A sibling normally shares the target's filesystem, which the later renames depend on. For a
    // target data/res the name is data/.res.staging- followed by two random numbers.
    std::random_device rd;
    return near.parent_path() /
           ("." + near.filename().string() + "." + kind + "-" + std::to_string(rd()) + std::to_string(rd()));
}

// Reads the directory and refuses the archive before any byte is unpacked.
std::string listEntries(zip_t* zip, const UnzipLimits& limits, std::vector<Entry>& out) {
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    if (count < 0)
        return "cannot read the entry list";
    if (static_cast<uint64_t>(count) > limits.maxEntries)
        return std::to_string(count) + " entries, over the limit of " + std::to_string(limits.maxEntries);
    uint64_t total = 0;
    std::set<std::string> seen;
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(zip, i, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
            return "cannot read entry " + std::to_string(i);
        const std::string name = st.name;
        if (!isSafeEntryName(name))
            return "entry \"" + name + "\" would leave the folder";
        zip_uint8_t opsys = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(zip, i, 0, &opsys, &attributes) == 0 && opsys == ZIP_OPSYS_UNIX) {
            // Unix archives keep the file mode in the upper 16 bits of the attributes. A type of 0
            // means none was recorded, and such an entry passes.
            const mode_t type = (attributes >> 16) & S_IFMT;
            if (type != 0 && type != S_IFREG && type != S_IFDIR)
                return "entry \"" + name + "\" is a link or special file";
        }
        if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
            return "entry \"" + name + "\" is encrypted";
        const bool folder = name.back() == '/';
        // Without the slash, "a/" and "a" give the same key, so a file and a folder of one name
        // also count as a duplicate.
        const std::string key = folder ? name.substr(0, name.size() - 1) : name;
        if (!seen.insert(key).second)
            return "entry \"" + name + "\" appears twice";
        // A size the directory leaves out counts as 0, and extract() then fails the entry at its
        // first byte.
        const zip_uint64_t size = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
        const zip_uint64_t packed = (st.valid & ZIP_STAT_COMP_SIZE) ? st.comp_size : 0;
        // Entries up to the floor size are exempt from the ratio. The division drops the
        // remainder, and a packed size of 0 is taken as 1 to avoid dividing by zero: 1,000,000
        // bytes packed into 9,000 give a ratio of 111.
        if (size > limits.ratioFloorBytes && size / std::max<zip_uint64_t>(packed, 1) > limits.maxRatio)
            return "entry \"" + name + "\" expands " + std::to_string(size / std::max<zip_uint64_t>(packed, 1)) +
                   " times, over the limit of " + std::to_string(limits.maxRatio);
        total += size;
        if (total > limits.maxTotalBytes)
            return "unpacked size over the limit of " + std::to_string(limits.maxTotalBytes) + " bytes";
        out.push_back({i, name, folder, size});
    }
    return {};
}

// Writes one entry under `root`, never more bytes than the directory declared for it.
std::string extract(zip_t* zip, const Entry& e, const fs::path& root) {
    const fs::path path = root / fs::path(e.name);
    std::error_code ec;
    if (e.folder) {
        fs::create_directories(path, ec);
        return ec ? "cannot create folder " + e.name + ": " + ec.message() : std::string();
    }
    // An archive may list a file without listing its folder, or list the folder later, so the
    // parent is made here.
    fs::create_directories(path.parent_path(), ec);
    if (ec)
        return "cannot create folder for " + e.name + ": " + ec.message();
    zip_file_t* in = zip_fopen_index(zip, e.index, 0);
    if (!in)
        return "cannot open entry " + e.name + ": " + zip_strerror(zip);
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) {
        zip_fclose(in);
        return "cannot write " + path.string();
    }
    std::string error;
    std::vector<char> buffer(64 * 1024);
    zip_uint64_t written = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(in, buffer.data(), buffer.size());
        if (n < 0) {
            error = "entry " + e.name + " is damaged: " + zip_file_strerror(in);
            break;
        }
        if (n == 0)
            break;
        written += static_cast<zip_uint64_t>(n);
        // Tested before the write, so the sizes that listEntries() added up also bound what
        // reaches the disk.
        if (written > e.size) {
            error = "entry " + e.name + " is longer than its declared size";
            break;
        }
        if (std::fwrite(buffer.data(), 1, static_cast<size_t>(n), out) != static_cast<size_t>(n)) {
            error = "cannot write " + path.string();
            break;
        }
    }
    // Closing flushes the last buffered bytes, so a full disk may show only here. The close stands
    // first in both conditions so that the handle is released even after an earlier error, whose
    // text is kept.
    if (std::fclose(out) != 0 && error.empty())
        error = "cannot write " + path.string();
    if (zip_fclose(in) != 0 && error.empty())
        error = "entry " + e.name + " fails its checksum";
    if (error.empty() && written != e.size)
        error = "entry " + e.name + " is shorter than its declared size";
    return error;
}

// Moves the staged tree into an existing target. Replaced files are parked in a backup folder
// first, so that a failure half-way puts everything back.
std::string mergeInto(const fs::path& staging, const fs::path& target) {
    std::vector<fs::path> files, folders;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(staging, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const fs::path rel = fs::relative(it->path(), staging);
        const bool isFolder = it->is_directory();
        const fs::path dest = target / rel;
        // The listing ends before the target is touched, so a clash of file and folder returns
        // with nothing to undo.
        if (fs::exists(dest) && fs::is_directory(dest) != isFolder)
            return "\"" + rel.string() + "\" would replace a " + (isFolder ? "file" : "folder") + " of the target";
        (isFolder ? folders : files).push_back(rel);
    }
    if (ec)
        return "cannot list the staged files: " + ec.message();

    const fs::path backup = siblingFolder(target, "backup");
    std::vector<fs::path> madeFolders, moved, parked;
    // The order matters: new files go first to free the paths of the parked ones, and the created
    // folders go after that, last made first, when nothing of this merge is left in them. Errors
    // are ignored so that one failed step does not stop the rest.
    auto rollBack = [&] {
        std::error_code ignore;
        for (auto it = moved.rbegin(); it != moved.rend(); ++it)
            fs::remove(target / *it, ignore);
        for (auto& rel : parked)
            fs::rename(backup / rel, target / rel, ignore);
        for (auto it = madeFolders.rbegin(); it != madeFolders.rend(); ++it)
            fs::remove(target / *it, ignore);
        fs::remove_all(backup, ignore);
    };
    // The recursive listing gives a folder before its contents, so "a" comes before "a/b" and
    // create_directory(), which makes a single level, finds the parent in place.
    for (const auto& rel : folders) {
        if (fs::exists(target / rel))
            continue;
        if (!fs::create_directory(target / rel, ec) || ec) {
            rollBack();
            return "cannot create " + (target / rel).string();
        }
        madeFolders.push_back(rel);
    }
    for (const auto& rel : files) {
        const fs::path dest = target / rel;
        if (fs::exists(dest)) {
            fs::create_directories((backup / rel).parent_path(), ec);
            if (!ec)
                fs::rename(dest, backup / rel, ec);
            if (ec) {
                rollBack();
                return "cannot set aside " + dest.string() + ": " + ec.message();
            }
            // Recorded before the new file moves in, so that a failure of the next rename still
            // brings the old file back.
            parked.push_back(rel);
        }
        fs::rename(staging / rel, dest, ec);
        if (ec) {
            rollBack();
            return "cannot move " + rel.string() + " into place: " + ec.message();
        }
        moved.push_back(rel);
    }
    // The new files are in place by now, so a backup that cannot be deleted does not count as a
    // failure.
    fs::remove_all(backup, ec);
    return {};
}
} // namespace

bool isSafeEntryName(std::string_view name) {
    if (name.empty() || name.size() > 4096)
        return false;
    if (name.front() == '/' || name.front() == '\\')
        return false;
    const bool driveLetter = name.size() >= 2 && name[1] == ':' &&
                             ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
    if (driveLetter)
        return false; // "C:\x" and "C:x" alike
    std::string_view path = name;
    if (path.back() == '/')
        path.remove_suffix(1); // a folder entry
    if (path.empty())
        return false;
    // Splits at both kinds of slash, so "a\..\b" is refused just as "a/../b" is, and "a//b" fails
    // on its empty middle part. "a/b/" has lost its last slash above and passes as "a" and "b".
    for (size_t start = 0;;) {
        const size_t sep = path.find_first_of("/\\", start);
        const std::string_view part = path.substr(start, sep == std::string_view::npos ? sep : sep - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        for (char c : part)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
                return false;
        if (sep == std::string_view::npos)
            return true;
        start = sep + 1;
    }
}

UnzipResult unzipToFolder(const std::string& archivePath, const std::string& targetFolder, const UnzipLimits& limits) {
    int code = 0;
    // The consistency flag makes libzip compare its records more strictly and refuse the archive
    // here if they disagree.
    ZipPtr zip(zip_open(archivePath.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
    if (!zip) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        std::string why = std::string("not a readable archive: ") + zip_error_strerror(&error);
        zip_error_fini(&error);
        return fail(archivePath, why);
    }
    std::vector<Entry> entries;
    if (std::string why = listEntries(zip.get(), limits, entries); !why.empty())
        return fail(archivePath, why);

    const fs::path target = fs::absolute(fs::path(targetFolder)).lexically_normal();
    // With a trailing slash, as in "/data/res/", the path has no file name and its parent is
    // "/data/res". Without this step the staging folder would land inside the target instead of
    // beside it.
    const fs::path base = target.has_filename() ? target : target.parent_path();
    std::error_code ec;
    // The error is not looked at here, because creating the staging folder below fails too if the
    // parent is missing.
    fs::create_directories(base.parent_path(), ec);
    const fs::path staging = siblingFolder(base, "staging");
    fs::create_directories(staging, ec);
    if (ec)
        return fail(archivePath, "cannot create the staging folder: " + ec.message());

    UnzipResult result;
    for (const auto& e : entries) {
        if (std::string why = extract(zip.get(), e, staging); !why.empty()) {
            fs::remove_all(staging, ec);
            return fail(archivePath, why);
        }
        result.files += e.folder ? 0 : 1;
    }
    std::string why;
    // With no target there is nothing to merge, and a single rename brings in the whole tree at
    // once.
    if (!fs::exists(base)) {
        fs::rename(staging, base, ec);
        if (ec)
            why = "cannot move the staging folder into place: " + ec.message();
    } else {
        why = mergeInto(staging, base);
    }
    // After the rename there is nothing left to remove; after a merge this clears the folders
    // whose files were moved out, and after a failure whatever remains.
    fs::remove_all(staging, ec);
    if (!why.empty())
        return fail(archivePath, why);
    logInfo(kTag, archivePath, ": ", result.files, " files unpacked into ", base.string());
    result.ok = true;
    return result;
}

} // namespace engine
