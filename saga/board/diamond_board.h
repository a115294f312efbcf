#pragma once
// What a saga piece asks of the board it stands on. A piece calls these only while its
// parent node is a DiamondBoard (checked with a dynamic_cast each time), so a target icon or a
// piece already taken off the board calls nothing.
#include <vector>

namespace Buzzaria {

class DiamondSprite;

using DiamondList = std::vector<DiamondSprite*>;

class DiamondBoard {
public:
    virtual ~DiamondBoard() = default;

    // A swap's motion is over (swapAndBack, or swapAndStopMove with no group).
    virtual void finishSwap(DiamondSprite* piece) = 0;
    // dropToACell reached its cell.
    virtual void finishDropDiamondToACell(DiamondSprite* piece) = 0;
    // After swapAndStopMove with a group, in this order: cure sick neighbours, hatch a
    // dragonfly egg put on water, destroy the group.
    virtual void checkTreatmentForSick(DiamondSprite* piece) = 0;
    virtual void checkEvolutionForDragonFlyEgg(DiamondSprite* piece) = 0;
    virtual void destroyDiamonds(DiamondSprite* piece, const DiamondList& group) = 0;
    // The scan-line destroy effect is over; the piece is faded out.
    virtual void finishDestroyEffect(DiamondSprite* piece) = 0;
    // A Venus fly trap's catch animation completed on `prey` (which may have left the board).
    virtual void finishVenusFlyTrapEat(DiamondSprite* trap, DiamondSprite* prey) = 0;
    // A spider net finished breaking: the piece under it is free again.
    virtual void updateMapForMoving() = 0;
};

}  // namespace Buzzaria
