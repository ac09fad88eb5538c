/*
 * Renders a 200 by 8 progress bar on a transparent ground for several themes, values and reading
 * directions, and samples its pixels against the installed theme's colours. Positions are measured
 * from the end where reading starts, so one expectation serves both directions.
 */
#include "core/design/theme/theme_host.h"

#include "core/design/design_fixture.h"

#include <QProgressBar>

#include <gtest/gtest.h>

namespace tavrik::test::progress_bar_style_test {

struct BarCase
{
    const char *name;
    Brightness brightness;
    int value; // of 1000
    Qt::LayoutDirection direction;
};

class ProgressBarStyleTest : public ThemedTest, public testing::WithParamInterface<BarCase>
{
};

// A track in the highest surface container colour, the done part over it in the primary colour
// from where reading starts, both with round ends.
TEST_P(ProgressBarStyleTest, TheDonePartCoversTheTrackFromWhereReadingStarts)
{
    const BarCase &c = GetParam();
    ThemeHost::instance().install(AppTheme::of(c.brightness));
    QProgressBar bar;
    bar.setRange(0, 1000);
    // The middle row is sampled below, where a percentage text could cover the colours.
    bar.setTextVisible(false);
    bar.setLayoutDirection(c.direction);
    bar.setValue(c.value);
    bar.resize(200, 8);
    const QImage image = renderTransparent(bar);

    const ColorScheme &colors = ThemeHost::current().colors();
    // A value of 250 gives 200 * 250 / 1000 = 50 pixels done.
    const int doneWidth = 200 * c.value / 1000;
    for (int x = 0; x < 200; x += 4) {
        // Right to left, x 160 is 39 from the start and so done at a width of 50, while x 100 is
        // 99 from it and shows the track.
        const int fromStart = c.direction == Qt::LeftToRight ? x : 199 - x;
        // Away from the round ends, where the two colours blend.
        if (fromStart < 4 || std::abs(fromStart - doneWidth) < 4 || fromStart > 195)
            continue;
        const QColor expected =
            fromStart < doneWidth ? colors.primary : colors.surfaceContainerHighest;
        EXPECT_EQ(image.pixelColor(x, 4).rgb(), expected.rgb()) << "x " << x;
    }
    // These opposite corners lie outside the rounding, so the transparent ground must show through
    // even when the bar is empty or full.
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0) << "a round end";
    EXPECT_EQ(image.pixelColor(199, 7).alpha(), 0) << "a round end";
}

INSTANTIATE_TEST_SUITE_P(
    Bars, ProgressBarStyleTest,
    testing::Values(BarCase{"LightEmpty", Brightness::light, 0, Qt::LeftToRight},
                    BarCase{"LightHalf", Brightness::light, 500, Qt::LeftToRight},
                    BarCase{"DarkHalf", Brightness::dark, 500, Qt::LeftToRight},
                    BarCase{"DarkFull", Brightness::dark, 1000, Qt::LeftToRight},
                    BarCase{"LightQuarterRightToLeft", Brightness::light, 250, Qt::RightToLeft}),
    [](const testing::TestParamInfo<BarCase> &info) { return std::string(info.param.name); });

} // namespace tavrik::test::progress_bar_style_test
