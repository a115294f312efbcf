/*
 * Builds autoreleased cells, which hold INVALID_IDX until setIdx() gives them a row.
 */
#include "engine/ui/table_view_cell.h"

namespace engine {

TableViewCell* TableViewCell::create() { return createAutoreleased<TableViewCell>(); }

}  // namespace engine
