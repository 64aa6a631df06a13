#pragma once
// Files: the writable folder, ordered search paths, and whole-file reads and writes.
//
// Relative search paths are taken from the resource root (the folder that ships beside the
// binary, `bundle/` in the source tree); absolute ones are used as they are. A relative file
// name is looked up in every search path in order, then in the resource root itself.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils* getInstance();
    static void destroyInstance();

    // ---- folders
    // Always ends with '/'. Created on first use.
    std::string getWritablePath() const;
    void setWritablePath(std::string path);
    static std::string defaultWritablePath();
    std::string getResourceRoot() const { return resourceRoot_; }
    void setResourceRoot(std::string path);

    // ---- search paths
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
    void setSearchPaths(std::vector<std::string> paths);
    void addSearchPath(std::string path, bool front = false);
    // The first existing file for `name` along the search paths; an absolute name that
    // exists is returned as it is; empty when nothing is found.
    std::string fullPathForFilename(std::string_view name) const;
    bool isFileExist(std::string_view name) const;
    bool isDirectoryExist(std::string_view path) const;
    static bool isAbsolutePath(std::string_view path);

    // ---- folders and files
    bool createDirectory(const std::string& path) const; // with every missing parent
    bool removeDirectory(const std::string& path) const; // and everything inside
    bool removeFile(const std::string& path) const;
    bool renameFile(const std::string& from, const std::string& to) const;
    // Whole reads through the search paths; empty optional when missing or unreadable.
    std::optional<std::string> getDataFromFile(std::string_view name) const;
    // The whole of the file at `path` (no search), or nothing when it cannot be opened or read.
    // Touches no state, so loader threads use it too.
    static std::optional<std::string> readWholeFile(const std::string& path);
    std::string getStringFromFile(std::string_view name) const { return getDataFromFile(name).value_or(""); }
    bool writeStringToFile(std::string_view data, const std::string& path) const;
    // A write that survives a crash: a temporary file beside the target, flushed to disk,
    // then renamed over it. Either the old or the new content is there afterwards.
    bool writeFileAtomic(std::string_view data, const std::string& path) const;

    // The engine's popup for missing files; there is none on the desktop.
    void setPopupNotify(bool on) { popupNotify_ = on; }
    bool isPopupNotify() const { return popupNotify_; }

    // Test hook: called after each chunk written to the temporary file of an atomic write.
    using WriteHook = void (*)(size_t writtenSoFar, size_t total);
    static void setAtomicWriteHookForTests(WriteHook hook);

private:
    FileUtils();
    std::string resolve(std::string_view searchPath) const;

    std::string writablePath_;
    std::string resourceRoot_;
    std::vector<std::string> searchPaths_;
    bool popupNotify_ = true;
};

// Finds a resource file of ours. Names come from the game with the editor's extensions
// (".ExportJson", ".plist") or with none; our files carry `ourExtension` (".json"). Tries the
// base name with our extension first, then the name as given, then the base name with each
// foreign extension. Empty when none exists.
std::string findResourceFile(std::string_view name, std::string_view ourExtension,
                             std::initializer_list<std::string_view> foreignExtensions);
// The name without our extension or one of the foreign ones: the key a file is known by.
std::string resourceKey(std::string_view name, std::string_view ourExtension,
                        std::initializer_list<std::string_view> foreignExtensions);

} // namespace engine
