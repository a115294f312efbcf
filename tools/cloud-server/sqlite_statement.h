/*
 * Wraps the life of one SQLite statement: the constructor prepares it, chained bind() calls fill
 * its parameters, step() or run() executes it and the destructor finalizes it. Errors gather in
 * one flag instead of being returned by each call, so callers need to check only the result of
 * step() or run(). Column readers are for use after step() has returned SQLITE_ROW.
 */
#pragma once
// One prepared SQLite statement with bound values, for the server's stores.
#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace cloud_server {

// One prepared statement; binds are 1-based like SQLite's. Any failed bind makes step() fail.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &_statement, nullptr) != SQLITE_OK) _ok = false;
    }
    ~Statement() { sqlite3_finalize(_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int index, std::string_view text) {
        // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string may be gone before
        // step().
        if (_ok) _ok = sqlite3_bind_text64(_statement, index, text.data(), text.size(), SQLITE_TRANSIENT,
                                           SQLITE_UTF8) == SQLITE_OK;
        return *this;
    }
    Statement& bind(int index, std::int64_t number) {
        if (_ok) _ok = sqlite3_bind_int64(_statement, index, number) == SQLITE_OK;
        return *this;
    }
    Statement& bind(int index, int number) { return bind(index, static_cast<std::int64_t>(number)); }

    // SQLITE_ROW, SQLITE_DONE, or SQLITE_ERROR when preparing or binding failed.
    int step() {
        if (!_ok) return SQLITE_ERROR;
        int result = sqlite3_step(_statement);
        // A failed step is final: later calls return SQLITE_ERROR without running anything.
        if (result != SQLITE_ROW && result != SQLITE_DONE) _ok = false;
        return result;
    }
    // Meant for statements that return no rows; a row counts as failure.
    bool run() { return step() == SQLITE_DONE; }

    std::string text(int column) {
        const unsigned char* value = sqlite3_column_text(_statement, column);
        // Asked after sqlite3_column_text, which may convert the value, so that the length matches
        // the returned UTF-8 text.
        int length = sqlite3_column_bytes(_statement, column);
        return value ? std::string(reinterpret_cast<const char*>(value), static_cast<size_t>(length))
                     : std::string();
    }
    std::int64_t integer(int column) { return sqlite3_column_int64(_statement, column); }
    int smallInteger(int column) { return sqlite3_column_int(_statement, column); }

private:
    sqlite3_stmt* _statement = nullptr;
    bool _ok = true;
};


}  // namespace cloud_server
