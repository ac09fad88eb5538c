/*
 * Drives a paged list widget through its loading, rows, empty and error states and checks what it
 * shows, asks for and paints. The fixture puts a list in a 400 by 600 window and hands it
 * callbacks that count calls, so a test plays the controller itself by pushing states in with
 * setState. Later tests hide that list and add one with a special painter, or use OrdersScreen,
 * where a real controller reads pages from a fake site and scrolling and refreshing go back to it.
 * Checks that depend on layout or on the scroll range first let pending events run, because both
 * settle after setState returns.
 */
#include "core/api/frappe_exception.h"
#include "core/api/http_client_providers.h"
#include "core/design/lists/entity_row_painter.h"
#include "core/design/lists/list_skeleton.h"
#include "core/design/lists/paged_list_model.h"
#include "core/design/lists/paged_list_view.h"
#include "core/design/lists/paged_rows_view.h"
#include "core/design/states/error_view.h"
#include "core/design/theme/design_properties.h"
#include "core/design/theme/theme_host.h"
#include "core/pagination/paged_list_controller.h"
#include "core/state/watch_scope.h"

#include "core/design/lists_fixture.h"
#include "core/design/reduced_motion.h"
#include "core/design/sample_rows.h"
#include "support/fake_site.h"
#include "support/layout_faults.h"
#include "support/manual_animation_clock.h"
#include "support/painted_pixels.h"
#include "support/requests_settled.h"
#include "support/wait_for.h"

#include <QAction>
#include <QCoro/QCoroTimer>
#include <QDialog>
#include <QJsonArray>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <set>

namespace tavrik::test::paged_list_view_test {

using namespace std::chrono_literals;
using test::SampleRow;
using test::sampleRows;
using List = PagedList<SampleRow>;
using State = AsyncValue<List>;

// The refresh and load-more callbacks bring no rows, so the list changes when a test sends a state
// and the counters show the raw calls the view made.
class PagedListViewTest : public test::ListsTest
{
protected:
    void SetUp() override
    {
        // The base goes first: the list below is built from the container that the base fixture
        // provides.
        ListsTest::SetUp();
        window.resize(400, 600);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        list = new PagedListView<SampleRow>(
            *container, std::make_unique<test::SampleRowPainter>(),
            [this]() -> QCoro::Task<> {
                // Counted before the first co_await. A QCoro task runs at once up to its first
                // suspension, so a test can read the count right after the click or key that
                // caused it.
                ++refreshes;
                QTimer wait;
                wait.setSingleShot(true);
                // The timer has to run before it is awaited, since awaiting an inactive timer does
                // not suspend. Even with refreshMs at 0 the refresh then ends on a later turn of
                // the event loop, not inside the call.
                wait.start(refreshMs);
                co_await wait;
            },
            [this]() -> QCoro::Task<> {
                ++loadMores;
                co_return;
            },
            [this] {
                // Kept so that a test can compare the widget made here with the view on show. The
                // QPointer turns null by itself if that widget is deleted.
                emptyView = new QWidget;
                return emptyView.data();
            });
        // The layout makes the list a child of the window, which owns it from here on; the plain
        // pointer in the fixture stays valid as long as the window does.
        layout->addWidget(list);
    }

    void showWindow()
    {
        window.show();
        // A fatal assertion returns from this helper alone, and the calling test goes on after it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        test::drainEvents();
    }

    QScrollBar &scrollBar() const { return *list->rowsView()->verticalScrollBar(); }
    // A row's rectangle in the viewport.
    QRect rowRect(int row) const { return list->rowsView()->visualRect(list->model()->index(row)); }

