/*
 * Finds, reads and writes files for the engine through one shared object. Folder strings are
 * stored with a closing slash, so a lookup is plain concatenation of folder and name. Reads by
 * name go through fullPathForFilename, while reads by path and the write, rename and remove calls
 * take the path exactly as given. Failures come back as false, an empty string or an empty
 * optional, and filesystem calls use the error_code overloads so that a failed one does not throw.
 */
#include "engine/platform/FileUtils.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "build_paths.h"
#include "engine/base/Log.h"

namespace fs = std::filesystem;

namespace engine {

namespace {
FileUtils* g_files = nullptr;
FileUtils::WriteHook g_writeHook = nullptr;

// An empty string stays empty, since adding a slash would turn it into the filesystem root.
std::string withSlash(std::string p) {
    if (!p.empty() && p.back() != '/')
        p.push_back('/');
    return p;
}
} // namespace

FileUtils* FileUtils::getInstance() {
    if (!g_files)
        g_files = new FileUtils();
    return g_files;
}

// Pointers from getInstance dangle after this. The next getInstance builds a fresh object with the
// default root and no search paths.
void FileUtils::destroyInstance() {
    delete g_files;
    g_files = nullptr;
}

FileUtils::FileUtils() {
#ifdef CLIENT_BUNDLE_DIR
    resourceRoot_ = withSlash(CLIENT_BUNDLE_DIR);
#else
    resourceRoot_ = "./";
#endif
}

// A variable that is set but empty counts as unset. With XDG_DATA_HOME=/data the result is
// "/data/sanguo/".
std::string FileUtils::defaultWritablePath() {
    // The user's data folder, as the desktop's conventions place it.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return withSlash(std::string(xdg) + "/sanguo");
    if (const char* home = std::getenv("HOME"); home && *home)
        return withSlash(std::string(home) + "/.local/share/sanguo");
    return withSlash((fs::temp_directory_path() / "sanguo").string());
}

// The path is returned whether or not the folder could be made, so a caller learns of a failure
// from its own write.
std::string FileUtils::getWritablePath() const {
    std::string p = writablePath_.empty() ? defaultWritablePath() : writablePath_;
    std::error_code ec;
    fs::create_directories(p, ec);
    return p;
}

// An empty path goes back to the default folder, which getWritablePath works out again on each
// call.
void FileUtils::setWritablePath(std::string path) {
    writablePath_ = path.empty() ? "" : withSlash(std::move(path));
}

void FileUtils::setResourceRoot(std::string path) {
    resourceRoot_ = withSlash(std::move(path));
}

bool FileUtils::isAbsolutePath(std::string_view path) {
    return !path.empty() && path[0] == '/';
}

// An empty search path resolves to the resource root itself.
std::string FileUtils::resolve(std::string_view searchPath) const {
    std::string p = withSlash(std::string(searchPath));
    return isAbsolutePath(p) ? p : resourceRoot_ + p;
}

// Entries are resolved now, so a later setResourceRoot does not move those already stored.
void FileUtils::setSearchPaths(std::vector<std::string> paths) {
    searchPaths_.clear();
    for (auto& p : paths)
        searchPaths_.push_back(resolve(p));
}

// Duplicates are compared after resolving, so "ui" and "ui/" are the same entry. A folder already
// listed keeps its place, even when front is asked for.
void FileUtils::addSearchPath(std::string path, bool front) {
    std::string p = resolve(path);
    for (auto& existing : searchPaths_)
        if (existing == p)
            return;
    if (front)
        searchPaths_.insert(searchPaths_.begin(), p);
    else
        searchPaths_.push_back(p);
}

std::string FileUtils::fullPathForFilename(std::string_view name) const {
    if (name.empty())
        return {};
    std::error_code ec;
    // An absolute name is never tried against the search paths, even when it does not exist.
    if (isAbsolutePath(name))
        return fs::is_regular_file(std::string(name), ec) ? std::string(name) : std::string();
    for (auto& dir : searchPaths_) {
        std::string p = dir + std::string(name);
        // Only regular files match, so a folder of the same name in an earlier search path does
        // not hide a file in a later one.
        if (fs::is_regular_file(p, ec))
            return p;
    }
    std::string p = resourceRoot_ + std::string(name);
    return fs::is_regular_file(p, ec) ? p : std::string();
}

bool FileUtils::isFileExist(std::string_view name) const {
    return !fullPathForFilename(name).empty();
}

// Looks at the resource root only, not at the search paths.
bool FileUtils::isDirectoryExist(std::string_view path) const {
    std::error_code ec;
    return fs::is_directory(isAbsolutePath(path) ? std::string(path) : resourceRoot_ + std::string(path), ec);
}

bool FileUtils::createDirectory(const std::string& path) const {
    std::error_code ec;
    fs::create_directories(path, ec);
    // Success rests on the folder being there afterwards, so one that already existed counts too.
    if (fs::is_directory(path, ec))
        return true;
    logWarn("files", "cannot create folder ", path, ": ", ec.message());
    return false;
}

// A folder that was not there to begin with counts as removed.
bool FileUtils::removeDirectory(const std::string& path) const {
    std::error_code ec;
    fs::remove_all(path, ec);
    if (ec)
        logWarn("files", "cannot remove folder ", path, ": ", ec.message());
    return !ec && !fs::exists(path, ec);
}

bool FileUtils::removeFile(const std::string& path) const {
    std::error_code ec;
    // Unlike removeDirectory, this gives false when there was nothing to remove.
    return fs::remove(path, ec) && !ec;
}

bool FileUtils::renameFile(const std::string& from, const std::string& to) const {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec)
        logWarn("files", "cannot rename ", from, " to ", to, ": ", ec.message());
    return !ec;
}

