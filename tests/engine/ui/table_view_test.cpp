// Table view: cells only for the rows in view, recycled through dequeueCell; fill orders;
// reloading, inserting, removing and updating rows; taps against drags; touch listeners
// inside cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener_touch_one_by_one.h"
#include "engine/events/touch.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/testing/headless_driver.h"
#include "engine/ui/table_view.h"
#include "tests/engine/events/event_test_support.h"

namespace engine {
namespace {

using test_support::Journal;
using testing::HeadlessDriver;

// Rows labelled by numbers; a cell's tag is the label of the row it shows. Optionally each
// cell carries a swallowing 40 x 30 "button" at its left end.
class Rows : public TableViewDataSource, public TableViewDelegate {
public:
    Size cellSizeForTable(TableView*) override { return {200, 40}; }
    // A non-empty heights list is indexed by row, so it needs an entry for each label. The width
    // stays 200, which is what the horizontal layout uses.
    Size tableCellSizeForIndex(TableView* table, ssize_t idx) override {
        return heights.empty() ? cellSizeForTable(table) : Size(200, heights[idx]);
    }
    ssize_t numberOfCellsInTableView(TableView*) override { return static_cast<ssize_t>(labels.size()); }
    TableViewCell* tableCellAtIndex(TableView* table, ssize_t idx) override {
        TableViewCell* cell = table->dequeueCell();
        if (cell) {
            EXPECT_EQ(cell->getIdx(), TableViewCell::INVALID_IDX);
            ++reused;
        } else {
            ++created;
            cell = TableViewCell::create();
            // A button is added only to a new cell. A recycled cell still has its own, and adding
            // another here would stack a second one with its own listener.
            if (withButtons) addButton(cell);
        }
        // Addresses are only counted here. If a cell were freed and a later one created at the
        // same address, this set would end up smaller than created.
        seenCells.insert(cell);
        cell->setTag(labels[idx]);
        return cell;
    }

    void tableCellTouched(TableView*, TableViewCell* cell) override { record("touched", cell); }
    void tableCellHighlight(TableView*, TableViewCell* cell) override { record("highlight", cell); }
    void tableCellUnhighlight(TableView*, TableViewCell* cell) override { record("unhighlight", cell); }

    void addButton(TableViewCell* cell) {
        Node* button = Node::create();
        button->setContentSize({40, 30});
        button->setPosition(5, 5);
        cell->addChild(button);
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [this, button](Touch* touch, Event*) {
            // Into the button's own space: with row 2's cell at world y 180, the button's corner
            // is at (5, 185), so a touch at (20, 200) becomes (15, 15) and falls inside 40 x 30.
            Vec2 p = button->convertTouchToNodeSpace(touch);
            if (!Rect(Vec2::ZERO, button->getContentSize()).containsPoint(p)) return false;
            // The tag is read from the parent when the touch comes, not captured when the button
            // is made, so a recycled cell names the row it shows now.
            journal.add("button " + std::to_string(button->getParent()->getTag()) + ":began");
            return true;
        };
        listener->onTouchEnded = [this, button](Touch*, Event*) {
            journal.add("button " + std::to_string(button->getParent()->getTag()) + ":ended");
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, button);
    }
    void record(const std::string& what, TableViewCell* cell) {
        journal.add(what + " " + std::to_string(cell->getTag()));
    }

    std::vector<int> labels;
    std::vector<float> heights;  // empty: every row 40 high
    bool withButtons = false;
    int created = 0, reused = 0;
    std::set<TableViewCell*> seenCells;
    Journal journal;
};

// A 200 x 200 table with its lower-left corner at (0, 100): five 40-unit rows fit exactly.
class TableViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        driver.run(scene);
    }

