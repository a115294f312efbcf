// The hint: a search for a gem that can be moved into a line, and the four arrows around it.
#include "classic/board/diamond_batch.h"

#include "engine/actions/fade_to.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/move_to.h"
#include "engine/actions/repeat.h"
#include "engine/actions/sequence.h"
#include "engine/graphics/sprite.h"
#include "frame/ui/game_utils.h"

namespace Corundex {

namespace {

// One arrow's path, held as fractions so the same table serves any cell size; showHint() scales it
// and adds the corner.
struct ArrowPath {
    // Multiples of the touch-cell size from the lower-left corner of the cell.
    float startX, startY, endX, endY;
    float rotation;
};

// Left, top, right and bottom. Each arrow starts at the middle of a cell edge and ends a quarter
// cell inward: with a cell of 80, the left one goes from (0, 40) to (20, 40).
constexpr ArrowPath ARROWS[4] = {
    {0, 0.5f, 0.25f, 0.5f, -90},
    {0.5f, 1, 0.5f, 0.75f, 0},
    {1, 0.5f, 0.75f, 0.5f, 90},
    {0.5f, 0, 0.5f, 0.25f, 180},
};

}  // namespace

// Tries swaps on the cells alone, without animation, and returns null when no row offers a move.
// The first row with a candidate ends the search, so the random scan direction varies which part
// of the board is hinted.
DiamondSprite* DiamondBatch::getHintDiamond() {
    int order = GameUtils::getRandomNumber(0, 4);
    int threshold = GameUtils::getRandomNumber(1, 20);
    bool rowsDown = order == 1 || order == 3;
    bool columnsLeft = order >= 2;
    int counter = 0;
    for (int r = 0; r < ROWS; ++r) {
        int row = rowsDown ? ROWS - 1 - r : r;
        DiamondSprite* candidate = nullptr;
        for (int c = 0; c < COLUMNS; ++c) {
            int column = columnsLeft ? COLUMNS - 1 - c : c;
            DiamondSprite* gem = getDiamondAt(row, column);
            if (!gem || !gem->isNormal()) continue;
            // A hyper cube needs no line test, since swapDiamonds() fires it against a normal
            // neighbour of any colour.
            if (gem->isHyperCube()) {
                candidate = gem;
                if (++counter >= threshold) return gem;
                continue;
            }
            // Only the gems at row - 1 and column - 1 are tried: the pairs with the other two
            // neighbours come up when those gems are visited.
            DiamondSprite* neighbours[2] = {getDiamondAt(row - 1, column),
                                            getDiamondAt(row, column - 1)};
            for (DiamondSprite* neighbour : neighbours) {
                if (!neighbour || !neighbour->isNormal()) continue;
                logicSwapTwoDiamond(gem, neighbour);
                bool gemLines = !getListDestroy(gem).empty();
                bool neighbourLines = !getListDestroy(neighbour).empty();
                // The swap is undone before any result is used, so every way out leaves the cells
                // as they were.
                logicSwapTwoDiamond(gem, neighbour);
                bool reached = false;
                if (gemLines) {
                    candidate = gem;
                    reached = ++counter >= threshold;
                }
                if (!reached && neighbourLines) {
                    candidate = neighbour;
                    reached = ++counter >= threshold;
                }
                if (reached) break;
            }
        }
        if (candidate) return candidate;
    }
    return nullptr;
}

void DiamondBatch::showHint() {
    // The flag is set before the search, so a search that finds nothing is not repeated on later
    // calls until hiddenHintArrow() clears it.
    if (_isHintShown) return;
    _isHintShown = true;
    _hintDiamond = getHintDiamond();
    if (!_hintDiamond) return;
    float d = _touchCellSize;
    engine::Vec2 corner = _hintDiamond->getPosition() - engine::Vec2(d / 2, d / 2);
    for (int i = 0; i < 4; ++i) {
        engine::Sprite* arrow = engine::Sprite::createWithSpriteFrameName("hint_arrow.png");
        if (!arrow) continue;
        const ArrowPath& path = ARROWS[i];
        engine::Vec2 start = corner + engine::Vec2(path.startX * d, path.startY * d);
        engine::Vec2 end = corner + engine::Vec2(path.endX * d, path.endY * d);
        arrow->setScale(0.5f);
        arrow->setRotation(path.rotation);
        arrow->setPosition(start);
        addChild(arrow, 1, HINT_ARROW_FIRST_TAG + i);
        // Three trips of 0.4 s and a fade of 0.2 s give 1.4 s. The first arrow to finish removes
        // all of them through hiddenHintArrow().
        auto* action = engine::Sequence::create({
            engine::Repeat::create(engine::Sequence::create({engine::MoveTo::create(0.2f, end),
                                                             engine::MoveTo::create(0.2f, start)}),
                                   3),
            engine::FadeOut::create(0.2f),
            engine::CallFunc::create([this] { hiddenHintArrow(); }),
        });
        action->setTag(HINT_ARROW_ACTION_TAG);
        arrow->runAction(action);
        _listHintArrow.pushBack(arrow);
    }
}

void DiamondBatch::hiddenHintArrow() {
    if (!_isHintShown) return;
    _isHintShown = false;
    if (_listHintArrow.empty()) return;
    _hintDiamond = nullptr;
    // The list may be the only holder of an arrow whose callback is running: keep it alive.
    engine::RefVector<engine::Sprite> arrows = std::move(_listHintArrow);
    _listHintArrow.clear();
    for (engine::Sprite* arrow : arrows) {
        // Stopping the actions keeps the other arrows from calling back into this method after
        // their removal.
        arrow->stopAllActions();
        arrow->removeFromParent();
    }
}

}  // namespace Corundex
