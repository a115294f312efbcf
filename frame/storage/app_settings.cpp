/*
 * Reads the build's settings from JSON, checks them and keeps one set in force for the whole
 * program. loadFromFile fetches the text and passes it to loadFromText, which checks each member
 * alone and then the keys that are made of two pieces. Members that pass are kept even when others
 * fail, so a false result can still leave usable values behind. installFromResources ties loading
 * and installing together and must run before code that needs values from current().
 */
#include "frame/storage/app_settings.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/base/log.h"
#include "engine/platform/file_utils.h"
#include "frame/storage/json_access.h"
#include "frame/ui/game_utils.h"

namespace {

enum class Rule { NonEmpty, Any, Ascii32, Ascii12, Https };

// One row of the table that drives loadFromText: the JSON name, the member it fills, as a pointer
// to member, and the rule its text must meet.
struct Member {
    const char* name;
    std::string AppSettings::*field;
    Rule rule;
};

bool isPrintableAscii(const std::string& text) {
    // Bytes from 0x80 up fail whether char is signed (they are negative) or unsigned (they exceed
    // 0x7e). An empty text passes, so callers test the size as well.
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7e; });
}

// Null when `value` passes, else the rule it breaks.
const char* breaks(Rule rule, const std::string& value) {
    switch (rule) {
        case Rule::NonEmpty:
            return value.empty() ? "must not be empty" : nullptr;
        case Rule::Any:
            return nullptr;
        case Rule::Ascii32:
            return value.size() == 32 && isPrintableAscii(value)
                       ? nullptr
                       : "must be 32 printable ASCII characters";
        case Rule::Ascii12:
            return value.size() == 12 && isPrintableAscii(value)
                       ? nullptr
                       : "must be 12 printable ASCII characters";
        case Rule::Https:
            // rfind from position 0 can match only at the start of the text. The prefix has 8
            // characters, so something must follow it.
            return value.rfind("https://", 0) == 0 && value.size() > 8 && value.back() != '/'
                       ? nullptr
                       : "must be an https:// address without a trailing '/'";
    }
    return nullptr;
}

AppSettings& installed() {
    // Constructed on first use, so current() also works while other static objects are being
    // initialized.
    static AppSettings settings;
    return settings;
}

}  // namespace

