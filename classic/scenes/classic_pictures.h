#pragma once
// Pictures of the classic screens, found by name in the loaded sheets or else as files.
#include <string>

namespace engine {
class Sprite;
}

namespace Corundex {

// Null (the engine logs the missing file) when neither has it.
engine::Sprite* createPicture(const std::string& name);

}  // namespace Corundex
