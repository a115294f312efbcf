#pragma once
// Platform font names mapped to the free fonts the system ships.
#include <string>

namespace engine {

// The font file (absolute path) drawn for a platform font name; names are matched ignoring
// case, and unknown names get Liberation Sans.
std::string systemFontFile(const std::string& fontName);

}  // namespace engine
