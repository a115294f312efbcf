#pragma once
// What the saga progress tests share: the development settings (the database key), a manual
// wall clock, a temporary folder for the database, the log caught, and raw access to the
// database file that the manager under test does not have.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/base/autorelease_pool.h"
#include "engine/base/clock.h"
#include "tests/engine/platform/temp_dir.h"
#include "tests/frame/storage/settings_support.h"

namespace progresstest {

constexpr std::int64_t NOW = 1'700'000'000;

// The manual clock installed for one test; the system clock put back afterwards.
class ManualTime {
public:
    ManualTime() : _clock(std::make_shared<engine::ManualClock>(NOW)) {
        engine::Clocks::useManual(_clock);
    }
    ~ManualTime() { engine::Clocks::useSystem(); }
    engine::ManualClock& clock() { return *_clock; }

private:
    std::shared_ptr<engine::ManualClock> _clock;
};

// Settings, clock and a folder holding "game.dat"; the autoreleased records of the test go
// with it.
class DatabaseFixture : public ::testing::Test {
protected:
    ~DatabaseFixture() override { engine::AutoreleasePool::instance().drain(); }
    std::string databasePath() const { return _folder.at("game.dat"); }

    storagetest::InstalledSettings _settings;
    ManualTime _time;
    platform_test::TempDir _folder;
};

// The database file opened directly, for setting up and inspecting rows.
class RawDatabase {
public:
    explicit RawDatabase(const std::string& path) {
        EXPECT_EQ(sqlite3_open(path.c_str(), &_db), SQLITE_OK) << path;
    }
    ~RawDatabase() { sqlite3_close(_db); }
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    void run(const std::string& sql) {
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
            << sql << ": " << (error ? error : "");
        sqlite3_free(error);
    }
    // Column 0 of the first row as text; nothing for no row, "<null>" for a null value.
    std::optional<std::string> text(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(_db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK)
            << sql << ": " << sqlite3_errmsg(_db);
        std::optional<std::string> value;
        if (statement && sqlite3_step(statement) == SQLITE_ROW) {
            const unsigned char* column = sqlite3_column_text(statement, 0);
            value = column ? reinterpret_cast<const char*>(column) : "<null>";
        }
        sqlite3_finalize(statement);
        return value;
    }
    int count(const std::string& table) {
        return std::stoi(text("SELECT COUNT(*) FROM " + table).value_or("-1"));
    }

private:
    sqlite3* _db = nullptr;
};

}  // namespace progresstest
