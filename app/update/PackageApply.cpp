/*
 * Merges a staged folder tree into a target folder by renames, and undoes its changes when a step
 * fails. applyUnpackedPackage first walks the staging tree and refuses clashes while the target is
 * still untouched, then creates the missing folders, moves the files through Apply::place and
 * renames the version file last. The Apply object records each change as it happens, and rollBack
 * works from those records alone.
 */
#include "app/update/PackageApply.h"

#include <filesystem>
#include <vector>

namespace app {

namespace fs = std::filesystem;

namespace {
// Holds the record of one run. The listed paths are relative, so one entry names the same file
// under staging, target and backup.
struct Apply {
    fs::path staging, target, backup;
    std::vector<fs::path> madeFolders, moved, parked;

    // The order matters: new files go first, which frees the paths the parked originals return to.
    // Folders go last and in reverse, because remove deletes only an empty folder: with "a" and
    // then "a/b" recorded, "a/b" goes before "a". Errors are ignored so that one failure does not
    // stop the rest.
    void rollBack() {
        std::error_code ignore;
        for (auto it = moved.rbegin(); it != moved.rend(); ++it)
            fs::remove(target / *it, ignore);
        for (const fs::path& rel : parked)
            fs::rename(backup / rel, target / rel, ignore);
        for (auto it = madeFolders.rbegin(); it != madeFolders.rend(); ++it)
            fs::remove(target / *it, ignore);
    }

    // Puts one staged file in place, parking the file it replaces.
    bool place(const fs::path& rel, std::string& why) {
        std::error_code ec;
        const fs::path dest = target / rel;
        if (fs::exists(dest, ec)) {
            fs::create_directories((backup / rel).parent_path(), ec);
            if (!ec)
                fs::rename(dest, backup / rel, ec);
            if (ec)
                return why = "cannot set aside " + rel.string() + ": " + ec.message(), false;
            // Recorded before the second rename: if that one fails, rollBack still returns the old
            // file, although rel never reached moved.
            parked.push_back(rel);
        }
        fs::rename(staging / rel, dest, ec);
        if (ec)
            return why = "cannot move " + rel.string() + " into place: " + ec.message(), false;
        moved.push_back(rel);
        return true;
    }
};
} // namespace

bool applyUnpackedPackage(const std::string& staging, const std::string& target, const std::string& versionFile,
                          const std::string& backup, std::string* error) {
    Apply a{fs::path(staging), fs::path(target), fs::path(backup), {}, {}, {}};
    std::string why;
    auto failed = [&](std::string reason) {
        a.rollBack();
        std::error_code ignore;
        fs::remove_all(a.backup, ignore);
        if (error)
            *error = std::move(reason);
        return false;
    };

    // This pass only collects and checks, so a refusal here finds nothing to undo in the target.
    std::vector<fs::path> files, folders;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(a.staging, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const fs::path rel = fs::relative(it->path(), a.staging);
        const bool folder = it->is_directory();
        if (rel == fs::path(versionFile))
            continue;
        const fs::path dest = a.target / rel;
        if (fs::exists(dest) && fs::is_directory(dest) != folder)
            return failed("\"" + rel.string() + "\" would replace a " + (folder ? "file" : "folder"));
        (folder ? folders : files).push_back(rel);
    }
    if (ec)
        return failed("cannot list the unpacked files: " + ec.message());
    if (!fs::is_regular_file(a.staging / versionFile))
        return failed("the package has no " + versionFile);
    if (fs::exists(a.target / versionFile) && fs::is_directory(a.target / versionFile))
        return failed(versionFile + " would replace a folder");

    fs::create_directories(a.target, ec);
    // The iterator lists a folder before its contents, so a parent exists by the time its child is
    // created. Folders already present are not recorded, and rollBack leaves them alone.
    for (const fs::path& rel : folders) {
        if (fs::exists(a.target / rel))
            continue;
        if (!fs::create_directory(a.target / rel, ec) || ec)
            return failed("cannot create " + rel.string());
        a.madeFolders.push_back(rel);
    }
    for (const fs::path& rel : files)
        if (!a.place(rel, why))
            return failed(why);
    // Last: one rename, which replaces the old version file whole or not at all.
    fs::rename(a.staging / versionFile, a.target / versionFile, ec);
    if (ec)
        return failed("cannot move " + versionFile + " into place: " + ec.message());
    fs::remove_all(a.backup, ec);
    return true;
}

} // namespace app
