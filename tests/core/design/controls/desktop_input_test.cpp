#include "core/design/controls/desktop_input.h"
#include "core/design/layout/vertical_scroll.h"
#include "core/design/overlays/date_picker_panel.h"

#include "core/design/design_fixture.h"
#include "support/wait_for.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QSpontaneKeyEvent>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace tavrik {
namespace {

// A long page in a scroll area with a drop-down and a spin box in its middle, the pointer over
// them as the user scrolls past.
class DesktopInputTest : public test::ThemedTest
{
protected:
    void SetUp() override
    {
        test::ThemedTest::SetUp();
        DesktopInput::install();
        window = std::make_unique<QWidget>();
        auto *page = new QWidget;
        auto *column = new QVBoxLayout(page);
        column->addSpacing(700);
        installer = new QComboBox;
        installer->addItems({QStringLiteral("Бригада 1"), QStringLiteral("Бригада 2"),
                             QStringLiteral("Бригада 3")});
        column->addWidget(installer);
        quantity = new QSpinBox;
        quantity->setRange(0, 100);
        quantity->setValue(5);
        column->addWidget(quantity);
        tabs = new QTabBar;
        for (const char *tab : {"Сделки", "Лиды", "Клиенты"})
            tabs->addTab(QString::fromUtf8(tab));
        column->addWidget(tabs);
        column->addSpacing(1200);
        scroll = verticalScroll(page);
        auto *layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(scroll);
        window->resize(400, 500);
        window->show();
        QApplication::setActiveWindow(window.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        scroll->verticalScrollBar()->setValue(500);
        test::drainEvents();
    }

    // One notch down with the pointer over the middle of `over`, delivered as the window
    // system delivers it: to the widget under the pointer, passed up while left unused.
    void wheelOver(QWidget *over)
    {
        const QPoint global = over->mapToGlobal(over->rect().center());
        QWidget *under = window->childAt(window->mapFromGlobal(global));
        ASSERT_NE(under, nullptr);
        QWheelEvent wheel(under->mapFromGlobal(global), global, QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        qApp->notify(under, &wheel);
        test::drainEvents();
    }

    std::unique_ptr<QWidget> window;
    QScrollArea *scroll = nullptr;
    QComboBox *installer = nullptr;
    QSpinBox *quantity = nullptr;
    QTabBar *tabs = nullptr;
};

TEST_F(DesktopInputTest, TheWheelScrollsPastAPickerAndTurnsOnlyTheFocusedOne)
{
    struct Case
    {
        const char *name;
        std::function<QWidget *()> control;
        std::function<int()> value;
    };
    const QList<Case> cases{
        {"drop-down", [&] { return installer; }, [&] { return installer->currentIndex(); }},
        {"spin box", [&] { return quantity; }, [&] { return quantity->value(); }},
        {"tab bar", [&] { return tabs; }, [&] { return tabs->currentIndex(); }},
    };
    for (const Case &c : cases) {
        QWidget *control = c.control();
        window->setFocus(Qt::OtherFocusReason);
        const int before = c.value();
        const int top = scroll->verticalScrollBar()->value();
        wheelOver(control);
        EXPECT_EQ(c.value(), before) << c.name;
        EXPECT_FALSE(control->hasFocus()) << c.name;
        EXPECT_GT(scroll->verticalScrollBar()->value(), top) << c.name;

        scroll->verticalScrollBar()->setValue(500);
        test::drainEvents();
    }
}

TEST_F(DesktopInputTest, TheWheelTurnsOnlyAControlTheUserTookUp)
{
    struct Case
    {
        const char *name;
        QWidget *control;
        std::function<int()> value;
        // How the user takes it up: a click into it, or its list opened and closed unchanged.
        std::function<void()> takeUp;
    };
    const QList<Case> cases{
        {"drop-down", installer, [&] { return installer->currentIndex(); },
         [&] {
             installer->showPopup();
             test::drainEvents();
             installer->hidePopup();
         }},
        {"spin box", quantity, [&] { return quantity->value(); },
         [&] { QTest::mouseClick(quantity, Qt::LeftButton, {}, quantity->rect().center()); }},
    };
    for (const Case &c : cases) {
        // Focused as a form focuses its first field, or by Tab: the wheel is the page's.
        for (const Qt::FocusReason reason : {Qt::OtherFocusReason, Qt::TabFocusReason}) {
            c.control->setFocus(reason);
            ASSERT_TRUE(c.control->hasFocus()) << c.name;
            const int before = c.value();
            const int top = scroll->verticalScrollBar()->value();
            wheelOver(c.control);
            EXPECT_EQ(c.value(), before) << c.name << " " << reason;
            EXPECT_GT(scroll->verticalScrollBar()->value(), top) << c.name << " " << reason;
            scroll->verticalScrollBar()->setValue(500);
            test::drainEvents();
        }

        // Taken up, it is the user's aim: the wheel turns it and the page stays.
        const int before = c.value();
        c.takeUp();
        test::drainEvents();
        ASSERT_EQ(c.value(), before) << c.name;
        const int scrolled = scroll->verticalScrollBar()->value();
        wheelOver(c.control);
        EXPECT_NE(c.value(), before) << c.name;
        EXPECT_EQ(scroll->verticalScrollBar()->value(), scrolled) << c.name;

        // Left and reached again by Tab, it has to be taken up anew.
        window->setFocus(Qt::OtherFocusReason);
        c.control->setFocus(Qt::TabFocusReason);
        const int turned = c.value();
        wheelOver(c.control);
        EXPECT_EQ(c.value(), turned) << c.name;
        scroll->verticalScrollBar()->setValue(500);
        test::drainEvents();
    }
}

// A date dialog opens with the keyboard on its days, which is no aim of the wheel: a turn over
// them changes neither the month shown nor the day, and Enter then takes the day it opened on.
// Clicked into, the calendar is the user's and the wheel turns its month.
TEST_F(DesktopInputTest, TheWheelTurnsADateDialogsCalendarOnlyOnceTakenUp)
{
    const QDate chosen(2026, 12, 31);
    auto *picker =
        new DatePickerPanel(window.get(), QStringLiteral("Delivery date"),
                            {QDate(2026, 12, 16), QDate(2026, 12, 30), QDate(2027, 12, 16), chosen},
                            QStringLiteral("Cancel"), QStringLiteral("Select"));
    picker->setAttribute(Qt::WA_DeleteOnClose);
    std::optional<QDate> picked;
    QObject::connect(picker, &DatePickerPanel::picked,
                     [&picked](const QDate &day) { picked = day; });
    picker->open();
    test::drainEvents();
    QCalendarWidget *calendar = picker->calendar();
    auto *days = calendar->findChild<QAbstractItemView *>();
    ASSERT_NE(days, nullptr);
    ASSERT_TRUE(days->hasFocus());

    for (int notch = 0; notch < 2; ++notch)
        wheelOver(days->viewport());
    EXPECT_EQ(calendar->monthShown(), 12);
    EXPECT_EQ(calendar->yearShown(), 2026);
    EXPECT_EQ(calendar->selectedDate(), chosen);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(picked, chosen);

    auto *again =
        new DatePickerPanel(window.get(), QStringLiteral("Delivery date"),
                            {QDate(2026, 12, 16), QDate(2026, 12, 30), QDate(2027, 12, 16)},
                            QStringLiteral("Cancel"), QStringLiteral("Select"));
    again->setAttribute(Qt::WA_DeleteOnClose);
    again->open();
    test::drainEvents();
    QAbstractItemView *view = again->calendar()->findChild<QAbstractItemView *>();
    const QModelIndex cell = view->currentIndex();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
    wheelOver(view->viewport());
    EXPECT_EQ(again->calendar()->monthShown(), 1);
    again->reject();
}

TEST_F(DesktopInputTest, EnterPressesTheFocusedButtonOnce)
{
    auto *push = new QPushButton(QStringLiteral("Refresh"), window.get());
    auto *tool = new QToolButton(window.get());
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        for (QAbstractButton *button :
             {static_cast<QAbstractButton *>(push), static_cast<QAbstractButton *>(tool)}) {
            int pressed = 0;
            const auto connection =
                QObject::connect(button, &QAbstractButton::clicked, [&pressed] { ++pressed; });
            button->show();
            button->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(button->hasFocus());
            QTest::keyClick(button, key,
                            key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            EXPECT_EQ(pressed, 1) << button->metaObject()->className() << " " << key;
            QObject::disconnect(connection);
        }
    }
    // A check box is the form's: Enter leaves it as it is.
    auto *check = new QCheckBox(window.get());
    check->show();
    check->setFocus(Qt::TabFocusReason);
    QTest::keyClick(check, Qt::Key_Return);
    EXPECT_FALSE(check->isChecked());
}

} // namespace
} // namespace tavrik
