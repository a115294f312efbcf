#pragma once
// Where a stage writes: files under the asset root, folders made on the way, and the
// command line every stage shares.
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

class Canvas;

class Output {
public:
    explicit Output(std::string root) : _root(std::move(root)) {}
    const std::string& root() const { return _root; }

    // `relative` is a path under the root such as "iphonehd/play/NEN_CARO.png".
    void write(const std::string& relative, const std::vector<std::uint8_t>& bytes);
    void write(const std::string& relative, const std::string& text);
    void writePng(const std::string& relative, Canvas& canvas);
    void copy(const std::string& relative, const std::string& sourceFile);
    int filesWritten() const { return _files; }

private:
    std::string _root;
    int _files = 0;
};

struct Arguments {
    std::string out;       // --out DIR (required)
    std::string settings;  // --settings FILE
};

// Parses "--out DIR [--settings FILE]"; prints the usage and exits on anything else.
Arguments parseArguments(int argc, char** argv, const char* stage);

// The classic picture-scrambling key: the members "encryptKey1" and "encryptKey2" of the JSON
// settings file, found at any depth, joined. Exits with a message when the file cannot be
// read, a member is missing, or the key is empty or longer than 64 characters.
std::string readImageKey(const std::string& settingsFile);
// The same for any two members: `first` and `second` joined; with `eachNonEmpty` an empty
// member also fails, naming it.
std::string readImageKey(const std::string& settingsFile, const char* first, const char* second,
                         bool eachNonEmpty = false);

// Byte i XOR key[i mod k]; the same call undoes it.
void scramble(std::vector<std::uint8_t>& bytes, const std::string& key);

[[noreturn]] void fail(const std::string& message);

}  // namespace assetgen
