/*
 * Checks how file names resolve against resource roots and search paths, how reads report missing
 * files, where the writable folder lies, and that a failed atomic write does no damage. The file
 * utilities are a shared singleton, so the base fixture destroys it before and after each test and
 * hands out a new instance next to an empty temporary folder. The derived fixture fills that
 * folder with a tree of look-alike names. Larger sets of inputs sit in tables, and each test loops
 * over its table with a trace naming the case.
 */
#include "engine/platform/file_utils.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/stored_file.h"
#include "tests/engine/platform/file_size_limit.h"
#include "tests/engine/platform/temp_dir.h"

namespace engine {
namespace {

using platform_test::readFile;
using platform_test::TempDir;

// Holds the instance under test and a temporary folder. The folder is a member, so it outlives
// TearDown() and is still there when the instance is destroyed.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Drops an instance left by earlier code, so roots, search paths and cached lookups start
        // fresh.
        FileUtils::destroyInstance();
        files = FileUtils::getInstance();
    }
    void TearDown() override { FileUtils::destroyInstance(); }

    TempDir dir;
    FileUtils* files = nullptr;
};

// Two roots, r1 and r2, with the same names in several places.
class FileUtilsTreeTest : public FileUtilsTest {
protected:
    // The base set-up must come first, because it provides the instance that receives the roots at
    // the end.
    void SetUp() override {
        FileUtilsTest::SetUp();
        for (const char* file :
             {"r1/hd/same.txt", "r1/sd/same.txt", "r1/same.txt", "r2/hd/split.txt",
              "r1/sd/split.txt", "r1/split.txt", "r1/sd/both.txt", "r2/sd/both.txt", "r2/root.txt",
              "r1/sd/BZParticles/sick.plist", "r1/BZParticles/sick.plist"}) {
            // Each file contains its own relative path, so reading it back tells which of the
            // same-named files was picked.
            dir.write(file, file);
        }
        // A folder with a file-like name, placed where the search path hd would find it.
        dir.makeFolder("r1/hd/folder.txt");
        // The second root ends in a slash on purpose: resolved paths are still expected with a
        // single slash, as in r2/root.txt.
        files->setResourceRoots({dir.at("r1"), dir.at("r2") + "/"});
    }
};

// One lookup: the search paths to set, the name to ask for and the file that should win.
struct ResolveCase {
    const char* name;
    std::vector<std::string> searchPaths;
    const char* file;
    const char* expected;  // relative to the temp folder; "" when nothing resolves
};

// The order these cases pin down is search paths first, the roots in turn within each, and the
// bare roots last. For split.txt with hd then sd, r1/hd has no such file but r2/hd does, so it
// wins before r1/sd is considered.
const ResolveCase RESOLVE_CASES[] = {
    {"earlier search path wins", {"hd", "sd"}, "same.txt", "r1/hd/same.txt"},
    {"reversed order wins the other way", {"sd", "hd"}, "same.txt", "r1/sd/same.txt"},
    {"root level when no search path has it", {"missing"}, "same.txt", "r1/same.txt"},
    {"root level with no search paths", {}, "same.txt", "r1/same.txt"},
    {"search path outranks root order", {"hd", "sd"}, "split.txt", "r2/hd/split.txt"},
    {"search path outranks root level", {"sd"}, "split.txt", "r1/sd/split.txt"},
    {"earlier root wins within a search path", {"sd"}, "both.txt", "r1/sd/both.txt"},
    {"later root at root level", {"hd", "sd"}, "root.txt", "r2/root.txt"},
    {"folder in name through search path",
     {"hd", "sd"},
     "BZParticles/sick.plist",
     "r1/sd/BZParticles/sick.plist"},
    {"folder in name at root level", {"hd"}, "BZParticles/sick.plist", "r1/BZParticles/sick.plist"},
    {"search path with trailing slash", {"sd/"}, "same.txt", "r1/sd/same.txt"},
    {"empty search path is the root", {"", "hd"}, "same.txt", "r1/same.txt"},
    {"a folder is not a file", {"hd"}, "folder.txt", ""},
    {"missing everywhere", {"hd", "sd"}, "absent.txt", ""},
    {"empty name", {"hd"}, "", ""},
};

