#include "core/design/overlays/icon_menu.h"
#include "core/design/theme/color_math.h"
#include "core/design/theme/theme_host.h"

#include "core/design/design_fixture.h"

#include <QMenu>
#include <QPainter>

#include <gtest/gtest.h>

namespace tavrik::test::menu_style_test {

struct MenuCase
{
    const char *name;
    Brightness built;     // the theme the menu is made in
    Brightness installed; // the theme it is then shown in
};

class MenuStyleTest : public ThemedTest, public testing::WithParamInterface<MenuCase>
{
protected:
    void SetUp() override
    {
        ThemedTest::SetUp();
        ThemeHost::instance().install(AppTheme::of(GetParam().built));
    }

    // The menu laid out and painted in the installed theme.
    QImage shown(QMenu &menu)
    {
        ThemeHost::instance().install(AppTheme::of(GetParam().installed));
        menu.adjustSize();
        return menu.grab().toImage();
    }
};

// The number of pixels of exactly `colour` in `area`.
int pixelsOf(const QImage &image, const QRect &area, const QColor &colour)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixelColor(x, y).rgb() == colour.rgb();
    }
    return count;
}

// The colour of a row under the pointer or the keyboard: an 8 % overlay of the text colour.
QColor chosenRowColour(const AppTheme &theme)
{
    QImage image(1, 1, QImage::Format_ARGB32);
    image.fill(theme.colors().surfaceContainer);
    QPainter(&image).fillRect(image.rect(), color::withOpacity(theme.colors().onSurface, 0.08));
    return image.pixelColor(0, 0);
}

// The leftmost column in `area` holding a pixel of exactly `colour`.
int firstColumnOf(const QImage &image, const QRect &area, const QColor &colour)
{
    for (int x = area.left(); x <= area.right(); ++x) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            if (image.pixelColor(x, y).rgb() == colour.rgb())
                return x;
        }
    }
    return -1;
}

// A panel in the surface container colour with 8 px above the first row and below the last;
// rows of text 8 px above and below it and 16 px before it, the chosen row under an 8 % overlay
// of the text colour, a row that cannot be chosen in the text colour too, a separator a 1 px
// divider line with 8 px above and below.
TEST_P(MenuStyleTest, RowsStandOnThePanelWithTheirPaddingAndSelection)
{
    QMenu menu;
    QAction *open = menu.addAction(QStringLiteral("Open"));
    QAction *refresh = menu.addAction(QStringLiteral("Refresh"));
    QAction *separator = menu.addSeparator();
    QAction *locked = menu.addAction(QStringLiteral("Locked"));
    locked->setEnabled(false);
    menu.setActiveAction(refresh);
    const QImage image = shown(menu);

    const AppTheme &theme = ThemeHost::current();
    const QColor panel = theme.colors().surfaceContainer;
    const QColor text = theme.components().defaultText;
    const int rowHeight = menu.fontMetrics().height() + 16;
    EXPECT_EQ(menu.actionGeometry(open), QRect(0, 8, menu.width(), rowHeight));
    EXPECT_EQ(menu.actionGeometry(separator).height(), 17);
    EXPECT_EQ(menu.height(), 8 + 3 * rowHeight + 17 + 8);

    EXPECT_EQ(image.pixelColor(0, 0).rgb(), panel.rgb());
    EXPECT_EQ(image.pixelColor(menu.width() - 1, menu.height() - 1).rgb(), panel.rgb());
    const QRect chosen = menu.actionGeometry(refresh);
    EXPECT_EQ(image.pixelColor(chosen.topLeft()).rgb(), chosenRowColour(theme).rgb());
    EXPECT_EQ(image.pixelColor(chosen.bottomRight()).rgb(), chosenRowColour(theme).rgb());
    const QRect line = menu.actionGeometry(separator);
    EXPECT_EQ(image.pixelColor(line.left(), line.top() + 7).rgb(), panel.rgb());
    EXPECT_EQ(image.pixelColor(line.left(), line.top() + 8).rgb(),
              theme.components().divider.rgb());
    EXPECT_EQ(image.pixelColor(line.right(), line.top() + 8).rgb(),
              theme.components().divider.rgb());
    EXPECT_EQ(image.pixelColor(line.left(), line.top() + 9).rgb(), panel.rgb());

    for (QAction *row : {open, locked}) {
        const QRect area = menu.actionGeometry(row);
        SCOPED_TRACE(row->text().toStdString());
        EXPECT_GT(pixelsOf(image, area, text), 0);
        // Inked from 16 px in, give or take the first letter's side bearing.
        const int first = firstColumnOf(image, area, text);
        EXPECT_GE(first, 16);
        EXPECT_LE(first, 18);
        // Nothing drawn in the padding above and below the text.
        EXPECT_EQ(pixelsOf(image, area.adjusted(0, 0, 0, -(rowHeight - 8)), panel),
                  area.width() * 8);
    }
}

// A menu that paints its rows itself gets rows 48 high, with its icon and text as it paints them
// and only the chosen row's background from the style.
TEST_P(MenuStyleTest, AMenuThatPaintsItsRowsGetsTallRows)
{
    IconMenu menu;
    QAction *rename = menu.addRow(0xE3C9, QStringLiteral("Rename"));
    QAction *remove = menu.addRow(0xE872, QStringLiteral("Delete forever"), true);
    menu.setActiveAction(rename);
    const QImage image = shown(menu);

    const AppTheme &theme = ThemeHost::current();
    const QColor panel = theme.colors().surfaceContainer;
    EXPECT_EQ(menu.actionGeometry(rename), QRect(0, 8, menu.width(), 48));
    EXPECT_EQ(menu.actionGeometry(remove), QRect(0, 56, menu.width(), 48));
    EXPECT_EQ(menu.height(), 8 + 2 * 48 + 8);
    // Room for the icon, its gap, the text and 16 px after it.
    const int text = menu.fontMetrics().horizontalAdvance(QStringLiteral("Delete forever"));
    EXPECT_GE(menu.width(), 16 + 20 + 12 + text + 16);

    EXPECT_EQ(image.pixelColor(menu.actionGeometry(rename).topLeft()).rgb(),
              chosenRowColour(theme).rgb());
    EXPECT_EQ(image.pixelColor(menu.actionGeometry(remove).topLeft()).rgb(), panel.rgb());
}

INSTANTIATE_TEST_SUITE_P(
    Themes, MenuStyleTest,
    testing::Values(MenuCase{"Light", Brightness::light, Brightness::light},
                    MenuCase{"Dark", Brightness::dark, Brightness::dark},
                    MenuCase{"LightThenDark", Brightness::light, Brightness::dark},
                    MenuCase{"DarkThenLight", Brightness::dark, Brightness::light}),
    [](const testing::TestParamInfo<MenuCase> &info) { return std::string(info.param.name); });

} // namespace tavrik::test::menu_style_test
