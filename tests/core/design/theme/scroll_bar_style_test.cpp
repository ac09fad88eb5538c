/*
 * Shows a window with a scrolled page and checks the scroll bars' geometry, mouse handling and
 * painted pixels against numbers worked out from the page's size. With bars 10 px thick the
 * viewport is 290 x 190, so content of 600 x 1000 scrolls over 0 to 310 across and 0 to 810 down.
 * The expected values in the tables follow from these sizes: changing one in the fixture means
 * working them out again. The frame test builds windows of its own.
 */
#include "core/design/design_fixture.h"

#include "support/painted_pixels.h"

#include <QApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace tavrik::test::scroll_bar_style_test {

// A page 300 x 200 px over content larger both ways, in a window that shows it.
class ScrollBarStyleTest : public ThemedTest
{
protected:
    void SetUp() override
    {
        ThemedTest::SetUp();
        window.resize(400, 300);
        area = new QScrollArea(&window);
        area->setGeometry(0, 0, 300, 200);
        auto *content = new QWidget;
        content->setMinimumSize(600, 1000);
        area->setWidget(content);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::processEvents();
    }

    // The pointer leaves for a place no later window is shown at, where it would hover over them.
    void TearDown() override
    {
        QTest::mouseMove(&window, QPoint(-10000, -10000));
        ThemedTest::TearDown();
    }

    QScrollBar *bar(Qt::Orientation orientation) const
    {
        return orientation == Qt::Vertical ? area->verticalScrollBar()
                                           : area->horizontalScrollBar();
    }

    QWidget window;
    QScrollArea *area = nullptr;
};

TEST_F(ScrollBarStyleTest, BarsAreTenPixelsAcrossBesideAFramelessPage)
{
    EXPECT_EQ(area->verticalScrollBar()->width(), 10);
    EXPECT_EQ(area->horizontalScrollBar()->height(), 10);
    EXPECT_EQ(area->viewport()->geometry(), QRect(0, 0, 290, 190));
}

struct SliderCase
{
    Qt::Orientation orientation;
    int value;
    QRect slider;
};

// The slider runs the bar's whole length (no arrow buttons), sized by the page it shows and never
// shorter than its minimum.
TEST_F(ScrollBarStyleTest, TheSliderRunsOverTheWholeGroove)
{
    // Down, the slider is 190 * 190 / 1000 = 36 px long and has 154 px to travel, so value 100
    // puts it at 100 * 154 / 810 = 19. Across, it is 290 * 290 / 600 = 140 px with 150 px to
    // travel, and value 150 gives 72.6, rounded to 73.
    const SliderCase cases[] = {
        {Qt::Vertical, 0, {0, 0, 10, 36}},       {Qt::Vertical, 100, {0, 19, 10, 36}},
        {Qt::Vertical, 810, {0, 154, 10, 36}},   {Qt::Horizontal, 0, {0, 0, 140, 10}},
        {Qt::Horizontal, 150, {73, 0, 140, 10}}, {Qt::Horizontal, 310, {150, 0, 140, 10}},
    };
    for (const SliderCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.orientation << " at " << c.value);
        QScrollBar *scrollBar = bar(c.orientation);
        scrollBar->setValue(c.value);
        EXPECT_EQ(scrollBarPart(*scrollBar, QStyle::SC_ScrollBarSlider), c.slider);
    }
    QScrollBar *vertical = bar(Qt::Vertical);
    // Only the range grows, the page step stays 190: a proportional slider would be under 1 px, so
    // the minimum of 36 applies. Half the range puts it at half its travel, 77.
    vertical->setRange(0, 100000);
    vertical->setValue(50000);
    EXPECT_EQ(scrollBarPart(*vertical, QStyle::SC_ScrollBarSlider), QRect(0, 77, 10, 36))
        << "the shortest slider";
}

struct DragCase
{
    Qt::Orientation orientation;
    QPoint from, to;
    int value;
};

