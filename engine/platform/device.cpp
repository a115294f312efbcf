/*
 * Process-wide device facts, which the host can set on one thread while others read them: the
 * density is a lone atomic, while the language string needs a mutex and is handed out as a copy.
 */
#include "engine/platform/device.h"

#include <atomic>
#include <mutex>

namespace engine {
namespace {

const int DEFAULT_DPI = 160;

std::atomic<int> dpi{DEFAULT_DPI};

std::mutex& languageMutex() {
    static std::mutex mutex;
    return mutex;
}

std::string& languageCode() {
    static std::string code = "en";
    return code;
}

}  // namespace

int Device::getDPI() {
    return dpi.load();
}

void Device::setDPI(int value) {
    dpi.store(value);
}

std::string Device::getLanguageCode() {
    std::lock_guard<std::mutex> lock(languageMutex());
    return languageCode();
}

void Device::setLanguageCode(std::string code) {
    std::lock_guard<std::mutex> lock(languageMutex());
    languageCode() = std::move(code);
}

}  // namespace engine
