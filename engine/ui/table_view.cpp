/*
 * Shows a long list while keeping cells only for the rows in view. layoutCells asks the data
 * source for the count and sizes, turns them into running sums in _positions and sizes the
 * container. updateCells compares the visible stretch with those sums, recycles the cells outside
 * it and fetches the missing ones; offset changes reach it through didScroll. _cellsUsed stays
 * sorted by row index for binary search, and a recycled cell waits in _cellsFreed for dequeueCell.
 * Touch handlers let the base scroll and follow one touched cell, which loses its highlight once
 * the touch becomes a drag or ends.
 */
#include "engine/ui/table_view.h"

#include <algorithm>

#include "engine/events/touch.h"

namespace engine {

TableView* TableView::create(TableViewDataSource* dataSource, Size viewSize) {
    return createAutoreleased<TableView>(dataSource, viewSize);
}

bool TableView::init(TableViewDataSource* dataSource, Size viewSize) {
    if (!ScrollView::init(viewSize, nullptr)) return false;
    _dataSource = dataSource;
    ScrollView::setDirection(Direction::VERTICAL);
    return true;
}

void TableView::setDelegate(TableViewDelegate* delegate) {
    _tableDelegate = delegate;
    ScrollView::setDelegate(delegate);
}

void TableView::setDirection(Direction direction) {
    bool horizontal = isHorizontal();
    ScrollView::setDirection(direction);
    if (horizontal != isHorizontal() && _loaded) {
        // The sums now run along the other axis, so the old distance means nothing and the view
        // returns to the first cell.
        _toStart = true;
        reloadData();
    }
}

void TableView::setViewSize(Size size) {
    ScrollView::setViewSize(size);
    if (_loaded) layoutCells(false);
}

void TableView::setVerticalFillOrder(VerticalFillOrder order) {
    if (order == _fillOrder) return;
    _fillOrder = order;
    if (_loaded) {
        _toStart = true;
        reloadData();
    }
}

void TableView::onEnter() {
    ScrollView::onEnter();
    if (!_loaded) reloadData();
}

void TableView::cleanup() {
    ScrollView::cleanup();
    // Freed cells are no longer children of the container, so the base clean-up does not reach
    // them.
    for (TableViewCell* cell : _cellsFreed) cell->cleanup();
}

void TableView::reloadData() {
    _loaded = true;
    for (std::size_t i = _cellsUsed.size(); i-- > 0;) recycleCell(i);
    layoutCells(_toStart);
    _toStart = false;
}

TableViewCell* TableView::dequeueCell() {
    if (_cellsFreed.empty()) return nullptr;
    TableViewCell* cell = _cellsFreed.back();
    // Keeps the cell alive past popBack until the caller has taken it.
    cell->retain();
    cell->autorelease();
    _cellsFreed.popBack();
    return cell;
}

// Gives the first slot whose row is not below idx, or the size if there is none: with rows 3, 4, 5
// in use, 4 gives 1 and 9 gives 3.
std::size_t TableView::usedLowerBound(ssize_t idx) const {
    std::size_t lo = 0, hi = _cellsUsed.size();
    while (lo < hi) {
        std::size_t mid = (lo + hi) / 2;
        if (_cellsUsed[mid]->getIdx() < idx) {
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    return lo;
}

TableViewCell* TableView::cellAtIndex(ssize_t idx) const {
    std::size_t i = usedLowerBound(idx);
    return i < _cellsUsed.size() && _cellsUsed[i]->getIdx() == idx ? _cellsUsed[i] : nullptr;
}

// The row is fetched anew only if it is in view, and its size is not asked for again.
void TableView::updateCellAtIndex(ssize_t idx) {
    if (!_loaded || idx < 0 || idx >= static_cast<ssize_t>(_positions.size()) - 1) return;
    std::size_t i = usedLowerBound(idx);
    if (i < _cellsUsed.size() && _cellsUsed[i]->getIdx() == idx) recycleCell(i);
    updateCells();
}

// The data source must already include the new row, since layoutCells asks it for the count and
// sizes. Used rows 3, 4, 5 become 3, 5, 6 on inserting 4, and updateCells fills the gap if it is
// in view.
void TableView::insertCellAtIndex(ssize_t idx) {
    if (!_loaded) return;
    if (idx < 0) return;
    for (std::size_t i = usedLowerBound(idx); i < _cellsUsed.size(); ++i) {
        _cellsUsed[i]->setIdx(_cellsUsed[i]->getIdx() + 1);
    }
    layoutCells(false);
}

void TableView::removeCellAtIndex(ssize_t idx) {
    if (!_loaded || idx < 0) return;
    std::size_t i = usedLowerBound(idx);
    if (i < _cellsUsed.size() && _cellsUsed[i]->getIdx() == idx) recycleCell(i);
    for (i = usedLowerBound(idx); i < _cellsUsed.size(); ++i) {
        _cellsUsed[i]->setIdx(_cellsUsed[i]->getIdx() - 1);
    }
    layoutCells(false);
}

float TableView::scrolledDistance() const {
    Vec2 offset = getContentOffset();
    if (isHorizontal()) return -offset.x;
    // The first cell is at the top, where the offset is lowest: with content 1000 high and a view
    // of 300, offset -700 is distance 0 and -600 is 100.
    if (_fillOrder == VerticalFillOrder::TOP_DOWN) return offset.y - minContainerOffset().y;
    return -offset.y;
}

Vec2 TableView::offsetForDistance(float distance) const {
    if (isHorizontal()) return {-distance, 0};
    if (_fillOrder == VerticalFillOrder::TOP_DOWN) return {0, minContainerOffset().y + distance};
    return {0, -distance};
}

void TableView::layoutCells(bool toStart) {
    // Read before the content is resized, as the top-down distance depends on the old height.
    float distance = toStart ? 0 : scrolledDistance();
    ssize_t count = _dataSource ? std::max<ssize_t>(0, _dataSource->numberOfCellsInTableView(this)) : 0;
    _positions.resize(static_cast<std::size_t>(count) + 1);
    _positions[0] = 0;
    for (ssize_t i = 0; i < count; ++i) {
        Size size = _dataSource->tableCellSizeForIndex(this, i);
        // Sizes 40, 60, 50 give 0, 40, 100, 150: row i spans entries i to i + 1. Negative sizes
        // count as 0 so the sums never fall, which the binary searches need.
        _positions[i + 1] = _positions[i] + std::max(0.0f, isHorizontal() ? size.width : size.height);
    }
    // The content fills at least the view, so the first cell sits at the view's leading edge.
    float total = _positions.back(), scale = getZoomScale();
    Size view = getViewSize() / scale;
    setContentSize(isHorizontal() ? Size(std::max(total, view.width), view.height)
                                  : Size(view.width, std::max(total, view.height)));

    for (std::size_t i = _cellsUsed.size(); i-- > 0;) {
        // Rows past the new count must go before placeCell runs, because it reads _positions[idx +
        // 1].
        if (_cellsUsed[i]->getIdx() >= count) recycleCell(i);
    }
    for (TableViewCell* cell : _cellsUsed) placeCell(cell);
    moveContainerTo(clampOffset(offsetForDistance(distance)));
    // Needed even though moveContainerTo can lead here too: an unchanged offset reports nothing.
    updateCells();
}

void TableView::placeCell(TableViewCell* cell) const {
    std::size_t idx = static_cast<std::size_t>(cell->getIdx());
    if (isHorizontal()) {
        cell->setPosition(_positions[idx], 0);
    } else if (_fillOrder == VerticalFillOrder::TOP_DOWN) {
        cell->setPosition(0, getContainer()->getContentSize().height - _positions[idx + 1]);
    } else {
        cell->setPosition(0, _positions[idx]);
    }
}

void TableView::updateCells() {
    ssize_t count = static_cast<ssize_t>(_positions.size()) - 1;
    ssize_t first = 0, last = -1;
    if (count > 0) {
        // The part of the content in view, as distances from the first cell's leading edge.
        Vec2 offset = getContentOffset();
        float scale = getZoomScale(), start, span;
        if (isHorizontal()) {
            span = getViewSize().width / scale;
            start = -offset.x / scale;
        } else {
            span = getViewSize().height / scale;
            start = _fillOrder == VerticalFillOrder::TOP_DOWN
                        ? getContainer()->getContentSize().height - (getViewSize().height - offset.y) / scale
                        : -offset.y / scale;
        }
        float end = start + span;
        // Cell i is in view when it starts before `end` and ends after `start`.
        first = std::upper_bound(_positions.begin() + 1, _positions.end(), start) - (_positions.begin() + 1);
        // With sums 0, 40, 100, 150, a start of 40 and an end of 90 give first = 1 and last = 1:
        // row 0, which only touches the edge, is left out.
        last = std::lower_bound(_positions.begin(), _positions.end() - 1, end) - _positions.begin() - 1;
    }
    // Recycling comes before fetching, so these cells can serve the rows scrolling in.
    for (std::size_t i = _cellsUsed.size(); i-- > 0;) {
        ssize_t idx = _cellsUsed[i]->getIdx();
        if (idx < first || idx > last) recycleCell(i);
    }
    for (ssize_t idx = first; idx <= last; ++idx) {
        if (!cellAtIndex(idx)) fetchCell(idx);
    }
}

void TableView::fetchCell(ssize_t idx) {
    TableViewCell* cell = _dataSource ? _dataSource->tableCellAtIndex(this, idx) : nullptr;
    // The row stays empty and is asked for again at the next updateCells if still in view.
    if (!cell || _cellsUsed.contains(cell)) return;
    cell->setIdx(idx);
    _cellsUsed.insert(usedLowerBound(idx), cell);
    _cellsFreed.eraseObject(cell);
    placeCell(cell);
    if (cell->getParent() != getContainer()) {
        if (cell->getParent()) cell->removeFromParentAndCleanup(false);
        getContainer()->addChild(cell);
    }
}

void TableView::recycleCell(std::size_t usedIndex) {
    TableViewCell* cell = _cellsUsed[usedIndex];
    // Added to one list before leaving the other, so the cell is held throughout.
    _cellsFreed.pushBack(cell);
    _cellsUsed.erase(usedIndex);
    if (cell == _touchedCell) releaseTouchedCell();
    if (_tableDelegate) _tableDelegate->tableCellWillRecycle(this, cell);
    // Without clean-up: the cell's own listeners and actions wait for its next row.
    getContainer()->removeChild(cell, false);
    cell->reset();
}

ssize_t TableView::indexAtContainerPoint(Vec2 point) const {
    if (_positions.size() < 2) return TableViewCell::INVALID_IDX;
    float distance = isHorizontal() ? point.x
                     : _fillOrder == VerticalFillOrder::TOP_DOWN
                         ? getContainer()->getContentSize().height - point.y
                         : point.y;
    if (distance < 0 || distance >= _positions.back()) return TableViewCell::INVALID_IDX;
    // A shared edge belongs to the later row: with sums 0, 40, 100, distance 40 gives 1.
    return std::upper_bound(_positions.begin(), _positions.end(), distance) - _positions.begin() - 1;
}

void TableView::didScroll() {
    // Cells come first, so the delegate finds them matching the new offset.
    if (_loaded) updateCells();
    ScrollView::didScroll();
}

void TableView::touchLost() {
    releaseTouchedCell();
    ScrollView::touchLost();
}

void TableView::releaseTouchedCell() {
    TableViewCell* cell = _touchedCell;
    // Cleared before the callback, so a delegate that reloads the table here does not cause a
    // second unhighlight.
    _touchedCell = nullptr;
    if (cell && _tableDelegate) _tableDelegate->tableCellUnhighlight(this, cell);
}

bool TableView::onTouchBegan(Touch* touch, Event* event) {
    if (!ScrollView::onTouchBegan(touch, event)) return false;
    ssize_t idx = indexAtContainerPoint(getContainer()->convertTouchToNodeSpace(touch));
    _touchedCell = idx == TableViewCell::INVALID_IDX ? nullptr : cellAtIndex(idx);
    if (_touchedCell && _tableDelegate) _tableDelegate->tableCellHighlight(this, _touchedCell);
    return true;
}

void TableView::onTouchMoved(Touch* touch, Event* event) {
    ScrollView::onTouchMoved(touch, event);
    if (_touchedCell && isTouchMoved()) releaseTouchedCell();
}

void TableView::onTouchEnded(Touch* touch, Event* event) {
    TableViewCell* cell = _touchedCell;
    // Decided before any delegate call below can change the table. The distance is measured again
    // because the finger may lift away from its last reported move.
    bool tap = cell && !isTouchMoved() &&
               touch->getLocation().distance(touch->getStartLocation()) <= TAP_MOVE_THRESHOLD &&
               getViewRect().containsPoint(touch->getLocation());
    if (cell) cell->retain();  // the delegate may reload the table
    ScrollView::onTouchEnded(touch, event);
    releaseTouchedCell();
    if (tap && _tableDelegate) _tableDelegate->tableCellTouched(this, cell);
    if (cell) cell->release();
}

void TableView::onTouchCancelled(Touch* touch, Event* event) {
    ScrollView::onTouchCancelled(touch, event);
    releaseTouchedCell();
}

}  // namespace engine
