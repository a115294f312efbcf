#pragma once
// The desktop host's key-value store behind saveEncryptGameData / requestGetGameData: one file
// per key in one folder. A value that did not reach the disk stays here, is what a read of its
// key answers, and is written again at the next write or retry().
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/platform/stored_file.h"

namespace desktop {

class GameDataStore {
public:
    // `folder` ends with '/'.
    explicit GameDataStore(std::string folder);

    // Letters, digits, '-' and '_' stay; every other byte becomes %XX, so no key leaves the
    // folder and no key names a file with a '.' (those are the store's own).
    static std::string fileNameForKey(const std::string& key);
    std::string pathFor(const std::string& key) const;

    // Absent for a key never stored; Unreadable (with the reason) for a file that cannot be
    // read or is empty, since an empty value is never stored.
    engine::StoredFile read(const std::string& key) const;
    // Writes atomically, or erases for an empty value. False, with *error set, when it did not
    // reach the disk: the value is kept for the next chance.
    bool save(const std::string& key, const std::string& value, std::string* error);
    // Writes every kept value again; true when none is left.
    bool retry();
    bool hasUnsaved() const { return !_unsaved.empty(); }
    // Moves the stored file of `key` to "<file>.damaged-<seconds>"; the new path, or "" with
    // *error set (nothing to move: "" with *error empty).
    std::string setAside(const std::string& key, std::int64_t seconds, std::string* error);

    // Called with the key and the text each time a value reached the disk.
    void setWrittenHandler(std::function<void(const std::string&, const std::string&)> handler) {
        _written = std::move(handler);
    }

private:
    bool write(const std::string& key, const std::string& value, std::string* error);

    std::string _folder;
    std::map<std::string, std::string> _unsaved;  // by key, the latest value ("" erases)
    std::function<void(const std::string&, const std::string&)> _written;
};

}  // namespace desktop
