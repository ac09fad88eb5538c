#include "core/design/lists/paged_list_model.h"
#include "core/design/lists/paged_list_view.h"
#include "core/design/lists/paged_rows_view.h"

#include "core/design/lists_fixture.h"
#include "core/design/reduced_motion.h"
#include "core/design/sample_rows.h"
#include "support/accessibility_events.h"
#include "support/painted_pixels.h"
#include "support/qt_printers.h"
#include "support/wait_for.h"

#include <QAbstractItemDelegate>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace tavrik::test::measured_rows_test {

using test::SampleRow;
using State = AsyncValue<PagedList<SampleRow>>;

constexpr int longList = 2'000;
constexpr int gap = PagedRowsView::rowGap;

// Rows of 40 px per "|"-separated line of their title, counting each measuring; narrower than
// wrapsBelow, a row takes a line more, as wrapped text does.
class LinesPainter : public test::SampleRowPainter
{
public:
    std::optional<int> uniformHeight() const override { return std::nullopt; }
    int height(const SampleRow &row, int width) const override
    {
        ++measured;
        return heightOf(row, width);
    }
    int heightOf(const SampleRow &row, int width) const
    {
        return 40 * int(row.title.count('|') + 1 + (width < wrapsBelow ? 1 : 0));
    }

    void paint(QPainter &painter, const QRect &rect, const SampleRow &row,
               const RowPaintState &state) const override
    {
        if (state.hovered)
            hovered.append(row.title);
        SampleRowPainter::paint(painter, rect, row, state);
    }

    mutable int measured = 0;
    int wrapsBelow = 0;
    // The rows drawn hovered, in the order drawn.
    mutable QStringList hovered;
};

// Short rows first, then rows four times as tall: what the first screen teaches about the
// rest is wrong by far, as with previews that appear only further down.
QList<SampleRow> shortThenTall(int count, int shortOnes = 50)
{
    QList<SampleRow> rows;
    for (int i = 0; i < count; ++i)
        rows.append({QStringLiteral("Order %1").arg(i) +
                         (i < shortOnes ? QString() : QStringLiteral("|||")),
                     QStringLiteral("Oak wardrobe")});
    return rows;
}

// The list's own delegate, counting the row sizes the view asks of it.
class CountingDelegate : public QAbstractItemDelegate
{
public:
    CountingDelegate(QAbstractItemDelegate &inner, QObject *parent)
        : QAbstractItemDelegate(parent)
        , m_inner(inner)
    {
    }
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        m_inner.paint(painter, option, index);
    }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        ++asked;
        return m_inner.sizeHint(option, index);
    }
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override
    {
        m_inner.updateEditorGeometry(editor, option, index);
    }

    mutable int asked = 0;

private:
    QAbstractItemDelegate &m_inner;
};

class MeasuredRowsTest : public test::ListsTest
{
protected:
    void SetUp() override
    {
        ListsTest::SetUp();
        window.resize(400, 600);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto owned = std::make_unique<LinesPainter>();
        painter = owned.get();
        list = new PagedListView<SampleRow>(
            *container, std::move(owned), noAction(),
            [this]() -> QCoro::Task<> {
                ++loadMores;
                co_return;
            },
            [] { return new QWidget; });
        layout->addWidget(list);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        test::drainEvents();
    }

    static PagedListViewBase::Action noAction()
    {
        return []() -> QCoro::Task<> { co_return; };
    }

    // The rows shown, with no later turn of the event loop yet: they are laid out as shown.
    void show(const QList<SampleRow> &rows, bool hasMore = false)
    {
        list->setState(State::data({rows, hasMore, false}));
    }
    void measureTheRest()
    {
        ASSERT_TRUE(test::waitUntil([&] { return !view().isMeasuringLater(); }));
        test::drainEvents();
    }

