#pragma once
// The screen both play modes share: background (left out under the bars), top bar (its
// picture's height plus the banner's), bottom bar, the board view over its background with the
// border pieces, the progress bar over its frame between board and top bar, the score label,
// the coin box on the right of the top bar, and the menu, setting and hint buttons on the
// bottom bar.
#include <cstdint>
#include <vector>

namespace engine {
class Label;
class Node;
class ProgressTimer;
class Sprite;
}  // namespace engine

namespace Corundex {

class DiamondDisplayLayer;

struct PlayScreen {
    // Drawn only between the bars where they hide the rest; null when the picture is missing.
    engine::Sprite* background = nullptr;
    engine::Node* topBar = nullptr;  // always present; the picture when it loads
    float topHeight = 0;
    float bottomHeight = 0;
    float labelY = 0;       // the middle of the top bar below the banner
    float scoreX = 0;       // the score label's centre
    float coinBoxLeft = 0;  // the coin box's left edge (the visible width without a box)
    engine::Sprite* boardBackground = nullptr;
    engine::ProgressTimer* progressBar = nullptr;
    engine::Label* scoreLabel = nullptr;
    engine::Label* coinLabel = nullptr;
    // Menu, setting, hint (named "menu", "setting", "hint"); missing pictures are left out.
    std::vector<engine::Node*> buttons;
};

// Builds the screen on `layer` around `boardView` (added to it); `coinBox` is the picture of
// the coin box, `scoreX` the score label's place as a fraction of the visible width.
PlayScreen buildPlayScreen(engine::Node* layer, DiamondDisplayLayer* boardView, const char* coinBox,
                           float scoreX);

// The board background's opacity for the brightness option.
std::uint8_t boardOpacity();

// The widest the score may be, centred on `screen.scoreX`, to stay clear of whatever ends at
// `left` and of the coin box.
float scoreMaxWidth(const PlayScreen& screen, float left);

// Shrinks `label` below scale 1 as far as needed to make it at most `maxWidth` wide (no limit
// when `maxWidth` is 0 or less).
void fitLabelWidth(engine::Label* label, float maxWidth);

// One frame of the counters counting up: the coins by 1 and the score by 100 towards the game's
// totals (never past them); the labels (may be null) show them, the score at most
// `scoreWidth` wide (see fitLabelWidth).
void countUpDisplayed(int& score, int& coins, engine::Label* scoreLabel, engine::Label* coinLabel,
                      float scoreWidth);

}  // namespace Corundex
