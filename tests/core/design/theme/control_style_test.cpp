#include "core/design/theme/color_math.h"

#include "core/design/design_fixture.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

namespace tavrik::test::control_style_test {

// Where `image` differs from `background` inside `area`.
QRect inkBounds(const QImage &image, const QRect &area, QRgb background)
{
    QRect bounds;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixel(x, y) != background)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// The pixel inside `area` farthest from `background`: the text's own colour where a stroke
// covers a pixel whole.
QRgb inkColour(const QImage &image, const QRect &area, QRgb background)
{
    int farthest = -1;
    QRgb ink = background;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            const int distance = std::abs(qRed(p) - qRed(background)) +
                                 std::abs(qGreen(p) - qGreen(background)) +
                                 std::abs(qBlue(p) - qBlue(background));
            if (distance > farthest) {
                farthest = distance;
                ink = p;
            }
        }
    }
    return ink;
}

const char *nameOf(Brightness brightness)
{
    return brightness == Brightness::dark ? "dark" : "light";
}

class ControlStyleTest : public ThemedTest
{
protected:
    // The pointer leaves for a place no later window is shown at, where it would hover over them.
    void TearDown() override
    {
        QTest::mouseMove(&window, QPoint(-10000, -10000));
        ThemedTest::TearDown();
    }

    // Shows the window with `control` in it (each case adds its own to the same window).
    void show(QWidget *control = nullptr)
    {
        if (control)
            control->show();
        window.resize(500, 300);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::processEvents();
    }

    QRgb windowColour() const { return window.palette().color(QPalette::Window).rgb(); }

    QWidget window;
};

enum class TabState { chosen, hovered, idle };

struct TabCase
{
    Brightness brightness;
    TabState state;
};

// A tab is its label with room around it and, when chosen, a 3 px bar in the primary colour at
// its foot; the others' labels are muted, and the one under the pointer is tinted.
TEST_F(ControlStyleTest, TabsAreLabelsOverABarForTheChosenOne)
{
    const TabCase cases[] = {
        {Brightness::light, TabState::chosen}, {Brightness::light, TabState::hovered},
        {Brightness::light, TabState::idle},   {Brightness::dark, TabState::chosen},
        {Brightness::dark, TabState::hovered}, {Brightness::dark, TabState::idle},
    };
    // A tab bar shown all along keeps the tabs' font through the switches of theme.
    auto *shownAllAlong = new QTabBar(&window);
    shownAllAlong->addTab(QStringLiteral("Orders"));
    shownAllAlong->move(10, 100);
    show(shownAllAlong);
    for (const TabCase &c : cases) {
        SCOPED_TRACE(testing::Message() << nameOf(c.brightness) << " " << int(c.state));
        ThemeHost::instance().install(AppTheme::of(c.brightness));
        EXPECT_EQ(shownAllAlong->font(), ThemeHost::current().font(TextRole::titleSmall));
        const ColorScheme &colors = ThemeHost::current().colors();
        auto *tabs = new QTabBar(&window);
        tabs->setDrawBase(false);
        tabs->setExpanding(false);
        for (int i = 0; i < 3; ++i)
            tabs->addTab(QStringLiteral("Orders"));
        tabs->move(10, 10);
        show(tabs);
        tabs->resize(tabs->sizeHint());
        const int index = int(c.state);
        QTest::mouseMove(&window, c.state == TabState::hovered
                                      ? tabs->mapTo(&window, tabs->tabRect(index).center())
                                      : QPoint(490, 290));
        QApplication::processEvents();

        const QRect tab = tabs->tabRect(index).translated(tabs->pos());
        EXPECT_EQ(tab.height(), 41);
        EXPECT_EQ(tabs->tabRect(0).width(), 79);
        const QImage image = window.grab().toImage();
        const QRgb fill = c.state == TabState::hovered
                              ? color::over(colors.surface, colors.onSurface, 0.08).rgb()
                              : windowColour();
        EXPECT_EQ(image.pixel(tab.topLeft() + QPoint(2, 2)), fill);
        const QRect label = inkBounds(image, tab.adjusted(0, 0, 0, -4), fill);
        EXPECT_EQ(label.topLeft() - tab.topLeft(), QPoint(16, 15));
        const QColor ink = c.state == TabState::chosen ? colors.primary : colors.onSurfaceVariant;
        EXPECT_EQ(inkColour(image, label, fill), ink.rgb());
        const QRgb foot = c.state == TabState::chosen ? colors.primary.rgb() : fill;
        EXPECT_EQ(image.pixel(tab.left(), tab.bottom() - 2), foot);
        EXPECT_EQ(image.pixel(tab.left(), tab.bottom() - 3), fill);
        delete tabs;
    }
}

