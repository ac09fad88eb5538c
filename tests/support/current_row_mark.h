#pragma once

#include "core/design/lists/paged_rows_view.h"
#include "support/painted_pixels.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace tavrik::test {

// Whether the row that Down makes current is painted marked: what the window shows of it while
// it is current differs from what it shows once Up has moved the current row away again. The
// rows must hold the keyboard focus in an active window.
inline ::testing::AssertionResult downMarksTheRowItReaches(PagedRowsView &rows)
{
    const QModelIndex start = rows.currentIndex();
    QTest::keyClick(&rows, Qt::Key_Down);
    const QModelIndex reached = rows.currentIndex();
    if (!reached.isValid() || reached == start)
        return ::testing::AssertionFailure() << "Down reached no other row";
    const QRect box = rows.visualRect(reached);
    const QImage current = shownPixels(*rows.viewport()).copy(box);
    QTest::keyClick(&rows, Qt::Key_Up);
    if (rows.currentIndex() == reached)
        return ::testing::AssertionFailure() << "Up left row " << reached.row() << " current";
    const QImage left = shownPixels(*rows.viewport()).copy(box);
    if (current == left)
        return ::testing::AssertionFailure()
               << "row " << reached.row() << " is painted alike, current or not";
    return ::testing::AssertionSuccess();
}

} // namespace tavrik::test
