/*
 * Keeps each value in a file named after its key and holds on to the values whose write failed.
 * save() drops the key's older pending value, retries the others, then writes the new one; read()
 * looks at the pending values before the disk. Both save() and retry() go through write(), which
 * tells the handler of each success.
 */
#include "host/desktop/game_data_store.h"

#include <cctype>
#include <cstdio>
#include <filesystem>

#include "engine/base/clock.h"
#include "engine/platform/file_utils.h"

namespace desktop {

GameDataStore::GameDataStore(std::string folder) : _folder(std::move(folder)) {}

std::string GameDataStore::fileNameForKey(const std::string& key) {
    std::string name;
    // '%' is escaped too, so different keys give different names: "a.b" becomes "a%2Eb" and
    // "a%2Eb" becomes "a%252Eb".
    for (unsigned char c : key) {
        if (std::isalnum(c) || c == '-' || c == '_') {
            name += static_cast<char>(c);
        } else {
            // Room for '%', two hex digits and the terminator; c is unsigned, so it never needs
            // more digits.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            name += escaped;
        }
    }
    return name;
}

std::string GameDataStore::pathFor(const std::string& key) const {
    return _folder + fileNameForKey(key);
}

engine::StoredFile GameDataStore::read(const std::string& key) const {
    // The file may still hold an older value, so the pending one answers. A pending "" is an
    // erasure and leaves the result in its default state.
    if (auto kept = _unsaved.find(key); kept != _unsaved.end()) {
        engine::StoredFile file;
        if (!kept->second.empty()) {
            file.state = engine::StoredFile::State::Read;
            file.text = kept->second;
        }
        return file;
    }
    engine::StoredFile file = engine::readStoredFile(pathFor(key));
    if (file.isRead() && file.text.empty()) {
        file.state = engine::StoredFile::State::Unreadable;
        file.reason = "the file is empty";
    }
    return file;
}

bool GameDataStore::write(const std::string& key, const std::string& value, std::string* error) {
    if (value.empty()) {
        std::error_code failure;
        // Removing a file that does not exist sets no error code, so erasing an unknown key
        // succeeds.
        std::filesystem::remove(pathFor(key), failure);
        // Something that is not a file (a folder) is erased by moving it out of the way.
        if (failure && std::filesystem::is_directory(pathFor(key)) &&
            !engine::setFileAside(pathFor(key), engine::Clocks::wall().nowSeconds(), error)
                 .empty())
            failure.clear();
        if (failure) {
            if (error->empty()) *error = failure.message();
            return false;
        }
    } else if (!engine::FileUtils::getInstance()->writeFileAtomically(pathFor(key), value,
                                                                        error)) {
        return false;
    }
    // Erasures are reported as well, with an empty value.
    if (_written) _written(key, value);
    return true;
}

bool GameDataStore::save(const std::string& key, const std::string& value, std::string* error) {
    // Must come before retry(), which would otherwise write the outdated value and report it to
    // the handler.
    _unsaved.erase(key);
    retry();
    if (write(key, value, error)) return true;
    _unsaved[key] = value;
    return false;
}

bool GameDataStore::retry() {
    for (auto it = _unsaved.begin(); it != _unsaved.end();) {
        std::string error;
        // The entry leaves the map only once written; a failed one is stepped over and its error
        // dropped, so one bad key does not hold up the rest.
        it = write(it->first, it->second, &error) ? _unsaved.erase(it) : std::next(it);
    }
    return _unsaved.empty();
}

std::string GameDataStore::setAside(const std::string& key, std::int64_t seconds,
                                    std::string* error) {
    error->clear();
    if (engine::readStoredFile(pathFor(key)).isAbsent()) return "";
    return engine::setFileAside(pathFor(key), seconds, error);
}

}  // namespace desktop
