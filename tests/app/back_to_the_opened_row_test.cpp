#include "core/design/controls/icon_button.h"
#include "core/design/lists/paged_list_model.h"
#include "core/design/lists/paged_list_view_base.h"
#include "core/design/lists/paged_rows_view.h"
#include "core/design/screen/app_screen.h"
#include "core/navigation/router_provider.h"
#include "core/navigation/router_view.h"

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

constexpr int recordCount = 60;

// One record of any list: every list reads the fields it knows. `changed` is the same record
// after someone worked on it (another state, another total).
QJsonObject record(int i, bool changed = false)
{
    const QString number = QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
    return {{"name", "REC-" + number},
            {"title", "Client " + number},
            {"lead_name", "Client " + number},
            {"organization", "Company " + number},
            {"customer", "Company " + number},
            {"customer_name", "Company " + number},
            {"item_code", "ITEM-" + number},
            {"item_name", "Cabinet " + number},
            {"production_item", "ITEM-" + number},
            {"status", changed ? "Completed" : "In Process"},
            {"transaction_date", "2026-02-12"},
            {"delivery_date", "2026-03-20"},
            {"grand_total", changed ? 2000000 : 1250000},
            {"deal_value", changed ? 2000000 : 1250000},
            {"per_delivered", 40},
            {"qty", 12},
            {"produced_qty", 4},
            {"actual_qty", 12},
            {"projected_qty", 10},
            {"reserved_qty", 2},
            {"stock_uom", "pcs"},
            {"warehouse", "Main"},
            {"sales_order", "SO-" + number},
            {"planned_end_date", "2026-05-01"},
            {"modified", "2026-03-01 10:00:00"},
            {"creation", "2026-02-12 09:30:00"}};
}

// A page of a list as the server pages it (resources by limit_start and limit_page_length, the
// company's methods by offset and limit): the records in `order`.
QJsonArray pageOf(const RecordedRequest &request, const QList<QJsonObject> &order)
{
    const auto number = [&request](const char *name, const char *other, int fallback) {
        const auto value = request.queryValue(QLatin1String(name));
        const auto second = request.queryValue(QLatin1String(other));
        return value ? value->toInt() : second ? second->toInt() : fallback;
    };
    const int start = number("limit_start", "offset", 0);
    const int length = number("limit_page_length", "limit", 20);
    QJsonArray rows;
    for (int i = start; i < std::min<qsizetype>(start + length, order.size()); ++i)
        rows.append(order.at(i));
    return rows;
}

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
class BackToTheOpenedRow : public WholeApplicationTest
{
protected:
    QList<QJsonObject> records;

    void SetUp() override
    {
        WholeApplicationTest::SetUp();
        for (int i = 0; i < recordCount; ++i)
            records.append(record(i));
        storeSession();
        harness.site.on("GET", "/api/resource/*", [this](const RecordedRequest &request) {
            // One document: /api/resource/<DocType>/<name>.
            if (request.path.count(QLatin1Char('/')) > 3)
                return FakeReply::data(records.first());
            return FakeReply::data(pageOf(request, records));
        });
        for (const QByteArray &verb : {QByteArray("GET"), QByteArray("POST")})
            harness.site.on(verb, "/api/method/tavrik_*", [this](const RecordedRequest &request) {
                QList<QJsonObject> found = records;
                // A record's own page reads its stock by its code.
                if (const auto code = request.queryValue(QStringLiteral("search")))
                    found.removeIf([&](const QJsonObject &r) { return r["item_code"] != *code; });
                const QJsonArray rows = pageOf(request, found);
                QJsonObject message = found.isEmpty() ? QJsonObject() : found.first();
                for (const char *key : {"orders", "items", "operations", "data", "rows"})
                    message.insert(QLatin1String(key), rows);
                message.insert(QStringLiteral("total"), found.size());
                return FakeReply::message(message);
            });
        harness.site.on("GET", "/api/method/frappe.client.get_count",
                        FakeReply::message(recordCount));
        launch();
        running.window->resize(900, 700);
        QApplication::setActiveWindow(running.window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(running.window.get()));
        ASSERT_TRUE(waitUntil([&] { return router().hasShell(); }));
    }

    Router &router() const { return *running.container->read(routerProvider); }
    RouterView *view() const { return running.window->findChild<RouterView *>(); }

    // The list shown on the page on screen, once it holds its first page of records.
    PagedListViewBase *shownList() const
    {
        PagedListViewBase *shown = nullptr;
        waitUntil([&] {
            QWidget *page = view()->currentPageWidget();
            for (PagedListViewBase *list : page->findChildren<PagedListViewBase *>())
                if (list->isVisible() && list->face() == PagedListViewBase::Face::rows)
                    shown = list;
            return shown != nullptr;
        });
        return shown;
    }

    // Goes to the list and scrolls it down with the wheel, so that the row opened stands below
    // the first screen of rows.
    PagedRowsView *scrolledList(const ListCase &c)
    {
        router().go(QString::fromUtf8(c.location));
        if (c.tab >= 0) {
            QTabBar *tabs = nullptr;
            waitUntil([&] {
                for (QTabBar *bar : view()->currentPageWidget()->findChildren<QTabBar *>())
                    if (bar->isVisible())
                        tabs = bar;
                return tabs != nullptr;
            });
            if (!tabs)
                return nullptr;
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(c.tab).center());
        }
        PagedListViewBase *list = shownList();
        if (!list)
            return nullptr;
        PagedRowsView *rows = list->rowsView();
        if (!waitUntilSettled(harness.site))
            return nullptr;
        drainEvents();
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

    records.replace(openedRecord, record(openedRecord, true));
    records.prepend(record(recordCount));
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