    PagedRowsView &view() const { return *list->rowsView(); }
    QScrollBar &bar() const { return *view().verticalScrollBar(); }
    QRect rowRect(int row) const { return view().visualRect(list->model()->index(row)); }
    int exactHeight(int row) const
    {
        return painter->heightOf(list->items().at(row), view().boxWidth()) + gap;
    }
    int exactTotal() const
    {
        int total = 0;
        for (int row = 0; row < list->items().size(); ++row)
            total += exactHeight(row);
        return total;
    }
    // Every row that shows in the viewport has its measured height, and lies right under the
    // one before.
    void expectRowsInViewExact() const
    {
        const int viewportHeight = view().viewport()->height();
        int shown = 0;
        for (int row = 0; row < list->items().size(); ++row) {
            const QRect rect = rowRect(row);
            if (rect.bottom() < 0 || rect.top() >= viewportHeight)
                continue;
            ++shown;
            EXPECT_EQ(rect.height(), exactHeight(row)) << "row " << row;
            if (row > 0) {
                EXPECT_EQ(rect.top(), rowRect(row - 1).bottom() + 1) << "row " << row;
            }
        }
        EXPECT_GT(shown, 0);
    }

    QWidget window;
    PagedListView<SampleRow> *list = nullptr;
    LinesPainter *painter = nullptr;
    int loadMores = 0;
};

TEST_F(MeasuredRowsTest, TheFirstFrameMeasuresAboutAScreenfulThenTheRestLater)
{
    show(shortThenTall(longList));
    // The view, a screen above (none) and a screen below: three screens at most.
    const int screens = 3 * view().viewport()->height() / (40 + gap) + 2;
    EXPECT_GT(painter->measured, 0);
    EXPECT_LE(painter->measured, screens);
    expectRowsInViewExact();
    EXPECT_TRUE(view().isMeasuringLater());

    measureTheRest();
    EXPECT_EQ(painter->measured, longList) << "each row once";
    EXPECT_EQ(bar().maximum(), exactTotal() - view().viewport()->height())
        << "the scroll bar follows the measured heights";
    expectRowsInViewExact();
}

TEST_F(MeasuredRowsTest, ScrollingToTheEndReachesTheTrueLastRow)
{
    show(shortThenTall(longList), true);
    ASSERT_LT(bar().maximum(), exactTotal() - view().viewport()->height())
        << "the estimate falls short";
    bar().setValue(bar().maximum());
    EXPECT_EQ(bar().value(), bar().maximum());
    const int last = longList - 1;
    EXPECT_EQ(rowRect(last).bottom(), view().viewport()->height() - 1) << "the true last row";
    expectRowsInViewExact();
    EXPECT_EQ(loadMores, 1) << "the end asks for the next page";
    EXPECT_LT(painter->measured, 200) << "the rows passed over are not measured";
}

TEST_F(MeasuredRowsTest, KeyboardMovesLandOnMeasuredRows)
{
    show(shortThenTall(longList));
    view().setFocus();
    const int viewportHeight = view().viewport()->height();
    const auto expectCurrentShown = [&](int row) {
        EXPECT_EQ(view().currentIndex().row(), row);
        EXPECT_GE(rowRect(row).top(), 0);
        EXPECT_LE(rowRect(row).bottom(), viewportHeight - 1);
        expectRowsInViewExact();
    };

    QTest::keyClick(&view(), Qt::Key_Down);
    const int first = view().currentIndex().row();
    expectCurrentShown(first);
    QTest::keyClick(&view(), Qt::Key_End);
    expectCurrentShown(longList - 1);
    EXPECT_EQ(rowRect(longList - 1).bottom(), viewportHeight - 1);
    QTest::keyClick(&view(), Qt::Key_PageUp);
    const int pageUp = view().currentIndex().row();
    EXPECT_LT(pageUp, longList - 1);
    EXPECT_GT(pageUp, longList - 10) << "a page of tall rows";
    expectCurrentShown(pageUp);
    QTest::keyClick(&view(), Qt::Key_Home);
    expectCurrentShown(0);
    EXPECT_EQ(rowRect(0).top(), 0);
    QTest::keyClick(&view(), Qt::Key_PageDown);
    EXPECT_GT(view().currentIndex().row(), first);
    expectCurrentShown(view().currentIndex().row());
}

