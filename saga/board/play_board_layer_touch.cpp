// Touch input: selecting a piece, then a tap on or a drag onto a neighbour swaps.
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener_touch_one_by_one.h"
#include "engine/events/touch.h"
#include "engine/scene/director.h"
#include "saga/board/diamond_sprite.h"
#include "saga/board/play_board_layer.h"
#include "saga/board/play_scene_delegate.h"

namespace Buzzaria {

void PlayBoardLayer::createTouchListener() {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchBegan(touch, event);
    };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) {
        onTouchMoved(touch, event);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, this);
}

bool PlayBoardLayer::onTouchBegan(engine::Touch* touch, engine::Event* /*event*/) {
    // Reported before any test, so touches outside the play rect or while touch is closed count
    // too.
    if (_delegate) _delegate->userTouchOnPlay();
    const engine::Vec2 point = convertTouchToNodeSpace(touch);
    if (!_playRect.containsPoint(point)) return false;
    // While touch is closed the touch is still claimed, but the selection stays as it is.
    if (!_isCanTouch) return true;
    DiamondSprite* touched = getDiamondSpriteOnTouch(point);
    DiamondSprite* selected = getSelectedDiamond();
    if (!touched) {
        forgetSelectedDiamond();
        return true;
    }
    // Touching the selected piece again keeps it selected, so a drag can start from it.
    if (touched == selected) return true;
    if (selected) {
        const bool neighbours = selected->isCrossAdjacent(touched);
        // Kept alive across the swap, which may be the last thing holding it.
        selected->retain();
        forgetSelectedDiamond();
        if (neighbours) swapDiamonds(selected, touched);
        selected->release();
        // A tap on a neighbour ends here even if swapDiamonds refuses the pair. A tap further away
        // goes on to select the new piece instead.
        if (neighbours) return true;
    }
    if (touched->isCanSelect()) selectDiamond(touched);
    return true;
}

// A drag swaps when it first enters a neighbour of the selected piece. The selection is dropped
// before the swap, so later moves of the same drag find nothing selected and do nothing.
void PlayBoardLayer::onTouchMoved(engine::Touch* touch, engine::Event* /*event*/) {
    if (!_isCanTouch) return;
    const engine::Vec2 point = convertTouchToNodeSpace(touch);
    if (_delegate && _delegate->isShowingTutorial() && !testInTutorialArea(point)) return;
    DiamondSprite* touched = getDiamondSpriteOnTouch(point);
    if (!touched) {
        forgetSelectedDiamond();
        return;
    }
    DiamondSprite* selected = getSelectedDiamond();
    if (!selected || selected == touched || !selected->isCrossAdjacent(touched)) return;
    // forgetSelectedDiamond gives up the board's own hold on the piece, so this one keeps it alive
    // through the swap.
    selected->retain();
    forgetSelectedDiamond();
    swapDiamonds(selected, touched);
    selected->release();
}

bool PlayBoardLayer::getIsCanTouch() const {
    // Hero mode never starts yet, so its timer never holds the touch back.
    return _isCanTouch;
}

// Clears the flags on the grid only; _selectedDiamond stays held until forgetSelectedDiamond.
void PlayBoardLayer::clearSelectingDiamond() {
    for (const auto& row : _diamonds)
        for (DiamondSprite* piece : row)
            if (piece && piece->getIsSelected()) piece->setIsSelected(false);
}

bool PlayBoardLayer::checkHaveDiamondSwapping() const {
    for (const auto& row : _diamonds)
        for (const DiamondSprite* piece : row)
            if (piece && piece->isSwapping()) return true;
    return false;
}

// Compares in world space, because the cells may hang under other parents than the board. Without
// a delegate no point is inside.
bool PlayBoardLayer::testInTutorialArea(engine::Vec2 point) const {
    if (!_delegate) return false;
    const engine::Vec2 world = convertToWorldSpace(point);
    for (engine::Node* cell : _delegate->getListShowingInteractCells()) {
        if (!cell) continue;
        // The box is in the parent's space. Its corner is converted and its size kept; a cell
        // without a parent is compared as it stands.
        engine::Rect box = cell->getBoundingBox();
        if (engine::Node* parent = cell->getParent()) {
            const engine::Vec2 corner = parent->convertToWorldSpace(box.origin);
            box.origin = corner;
        }
        if (box.containsPoint(world)) return true;
    }
    return false;
}

// The held piece may have left the board or lost its place since it was selected, so it counts
// only while it is a child here and the grid still has it at its own position. A stale piece gives
// null but stays held.
DiamondSprite* PlayBoardLayer::getSelectedDiamond() const {
    if (!_selectedDiamond || _selectedDiamond->getParent() != this) return nullptr;
    if (getDiamondAt(_selectedDiamond->getRowId(), _selectedDiamond->getColumnId()) !=
        _selectedDiamond)
        return nullptr;
    return _selectedDiamond;
}

// The flag is set last, since both clearing calls before it would remove it.
void PlayBoardLayer::selectDiamond(DiamondSprite* piece) {
    clearSelectingDiamond();
    forgetSelectedDiamond();
    engine::assignRetained(_selectedDiamond, piece);
    piece->setIsSelected(true);
}

void PlayBoardLayer::forgetSelectedDiamond() {
    if (!_selectedDiamond) return;
    // The flag is cleared while the piece is still held, as giving up the reference may destroy
    // it.
    _selectedDiamond->setIsSelected(false);
    engine::assignRetained(_selectedDiamond, static_cast<DiamondSprite*>(nullptr));
}

}  // namespace Buzzaria