TEST_F(FileUtilsTreeTest, SearchPathsResolveInOrder) {
    for (const auto& c : RESOLVE_CASES) {
        SCOPED_TRACE(c.name);
        files->setSearchPaths(c.searchPaths);
        // An expected miss stays an empty string; passing it through dir.at() would turn it into a
        // path in the temporary folder.
        std::string expected = c.expected[0] ? dir.at(c.expected) : "";
        EXPECT_EQ(files->fullPathForFilename(c.file), expected);
        // Reading goes by the short name again, so this checks that reads use the same resolution
        // as the path lookup.
        if (!expected.empty()) {
            EXPECT_EQ(files->getStringFromFile(c.file), c.expected);
        }
    }
}

// An absolute name bypasses roots and search paths, but it must still name an existing file: an
// absent file and a folder both give an empty string.
TEST_F(FileUtilsTreeTest, AbsoluteNamesResolveToThemselves) {
    files->setSearchPaths({"hd"});
    std::string existing = dir.at("r1/sd/same.txt");
    EXPECT_EQ(files->fullPathForFilename(existing), existing);
    EXPECT_EQ(files->getStringFromFile(existing), "r1/sd/same.txt");
    EXPECT_EQ(files->fullPathForFilename(dir.at("r1/absent.txt")), "");
    EXPECT_EQ(files->fullPathForFilename(dir.at("r1")), "");
}

// Passing true puts a path at the front, otherwise it goes to the back. The slash in sd/ and in
// the second root must come back unchanged, so any joining has to work on something other than
// these stored values.
TEST_F(FileUtilsTreeTest, SearchPathsAreKeptExactlyAsGiven) {
    EXPECT_TRUE(files->getSearchPaths().empty());
    files->setSearchPaths({"hd", "sd/"});
    files->addSearchPath("front", true);
    files->addSearchPath("back");
    EXPECT_EQ(files->getSearchPaths(), (std::vector<std::string>{"front", "hd", "sd/", "back"}));
    EXPECT_EQ(files->getResourceRoots(),
              (std::vector<std::string>{dir.at("r1"), dir.at("r2") + "/"}));
}

// Misses are remembered as well as hits, so a file that appears later stays invisible until the
// cache is purged.
TEST_F(FileUtilsTreeTest, PurgeSeesFileCreatedAfterMiss) {
    files->setSearchPaths({"hd"});
    EXPECT_EQ(files->fullPathForFilename("late.txt"), "");
    dir.write("r2/hd/late.txt", "late");
    EXPECT_EQ(files->fullPathForFilename("late.txt"), "") << "a miss is cached";
    files->purgeCachedEntries();
    EXPECT_EQ(files->fullPathForFilename("late.txt"), dir.at("r2/hd/late.txt"));
    EXPECT_EQ(files->getStringFromFile("late.txt"), "late");
}

TEST_F(FileUtilsTreeTest, ChangingSearchPathsOrRootsDropsCachedResults) {
    files->setSearchPaths({"sd"});
    EXPECT_EQ(files->fullPathForFilename("same.txt"), dir.at("r1/sd/same.txt"));
    // The same name was just resolved through sd; a cached hit would hide that hd now comes first.
    files->addSearchPath("hd", true);
    EXPECT_EQ(files->fullPathForFilename("same.txt"), dir.at("r1/hd/same.txt"));

    EXPECT_EQ(files->fullPathForFilename("BZParticles/sick.plist"),
              dir.at("r1/sd/BZParticles/sick.plist"));
    files->setSearchPaths({});
    EXPECT_EQ(files->fullPathForFilename("BZParticles/sick.plist"),
              dir.at("r1/BZParticles/sick.plist"));

    // Caches a miss, then creates the file. Adding a search path that does not contain it must
    // still drop that miss, so the lookup falls through to the root level.
    EXPECT_EQ(files->fullPathForFilename("late.txt"), "");
    dir.write("r2/late.txt", "late");
    files->addSearchPath("sd");
    EXPECT_EQ(files->fullPathForFilename("late.txt"), dir.at("r2/late.txt"));

    // With r1 gone, both.txt has to move from r1/sd to r2/sd, using the sd path added above.
    files->setResourceRoots({dir.at("r2")});
    EXPECT_EQ(files->fullPathForFilename("both.txt"), dir.at("r2/sd/both.txt"));
}

