#pragma once
// A scroll view showing a long list of cells, one row (vertical) or one column (horizontal)
// each, built on demand by a data source. Only the cells that intersect the view exist;
// cells scrolled out leave the container for a free list and come back through
// dequeueCell(), so a list of thousands of rows keeps a handful of nodes.
//
// A touch that starts on a cell and ends without moving past TAP_MOVE_THRESHOLD reports the
// cell to the delegate on release; a drag never does.
#include <sys/types.h>

#include <vector>

#include "engine/base/ref_vector.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/table_view_cell.h"

namespace engine {

class TableView;

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    // The size of every cell, unless tableCellSizeForIndex says otherwise.
    virtual Size cellSizeForTable(TableView*) { return Size::ZERO; }
    virtual Size tableCellSizeForIndex(TableView* table, ssize_t) { return cellSizeForTable(table); }
    // A cell for row `idx`: typically table->dequeueCell(), or a new cell when that is null.
    virtual TableViewCell* tableCellAtIndex(TableView* table, ssize_t idx) = 0;
    virtual ssize_t numberOfCellsInTableView(TableView* table) = 0;
};

class TableViewDelegate : public ScrollViewDelegate {
public:
    // A tap on `cell`, on release.
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
    // From the start of a touch on `cell` until it ends, turns into a drag or is cancelled.
    virtual void tableCellHighlight(TableView*, TableViewCell*) {}
    virtual void tableCellUnhighlight(TableView*, TableViewCell*) {}
    // Before `cell` leaves the container for the free list (its index still set).
    virtual void tableCellWillRecycle(TableView*, TableViewCell*) {}
};

class TableView : public ScrollView {
public:
    enum class VerticalFillOrder { TOP_DOWN, BOTTOM_UP };

    // The data source is asked for nothing until reloadData() or until the table enters the
    // stage without having been loaded.
    static TableView* create(TableViewDataSource* dataSource, Size viewSize);
    using ScrollView::init;
    bool init(TableViewDataSource* dataSource, Size viewSize);

    void setDataSource(TableViewDataSource* dataSource) { _dataSource = dataSource; }
    TableViewDataSource* getDataSource() const { return _dataSource; }
    // Also receives the scroll view's notifications.
    void setDelegate(TableViewDelegate* delegate);
    TableViewDelegate* getDelegate() const { return _tableDelegate; }

    // HORIZONTAL lays cells out left to right; any other direction top to bottom (or bottom
    // to top). Changing the layout reloads and returns to the first cell.
    void setDirection(Direction direction) override;
    // Lays the cells out again for the new size.
    void setViewSize(Size size) override;
    void setVerticalFillOrder(VerticalFillOrder order);
    VerticalFillOrder getVerticalFillOrder() const { return _fillOrder; }

    // Recycles every cell, asks the data source for the count and sizes again and fills the
    // view. The distance scrolled from the first cell is kept (clamped to the new content).
    void reloadData();
    // A recycled cell (index reset), or null when there is none.
    TableViewCell* dequeueCell();
    // The cell shown for `idx`, or null when that row is not in view.
    TableViewCell* cellAtIndex(ssize_t idx) const;
    // Asks the data source again for row `idx` if it is in view.
    void updateCellAtIndex(ssize_t idx);
    // Call after the data source gained row `idx` (or lost it): later rows shift by one.
    void insertCellAtIndex(ssize_t idx);
    void removeCellAtIndex(ssize_t idx);

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    void onEnter() override;
    void cleanup() override;

protected:
    void didScroll() override;
    void touchLost() override;

private:
    bool isHorizontal() const { return getDirection() == Direction::HORIZONTAL; }
    // Recomputes the cell offsets and the content size, places the cells in view and fills
    // the view; `toStart` scrolls back to the first cell.
    void layoutCells(bool toStart);
    // Creates the missing cells in view and recycles the others.
    void updateCells();
    void fetchCell(ssize_t idx);
    void placeCell(TableViewCell* cell) const;
    void recycleCell(std::size_t usedIndex);
    std::size_t usedLowerBound(ssize_t idx) const;
    // Distance along the layout axis from the first cell's leading edge to the view's.
    float scrolledDistance() const;
    Vec2 offsetForDistance(float distance) const;
    ssize_t indexAtContainerPoint(Vec2 point) const;
    void releaseTouchedCell();

    TableViewDataSource* _dataSource = nullptr;
    TableViewDelegate* _tableDelegate = nullptr;
    VerticalFillOrder _fillOrder = VerticalFillOrder::TOP_DOWN;
    // _positions[i] is where cell i starts along the layout axis; the last entry is the total.
    std::vector<float> _positions;
    RefVector<TableViewCell> _cellsUsed;  // sorted by index
    RefVector<TableViewCell> _cellsFreed;
    TableViewCell* _touchedCell = nullptr;  // one of _cellsUsed
    bool _loaded = false;
    bool _toStart = true;
};

}  // namespace engine