TEST_F(MeasuredRowsTest, ThePlaceStaysWhileEstimatesAreReplaced)
{
    show(shortThenTall(longList));
    // Somewhere in the middle, its top row 15 px scrolled past; the rows above are estimates.
    view().scrollTo(list->model()->index(1000), QAbstractItemView::PositionAtTop);
    bar().setValue(bar().value() + 15);
    ASSERT_EQ(rowRect(1000).top(), -15);
    measureTheRest();
    EXPECT_EQ(painter->measured, longList);
    EXPECT_EQ(rowRect(1000).top(), -15) << "the same row at the same offset";
    expectRowsInViewExact();

    // Scrolled to the end, the list stays at its end while the rows above are measured.
    show(shortThenTall(longList, 1900));
    painter->measured = 0;
    bar().setValue(bar().maximum());
    measureTheRest();
    EXPECT_EQ(bar().value(), bar().maximum());
    EXPECT_EQ(rowRect(longList - 1).bottom(), view().viewport()->height() - 1);
}

TEST_F(MeasuredRowsTest, AChangedOrRemovedRowMeasuresNoOther)
{
    QList<SampleRow> rows = shortThenTall(200);
    show(rows);
    measureTheRest();
    bar().setValue(300);
    painter->measured = 0;

    rows[10].title += QStringLiteral("|");
    show(rows);
    EXPECT_EQ(painter->measured, 1) << "the changed row alone";
    EXPECT_EQ(rowRect(10).height(), exactHeight(10));
    rows.removeAt(4);
    show(rows);
    rows.append(shortThenTall(20, 0));
    show(rows);
    EXPECT_EQ(painter->measured, 1) << "a removal measures nothing, a page far below waits";
    measureTheRest();
    EXPECT_EQ(painter->measured, 21);
    expectRowsInViewExact();
}

// A state of a long list costs what changed: the view asks the sizes of the rows that changed
// and of those around the view, never of every row it holds.
TEST_F(MeasuredRowsTest, AStateAsksTheSizesOfWhatChangedNotOfEveryRowHeld)
{
    QList<SampleRow> rows = shortThenTall(longList);
    show(rows, true);
    measureTheRest();
    bar().setValue(bar().maximum());
    measureTheRest();
    auto *counting = new CountingDelegate(*view().itemDelegate(), &view());
    view().setItemDelegate(counting);

    const std::vector<std::pair<const char *, std::function<void()>>> changes = {
        {"a page arrives", [&] { rows.append(shortThenTall(20, 0)); }},
        {"a row changes", [&] { rows[longList - 3].title += QStringLiteral("|"); }},
        {"a row goes", [&] { rows.removeAt(longList - 5); }},
    };
    for (const auto &[name, change] : changes) {
        counting->asked = 0;
        change();
        show(rows);
        measureTheRest();
        EXPECT_LT(counting->asked, 200) << name;
        expectRowsInViewExact();
        EXPECT_EQ(bar().maximum(), exactTotal() - view().viewport()->height()) << name;
    }
}

TEST_F(MeasuredRowsTest, ANewWidthMeasuresTheViewFirstAndKeepsThePlace)
{
    show(shortThenTall(longList));
    measureTheRest();
    view().scrollTo(list->model()->index(500), QAbstractItemView::PositionAtTop);
    painter->measured = 0;
    window.resize(300, 600);
    view().doItemsLayout();
    EXPECT_GT(painter->measured, 0);
    EXPECT_LT(painter->measured, 100) << "the rows near the view first";
    EXPECT_EQ(rowRect(500).top(), 0) << "the same top row";
    expectRowsInViewExact();
    measureTheRest();
    EXPECT_EQ(painter->measured, longList);
    EXPECT_EQ(rowRect(500).top(), 0);
}

