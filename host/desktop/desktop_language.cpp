/*
 * Picks the device language code, Vietnamese or English, from the given option or else from the
 * locale variables.
 */
#include "host/desktop/desktop_language.h"

#include <string_view>

namespace desktop {
namespace {

constexpr const char* VIETNAMESE = "vi";
constexpr const char* ENGLISH = "en";

bool namesVietnamese(std::string_view locale) {
    // "vi_VN.UTF-8" is cut to "vi"; without a separator find_first_of gives npos and the whole
    // text is compared.
    const std::string_view language = locale.substr(0, locale.find_first_of("_.@-"));
    return language == "vi" || language == "vn";
}

}  // namespace

std::string chooseLanguageCode(const std::string& option, const EnvironmentReader& environment) {
    if (!option.empty()) return option == "vn" ? VIETNAMESE : ENGLISH;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = environment(name);
        // The first non-empty variable settles it: LC_ALL set to "C" gives English even when LANG
        // is "vi_VN".
        if (value && *value) return namesVietnamese(value) ? VIETNAMESE : ENGLISH;
    }
    return ENGLISH;
}

}  // namespace desktop
