#include "core/design/motion/swipe_drag.h"

#include "core/design/reduced_motion.h"
#include "support/wait_for.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace tavrik {
namespace {

struct DragCase
{
    const char *name;
    Qt::LayoutDirection direction;
    QPointF to;    // from (100, 50) on a card 300 wide: the threshold is 120 px
    bool dragging; // the drag took the gesture
    bool swiped;   // released there
};

void PrintTo(const DragCase &c, std::ostream *out)
{
    *out << c.name;
}

class SwipeDragCases : public ::testing::TestWithParam<DragCase>
{
protected:
    test::ReducedMotion still{true};
};

TEST_P(SwipeDragCases, TakesTheGestureAndSwipesPastTheThreshold)
{
    const DragCase &c = GetParam();
    SwipeDrag drag;
    QSignalSpy swiped(&drag, &SwipeDrag::swiped);
    drag.setLayoutDirection(c.direction);
    drag.press({100, 50}, 300);
    // Through a point just past the drag distance first, as a real pointer moves.
    const QPointF step = QPointF(100, 50) + (c.to - QPointF(100, 50)) * 0.2;
    drag.move(step);
    EXPECT_EQ(drag.move(c.to), c.dragging);
    EXPECT_EQ(drag.release(), c.swiped);
    EXPECT_EQ(swiped.count(), c.swiped ? 1 : 0);
    // It always springs back (at once under reduced motion).
    EXPECT_EQ(drag.distance(), 0.0);
    EXPECT_FALSE(drag.isActive());
}

const DragCase dragCases[] = {
    {"PastTheThreshold", Qt::LeftToRight, {230, 52}, true, true},
    {"ExactlyTheThreshold", Qt::LeftToRight, {220, 50}, true, true},
    {"Short", Qt::LeftToRight, {180, 50}, true, false},
    {"TowardsTheStartEdge", Qt::LeftToRight, {-100, 50}, false, false},
    {"Vertical", Qt::LeftToRight, {110, 250}, false, false},
    {"RightToLeft", Qt::RightToLeft, {-40, 50}, true, true},
    {"RightToLeftTheOtherWay", Qt::RightToLeft, {250, 50}, false, false},
};

INSTANTIATE_TEST_SUITE_P(Table, SwipeDragCases, ::testing::ValuesIn(dragCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(SwipeDrag, ProgressFollowsTheDistanceAndTheCardSpringsBackOverTime)
{
    test::ReducedMotion animated{false};
    SwipeDrag drag;
    drag.press({0, 0}, 300);
    drag.move({20, 0});
    drag.move({60, 0});
    EXPECT_DOUBLE_EQ(drag.distance(), 60.0);
    EXPECT_DOUBLE_EQ(drag.translation(), 60.0);
    EXPECT_DOUBLE_EQ(drag.progress(), 0.5);
    drag.move({400, 0}); // never past the card's width, the progress at most 1
    EXPECT_DOUBLE_EQ(drag.distance(), 300.0);
    EXPECT_DOUBLE_EQ(drag.progress(), 1.0);
    EXPECT_TRUE(drag.release());
    EXPECT_TRUE(drag.isSettling());
    EXPECT_TRUE(test::waitUntil([&] { return drag.distance() == 0.0 && !drag.isActive(); }));
}

TEST(SwipeDrag, AVerticalStartLeavesTheGestureToTheView)
{
    SwipeDrag drag;
    drag.press({0, 0}, 300);
    EXPECT_FALSE(drag.move({2, 30}));
    EXPECT_FALSE(drag.isTracking());
    EXPECT_FALSE(drag.move({200, 30})); // too late: it is a scroll
    EXPECT_FALSE(drag.release());
}

} // namespace
} // namespace tavrik
