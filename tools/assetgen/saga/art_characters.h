#pragma once
// The tutorial's four characters, garden creatures told apart by kind, colour and hat:
// 0 Dr. Alfred (an ant in a scholar's cap), 1 Hio (a bee in a cap), 2 Max (a ladybug with a
// headband), 3 Sarah (a firefly with a bow). Each stands at the bottom of its canvas.
#include "tools/assetgen/common/canvas.h"

namespace assetgen::saga {

constexpr int TUTORIAL_CHARACTERS = 4;
extern const char* const TUTORIAL_CHARACTER_FILES[TUTORIAL_CHARACTERS];

void drawTutorialCharacter(Canvas& canvas, int character);

}  // namespace assetgen::saga