    QWidget window;
    PagedListView<SampleRow> *list = nullptr;
    QPointer<QWidget> emptyView;
    int refreshes = 0;
    int loadMores = 0;
    // Read when a refresh starts, so a test sets it before triggering one; 50 leaves time to ask
    // for a second refresh while the first still runs.
    int refreshMs = 0;
};

// Takes one list through loading, rows, reloading, error and empty in turn, so it also covers the
// change from one face to the next. A list that has been given no state yet already counts as
// loading.
TEST_F(PagedListViewTest, EachStateHasItsFace)
{
    test::ReducedMotion still(true);
    showWindow();
    EXPECT_EQ(list->face(), PagedListViewBase::Face::loading);
    EXPECT_NE(qobject_cast<ListSkeleton *>(list->currentView()), nullptr);
    EXPECT_LT(list->minimumSizeHint().height(), 200) << "a short window is not pushed open";

    // The first flag says that more pages follow, the second that the next page is being loaded.
    // Here the three rows are the whole list.
    list->setState(State::data({sampleRows(3), false, false}));
    EXPECT_EQ(list->face(), PagedListViewBase::Face::rows);
    EXPECT_EQ(list->model()->rowCount(), 3);
    // Sample rows count from zero, so index 1 reads "Order 1".
    EXPECT_EQ(list->model()->index(1).data(Qt::AccessibleTextRole), "Order 1");

    // A reload that keeps the older rows shows the skeleton too.
    list->setState(State::data({sampleRows(3), false, false}).reloading());
    EXPECT_EQ(list->face(), PagedListViewBase::Face::loading);

    list->setState(State::error(std::make_exception_ptr(NetworkFailure())));
    auto *error = qobject_cast<ErrorView *>(list->currentView());
    ASSERT_NE(error, nullptr);
    // The click reaches the fixture's refresh callback synchronously, so the count is compared
    // without waiting.
    error->primaryButton()->click();
    EXPECT_EQ(refreshes, 1) << "the error view's retry is the refresh action";

    // A data state without rows is the empty face, not the rows face. The widget on show must be
    // the one the fixture's builder made.
    list->setState(State::data({}));
    EXPECT_EQ(list->face(), PagedListViewBase::Face::empty);
    EXPECT_EQ(list->currentView(), emptyView.data());
    EXPECT_TRUE(emptyView->isVisible());
}

TEST_F(PagedListViewTest, TheFooterFollowsTheLastRowWhileTheNextPageLoads)
{
    showWindow();
    list->setState(State::data({sampleRows(20), true, true}));
    // Twenty rows plus the footer, which is a model row of its own: the records have indexes 0 to
    // 19 and the footer index 20.
    ASSERT_EQ(list->model()->rowCount(), 21);
    EXPECT_TRUE(list->model()->index(20).data(PagedListModel::footerRole).toBool());
    EXPECT_TRUE(list->isFooterCycling());

    // The spy starts after the first fill, so it counts resets made by the arriving page alone. A
    // reset would drop the view's current row and selection.
    QSignalSpy resets(list->model(), &QAbstractItemModel::modelReset);
    list->setState(State::data({sampleRows(40), true, false}));
    EXPECT_EQ(list->model()->rowCount(), 40);
    // With the footer gone, index 39 is the last record and must not still carry the footer's
    // role.
    EXPECT_FALSE(list->model()->index(39).data(PagedListModel::footerRole).toBool());
    EXPECT_FALSE(list->isFooterCycling());
    EXPECT_EQ(resets.count(), 0) << "the page's rows take the footer's place";
}

TEST_F(PagedListViewTest, OnlyScrollingNearTheEndAsksForTheNextPage)
{
    showWindow();
    list->setState(State::data({sampleRows(3), false, false}));
    list->setState(State::data({sampleRows(3), false, false}));
    EXPECT_EQ(loadMores, 0) << "rows that fit ask for nothing by themselves";

    list->setState(State::data({sampleRows(20), true, false}));
    test::drainEvents();
    // The range must be much longer than the 400 pixels tested below, or a position 401 short of
    // the end could not be told from the list's start.
    ASSERT_GT(scrollBar().maximum(), 1000);
    // The two positions pin the limit to the pixel: 401 left to scroll asks for nothing, while 400
    // left already asks.
    scrollBar().setValue(scrollBar().maximum() - 401);
    EXPECT_EQ(loadMores, 0);
    scrollBar().setValue(scrollBar().maximum() - 400);
    EXPECT_EQ(loadMores, 1);
    // No new state came in between, so the view still believes that more rows follow and asks a
    // second time.
    scrollBar().setValue(scrollBar().maximum());
    EXPECT_EQ(loadMores, 2) << "the controller, not the view, ignores repeated calls";
}

TEST_F(PagedListViewTest, AShownEndThatIsTheLoadedEndAsksForTheNextPage)
{
    showWindow();
    list->setState(State::data({sampleRows(20), true, false}));
    test::drainEvents();
    scrollBar().setValue(scrollBar().maximum());
    // The jump to the end accounts for one call. The counts below build on it: 2 after the list
    // was read again, 3 once the rows fit.
    ASSERT_EQ(loadMores, 1);

    // Read again while the list stood at its end: nothing scrolls, yet more may follow.
    list->setState(State::data({sampleRows(20), true, false}).refreshing());
    test::drainEvents();
    EXPECT_EQ(loadMores, 1) << "a list being read again asks for nothing";
    // The rows and the scroll position are what they were, so the scroll bar reports no movement.
    // The list has to check its distance to the end when the state arrives, or paging would stop
    // here.
    list->setState(State::data({sampleRows(20), true, false}));
    test::drainEvents();
    EXPECT_EQ(loadMores, 2);

    // Two rows leave nothing to scroll, so the user could not ask for the next page by scrolling.
    // The list asks by itself.
    list->setState(State::data({sampleRows(2), true, false}));
    test::drainEvents();
    EXPECT_EQ(loadMores, 3) << "rows that fit, with more to follow";
    list->setState(State::data({sampleRows(2), false, false}));
    test::drainEvents();
    EXPECT_EQ(loadMores, 3) << "nor once the server has no more";
}

TEST_F(PagedListViewTest, NewStatesKeepTheUsersPlace)
{
    showWindow();
    list->setState(State::data({sampleRows(20), true, false}));
    test::drainEvents();
    scrollBar().setValue(500);
    // The spies start once the first twenty rows are in, so they record just the three changes
    // that follow: twenty rows appended, one removed, one edited.
    QSignalSpy resets(list->model(), &QAbstractItemModel::modelReset);
    QSignalSpy removed(list->model(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(list->model(), &QAbstractItemModel::dataChanged);

    list->setState(State::data({sampleRows(40), true, false}));
    QList<SampleRow> rows = sampleRows(40);
    rows.removeAt(5);
    // Sent as a state of its own, so the list compares it with the forty rows before it and finds
    // a single missing row.
    list->setState(State::data({rows, true, false}));
    // Row 5 is already gone, so index 7 is the record that began as "Order 8".
    rows[7].subtitle = "Marked read";
    list->setState(State::data({rows, true, false}));
    test::drainEvents();

    EXPECT_EQ(resets.count(), 0);
    ASSERT_EQ(removed.count(), 1);
    // The signal carries the parent, the first row and the last row; 5 and 5 mean that one row
    // went.
    EXPECT_EQ(removed.first().at(1).toInt(), 5);
    EXPECT_EQ(removed.first().at(2).toInt(), 5);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.first().at(0).toModelIndex().row(), 7);
    EXPECT_EQ(changed.first().at(1).toModelIndex().row(), 7);
    EXPECT_EQ(scrollBar().value(), 500);
    // The old row 5 was removed, so the next record has moved up into its place.
    EXPECT_EQ(list->items().at(5).title, "Order 6");
}

TEST_F(PagedListViewTest, TheFirstSixRowsEnterOneAfterAnother)
{
    showWindow();
    // The entrance moves only as this clock does, 10 ms a step, so its middle is never missed.
    test::ManualAnimationClock clock;
    // Moves the clock on before looking, so the condition sees the state after the step. Stopping
    // at the first step that meets it lets a test hold the entrance half way.
    const auto stepUntil = [&clock](const std::function<bool()> &condition) {
        return test::waitUntil(
            [&] {
                clock.advanceBy(10ms);
                return condition();
            },
            10000);
    };
    list->setState(State::data({sampleRows(20), true, false}));
    EXPECT_TRUE(list->isEntering());
    EXPECT_LT(list->entranceProgress(0), 1.0);
    EXPECT_LT(list->entranceProgress(5), 1.0);
    // Rows 0 to 5 take part; row 6, the seventh, stands in place from the start.
    EXPECT_EQ(list->entranceProgress(6), 1.0);
    // Stops with row 0 on its way and the entrance still running. That is where the stagger shows:
    // row 5 must lag behind row 0.
    ASSERT_TRUE(stepUntil([&] { return list->entranceProgress(0) > 0.3; }));
    EXPECT_TRUE(list->isEntering());
    EXPECT_LT(list->entranceProgress(5), list->entranceProgress(0));
    ASSERT_TRUE(stepUntil([&] { return !list->isEntering(); }));
    EXPECT_EQ(list->entranceProgress(5), 1.0);

    list->setState(State::data({sampleRows(40), true, false}));
    EXPECT_FALSE(list->isEntering()) << "an appended page does not replay the entrance";
    // Going through loading is what separates a refresh from an appended page. The same rows sent
    // without it would not enter again.
    list->setState(State::loading());
    list->setState(State::data({sampleRows(20), true, false}));
    EXPECT_TRUE(list->isEntering()) << "rows after a refresh enter again";

    // Declared this late because the checks above need the animation. From here the rows must
    // stand in place as soon as they are set.
    test::ReducedMotion still(true);
    list->setState(State::loading());
    list->setState(State::data({sampleRows(20), true, false}));
    EXPECT_FALSE(list->isEntering());
    EXPECT_EQ(list->entranceProgress(0), 1.0);
}

TEST_F(PagedListViewTest, F5AndTheRefreshActionRunOneRefreshAtATime)
{
    refreshMs = 50;
    showWindow();
    // Key presses and focus need an active window, and being exposed is not enough for that.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    list->setState(State::data({sampleRows(3), false, false}));
    list->rowsView()->setFocus();
    QTest::keyClick(list->rowsView(), Qt::Key_F5);
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(list->isRefreshing());
    // The F5 refresh is still waiting on its 50 ms timer, so this trigger falls inside it and must
    // not raise the count.
    list->refreshAction()->trigger();
    EXPECT_EQ(refreshes, 1) << "a refresh on its way is not started again";
    ASSERT_TRUE(test::waitUntil([&] { return !list->isRefreshing(); }));
    list->refreshAction()->trigger();
    EXPECT_EQ(refreshes, 2);
    EXPECT_EQ(list->refreshAction()->text(), "Refresh");
    // The second refresh is waited out as well, so that none is left suspended when the fixture is
    // torn down.
    ASSERT_TRUE(test::waitUntil([&] { return !list->isRefreshing(); }));
}

TEST_F(PagedListViewTest, AClickOrEnterOpensTheRow)
{
    test::ReducedMotion still(true);
    showWindow();
    list->setState(State::data({sampleRows(5), false, false}));
    QTest::mouseClick(list->rowsView()->viewport(), Qt::LeftButton, {}, rowRect(2).center());
    // No handler is set yet, so this click must neither show a press nor count later: "Order 2" is
    // listed below once, from the second click.
    EXPECT_EQ(list->rowsView()->pressAmount(2), 0.0) << "rows without an action do not react";

    QStringList opened;
    list->setOnActivated([&](const SampleRow &row) { opened << row.title; });
    // Press and release are sent apart so that the state between them can be read. With motion
    // reduced the amount jumps straight to 1.0 and back to 0.0.
    QTest::mousePress(list->rowsView()->viewport(), Qt::LeftButton, {}, rowRect(2).center());
    EXPECT_EQ(list->rowsView()->pressAmount(2), 1.0);
    QTest::mouseRelease(list->rowsView()->viewport(), Qt::LeftButton, {}, rowRect(2).center());
    EXPECT_EQ(list->rowsView()->pressAmount(2), 0.0);
    list->rowsView()->setFocus();
    // The click left row 2 current, so Down goes to row 3, and Return then opens "Order 3".
    QTest::keyClick(list->rowsView(), Qt::Key_Down);
    EXPECT_TRUE(list->rowsView()->showsKeyboardFocus(3));
    QTest::keyClick(list->rowsView(), Qt::Key_Return);
    EXPECT_EQ(opened, (QStringList{"Order 2", "Order 3"}));
}

TEST_F(PagedListViewTest, RowsFollowTheTextScale)
{
    showWindow();
    list->setState(State::data({sampleRows(5), false, false}));
    test::drainEvents();
    EXPECT_TRUE(list->rowsView()->uniformItemSizes()) << "rows of one height are not measured";
    const int before = rowRect(1).height();
    // A row's rectangle holds the painter's height and the gap to the next row, so the gap is
    // added to the expected height.
    EXPECT_EQ(before, *test::SampleRowPainter().uniformHeight() + PagedRowsView::rowGap);
    ThemeHost::instance().install(AppTheme::light(1.6));
    test::drainEvents();
    // A new painter is asked after the theme went in, so the expected height follows the larger
    // text. The gap is added as a plain 12: it does not grow with the text scale.
    EXPECT_EQ(rowRect(1).height(), *test::SampleRowPainter().uniformHeight() + 12);
    EXPECT_GT(rowRect(1).height(), before);
}

TEST_F(PagedListViewTest, AFocusedListClosesCleanly)
{
    auto noAction = []() -> QCoro::Task<> { co_return; };
    auto alone = std::make_unique<PagedListView<SampleRow>>(
        *container, std::make_unique<test::SampleRowPainter>(), noAction, noAction,
        [] { return new QWidget; });
    // The last flag puts the loading footer in as well, so the list goes away while a page is
    // still being loaded.
    alone->setState(State::data({sampleRows(5), false, true}));
    alone->show();
    alone->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(alone.get()));
    alone->rowsView()->setFocus();
    QTest::keyClick(alone->rowsView(), Qt::Key_Down);
    // The list is a window of its own, and the pointer destroys it while it has the focus and a
    // current row. Nothing is compared afterwards: getting through this and the pending events is
    // the check.
    alone.reset(); // hiding moves the focus away while the list goes
    test::drainEvents();
}

// A list fills its background (so that a scroll can move its pixels) in the colour of the
// surface it stands on: it looks as if that surface showed through it, on a page, a card, the
// navigation, a dialog or a plain window, in both themes, after a theme change and when it is
// moved to another surface.
TEST_F(PagedListViewTest, AListLooksAsTheSurfaceItStandsOn)
{
    const test::ReducedMotion still(true); // no entrance
    showWindow();
    list->setState(State::data({sampleRows(3), false, false}));
    std::vector<std::unique_ptr<QWidget>> surfaces;
    // These three surfaces are named by a property. The dialog and the fixture's window carry
    // none, so the list has to find their colour another way.
    for (const char *name : {"page", "card", "navigation"}) {
        surfaces.push_back(std::make_unique<QWidget>());
        surfaces.back()->setProperty(design::surface, QString::fromLatin1(name));
    }
    surfaces.push_back(std::make_unique<QDialog>());
    // The last is the fixture's plain window, where the list stays.
    std::vector<QWidget *> holders;
    for (const auto &surface : surfaces)
        holders.push_back(surface.get());
    // Being last matters for ownership: each round ends with the list back in this window, so it
    // is not a child of a local surface when those are destroyed.
    holders.push_back(&window);
    for (QWidget *holder : holders) {
        if (!holder->layout())
            new QVBoxLayout(holder);
        // Equal margins and sizes for all holders. The margin leaves a strip of the surface around
        // the list, and the fixture's window gets it too.
        holder->layout()->setContentsMargins(8, 8, 8, 8);
        holder->resize(400, 600);
        holder->show();
    }
    // Takes the surface from the list's parent at the time of the call, so the list must already
    // have been moved.
    const auto expectLooksAsTheSurface = [&](const char *when) {
        test::drainEvents();
        QWidget &viewport = *list->rowsView()->viewport();
        QWidget *holder = list->parentWidget();
        const QString surface = holder->property(design::surface).toString();
        SCOPED_TRACE(testing::Message() << (surface.isEmpty() ? holder->metaObject()->className()
                                                              : surface.toStdString())
                                        << ", " << when);
        // Keeps the sampled strip clear of the rows. At 401 pixels, the least that passes, it
        // starts at 300 and is 100 high.
        ASSERT_GT(viewport.height(), 400);
        // Below the three rows and their shadows.
        const QRect empty(0, viewport.height() * 3 / 4, viewport.width(), viewport.height() / 4);
        EXPECT_TRUE(test::looksAsWhatIsBehind(viewport, empty));
    };
    for (const bool dark : {false, true}) {
        ThemeHost::instance().install(dark ? AppTheme::dark() : AppTheme::light());
        // The list stands in the fixture's window here in both rounds, so in the second round this
        // checks a theme change without any move.
        expectLooksAsTheSurface(dark ? "the dark theme put on" : "the light theme put on");
        for (QWidget *holder : holders) {
            holder->layout()->addWidget(list);
            // Changing a widget's parent hides it, so the list is shown again before it is looked
            // at.
            list->show();
            expectLooksAsTheSurface(dark ? "moved there, dark" : "moved there, light");
        }
    }
}

// Rows whose height depends on their text: one line per "|" in the title. The count is shared:
// the list (and its painter) outlives the test body until the fixture's window goes.
class MeasuredPainter : public test::SampleRowPainter
{
public:
    explicit MeasuredPainter(std::shared_ptr<int> measured)
        : m_measured(std::move(measured))
    {
    }
    // No common height: the view has to ask height() for the rows one by one.
    std::optional<int> uniformHeight() const override { return std::nullopt; }
    // The width plays no part, so a height changes only with the title. "two|lines" has one bar,
    // which makes two lines and 80 pixels.
    int height(const SampleRow &row, int) const override
    {
        ++*m_measured;
        return 40 * int(row.title.count('|') + 1);
    }

private:
    std::shared_ptr<int> m_measured;
};

TEST_F(PagedListViewTest, MeasuredRowsAreMeasuredOnceUntilTheyChange)
{
    const auto counter = std::make_shared<int>(0);
    int &measured = *counter;
    auto noAction = []() -> QCoro::Task<> { co_return; };
    auto *rows =
        new PagedListView<SampleRow>(*container, std::make_unique<MeasuredPainter>(counter),
                                     noAction, noAction, [] { return new QWidget; });
    window.layout()->addWidget(rows);
    // A hidden widget takes no room in the layout, so the new list gets the whole window.
    list->hide();
    showWindow();
    rows->setState(State::data({sampleRows(40), true, false}));
    test::drainEvents();
    // One call for each of the forty rows, however often the layout and the painting needed their
    // sizes.
    EXPECT_EQ(measured, 40);

    measured = 0;
    // The first forty rows equal those already shown, so their heights must be kept and just rows
    // 40 to 59 measured.
    QList<SampleRow> next = sampleRows(60);
    rows->setState(State::data({next, true, false}));
    test::drainEvents();
    EXPECT_EQ(measured, 20) << "only the new page";
    measured = 0;
    next[3].title = "two|lines";
    rows->setState(State::data({next, true, false}));
    test::drainEvents();
    EXPECT_EQ(measured, 1) << "only the changed row";
    EXPECT_EQ(rows->rowsView()->visualRect(rows->model()->index(3)).height(),
              80 + PagedRowsView::rowGap);
    // The row below the changed one moves down but keeps its height, and it must not be measured
    // again for that.
    EXPECT_EQ(rows->rowsView()->visualRect(rows->model()->index(4)).height(),
              40 + PagedRowsView::rowGap);

    measured = 0;
    // This painter ignores the width, but the view cannot know that. Any row might wrap
    // differently, so all sixty heights are dropped.
    window.resize(300, 600);
    test::drainEvents();
    EXPECT_EQ(measured, 60) << "a new width measures every row again";
}

// Rows that note the widths they are measured at and drawn at. The sets are shared: the list
// (and its painter) outlives the test body until the fixture's window goes.
class WidthNotingPainter : public test::SampleRowPainter
{
public:
    WidthNotingPainter(std::shared_ptr<std::set<int>> measured,
                       std::shared_ptr<std::set<int>> drawn)
        : m_measured(std::move(measured))
        , m_drawn(std::move(drawn))
    {
    }
    std::optional<int> uniformHeight() const override { return std::nullopt; }
    // The height is fixed, so the layout stays the same whatever the width; the width asked for is
    // what gets recorded.
    int height(const SampleRow &, int width) const override
    {
        m_measured->insert(width);
        return 60;
    }
    void paint(QPainter &painter, const QRect &rect, const SampleRow &row,
               const RowPaintState &state) const override
    {
        // Notes the width of the box handed to the painter, then paints as usual.
        m_drawn->insert(rect.width());
        SampleRowPainter::paint(painter, rect, row, state);
    }

private:
    std::shared_ptr<std::set<int>> m_measured;
    std::shared_ptr<std::set<int>> m_drawn;
};

// A row measured at one width and drawn at another wraps its text differently from what its
// height allowed for: a name that only just fits the measured width covers the row's lower part.
// The scroll bar of a long list stands in the margin and narrows no row.
TEST_F(PagedListViewTest, RowsAreDrawnAtTheWidthTheyWereMeasuredAt)
{
    const auto measured = std::make_shared<std::set<int>>();
    const auto drawn = std::make_shared<std::set<int>>();
    auto noAction = []() -> QCoro::Task<> { co_return; };
    auto *rows = new PagedListView<SampleRow>(*container,
                                              std::make_unique<WidthNotingPainter>(measured, drawn),
                                              noAction, noAction, [] { return new QWidget; });
    window.layout()->addWidget(rows);
    list->hide();
    showWindow();
    // Forty rows of 60 pixels are far taller than the 600 pixel window, so the scroll bar is
    // certain to be needed.
    rows->setState(State::data({sampleRows(40), false, false}));
    test::drainEvents();
    ASSERT_TRUE(rows->rowsView()->verticalScrollBar()->isVisible());
    // Grabbing renders the viewport at once, so the drawn widths are complete before they are
    // compared.
    rows->rowsView()->viewport()->grab();
    const int measuredWidth = window.width() - 2 * PagedRowsView::sideMargin;
    // Measuring at other widths as well is allowed, for example before the layout settled. Drawing
    // is held to exactly this one width.
    EXPECT_TRUE(measured->count(measuredWidth));
    EXPECT_EQ(*drawn, std::set<int>{measuredWidth});
}

// Laid-out text is kept only while what it was laid out from stays: a row given a new title
// paints the new one, and a narrower list wraps a long title anew at its new width.
TEST_F(PagedListViewTest, PaintedTextFollowsTheRowsTextAndTheWidth)
{
    test::ReducedMotion still(true);
    using Rows = PagedList<EntityRow>;
    auto noAction = []() -> QCoro::Task<> { co_return; };
    // The accessor names its return type as a reference on purpose: without it the lambda would
    // return a copy of the row on each call.
    auto *rows = new PagedListView<EntityRow>(
        *container,
        std::make_unique<EntityRowPainter<EntityRow>>(
            [](const EntityRow &row) -> const EntityRow & { return row; }),
        noAction, noAction, [] { return new QWidget; });
    window.layout()->addWidget(rows);
    list->hide();
    showWindow();
    const QString longTitle =
        QStringLiteral("Cut the panels of order SO-2024-15 and hand them over to edge banding "
                       "before the end of the shift");
    const auto titled = [](const QString &title) {
        EntityRow row;
        row.title = title;
        return row;
    };
    QList<EntityRow> items{titled(QStringLiteral("Dana")), titled(longTitle)};
    rows->setState(AsyncValue<Rows>::data({items, false, false}));
    test::drainEvents();
    const PagedRowsView &view = *rows->rowsView();
    // Painting "Dana" once first matters: there must be an earlier layout for the new title to
    // replace.
    ASSERT_EQ(test::paintedRowTexts(view, 0), QStringList{QStringLiteral("Dana")});

    items[0].title = QStringLiteral("Aigerim");
    rows->setState(AsyncValue<Rows>::data({items, false, false}));
    test::drainEvents();
    EXPECT_EQ(test::paintedRowTexts(view, 0), QStringList{QStringLiteral("Aigerim")});

    // Works out the expected lines from the theme's font and the box width at the time of the
    // call, so calling it again after a resize gives the new wrapping. A box 300 wide leaves 268
    // for the text, in at most two lines.
    const auto titleLines = [&view, &longTitle] {
        const int padding = 16;
        return clampedLines(longTitle, ThemeHost::current().font(TextRole::titleMedium),
                            view.boxWidth() - 2 * padding, 2);
    };
    ASSERT_EQ(test::paintedRowTexts(view, 1), titleLines());
    const QStringList wide = titleLines();
    window.resize(260, 600);
    test::drainEvents();
    // Guards the check below: if the title wrapped alike at both widths, a stale layout would pass
    // unnoticed.
    ASSERT_NE(titleLines(), wide);
    EXPECT_EQ(test::paintedRowTexts(view, 1), titleLines());
}

// A list screen as the features build them: the controller of a DocType's rows, shown by the
// view, against the fake site.
class OrdersController : public PagedListController<SampleRow>
{
protected:
    // Reads one page, with offset and limit passed straight to the query. The fake sites below
    // read the offset back as limit_start to choose their rows.
    QCoro::Task<ListPage<SampleRow>> fetchPage(Ref ref, int offset, int limit) override
    {
        const FrappeClient client = ref.watch(frappeClientProvider);
        const QString doctype = QStringLiteral("Sales Order");
        const FrappeQuery query(QStringList{QStringLiteral("name"), QStringLiteral("customer")}, {},
                                QStringLiteral("modified desc"), offset, limit);
        const QList<QJsonObject> rows = co_await client.getList(doctype, query);
        QList<SampleRow> page;
        // A missing field becomes an empty string, because QJsonObject gives an undefined value
        // for it.
        for (const QJsonObject &row : rows)
            page.append({row.value("name").toString(), row.value("customer").toString()});
        co_return ListPage<SampleRow>::whole(page);
    }
};
NotifierProvider<OrdersController> ordersProvider("orders", Lifetime::AutoDispose);

// Closes the loop between controller and view: a new state runs render(), which passes it to the
// list, and the list's refresh and load-more callbacks call the controller. The callbacks hold the
// container by reference, so it must outlive the screen; the tests declare it first for that
// reason.
class OrdersScreen : public QWidget
{
public:
    explicit OrdersScreen(Container &container)
        : m_scope(new WatchScope(container, this, [this] { render(); }))
    {
        list = new PagedListView<SampleRow>(
            container, std::make_unique<test::SampleRowPainter>(),
            [&container] { return container.notifier(ordersProvider).refresh(); },
            [&container] { return container.notifier(ordersProvider).loadMore(); },
            [] { return new QWidget; });
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(list);
        // The first render comes last in the constructor because render() uses the list, which
        // does not exist yet when the scope is created.
        m_scope->render();
    }

