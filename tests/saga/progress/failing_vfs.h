#pragma once
// A SQLite file system over the default one that counts writes and syncs and fails the n-th of
// either, once or from then on, as a full or failing disk would. Made the default while it
// lives, so every database opened meanwhile goes through it.
namespace progresstest {

class FailingVfs {
public:
    enum class Operation { Write, Sync };
    enum class Mode { Once, FromThenOn };

    FailingVfs();
    ~FailingVfs();
    FailingVfs(const FailingVfs&) = delete;
    FailingVfs& operator=(const FailingVfs&) = delete;

    // Counts from zero again; the `n`-th operation (1-based) fails. n = 0 fails nothing.
    void failAt(Operation operation, int n, Mode mode = Mode::Once);
    int writes() const;
    int syncs() const;
    // Failures handed out since the last failAt.
    int failures() const;
};

}  // namespace progresstest
