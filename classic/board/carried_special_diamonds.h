#pragma once
// The special gems carried into the next Classic level: filled by the board when the level is
// reached, read when the next level's board is laid out.
#include <utility>
#include <vector>

#include "classic/board/diamond_types.h"

namespace Corundex {

class CarriedSpecialDiamonds {
public:
    CarriedSpecialDiamonds() = delete;

    static const std::vector<DiamondData>& getListSpecialDiamonds() { return _list; }
    static void setListSpecialDiamonds(std::vector<DiamondData> list) { _list = std::move(list); }
    static void clearListSpecialDiamonds() { _list.clear(); }

private:
    static inline std::vector<DiamondData> _list;
};

}  // namespace Corundex
