/*
 * Checks how readStoredFile sorts a path into read, absent or unreadable, and how setFileAside
 * renames a damaged file. The states are built on the real file system inside a TempDir. Reasons
 * are compared with the exact system error text, so they depend on the platform's wording.
 */
#include "engine/platform/stored_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "tests/engine/platform/temp_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using platform_test::TempDir;

struct ReadCase {
    const char* name;
    std::function<void(const TempDir&)> make;  // makes "file"
    StoredFile::State state;
    const char* text;    // when read
    const char* reason;  // when unreadable
};

TEST(StoredFile, AbsentAndUnreadableAreToldApart) {
    const ReadCase cases[] = {
        {"missing", [](const TempDir&) {}, StoredFile::State::Absent, "", ""},
        {"a whole file", [](const TempDir& d) { d.write("file", "text"); },
         StoredFile::State::Read, "text", ""},
        {"empty", [](const TempDir& d) { d.write("file", ""); }, StoredFile::State::Read, "", ""},
        {"a folder", [](const TempDir& d) { d.makeFolder("file/inside"); },
         StoredFile::State::Unreadable, "", "Is a directory"},
        {"a link to itself", [](const TempDir& d) { fs::create_symlink("file", d.at("file")); },
         StoredFile::State::Unreadable, "", "Too many levels of symbolic links"},
        {"a link to nothing", [](const TempDir& d) { fs::create_symlink("gone", d.at("file")); },
         StoredFile::State::Absent, "", ""},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case: the makers reuse the name "file", and a leftover would
        // change the next case.
        TempDir dir;
        c.make(dir);
        const StoredFile file = readStoredFile(dir.at("file"));
        EXPECT_EQ(file.state, c.state);
        EXPECT_EQ(file.text, c.text);
        EXPECT_EQ(file.reason, c.reason);
    }
    TempDir dir;
    // A missing parent folder also counts as absent, not as unreadable.
    EXPECT_TRUE(readStoredFile(dir.at("no-folder/file")).isAbsent());
}

TEST(StoredFile, NoReadPermissionIsUnreadable) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    TempDir dir;
    ::chmod(dir.write("file", "secret").c_str(), 0);
    const StoredFile file = readStoredFile(dir.at("file"));
    EXPECT_TRUE(file.isUnreadable());
    EXPECT_EQ(file.reason, "Permission denied");
}

TEST(StoredFile, ADamagedFileIsSetAsideUnderAFreeName) {
    TempDir dir;
    dir.write("record", "first");
    EXPECT_EQ(setFileAside(dir.at("record"), 1700000000), dir.at("record.damaged-1700000000"));
    dir.makeFolder("record");  // a folder moves as well, and the name taken is skipped
    EXPECT_EQ(setFileAside(dir.at("record"), 1700000000),
              dir.at("record.damaged-1700000000.1"));
    EXPECT_FALSE(fs::exists(dir.at("record")));
    // Both moves used the same time stamp, so without the ".1" suffix the second would have
    // collided with this file; its old text shows that it was left alone.
    EXPECT_EQ(platform_test::readFile(dir.at("record.damaged-1700000000")), "first");
    std::string error;
    // The second move emptied the name, so nothing is left to set aside: the result is an empty
    // path, and the optional error receives the reason.
    EXPECT_EQ(setFileAside(dir.at("record"), 1, &error), "");
    EXPECT_EQ(error, "No such file or directory");
}

}  // namespace
}  // namespace engine