TEST_F(FileUtilsTest, ReadsFilesAndReportsMissingOnes) {
    // The explicit length of 5 keeps the bytes after the embedded zero, where a plain C string
    // would end at one byte.
    const std::string binary("a\0b\xff\n", 5);
    dir.write("root/data.bin", binary);
    dir.write("root/empty.txt", "");
    files->setResourceRoots({dir.at("root")});

    EXPECT_TRUE(files->isFileExist("data.bin"));
    EXPECT_EQ(files->getDataFromFile("data.bin"),
              (std::vector<std::uint8_t>{'a', 0, 'b', 0xff, '\n'}));
    EXPECT_EQ(files->getStringFromFile("data.bin"), binary);
    EXPECT_EQ(files->getFileSize("data.bin"), 5);
    EXPECT_TRUE(files->isFileExist("empty.txt"));
    // An empty file has size 0 and a missing one -1, so callers can tell them apart by size
    // although both read as empty.
    EXPECT_EQ(files->getFileSize("empty.txt"), 0);

    // The same absent file, once relative to the root and once absolute, since the two take
    // different routes through resolution.
    for (const std::string& missing : {std::string("absent.bin"), dir.at("root/absent.bin")}) {
        SCOPED_TRACE(missing);
        EXPECT_EQ(files->fullPathForFilename(missing), "");
        EXPECT_FALSE(files->isFileExist(missing));
        EXPECT_TRUE(files->getDataFromFile(missing).empty());
        EXPECT_EQ(files->getStringFromFile(missing), "");
        EXPECT_EQ(files->getFileSize(missing), -1);
    }
}

// A missing slash is added and an existing one is not doubled; missing folders are created,
// parents included.
TEST_F(FileUtilsTest, SetWritablePathEndsWithSlashAndIsCreated) {
    files->setWritablePath(dir.at("saves/player"));
    EXPECT_EQ(files->getWritablePath(), dir.at("saves/player/"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.at("saves/player")));
    files->setWritablePath(dir.at("other/"));
    EXPECT_EQ(files->getWritablePath(), dir.at("other/"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.at("other")));
}

