#pragma once
// File services: resolving names through resource roots and search paths, reading files,
// the writable directory and atomic file writes.
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils* getInstance();
    // Drops the instance; the next getInstance() starts from defaults.
    static void destroyInstance();

    // Absolute folders that relative names are looked up in, earlier first.
    void setResourceRoots(std::vector<std::string> roots);
    std::vector<std::string> getResourceRoots() const;

    // Folders relative to each root, earlier entries win; the list is kept exactly as given.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    std::vector<std::string> getSearchPaths() const;

    // A relative name is tried as root/searchPath/name for each search path (outer loop) and
    // each root (inner loop), then as root/name for each root. An absolute name resolves to
    // itself. Only regular files match. Returns "" when nothing matches; logs nothing.
    // Results for relative names, misses included, are cached until purgeCachedEntries() or
    // a change of roots or search paths.
    std::string fullPathForFilename(const std::string& name);
    void purgeCachedEntries();

    bool isFileExist(const std::string& name);
    // Empty when the file is missing or cannot be read.
    std::vector<std::uint8_t> getDataFromFile(const std::string& name);
    std::string getStringFromFile(const std::string& name);
    // Size in bytes, or -1 when the file is missing.
    std::int64_t getFileSize(const std::string& name);

    // The folder for files the game writes; always ends with '/'. Defaults to
    // $XDG_DATA_HOME/corundex/ or $HOME/.local/share/corundex/; created on first use.
    void setWritablePath(const std::string& dir);
    std::string getWritablePath();

    // Writes a temporary file beside fullPath, named uniquely ("<fullPath>.tmp-<pid>-<n>"),
    // syncs it and renames it over fullPath. On failure returns
    // false, removes the temporary file and leaves fullPath as it was; *error (when given)
    // then names the failing step and the system's reason.
    bool writeFileAtomically(const std::string& fullPath, const std::string& data,
                             std::string* error = nullptr);

private:
    FileUtils() = default;
    std::string resolveLocked(const std::string& name) const;

    mutable std::mutex _mutex;
    std::vector<std::string> _resourceRoots;
    std::vector<std::string> _searchPaths;
    std::map<std::string, std::string> _fullPathCache;
    std::string _writablePath;
    bool _writablePathCreated = false;
};

}  // namespace engine
