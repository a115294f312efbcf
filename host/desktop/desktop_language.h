#pragma once
// The language the desktop game runs in: the --language option, else the locale variables.
#include <functional>
#include <string>

namespace desktop {

// Reads an environment variable; null when it is not set.
using EnvironmentReader = std::function<const char*(const char* name)>;

// The device language code: "vi" for the option "vn", or when the first non-empty of LC_ALL,
// LC_MESSAGES and LANG names Vietnamese ("vi" or "vn" before any '_', '.' or '@');
// "en" otherwise. A non-empty `option` ("en" or "vn") wins over the environment.
std::string chooseLanguageCode(const std::string& option, const EnvironmentReader& environment);

}  // namespace desktop
