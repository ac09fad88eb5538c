// The pressable parts of painted rows: a press and release on one part presses it, and never
// reaches the row; the keyboard moves among the enabled parts and leaves after the last.
#include "core/design/lists/row_parts.h"

#include <QKeyEvent>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace tavrik;

namespace {

// The rectangles leave a gap: the first ends at x = 49 and the second begins at 60, so a point
// such as (55, 10) hits neither part.
const QList<RowPart> twoButtons{{1, QRect(0, 0, 50, 20), "Reject", true},
                                {2, QRect(60, 0, 50, 20), "Approve", true}};

// Reads the recorded signals back as (row, part id) pairs in the order they came; an empty list
// means nothing was pressed.
QList<std::pair<int, int>> activations(QSignalSpy &spy)
{
    QList<std::pair<int, int>> pressed;
    for (const QList<QVariant> &call : spy)
        pressed.append({call.at(0).toInt(), call.at(1).toInt()});
    return pressed;
}

} // namespace

TEST(RowPartsInput, AClickPressesThePartItBeganAndEndedOn)
{
    struct Case
    {
        const char *name;
        QPoint press;
        QPoint release;
        int releaseRow;
        // The one answer expected from both press() and release(): it follows where the press
        // began, so a release on another part or row is still taken though it activates nothing.
        bool taken;
        QList<std::pair<int, int>> pressed;
    };
    const Case cases[] = {
        {"SamePart", {10, 10}, {20, 5}, 3, true, {{3, 1}}},
        {"OtherPart", {10, 10}, {70, 5}, 3, true, {}},
        {"OtherRow", {10, 10}, {10, 10}, 4, true, {}},
        {"OutsideParts", {55, 10}, {55, 10}, 3, false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new input for each case, so no press remembered from one case can pair with a release
        // in the next.
        RowPartsInput input;
        QSignalSpy spy(&input, &RowPartsInput::activated);
        EXPECT_EQ(input.press(3, twoButtons, c.press), c.taken);
        EXPECT_EQ(input.release(c.releaseRow, twoButtons, c.release), c.taken);
        EXPECT_EQ(activations(spy), c.pressed);
    }
}

TEST(RowPartsInput, ADisabledPartTakesThePressAndDoesNothing)
{
    RowPartsInput input;
    QSignalSpy spy(&input, &RowPartsInput::activated);
    QList<RowPart> parts = twoButtons;
    parts[1].enabled = false;
    EXPECT_TRUE(input.press(0, parts, {70, 5})) << "the row under it must not react";
    EXPECT_TRUE(input.release(0, parts, {70, 5}));
    EXPECT_EQ(spy.count(), 0);
    input.hover(0, parts, {70, 5});
    EXPECT_FALSE(input.look(0, 2).hovered);
}

TEST(RowPartsInput, TheKeyboardMovesAmongTheEnabledPartsAndPresses)
{
    RowPartsInput input;
    QSignalSpy spy(&input, &RowPartsInput::activated);
    QList<RowPart> parts = twoButtons;
    parts.append({3, QRect(120, 0, 50, 20), "Later", false});
    QList<ReachablePart> reachable;
    for (const RowPart &part : parts)
        reachable.append({5, part});

    // With nothing focused yet, moving forward enters at the first enabled part.
    EXPECT_TRUE(input.moveFocus(reachable, true));
    EXPECT_EQ(input.focusedName(), "Reject");
    EXPECT_TRUE(input.moveFocus(reachable, true));
    EXPECT_TRUE(input.look(5, 2).focused);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    EXPECT_TRUE(input.key(&enter, parts));
    EXPECT_EQ(activations(spy), (QList<std::pair<int, int>>{{5, 2}}));
    EXPECT_FALSE(input.moveFocus(reachable, true)) << "the disabled part is skipped: Tab leaves";
    EXPECT_FALSE(input.focused().has_value());
    // Without a focused part, moving back starts from the list's end, passes over the disabled
    // part 3 and lands on part 2.
    EXPECT_TRUE(input.moveFocus(reachable, false)) << "Shift+Tab comes back on the last one";
    EXPECT_EQ(input.focusedName(), "Approve");
    // A key that presses nothing is answered with false even while a part has the focus, so the
    // caller can still use it.
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    EXPECT_FALSE(input.key(&letter, parts));
}
