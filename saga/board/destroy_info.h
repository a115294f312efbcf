#pragma once
// One group about to be destroyed: its members (retained), its widest row and column, the
// crossing member of an L, T or + shape, the last member the player moved, and whether the
// sickness step changed a member.
#include "engine/base/ref.h"
#include "engine/base/ref_vector.h"
#include "saga/board/diamond_board.h"

namespace Buzzaria {

class DestroyInfo : public engine::Ref {
public:
    // Autoreleased.
    static DestroyInfo* create(int h, int v, bool sickApplied, DiamondSprite* touched,
                               DiamondSprite* cross, const DiamondList& group);
    bool init(int h, int v, bool sickApplied, DiamondSprite* touched, DiamondSprite* cross,
              const DiamondList& group);

    int getH() const { return _h; }
    int getV() const { return _v; }
    bool isSickApplied() const { return _sickApplied; }
    DiamondSprite* getTouched() const { return _touched; }
    DiamondSprite* getCross() const { return _cross; }
    const engine::RefVector<DiamondSprite>& getGroup() const { return _group; }
    // The members as a plain list, in order.
    DiamondList groupList() const;

private:
    int _h = 0;
    int _v = 0;
    bool _sickApplied = false;
    DiamondSprite* _touched = nullptr;  // a member
    DiamondSprite* _cross = nullptr;    // a member
    engine::RefVector<DiamondSprite> _group;
};

// h, v, touched and cross of a group (see DestroyInfo).
struct GroupShape {
    int h = 0;
    int v = 0;
    DiamondSprite* touched = nullptr;
    DiamondSprite* cross = nullptr;
};
GroupShape measureGroup(const DiamondList& group);

}  // namespace Buzzaria
