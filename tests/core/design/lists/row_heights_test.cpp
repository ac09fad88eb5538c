#include "core/design/lists/row_heights.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace tavrik {
namespace {

// Where each row starts, as the sums over ranges keep it, against the heights added up one by
// one, after each kind of change a list's rows go through.
TEST(RowHeights, EachRowStartsWhereTheHeightsAboveItEnd)
{
    RowHeights heights(50);
    const auto measureEvery = [&](int step, int height) {
        for (int row = 0; row < heights.count(); row += step)
            heights.setMeasured(row, height + row % 7);
    };
    const std::vector<std::pair<const char *, std::function<void()>>> steps = {
        {"new rows, some measured", [&] { heights.reset(37), measureEvery(3, 40); }},
        {"a page at the end", [&] { heights.replace(37, 0, 20), measureEvery(5, 90); }},
        {"the last rows gone", [&] { heights.replace(50, 7, 0); }},
        {"rows changed in place", [&] { heights.replace(9, 4, 4), heights.setMeasured(10, 7); }},
        {"rows come in the middle", [&] { heights.replace(20, 0, 6), heights.setMeasured(21, 3); }},
        {"rows go in the middle", [&] { heights.replace(2, 9, 1); }},
        {"all to be measured again", [&] { heights.forget(), heights.setMeasured(4, 200); }},
    };
    for (const auto &[name, step] : steps) {
        step();
        int top = 0;
        for (int row = 0; row <= heights.count(); ++row) {
            ASSERT_EQ(heights.top(row), top) << name << ", row " << row;
            top += heights.heightOf(row);
        }
    }
}

} // namespace
} // namespace tavrik
