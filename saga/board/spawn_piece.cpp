/*
 * Maps spawn-list positions to pieces and draws a position from a list of thresholds. The shorter
 * overloads pick the random source, then the number r, and end in the same deterministic draw,
 * which tests can call directly.
 */
#include "saga/board/spawn_piece.h"

#include "engine/base/random.h"
#include "saga/board/diamond_type.h"

namespace Buzzaria {

SpawnPiece pieceForListPosition(int position) {
    if (position >= 0 && position <= 25) return {position + 1, false};
    if (position >= 26 && position <= 34) return {position - 25, true};
    if (position == 35) return {ITEM_SPIDER, true};
    return {ITEM_NONE, false};
}

int drawSpawnPosition(const std::vector<int>& spawnPercents, int r) {
    int lastPositive = -1;
    for (int p = 0; p < static_cast<int>(spawnPercents.size()) && p < SPAWN_LIST_SIZE; ++p) {
        const int entry = spawnPercents[p];
        if (entry <= 0) continue;
        // Entries act as rising thresholds, not separate shares: with {0, 30, 0, 100}, r = 29
        // gives position 1 and r = 30 gives position 3.
        if (entry > r) return p;
        lastPositive = p;
    }
    return lastPositive;
}

SpawnPiece drawSpawnPiece(const std::vector<int>& spawnPercents, int r) {
    return pieceForListPosition(drawSpawnPosition(spawnPercents, r));
}

SpawnPiece drawSpawnPiece(const std::vector<int>& spawnPercents, engine::RandomSource& random) {
    return drawSpawnPiece(spawnPercents, random.nextInt(0, 99));
}

SpawnPiece drawSpawnPiece(const std::vector<int>& spawnPercents) {
    return drawSpawnPiece(spawnPercents, engine::RandomSource::gameplay());
}

}  // namespace Buzzaria
