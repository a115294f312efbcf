/*
 * Keeps a second process out of a data folder by holding an flock on a file inside it. The lock is
 * tried without waiting, and the object handed back owns the descriptor, so destroying it closes
 * the file and lets the lock go.
 */
#include "host/desktop/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace desktop {

std::unique_ptr<DataFolderLock> DataFolderLock::take(const std::string& folder,
                                                     std::string* error, bool* busy) {
    *busy = false;
    std::error_code created;
    // A failure here is not reported by itself; it shows up as the failed open below.
    std::filesystem::create_directories(folder, created);
    const std::string path = (std::filesystem::path(folder) / FILE_NAME).string();
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        *error = "cannot open " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        *busy = errno == EWOULDBLOCK;
        *error = *busy ? "another game uses " + folder
                       : "cannot lock " + path + ": " + std::strerror(errno);
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

DataFolderLock::~DataFolderLock() {
    ::close(_fd);
}

}  // namespace desktop