std::optional<std::string> FileUtils::getDataFromFile(std::string_view name) const {
    std::string path = fullPathForFilename(name);
    if (path.empty())
        return std::nullopt;
    return readWholeFile(path);
}

std::optional<std::string> FileUtils::readWholeFile(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return std::nullopt;
    std::string data;
    // One read of the size the file has now; a file that grows meanwhile is read to its end.
    if (std::fseek(f, 0, SEEK_END) == 0) {
        long size = std::ftell(f);
        // The size is only a hint for reserving memory. The loop below reads until the data ends,
        // so a file that cannot seek still works.
        if (size > 0)
            data.reserve(size_t(size));
        std::rewind(f);
    }
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        data.append(buf, n);
    // The error flag has to be read before fclose ends the stream's life. An empty file is a
    // success with an empty string.
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed)
        return std::nullopt;
    return data;
}

namespace {
bool endsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}
} // namespace

// Strips at most one extension, ours first: with ".json" as ours and ".plist" foreign, "hit.plist"
// gives "hit" and "hit.plist.json" gives "hit.plist".
std::string resourceKey(std::string_view name, std::string_view ourExtension,
                        std::initializer_list<std::string_view> foreignExtensions) {
    if (endsWith(name, ourExtension))
        return std::string(name.substr(0, name.size() - ourExtension.size()));
    for (auto ext : foreignExtensions)
        if (endsWith(name, ext))
            return std::string(name.substr(0, name.size() - ext.size()));
    return std::string(name);
}

std::string findResourceFile(std::string_view name, std::string_view ourExtension,
                             std::initializer_list<std::string_view> foreignExtensions) {
    if (name.empty())
        return {};
    FileUtils* files = FileUtils::getInstance();
    std::string key = resourceKey(name, ourExtension, foreignExtensions);
    std::string path = files->fullPathForFilename(key + std::string(ourExtension));
    // When the name already carries our extension, this lookup would only repeat the one above.
    if (path.empty() && key + std::string(ourExtension) != name)
        path = files->fullPathForFilename(name);
    for (auto ext : foreignExtensions)
        if (path.empty())
            path = files->fullPathForFilename(key + std::string(ext));
    return path;
}

bool FileUtils::writeStringToFile(std::string_view data, const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data.data(), std::streamsize(data.size()));
    // Closing flushes the buffer, so a write that fails late still shows in the stream state
    // tested below. A failed open shows there too.
    out.close();
    if (!out)
        logWarn("files", "cannot write ", path);
    return bool(out);
}

void FileUtils::setAtomicWriteHookForTests(WriteHook hook) {
    g_writeHook = hook;
}

bool FileUtils::writeFileAtomic(std::string_view data, const std::string& path) const {
    // The temporary file sits in the target's folder because rename cannot cross filesystems. The
    // name is fixed, so two writers of the same path would share it.
    std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        logWarn("files", "cannot write ", tmp, ": ", std::strerror(errno));
        return false;
    }
    size_t done = 0;
    bool ok = true;
    constexpr size_t kChunk = 4096;
    while (done < data.size()) {
        // A write may take fewer bytes than asked, so progress follows n. With full writes, 10000
        // bytes go out as 4096, 4096 and 1808.
        ssize_t n = ::write(fd, data.data() + done, std::min(kChunk, data.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        done += size_t(n);
        if (g_writeHook)
            g_writeHook(done, data.size());
    }
    // The data must reach the disk before the rename, or a crash could leave the new name on
    // incomplete content.
    ok = ok && ::fsync(fd) == 0;
    // close comes first in the expression so that the descriptor is released even when an earlier
    // step failed.
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
        logWarn("files", "cannot write ", tmp, ": ", std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        logWarn("files", "cannot replace ", path, ": ", std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    // Make the rename itself durable.
    std::string dir = fs::path(path).parent_path().string();
    if (int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

} // namespace engine
