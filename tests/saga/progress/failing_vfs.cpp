/*
 * Puts a SQLite file system in front of the default one and answers chosen writes or syncs with an
 * I/O error. The constructor fills a method table and registers it, xOpen then gives that table to
 * each file it opens, and xWrite and xSync ask shouldFail before they forward to the inner file.
 * SQLite calls plain functions, so the tables, the failure plan and the counters sit in one static
 * State shared by all of them. Only one FailingVfs can therefore live at a time, and its databases
 * must be closed before another is constructed, because that resets the State.
 */
#include "tests/saga/progress/failing_vfs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace progresstest {
namespace {

struct State {
    sqlite3_vfs* base = nullptr;
    sqlite3_vfs vfs{};
    sqlite3_io_methods methods{};
    FailingVfs::Operation operation = FailingVfs::Operation::Write;
    FailingVfs::Mode mode = FailingVfs::Mode::Once;
    int failAt = 0;
    int writes = 0;
    int syncs = 0;
    int failures = 0;
};

State& state() {
    static State s;
    return s;
}

// Our file: the methods pointer SQLite sees, followed by the default file system's file.
struct WrappedFile {
    // Must stay the first member: SQLite hands over a sqlite3_file*, and inner() casts it straight
    // to WrappedFile*.
    sqlite3_file base;
    // Points into the same allocation, right behind this struct, so it is never freed on its own.
    sqlite3_file* inner;
};

sqlite3_file* inner(sqlite3_file* file) {
    return reinterpret_cast<WrappedFile*>(file)->inner;
}

// The count already includes the current operation, which makes failAt 1-based. With failAt 3,
// Once fails only count 3 and a retry as count 4 goes through, while FromThenOn fails 3, 4, 5 and
// so on.
bool shouldFail(FailingVfs::Operation operation, int count) {
    State& s = state();
    if (s.operation != operation || s.failAt == 0) return false;
    const bool fail = s.mode == FailingVfs::Mode::Once ? count == s.failAt : count >= s.failAt;
    s.failures += fail;
    return fail;
}

int xClose(sqlite3_file* file) {
    return inner(file)->pMethods->xClose(inner(file));
}
int xRead(sqlite3_file* file, void* out, int amount, sqlite3_int64 offset) {
    return inner(file)->pMethods->xRead(inner(file), out, amount, offset);
}
int xWrite(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    // A failed write is counted too, and it returns before the forward, so none of its bytes reach
    // the inner file.
    if (shouldFail(FailingVfs::Operation::Write, ++state().writes)) return SQLITE_IOERR_WRITE;
    return inner(file)->pMethods->xWrite(inner(file), data, amount, offset);
}
int xTruncate(sqlite3_file* file, sqlite3_int64 size) {
    return inner(file)->pMethods->xTruncate(inner(file), size);
}
int xSync(sqlite3_file* file, int flags) {
    if (shouldFail(FailingVfs::Operation::Sync, ++state().syncs)) return SQLITE_IOERR_FSYNC;
    return inner(file)->pMethods->xSync(inner(file), flags);
}
int xFileSize(sqlite3_file* file, sqlite3_int64* size) {
    return inner(file)->pMethods->xFileSize(inner(file), size);
}
int xLock(sqlite3_file* file, int level) {
    return inner(file)->pMethods->xLock(inner(file), level);
}
int xUnlock(sqlite3_file* file, int level) {
    return inner(file)->pMethods->xUnlock(inner(file), level);
}
int xCheckReservedLock(sqlite3_file* file, int* out) {
    return inner(file)->pMethods->xCheckReservedLock(inner(file), out);
}
int xFileControl(sqlite3_file* file, int op, void* arg) {
    return inner(file)->pMethods->xFileControl(inner(file), op, arg);
}
int xSectorSize(sqlite3_file* file) {
    return inner(file)->pMethods->xSectorSize(inner(file));
}
int xDeviceCharacteristics(sqlite3_file* file) {
    return inner(file)->pMethods->xDeviceCharacteristics(inner(file));
}

int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* wrapped = reinterpret_cast<WrappedFile*>(file);
    wrapped->inner = reinterpret_cast<sqlite3_file*>(wrapped + 1);
    // SQLite calls xClose after a failed open if pMethods is set. It stays null until the inner
    // open succeeds, or that xClose would be forwarded to a file that never opened.
    wrapped->base.pMethods = nullptr;
    State& s = state();
    // The base gets its own vfs pointer, not ours, since its functions expect their own structure.
    const int code = s.base->xOpen(s.base, name, wrapped->inner, flags, outFlags);
    if (code == SQLITE_OK && wrapped->inner->pMethods) wrapped->base.pMethods = &s.methods;
    return code;
}

int xDelete(sqlite3_vfs*, const char* name, int syncDir) {
    return state().base->xDelete(state().base, name, syncDir);
}
int xAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
    return state().base->xAccess(state().base, name, flags, out);
}
int xFullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return state().base->xFullPathname(state().base, name, size, out);
}

}  // namespace

FailingVfs::FailingVfs() {
    State& s = state();
    // Drops the plan and counters of an earlier instance. failAt is 0 again, so nothing fails
    // until a test asks for it.
    s = State{};
    // Null asks for the current default, so this has to come before the registration below, which
    // makes our own vfs the default.
    s.base = sqlite3_vfs_find(nullptr);
    // Only what a rollback journal needs: no shared-memory or memory-mapped methods.
    s.methods.iVersion = 1;
    s.methods.xClose = xClose;
    s.methods.xRead = xRead;
    s.methods.xWrite = xWrite;
    s.methods.xTruncate = xTruncate;
    s.methods.xSync = xSync;
    s.methods.xFileSize = xFileSize;
    s.methods.xLock = xLock;
    s.methods.xUnlock = xUnlock;
    s.methods.xCheckReservedLock = xCheckReservedLock;
    s.methods.xFileControl = xFileControl;
    s.methods.xSectorSize = xSectorSize;
    s.methods.xDeviceCharacteristics = xDeviceCharacteristics;
    // The copy brings along the path limit, the app data and the methods that are not replaced
    // below.
    s.vfs = *s.base;
    s.vfs.pNext = nullptr;
    s.vfs.zName = "corundex-failing";
    // SQLite allocates this many bytes per open file: room for the wrapper and, behind it, the
    // inner file that xOpen places there.
    s.vfs.szOsFile = static_cast<int>(sizeof(WrappedFile)) + s.base->szOsFile;
    s.vfs.xOpen = xOpen;
    s.vfs.xDelete = xDelete;
    s.vfs.xAccess = xAccess;
    s.vfs.xFullPathname = xFullPathname;
    EXPECT_EQ(sqlite3_vfs_register(&s.vfs, 1), SQLITE_OK);
}

FailingVfs::~FailingVfs() {
    sqlite3_vfs_unregister(&state().vfs);
}

void FailingVfs::failAt(Operation operation, int n, Mode mode) {
    State& s = state();
    s.operation = operation;
    s.failAt = n;
    s.mode = mode;
    // Makes n relative to this call: after 5 writes, failAt(Write, 2) fails the seventh write
    // overall.
    s.writes = s.syncs = s.failures = 0;
}

int FailingVfs::writes() const {
    return state().writes;
}

int FailingVfs::syncs() const {
    return state().syncs;
}

int FailingVfs::failures() const {
    return state().failures;
}

}  // namespace progresstest