    TableView* makeTable(int rows, TableView::VerticalFillOrder order = TableView::VerticalFillOrder::TOP_DOWN) {
        // Labels are appended, so a test making a second table clears them first; otherwise its
        // count would include the old rows.
        for (int i = 0; i < rows; ++i) data.labels.push_back(i);
        TableView* table = TableView::create(&data, {200, 200});
        table->setDelegate(&data);
        table->setVerticalFillOrder(order);
        table->setPosition(0, 100);
        table->reloadData();
        scene->addChild(table);
        return table;
    }
    // World y of the bottom of the cell showing row `idx`.
    static float worldBottom(TableView* table, ssize_t idx) {
        TableViewCell* cell = table->cellAtIndex(idx);
        EXPECT_NE(cell, nullptr) << "row " << idx;
        // A missing row fails the expectation but lets the test go on; -1 matches no position
        // expected here.
        return cell ? cell->convertToWorldSpace(Vec2::ZERO).y : -1;
    }
    static std::vector<ssize_t> shownRows(TableView* table) {
        std::vector<ssize_t> rows;
        for (Node* child : table->getContainer()->getChildren()) {
            rows.push_back(static_cast<TableViewCell*>(child)->getIdx());
        }
        // Once cells are recycled, the children need not stand in row order, so the row numbers
        // are sorted before comparison.
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    HeadlessDriver driver;
    Scene* scene = nullptr;
    Rows data;
};

TEST_F(TableViewTest, ScrollingAThousandRowsKeepsOnlyTheCellsInView) {
    TableView* table = makeTable(1000);
    EXPECT_EQ(data.created, 5);
    EXPECT_EQ(shownRows(table), (std::vector<ssize_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(table->getContainer()->getContentSize(), Size(200, 40000));

    // Down through every row, 13 units at a time, so that most offsets cut a row in two.
    std::size_t mostChildren = 0;
    // The offset starts at 200 - 40000 = -39800, which shows the top, and rises towards 0. The
    // last step is 39793, where the view reaches 39993 and so cuts into row 999.
    for (float scrolled = 0; scrolled <= 39800; scrolled += 13) {
        table->setContentOffset({0, table->minContainerOffset().y + scrolled});
        mostChildren = std::max(mostChildren, table->getContainer()->getChildrenCount());
    }
    // A 200-unit view cut at both ends touches six rows: scrolled by 13 it covers 13 to 213, which
    // is row 0 to row 5.
    EXPECT_EQ(mostChildren, 6u);
    EXPECT_LE(data.created, 7);
    EXPECT_EQ(data.created, static_cast<int>(data.seenCells.size()));
    // Rows 5 to 999 make 995 requests; with at most two further cells created, at least 993 of
    // them are met by reuse.
    EXPECT_GT(data.reused, 990);

    table->setContentOffset({0, 0});  // the end of the list
    EXPECT_EQ(shownRows(table), (std::vector<ssize_t>{995, 996, 997, 998, 999}));
    EXPECT_EQ(table->cellAtIndex(999)->getTag(), 999);
    EXPECT_EQ(table->cellAtIndex(0), nullptr);
    EXPECT_EQ(worldBottom(table, 999), 100);

    // Dragging back up by a finger reuses cells as well.
    int createdBefore = data.created, reusedBefore = data.reused;
    driver.press({100, 200});
    for (int i = 1; i <= 20; ++i) {
        driver.step();
        driver.move({100, 200.0f - 5 * i});
    }
    driver.steps(5);
    driver.release({100, 100});
    EXPECT_EQ(data.created, createdBefore);
    EXPECT_GE(data.reused - reusedBefore, 2);
    // The finger took the content down by 100, so the view covers 39700 to 39900 from the top: the
    // lower half of row 992 to the upper half of row 997.
    EXPECT_EQ(shownRows(table), (std::vector<ssize_t>{992, 993, 994, 995, 996, 997}));
}

TEST_F(TableViewTest, DequeueCellHandsBackScrolledOutCells) {
    TableView* table = makeTable(100);
    EXPECT_EQ(table->dequeueCell(), nullptr);
    TableViewCell* first = table->cellAtIndex(0);
    table->setContentOffset({0, table->minContainerOffset().y + 40});  // row 0 leaves, row 5 comes
    EXPECT_EQ(table->cellAtIndex(0), nullptr);
    // Getting the same cell means the table frees the rows that left before it asks for those that
    // come; in the other order a sixth cell would be created.
    EXPECT_EQ(table->cellAtIndex(5), first);  // the data source got it back from dequeueCell
    EXPECT_EQ(first->getIdx(), 5);
    EXPECT_EQ(first->getTag(), 5);
    EXPECT_EQ(data.created, 5);
    EXPECT_EQ(data.reused, 1);
}

TEST_F(TableViewTest, FillOrderPlacesRowZeroAtTheStartEdge) {
    using Order = TableView::VerticalFillOrder;
    struct Case {
        const char* name;
        Order order;
        int rows;
        float row0, row1;  // world y of the cells' bottoms
    };
    // The table spans world y 100 to 300. Top down, row 0 ends at 300 - 40 = 260 even when three
    // rows fill only 120 of the 200 units; bottom up, it stands on the lower edge at 100.
    const Case cases[] = {
        {"top down", Order::TOP_DOWN, 100, 260, 220},
        {"top down, fewer rows than fit", Order::TOP_DOWN, 3, 260, 220},
        {"bottom up", Order::BOTTOM_UP, 100, 100, 140},
        {"bottom up, fewer rows than fit", Order::BOTTOM_UP, 3, 100, 140},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data.labels.clear();
        TableView* table = makeTable(c.rows, c.order);
        EXPECT_EQ(worldBottom(table, 0), c.row0);
        EXPECT_EQ(worldBottom(table, 1), c.row1);
        table->removeFromParent();
    }

    // Rows of their own heights, and the horizontal layout.
    data.labels.clear();
    // From the top edge at 300 the bottoms are 270, 220, 150, 120, 90 and 60. Row 4 still reaches
    // into the view, which ends at 100; row 5 starts at 90 and is out.
    data.heights = {30, 50, 70, 30, 30, 30};
    TableView* table = makeTable(6);
    EXPECT_EQ(worldBottom(table, 0), 270);
    EXPECT_EQ(worldBottom(table, 2), 150);
    EXPECT_EQ(shownRows(table), (std::vector<ssize_t>{0, 1, 2, 3, 4}));
    // Cells are 200 wide whatever the heights say. At offset 0 the second one starts exactly at
    // the right edge and does not count as in view.
    table->setDirection(ScrollView::Direction::HORIZONTAL);
    EXPECT_EQ(table->getContentOffset(), Vec2(0, 0));
    EXPECT_EQ(shownRows(table), (std::vector<ssize_t>{0}));
    table->setContentOffset({-100, 0});
    EXPECT_EQ(shownRows(table), (std::vector<ssize_t>{0, 1}));
    EXPECT_EQ(table->cellAtIndex(0)->convertToWorldSpace(Vec2::ZERO), Vec2(-100, 100));
    EXPECT_EQ(table->cellAtIndex(1)->convertToWorldSpace(Vec2::ZERO), Vec2(100, 100));
}

TEST_F(TableViewTest, ReloadDataFollowsTheNewRowCount) {
    TableView* table = makeTable(1000);
    table->setContentOffset({0, table->minContainerOffset().y + 400});  // rows 10 to 14 in view
    EXPECT_EQ(shownRows(table), (std::vector<ssize_t>{10, 11, 12, 13, 14}));

    data.labels = {7, 8, 9};
    table->reloadData();
    EXPECT_EQ(shownRows(table), (std::vector<ssize_t>{0, 1, 2}));
    EXPECT_EQ(table->cellAtIndex(2)->getTag(), 9);
    EXPECT_EQ(table->cellAtIndex(3), nullptr);
    EXPECT_EQ(worldBottom(table, 0), 260);

    data.labels.resize(50);
    std::iota(data.labels.begin(), data.labels.end(), 0);
    table->reloadData();
    table->setContentOffset({0, table->minContainerOffset().y + 80});
    data.labels.resize(60);
    std::iota(data.labels.begin(), data.labels.end(), 0);
    table->reloadData();  // keeps the distance scrolled from the top
    // The offset goes from -1800 + 80 = -1720 to -2200 + 80 = -2120. Left at -1720 it would be 480
    // from the new top and show rows 12 to 16.
    EXPECT_EQ(shownRows(table), (std::vector<ssize_t>{2, 3, 4, 5, 6}));
    EXPECT_EQ(table->cellAtIndex(2)->getTag(), 2);
    EXPECT_EQ(worldBottom(table, 2), 260);

    data.labels.clear();
    table->reloadData();
    EXPECT_EQ(table->getContainer()->getChildrenCount(), 0u);
    EXPECT_EQ(data.created, 5);
}

TEST_F(TableViewTest, InsertRemoveAndUpdateShiftTheRowsInView) {
    TableView* table = makeTable(10);
    // The data source changes before the table is told, because the table then asks it for cells.
    // Labels are now 0, 2, 3, 4, 5 and on, so row 1 shows 2 and row 4 shows 5.
    data.labels.erase(data.labels.begin() + 1);
    table->removeCellAtIndex(1);
    EXPECT_EQ(shownRows(table), (std::vector<ssize_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(table->cellAtIndex(1)->getTag(), 2);
    EXPECT_EQ(table->cellAtIndex(4)->getTag(), 5);
    EXPECT_EQ(worldBottom(table, 1), 220);

    // The first five labels become 42, 0, 2, 3, 4. Row 0 is at 260 again, so the view stays at the
    // top and the old rows move down.
    data.labels.insert(data.labels.begin(), 42);
    table->insertCellAtIndex(0);
    EXPECT_EQ(table->cellAtIndex(0)->getTag(), 42);
    EXPECT_EQ(table->cellAtIndex(1)->getTag(), 0);
    EXPECT_EQ(worldBottom(table, 0), 260);
    EXPECT_EQ(worldBottom(table, 4), 100);

    data.labels[3] = 77;
    table->updateCellAtIndex(3);
    EXPECT_EQ(table->cellAtIndex(3)->getTag(), 77);
    EXPECT_EQ(worldBottom(table, 3), 140);
    EXPECT_EQ(table->getContainer()->getChildrenCount(), 5u);
}

TEST_F(TableViewTest, ATapReportsTheCellOnceADragNever) {
    TableView* table = makeTable(100);
    struct Case {
        const char* name;
        Vec2 press;
        std::vector<Vec2> moves;  // one frame apart
        Vec2 release;
        const char* journal;
    };
    // On a tap the unhighlight comes before touched. Jitter of about 4.5 units from the press
    // still counts as a tap. Going back to the press point does not turn a drag into a tap again,
    // and a release 40 units away with no move before it is no tap either.
    const Case cases[] = {
        // Row 2 covers world y 180 to 220.
        {"tap", {100, 190}, {}, {100, 190}, "highlight 2 unhighlight 2 touched 2"},
        {"jittery tap", {100, 190}, {{103, 192}, {98, 186}}, {101, 189}, "highlight 2 unhighlight 2 touched 2"},
        {"drag", {100, 190}, {{100, 200}, {100, 220}}, {100, 220}, "highlight 2 unhighlight 2"},
        {"drag and back", {100, 190}, {{100, 230}, {100, 190}}, {100, 190}, "highlight 2 unhighlight 2"},
        {"released far away", {100, 190}, {}, {100, 150}, "highlight 2 unhighlight 2"},
        {"outside the table", {100, 350}, {}, {100, 350}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The drag cases scroll the list, so row 2 is put back under the press point.
        table->setContentOffset({0, table->minContainerOffset().y});
        driver.step();
        driver.press(c.press);
        for (Vec2 move : c.moves) {
            driver.step();
            driver.move(move);
        }
        driver.release(c.release);
        EXPECT_EQ(data.journal.take(), c.journal);
        driver.advance(2);
        EXPECT_EQ(data.journal.take(), "");
    }
}

TEST_F(TableViewTest, ButtonsInsideCellsGetTheirTapsAfterReuse) {
    data.withButtons = true;
    TableView* table = makeTable(100);
    driver.tap({20, 200});  // the button of row 2 (cell from 180 to 220, button from 185 to 215)
    // No highlight is recorded: the button's listener claims and swallows the touch, so the table
    // does not see it.
    EXPECT_EQ(data.journal.take(), "button 2:began button 2:ended");

    // Row 12 is shown by a recycled cell whose button kept its listener.
    table->setContentOffset({0, table->minContainerOffset().y + 400});
    ASSERT_EQ(data.created, 5);
    driver.tap({20, 200});
    EXPECT_EQ(data.journal.take(), "button 12:began button 12:ended");

    // Next to the button the table has the tap.
    driver.tap({100, 200});
    EXPECT_EQ(data.journal.take(), "highlight 12 unhighlight 12 touched 12");
}

}  // namespace
}  // namespace engine