    PagedListView<SampleRow> *list;

private:
    // Watching both reads the current state and subscribes to the next one, which is what brings
    // render() back.
    void render() { list->setState(m_scope->watch(ordersProvider)); }

    WatchScope *m_scope;
};

TEST_F(PagedListViewTest, PagesFromTheServerFollowTheScrolling)
{
    test::FakeSite site;
    bool stall = false;
    // Serves up to 20 of 45 records: start 0 gives 0 to 19, start 40 gives the last five, and a
    // start past the end gives an empty page.
    auto page = [](int start) {
        QJsonArray rows;
        for (int i = start; i < std::min(start + 20, 45); ++i)
            rows.append(QJsonObject{{"name", QString("SO-%1").arg(i)}, {"customer", "Aigerim"}});
        return test::FakeReply::data(rows);
    };
    // The flag is read anew for each request, so a test can switch stalling on and off between the
    // pages of one refresh.
    site.on("GET", "/api/resource/Sales Order", [&](const test::RecordedRequest &request) {
        return stall ? test::FakeReply::stall()
                     : page(request.queryValue("limit_start").value_or("0").toInt());
    });
    HttpClientOptions options;
    options.baseUrl = site.url();
    Container server(
        {appLocalizationsProvider.overrideWithValue(lookupAppLocalizations("en")),
         frappeClientProvider.overrideWithValue(FrappeClient(HttpClient::create(options)))});
    OrdersScreen screen(server);
    screen.resize(400, 600);
    screen.show();
    QScrollBar &bar = *screen.list->rowsView()->verticalScrollBar();
    ASSERT_TRUE(test::waitUntil([&] { return screen.list->items().size() == 20; }));
    ASSERT_TRUE(test::waitUntilSettled(site));
    // Twenty rows reach far enough below the window that the list does not ask for the second page
    // unscrolled.
    EXPECT_EQ(site.requests().size(), 1);

    bar.setValue(bar.maximum());
    ASSERT_TRUE(test::waitUntil([&] { return screen.list->items().size() == 40; }));
    // The scroll range grows once the new rows are laid out. Without this the next jump would aim
    // at the old end.
    test::drainEvents();
    bar.setValue(bar.maximum());
    ASSERT_TRUE(test::waitUntil([&] { return screen.list->items().size() == 45; }));
    bar.setValue(bar.maximum());
    ASSERT_TRUE(test::waitUntilSettled(site));
    QStringList starts;
    for (const auto &request : site.requests())
        starts << request.queryValue("limit_start").value_or("?");
    // The third page was short, and the last jump to the end brought no fourth request.
    EXPECT_EQ(starts, (QStringList{"0", "20", "40"}));

    // Switched on before the refresh, so its first request hangs and the screen can be examined
    // half way.
    stall = true;
    screen.list->refresh();
    ASSERT_TRUE(test::waitUntil([&] { return site.stalledCount() == 1; }));
    test::drainEvents();
    EXPECT_EQ(screen.list->face(), PagedListViewBase::Face::rows) << "the rows stay meanwhile";
    EXPECT_EQ(screen.list->items().size(), 45);
    site.answerStalled(page(0));
    // The first page is answered, and the request now waiting is the second one: a refresh reads
    // its pages one after another.
    ASSERT_TRUE(test::waitUntil([&] { return site.stalledCount() == 1; }));
    EXPECT_EQ(screen.list->items().size(), 45) << "the old rows stay until the new ones are in";
    // Cleared before the second page is answered, so the third request, sent after that, gets its
    // rows without help.
    stall = false;
    site.answerStalled(page(20));
    ASSERT_TRUE(test::waitUntilSettled(site));
    test::drainEvents();
    EXPECT_EQ(screen.list->items().size(), 45);
    // Three requests from the scrolling and three from the refresh, which reads the starts 0, 20
    // and 40 again.
    EXPECT_EQ(site.requests().size(), 6) << "read again up to where the user had read";
}

// F5 on a list scrolled to its third page, answered or failed: the user stays among the same
// rows at the same place, and scrolling on reaches the list's last record.
struct RefreshPastFirstPageCase
{
    const char *name;
    // Makes the site answer 500 while the refresh runs. The pages before and after it are served
    // normally in both cases.
    bool fails;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes,
// so it must stay in the namespace of the type.
void PrintTo(const RefreshPastFirstPageCase &c, std::ostream *out)
{
    *out << c.name;
}

class RefreshPastFirstPageTest : public PagedListViewTest,
                                 public ::testing::WithParamInterface<RefreshPastFirstPageCase>
{
};

TEST_P(RefreshPastFirstPageTest, KeepsTheRowsThePlaceAndThePaging)
{
    // Six full pages and one of 15 rows, so the last record is "SO-134" and several pages remain
    // to be read after the refresh.
    constexpr int records = 135;
    test::FakeSite site;
    bool failing = false;
    site.on("GET", "/api/resource/Sales Order", [&](const test::RecordedRequest &request) {
        if (failing)
            return test::FakeReply::failure(500, "OperationalError");
        const int start = request.queryValue("limit_start").value_or("0").toInt();
        QJsonArray rows;
        for (int i = start; i < std::min(start + 20, records); ++i)
            rows.append(QJsonObject{{"name", QString("SO-%1").arg(i)}, {"customer", "Aigerim"}});
        return test::FakeReply::data(rows);
    });
    HttpClientOptions options;
    options.baseUrl = site.url();
    Container server(
        {appLocalizationsProvider.overrideWithValue(lookupAppLocalizations("en")),
         frappeClientProvider.overrideWithValue(FrappeClient(HttpClient::create(options)))});
    OrdersScreen screen(server);
    screen.resize(400, 600);
    screen.show();
    QScrollBar &bar = *screen.list->rowsView()->verticalScrollBar();
    // Jumps to the end on every poll while rows are missing, because the end moves further down as
    // pages are laid out. The comparison allows more rows than asked for, since an extra page may
    // arrive.
    auto scrollUntil = [&](qsizetype rows) {
        return test::waitUntil([&] {
            if (screen.list->items().size() < rows)
                bar.setValue(bar.maximum());
            return screen.list->items().size() >= rows;
        });
    };
    ASSERT_TRUE(scrollUntil(60));
    ASSERT_TRUE(test::waitUntilSettled(site));
    test::drainEvents();
    // 500 pixels short of the end is outside the 400 within which the list asks for a page, so
    // standing here starts no loading.
    bar.setValue(bar.maximum() - 500);
    test::drainEvents();
    ASSERT_TRUE(test::waitUntilSettled(site));
    test::drainEvents();
    // Three pages, or four when the third landed with the view still within reach of its end
    // and the list asked for the next one itself (how soon depends on the machine's pace).
    const qsizetype reached = screen.list->items().size();
    // "SO-59" after three pages, "SO-79" after four. A refresh that read back fewer pages would
    // change it.
    const QString lastRead = screen.list->items().last().title;
    ASSERT_TRUE(reached == 60 || reached == 80) << reached;
    const int place = bar.value();

    // Set once everything has settled, so the failure hits the refresh and not a page still on its
    // way.
    failing = GetParam().fails;
    screen.list->refresh();
    ASSERT_TRUE(test::waitUntil([&] { return !screen.list->isRefreshing(); }));
    ASSERT_TRUE(test::waitUntilSettled(site));
    test::drainEvents();
    EXPECT_EQ(screen.list->items().size(), reached);
    EXPECT_EQ(screen.list->items().last().title, lastRead);
    EXPECT_EQ(bar.value(), place);

    failing = false;
    // Reaching all 135 rows shows that the next offset survived the refresh, whether that was
    // answered or failed.
    ASSERT_TRUE(scrollUntil(records)) << screen.list->items().size();
    ASSERT_TRUE(test::waitUntilSettled(site));
    EXPECT_EQ(screen.list->items().last().title, QString("SO-%1").arg(records - 1));
}

INSTANTIATE_TEST_SUITE_P(Answers, RefreshPastFirstPageTest,
                         ::testing::Values(RefreshPastFirstPageCase{"Answered", false},
                                           RefreshPastFirstPageCase{"Failed", true}),
                         [](const ::testing::TestParamInfo<RefreshPastFirstPageCase> &info) {
                             // The name becomes part of the test's name, where GoogleTest takes
                             // only letters, digits and underscores, so a new case must keep to
                             // these.
                             return std::string(info.param.name);
                         });

// Sample rows with a button at their right end, disabled on rows whose subtitle is "busy".
class ButtonRowPainter : public test::SampleRowPainter
{
public:
    // Static, so that the tests can aim their clicks with the same sums the painter uses. In a box
    // from x 0 to 299 the button covers 199 to 288, with 8 pixels free above and below.
    static QRect buttonOf(const QRect &rect)
    {
        return {rect.right() - 100, rect.top() + 8, 90, rect.height() - 16};
    }
    QList<RowPart> parts(const SampleRow &row, const QRect &rect) const override
    {
        // The 0 is the part's number, which comes back in the press handler. The last value says
        // whether the part can be pressed.
        return {RowPart{0, buttonOf(rect), QStringLiteral("Start"), row.subtitle != "busy"}};
    }
};

class RowPartsTest : public PagedListViewTest
{
protected:
    // Builds on the base fixture but hides its list. Two lists of strings record what happened, so
    // a test can tell an opened row from a pressed part.
    void SetUp() override
    {
        PagedListViewTest::SetUp();
        auto noAction = []() -> QCoro::Task<> { co_return; };
        list->hide();
        rows = new PagedListView<SampleRow>(*container, std::make_unique<ButtonRowPainter>(),
                                            noAction, noAction, [] { return new QWidget; });
        window.layout()->addWidget(rows);
        // Gives Tab a place to go once it leaves the list.
        after = new QPushButton(QStringLiteral("After"));
        window.layout()->addWidget(after);
        rows->setOnActivated([this](const SampleRow &row) { opened << row.title; });
        rows->setOnPartPressed([this](const SampleRow &row, int part) {
            pressed << QStringLiteral("%1/%2").arg(row.title).arg(part);
        });
        QList<SampleRow> items = sampleRows(4);
        // Row 3 is the one with a disabled button.
        items[3].subtitle = "busy";
        rows->setState(State::data({items, false, false}));
        showWindow();
    }

