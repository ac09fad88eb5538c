/*
 * Paints a vertical hairline for each pairing of tone and brightness and compares its middle pixel
 * with the colour the installed theme gives for that tone.
 */
#include "core/design/controls/hairline.h"

#include "core/design/design_fixture.h"

#include <gtest/gtest.h>

namespace tavrik::test::hairline_test {

struct ToneCase
{
    Hairline::Tone tone;
    Brightness brightness;
    // Reads the expected colour from the theme itself, so a changed palette needs no change here.
    QColor (*colour)(const AppTheme &);
};

class HairlineTest : public ThemedTest
{
};

// A hairline is 1 px across, in its tone's colour of the theme installed when it is painted.
TEST_F(HairlineTest, EachToneTakesItsColourOfTheTheme)
{
    const ToneCase cases[] = {
        {Hairline::Tone::divider, Brightness::light,
         [](const AppTheme &t) { return t.components().divider; }},
        {Hairline::Tone::divider, Brightness::dark,
         [](const AppTheme &t) { return t.components().divider; }},
        {Hairline::Tone::outline, Brightness::light,
         [](const AppTheme &t) { return t.colors().outlineVariant; }},
        {Hairline::Tone::outline, Brightness::dark,
         [](const AppTheme &t) { return t.colors().outlineVariant; }},
    };
    for (const ToneCase &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.tone) << " " << int(c.brightness));
        Hairline line(Qt::Vertical, c.tone);
        line.resize(10, 40);
        EXPECT_EQ(line.width(), 1);
        // Installed after the line is built: in the second case a line that kept its construction
        // colour would still paint the light divider under the dark theme.
        ThemeHost::instance().install(AppTheme::of(c.brightness));
        EXPECT_EQ(renderTransparent(line).pixelColor(0, 20).rgba(),
                  c.colour(ThemeHost::current()).rgba());
    }
}

} // namespace tavrik::test::hairline_test