bool AppSettings::loadFromText(const std::string& text, const std::string& source) {
    // A setting is read only if it has a row here. Key pieces have Rule::Any because either one
    // may be empty; the pair checks further down judge them together.
    static const Member members[] = {
        {"blowFishPassKey1", &AppSettings::blowFishPassKey1, Rule::Any},
        {"blowFishPassKey2", &AppSettings::blowFishPassKey2, Rule::Any},
        {"defaultBlowFishKey", &AppSettings::defaultBlowFishKey, Rule::Ascii32},
        {"verifyKey", &AppSettings::verifyKey, Rule::NonEmpty},
        {"checkSumSalt", &AppSettings::checkSumSalt, Rule::Ascii12},
        {"encryptKey1", &AppSettings::encryptKey1, Rule::Any},
        {"encryptKey2", &AppSettings::encryptKey2, Rule::Any},
        {"buzzariaEncryptKey1", &AppSettings::buzzariaEncryptKey1, Rule::Any},
        {"buzzariaEncryptKey2", &AppSettings::buzzariaEncryptKey2, Rule::Any},
        {"apiBaseUrl", &AppSettings::apiBaseUrl, Rule::Https},
        {"defaultFanPageId", &AppSettings::defaultFanPageId, Rule::NonEmpty},
        {"storePageUrl", &AppSettings::storePageUrl, Rule::NonEmpty},
    };

    *this = AppSettings();
    Json::Value root;
    if (!frame::json::parse(text, root) || !root.isObject()) {
        engine::log("AppSettings::loadFromText: %s is not a JSON object", source.c_str());
        return false;
    }
    bool complete = true;
    // Remembers the members that failed, since an empty piece alone does not show whether it was
    // read as empty or refused.
    std::vector<std::string AppSettings::*> unread;
    for (const Member& member : members) {
        const Json::Value* value = frame::json::find(root, member.name);
        // The null test must come first, as isString is called through the pointer. asString and
        // the rule below run only once the value is known to be a string.
        const char* problem = !value               ? "is missing"
                              : !value->isString() ? "is not a string"
                                                   : nullptr;
        std::string read = problem ? std::string() : value->asString();
        if (!problem) problem = breaks(member.rule, read);
        if (problem) {
            engine::log("AppSettings::loadFromText: %s: \"%s\" %s", source.c_str(), member.name, problem);
            unread.push_back(member.field);
            complete = false;
            continue;
        }
        this->*member.field = std::move(read);
    }

    // Keys joined from two pieces must not be empty (the picture key has at most 64 characters).
    struct Pair {
        const char* names;
        std::string AppSettings::*first;
        std::string AppSettings::*second;
        // Longest joined length allowed; npos means no upper limit and also selects the shorter
        // log message.
        std::size_t maxLength;
    };
    static const Pair pairs[] = {
        {"blowFishPassKey1 + blowFishPassKey2", &AppSettings::blowFishPassKey1,
         &AppSettings::blowFishPassKey2, std::string::npos},
        {"encryptKey1 + encryptKey2", &AppSettings::encryptKey1, &AppSettings::encryptKey2, 64},
        {"buzzariaEncryptKey1 + buzzariaEncryptKey2", &AppSettings::buzzariaEncryptKey1,
         &AppSettings::buzzariaEncryptKey2, std::string::npos},
    };
    for (const Pair& pair : pairs) {
        auto isUnread = [&unread](std::string AppSettings::*field) {
            return std::find(unread.begin(), unread.end(), field) != unread.end();
        };
        // One refused piece has already cleared `complete`, and the length of the other alone
        // would say nothing about the joined key.
        if (isUnread(pair.first) || isUnread(pair.second)) continue;  // reported already
        std::size_t length = (this->*pair.first).size() + (this->*pair.second).size();
        // With a limit of 64, pieces of 40 and 24 characters pass, 40 and 25 fail, and 0 and 10
        // pass.
        if (length > 0 && length <= pair.maxLength) continue;
        if (pair.maxLength != std::string::npos)
            engine::log("AppSettings::loadFromText: %s: %s must be 1 to %zu characters", source.c_str(),
                        pair.names, pair.maxLength);
        else
            engine::log("AppSettings::loadFromText: %s: %s must not be empty", source.c_str(), pair.names);
        // Both pieces are dropped, so no caller can join part of a refused key.
        this->*pair.first = {};
        this->*pair.second = {};
        complete = false;
    }
    return complete;
}

bool AppSettings::loadFromFile(const std::string& path) {
    *this = AppSettings();
    std::string text = engine::FileUtils::getInstance()->getStringFromFile(path);
    if (text.empty()) {
        engine::log("AppSettings::loadFromFile: settings file %s is missing or empty", path.c_str());
        return false;
    }
    // The path doubles as the source name in the log lines.
    return loadFromText(text, path);
}

const AppSettings& AppSettings::current() {
    return installed();
}

void AppSettings::install(const AppSettings& settings) {
    // Assigns into the one shared object, so references obtained earlier from current() stay valid
    // and show the new values.
    installed() = settings;
    // Set on every install to keep GameUtils in step with the settings in force.
    GameUtils::ENCRYPT_KEY_1 = settings.encryptKey1;
    GameUtils::ENCRYPT_KEY_2 = settings.encryptKey2;
}

bool AppSettings::installFromResources() {
    AppSettings settings;
    bool complete = settings.loadFromFile(FILE_NAME);
    // Runs after a failed load too, which replaces earlier settings with whatever was read,
    // possibly nothing.
    install(settings);
    return complete;
}