struct RadioCase
{
    Brightness brightness;
    bool checked;
};

// A radio button is a 2 px ring 20 px across, 12 px before its label, in the muted text colour;
// the chosen one's ring in the primary colour around a dot of it.
TEST_F(ControlStyleTest, RadioButtonsAreRingsWithADotWhenChosen)
{
    const RadioCase cases[] = {
        {Brightness::light, false},
        {Brightness::light, true},
        {Brightness::dark, false},
        {Brightness::dark, true},
    };
    for (const RadioCase &c : cases) {
        SCOPED_TRACE(testing::Message() << nameOf(c.brightness) << (c.checked ? " chosen" : ""));
        ThemeHost::instance().install(AppTheme::of(c.brightness));
        const ColorScheme &colors = ThemeHost::current().colors();
        auto *radio = new QRadioButton(QStringLiteral("Choice"), &window);
        radio->setChecked(c.checked);
        radio->move(10, 10);
        show(radio);
        radio->resize(radio->sizeHint());
        EXPECT_EQ(radio->height(), 20);

        const QImage image = window.grab().toImage();
        const QPoint at = radio->pos();
        const QRgb ring = (c.checked ? colors.primary : colors.onSurfaceVariant).rgb();
        EXPECT_EQ(image.pixel(at + QPoint(1, 10)), ring);
        EXPECT_EQ(image.pixel(at + QPoint(3, 10)), windowColour()) << "inside the ring";
        EXPECT_EQ(image.pixel(at + QPoint(10, 10)),
                  c.checked ? colors.primary.rgb() : windowColour())
            << "the dot";
        const QRect label =
            inkBounds(image, QRect(at + QPoint(21, 0), QSize(60, 20)), windowColour());
        EXPECT_EQ(label.left() - at.x(), 32);
        delete radio;
    }
}

// A tool tip is the small body text in the inverse colours, with 17 px of room at its sides and
// 13 px above and below it.
TEST_F(ControlStyleTest, ToolTipsStandInTheInverseColours)
{
    for (const Brightness brightness : {Brightness::light, Brightness::dark}) {
        SCOPED_TRACE(nameOf(brightness));
        ThemeHost::instance().install(AppTheme::of(brightness));
        const ColorScheme &colors = ThemeHost::current().colors();
        show();
        QToolTip::showText(window.mapToGlobal(QPoint(100, 100)), QStringLiteral("Tip text here"),
                           &window);
        QApplication::processEvents();
        QLabel *tip = nullptr;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget->inherits("QTipLabel") && widget->isVisible())
                tip = static_cast<QLabel *>(widget);
        }
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(tip->font().pixelSize(),
                  ThemeHost::current().font(TextRole::bodySmall).pixelSize());
        EXPECT_EQ(tip->size(), QSize(108, 41));

        const QImage image = tip->grab().toImage();
        const QRgb fill = colors.inverseSurface.rgb();
        EXPECT_EQ(image.pixel(0, 0), fill) << "the corner";
        EXPECT_EQ(image.pixel(5, 5), fill);
        const QRect text = inkBounds(image, image.rect(), fill);
        EXPECT_EQ(text.topLeft(), QPoint(18, 15));
        EXPECT_EQ(inkColour(image, text, fill), colors.onInverseSurface.rgb());
        // A tip still shown when the theme changes keeps the size it was given for its font.
        ThemeHost::instance().install(
            AppTheme::of(brightness == Brightness::dark ? Brightness::light : Brightness::dark));
        EXPECT_EQ(tip->font(), ThemeHost::current().font(TextRole::bodySmall));
        delete tip;
    }
}

TEST_F(ControlStyleTest, DialogsStandOnTheDialogBackground)
{
    for (const Brightness brightness : {Brightness::light, Brightness::dark}) {
        SCOPED_TRACE(nameOf(brightness));
        ThemeHost::instance().install(AppTheme::of(brightness));
        QDialog dialog;
        dialog.resize(100, 100);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        EXPECT_EQ(dialog.grab().toImage().pixel(50, 50),
                  ThemeHost::current().colors().dialogBackground.rgb());
    }
}

} // namespace tavrik::test::control_style_test
