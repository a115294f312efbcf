#pragma once
// The bot's choice of move: among the swaps a player could make now, the one with the best
// immediate result (the gems it lines up; a hyper cube counts as a whole colour).
#include <optional>

namespace Corundex {
class DiamondBatch;
class DiamondSprite;
}  // namespace Corundex

namespace autoplay {

struct Move {
    Corundex::DiamondSprite* from;
    Corundex::DiamondSprite* to;
    int value;
};

// Nothing when no swap of two resting gems does anything. Leaves the board as it was.
std::optional<Move> chooseBestMove(Corundex::DiamondBatch& board);

}  // namespace autoplay
