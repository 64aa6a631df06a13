// Unpacking update packages: a good archive merges into the target, and every bad one leaves the
// target exactly as it was. Archives are built here with libzip, so each case shows its fault.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "engine/base/Log.h"
#include "engine/zip/Unzip.h"

namespace fs = std::filesystem;
using engine::UnzipLimits;

namespace {

// One member to put in a test archive. For a Link, `content` is the path the link points to,
// because a zip stores a symbolic link as a member whose data is that path.
struct ZipEntry {
    std::string name;
    std::string content;
    enum Kind { File, Folder, Link } kind = File;
};

// The ASSERT macros need a void function and end this helper, not the test that calls it.
// ZIP_TRUNCATE drops what the path held, so a loop can build one case after another at the same
// path.
void makeZip(const fs::path& path, const std::vector<ZipEntry>& entries) {
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(z, nullptr);
    for (const auto& e : entries) {
        zip_int64_t index;
        if (e.kind == ZipEntry::Folder) {
            index = zip_dir_add(z, e.name.c_str(), ZIP_FL_ENC_UTF_8);
        } else {
            // The last argument 0 leaves the buffer with the caller. libzip reads it when the
            // archive is written, so `entries` has to stay alive and unchanged until zip_close
            // returns.
            zip_source_t* src = zip_source_buffer(z, e.content.data(), e.content.size(), 0);
            index = zip_file_add(z, e.name.c_str(), src, ZIP_FL_ENC_UTF_8);
        }
        ASSERT_GE(index, 0) << e.name << ": " << zip_strerror(z);
        // Unix keeps the file mode in the upper 16 bits of the external attributes: S_IFLNK | 0777
        // is 0xA1FF, stored as 0xA1FF0000. Without it the member would be a plain file holding
        // "/etc".
        if (e.kind == ZipEntry::Link)
            zip_file_set_external_attributes(z, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                             static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
    }
    ASSERT_EQ(zip_close(z), 0);
}

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Every file below `root` with its content, for before/after comparisons.
std::map<std::string, std::string> snapshot(const fs::path& root) {
    std::map<std::string, std::string> out;
    // recursive_directory_iterator throws on a missing path, so a missing root gives an empty map
    // instead.
    if (!fs::exists(root))
        return out;
    // Folders get an entry too, so an empty folder left behind shows up in a comparison. The map
    // sorts by relative path, which makes the order of the directory walk irrelevant.
    for (auto& e : fs::recursive_directory_iterator(root))
        out[fs::relative(e.path(), root).string()] = e.is_directory() ? "<dir>" : readAll(e.path());
    return out;
}

class Unzip : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep test processes running at the same time out of
        // each other's folders.
        dir = fs::temp_directory_path() / ("unzip-test-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        // The target lies two levels below `dir`, so that "../evil.txt" would land in `work` and
        // "../../evil.txt" in `dir`. Both are places expectUntouched looks at, and TearDown
        // removes them.
        target = dir / "work" / "update";
        fs::create_directories(target / "a");
        std::ofstream(target / "keep.txt") << "kept";
        std::ofstream(target / "a" / "old.txt") << "old";
    }
    void TearDown() override { fs::remove_all(dir); }

    // The target and its parent hold nothing but what they held before.
    void expectUntouched(const std::map<std::string, std::string>& before, const std::string& label) {
        EXPECT_EQ(snapshot(target), before) << label;
        // `work` holds just `update`, so the count is 1. A staging folder left beside the target
        // would make it 2.
        EXPECT_EQ(std::distance(fs::directory_iterator(target.parent_path()), fs::directory_iterator()), 1)
            << label << ": staging left behind";
        EXPECT_FALSE(fs::exists(dir / "evil.txt")) << label;
        EXPECT_FALSE(fs::exists(dir / "work" / "evil.txt")) << label;
    }

    fs::path dir, target;
};

} // namespace

