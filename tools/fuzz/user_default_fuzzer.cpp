// libFuzzer target for the settings file UserDefault.json: loaded from disk, read through the
// typed getters, written back and loaded again, which must read the same.
#include <json/json.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/user_default.h"
#include "tools/fuzz/fuzz_support.h"

namespace {

std::string file;

struct Reading {
    bool b;
    int i;
    double d;
    std::string s;
    bool operator==(const Reading&) const = default;
};

// The keys the game reads, then up to 16 of the file's own.
std::vector<std::string> keysOf(const std::string& text) {
    std::vector<std::string> keys = {"isSoundOn", "SoundValue", "MusicValue", "BrightnessValue",
                                     "isFirstTime", "isHintOn"};
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    try {
        if (reader->parse(text.data(), text.data() + text.size(), &root, nullptr) &&
            root.isObject()) {
            std::vector<std::string> names = root.getMemberNames();
            if (names.size() > 16) names.resize(16);
            keys.insert(keys.end(), names.begin(), names.end());
        }
    } catch (const std::exception&) {
    }
    return keys;
}

std::vector<Reading> readAll(const std::vector<std::string>& keys) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    std::vector<Reading> readings;
    for (const std::string& key : keys)
        readings.push_back({store->getBoolForKey(key, true), store->getIntegerForKey(key, -7),
                            store->getDoubleForKey(key, -7.5), store->getStringForKey(key, "-")});
    return readings;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    file = fuzz::makeTemporaryFolder("user-default-fuzz") + "/UserDefault.json";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(fuzz::asText(data, size));
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setFilePath(file);
    std::vector<std::string> keys = keysOf(text);
    std::vector<Reading> first = readAll(keys);
    fuzz::check(store->flush());
    engine::UserDefault::destroyInstance();
    engine::UserDefault::getInstance()->setFilePath(file);
    // Text that is not UTF-8 is written back with U+FFFD in its place, so it reads otherwise.
    bool utf8 = true;
    for (std::size_t i = 0; i < keys.size(); ++i)
        utf8 = utf8 && fuzz::isWellFormedUtf8(keys[i]) && fuzz::isWellFormedUtf8(first[i].s);
    if (utf8) fuzz::check(readAll(keys) == first);
    engine::UserDefault::destroyInstance();
    return 0;
}