TEST_F(MeasuredRowsTest, ANarrowerListMeasuresTheRowsInViewBeforeTheNextFrame)
{
    // Rows that wrap at the new width are measured as the view takes it, not on a later turn of
    // the event loop: a frame drawn first would show them at that width in their old heights.
    painter->wrapsBelow = 300;
    show(test::sampleRows(40));
    measureTheRest();
    ASSERT_GE(view().boxWidth(), painter->wrapsBelow);
    const int before = rowRect(0).height();
    list->resize(300, 500); // its layout hands the rows view the new size at once
    ASSERT_LT(view().boxWidth(), painter->wrapsBelow);
    EXPECT_EQ(rowRect(0).height(), before + 40);
    expectRowsInViewExact();
}

// A new height measures what the taller view shows, once: the list is not laid out a second
// time after it, as Qt's list view adjusting to its size would.
TEST_F(MeasuredRowsTest, ATallerWindowLaysTheListOutOnce)
{
    show(shortThenTall(longList));
    measureTheRest();
    auto *counting = new CountingDelegate(*view().itemDelegate(), &view());
    view().setItemDelegate(counting);
    test::drainEvents();
    counting->asked = 0;
    window.resize(window.width(), window.height() + 200);
    QTest::qWait(300);
    // The rows in view, a screen below and above (none): once each.
    const int once = 3 * view().viewport()->height() / (40 + gap) + 2;
    EXPECT_LE(counting->asked, once);
    expectRowsInViewExact();
}

// A frame can be drawn on the event loop's next turn before anything else runs: rows that came,
// went or changed with a state are measured and placed when it is shown.
TEST_F(MeasuredRowsTest, AStateShownIsLaidOutBeforeTheNextFrame)
{
    QList<SampleRow> rows = shortThenTall(60, 3);
    const std::vector<std::pair<const char *, std::function<void()>>> changes = {
        {"the first rows", [] {}},
        {"a row in view grows", [&] { rows[1].title += QStringLiteral("||"); }},
        {"a row in view goes", [&] { rows.removeAt(0); }},
        {"rows come in view",
         [&] {
             rows.insert(2, 3, {QStringLiteral("New|||"), {}});
         }},
    };
    for (const auto &[name, change] : changes) {
        change();
        list->setState(State::data({rows, false, false}));
        SCOPED_TRACE(name);
        expectRowsInViewExact();
    }
}

// Rows of one to four lines in no order, as deals with and without a note or a preview.
QList<SampleRow> mixedRows(int count)
{
    QList<SampleRow> rows;
    for (int i = 0; i < count; ++i)
        rows.append({QStringLiteral("Deal %1").arg(i) + QString(i * 7 % 4, QLatin1Char('|')),
                     QStringLiteral("Customer %1").arg(i)});
    return rows;
}

// Drags the scroll bar's handle down by `pixels`, a few pixels at a time, as a hand does.
void dragHandle(QScrollBar &bar, int pixels)
{
    const QPoint from = test::scrollBarPart(bar, QStyle::SC_ScrollBarSlider).center();
    QTest::mousePress(&bar, Qt::LeftButton, {}, from);
    for (int moved = 7; moved <= pixels; moved += 7)
        QTest::mouseMove(&bar, from + QPoint(0, moved));
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, from + QPoint(0, pixels));
}

