#pragma once
// One game per data folder: an exclusive lock on a file in it, held for the life of the
// process (the system drops it however the process ends).
#include <memory>
#include <string>

namespace desktop {

class DataFolderLock {
public:
    static constexpr const char* FILE_NAME = "corundex.lock";

    // The lock on `folder` (created when missing); null with *error set when another process
    // holds it ("busy") or the lock file cannot be opened.
    static std::unique_ptr<DataFolderLock> take(const std::string& folder, std::string* error,
                                                bool* busy);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    explicit DataFolderLock(int fd) : _fd(fd) {}
    int _fd;
};

}  // namespace desktop
