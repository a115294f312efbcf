#pragma once
// Reading a file the game stored, telling "absent" from "could not be read", and setting a
// damaged file aside. Nothing here throws.
#include <cstdint>
#include <string>

namespace engine {

struct StoredFile {
    enum class State { Absent, Read, Unreadable };
    State state = State::Absent;
    std::string text;    // the whole file when Read
    std::string reason;  // why it could not be read, when Unreadable ("Is a directory", ...)

    bool isRead() const { return state == State::Read; }
    bool isAbsent() const { return state == State::Absent; }
    bool isUnreadable() const { return state == State::Unreadable; }
};

// A missing file (or a missing folder on its way) is Absent; a folder, a file without read
// permission or a failing read is Unreadable with the system's reason.
StoredFile readStoredFile(const std::string& path);

// Renames `path` to "<path>.damaged-<seconds>" (".1", ".2", ... appended when that name is
// taken). Returns the new path, or "" with *error set when the rename failed.
std::string setFileAside(const std::string& path, std::int64_t seconds,
                         std::string* error = nullptr);

// Whether `name` is a temporary file of FileUtils::writeFileAtomically.
bool isTemporaryFileName(const std::string& name);
// Removes the temporary files that writes cut short left in `folder` (not its subfolders);
// returns how many. Only safe while no other process writes there.
int removeLeftoverTemporaryFiles(const std::string& folder);

}  // namespace engine