// What the list shows after each scroll is what a whole repaint of the same place shows:
// whatever the input, no card stays from before, is cut short or is drawn twice, and every
// card is the record of the row laid out there. The rows open: the card under the pointer is
// drawn hovered, and a notch under a still pointer hands the hover on to the next card.
TEST_F(MeasuredRowsTest, WhatIsPaintedAfterEachScrollIsWhatTheListHolds)
{
    struct Input
    {
        const char *name;
        int times;
        std::function<void()> step;
    };
    list->setOnActivated([](const SampleRow &) {});
    int hoverHandedOn = 0;
    const auto notchUnderPointer = [&] {
        QWidget &viewport = *view().viewport();
        const QPoint at(viewport.width() / 2, 150);
        if (!viewport.underMouse()) {
            QTest::mouseMove(&viewport, at);
            ASSERT_TRUE(test::waitUntil([&] { return viewport.underMouse(); }));
        }
        const QModelIndex before = view().indexAt(at);
        test::wheelNotches(viewport, -1, at);
        hoverHandedOn += view().indexAt(at) != before ? 1 : 0;
    };
    const std::vector<Input> inputs = {
        {"a wheel notch", 12, [this] { test::wheelNotches(*view().viewport(), -1); }},
        {"three wheel notches", 4, [this] { test::wheelNotches(*view().viewport(), -3); }},
        {"a wheel notch under a still pointer", 12, notchUnderPointer},
        {"Down", 28, [this] { QTest::keyClick(&view(), Qt::Key_Down); }},
        {"Page Down", 6, [this] { QTest::keyClick(&view(), Qt::Key_PageDown); }},
        {"Up", 10, [this] { QTest::keyClick(&view(), Qt::Key_Up); }},
        {"the scroll bar's arrow", 10,
         [this] { bar().triggerAction(QAbstractSlider::SliderSingleStepAdd); }},
        {"the scroll bar's handle dragged", 3, [this] { dragHandle(bar(), 40); }},
        {"End", 1, [this] { QTest::keyClick(&view(), Qt::Key_End); }},
        {"a wheel notch back", 12, [this] { test::wheelNotches(*view().viewport(), 1); }},
    };
    const test::ReducedMotion still(true); // no entrance: each repaint draws the same
    for (const int width : {400, 900}) {
        window.resize(width, 600);
        // No turn of the event loop between the inputs: rows below are still estimates when
        // the scrolls reach them, as with a page that has just arrived.
        show(mixedRows(175));
        view().setFocus();
        for (const Input &input : inputs) {
            for (int i = 0; i < input.times; ++i) {
                input.step();
                SCOPED_TRACE(testing::Message() << width << " px, " << input.name << " #" << i + 1);
                ASSERT_TRUE(test::showsWhatAWholeRepaintShows(*view().viewport()));
            }
        }
        EXPECT_GT(bar().value(), 0);
    }
    EXPECT_GT(hoverHandedOn, 6);
}

// A wheel notch moves the rows already drawn and paints only the strip that comes into view,
// also while the rows it reaches are measured as it goes (no turn of the event loop between
// the notches); what the window holds after each is what a whole repaint shows.
TEST_F(MeasuredRowsTest, AWheelNotchPaintsOnlyTheStripThatComesIntoView)
{
    const test::ReducedMotion still(true); // no entrance
    for (const bool measuredFirst : {false, true}) {
        SCOPED_TRACE(measuredFirst ? "every row measured" : "rows measured as the notches go");
        show(mixedRows(175));
        if (measuredFirst)
            measureTheRest();
        QWidget &viewport = *view().viewport();
        test::drawNextFrame(viewport);
        test::PaintedRegion painted(viewport);
        for (int notch = 1; notch <= 8; ++notch) {
            const int before = bar().value();
            test::wheelNotches(viewport, -1);
            test::drawNextFrame(viewport);
            const int moved = bar().value() - before;
            ASSERT_GT(moved, 0);
            EXPECT_EQ(painted.region,
                      QRegion(0, viewport.height() - moved, viewport.width(), moved))
                << "notch " << notch;
            EXPECT_TRUE(test::storesWhatAWholeRepaintShows(viewport)) << "notch " << notch;
            painted.region = {};
        }
    }
}

