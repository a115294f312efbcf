#pragma once
// One row (or column) of a table view. The table places it by its lower-left corner and sets
// its index; a recycled cell is reset to INVALID_IDX until the data source hands it out again.
#include <sys/types.h>

#include "engine/scene/node.h"

namespace engine {

class TableViewCell : public Node {
public:
    static constexpr ssize_t INVALID_IDX = -1;

    static TableViewCell* create();

    ssize_t getIdx() const { return _idx; }
    void setIdx(ssize_t idx) { _idx = idx; }
    // Forgets the index; called when the cell leaves the visible range.
    void reset() { _idx = INVALID_IDX; }

private:
    ssize_t _idx = INVALID_IDX;
};

}  // namespace engine
