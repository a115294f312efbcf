#pragma once
// Sprite frames the board asks for many times: a missing frame is logged once per name, not
// at every lookup.
#include <string>

namespace engine {
class Sprite;
class SpriteFrame;
}  // namespace engine

namespace Corundex {

// The frame of that name in the sprite-frame cache, or null (one log line per missing name).
engine::SpriteFrame* findBoardFrame(const std::string& name);
// A sprite of the frame of that name, else of the picture file of that name; null (logged)
// when neither exists.
engine::Sprite* createBoardSprite(const std::string& name);
// "diamond_%i_0.png" of a colour.
engine::SpriteFrame* diamondFrame(int colour);

}  // namespace Corundex
