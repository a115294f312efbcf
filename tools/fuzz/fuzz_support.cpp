/*
 * Gives the fuzz targets and the seed writer what they share: a check that aborts, so that
 * libFuzzer keeps the failing input, a byte format for lists of steps, and temporary folders
 * removed at normal exit. readSteps and writeSteps are the two ends of one format and have to
 * change together. The headless driver and its page folder are set up on the first call and kept
 * for the process, so later inputs reuse them.
 */
#include "tools/fuzz/fuzz_support.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/base/autorelease_pool.h"
#include "engine/base/log.h"
#include "engine/graphics/image.h"
#include "engine/platform/file_utils.h"
#include "engine/testing/headless_driver.h"

namespace fuzz {

void silenceLog() {
    engine::Log::setSink([](const std::string&) {});
}

void check(bool condition) {
    if (!condition) std::abort();
}

bool isWellFormedUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the length; 0 marks a byte that cannot start a character,
        // such as a stray 0x80.
        std::size_t length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + length > text.size()) return false;
        // Keeps the lead byte's payload bits: for C3 A9 the mask is 0x1F, leaving 3, and the loop
        // makes it 0xE9.
        char32_t code = length == 1 ? c : c & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        // Smallest code each length may carry, which refuses overlong forms: C0 80 decodes to 0,
        // below 0x80.
        static const char32_t SMALLEST[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < SMALLEST[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

std::vector<Step> readSteps(const std::uint8_t* data, std::size_t size) {
    std::vector<Step> steps;
    std::size_t at = 0;
    while (at < size) {
        Step step;
        step.op = data[at++];
        std::size_t length = 0;
        // A missing length counts as 0, and a lone byte left over becomes the next op: 07 05 reads
        // as ops 7 and 5, both with empty payloads.
        if (at + 2 <= size) {
            length = data[at] | static_cast<std::size_t>(data[at + 1]) << 8;
            at += 2;
        }
        // 0xFFFF means no payload, unlike an empty one. A length past the end is cut to what is
        // left.
        if (length != 0xFFFF) {
            length = std::min(length, size - at);
            step.payload.emplace(reinterpret_cast<const char*>(data) + at, length);
            at += length;
        }
        steps.push_back(std::move(step));
    }
    return steps;
}

std::string writeSteps(const std::vector<Step>& steps) {
    std::string out;
    for (const Step& step : steps) {
        // Longer payloads are cut to 0xFFFE bytes, so a real length is never mistaken for the
        // mark.
        std::size_t length = step.payload ? std::min<std::size_t>(step.payload->size(), 0xFFFE)
                                          : 0xFFFF;
        out += static_cast<char>(step.op);
        out += static_cast<char>(length & 0xFF);
        out += static_cast<char>(length >> 8);
        if (step.payload) out.append(*step.payload, 0, length);
    }
    return out;
}

void checkDecodedImage(const std::uint8_t* data, std::size_t size) {
    auto* image = new engine::Image();
    if (image->initWithImageData(data, size, "fuzz")) {
        const engine::PixelBuffer& pixels = image->pixels();
        check(pixels.width > 0 && pixels.height > 0);
        // Widened before multiplying, so large dimensions do not overflow int.
        check(pixels.rgba.size() ==
              static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height) * 4);
        image->premultiplyAlpha();
    }
    image->release();
}

void drainAutoreleasePool() {
    engine::AutoreleasePool::instance().drain();
}

std::string developmentSettingsFile() {
    return CORUNDEX_DEVELOPMENT_SETTINGS;
}

namespace {

std::vector<std::filesystem::path>& temporaryFolders() {
    static std::vector<std::filesystem::path> folders;
    return folders;
}

}  // namespace

std::string useHeadlessDirectorWithPage() {
    static engine::testing::HeadlessDriver* driver = nullptr;
    static std::string folder;
    if (driver) return folder;
    driver = new engine::testing::HeadlessDriver();  // lives as long as the process
    folder = makeTemporaryFolder("fuzz-pages");
    engine::PixelBuffer page{64, 32, std::vector<std::uint8_t>(64 * 32 * 4, 0xFF)};
    auto* image = new engine::Image();
    check(image->initWithPixels(std::move(page), false) && image->saveToFile(folder + "/page.png"));
    image->release();
    engine::FileUtils::getInstance()->setResourceRoots({folder});
    return folder;
}

std::string makeTemporaryFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp fills in the X characters in place, so pattern then holds the real path.
    check(mkdtemp(pattern.data()) != nullptr);
    // The call constructs the list before the handler is registered, so at exit the handler runs
    // before the list is destroyed.
    if (temporaryFolders().empty())
        std::atexit([] {
            std::error_code ignored;
            for (const auto& folder : temporaryFolders()) std::filesystem::remove_all(folder, ignored);
        });
    temporaryFolders().push_back(pattern);
    return pattern;
}

}  // namespace fuzz