// A wheel notch under a still pointer paints, beside the strip that comes into view, only what
// changes of the hover: on rows that open the state layer of the card the pointer leaves and of
// the one it reaches, their boxes where they lie after the notch; on rows that open nothing,
// where the hover shows nothing, no more than the strip.
TEST_F(MeasuredRowsTest, AWheelNotchUnderAStillPointerPaintsTheStripAndTheHoverThatChanged)
{
    const test::ReducedMotion still(true); // no entrance
    show(mixedRows(175));
    measureTheRest();
    QWidget &viewport = *view().viewport();
    // The pointer comes over the rows and rests on a card.
    const QPoint at(viewport.width() / 2, 150);
    QTest::mouseMove(&viewport, at + QPoint(0, 20));
    QTest::mouseMove(&viewport, at);
    ASSERT_TRUE(test::waitUntil([&] { return viewport.underMouse(); }));
    const auto boxOf = [&](int row) { return view().boxOf(rowRect(row)) & viewport.rect(); };
    for (const bool opens : {true, false}) {
        SCOPED_TRACE(opens ? "rows that open" : "rows that open nothing");
        list->setOnActivated(opens ? PagedListView<SampleRow>::OnActivated([](const SampleRow &) {})
                                   : PagedListView<SampleRow>::OnActivated());
        viewport.update();
        test::drawNextFrame(viewport);
        test::PaintedRegion painted(viewport);
        int handedOn = 0;
        for (int notch = 1; notch <= 8; ++notch) {
            const int before = bar().value();
            const int left = view().indexAt(at).row();
            test::wheelNotches(viewport, -1, at);
            test::drawNextFrame(viewport);
            const int moved = bar().value() - before;
            ASSERT_GT(moved, 0);
            const int reached = view().indexAt(at).row();
            QRegion expected(0, viewport.height() - moved, viewport.width(), moved);
            if (reached != left) {
                ++handedOn;
                if (opens)
                    expected += QRegion(boxOf(left)) + boxOf(reached);
            }
            EXPECT_EQ(painted.region, expected) << "notch " << notch;
            EXPECT_TRUE(test::storesWhatAWholeRepaintShows(viewport)) << "notch " << notch;
            painted.region = {};
        }
        EXPECT_GT(handedOn, 2);
    }
}

// A screen reader names the row the keyboard reached, as with Qt's own list view, not the
// list alone.
TEST_F(MeasuredRowsTest, TheRowTheKeyboardReachesIsAnnounced)
{
    show(mixedRows(175));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    view().setFocus();
    const test::AccessibilityEvents told;
    for (const Qt::Key key :
         {Qt::Key_Down, Qt::Key_Down, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Up, Qt::Key_Home}) {
        QTest::keyClick(&view(), key);
        const int row = view().currentIndex().row();
        const auto focus = told.ofType(QAccessible::Focus);
        ASSERT_FALSE(focus.empty()) << "key " << key;
        EXPECT_EQ(focus.back(),
                  (test::AccessibilityEvents::Event{&view(), QAccessible::Focus, row}))
            << "key " << key;
    }
}

// The row drawn hovered is the one under the pointer, also once the wheel moved the rows under a
// pointer that stayed; a click there opens that row.
TEST_F(MeasuredRowsTest, TheRowDrawnUnderAStillPointerIsTheOneItIsOver)
{
    const test::ReducedMotion still(true);
    show(mixedRows(175));
    QList<int> activated;
    QObject::connect(&view(), &PagedRowsView::rowActivated, &view(),
                     [&](int row) { activated.append(row); });
    list->setOnActivated([](const SampleRow &) {});
    const QPoint at(100, 150);
    QTest::mouseMove(view().viewport(), at);
    ASSERT_TRUE(test::waitUntil([&] { return view().viewport()->underMouse(); }));
    for (int notch = 0; notch < 6; ++notch) {
        test::wheelNotches(*view().viewport(), -1, at);
        painter->hovered.clear();
        view().viewport()->repaint();
        const int under = view().indexAt(at).row();
        ASSERT_GE(under, 0);
        EXPECT_EQ(painter->hovered, QStringList{list->items().at(under).title})
            << "notch " << notch;
    }
    const int under = view().indexAt(at).row();
    QTest::mouseClick(view().viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(activated, QList<int>{under});
}

} // namespace tavrik::test::measured_rows_test
