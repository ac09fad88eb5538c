// Esc over the stock list of a narrow window, whose rows open their cards in place: it closes
// the card on top, and only it, before it ever leaves the page.
#include "features/warehouse/presentation/warehouse_screen.h"

#include "listed_records.h"
#include "support/double_click_interval.h"
#include "support/qt_printers.h"
#include "support/stepped_clock.h"
#include "support/window_input.h"

#include <QPointer>

#include <gtest/gtest.h>

namespace tavrik::test::stock_card_escape_test {

class StockCardEscape : public ListedRecordsApplicationTest
{
};

TEST_F(StockCardEscape, ClosesTheCardOnTopAndLeavesThePageOnlyOnceNoneShows)
{
    SteppedClock clock;
    const DoubleClickInterval interval(400);
    running.window->resize(800, 700);
    PagedListViewBase *list = openList("/dashboard/production", 1);
    ASSERT_NE(list, nullptr);
    QPointer<WarehouseScreen> screen;
    for (QWidget *up = list; up && !screen; up = up->parentWidget())
        screen = qobject_cast<WarehouseScreen *>(up);
    ASSERT_NE(screen, nullptr);
    PagedRowsView *rows = list->rowsView();
    const QString listLocation = router().currentLocation().toString();
    const auto open = [&](int row) {
        WindowInput::click(rows->viewport(),
                           rows->visualRect(rows->model()->index(row, 0)).center());
        clock.passDoubleClickInterval();
    };
    open(0);
    open(2);
    ASSERT_TRUE(screen->isExpanded("ITEM-000") && screen->isExpanded("ITEM-002"));
    ASSERT_TRUE(waitUntilSettled(harness.site));
    drainEvents();
    const auto escape = [&] {
        WindowInput::key(running.window.get(), Qt::Key_Escape);
        drainEvents();
    };

    // The card the keyboard is on, then the other one.
    rows->setCurrentIndex(rows->model()->index(0, 0));
    escape();
    ASSERT_EQ(router().currentLocation().toString(), listLocation) << "Esc left the page";
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->isExpanded("ITEM-000"));
    EXPECT_TRUE(screen->isExpanded("ITEM-002"));
    clock.passDoubleClickInterval();
    escape();
    ASSERT_EQ(router().currentLocation().toString(), listLocation) << "Esc left the page";
    EXPECT_FALSE(screen->isExpanded("ITEM-002"));
    // The second Esc of that double press is part of it.
    clock.advance(std::chrono::milliseconds(150));
    escape();
    EXPECT_EQ(router().currentLocation().toString(), listLocation);
    // With no card left, Esc leaves the page.
    clock.passDoubleClickInterval();
    escape();
    EXPECT_TRUE(waitUntil([&] { return router().currentLocation().toString() != listLocation; }));
}

} // namespace tavrik::test::stock_card_escape_test
