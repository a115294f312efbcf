#pragma once
// The piece a spawn-list position stands for, and the spawn draw.
#include <vector>

namespace engine {
class RandomSource;
}

namespace Buzzaria {

// Positions of the spawn list and of the initial random items.
inline constexpr int SPAWN_LIST_SIZE = 36;

struct SpawnPiece {
    int kind;  // DiamondType; ITEM_NONE when nothing is produced
    bool sick;
    constexpr bool operator==(const SpawnPiece&) const = default;
};

// 0..25: kind p + 1, healthy; 26..34: kind p - 25, sick; 35: a sick spider. Any other
// position produces nothing.
SpawnPiece pieceForListPosition(int position);

// The position chosen by r (0..99): the first whose entry is above 0 and above r. When none
// qualifies, the last position with an entry above 0; -1 when every entry is 0.
int drawSpawnPosition(const std::vector<int>& spawnPercents, int r);

// The piece chosen by r, or ITEM_NONE when the list has no entry above 0.
SpawnPiece drawSpawnPiece(const std::vector<int>& spawnPercents, int r);
// The same with r drawn from `random`, or from the gameplay source.
SpawnPiece drawSpawnPiece(const std::vector<int>& spawnPercents, engine::RandomSource& random);
SpawnPiece drawSpawnPiece(const std::vector<int>& spawnPercents);

}  // namespace Buzzaria