TEST_F(Unzip, AGoodArchiveMergesIntoTheTarget) {
    const fs::path archive = dir / "good.zip";
    makeZip(archive, {{"a/old.txt", "new"},
                      {"a/b/new.txt", std::string(300000, 'x')},
                      {"empty/", "", ZipEntry::Folder},
                      {"资源/三国.txt", "刘备"}});
    const auto result = engine::unzipToFolder(archive.string(), target.string());
    ASSERT_TRUE(result) << result.error;
    // The archive has four entries, but the count covers files, so the folder "empty/" is not in
    // it.
    EXPECT_EQ(result.files, 3u);
    // keep.txt is not in the archive: it survives because unpacking merges into the target rather
    // than replacing it.
    EXPECT_EQ(readAll(target / "keep.txt"), "kept");
    EXPECT_EQ(readAll(target / "a" / "old.txt"), "new");
    EXPECT_EQ(readAll(target / "a" / "b" / "new.txt"), std::string(300000, 'x'));
    EXPECT_EQ(readAll(target / "资源" / "三国.txt"), "刘备");
    EXPECT_TRUE(fs::is_directory(target / "empty"));
    EXPECT_EQ(std::distance(fs::directory_iterator(target.parent_path()), fs::directory_iterator()), 1);

    // Into a folder that does not exist yet.
    const auto fresh = engine::unzipToFolder(archive.string(), (dir / "fresh").string());
    ASSERT_TRUE(fresh) << fresh.error;
    EXPECT_EQ(readAll(dir / "fresh" / "a" / "old.txt"), "new");
}

TEST_F(Unzip, EntriesThatLeaveTheFolderRefuseTheWholeArchive) {
    // The names cover parent steps, absolute paths, drive letters and backslash forms.
    // "a/../../evil.txt" goes into `a`, then up twice, and so ends beside the target. The last
    // entry has a harmless name and has to be refused for its kind.
    const std::vector<ZipEntry> evil = {
        {"../evil.txt", "x"},    {"a/../../evil.txt", "x"},
        {"../../evil.txt", "x"}, {"/tmp/evil.txt", "x"},
        {"C:/evil.txt", "x"},    {"c:evil.txt", "x"},
        {"..\\evil.txt", "x"},   {"a\\..\\..\\evil.txt", "x"},
        {"\\evil.txt", "x"},     {"link", "/etc", ZipEntry::Link},
    };
    const auto before = snapshot(target);
    for (const auto& bad : evil) {
        const fs::path archive = dir / "evil.zip";
        // A good entry first: it must not be applied either.
        makeZip(archive, {{"keep.txt", "replaced"}, bad});
        // A new capture for each archive keeps the count of "nothing applied" at one per refusal,
        // not a running total.
        engine::LogCapture capture(engine::LogLevel::Error);
        const auto result = engine::unzipToFolder(archive.string(), target.string());
        EXPECT_FALSE(result) << bad.name;
        const bool why = result.error.find("would leave the folder") != std::string::npos ||
                         result.error.find("link") != std::string::npos;
        EXPECT_TRUE(why) << bad.name << ": " << result.error;
        EXPECT_EQ(capture.count("nothing applied"), 1u) << bad.name;
        expectUntouched(before, bad.name);
    }
}