    PagedRowsView &view() const { return *rows->rowsView(); }
    // Goes from the row's whole rectangle to the box the painter works in, then to the button in
    // that box. Leaving out boxOf would aim by a rectangle that includes the space around the box.
    QPoint buttonCentre(int row) const
    {
        return ButtonRowPainter::buttonOf(
                   view().boxOf(view().visualRect(rows->model()->index(row))))
            .center();
    }

    PagedListView<SampleRow> *rows = nullptr;
    QPushButton *after = nullptr;
    QStringList opened;
    QStringList pressed;
};

TEST_F(RowPartsTest, AClickOnAPartPressesItAndNeverOpensTheRow)
{
    test::ReducedMotion still(true);
    QTest::mouseClick(view().viewport(), Qt::LeftButton, {}, buttonCentre(1));
    EXPECT_EQ(pressed, QStringList{"Order 1/0"});
    EXPECT_EQ(view().pressAmount(1), 0.0) << "the row itself is not pressed";
    // A disabled part swallows the click too.
    QTest::mouseClick(view().viewport(), Qt::LeftButton, {}, buttonCentre(3));
    // Pressed on one part, released on another: nothing.
    QTest::mousePress(view().viewport(), Qt::LeftButton, {}, buttonCentre(0));
    // Row 0's button was pressed and row 2's released, so neither may count, and neither row may
    // open.
    QTest::mouseRelease(view().viewport(), Qt::LeftButton, {}, buttonCentre(2));
    EXPECT_EQ(pressed, QStringList{"Order 1/0"});
    EXPECT_TRUE(opened.isEmpty());
    // Beside the part the row opens as before.
    QTest::mouseClick(view().viewport(), Qt::LeftButton, {},
                      view().visualRect(rows->model()->index(2)).center() - QPoint(100, 0));
    // The click 100 pixels left of the row's middle is well clear of the button, which begins 100
    // pixels from the box's right edge.
    EXPECT_EQ(opened, QStringList{"Order 2"});
}

TEST_F(RowPartsTest, TabReachesTheCurrentRowsPartsThenLeavesTheList)
{
    view().setFocus();
    QTest::keyClick(&view(), Qt::Key_Down);
    // Read back instead of assumed, because it depends on whether taking the focus had already
    // made a row current.
    const int row = view().currentIndex().row();
    ASSERT_GE(row, 0);
    QTest::keyClick(&view(), Qt::Key_Tab);
    // A part is no widget of its own: the list keeps the keyboard focus, and focusedPart tells
    // where inside the row it is.
    EXPECT_TRUE(view().hasFocus());
    EXPECT_EQ(view().focusedPart(row), 0);
    QTest::keyClick(&view(), Qt::Key_Return);
    QTest::keyClick(&view(), Qt::Key_Space);
    const QString name = QStringLiteral("Order %1/0").arg(row);
    // Return and Space both press the part, hence the name twice.
    EXPECT_EQ(pressed, (QStringList{name, name}));
    EXPECT_TRUE(opened.isEmpty()) << "Enter on a part does not open its row";

    // The row has a single part, so the second Tab finds no other and leaves the list.
    QTest::keyClick(&view(), Qt::Key_Tab);
    EXPECT_TRUE(after->hasFocus());
    QTest::keyClick(after, Qt::Key_Backtab);
    EXPECT_TRUE(view().hasFocus());
    EXPECT_EQ(view().focusedPart(row), 0) << "Shift+Tab comes back to the last part";
    QTest::keyClick(&view(), Qt::Key_Backtab);
    // -1 means that no part of the row is focused.
    EXPECT_EQ(view().focusedPart(row), -1);
    EXPECT_TRUE(view().hasFocus()) << "then to the row itself";

    // Arrows leave the part for the next row; a disabled part takes the focus but no press.
    view().setCurrentIndex(rows->model()->index(3));
    QTest::keyClick(&view(), Qt::Key_Tab);
    EXPECT_EQ(view().focusedPart(3), 0);
    QTest::keyClick(&view(), Qt::Key_Return);
    // Still the two presses from before: Return on the disabled part adds none, and it does not
    // fall through to opening the row either.
    EXPECT_EQ(pressed.size(), 2);
    EXPECT_TRUE(opened.isEmpty());
    QTest::keyClick(&view(), Qt::Key_Up);
    EXPECT_EQ(view().focusedPart(2), -1);
}

// A list read again may show another record in the current row without removing any row (the
// rows around it kept): the part reached on the old record does not pass to the new one.
TEST_F(RowPartsTest, APartReachedIsLetGoWhenItsRowShowsAnotherRecord)
{
    view().setFocus();
    view().setCurrentIndex(rows->model()->index(1));
    QTest::keyClick(&view(), Qt::Key_Tab);
    ASSERT_EQ(view().focusedPart(1), 0);
    QList<SampleRow> items = sampleRows(4);
    // Just the title of row 1 differs, so its neighbours match and the row stays as it is instead
    // of being removed and inserted.
    items[1].title = QStringLiteral("Order 9");
    rows->setState(State::data({items, false, false}));
    test::drainEvents();
    EXPECT_EQ(view().currentIndex().row(), 1);
    // The row is still current, but the focus on its part is gone. Were it kept, the Return below
    // would press "Start" for a record the user had not chosen.
    EXPECT_EQ(view().focusedPart(1), -1);
    QTest::keyClick(&view(), Qt::Key_Return);
    EXPECT_TRUE(pressed.isEmpty()) << pressed.join(", ").toStdString();
}

} // namespace tavrik::test::paged_list_view_test
