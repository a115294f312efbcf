#pragma once
// What the fuzz targets share: a silent log, a check that aborts (so libFuzzer reports it),
// the picture decoding check and the development settings.
#include <cstddef>
#include <cstdint>
#include <string>
#include <optional>
#include <string_view>
#include <vector>

namespace fuzz {

// Drops every log line; call from LLVMFuzzerInitialize.
void silenceLog();

// Aborts when `condition` is false.
void check(bool condition);

inline std::string_view asText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Well-formed UTF-8: every sequence shortest, no surrogate, nothing past U+10FFFF. JSON text
// is UTF-8; the writer replaces what is not.
bool isWellFormedUtf8(std::string_view text);

// One call of a target that takes several: what to call and its text (none: a null pointer).
struct Step {
    std::uint8_t op = 0;
    std::optional<std::string> payload;
};

// Steps stored one after another as: op, length (two bytes, little-endian; 0xFFFF for no
// payload), payload. A last step cut short takes the bytes that are left.
std::vector<Step> readSteps(const std::uint8_t* data, std::size_t size);
std::string writeSteps(const std::vector<Step>& steps);

// Decodes the bytes as a picture; a decoded one has a size and exactly its pixels.
void checkDecodedImage(const std::uint8_t* data, std::size_t size);

// The committed development settings file (settings/development.json).
std::string developmentSettingsFile();

// A new empty folder under the system's temporary folder, removed at exit.
std::string makeTemporaryFolder(const std::string& prefix);

// Frees what the input's objects autoreleased; targets that step no frames call it after each
// input, as the end of a frame would.
void drainAutoreleasePool();

// A director without a window (null renderer, manual clocks) for targets whose parsers load
// pictures, with a 64 x 32 page picture "page.png" in a temporary folder that is the resource
// root. Made once; the folder's path.
std::string useHeadlessDirectorWithPage();

}  // namespace fuzz
