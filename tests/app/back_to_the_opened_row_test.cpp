#include "core/design/controls/icon_button.h"
#include "core/design/lists/paged_list_model.h"
#include "core/design/lists/paged_list_view_base.h"
#include "core/design/lists/paged_rows_view.h"
#include "core/design/screen/app_screen.h"
#include "core/navigation/router_provider.h"
#include "core/navigation/router_view.h"

#include "listed_records.h"
#include "support/painted_pixels.h"
#include "support/requests_settled.h"
#include "whole_application_test.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace tavrik;
using namespace tavrik::test;

namespace {

// A list of records that opens one of them on a press: where it stands, and the tab it is on.
struct ListCase
{
    const char *name;
    const char *location;
    int tab; // -1: the page has no tabs
    // A press opens the row's card in place (the stock list on a narrow window): the record
    // opens from the card's first part.
    bool opensInPlace = false;
};

void PrintTo(const ListCase &c, std::ostream *os)
{
    *os << c.name;
}

enum class Back { escape, backArrow };

// The whole application on a window too narrow to show a record beside its list, whose site
// holds the same records in every list.
class BackToTheOpenedRow : public ListedRecordsApplicationTest
{
protected:
    // Goes to the list and scrolls it down with the wheel, so that the row opened stands below
    // the first screen of rows.
    PagedRowsView *scrolledList(const ListCase &c)
    {
        PagedListViewBase *list = openList(c.location, c.tab);
        if (!list)
            return nullptr;
        PagedRowsView *rows = list->rowsView();
        for (int notch = 0; notch < 4; ++notch)
            wheelNotches(*rows->viewport(), -1);
        drainEvents();
        return rows;
    }

    // Presses the row in the middle of the list's view: its record opens on its own page. Where
    // the press opens the row's card in place, the card's open part, reached with Tab, is pressed
    // with Enter. `scrolled` is where the list stood when the record opened.
    QModelIndex openMiddleRow(const ListCase &c, PagedRowsView *rows, int &scrolled)
    {
        const QModelIndex middle = rows->indexAt(rows->viewport()->rect().center());
        const QString before = router().currentLocation().toString();
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->visualRect(middle).center());
        if (c.opensInPlace) {
            if (!waitUntilSettled(harness.site))
                return {};
            drainEvents();
            QTest::keyClick(rows, Qt::Key_Tab);
            if (rows->focusedPart(middle.row()) != 0)
                return {};
            scrolled = rows->verticalScrollBar()->value();
            QTest::keyClick(rows, Qt::Key_Return);
        }
        waitUntil([&] { return router().currentLocation().toString() != before; });
        drainEvents();
        return middle;
    }

    void goBack(Back how)
    {
        if (how == Back::escape) {
            QWidget *focused = QApplication::focusWidget();
            QTest::keyClick(focused ? focused : running.window.get(), Qt::Key_Escape);
            return;
        }
        IconButton *arrow = nullptr;
        for (AppScreen *screen : view()->currentPageWidget()->findChildren<AppScreen *>())
            if (screen->isVisible() && screen->leading() == AppScreen::Leading::back)
                arrow = screen->findChild<IconButton *>(QStringLiteral("appScreenLeading"));
        ASSERT_NE(arrow, nullptr) << "the record's page offers no back arrow";
        QTest::mouseClick(arrow, Qt::LeftButton);
    }
};

class BackToTheOpenedRowOfEachList
    : public BackToTheOpenedRow,
      public ::testing::WithParamInterface<std::tuple<ListCase, Back>>
{
};

} // namespace

