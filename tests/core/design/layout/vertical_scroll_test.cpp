#include "core/design/layout/vertical_scroll.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace tavrik {
namespace {

// A page made anew grows back to the place the user had over as many turns as its layout takes:
// on a busy computer that is well past a few hundred milliseconds, and the place must still be
// kept. Anything else that moves the bar meanwhile ends the hold.
TEST(HoldScrollValue, KeepsThePlaceHoweverLongTheLayoutTakesUntilTheBarIsMovedElsewhere)
{
    QScrollBar bar(Qt::Vertical);
    bar.setRange(0, 100);
    holdScrollValue(&bar, 826);
    EXPECT_EQ(bar.value(), 100) << "as far as the content goes so far";
    EXPECT_EQ(scrollPlace(&bar), 826) << "a page made anew again meanwhile keeps the place";

    QTest::qWait(400); // a slow layout: the place comes long after the page was made
    bar.setRange(0, 500);
    EXPECT_EQ(bar.value(), 500);
    bar.setRange(0, 1400);
    EXPECT_EQ(bar.value(), 826);
    bar.setRange(0, 2000);
    EXPECT_EQ(bar.value(), 826) << "reached: later growth is the content's own";
    bar.setValue(300);
    EXPECT_EQ(scrollPlace(&bar), 300);

    QScrollBar moved(Qt::Vertical);
    moved.setRange(0, 100);
    holdScrollValue(&moved, 826);
    moved.setValue(40); // the focus brings a control into view, the user scrolls
    moved.setRange(0, 1400);
    EXPECT_EQ(moved.value(), 40);
}

} // namespace
} // namespace tavrik