// Dragging moves the content as far as the slider moves over the groove; a click beside the
// slider pages.
TEST_F(ScrollBarStyleTest, DraggingAndPagingFollowTheSlider)
{
    // Dragging over 77 of the 154 px of travel gives half of 810, and 50 of 150 px a third of 310.
    // The last row clicks at 180, past the slider's end at 35, and moves one page of 190.
    const DragCase cases[] = {
        {Qt::Vertical, {5, 18}, {5, 95}, 405},
        {Qt::Horizontal, {70, 5}, {120, 5}, 103},
        {Qt::Vertical, {5, 180}, {5, 180}, 190},
    };
    for (const DragCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.orientation << " to " << c.value);
        QScrollBar *scrollBar = bar(c.orientation);
        // The rows share the bars, and their start points assume a slider at the beginning of the
        // groove.
        scrollBar->setValue(0);
        QTest::mousePress(scrollBar, Qt::LeftButton, {}, c.from);
        QTest::mouseMove(scrollBar, c.to);
        QTest::mouseRelease(scrollBar, Qt::LeftButton, {}, c.to);
        EXPECT_EQ(scrollBar->value(), c.value);
    }
}

struct HandleCase
{
    Brightness brightness;
    bool hovered;
};

// Only the handle is drawn, 2 px inside the slider's room, in the outline colours of the theme.
TEST_F(ScrollBarStyleTest, OnlyTheHandleIsDrawnAndItDarkensUnderThePointer)
{
    const HandleCase cases[] = {
        {Brightness::light, false},
        {Brightness::light, true},
        {Brightness::dark, false},
        {Brightness::dark, true},
    };
    for (const HandleCase &c : cases) {
        SCOPED_TRACE(testing::Message() << (c.brightness == Brightness::dark ? "dark" : "light")
                                        << (c.hovered ? " hovered" : ""));
        ThemeHost::instance().install(AppTheme::of(c.brightness));
        const ColorScheme &colors = ThemeHost::current().colors();
        QScrollBar *vertical = bar(Qt::Vertical);
        vertical->setValue(100);
        const QRect slider = scrollBarPart(*vertical, QStyle::SC_ScrollBarSlider);
        // Without hover the pointer still rests on the bar, but on its groove below the slider:
        // the handle must darken for a pointer on itself, not for one anywhere on the bar.
        QTest::mouseMove(vertical, c.hovered ? slider.center() : QPoint(5, 150));
        QApplication::processEvents();

        const QImage image = window.grab().toImage();
        const QPoint origin = vertical->mapTo(&window, QPoint(0, 0));
        const QColor handle = c.hovered ? colors.outline : colors.outlineVariant;
        EXPECT_EQ(image.pixelColor(origin + slider.center()).rgb(), handle.rgb());
        // From here on the name means the background colour and hides the fixture's window, hence
        // the explicit this.
        const QRgb window = this->window.palette().color(QPalette::Window).rgb();
        // At value 100 the slider covers 19 to 54, so this point is at x 1, within the 2 px
        // margin, and well away from the handle's ends.
        EXPECT_EQ(image.pixelColor(origin + slider.topLeft() + QPoint(1, 10)).rgb(), window)
            << "the handle's margin";
        EXPECT_EQ(image.pixelColor(origin + QPoint(5, 150)).rgb(), window) << "the groove";
    }
}

struct FrameCase
{
    const char *name;
    QAbstractScrollArea *(*make)();
    bool framed;
};

// Pages and lists have no frame; a text field keeps the one its look gives it.
TEST_F(ScrollBarStyleTest, ScrollAreasHaveNoFrameButTextFieldsKeepTheirs)
{
    // The lambdas spell out the base class as their return type, or they would not convert to the
    // function pointer in the table.
    const FrameCase cases[] = {
        {"page", []() -> QAbstractScrollArea * { return new QScrollArea; }, false},
        {"list", []() -> QAbstractScrollArea * { return new QListWidget; }, false},
        {"field", []() -> QAbstractScrollArea * { return new QPlainTextEdit; }, true},
    };
    for (const FrameCase &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget host;
        QAbstractScrollArea *view = c.make();
        // The host owns the view from here and deletes it at the end of the round; parented before
        // the host is shown, the view appears with it.
        view->setParent(&host);
        view->resize(200, 100);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        EXPECT_EQ(view->frameWidth() > 0, c.framed);
        EXPECT_EQ(view->viewport()->pos() != QPoint(0, 0), c.framed);
    }
}

} // namespace tavrik::test::scroll_bar_style_test
