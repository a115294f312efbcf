#pragma once
// Pieces both result screens share: the Verdana labels of the panel, buttons with a picture
// centred on them, the row of special-gem counts and the Log In button.
#include <string>

namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

namespace Corundex {

// A white Verdana 12 label.
engine::Label* resultLabel(const std::string& text);
// `picture` scaled by MAX_CONTENT_SCALE with `face` (a picture, may be empty) centred on it;
// null when `picture` is missing.
engine::Sprite* resultButton(const char* picture, const std::string& face);
// The hyper cube, star gem and flame gem counts of the game, centred on the panel at `y` in
// its space: each icon with its count above and its caption below.
void addSpecialCounts(engine::Node* panel, float y);
// The bitmap font of the Log In button's English caption.
constexpr const char* LOG_IN_FONT = "message_font.fnt";
// "Button.png" with the game-services icon and "Log In"; null when the picture is missing.
engine::Sprite* createLogInButton();

}  // namespace Corundex
