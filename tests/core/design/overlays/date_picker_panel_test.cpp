#include "core/design/overlays/date_picker_panel.h"

#include "core/design/design_fixture.h"

#include "support/wait_for.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace tavrik::test::date_picker_panel_test {

class DatePickerPanelTest : public ThemedTest, public testing::WithParamInterface<Brightness>
{
};

// The month bar stands on the panel as a round-cornered band in the highest surface container
// colour, in the theme installed when it is painted.
TEST_P(DatePickerPanelTest, TheMonthBarIsARoundBandInTheThemesColour)
{
    QWidget window;
    window.resize(800, 600);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto *picker =
        new DatePickerPanel(&window, QStringLiteral("Delivery date"),
                            {QDate(2026, 12, 16), QDate(2026, 12, 30), QDate(2027, 12, 16)},
                            QStringLiteral("Cancel"), QStringLiteral("Select"));
    picker->open();
    drainEvents();
    ThemeHost::instance().install(AppTheme::of(GetParam()));
    drainEvents();

    auto *bar =
        picker->calendar()->findChild<QWidget *>(QStringLiteral("qt_calendar_navigationbar"));
    ASSERT_NE(bar, nullptr);
    auto *previous = bar->findChild<QToolButton *>(QStringLiteral("qt_calendar_prevmonth"));
    auto *month = bar->findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"));
    ASSERT_NE(previous, nullptr);
    ASSERT_NE(month, nullptr);
    const QImage image = window.grab().toImage();
    const QPoint origin = bar->mapTo(&window, QPoint(0, 0));
    // Between the month buttons, where only the bar shows.
    const QPoint inside(origin.x() + (previous->geometry().right() + month->geometry().left()) / 2,
                        origin.y() + bar->height() / 2);
    EXPECT_EQ(image.pixelColor(inside).rgb(),
              ThemeHost::current().colors().surfaceContainerHighest.rgb());
    // Its corners are round: the calendar shows there.
    EXPECT_NE(image.pixelColor(origin).rgb(),
              ThemeHost::current().colors().surfaceContainerHighest.rgb());
    delete picker;
}

INSTANTIATE_TEST_SUITE_P(Themes, DatePickerPanelTest,
                         testing::Values(Brightness::light, Brightness::dark));

} // namespace tavrik::test::date_picker_panel_test