TEST_F(Unzip, LimitsRefuseBombsAndHugeArchives) {
    struct Case {
        const char* name;
        std::vector<ZipEntry> entries;
        UnzipLimits limits;
        const char* reason;
    };
    std::vector<ZipEntry> many;
    for (int i = 0; i < 6; ++i)
        many.push_back({"f" + std::to_string(i), "x"});
    // Each case sets at most one limit and leaves the rest at their defaults. Six entries exceed
    // 5; 600 + 600 = 1200 bytes exceed 1000 although neither file does alone, so the sum must be
    // checked.
    const std::vector<Case> cases = {
        {"too many entries", many, UnzipLimits{.maxEntries = 5}, "entries"},
        {"too large in total",
         {{"a.bin", std::string(600, 'a')}, {"b.bin", std::string(600, 'b')}},
         UnzipLimits{.maxTotalBytes = 1000},
         "unpacked size"},
        // 4 MiB of zeros packs about a thousand times smaller: the default ratio limit holds.
        {"compression bomb", {{"zeros.bin", std::string(4u << 20, '\0')}}, UnzipLimits{}, "expands"},
    };
    const auto before = snapshot(target);
    for (const auto& c : cases) {
        const fs::path archive = dir / "limit.zip";
        makeZip(archive, c.entries);
        const auto result = engine::unzipToFolder(archive.string(), target.string(), c.limits);
        EXPECT_FALSE(result) << c.name;
        EXPECT_NE(result.error.find(c.reason), std::string::npos) << c.name << ": " << result.error;
        expectUntouched(before, c.name);
    }
    // The defaults are the documented ones.
    EXPECT_EQ(UnzipLimits{}.maxEntries, 10000u);
    EXPECT_EQ(UnzipLimits{}.maxTotalBytes, 512ull << 20);
}

TEST_F(Unzip, DamagedArchivesLeaveTheTargetUntouched) {
    const fs::path good = dir / "good.zip";
    std::string big;
    // The numbers run through 0 to 10006 in a scrambled order and repeat after 38,925 digits. That
    // is beyond deflate's 32 KiB window, so the entry stays large when packed and dominates the
    // archive. The largest product, 199999 * 7919, still fits an int.
    for (int i = 0; i < 200000; ++i)
        big += std::to_string(i * 7919 % 10007);
    makeZip(good, {{"keep.txt", "replaced"}, {"a/b/big.txt", big}, {"z.txt", "last"}});
    const std::string bytes = readAll(good);

    struct Case {
        const char* name;
        std::string bytes;
    };
    std::string flipped = bytes;
    // XOR with a nonzero value is sure to change the byte. The directory at the archive's end
    // stays intact, so the damage shows when the data is unpacked or its checksum compared, with
    // keep.txt standing before it.
    flipped[bytes.size() / 3] ^= 0x5A; // inside the compressed data of the big entry
    // A zip's directory and end record stand last, so half the file has lost both. The end record
    // takes at least 22 bytes, so cutting 10 leaves it incomplete.
    const std::vector<Case> cases = {
        {"truncated", bytes.substr(0, bytes.size() / 2)},
        {"cut before the end record", bytes.substr(0, bytes.size() - 10)},
        {"damaged data", flipped},
        {"not an archive", std::string(1000, 'P')},
        {"empty file", ""},
    };
    const auto before = snapshot(target);
    for (const auto& c : cases) {
        const fs::path archive = dir / "damaged.zip";
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before unzipToFolder opens it.
        std::ofstream(archive, std::ios::binary) << c.bytes;
        const auto result = engine::unzipToFolder(archive.string(), target.string());
        EXPECT_FALSE(result) << c.name;
        expectUntouched(before, c.name);
    }
    EXPECT_FALSE(engine::unzipToFolder((dir / "missing.zip").string(), target.string()));
}

TEST(UnzipEntryName, AcceptsOnlyPathsThatStayInside) {
    // Dots are refused as a whole path part, not inside a name: "a..b/c" and "..a" pass. A
    // trailing slash marks a folder and passes too.
    for (const char* ok : {"a.txt", "res/ui/main.json", "folder/", "资源/三国.txt", "a..b/c", "..a", "a/.hidden"})
        EXPECT_TRUE(engine::isSafeEntryName(ok)) << ok;
    for (const char* bad : {"", "/", "..", "../a", "a/..", "a/../b", "./a", "a/./b", "a//b", "/abs", "\\abs", "C:\\x",
                            "C:x", "z:/x", "a\\..\\b", "a\x01b", "a/\x7f"})
        EXPECT_FALSE(engine::isSafeEntryName(bad)) << bad;
    // The explicit length keeps the zero byte in the view; built from a plain C string, it would
    // end after "a".
    EXPECT_FALSE(engine::isSafeEntryName(std::string_view("a\0b", 3)));
}
