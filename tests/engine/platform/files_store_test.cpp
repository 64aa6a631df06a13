/*
 * Covers file lookup, file writing and the key-value store, all inside the fixture's temporary
 * folder. Names are tried against the search paths and then the resource root. The store keeps its
 * values in one file in the writable folder, written on flush. Destroying the store's instance and
 * getting it again stands for a restart, because the new instance has to load that file.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"
#include "support/EngineFixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
class FilesTest : public testsupport::EngineTest {
protected:
    FileUtils* files() { return FileUtils::getInstance(); }
    void put(const std::string& path, const std::string& text) {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
};
} // namespace

TEST_F(FilesTest, SearchPathsAreTriedInOrder) {
    std::string root = tmp.path() + "/bundle/";
    files()->setResourceRoot(root);
    put(root + "res/a.txt", "shipped a");
    put(root + "res/b.txt", "shipped b");
    put(tmp.path() + "/upd/a.txt", "updated a");
    // Both a.txt files can be found, and upd wins because it comes before res/; src/ holds neither
    // name and is passed over. The paths src/ and res/ are relative to the resource root, while
    // upd is absolute and works without a final slash.
    files()->setSearchPaths({"src/"});
    files()->addSearchPath(tmp.path() + "/upd");
    files()->addSearchPath("res/");
    EXPECT_EQ(files()->getStringFromFile("a.txt"), "updated a");
    EXPECT_EQ(files()->getStringFromFile("b.txt"), "shipped b");
    // Put in front: found first.
    put(tmp.path() + "/front/b.txt", "front b");
    files()->addSearchPath(tmp.path() + "/front/", true);
    EXPECT_EQ(files()->getStringFromFile("b.txt"), "front b");
    EXPECT_EQ(files()->getSearchPaths().front(), tmp.path() + "/front/");
    // Relative to the resource root when no search path has it; nothing at all otherwise.
    EXPECT_EQ(files()->fullPathForFilename("res/a.txt"), root + "res/a.txt");
    EXPECT_EQ(files()->fullPathForFilename("missing.txt"), "");
    EXPECT_FALSE(files()->getDataFromFile("missing.txt").has_value());
}

TEST_F(FilesTest, FoldersAndAtomicWrites) {
    std::string deep = tmp.path() + "/x/y/z";
    ASSERT_TRUE(files()->createDirectory(deep));
    std::string target = deep + "/data.bin";
    // The explicit length keeps the zero byte, where a plain C string would end, and all four
    // bytes have to come back unchanged.
    std::string bytes("a\0b\xff", 4);
    ASSERT_TRUE(files()->writeFileAtomic(bytes, target));
    EXPECT_EQ(files()->getDataFromFile(target).value(), bytes);
    EXPECT_FALSE(fs::exists(target + ".tmp"));
    EXPECT_TRUE(files()->removeDirectory(tmp.path() + "/x"));
    EXPECT_FALSE(files()->isDirectoryExist(tmp.path() + "/x"));
    // Into a folder that does not exist: reported, nothing left behind.
    EXPECT_FALSE(files()->writeFileAtomic("x", tmp.path() + "/nope/file"));
}

TEST_F(FilesTest, WritableFolderComesFromTheSetting) {
    EXPECT_EQ(files()->getWritablePath(), tmp.path() + "/writable/");
    EXPECT_TRUE(fs::is_directory(tmp.path() + "/writable"));
}

TEST_F(FilesTest, StoreKeepsTypedValuesAcrossARestart) {
    auto* store = UserDefault::getInstance();
    store->setStringForKey("gamesavedata", "{name=\"关羽\"}");
    // This is -(2^53 + 1), which a double cannot hold: it would come back ending in 992. Integers
    // must therefore not pass through a double on the way to the file or back.
    store->setIntegerForKey("big", -9'007'199'254'740'993LL);
    store->setBoolForKey("music", true);
    store->setDoubleForKey("volume", 0.25);
    ASSERT_TRUE(store->flush());
    UserDefault::destroyInstance();

    store = UserDefault::getInstance();
    EXPECT_EQ(store->getStringForKey("gamesavedata"), "{name=\"关羽\"}");
    EXPECT_EQ(store->getIntegerForKey("big"), -9'007'199'254'740'993LL);
    EXPECT_TRUE(store->getBoolForKey("music"));
    EXPECT_DOUBLE_EQ(store->getDoubleForKey("volume"), 0.25);
    // Missing or of another type: the fallback.
    EXPECT_EQ(store->getStringForKey("big", "dflt"), "dflt");
    EXPECT_EQ(store->getIntegerForKey("absent", 42), 42);
}

TEST_F(FilesTest, DamagedStoreStartsEmptyAndIsKeptAside) {
    std::string path = files()->getWritablePath() + UserDefault::kFileName;
    // The damaged file has to be in place before getInstance loads the store.
    put(path, "{\"gamesavedata\": \"trunc");
    LogCapture capture(LogLevel::Error);
    auto* store = UserDefault::getInstance();
    EXPECT_FALSE(store->hasKey("gamesavedata"));
    EXPECT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.count(".corrupt"), 1u);
    EXPECT_EQ(files()->getStringFromFile(path + ".corrupt"), "{\"gamesavedata\": \"trunc");
    // It still works, and the next write replaces the damaged file.
    store->setStringForKey("k", "v");
    ASSERT_TRUE(store->flush());
    UserDefault::destroyInstance();
    EXPECT_EQ(UserDefault::getInstance()->getStringForKey("k"), "v");
}

namespace {
// Doubling written avoids the rounding of total / 2. _exit ends the process without destructors or
// exit handlers, so nothing tidies up after the unfinished write.
void dieHalfway(size_t written, size_t total) {
    if (written * 2 >= total)
        ::_exit(7); // the process dies in the middle of the write
}
} // namespace

TEST_F(FilesTest, StoreSurvivesACrashInTheMiddleOfAWrite) {
    auto* store = UserDefault::getInstance();
    store->setStringForKey("gamesavedata", "old");
    ASSERT_TRUE(store->flush());

    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Set after the fork, in the child's own copy of memory, so writes in the parent are not
        // cut short.
        FileUtils::setAtomicWriteHookForTests(&dieHalfway);
        store->setStringForKey("gamesavedata", std::string(64 * 1024, 'n'));
        store->flush();
        ::_exit(0); // not reached
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    // Code 7 comes only from the hook, so it proves that the write was interrupted. Had the hook
    // not fired, the child would have ended with 0 and the test would fail here instead of passing
    // without a crash.
    ASSERT_EQ(WEXITSTATUS(status), 7);

    UserDefault::destroyInstance(); // nothing unflushed here: the value in memory was flushed
    // Loading must be silent down to warnings: the half-written data may neither replace the old
    // file nor make it look damaged.
    LogCapture capture(LogLevel::Warn);
    EXPECT_EQ(UserDefault::getInstance()->getStringForKey("gamesavedata"), "old");
    EXPECT_EQ(capture.lines().size(), 0u);
}
