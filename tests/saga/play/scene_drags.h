#pragma once
// Playing a saga scene by touch: the legal swaps of the board, a drag from one piece onto its
// neighbour, and stepping the manual clock until the board takes touches again or the level
// has ended.
#include <random>
#include <utility>
#include <vector>

#include "saga/board/diamond_sprite.h"
#include "saga/board/play_board_layer.h"
#include "saga/play/level_pass_layer.h"
#include "saga/play/play_scene.h"
#include "tests/saga/play/saga_scene_stage.h"

namespace sagaplaytest {

struct Swap {
    Buzzaria::DiamondSprite* a;
    Buzzaria::DiamondSprite* b;
};

// Neighbours that can both swap and make a line when swapped.
inline std::vector<Swap> legalSwaps(Buzzaria::PlayBoardLayer& board) {
    std::vector<Swap> legal;
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column) {
            Buzzaria::DiamondSprite* a = board.getDiamondAt(row, column);
            if (!a || !a->isCanSwap() || a->isHyperCube()) continue;
            for (auto [dr, dc] : {std::pair{0, 1}, std::pair{1, 0}}) {
                Buzzaria::DiamondSprite* b = board.getDiamondAt(row + dr, column + dc);
                if (!b || !b->isCanSwap() || b->isHyperCube()) continue;
                board.logicSwapTwoDiamond(a, b);
                const bool lines =
                    !board.getListDestroy(a).empty() || !board.getListDestroy(b).empty();
                board.logicSwapTwoDiamond(a, b);
                if (lines) legal.push_back({a, b});
            }
        }
    return legal;
}

inline engine::Vec2 worldAt(const Buzzaria::PlayBoardLayer& board,
                            const Buzzaria::DiamondSprite* piece) {
    return board.convertToWorldSpace(board.getDiamondPos(piece->getRowId(), piece->getColumnId()));
}

inline void drag(SagaSceneStage& stage, const Swap& swap) {
    Buzzaria::PlayBoardLayer& board = *stage.play->getBoard();
    stage.driver.press(worldAt(board, swap.a));
    stage.driver.move(worldAt(board, swap.b));
    stage.driver.release(worldAt(board, swap.b));
}

// The level has ended: a result popup shows.
inline bool levelEnded(Buzzaria::PlayScene* play) {
    return play->getFailedLayer() || play->getPassLayer()->isVisible();
}

// Steps until the board takes touches again or the level has ended; the game time taken, or
// -1 after `limit` seconds.
inline double settle(SagaSceneStage& stage, double limit = 60) {
    Buzzaria::PlayScene* play = stage.play;
    double elapsed = 0;
    stage.driver.step();
    while (!play->getBoard()->getIsCanTouch() && !levelEnded(play)) {
        if (elapsed > limit) return -1;
        stage.driver.step();
        elapsed += engine::testing::HeadlessDriver::FRAME;
    }
    return elapsed;
}

// One random legal drag, settled; false when no legal swap is left or it did not settle.
inline bool playRandomDrag(SagaSceneStage& stage, std::mt19937& random) {
    const std::vector<Swap> swaps = legalSwaps(*stage.play->getBoard());
    if (swaps.empty()) return false;
    drag(stage, swaps[std::uniform_int_distribution<std::size_t>(0, swaps.size() - 1)(random)]);
    return settle(stage) >= 0;
}

}  // namespace sagaplaytest