// Back from a record opened from a list, by Esc or by the back arrow: the keyboard is on the row
// that was opened, marked, and the list is scrolled as it was; not on the sidebar's first entry,
// nor on the back arrow of the page that went.
TEST_P(BackToTheOpenedRowOfEachList, PutsTheFocusOnTheRowOpenedWithTheScrollKept)
{
    const auto &[c, how] = GetParam();
    PagedRowsView *rows = scrolledList(c);
    ASSERT_NE(rows, nullptr);
    int scrolled = rows->verticalScrollBar()->value();
    ASSERT_GT(scrolled, 0) << "the list did not scroll";
    const QString listLocation = router().currentLocation().toString();
    const QModelIndex opened = openMiddleRow(c, rows, scrolled);
    ASSERT_TRUE(opened.isValid());
    const QString openedText = opened.data(Qt::DisplayRole).toString();
    ASSERT_NE(router().currentLocation().toString(), listLocation) << "no record opened";

    goBack(how);
    ASSERT_TRUE(waitUntil([&] { return router().currentLocation().toString() == listLocation; }));
    drainEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    drainEvents();

    QWidget *focused = QApplication::focusWidget();
    EXPECT_EQ(focused, rows) << "the focus is on "
                             << (focused ? focused->metaObject()->className() : "nothing") << " '"
                             << (focused ? focused->objectName().toStdString() : "") << "'";
    EXPECT_EQ(rows->currentIndex().row(), opened.row());
    EXPECT_EQ(rows->currentIndex().data(Qt::DisplayRole).toString(), openedText);
    EXPECT_TRUE(rows->showsKeyboardFocus(opened.row())) << "the row opened is not marked";
    EXPECT_EQ(rows->verticalScrollBar()->value(), scrolled);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, BackToTheOpenedRowOfEachList,
    ::testing::Combine(::testing::Values(ListCase{"Orders", "/orders", -1},
                                         ListCase{"WorkOrders", "/dashboard/production", 0},
                                         ListCase{"Stock", "/dashboard/production", 1, true},
                                         ListCase{"Leads", "/sales?tab=leads", -1},
                                         ListCase{"Deals", "/sales", -1}),
                       ::testing::Values(Back::escape, Back::backArrow)),
    [](const auto &info) {
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) == Back::escape ? "ByEscape" : "ByBackArrow");
    });

// While the record was open its list was read again: a new record came first and the one opened
// changed (its state moved on). Back, the keyboard is on that record's row, not on the record that
// took its place in the list.
TEST_F(BackToTheOpenedRow, FindsTheRecordOpenedAfterTheListWasReadAgain)
{
    const ListCase leads{"Leads", "/sales?tab=leads", -1};
    PagedRowsView *rows = scrolledList(leads);
    ASSERT_NE(rows, nullptr);
    const QString listLocation = router().currentLocation().toString();
    int scrolled = rows->verticalScrollBar()->value();
    const QModelIndex opened = openMiddleRow(leads, rows, scrolled);
    ASSERT_TRUE(opened.isValid());
    const int openedRecord = opened.row();
    ASSERT_NE(router().currentLocation().toString(), listLocation);

    records.replace(openedRecord, listedRecord(openedRecord, true));
    records.prepend(listedRecord(recordCount));
    PagedListViewBase *list = nullptr;
    for (QWidget *up = rows->parentWidget(); up && !list; up = up->parentWidget())
        list = qobject_cast<PagedListViewBase *>(up);
    ASSERT_NE(list, nullptr);
    list->refresh();
    ASSERT_TRUE(waitUntil([&] { return !list->isRefreshing(); }));
    ASSERT_TRUE(waitUntilSettled(harness.site));

    goBack(Back::escape);
    ASSERT_TRUE(waitUntil([&] { return router().currentLocation().toString() == listLocation; }));
    drainEvents();
    EXPECT_EQ(QApplication::focusWidget(), rows);
    EXPECT_EQ(rows->currentIndex().row(), openedRecord + 1) << "one record came before it";
    EXPECT_TRUE(
        rows->currentIndex()
            .data(Qt::DisplayRole)
            .toString()
            .contains(QStringLiteral("Client %1").arg(openedRecord, 3, 10, QLatin1Char('0'))));
}