// Sets or clears an environment variable for one scope.
class ScopedEnv {
public:
    // No value means the variable is removed, which differs from setting it to an empty string.
    ScopedEnv(const char* name, std::optional<std::string> value) : _name(name) {
        // Copied into a string at once, because the pointer from getenv may stop being valid when
        // the environment changes.
        if (const char* old = ::getenv(name)) _old = old;
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (_old) {
            ::setenv(_name, _old->c_str(), 1);
        } else {
            ::unsetenv(_name);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive this object; the tests pass string
    // literals.
    const char* _name;
    std::optional<std::string> _old;
};

struct DefaultWritableCase {
    const char* name;
    std::optional<std::string> dataHome;  // relative to the temp folder unless it starts "!"
    const char* expected;                 // relative to the temp folder
};

// Only an absolute data home is honoured. Unset, empty and relative values all fall back to
// .local/share under the home folder.
const DefaultWritableCase DEFAULT_WRITABLE_CASES[] = {
    {"data home set", "data", "data/corundex/"},
    {"data home unset", std::nullopt, "home/.local/share/corundex/"},
    {"data home empty", "!", "home/.local/share/corundex/"},
    {"data home relative", "!relative", "home/.local/share/corundex/"},
};

TEST_F(FileUtilsTest, DefaultWritablePathFollowsEnvironment) {
    for (const auto& c : DEFAULT_WRITABLE_CASES) {
        SCOPED_TRACE(c.name);
        std::optional<std::string> dataHome = c.dataHome;
        if (dataHome) {
            // A leading "!" marks a value to use as written: "!" becomes an empty string and
            // "!relative" becomes "relative", while "data" turns into an absolute path in the
            // temporary folder.
            dataHome = (*dataHome)[0] == '!' ? dataHome->substr(1) : dir.at(*dataHome);
        }
        ScopedEnv home("HOME", dir.at("home"));
        ScopedEnv xdg("XDG_DATA_HOME", dataHome);
        // The variables must be in place before a new instance is made. The fixture's pointer
        // belonged to the destroyed one, so the next line asks for the instance again.
        FileUtils::destroyInstance();
        std::string path = FileUtils::getInstance()->getWritablePath();
        EXPECT_EQ(path, dir.at(c.expected));
        EXPECT_TRUE(std::filesystem::is_directory(path));
    }
}

TEST_F(FileUtilsTest, AtomicWriteReplacesWholeFile) {
    std::string target = dir.at("save.json");
    ASSERT_TRUE(files->writeFileAtomically(target, "first version"));
    EXPECT_EQ(readFile(target), "first version");
    // A temporary file left by a crash is never written into: each write has its own.
    const std::string leftover = dir.write("save.json.tmp-1-1", "a leftover of another write");
    ASSERT_TRUE(files->writeFileAtomically(target, "second"));
    EXPECT_EQ(readFile(target), "second");
    EXPECT_EQ(readFile(leftover), "a leftover of another write");
    // A count of exactly 1 also shows that the two writes above left no temporary file of their
    // own.
    EXPECT_EQ(removeLeftoverTemporaryFiles(dir.path()), 1);
    EXPECT_TRUE(std::filesystem::exists(target));
    // Empty content is a valid write and must replace the old text.
    ASSERT_TRUE(files->writeFileAtomically(target, ""));
    EXPECT_EQ(readFile(target), "");
}

struct FailedWriteCase {
    const char* name;
    const char* target;  // relative to the temp folder
    const char* folder;  // created as a folder first, or null
    bool withOld;        // whether an old file sits at the target
    bool diskFull;       // no file may grow
};

// The last case creates folder/inside, so its target is a folder with something in it, which a
// file cannot be renamed over.
const FailedWriteCase FAILED_WRITE_CASES[] = {
    {"the disk takes no more bytes", "save.json", nullptr, true, true},
    {"target folder is missing", "absent/save.json", nullptr, false, false},
    {"rename over a folder fails", "folder", "folder/inside", false, false},
};

TEST_F(FileUtilsTest, FailedAtomicWriteKeepsOldFileAndLeavesNoTemporary) {
    for (const auto& c : FAILED_WRITE_CASES) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder, so the scan at the end sees only what this case left
        // behind.
        TempDir local;
        std::string target = local.at(c.target);
        if (c.folder) local.makeFolder(c.folder);
        if (c.withOld) local.write(c.target, "old");
        std::string error;
        {
            // The inner scope lifts the limit right after the write, before the checks below. With
            // a limit of 0, adding even one byte to a regular file fails.
            std::optional<platform_test::FileSizeLimit> full;
            if (c.diskFull) full.emplace(0);
            EXPECT_FALSE(files->writeFileAtomically(target, "new", &error));
        }
        EXPECT_NE(error, "");
        if (c.withOld) {
            EXPECT_EQ(readFile(target), "old");
        }
        std::error_code ec;
        // Scans recursively because the temporary file could lie beside the target or in a
        // subfolder.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(local.path(), ec))
            EXPECT_FALSE(isTemporaryFileName(entry.path().filename().string())) << entry.path();
    }
}

}  // namespace
}  // namespace engine
