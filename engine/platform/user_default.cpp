/*
 * Keeps typed settings in one JSON object in memory, loaded from disk on first use and written
 * back only by flush(). Getters go through find() and setters change _values directly, but both
 * call ensureLoaded() first, which resolves the path and reads the file once. A stored value's
 * JSON type decides which getter accepts it. The static slot owns the single instance.
 */
#include "engine/platform/user_default.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>

#include "engine/base/log.h"
#include "engine/platform/file_utils.h"

namespace engine {
namespace {

const char* const FILE_NAME = "UserDefault.json";

// A function-local static is built on first call, so the slot is ready even when used during
// another file's static initialisation.
std::unique_ptr<UserDefault>& instanceSlot() {
    static std::unique_ptr<UserDefault> instance;
    return instance;
}

// The whole file, or nothing with *error set; a missing file leaves *error empty.
std::optional<std::string> readWholeFile(const std::string& path, std::string* error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // A missing file is the normal first start, so it leaves *error empty and load() logs
        // nothing.
        if (errno != ENOENT) *error = std::strerror(errno);
        return std::nullopt;
    }
    std::string text;
    char buffer[4096];
    for (;;) {
        ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            *error = std::strerror(errno);
            ::close(fd);
            return std::nullopt;
        }
        if (count == 0) break;
        text.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(fd);
    return text;
}

// The parsed object, or nothing with *error set. JsonCpp throws on too deep nesting.
std::optional<Json::Value> parseObject(const std::string& text, std::string* error) {
    Json::CharReaderBuilder builder;
    // Makes text after the JSON value an error: "{} x" is rejected instead of being read as an
    // empty object.
    builder["failIfExtra"] = true;
    Json::Value root;
    try {
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        if (!reader->parse(text.data(), text.data() + text.size(), &root, error)) {
            return std::nullopt;
        }
    } catch (const std::exception& e) {
        *error = e.what();
        return std::nullopt;
    }
    // The rest of the class looks members up by name, which JsonCpp allows only on an object or
    // null; an array here would break those calls.
    if (!root.isObject()) {
        *error = "top level is not an object";
        return std::nullopt;
    }
    return root;
}

}  // namespace

UserDefault* UserDefault::getInstance() {
    auto& instance = instanceSlot();
    if (!instance) instance.reset(new UserDefault());
    return instance.get();
}

// Pointers obtained earlier from getInstance() dangle after this.
void UserDefault::destroyInstance() {
    instanceSlot().reset();
}

void UserDefault::ensureLoaded() {
    if (_loaded) return;
    if (_filePath.empty()) _filePath = FileUtils::getInstance()->getWritablePath() + FILE_NAME;
    load();
}

void UserDefault::load() {
    // Set before reading, so a failed load counts as done. Otherwise the next access would load
    // again and wipe values set in the meantime.
    _loaded = true;
    // The missing, unreadable and corrupt cases below all return with this empty object in place.
    _values = Json::Value(Json::objectValue);
    std::string error;
    std::optional<std::string> text = readWholeFile(_filePath, &error);
    if (!text) {
        if (!error.empty()) {
            log("UserDefault::load cannot read %s: %s", _filePath.c_str(), error.c_str());
        }
        return;
    }
    std::optional<Json::Value> parsed = parseObject(*text, &error);
    if (!parsed) {
        log("UserDefault::load ignores corrupt %s: %s", _filePath.c_str(), error.c_str());
        return;
    }
    _values = std::move(*parsed);
}

// Null when the key is absent. The pointer leads into _values, so use it before the next set,
// delete or load.
const Json::Value* UserDefault::find(const std::string& key) {
    ensureLoaded();
    return _values.find(key.data(), key.data() + key.size());
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    const Json::Value* value = find(key);
    // The stored type must match exactly: a stored 1 is not read as true but gives the default.
    return value && value->type() == Json::booleanValue ? value->asBool() : defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    const Json::Value* value = find(key);
    // isInt() alone also accepts integral reals and checks only the range.
    bool integer = value && (value->type() == Json::intValue || value->type() == Json::uintValue);
    // The range check matters for whole numbers beyond int: 3000000000 gives the default.
    return integer && value->isInt() ? value->asInt() : defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) {
    const Json::Value* value = find(key);
    return value && value->type() == Json::realValue ? value->asFloat() : defaultValue;
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) {
    const Json::Value* value = find(key);
    return value && value->type() == Json::realValue ? value->asDouble() : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    const Json::Value* value = find(key);
    return value && value->type() == Json::stringValue ? value->asString() : defaultValue;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    ensureLoaded();
    _values[key] = value;
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    ensureLoaded();
    _values[key] = value;
}

void UserDefault::setFloatForKey(const std::string& key, float value) {
    ensureLoaded();
    // Widening is exact, so getFloatForKey returns the same float, while getDoubleForKey sees 0.1f
    // as about 0.10000000149.
    _values[key] = static_cast<double>(value);
}

void UserDefault::setDoubleForKey(const std::string& key, double value) {
    ensureLoaded();
    _values[key] = value;
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    ensureLoaded();
    _values[key] = value;
}

void UserDefault::deleteValueForKey(const std::string& key) {
    ensureLoaded();
    _values.removeMember(key);
}

bool UserDefault::flush() {
    // Needed even without any earlier access: otherwise _filePath could still be empty and _values
    // would not yet hold what is on disk.
    ensureLoaded();
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "  ";
    std::string text = Json::writeString(builder, _values) + "\n";
    std::string error;
    if (!FileUtils::getInstance()->writeFileAtomically(_filePath, text, &error)) {
        // Three failures in a row log once; a success clears the flag, so the next failure is
        // logged again.
        if (!_isFailureReported) log("UserDefault::flush failed: %s", error.c_str());
        _isFailureReported = true;
        return false;
    }
    _isFailureReported = false;
    return true;
}

void UserDefault::setFilePath(const std::string& fullPath) {
    _filePath = fullPath;
    // Forces ensureLoaded() to read again; with an empty fullPath it also fills in the default
    // path first.
    _loaded = false;
    ensureLoaded();
}

// Loads as a side effect, because the default path is only filled in by ensureLoaded().
std::string UserDefault::getFilePath() {
    ensureLoaded();
    return _filePath;
}

}  // namespace engine
