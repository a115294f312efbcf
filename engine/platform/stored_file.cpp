/*
 * Reads whole files through POSIX calls and sorts the outcome into read, absent or unreadable, so
 * that a caller can treat a first start differently from a failing disk. Beside that, it renames
 * damaged files to a free name and deletes leftover temporary files, recognised by a mark in their
 * names.
 */
#include "engine/platform/stored_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace engine {
namespace {

constexpr const char* TEMPORARY_MARK = ".tmp-";

StoredFile unreadable(int code) {
    StoredFile file;
    file.state = StoredFile::State::Unreadable;
    file.reason = std::strerror(code);
    return file;
}

// lstat does not follow links, so a dangling link also counts as a taken name; rename would
// replace it.
bool exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

}  // namespace

StoredFile readStoredFile(const std::string& path) {
    // O_NONBLOCK keeps the open from hanging on a pipe without a writer; the fstat check below
    // then turns such files away.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return {};
        return unreadable(errno);
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        // Saved first, because close may change errno.
        const int code = errno;
        ::close(fd);
        return unreadable(code);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return unreadable(S_ISDIR(info.st_mode) ? EISDIR : EINVAL);
    }
    StoredFile file;
    file.state = StoredFile::State::Read;
    char buffer[8192];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            const int code = errno;
            ::close(fd);
            return unreadable(code);
        }
        if (count == 0) break;
        file.text.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(fd);
    return file;
}

std::string setFileAside(const std::string& path, std::int64_t seconds, std::string* error) {
    const std::string base = path + ".damaged-" + std::to_string(seconds);
    std::string target = base;
    // Tries base, then base.1, base.2 and so on, since rename would silently replace an existing
    // file.
    for (int n = 1; exists(target); ++n) target = base + "." + std::to_string(n);
    if (::rename(path.c_str(), target.c_str()) != 0) {
        if (error) *error = std::strerror(errno);
        return "";
    }
    return target;
}

bool isTemporaryFileName(const std::string& name) {
    return name.find(TEMPORARY_MARK) != std::string::npos;
}

int removeLeftoverTemporaryFiles(const std::string& folder) {
    int removed = 0;
    std::error_code ec;
    // If the folder cannot be opened, `ec` takes the error and the loop has no entries, so the
    // result is 0.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        std::error_code entryError;
        if (!entry.is_regular_file(entryError) ||
            !isTemporaryFileName(entry.path().filename().string()))
            continue;
        if (std::filesystem::remove(entry.path(), entryError)) ++removed;
    }
    return removed;
}

}  // namespace engine
