/*
 * Exercises a typed key-value store kept in a JSON file and reached through a singleton. Setters
 * change memory, flush() writes the file, and a recreated instance or a setFilePath() call reads
 * it again. The fixture points the default file into a temporary folder and gathers the log lines,
 * so the tests can check both the values and what was reported. Reads follow the stored type: a
 * mismatch gives the caller's default instead of a conversion.
 */
#include "engine/platform/user_default.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/stored_file.h"
#include "tests/engine/platform/file_size_limit.h"
#include "tests/engine/platform/temp_dir.h"

namespace engine {
namespace {

using platform_test::readFile;
using platform_test::TempDir;

class UserDefaultTest : public ::testing::Test {
protected:
    // Both singletons outlive a single test, so they are dropped first. The writable path is set
    // before the first UserDefault::getInstance() of the test, which puts the default file inside
    // dir.
    void SetUp() override {
        UserDefault::destroyInstance();
        FileUtils::destroyInstance();
        FileUtils::getInstance()->setWritablePath(dir.path());
        Log::setSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override {
        // The sink captures this, so it has to go before the fixture is destroyed; a later log
        // line would otherwise be pushed into a dead vector.
        Log::setSink({});
        UserDefault::destroyInstance();
        FileUtils::destroyInstance();
    }

    // A fresh instance reading the default file again.
    UserDefault* reload() {
        // Values that were not flushed are dropped here, not saved; the failed-flush test relies
        // on that to get the old values back.
        UserDefault::destroyInstance();
        return UserDefault::getInstance();
    }

    std::string filePath() const { return dir.at("UserDefault.json"); }

    TempDir dir;
    std::vector<std::string> logLines;
};

enum class Kind { BOOL, INT, FLOAT, DOUBLE, STRING };

struct KindInfo {
    Kind kind;
    const char* name;
};

const KindInfo KINDS[] = {{Kind::BOOL, "bool"},
                          {Kind::INT, "int"},
                          {Kind::FLOAT, "float"},
                          {Kind::DOUBLE, "double"},
                          {Kind::STRING, "string"}};

// Stores a value of the kind that no default below equals; the reals are integral on purpose.
void storeValue(UserDefault* store, Kind kind, const std::string& key) {
    switch (kind) {
        case Kind::BOOL:
            store->setBoolForKey(key, true);
            break;
        case Kind::INT:
            store->setIntegerForKey(key, 7);
            break;
        case Kind::FLOAT:
            // If the file held a bare 2 for this, the reload would find an integer and
            // getFloatForKey would answer with the default.
            store->setFloatForKey(key, 2.0f);
            break;
        case Kind::DOUBLE:
            store->setDoubleForKey(key, 3.0);
            break;
        case Kind::STRING:
            // Text that looks like the integer stored above: a store that converted between types
            // would give 7 for an integer read instead of the default.
            store->setStringForKey(key, "7");
            break;
    }
}

// Whether the getter of `kind` answers with the caller's default.
bool readsDefault(UserDefault* store, Kind kind, const std::string& key) {
    switch (kind) {
        case Kind::BOOL:
            // A bool has only two values, so one default may equal the stored one. The getter has
            // to echo both: with true stored, the second call also gives true and the result is
            // false.
            return store->getBoolForKey(key, true) && !store->getBoolForKey(key, false);
        case Kind::INT:
            return store->getIntegerForKey(key, -12345) == -12345;
        case Kind::FLOAT:
            return store->getFloatForKey(key, -1.5f) == -1.5f;
        case Kind::DOUBLE:
            return store->getDoubleForKey(key, -2.5) == -2.5;
        case Kind::STRING:
            return store->getStringForKey(key, "default") == "default";
    }
    // Not reached for the five kinds above, but a function with a result needs a return on this
    // path too.
    return false;
}

bool isReal(Kind kind) {
    return kind == Kind::FLOAT || kind == Kind::DOUBLE;
}

// Floats and doubles share one stored type; every other pair differs.
bool sameStoredType(Kind a, Kind b) {
    return a == b || (isReal(a) && isReal(b));
}

// Call this only for pairs that sameStoredType accepts. The expected values are those of
// storeValue, and the real one follows the stored kind, not the getter: a stored float read as a
// double is 2.0, not 3.0.
void expectStoredValue(UserDefault* store, Kind stored, Kind read, const std::string& key) {
    double real = stored == Kind::FLOAT ? 2.0 : 3.0;
    switch (read) {
        case Kind::BOOL:
            EXPECT_TRUE(store->getBoolForKey(key, false));
            break;
        case Kind::INT:
            EXPECT_EQ(store->getIntegerForKey(key, 0), 7);
            break;
        case Kind::FLOAT:
            // Compares a float with a double, which is exact here because 2 and 3 are represented
            // without rounding in both types.
            EXPECT_EQ(store->getFloatForKey(key, 0.0f), real);
            break;
        case Kind::DOUBLE:
            EXPECT_EQ(store->getDoubleForKey(key, 0.0), real);
            break;
        case Kind::STRING:
            EXPECT_EQ(store->getStringForKey(key, ""), "7");
            break;
    }
}

// Reads each key with each getter, 25 pairs in all. Seven share a stored type (the five equal
// pairs, plus float and double both ways) and must give the value; the other 18 must give the
// default. The key_ entries have to be stored beforehand.
void expectTypedReads(UserDefault* store) {
    for (const auto& stored : KINDS) {
        for (const auto& read : KINDS) {
            SCOPED_TRACE(std::string("stored ") + stored.name + ", read as " + read.name);
            std::string key = std::string("key_") + stored.name;
            if (sameStoredType(stored.kind, read.kind)) {
                expectStoredValue(store, stored.kind, read.kind, key);
            } else {
                EXPECT_TRUE(readsDefault(store, read.kind, key));
            }
        }
    }
}

TEST_F(UserDefaultTest, MissingKeysReadAsDefaults) {
    UserDefault* store = UserDefault::getInstance();
    for (const auto& kind : KINDS) {
        SCOPED_TRACE(kind.name);
        EXPECT_TRUE(readsDefault(store, kind.kind, "absent"));
        storeValue(store, kind.kind, "deleted");
        // Proves that the value was readable, so the default seen after the deletion really comes
        // from the deletion.
        EXPECT_FALSE(readsDefault(store, kind.kind, "deleted"));
        store->deleteValueForKey("deleted");
        EXPECT_TRUE(readsDefault(store, kind.kind, "deleted"));
    }
    EXPECT_FALSE(std::filesystem::exists(filePath())) << "nothing is written before flush";
    EXPECT_TRUE(logLines.empty()) << "a missing file is not an error";
}

// The same checks run twice because in memory the type comes from the setter, while after a reload
// it must be recovered from the JSON text.
TEST_F(UserDefaultTest, WronglyTypedValuesReadAsDefaultsBeforeAndAfterReload) {
    UserDefault* store = UserDefault::getInstance();
    for (const auto& kind : KINDS) storeValue(store, kind.kind, std::string("key_") + kind.name);
    {
        SCOPED_TRACE("in memory");
        expectTypedReads(store);
    }
    ASSERT_TRUE(store->flush());
    {
        SCOPED_TRACE("after reload");
        expectTypedReads(reload());
    }
}

TEST_F(UserDefaultTest, ValuesSurviveReloadExactly) {
    // Holds characters that JSON must escape and a two-byte UTF-8 letter; the text has to come
    // back byte for byte.
    const std::string text = "quote \" backslash \\ newline \n tab \t umlaut \xc3\xbc";
    UserDefault* store = UserDefault::getInstance();
    store->setBoolForKey("off", false);
    store->setIntegerForKey("min", INT_MIN);
    store->setIntegerForKey("max", INT_MAX);
    // 0.1 has no exact binary form, so enough digits must be written for the text to round back to
    // the same float. The checks below compare without a tolerance.
    store->setFloatForKey("tenth_f", 0.1f);
    store->setFloatForKey("tiny_f", 1e-30f);
    store->setDoubleForKey("tenth", 0.1);
    store->setDoubleForKey("huge", 1e300);
    store->setStringForKey("text", text);
    store->setStringForKey("empty", "");
    store->setStringForKey("overwritten", "old");
    store->setStringForKey("overwritten", "new");
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(store->getFilePath(), filePath());
    // A successful flush must leave no temporary file beside the saved one.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_FALSE(isTemporaryFileName(entry.path().filename().string())) << entry.path();

    auto expectAll = [&](UserDefault* loaded) {
        // The default differs from the stored value in each of these reads, so a lost value cannot
        // pass as a loaded one.
        EXPECT_FALSE(loaded->getBoolForKey("off", true));
        EXPECT_EQ(loaded->getIntegerForKey("min", 0), INT_MIN);
        EXPECT_EQ(loaded->getIntegerForKey("max", 0), INT_MAX);
        EXPECT_EQ(loaded->getFloatForKey("tenth_f", 0.0f), 0.1f);
        EXPECT_EQ(loaded->getFloatForKey("tiny_f", 0.0f), 1e-30f);
        EXPECT_EQ(loaded->getDoubleForKey("tenth", 0.0), 0.1);
        EXPECT_EQ(loaded->getDoubleForKey("huge", 0.0), 1e300);
        EXPECT_EQ(loaded->getStringForKey("text", ""), text);
        EXPECT_EQ(loaded->getStringForKey("empty", "x"), "");
        EXPECT_EQ(loaded->getStringForKey("overwritten", ""), "new");
    };
    {
        SCOPED_TRACE("new instance");
        expectAll(reload());
    }
    {
        SCOPED_TRACE("setFilePath");
        UserDefault* loaded = UserDefault::getInstance();
        // An unsaved change that setFilePath() must discard by loading again, even though the path
        // stays the same: "min" has to be INT_MIN afterwards, not 5.
        loaded->setIntegerForKey("min", 5);
        loaded->setFilePath(filePath());
        expectAll(loaded);
    }
    EXPECT_TRUE(logLines.empty());
}

TEST_F(UserDefaultTest, ReadsNumbersFromFileByTheirJsonType) {
    dir.write("UserDefault.json",
              R"({"big": 4294967296, "unsigned": 18446744073709551615, "negative": -5,
                  "integral_real": 3.0, "flag": true,
                  "object": {"a": 1}, "list": [1], "nothing": null})");
    UserDefault* store = UserDefault::getInstance();
    // 4294967296 is 2^32 and would become 0 if cut to 32 bits, so getting 9 shows that a number
    // outside the range of int counts as a mismatch.
    EXPECT_EQ(store->getIntegerForKey("big", 9), 9);
    EXPECT_EQ(store->getIntegerForKey("unsigned", 9), 9);
    EXPECT_EQ(store->getIntegerForKey("negative", 9), -5);
    // The spelling decides the type: 3.0 is a real although its value is whole, and -5 is an
    // integer, so neither is converted for the other getter.
    EXPECT_EQ(store->getIntegerForKey("integral_real", 9), 9);
    EXPECT_EQ(store->getDoubleForKey("integral_real", 9.0), 3.0);
    EXPECT_EQ(store->getDoubleForKey("negative", 9.0), 9.0);
    EXPECT_EQ(store->getIntegerForKey("flag", 9), 9);
    EXPECT_TRUE(store->getBoolForKey("flag", false));
    // Valid JSON that no getter serves reads as the default and, unlike a damaged file, logs
    // nothing.
    for (const char* key : {"object", "list", "nothing"}) {
        SCOPED_TRACE(key);
        for (const auto& kind : KINDS) EXPECT_TRUE(readsDefault(store, kind.kind, key));
    }
    EXPECT_TRUE(logLines.empty());
}

TEST_F(UserDefaultTest, FailedFlushKeepsOldFileLoadable) {
    UserDefault* store = UserDefault::getInstance();
    store->setIntegerForKey("level", 3);
    store->setStringForKey("name", "old");
    ASSERT_TRUE(store->flush());
    const std::string oldText = readFile(filePath());

    store->setIntegerForKey("level", 4);
    store->setStringForKey("name", "new");
    {
        // Lives only in this block, so both flushes run under the limit and the checks below run
        // after it is destroyed.
        platform_test::FileSizeLimit diskFull(0);
        EXPECT_FALSE(store->flush());
        EXPECT_FALSE(store->flush());
    }
    ASSERT_EQ(logLines.size(), 1u) << "a file that cannot be written is reported once";
    // rfind with position 0 can match only at the start, which makes this a prefix test that
    // leaves the rest of the message open.
    EXPECT_EQ(logLines[0].rfind("UserDefault::flush failed: ", 0), 0u) << logLines[0];
    EXPECT_EQ(store->getIntegerForKey("level", 0), 4) << "unsaved values stay in memory";

    // The old bytes must be untouched; a flush that emptied the file before writing the new text
    // would fail here.
    EXPECT_EQ(readFile(filePath()), oldText);
    UserDefault* loaded = reload();
    EXPECT_EQ(loaded->getIntegerForKey("level", 0), 3);
    EXPECT_EQ(loaded->getStringForKey("name", ""), "old");
    EXPECT_EQ(logLines.size(), 1u);
}

TEST_F(UserDefaultTest, LeftoverTemporaryFileDoesNotAffectLoading) {
    UserDefault::getInstance()->setIntegerForKey("level", 3);
    ASSERT_TRUE(UserDefault::getInstance()->flush());
    // Looks like an interrupted write, cut off inside a string. Its values differ from the saved
    // ones, so reading it would show up as level 9, as another name or as a log line.
    dir.write("UserDefault.json.tmp-1-1", R"({"level": 9, "name": "partial)");

    UserDefault* loaded = reload();
    EXPECT_EQ(loaded->getIntegerForKey("level", 0), 3);
    EXPECT_EQ(loaded->getStringForKey("name", "none"), "none");
    loaded->setIntegerForKey("level", 5);
    ASSERT_TRUE(loaded->flush());
    EXPECT_EQ(reload()->getIntegerForKey("level", 0), 5);
    EXPECT_TRUE(logLines.empty());
}

struct CorruptCase {
    const char* name;
    std::string text;
};

// Some of these texts hold a readable level of 12 before the damage, so a loader that kept what it
// had parsed so far would return 12 instead of the default 4. The binary text is built with its
// length, 4, because its first byte is zero and would end a C string.
const CorruptCase CORRUPT_CASES[] = {
    {"empty file", ""},
    {"truncated object", R"({"level": 12, "name": "ab)"},
    {"not json", "level=12"},
    {"array at top level", "[12]"},
    {"number at top level", "12"},
    {"trailing garbage", R"({"level": 12} })"},
    {"nested too deep", R"({"level": 12, "x": )" + std::string(5000, '[')},
    {"binary", std::string("\0\xff\x01{", 4)},
};

TEST_F(UserDefaultTest, CorruptFileReadsAsEmptyAndIsKeptUntilFlush) {
    for (const auto& c : CORRUPT_CASES) {
        SCOPED_TRACE(c.name);
        logLines.clear();
        std::string path = dir.write(std::string(c.name) + ".json", c.text);
        UserDefault* store = UserDefault::getInstance();
        // The singleton is carried over from the previous case, whose level was 6; the switch to a
        // new file must drop that value even though the new file cannot be parsed.
        store->setFilePath(path);
        EXPECT_EQ(store->getIntegerForKey("level", 4), 4);
        EXPECT_EQ(store->getStringForKey("name", "none"), "none");
        store->setIntegerForKey("level", 6);
        EXPECT_EQ(store->getIntegerForKey("level", 4), 6);
        // Two reads, a store and a third read have followed the load, and together they may report
        // the damage only once.
        ASSERT_EQ(logLines.size(), 1u) << "logged once";
        EXPECT_EQ(logLines[0].rfind("UserDefault::load ", 0), 0u) << logLines[0];
        EXPECT_EQ(readFile(path), c.text) << "not overwritten before flush";

        ASSERT_TRUE(store->flush());
        // Loads the same path from disk again. The flush has replaced the damaged text, so 6 comes
        // from the file and no second line is logged.
        store->setFilePath(path);
        EXPECT_EQ(store->getIntegerForKey("level", 4), 6);
        EXPECT_EQ(logLines.size(), 1u);
    }
}

TEST_F(UserDefaultTest, UnreadableFileReadsAsEmpty) {
    // A folder stands where the file should be, so the load and the flush must both fail, each
    // with its own log line, and the folder must survive.
    std::string path = dir.makeFolder("folder.json");
    UserDefault* store = UserDefault::getInstance();
    store->setFilePath(path);
    EXPECT_EQ(store->getIntegerForKey("level", 4), 4);
    store->setIntegerForKey("level", 6);
    EXPECT_FALSE(store->flush());
    ASSERT_EQ(logLines.size(), 2u);
    EXPECT_EQ(logLines[0].rfind("UserDefault::load ", 0), 0u) << logLines[0];
    EXPECT_EQ(logLines[1].rfind("UserDefault::flush failed: ", 0), 0u) << logLines[1];
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

}  // namespace
}  // namespace engine
