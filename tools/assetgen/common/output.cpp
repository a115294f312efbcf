/*
 * Writes the stages' files, parses their command line and reads the scrambling key, ending the
 * process on failure instead of returning errors. Text, pictures and copies all pass through the
 * byte-vector overload of Output::write, which makes the folders, replaces the file and counts it.
 * The key from readImageKey is never empty, which scramble relies on.
 */
#include "tools/assetgen/common/output.h"

#include <json/json.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/assetgen/common/canvas.h"

namespace assetgen {

void fail(const std::string& message) {
    std::fprintf(stderr, "assetgen: %s\n", message.c_str());
    std::exit(1);
}

void Output::write(const std::string& relative, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::path full = std::filesystem::path(_root) / relative;
    // Passing an error code keeps a failure here from throwing. If the folder is still missing,
    // the stream does not open and the test below reports the path.
    std::error_code ec;
    std::filesystem::create_directories(full.parent_path(), ec);
    std::ofstream out(full, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) fail("cannot write " + full.string());
    ++_files;
}

void Output::write(const std::string& relative, const std::string& text) {
    write(relative, std::vector<std::uint8_t>(text.begin(), text.end()));
}

void Output::writePng(const std::string& relative, Canvas& canvas) { write(relative, canvas.png()); }

void Output::copy(const std::string& relative, const std::string& sourceFile) {
    std::ifstream in(sourceFile, std::ios::binary);
    // Tested before anything is written, so a source that cannot be opened leaves an existing
    // target untouched.
    if (!in) fail("cannot read " + sourceFile);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    write(relative, bytes);
}

Arguments parseArguments(int argc, char** argv, const char* stage) {
    Arguments args;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // An option in last place has no value, fails the i + 1 test and ends in the usage
        // message. A repeated option keeps its last value.
        if (a == "--out" && i + 1 < argc) {
            args.out = argv[++i];
        } else if (a == "--settings" && i + 1 < argc) {
            args.settings = argv[++i];
        } else {
            std::fprintf(stderr, "usage: %s --out DIR [--settings FILE]\n", stage);
            std::exit(2);
        }
    }
    if (args.out.empty()) {
        std::fprintf(stderr, "usage: %s --out DIR [--settings FILE]\n", stage);
        std::exit(2);
    }
    return args;
}

namespace {

// Searches depth first: an object's own member wins over one nested deeper, and the first match is
// returned whatever its type. The pointer leads into the given tree, so it is valid only while
// that tree lives.
const Json::Value* findMember(const Json::Value& value, const char* name) {
    if (value.isObject()) {
        if (value.isMember(name)) return &value[name];
        for (const std::string& key : value.getMemberNames())
            if (const Json::Value* found = findMember(value[key], name)) return found;
    } else if (value.isArray()) {
        for (const Json::Value& item : value)
            if (const Json::Value* found = findMember(item, name)) return found;
    }
    return nullptr;
}

}  // namespace

std::string readImageKey(const std::string& settingsFile) {
    return readImageKey(settingsFile, "encryptKey1", "encryptKey2");
}

std::string readImageKey(const std::string& settingsFile, const char* first, const char* second,
                         bool eachNonEmpty) {
    if (settingsFile.empty()) fail("the scrambling key needs --settings FILE");
    std::ifstream in(settingsFile, std::ios::binary);
    if (!in) fail("cannot read the settings file " + settingsFile);
    Json::CharReaderBuilder builder;
    Json::Value root;
    std::string errors;
    if (!Json::parseFromStream(builder, in, &root, &errors))
        fail("the settings file " + settingsFile + " is not JSON: " + errors);
    std::string key;
    // The order of the names matters: pieces "ab" and "cd" give "abcd". Without eachNonEmpty one
    // piece may be empty, as long as the joined key is not.
    for (const char* name : {first, second}) {
        const Json::Value* piece = findMember(root, name);
        if (!piece || !piece->isString())
            fail(std::string("the settings file has no text member ") + name);
        if (eachNonEmpty && piece->asString().empty())
            fail(std::string("the settings member ") + name + " is empty");
        key += piece->asString();
    }
    // The length is counted in bytes, so a character outside ASCII takes up more than one of the
    // 64.
    if (key.empty() || key.size() > 64)
        fail("the scrambling key must have 1 to 64 characters");
    return key;
}

// The key must not be empty, because the index is taken modulo its length. With a three-byte key,
// byte 4 uses key[1].
void scramble(std::vector<std::uint8_t>& bytes, const std::string& key) {
    const std::size_t k = key.size();
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] ^= static_cast<std::uint8_t>(key[i % k]);
}

}  // namespace assetgen
