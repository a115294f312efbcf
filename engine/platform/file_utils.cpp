/*
 * Resolves resource names to full paths, reads whole files, and replaces files on disk in one
 * step. Reads of every kind go through fullPathForFilename, which consults a cache before probing
 * the roots and search paths. Changes to those lists clear the cache under the same mutex that
 * guards them, so a cached path can't outlive the lists it came from. Writing is separate: it
 * takes a full path, doesn't resolve names and leaves the cache alone.
 */
#include "engine/platform/file_utils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace engine {
namespace {

// Distinct for every write of every process, so two writers never share a temporary file.
std::string temporaryPathFor(const std::string& fullPath) {
    // The process id separates processes and the atomic counter separates threads within one.
    // Keeping the name beside the target also keeps the later rename on one file system, where it
    // can replace the file atomically.
    static std::atomic<unsigned long> counter{0};
    return fullPath + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
}

// A function-local static is built on first use, so the lock exists even for callers that run
// during static initialisation.
std::mutex& instanceMutex() {
    static std::mutex mutex;
    return mutex;
}

std::unique_ptr<FileUtils>& instanceSlot() {
    static std::unique_ptr<FileUtils> instance;
    return instance;
}

// An empty name yields the folder with a trailing slash, which makes an empty search path work:
// "/data" and "" give "/data/", then "a.png" gives "/data/a.png".
std::string joinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

bool isRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string withTrailingSlash(std::string dir) {
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

std::string defaultWritablePath() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, as it would make the folder depend on the current
    // directory.
    if (dataHome && dataHome[0] == '/') return joinPath(dataHome, "corundex/");
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') return joinPath(home, ".local/share/corundex/");
    std::error_code ec;
    std::string temp = std::filesystem::temp_directory_path(ec).string();
    return joinPath(ec ? std::string("/tmp") : temp, "corundex/");
}

// The caller passes errno as a value because building the message may itself change errno.
void setError(std::string* error, const std::string& step, const std::string& path, int code) {
    if (error) *error = step + " " + path + ": " + std::strerror(code);
}

// Writes all of data to fd, retrying short writes and interruptions.
bool writeAll(int fd, const std::string& data) {
    const char* next = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        ssize_t written = ::write(fd, next, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // If 4 of 10 bytes were taken, the next pass starts at byte 4 with 6 left. Empty data
        // never enters the loop and counts as success.
        next += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// Makes a completed rename durable; a failure here no longer affects which file is current.
void syncParentFolder(const std::string& fullPath) {
    std::filesystem::path folder = std::filesystem::path(fullPath).parent_path();
    // A bare name such as "save.dat" has no parent path; its entry lives in the current directory.
    if (folder.empty()) folder = std::filesystem::path(".");
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    std::lock_guard<std::mutex> lock(instanceMutex());
    auto& instance = instanceSlot();
    // The slot owns the object, so pointers handed out earlier dangle after destroyInstance().
    if (!instance) instance.reset(new FileUtils());
    return instance.get();
}

void FileUtils::destroyInstance() {
    std::lock_guard<std::mutex> lock(instanceMutex());
    instanceSlot().reset();
}

void FileUtils::setResourceRoots(std::vector<std::string> roots) {
    std::lock_guard<std::mutex> lock(_mutex);
    _resourceRoots = std::move(roots);
    _fullPathCache.clear();
}

std::vector<std::string> FileUtils::getResourceRoots() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _resourceRoots;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::lock_guard<std::mutex> lock(_mutex);
    _searchPaths = paths;
    _fullPathCache.clear();
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::lock_guard<std::mutex> lock(_mutex);
    if (front) {
        _searchPaths.insert(_searchPaths.begin(), path);
    } else {
        _searchPaths.push_back(path);
    }
    _fullPathCache.clear();
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _searchPaths;
}

// The caller must hold _mutex, which isn't recursive, so this must not call the public getters.
// With search paths "hd", "sd" and roots "/a", "/b", the order is /a/hd, /b/hd, /a/sd, /b/sd, then
// /a and /b.
std::string FileUtils::resolveLocked(const std::string& name) const {
    for (const auto& searchPath : _searchPaths) {
        for (const auto& root : _resourceRoots) {
            std::string candidate = joinPath(joinPath(root, searchPath), name);
            if (isRegularFile(candidate)) return candidate;
        }
    }
    for (const auto& root : _resourceRoots) {
        std::string candidate = joinPath(root, name);
        if (isRegularFile(candidate)) return candidate;
    }
    return "";
}

std::string FileUtils::fullPathForFilename(const std::string& name) {
    if (name.empty()) return "";
    // Absolute names skip both lock and cache, so they are checked on disk each time.
    if (name.front() == '/') return isRegularFile(name) ? name : "";
    std::lock_guard<std::mutex> lock(_mutex);
    auto cached = _fullPathCache.find(name);
    if (cached != _fullPathCache.end()) return cached->second;
    std::string fullPath = resolveLocked(name);
    // A miss is stored as "", so repeated lookups of an absent file cost no further disk probes.
    _fullPathCache.emplace(name, fullPath);
    return fullPath;
}

void FileUtils::purgeCachedEntries() {
    std::lock_guard<std::mutex> lock(_mutex);
    _fullPathCache.clear();
}

bool FileUtils::isFileExist(const std::string& name) {
    return !fullPathForFilename(name).empty();
}

std::vector<std::uint8_t> FileUtils::getDataFromFile(const std::string& name) {
    // The lock is held only while the name is resolved, so slow reads don't block other threads.
    std::string fullPath = fullPathForFilename(name);
    if (fullPath.empty()) return {};
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) return {};
    std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
    if (in.bad()) return {};
    return data;
}

std::string FileUtils::getStringFromFile(const std::string& name) {
    std::vector<std::uint8_t> data = getDataFromFile(name);
    return std::string(data.begin(), data.end());
}

std::int64_t FileUtils::getFileSize(const std::string& name) {
    std::string fullPath = fullPathForFilename(name);
    if (fullPath.empty()) return -1;
    struct stat info {};
    if (::stat(fullPath.c_str(), &info) != 0) return -1;
    return static_cast<std::int64_t>(info.st_size);
}

void FileUtils::setWritablePath(const std::string& dir) {
    std::lock_guard<std::mutex> lock(_mutex);
    _writablePath = dir.empty() ? std::string() : withTrailingSlash(dir);
    // The new folder may not exist yet, so the next getWritablePath() must create it. An empty dir
    // brings back the default there.
    _writablePathCreated = false;
}

std::string FileUtils::getWritablePath() {
    std::lock_guard<std::mutex> lock(_mutex);
    if (_writablePath.empty()) _writablePath = defaultWritablePath();
    if (!_writablePathCreated) {
        std::error_code ec;
        std::filesystem::create_directories(_writablePath, ec);
        // After a failure the flag stays false, so the next call tries again; the path is returned
        // either way.
        _writablePathCreated = !ec;
    }
    return _writablePath;
}

bool FileUtils::writeFileAtomically(const std::string& fullPath, const std::string& data,
                                    std::string* error) {
    const std::string tempPath = temporaryPathFor(fullPath);
    int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        // Nothing was created; whatever is at tempPath (a folder, say) stays.
        setError(error, "cannot create", tempPath, errno);
        return false;
    }
    const char* step = nullptr;
    if (!writeAll(fd, data)) {
        step = "cannot write";
    } else if (::fsync(fd) != 0) {
        // The contents must reach the disk before the rename, or a crash could leave the new name
        // pointing at incomplete data.
        step = "cannot sync";
    }
    // Saved now because close() may overwrite errno. The descriptor is closed even after a
    // failure, and the first failing step is the one reported.
    int code = errno;
    if (::close(fd) != 0 && !step) {
        step = "cannot close";
        code = errno;
    }
    // Until this succeeds fullPath still holds its old contents; afterwards readers opening it get
    // the complete new file.
    if (!step && ::rename(tempPath.c_str(), fullPath.c_str()) != 0) {
        setError(error, "cannot rename over", fullPath, errno);
        ::unlink(tempPath.c_str());
        return false;
    }
    if (step) {
        setError(error, step, tempPath, code);
        ::unlink(tempPath.c_str());
        return false;
    }
    syncParentFolder(fullPath);
    return true;
}

}  // namespace engine
