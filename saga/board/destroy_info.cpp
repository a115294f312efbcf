/*
 * Gathers what the board needs to know about a group before destroying it. measureGroup reads each
 * member's cell and touch flag into a GroupShape, whose values fit the arguments of create, and
 * init stores them beside its own copy of the list.
 */
#include "saga/board/destroy_info.h"

#include <algorithm>

#include "saga/board/diamond_sprite.h"

namespace Buzzaria {

DestroyInfo* DestroyInfo::create(int h, int v, bool sickApplied, DiamondSprite* touched,
                                 DiamondSprite* cross, const DiamondList& group) {
    return engine::createAutoreleased<DestroyInfo>(h, v, sickApplied, touched, cross, group);
}

bool DestroyInfo::init(int h, int v, bool sickApplied, DiamondSprite* touched, DiamondSprite* cross,
                       const DiamondList& group) {
    _h = h;
    _v = v;
    _sickApplied = sickApplied;
    _touched = touched;
    _cross = cross;
    // Pushing into the RefVector retains each member, so _touched and _cross, kept as bare
    // pointers, stay valid only because they point into this group.
    for (DiamondSprite* member : group) _group.pushBack(member);
    return true;
}

DiamondList DestroyInfo::groupList() const {
    return DiamondList(_group.begin(), _group.end());
}

// Needs two passes, since no member can be judged until all rows and columns are counted. Cells
// outside 0..7 count as 0. An empty group gives zeros and nulls.
GroupShape measureGroup(const DiamondList& group) {
    GroupShape shape;
    int inRow[8] = {};
    int inColumn[8] = {};
    for (const DiamondSprite* member : group) {
        const int row = member->getRowId(), column = member->getColumnId();
        if (row >= 0 && row < 8) ++inRow[row];
        if (column >= 0 && column < 8) ++inColumn[column];
    }
    for (DiamondSprite* member : group) {
        const int row = member->getRowId(), column = member->getColumnId();
        const int across = row >= 0 && row < 8 ? inRow[row] : 0;
        const int down = column >= 0 && column < 8 ? inColumn[column] : 0;
        shape.h = std::max(shape.h, across);
        shape.v = std::max(shape.v, down);
        if (member->getIsTouch()) shape.touched = member;
        // With (2,3), (2,4), (2,5), (3,3) and (4,3), only (2,3) has across 3 and down 3, so it is
        // the cross. If several members qualify, as in a 2x2 square, the last in the list wins.
        if (across >= 2 && down >= 2) shape.cross = member;
    }
    return shape;
}

}  // namespace Buzzaria
